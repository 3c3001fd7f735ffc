// The grid properties dialog: what it shows, what OK applies to the table, and
// the defaults it stores.
#include "carddoc/dialogs/GridForm.h"

#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/controls/TableGrid.h"
#include "carddoc/dialogs/UpDown.h"
#include "carddoc/objects/GridObject.h"
#include "foundation/canvas/ZoomableCanvas.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/EVerify.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Fixture for the grid dialog. Each test starts from a default grid on the card's first page and
// panel. The modified flag is cleared after adding, so a true Modified() later can only come from
// the dialog.
class GridFormTest : public CardModelTest {
protected:
    void SetUp() override {
        CardModelTest::SetUp();
        auto owned = TGridObject::NewDefault();
        // The raw pointer is taken before the move, because the panel owns the object from then
        // on.
        Grid = static_cast<TGridObject*>(owned.get());
        Card.GetPage(0)->GetPanel(0)->Add(std::move(owned));
        Card.SetModified(false);
    }
    // Runs the dialog on the table; look acts on it, then OK or Cancel ends it.
    bool Edit(std::function<void(TGridForm&)> look, bool ok = true) {
        // Both callbacks are queued before the dialog opens, because TGridForm::Edit shows it
        // modally and returns only after OK or Cancel. Edit's result is true for OK and false for
        // Cancel, as the OK and Cancel tests check.
        WhenFormShown<TGridForm>(look, [ok](TGridForm& form) { (ok ? form.OK : form.Cancel)->click(); });
        return TGridForm::Edit(*Grid);
    }
    TCard Card{TCardLayout::CertificateLandscape, 1};
    TGridObject* Grid = nullptr;
};

TEST_F(GridFormTest, ShowsTheTable) {
    // The settings are changed on the object before opening, so the dialog must read them back:
    // right alignment, bold, and vertical centring.
    TGridObject::TSettings settings = Grid->Settings();
    settings.Alignment = taRightJustify;
    settings.FontStyle = TFontStyles{fsBold};
    Grid->ApplySettings(settings);
    Grid->CenterV = true;
    Edit(
        [](TGridForm& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Grid Object Properties"));
            EXPECT_EQ(form.HelpContext(), 10040);
            // Four rows, four columns, line width 1 and font size 10 are the default grid's
            // values.
            EXPECT_EQ(form.RowUpDn->Position(), 4);
            EXPECT_EQ(form.ColUpDn->Position(), 4);
            EXPECT_EQ(form.LineUpDn->Position(), 1);
            EXPECT_EQ(form.FontSizeUpDn->Position(), 10);
            EXPECT_TRUE(form.RightBtn->isChecked());
            EXPECT_TRUE(form.BoldBtn->isChecked());
            EXPECT_FALSE(form.ItalicBtn->isChecked());
            EXPECT_TRUE(form.CCenterV->isChecked());
            // Row moving starts unticked with its edit greyed, and Up is the preselected
            // direction.
            EXPECT_FALSE(form.RowMoveEdit->isEnabled());
            EXPECT_TRUE(form.UpRadio->isChecked());
        },
        false);
}

TEST_F(GridFormTest, OKAppliesEverySettingAndModifiesTheCard) {
    TGridContent content = Grid->Content();
    // Cell takes the column first and the row second. "moved" sits at column 0, row 0.
    content.SetCell(0, 0, QStringLiteral("moved"));
    Grid->SetContent(content);
    EXPECT_TRUE(Edit([](TGridForm& form) {
        form.RowUpDn->SetPosition(5);
        form.ColUpDn->SetPosition(3);
        form.LineUpDn->SetPosition(3);
        // The colour dialog is replaced by a stub returning RGB(10, 20, 30). Only LineBtn is
        // clicked, so the line colour changes and the fill stays white.
        form.ChooseColor = [](TColor& c) {
            c = RGB(10, 20, 30);
            return true;
        };
        form.LineBtn->click();
        form.ItalicBtn->click();
        form.LeftBtn->click();
        form.FontSizeUpDn->SetPosition(16);
        // Moving rows down by 2 takes row 0 to row 2, which is why "moved" is then found at
        // Cell(0, 2).
        form.RowMove->click();
        form.DownRadio->setChecked(true);
        form.RowMoveUpDn->SetPosition(2);
    }));
    const TGridObject::TSettings s = Grid->Settings();
    EXPECT_EQ(s.Rows, 5);
    EXPECT_EQ(s.Columns, 3);
    EXPECT_EQ(s.LineWidth, 3);
    EXPECT_EQ(s.LineColor, RGB(10, 20, 30));
    EXPECT_EQ(s.Color, clWhite);
    EXPECT_TRUE(s.FontStyle.Contains(fsItalic));
    EXPECT_EQ(s.FontSize, 16);
    EXPECT_EQ(s.Alignment, taLeftJustify);
    EXPECT_EQ(Grid->Content().Cell(0, 2), QStringLiteral("moved"));
    EXPECT_TRUE(Card.Modified());
    // The screen width follows the new column count: 3 * 4 + 3 * 64 = 204.
    EXPECT_EQ(Grid->GetScreenRect().Width(), 3 * 4 + 3 * 64);
}

