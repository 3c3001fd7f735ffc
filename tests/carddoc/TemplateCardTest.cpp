/*
 * Checks the template catalogue against real card documents saved as object files in a template
 * folder, rather than against a stub reader. The fixture points Main.Templates at a Template
 * folder inside the test directory and registers the template classes before each test, so a
 * TTemplateTable built afterwards scans that folder as soon as it is constructed. SaveTemplate
 * writes a TCard with a layout, category and description into that folder. The tests then look
 * entries up by name and check their descriptions, categories, file paths and per-category counts,
 * and check which files were set aside as unreadable.
 */
#include "carddoc/Card.h"
#include "carddoc/CardFile.h"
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
        // The folder is made here so that SaveTemplate can write into it; each test starts with it
        // empty.
        QDir().mkpath(Main.Templates);
    }

    void SaveTemplate(const QString& name, TCardLayout layout, TCardCategory category,
                      const QString& description) {
        TCard card(layout, category);
        card.SetDescription(description);
        SaveObjectFile(Main.Templates + u'/' + name, &card);
    }
};


TEST_F(TemplateCardTest, TheScanCataloguesEveryReadableDocumentAndSetsTheOthersAside) {
    SaveTemplate(QStringLiteral("Birthday.dtp"), TCardLayout::BifoldVertical, 3, QStringLiteral("Balloons"));
    SaveTemplate(QStringLiteral("SALE.DTP"), TCardLayout::Poster, 8, QString());
    QFile broken(Main.Templates + QStringLiteral("/Broken.DTP"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file begins like an object file but holds no card, so reading it as a template fails.
    broken.write("LCP\x02\x00 not a card");
    broken.close();
    // An object file whose root is null.
    QFile null(Main.Templates + QStringLiteral("/Null.DTP"));
    ASSERT_TRUE(null.open(QIODevice::WriteOnly));
    null.write(QByteArray::fromHex("4C4350 0200 09000000 FFFF 0000"));
    null.close();

    // Construction alone scans the folder, so no Scan call is needed before the checks below.
    TTemplateTable table;

    ASSERT_EQ(table.Count(), 2);
    // Lookup ignores case: the file on disk is Birthday.dtp and the query is lower-case, while
    // GetFilePath keeps the name as it was found on disk.
    const TTemplate* birthday = table.FindTemplate(QStringLiteral("birthday.dtp"));
    ASSERT_NE(birthday, nullptr);
    EXPECT_EQ(birthday->Description(), QStringLiteral("Balloons"));
    EXPECT_EQ(birthday->Category(), 3);
    EXPECT_EQ(birthday->GetFilePath(), Main.Templates + QStringLiteral("/Birthday.dtp"));
    const TTemplate* sale = table.FindTemplate(QStringLiteral("SALE.DTP"));
    ASSERT_NE(sale, nullptr);
    // A card saved with an empty description is catalogued as "(None)".
    EXPECT_EQ(sale->Description(), QStringLiteral("(None)"));
    EXPECT_EQ(table.GetCategoryCount(3), 1);
    EXPECT_EQ(table.GetCategoryCount(8), 1);
    // Both unreadable files are listed here rather than reported through Messages, and the loop
    // below checks that each one was moved into the Error subfolder.
    EXPECT_EQ(Main.UnreadableTemplates, (QStringList{QStringLiteral("Broken.DTP"), QStringLiteral("Null.DTP")}));
    EXPECT_TRUE(Messages.isEmpty());
    for (const QString& name : {QStringLiteral("Broken.DTP"), QStringLiteral("Null.DTP")}) {
        EXPECT_TRUE(QFile::exists(Main.Templates + QStringLiteral("/Error/") + name));
        EXPECT_FALSE(QFile::exists(Main.Templates + u'/' + name));
    }
}

// The scan reads a template's records only: a merge table that is missing is
// neither opened nor reported.
TEST_F(TemplateCardTest, ATemplateWhoseMergeTableIsMissingIsCataloguedSilently) {
    TCard card(TCardLayout::BifoldVertical, 5);
    card.SetDescription(QStringLiteral("Guests"));
    card.SetDatabase(Dir.File(QStringLiteral("gone/Guests.DB")), false);
    SaveObjectFile(Main.Templates + QStringLiteral("/GUESTS.DTP"), &card);

    TTemplateTable table;
    // The merge table's path points into a folder that does not exist, yet the entry is still made
    // from the template's records.
    ASSERT_NE(table.FindTemplate(QStringLiteral("GUESTS.DTP")), nullptr);
    EXPECT_EQ(table.FindTemplate(QStringLiteral("GUESTS.DTP"))->Description(), QStringLiteral("Guests"));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(Main.UnreadableTemplates.isEmpty());
}

// A template whose name has letters of any kind is found in the catalogue by its
// name and opened from it, also after the catalogue was written and read back
// (which keeps Windows-1252 letters only: the entry is made anew from the file).
TEST_F(TemplateCardTest, ATemplateNamedInAnyLettersIsFoundAndOpened) {
    const QString name = QString::fromUtf8("Grüße an Łukasz.DTP");
    SaveTemplate(name, TCardLayout::BifoldVertical, 3, QStringLiteral("Greetings"));
    const QString catalogue = Dir.File(QStringLiteral("Template.dat"));
    {
        TTemplateTable table;
        const TTemplate* entry = table.FindTemplate(name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetFilePath(), Main.Templates + u'/' + name);
        EXPECT_EQ(LoadCardFile(entry->GetFilePath())->Description(), QStringLiteral("Greetings"));
        SaveObjectFile(catalogue, &table);
    }
    // Reading the catalogue back does not scan the folder; Refresh brings it in line with the
    // folder before the lookup.
    const std::unique_ptr<TTemplateTable> again = LoadObjectFileAs<TTemplateTable>(catalogue);
    again->Refresh();
    ASSERT_EQ(again->Count(), 1);
    const TTemplate* entry = again->FindTemplate(name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(LoadCardFile(entry->GetFilePath())->Description(), QStringLiteral("Greetings"));
    EXPECT_EQ(again->GetCategoryCount(3), 1);
    EXPECT_TRUE(Messages.isEmpty());
}

} // namespace
