/*
 * Helpers for the new-document wizard tests: one reads a label stock's row from the build's stock
 * list, and a fixture drives the wizard. SetUp saves the global ProgramDir before pointing it at
 * the build's program folder. TearDown clears Main.Wizard, destroys the form, restores ProgramDir
 * and then runs the base teardown. ChooseStock finds a stock by the trimmed item texts that
 * StockListItems collects, then runs the wizard's list click handler.
 */
#include "tests/editor/WizardTestSupport.h"

#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DBDataList.h"
#include "foundation/utilities/NumberRoutines.h"
#include "foundation/utilities/ProgramFolder.h"

#include <QFile>
#include <QTextStream>

namespace brevanto {

// Lines are split on bare commas with no quote handling, and the first row whose first cell equals
// catNum is used. A failed open is recorded as a nonfatal failure.
TStockRow StockListRow(const QString& catNum) {
    QFile file(QStringLiteral(BREVANTO_LABEL_STOCKS));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split(QLatin1Char(','));
        if (cells.value(0) != catNum)
            continue;
        // CatNum, LabelType, Color, LabelShape, LabelFeed, SpacingTop, SpacingLeft,
        // SpacingHeight, SpacingWidth, LabelHeight, LabelWidth, NumAcross, NumDown.
        const auto hundredths = [&](int cell) {
            // Inches become rounded hundredths, so a cell of 2.63, whose product with 100 can fall
            // just below 263, still gives 263.
            return int(RoundHalfAway(cells.value(cell).toDouble() * 100));
        };
        // Cells are reordered into TStockRow's field order: left (6), top (5), width (10), height
        // (9), spacing width (8), spacing height (7). The two counts are read as whole numbers
        // without scaling.
        return TStockRow{hundredths(6), hundredths(5), hundredths(10),          hundredths(9),
                         hundredths(8), hundredths(7), cells.value(11).toInt(), cells.value(12).toInt()};
    }
    // Reached only when no row matched, and the test goes on with an all-zero row.
    ADD_FAILURE() << "no stock " << catNum.toStdString();
    return {};
}

void WizardTest::SetUp() {
    CardModelTest::SetUp();
    // Saved so that TearDown can restore the global for the tests that follow.
    FSavedProgramDir = ProgramDir;
    ProgramDir = QStringLiteral(BREVANTO_PROGRAM_DIR);
}

void WizardTest::TearDown() {
    // Cleared before reset destroys the form, so Main is not left holding a pointer to the deleted
    // wizard.
    Main.Wizard = nullptr;
    Wizard.reset();
    ProgramDir = FSavedProgramDir;
    CardModelTest::TearDown();
}

TWizardForm& WizardTest::Open(TCardCategory type, bool changeLabelType) {
    // Any earlier wizard is destroyed here. With no parent widget, the fixture's unique_ptr is the
    // form's only owner.
    Wizard = std::make_unique<TWizardForm>(nullptr, type, changeLabelType);
    return *Wizard;
}

void WizardTest::ClickNext() {
    // A nonfatal check that names the current page, so a test that fails here shows which step
    // disabled Next.
    EXPECT_TRUE(Wizard->Next->isEnabled()) << "on page " << Wizard->CurrentPage();
    Wizard->Next->click();
}

void WizardTest::ChooseStock(const QString& catNum) {
    // indexOf needs the whole trimmed text to match exactly. In a helper, ASSERT_GE returns only
    // from ChooseStock, not from the calling test.
    const int index = StockListItems().indexOf(catNum);
    ASSERT_GE(index, 0) << catNum.toStdString();
    Wizard->StockList->SetItemIndex(index);
    // The selection is set in code, not by a click, so the list's click handler is called directly
    // to apply the chosen stock.
    Wizard->LabelListClick();
}

QStringList WizardTest::StockListItems() const {
    QStringList items;
    // Item texts are trimmed so that padding in the shown text does not stop catalog numbers from
    // matching.
    for (int i = 0; i < Wizard->StockList->count(); ++i)
        items.append(Wizard->StockList->item(i)->text().trimmed());
    return items;
}

} // namespace brevanto