// The dialog edits the table while its control is open: the move starts from
// the cell being edited, and the control shows the table as the dialog left it.
TEST_F(GridFormTest, OKOnATableBeingEditedMovesTheEditedRowAndTheControlFollows) {
    // The grid's editing control needs a canvas on the shown form. Selecting the grid alone opens
    // that control, so EditingGrid is non-null.
    TZoomableCanvas canvas;
    FakeCardForm& window = Main.Show(&Card);
    window.Canvas = &canvas;
    Grid->SetSelected(ssOnly);
    TTableGrid* table = Grid->EditingGrid();
    ASSERT_NE(table, nullptr);
    // The current cell is column 1, row 0. EditorChanged puts "typed" into the editor without
    // leaving the cell.
    table->SetCurrentCell(1, 0);
    table->EditorChanged(QStringLiteral("typed"));
    EXPECT_TRUE(Edit([](TGridForm& form) {
        form.ColUpDn->SetPosition(5);
        form.RowMove->click();
        form.DownRadio->setChecked(true);
        // Moving down by 3 takes row 0, the cell being edited, to row 3, while the column count
        // goes to 5.
        form.RowMoveUpDn->SetPosition(3);
    }));
    // The open control is kept, not rebuilt. Its cells, its current cell (1, 3) and the grid's
    // content all show the moved row.
    ASSERT_EQ(Grid->EditingGrid(), table);
    EXPECT_EQ(table->ColCount(), 5);
    EXPECT_EQ(table->Cell(1, 3), QStringLiteral("typed"));
    EXPECT_EQ((TPoint{table->Col(), table->Row()}), (TPoint{1, 3}));
    EXPECT_EQ(Grid->Content().Cell(1, 3), QStringLiteral("typed"));
    // Detaching the form closes the editing control. The typed text stays in the content at its
    // moved place.
    Card.SetForm(nullptr);
    EXPECT_EQ(Grid->EditingGrid(), nullptr);
    EXPECT_EQ(Grid->Content().Cell(1, 3), QStringLiteral("typed"));
}

TEST_F(GridFormTest, CancelWithDefaultCheckedChangesNothing) {
    // Default is ticked and rows are set to 9, but Cancel must leave both the stored defaults and
    // the four-row table as they were.
    const TGridDefaults before = Main.ObjectDefaults.Grid;
    EXPECT_FALSE(Edit(
        [](TGridForm& form) {
            form.Default->setChecked(true);
            form.RowUpDn->SetPosition(9);
        },
        false));
    EXPECT_EQ(Grid->Content().RowCount(), 4);
    EXPECT_EQ(Main.ObjectDefaults.Grid.Rows, before.Rows);
    EXPECT_FALSE(Card.Modified());
}

