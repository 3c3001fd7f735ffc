/*
 * Tests TDBGrid over the People fixture. Columns come from the visible fields or from declared
 * columns, and the options control titles, indicator and lines. The current row follows the cursor
 * and moves it. Typing into a cell opens a QLineEdit editor, whose keys write, post or cancel the
 * record. The file also covers refusals, the Insert and Ctrl+Delete keys, appending by Down,
 * cancel on exit and read-only modes. It checks that the grid rebuilds when the set closes,
 * reopens or is detached, and that it catches up after DisableControls.
 */
#include "platform/db/controls/DBGrid.h"
#include "platform/db/core/Field.h"
#include "platform/rtl/Exceptions.h"
#include "tests/platform/db/controls/ControlsTestSupport.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TypeLetters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace {

class GridTest : public testing::Test {
protected:
    // People is declared before Grid, so its window exists when the grid is made as the window's
    // child.
    GridTest() : Grid(new TDBGrid(People.Window.get())) {
        Grid->resize(400, 300);
        Grid->SetDataSource(People.Source.get());
    }

    QString Cell(int row, int column) const {
        // Reads the display text the grid's model gives for the cell.
        return Grid->GridModel()->index(row, column).data().toString();
    }
    QString Title(int column) const {
        return Grid->GridModel()->headerData(column, Qt::Horizontal).toString();
    }
    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < Grid->GridModel()->rowCount(); ++row) {
            texts.append(Cell(row, column));
        }
        return texts;
    }
    void ShowFocused() {
        ASSERT_TRUE(People.Show());
        Grid->setFocus();
        QApplication::processEvents();
    }
    // Types text into the current cell (opening its editor) and ends with key.
    void TypeIntoCell(int row, int column, const QString& text, Qt::Key key) {
        // The current index is set first so the typing opens that cell's editor.
        Grid->setCurrentIndex(Grid->GridModel()->index(row, column));
        QWidget* editor = TypeIntoGrid(text);
        // Only a QLineEdit editor is expected for these fields.
        ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
        QTest::keyClick(editor, key);
        QApplication::processEvents();
    }
    // The first key opens the current cell's editor, which takes the rest; answers the editor.
    QWidget* TypeIntoGrid(const QString& text) {
        TypeLetters(Grid, text.left(1));
        // After the first key the editor has the focus, so the rest of the text is typed into it
        // directly.
        QWidget* editor = QApplication::focusWidget();
        TypeLetters(editor, text.mid(1));
        return editor;
    }

    TPeopleFixture People;
    TDBGrid* Grid;
};

TEST_F(GridTest, WithoutColumnsItShowsEveryVisibleFieldAndEveryRecord) {
    ASSERT_EQ(Grid->ShownColumnCount(), 4);
    EXPECT_EQ(Title(0), "Name");
    EXPECT_EQ(Title(3), "Picture");
    EXPECT_EQ(Column(0), (QStringList{"Anna", "Bert", "Carl", "Dora"}));
    EXPECT_EQ(Column(1), (QStringList{"1", "2", "3", "4"}));
    // Anna and Carl have values, shown in capitals; Bert and Dora have nulls, shown in mixed case.
    EXPECT_EQ(Column(2), (QStringList{"(MEMO)", "(Memo)", "(MEMO)", "(Memo)"}));
    EXPECT_EQ(Column(3), (QStringList{"(GRAPHIC)", "(Graphic)", "(GRAPHIC)", "(Graphic)"}));
    const int average = Grid->fontMetrics().averageCharWidth();
    // A 20-character field gets 20 average widths less half of one, plus 3: with an average of 8
    // that is 160 - 4 + 3 = 159 pixels.
    EXPECT_EQ(Grid->ColumnWidth(0), 20 * average - average / 2 + 3);

    // Hiding a field and relabelling another reach the grid at once, without setting anything on
    // the grid.
    People.Field("No")->SetVisible(false);
    People.Field("Name")->SetDisplayLabel(QStringLiteral("Full name"));
    ASSERT_EQ(Grid->ShownColumnCount(), 3);
    EXPECT_EQ(Title(0), "Full name");
    EXPECT_EQ(Title(1), "Notes");
}

