// Every document type through the new-document wizard with the answers it starts
// with: Next until Create, then the document its answers make is saved, read back
// to the same file and printed.
#include "carddoc/Card.h"
#include "carddoc/CardFile.h"
#include "editor/app/ObjectKinds.h"
#include "editor/newdoc/CardCategories.h"
#include "editor/newdoc/Wizard.h"
#include "editor/newdoc/WizardDocument.h"
#include "editor/newdoc/WizardSheet.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/utilities/ProgramFolder.h"
#include "platform/printer/Printer.h"
#include "tests/editor/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace brevanto {

namespace {

class WizardEveryTypeTest : public CardPdfPrintTest {
protected:
    void SetUp() override {
        CardPdfPrintTest::SetUp();
        RegisterObjectKinds();
        FSavedProgramDir = ProgramDir;
        ProgramDir = QStringLiteral(BREVANTO_PROGRAM_DIR);
    }
    void TearDown() override {
        ProgramDir = FSavedProgramDir;
        CardPdfPrintTest::TearDown();
    }

    // The wizard's pages from the first with Next until Create is offered; the
    // pages shown, in order.
    static QList<int> WalkToCreate(TWizardForm& wizard) {
        QList<int> pages{wizard.CurrentPage()};
        while (wizard.Next->isEnabled() && pages.size() < 10) {
            wizard.Next->click();
            pages.append(wizard.CurrentPage());
        }
        return pages;
    }

    QByteArray Saved(const TCard& card, const QString& name) { return SavedCardBytes(card, Dir.File(name)); }

private:
    QString FSavedProgramDir;
};

TEST_F(WizardEveryTypeTest, EveryTypeFinishesAndItsDocumentSavesReadsBackEqualAndPrints) {
    for (int type = 0; type < CardCategoryCount; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        TWizardForm wizard(nullptr, TCardCategory(type), false);
        const QList<int> pages = WalkToCreate(wizard);
        ASSERT_TRUE(wizard.BCreate->isEnabled()) << "stuck on page " << pages.back();
        // The card takes the label stock and the banner's width from the wizard.
        const TWizardAnswers answers = wizard.Answers();
        const TCardLayout layout = WizardLayout(TCardCategory(type), answers, CategoryLayouts[type]);
        std::unique_ptr<TCard> card = BuildWizardDocument(TCardCategory(type), layout, answers, nullptr,
                                                          WizardSheet(wizard, layout, Printer()));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->Category, type);
        EXPECT_LT(int(card->Layout()), CardLayoutCount);
        if (card->Layout() == TCardLayout::Label) {
            // The default stock of the label types, from the stock table.
            EXPECT_GT(card->Sheet.Across, 0);
            EXPECT_GT(card->Sheet.Down, 0);
            EXPECT_GT(card->Sheet.LabelWidth, 0);
        }

        const QByteArray first = Saved(*card, QStringLiteral("first.DTP"));
        std::unique_ptr<TCard> reopened = LoadCardFile(Dir.File(QStringLiteral("first.DTP")));
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(Saved(*reopened, QStringLiteral("second.DTP")), first);

        Print(*card, Questions);
        ASSERT_TRUE(QFile::exists(GreetingPdf()));
        EXPECT_GE(PdfPageCount(GreetingPdf()), 1);
        QFile::remove(GreetingPdf());
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

} // namespace

} // namespace brevanto