TEST_F(GridFormTest, OKWithDefaultStoresAllTwelveDefaults) {
    Edit([](TGridForm& form) {
        form.Default->setChecked(true);
        form.CCenterH->setChecked(true);
        // The stubbed colour dialog is used by both GridBtn and FontBtn, so the fill and font
        // colours become RGB(1, 2, 3). LineBtn is not clicked, so the line colour stays black.
        form.ChooseColor = [](TColor& c) {
            c = RGB(1, 2, 3);
            return true;
        };
        form.GridBtn->click();
        form.FontBtn->click();
        form.LineUpDn->SetPosition(4);
        form.ColUpDn->SetPosition(7);
        form.RowUpDn->SetPosition(6);
        form.ColMove->click();
        form.ColMoveUpDn->SetPosition(9);
        form.RowMove->click();
        form.RowMoveUpDn->SetPosition(8);
        form.FontSizeUpDn->SetPosition(22);
        form.UnderlineBtn->click();
        form.CenterBtn->click();
    });
    // Only CCenterH was ticked, so vertical centring stays off. The font style holds underline
    // alone, and the justification is centre, from CenterBtn.
    const TGridDefaults& d = Main.ObjectDefaults.Grid;
    EXPECT_TRUE(d.CenterHorizontally);
    EXPECT_FALSE(d.CenterVertically);
    EXPECT_EQ(d.Color, RGB(1, 2, 3));
    EXPECT_EQ(d.LineColor, clBlack);
    EXPECT_EQ(d.LineWidth, 4);
    EXPECT_EQ(d.Columns, 7);
    EXPECT_EQ(d.Rows, 6);
    EXPECT_FALSE(d.FontName.isEmpty());
    EXPECT_EQ(d.FontSize, 22);
    EXPECT_EQ(d.FontColor, RGB(1, 2, 3));
    EXPECT_EQ(d.FontStyle, TFontStyles{fsUnderline});
    EXPECT_EQ(d.Justification, taCenter);
}

TEST_F(GridFormTest, DefaultIsUncheckedEachTimeTheDialogOpens) {
    // Default is ticked and OK is pressed on the first run. On the second run it must be unticked
    // again.
    Edit([](TGridForm& form) { form.Default->setChecked(true); });
    Edit([](TGridForm& form) { EXPECT_FALSE(form.Default->isChecked()); });
}

TEST_F(GridFormTest, TheMoveBoxesEnableTheirControls) {
    Edit(
        [](TGridForm& form) {
            // Ticking RowMove enables its edit, spin button and both direction radios, with Up
            // still checked. Unticking greys them again, and ColMove enables its own controls the
            // same way.
            form.RowMove->click();
            for (QWidget* w : std::initializer_list<QWidget*>{form.RowMoveEdit, form.RowMoveUpDn,
                                                              form.UpRadio, form.DownRadio})
                EXPECT_TRUE(w->isEnabled());
            EXPECT_TRUE(form.UpRadio->isChecked());
            form.RowMove->click();
            EXPECT_FALSE(form.RowMoveEdit->isEnabled());
            EXPECT_FALSE(form.DownRadio->isEnabled());
            form.ColMove->click();
            EXPECT_TRUE(form.RightRadio->isEnabled());
            EXPECT_TRUE(form.ColMoveUpDn->isEnabled());
        },
        false);
}

TEST_F(GridFormTest, TheAlignmentButtonsAndTheStyleButtons) {
    Edit(
        [](TGridForm& form) {
            // The alignment buttons act as one choice, the last one clicked being CellAlignment.
            // BoldBtn toggles bold in the working font on each click.
            form.CenterBtn->click();
            EXPECT_EQ(form.CellAlignment(), taCenter);
            form.RightBtn->click();
            EXPECT_EQ(form.CellAlignment(), taRightJustify);
            form.LeftBtn->click();
            EXPECT_EQ(form.CellAlignment(), taLeftJustify);
            form.BoldBtn->click();
            EXPECT_TRUE(form.WorkFont().Style().Contains(fsBold));
            form.BoldBtn->click();
            EXPECT_FALSE(form.WorkFont().Style().Contains(fsBold));
        },
        false);
}

TEST_F(GridFormTest, AnEmptyFontSizeIsRefusedWithTheFieldsMessage) {
    bool stayedOpen = false;
    EXPECT_TRUE(Edit([&](TGridForm& form) {
        // Emptying the focused size field leaves the working font at 10. OK then shows the range
        // message and keeps the dialog open; processEvents lets that run before visibility is
        // read.
        form.FontSizeEdit->setFocus();
        form.FontSizeEdit->clear();
        EXPECT_EQ(form.WorkFont().Size(), 10);
        form.OK->click();
        QCoreApplication::processEvents();
        stayedOpen = form.isVisible();
        // Typing 12 lets the close handler's OK succeed, so exactly one message was shown and the
        // grid's font size becomes 12.
        form.FontSizeEdit->setText(QStringLiteral("12"));
    }));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("You must enter a number from 5 to 100 in this field.")});
    EXPECT_EQ(Grid->Content().FontSize(), 12);
}

} // namespace