TEST_F(GridTest, DeclaredColumnsGiveTitlesWidthsAndOrder) {
    // The fourth value hides Notes, an empty title falls back to the field name, and a column for
    // a field the set lacks still shows, with empty cells.
    Grid->SetColumns({{"No", "Number", 50, true, false},
                      {"Notes", "", 0, false, false},
                      {"Name", "Who", 120, true, false},
                      {"Missing", "", 0, true, false}});
    ASSERT_EQ(Grid->ShownColumnCount(), 3);
    EXPECT_EQ(Title(0), "Number");
    EXPECT_EQ(Title(1), "Who");
    EXPECT_EQ(Title(2), "Missing");
    EXPECT_EQ(Grid->ColumnWidth(0), 50);
    EXPECT_EQ(Grid->ColumnWidth(1), 120);
    EXPECT_EQ(Cell(2, 0), "3");
    EXPECT_EQ(Cell(2, 1), "Carl");
    EXPECT_EQ(Cell(2, 2), "");
    Grid->horizontalHeader()->resizeSection(1, 90);
    // Shown section 1 is the Name column, third in Columns() because the hidden Notes still counts
    // there; dragging it to 90 is written back.
    EXPECT_EQ(Grid->Columns()[2].Width, 90) << "a resized column keeps its width";
}

TEST_F(GridTest, OptionsShowTitlesIndicatorAndLines) {
    EXPECT_FALSE(Grid->horizontalHeader()->isHidden());
    EXPECT_FALSE(Grid->verticalHeader()->isHidden());
    EXPECT_TRUE(Grid->showGrid());
    // The options are replaced, not added to: with only dgEditing, titles, indicator and lines go
    // and column widths become fixed.
    Grid->SetOptions(TDBGridOption::dgEditing);
    EXPECT_TRUE(Grid->horizontalHeader()->isHidden());
    EXPECT_TRUE(Grid->verticalHeader()->isHidden());
    EXPECT_FALSE(Grid->showGrid());
    EXPECT_EQ(Grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

TEST_F(GridTest, TheCurrentRowFollowsTheCursorAndMovesIt) {
    EXPECT_EQ(Grid->currentIndex().row(), 0);
    People.DataSet->MoveBy(2);
    EXPECT_EQ(Grid->currentIndex().row(), 2);
    EXPECT_EQ(Grid->Indicator(2), TRowIndicator::riCurrent);
    EXPECT_EQ(Grid->Indicator(0), TRowIndicator::riNone);
    Grid->setCurrentIndex(Grid->GridModel()->index(1, 1));
    // RecNo counts from 1, so grid row 1 is record 2.
    EXPECT_EQ(People.DataSet->RecNo(), 2);
    People.DataSet->Edit();
    EXPECT_EQ(Grid->Indicator(1), TRowIndicator::riEdit);
    People.DataSet->Cancel();
    // The insert happens at the current row, 1, adding a fifth row there.
    People.DataSet->Insert();
    EXPECT_EQ(Grid->GridModel()->rowCount(), 5);
    EXPECT_EQ(Grid->Indicator(1), TRowIndicator::riInsert);
    EXPECT_EQ(Grid->currentIndex().row(), 1);
}

TEST_F(GridTest, ACellEditedAndLeftByItsRowIsPosted) {
    ShowFocused();
    TypeIntoCell(1, 0, QStringLiteral("Berta"), Qt::Key_Down);
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsBrowse);
    // Down posts the edited row and moves to the next one, record 3.
    EXPECT_EQ(People.DataSet->RecNo(), 3);
    EXPECT_EQ(People.DataSet->Data()[1].Values[0], Text("Berta"));
    EXPECT_EQ(Cell(1, 0), "Berta");
}

TEST_F(GridTest, EnterWritesTheCellAndEscCancelsTheRecord) {
    ShowFocused();
    TypeIntoCell(2, 1, QStringLiteral("33"), Qt::Key_Return);
    // Enter writes the cell into the record but leaves it in edit; Esc on the grid then cancels
    // the whole record.
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Cell(2, 1), "33");
    QTest::keyClick(Grid, Qt::Key_Escape);
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Cell(2, 1), "3");
}

TEST_F(GridTest, EscInAChangedCellTakesBackOnlyTheCell) {
    ShowFocused();
    Grid->setCurrentIndex(Grid->GridModel()->index(0, 0));
    QTest::keyClick(TypeIntoGrid(QStringLiteral("Xyz")), Qt::Key_Escape);
    QApplication::processEvents();
    // Esc in an editor that changed the text only restores the cell. No record edit had begun, so
    // the set stays in browse.
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Cell(0, 0), "Anna");
}

