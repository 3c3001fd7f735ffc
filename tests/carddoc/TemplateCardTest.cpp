#include "carddoc/Card.h"
#include "carddoc/Template.h"
#include "carddoc/TemplateTable.h"
#include "foundation/storage/ObjectFile.h"
#include "tests/carddoc/CardTestSupport.h"

#include <QDir>
#include <QFile>

namespace {

// The templates catalogue over a template folder of real documents.
class TemplateCardTest : public CardModelTest {
protected:
    void SetUp() override {
        CardModelTest::SetUp();
        RegisterTemplateClasses();
        Main.Templates = Dir.Path() + QStringLiteral("/Template");
        QDir().mkpath(Main.Templates);
    }

    void SaveTemplate(const QString& name, TCardLayout layout, TCardCategory category,
                      const QString& description) {
        TCard card(layout, category);
        card.Description = description;
        SaveObjectFile(Main.Templates + u'/' + name, &card);
    }
};

} // namespace

TEST_F(TemplateCardTest, TheScanCataloguesEveryReadableDocumentAndSetsTheOthersAside) {
    SaveTemplate(QStringLiteral("Birthday.dtp"), TCardLayout::BifoldVertical, 3, QStringLiteral("Balloons"));
    SaveTemplate(QStringLiteral("SALE.DTP"), TCardLayout::Poster, 8, QString());
    QFile broken(Main.Templates + QStringLiteral("/Broken.DTP"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("LCP\x02\x00 not a card");
    broken.close();

    TTemplateTable table;

    ASSERT_EQ(table.Count(), 2);
    const TTemplate* birthday = table.FindTemplate(QStringLiteral("birthday.dtp"));
    ASSERT_NE(birthday, nullptr);
    EXPECT_EQ(birthday->Description(), QStringLiteral("Balloons"));
    EXPECT_EQ(birthday->Category(), 3);
    EXPECT_EQ(birthday->GetFilePath(), Main.Templates + QStringLiteral("/Birthday.dtp"));
    const TTemplate* sale = table.FindTemplate(QStringLiteral("SALE.DTP"));
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->Description(), QStringLiteral("(None)"));
    EXPECT_EQ(table.GetCategoryCount(3), 1);
    EXPECT_EQ(table.GetCategoryCount(8), 1);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Error reading Broken.DTP.")});
    EXPECT_TRUE(QFile::exists(Main.Templates + QStringLiteral("/Error/Broken.DTP")));
    EXPECT_FALSE(QFile::exists(Main.Templates + QStringLiteral("/Broken.DTP")));
}