TEST_F(GridTest, ATextThatDoesNotConvertIsShownAndTheRowStays) {
    TDBMessageCapture messages;
    ShowFocused();
    TypeIntoCell(0, 1, QStringLiteral("abc"), Qt::Key_Return);
    ASSERT_EQ(messages.Messages.size(), 1);
    EXPECT_EQ(messages.Messages[0], "'abc' is not a valid integer value");
    // After the conversion error the cursor stays on record 1 and the cell shows the stored value.
    EXPECT_EQ(People.DataSet->RecNo(), 1);
    EXPECT_EQ(Cell(0, 1), "1");
}

// A name with letters the table's code page (Windows-1252 here) lacks is
// refused, naming them, before the record is edited: the cell keeps its editor,
// the focus and the text as typed, and neither Enter, Down nor Tab leaves it;
// a post or move that wants the text stops. Esc takes the text back.
TEST_F(GridTest, ATextWithLettersTheTableCannotStoreKeepsItsCellInEdit) {
    TDBMessageCapture messages;
    ShowFocused();
    Grid->setCurrentIndex(Grid->GridModel()->index(1, 0));
    const QString typed = QString::fromUtf8("Иван Петров");
    // The same editor is used for all three keys, which shows none of them closes it.
    auto* editor = qobject_cast<QLineEdit*>(TypeIntoGrid(typed));
    ASSERT_NE(editor, nullptr);
    const QString refusal =
        QString::fromUtf8("This table cannot store these letters: И, в, а, н, П, е, т, р, о. "
                          "Please type the text without them.");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Tab}) {
        SCOPED_TRACE(key);
        messages.Messages.clear();
        QTest::keyClick(editor, key);
        QApplication::processEvents();
        EXPECT_EQ(messages.Messages, QStringList{refusal});
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->text(), typed);
        EXPECT_EQ(Grid->currentIndex(), Grid->GridModel()->index(1, 0));
        EXPECT_EQ(People.DataSet->RecNo(), 2);
        // Still in browse: the text is refused before the record would be put into edit.
        EXPECT_EQ(People.DataSet->State(), TDataSetState::dsBrowse);
    }
    messages.Messages.clear();
    // A move while the refused text is pending aborts with EAbort and reports the refusal again.
    EXPECT_THROW(People.DataSet->Next(), EAbort);
    EXPECT_EQ(messages.Messages, QStringList{refusal}) << "the move says why it stopped";
    EXPECT_EQ(People.DataSet->RecNo(), 2);
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Cell(1, 0), "Bert");
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsBrowse);
    // Once the text is taken back, a text the table can store is typed and posted by Down as
    // usual.
    TypeIntoCell(1, 0, QString::fromUtf8("Zoë"), Qt::Key_Down);
    EXPECT_EQ(People.DataSet->Data()[1].Values[0], Text("Zoë"));
    EXPECT_EQ(People.DataSet->RecNo(), 3);
}

TEST_F(GridTest, InsertKeyInsertsAndCtrlDeleteDeletesAfterTheQuestion) {
    ShowFocused();
    Grid->setCurrentIndex(Grid->GridModel()->index(2, 0));
    // Inserts before Carl in row 2; Up then posts Cleo and moves to record 2, Bert.
    QTest::keyClick(Grid, Qt::Key_Insert);
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Grid->GridModel()->rowCount(), 5);
    EXPECT_EQ(Grid->currentIndex().row(), 2);
    TypeIntoCell(2, 0, QStringLiteral("Cleo"), Qt::Key_Up);
    EXPECT_EQ(People.DataSet->RecordCount(), 5);
    EXPECT_EQ(People.DataSet->RecNo(), 2);

    // The first Ctrl+Delete is answered no, so all five records stay.
    TDBMessageCapture no(false);
    QTest::keyClick(Grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(no.Messages, QStringList{"Delete record?"});
    EXPECT_EQ(People.DataSet->RecordCount(), 5);
    no.Answer = true;
    QTest::keyClick(Grid, Qt::Key_Delete, Qt::ControlModifier);
    // The second, answered yes, deletes Bert, the current record; Cleo sits last because the set
    // appends new records.
    EXPECT_EQ(People.DataSet->RecordCount(), 4);
    EXPECT_EQ(Column(0), (QStringList{"Anna", "Carl", "Dora", "Cleo"}))
        << "a new record is posted at the end";
}

TEST_F(GridTest, DownOnTheLastRowAppendsOneRecord) {
    ShowFocused();
    Grid->setCurrentIndex(Grid->GridModel()->index(3, 0));
    QTest::keyClick(Grid, Qt::Key_Down);
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Grid->GridModel()->rowCount(), 5);
    QTest::keyClick(Grid, Qt::Key_Down);
    // The empty appended row already exists, so a second Down adds no further record.
    EXPECT_EQ(Grid->GridModel()->rowCount(), 5) << "no second empty record";
}

TEST_F(GridTest, LeavingTheGridCancelsAnInsertNothingWasTypedInto) {
    auto* other = new QLineEdit(People.Window.get());
    other->move(0, 310);
    // The window is enlarged so the other edit below the 300-pixel grid is on screen and can take
    // the focus.
    People.Window->resize(400, 340);
    ShowFocused();
    QTest::keyClick(Grid, Qt::Key_Insert);
    ASSERT_EQ(People.DataSet->State(), TDataSetState::dsInsert);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Grid->GridModel()->rowCount(), 4);

    // Without dgCancelOnExit the same untouched insert survives leaving the grid.
    Grid->SetOptions(Grid->Options() & ~TDBGridOptions(TDBGridOption::dgCancelOnExit));
    Grid->setFocus();
    QTest::keyClick(Grid, Qt::Key_Insert);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsInsert);
}

TEST_F(GridTest, ReadOnlyGridOrSetEditsNothing) {
    ShowFocused();
    Grid->SetReadOnly(true);
    Grid->setCurrentIndex(Grid->GridModel()->index(0, 0));
    // With the grid read-only, neither typing nor Insert starts an edit.
    QTest::keyClicks(Grid, QStringLiteral("Q"));
    QTest::keyClick(Grid, Qt::Key_Insert);
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(Grid->GridModel()->flags(Grid->GridModel()->index(0, 0)).testFlag(Qt::ItemIsEditable));
    Grid->SetReadOnly(false);
    People.DataSet->SetReadOnly(true);
    EXPECT_FALSE(Grid->GridModel()->flags(Grid->GridModel()->index(0, 0)).testFlag(Qt::ItemIsEditable));
    // A read-only set makes every cell non-editable, the memo column 2 as well as Name.
    EXPECT_FALSE(Grid->GridModel()->flags(Grid->GridModel()->index(0, 2)).testFlag(Qt::ItemIsEditable));
}

TEST_F(GridTest, AlwaysShowEditorKeepsTheCurrentCellInEditMode) {
    Grid->SetOptions(Grid->Options() | TDBGridOption::dgAlwaysShowEditor);
    ShowFocused();
    Grid->setCurrentIndex(Grid->GridModel()->index(1, 0));
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Bert");
    // The editor is open and shows Bert, yet the set stays in browse until something is typed.
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsBrowse);
    People.DataSet->Next();
    QApplication::processEvents();
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // When the cursor moves, the editor reopens on the new current row and shows Carl.
    EXPECT_EQ(editor->text(), "Carl");
}

TEST_F(GridTest, ClosingAndReopeningTheSetRebuildsTheColumns) {
    People.DataSet->Close();
    // Closing the set removes both the columns and the rows; reopening builds the four field
    // columns again.
    EXPECT_EQ(Grid->ShownColumnCount(), 0);
    EXPECT_EQ(Grid->GridModel()->rowCount(), 0);
    People.DataSet->Open();
    EXPECT_EQ(Grid->ShownColumnCount(), 4);
    EXPECT_EQ(Grid->GridModel()->rowCount(), 4);
    // Detaching the set from the source also empties the grid.
    People.Source->SetDataSet(nullptr);
    EXPECT_EQ(Grid->GridModel()->rowCount(), 0);
}

TEST_F(GridTest, ChangesWhileControlsAreDisabledReachTheGridAtEnable) {
    People.DataSet->DisableControls();
    People.DataSet->Last();
    People.DataSet->Delete();
    People.DataSet->Delete();
    // While controls are disabled the grid still has four rows, and a row beyond the set's two
    // records reads as empty.
    EXPECT_EQ(Cell(3, 0), "") << "a row the set no longer has reads empty";
    People.DataSet->EnableControls();
    EXPECT_EQ(Grid->GridModel()->rowCount(), 2);
    // At enable the grid takes the two remaining rows and the current record, Bert, in row 1.
    EXPECT_EQ(Grid->currentIndex().row(), 1);
}

} // namespace
