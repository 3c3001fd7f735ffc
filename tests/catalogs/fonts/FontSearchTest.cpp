// The main window "Font search", the windows it opens and the about box.
#include "catalogs/common/CellToolTips.h"
#include "catalogs/common/DialogTitleFit.h"
#include "catalogs/fonts/FontAboutBox.h"
#include "catalogs/fonts/FontCatalog.h"
#include "catalogs/fonts/FontSearchForm.h"
#include "catalogs/fonts/InstalledFontsForm.h"
#include "catalogs/fonts/SampleGridForm.h"
#include "catalogs/fonts/SingleInstanceGuard.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/db/controls/DBImage.h"
#include "platform/db/controls/DBNavigator.h"
#include "platform/db/controls/wwDBGrid.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/wwTable.h"
#include "platform/help/HelpContext.h"
#include "platform/rtl/Exceptions.h"
#include "tests/catalogs/fonts/FontTestSupport.h"
#include "tests/support/FolderState.h"
#include "tests/support/WindowChecks.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace qlafont {

namespace {

// Categories that tell the filters apart: "Italic Sans *" needs the blank,
// "Normal Sans*" does not, and the comparison is case-sensitive.
const QStringList Categories{QStringLiteral("Capitals Serif"),    QStringLiteral("Capitals Sans Serif"),
                             QStringLiteral("Handwriting"),       QStringLiteral("Italic Serif"),
                             QStringLiteral("Italic Sans Serif"), QStringLiteral("Italic Sansserif"),
                             QStringLiteral("Normal Serif"),      QStringLiteral("Normal Sans Serif"),
                             QStringLiteral("Normal Sansserif"),  QStringLiteral("Wingdings"),
                             QStringLiteral("wingdings"),         QStringLiteral("Capitals Sanscrit")};

// Walks the table from First to Eof and collects the Category of each record the current filter
// lets through, in table order, so a filter's result can be compared with a plain list. The walk
// moves the table's cursor and leaves it past the last record.
QStringList ShownCategories(TTable& table) {
    QStringList shown;
    for (table.First(); !table.Eof(); table.Next()) {
        shown.append(table.FieldByName(QString::fromLatin1(CategoryField))->AsString());
    }
    return shown;
}

// Each test gets a fresh catalog folder built from Categories, so row n holds "Font n" with the
// n-th category, and the folder's destructor resets the session and the runtime folder after the
// test.
class FontSearch : public ::testing::Test {
protected:
    FontCatalogFolder FFolder{Categories};
};

// Building the form opens both tables, unfiltered, so all 12 rows of Categories are counted.
TEST_F(FontSearch, OpensTheCatalogShowingAllFonts) {
    TFontSearchForm form(FFolder.SettingsFile());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Font search"));
    EXPECT_FALSE(form.ZVRunOnce1()->SecondInstance());
    EXPECT_TRUE(form.Table1()->Active());
    EXPECT_TRUE(form.wwTable1()->Active());
    EXPECT_TRUE(form.Table1()->ReadOnly());
    EXPECT_EQ(form.Label5()->text(), QStringLiteral("All fonts"));
    EXPECT_EQ(form.Table1()->RecordCount(), Categories.size());
    // The fixture leaves the session without passwords, so the test password found here was added
    // while the form read the settings file.
    EXPECT_TRUE(Session().Passwords().contains(QStringLiteral("tulvor")));
    // The session keeps its own private folder.
    EXPECT_NE(Session().PrivateDir(), QStringLiteral("/"));
}

// One category button: its index among the form's category buttons, its caption, the filter and
// status text it must set, and the categories left after filtering, in table order.
struct CategoryCase {
    std::size_t Button;
    const char* Caption;
    const char* Filter;
    const char* Status;
    QStringList Shown;
};

TEST_F(FontSearch, CategoryButtonsFilterAndShowTheirStatus) {
    // The wildcard cases tell close categories apart. "Capitals San*" keeps both "Capitals Sans
    // Serif" and "Capitals Sanscrit"; "Italic Sans *" keeps "Italic Sans Serif" but not "Italic
    // Sansserif"; "Wing*" keeps "Wingdings" but not "wingdings", because the match is
    // case-sensitive.
    const std::vector<CategoryCase> cases{
        {0, "CAPITAL SERIF", "Category ='Capitals Serif'", "Capital Serif", {"Capitals Serif"}},
        {1,
         "CAPITAL SANS SERIF",
         "Category ='Capitals San*'",
         "Capital Sans Serif",
         {"Capitals Sans Serif", "Capitals Sanscrit"}},
        {2, "Handwriting", "Category ='Handwriting'", "Handwriting", {"Handwriting"}},
        {3, "Italic Serif", "Category ='Italic Serif'", "Italic Serif", {"Italic Serif"}},
        {4, "Italic Sans Serif", "Category ='Italic Sans *'", "Italic Sans Serif", {"Italic Sans Serif"}},
        {5, "Normal Serif", "Category ='Normal Serif'", "Normal Serif", {"Normal Serif"}},
        {6,
         "Normal Sans Serif",
         "Category ='Normal Sans*'",
         "Normal Sans Serif",
         {"Normal Sans Serif", "Normal Sansserif"}},
        {7, "Wingdings", "Category ='Wing*'", "Wingdings", {"Wingdings"}},
    };
    // One form serves every case. Each expected list is what that filter alone gives, so a click
    // must replace the previous filter, not narrow it further.
    TFontSearchForm form(FFolder.SettingsFile());
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        QPushButton* button = form.CategoryButton(c.Button);
        EXPECT_EQ(button->text(), QString::fromLatin1(c.Caption));
        // All eight category buttons share one help context. The "All fonts" button below has its
        // own.
        EXPECT_EQ(HelpContext(button), 1000);
        button->click();
        EXPECT_EQ(form.Table1()->Filter(), QString::fromLatin1(c.Filter));
        EXPECT_TRUE(form.Table1()->Filtered());
        EXPECT_EQ(form.Label5()->text(), QString::fromLatin1(c.Status));
        EXPECT_EQ(ShownCategories(*form.Table1()), c.Shown);
    }
    // Index 8 is the "All fonts" button after the eight category buttons.
    QPushButton* allFonts = form.CategoryButton(8);
    EXPECT_EQ(allFonts->text(), QStringLiteral("All fonts"));
    EXPECT_EQ(HelpContext(allFonts), 1100);
    // Clearing the filter brings back rows no category button reaches, such as "Italic Sansserif"
    // and "wingdings", so the full list must equal Categories in order.
    allFonts->click();
    EXPECT_FALSE(form.Table1()->Filtered());
    EXPECT_EQ(form.Label5()->text(), QStringLiteral("All fonts"));
    EXPECT_EQ(ShownCategories(*form.Table1()), Categories);
}

// Only the four moving buttons are visible, since the catalog is read-only, and each has its own
// hint.
TEST_F(FontSearch, NavigatorAndMenusAreAsDesigned) {
    TFontSearchForm form(FFolder.SettingsFile());
    TDBNavigator* navigator = form.DBNavigator1();
    EXPECT_EQ(navigator->VisibleButtons(), (TNavigateButtons{TNavigateBtn::nbFirst, TNavigateBtn::nbPrior,
                                                             TNavigateBtn::nbNext, TNavigateBtn::nbLast}));
    EXPECT_EQ(navigator->Hint(TNavigateBtn::nbFirst), QStringLiteral("First font"));
    EXPECT_EQ(navigator->Hint(TNavigateBtn::nbPrior), QStringLiteral("Previous font"));
    EXPECT_EQ(navigator->Hint(TNavigateBtn::nbNext), QStringLiteral("Next font"));
    EXPECT_EQ(navigator->Hint(TNavigateBtn::nbLast), QStringLiteral("Last font"));
    EXPECT_EQ(HelpContext(navigator), 1200);
    // With no filter, the last record is the last row appended, which holds the last entry of
    // Categories.
    navigator->BtnClick(TNavigateBtn::nbLast);
    EXPECT_EQ(form.Table1()->FieldByName(QString::fromLatin1(CategoryField))->AsString(), Categories.last());
    // The menu commands' shortcuts and help contexts; Contents is checked for its shortcut only.
    EXPECT_EQ(form.AllFonts1()->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(HelpContext(form.AllFonts1()), 1400);
    EXPECT_EQ(form.Grid1()->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(HelpContext(form.Grid1()), 1500);
    EXPECT_EQ(form.Contents1()->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(FontSearch, SettingsWithoutPasswordStopTheWindow) {
    // An empty settings file has no password line, and the form's constructor must throw instead
    // of building a window.
    FFolder.Dir().WriteFile(QStringLiteral("qlafont.INI"), "");
    EXPECT_THROW(TFontSearchForm form(FFolder.SettingsFile()), Exception);
}

TEST_F(FontSearch, WrongPasswordRaisesTheEnginesError) {
    // A password is present but does not open the table, so the error comes from the database
    // engine and has the engine's own exception type.
    FFolder.Dir().WriteFile(QStringLiteral("qlafont.INI"), "[Catalog]\nPassword=wrong\n");
    EXPECT_THROW(TFontSearchForm form(FFolder.SettingsFile()), EDBEngineError);
}

TEST_F(FontSearch, SecondWindowIsASecondInstanceAndOpensNothing) {
    QStringList messages;
    // The hook captures the guard's message instead of showing it. It is reset before the checks
    // so that no later test calls a lambda holding this test's local list.
    TSingleInstanceGuard::SetMessageHook([&messages](const QString& message) { messages.append(message); });
    TFontSearchForm first(FFolder.SettingsFile());
    TFontSearchForm second(FFolder.SettingsFile());
    TSingleInstanceGuard::SetMessageHook({});
    EXPECT_FALSE(first.ZVRunOnce1()->SecondInstance());
    EXPECT_TRUE(second.ZVRunOnce1()->SecondInstance());
    // The second window's guard reports a second instance, and that window leaves its table
    // closed.
    EXPECT_FALSE(second.Table1()->Active());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Font search is already running.")});
}

TEST_F(FontSearch, GridShowsNamesAndSamplesInTallRows) {
    TSampleGridForm form(FFolder.SettingsFile());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Font Display"));
    EXPECT_TRUE(form.wwTable1()->Active());
    EXPECT_TRUE(form.wwTable1()->ReadOnly());
    TwwDBGrid* grid = form.wwDBGrid1();
    // ASSERT stops the test here so that the index checks below never read past a shorter column
    // list.
    ASSERT_EQ(grid->Columns().size(), 2u);
    EXPECT_EQ(grid->Columns()[0].FieldName, QStringLiteral("Font Name"));
    EXPECT_EQ(grid->Columns()[0].Title, QStringLiteral("Font Name"));
    EXPECT_EQ(grid->Columns()[1].FieldName, QStringLiteral("Sample3"));
    EXPECT_EQ(grid->Columns()[1].Title, QStringLiteral("Sample"));
    EXPECT_EQ(grid->RowHeightPercent(), 643);
    EXPECT_EQ(HelpContext(grid), 1700);
    // The grid's table is unfiltered, so it shows every row the fixture wrote.
    EXPECT_EQ(form.wwTable1()->RecordCount(), Categories.size());
}

// A solid black picture of the given size. Black has gray 0, so SampleInk counts each of its
// pixels.
QImage Sample(QSize size) {
    QImage sample(size, QImage::Format_RGB32);
    sample.fill(Qt::black);
    return sample;
}

// No name or sample is cut: the names' column fits the longest name, the rows the
// tallest sample, and the samples' column fills the window's width without
// getting narrower than the widest sample.
TEST_F(FontSearch, GridShowsEveryNameAndSampleWhole) {
    const QString longName = QStringLiteral("A font whose name is long for its column");
    // Both columns fit the test's screen (800 pixels wide).
    FFolder.PutSample(2, longName, Sample(QSize(400, 60)));
    // Row 2's sample is the widest (400) and row 3's the tallest (200); these are the bounds the
    // checks below use.
    FFolder.PutSample(3, QStringLiteral("Font 3"), Sample(QSize(300, 200)));
    TSampleGridForm form(FFolder.SettingsFile());
    TwwDBGrid* grid = form.wwDBGrid1();
    const int name = TSampleGridForm::NameColumn;
    const int sample = TSampleGridForm::SampleColumn;
    // The check is strictly greater, so the name column has room beyond the longest name's text.
    EXPECT_GT(grid->columnWidth(name), grid->fontMetrics().horizontalAdvance(longName));
    // Every row, not only row 3, must be at least as tall as the tallest sample, so the rows share
    // one height.
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        EXPECT_GE(grid->rowHeight(row), 200) << row;
        // The rows are still the tall rows of the grid.
        EXPECT_GE(grid->rowHeight(row), grid->StandardRowHeight() * 643 / 100) << row;
    }
    // The window is shown and its events are processed so that the layout has set the column
    // widths before they are measured.
    form.show();
    QApplication::processEvents();
    // The window starts wide enough for both columns.
    EXPECT_GE(grid->columnWidth(sample), 400);
    // Right after showing, the two columns fill the viewport exactly, with nothing left over.
    EXPECT_EQ(grid->columnWidth(name) + grid->columnWidth(sample), grid->viewport()->width());
    // At 1200 pixels the window is wider than both columns need; at 400 pixels it is narrower than
    // the 400-pixel sample column alone. There the samples' column keeps its minimum, and the
    // columns together may be wider than the viewport.
    for (const int width : {1200, 400}) {
        SCOPED_TRACE(width);
        form.resize(width, 480);
        QApplication::processEvents();
        EXPECT_GE(grid->columnWidth(sample), 400);
        EXPECT_GE(grid->columnWidth(name) + grid->columnWidth(sample), grid->viewport()->width());
    }
    // Wide: the samples' column takes what the names leave.
    form.resize(1200, 480);
    QApplication::processEvents();
    // Widening again after the 400-pixel step shows that the samples' column grows back to fill
    // the width.
    EXPECT_EQ(grid->columnWidth(name) + grid->columnWidth(sample), grid->viewport()->width());
}

TEST_F(FontSearch, TheSampleBoxHoldsTheLargestSample) {
    // A 900 by 160 sample is wider than the test's 800-pixel screen.
    FFolder.PutSample(1, QStringLiteral("Font 1"), Sample(QSize(900, 160)));
    TFontSearchForm form(FFolder.SettingsFile());
    // The box's minimum size is set when the form is built, before it is shown.
    EXPECT_GE(form.DBImage1()->minimumWidth(), 900);
    EXPECT_GE(form.DBImage1()->minimumHeight(), 160);
    form.show();
    QApplication::processEvents();
    // After showing, the laid-out box still has room for the whole picture inside its frame.
    EXPECT_GE(form.DBImage1()->contentsRect().width(), 900);
    EXPECT_GE(form.DBImage1()->contentsRect().height(), 160);
}

// The dark pixels the sample box shows.
int SampleInk(TDBImage& box) {
    // The widget is grabbed and converted to RGB32 so that pixel() returns comparable colours. A
    // pixel counts as ink when its gray value is below 64.
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            ink += qGray(shown.pixel(x, y)) < 64 ? 1 : 0;
        }
    }
    return ink;
}

// The main window's sample keeps drawing while the grid window is open over it,
// and after it closes.
TEST_F(FontSearch, TheSampleKeepsDrawingWhileTheGridIsOpen) {
    FFolder.PutSample(1, QStringLiteral("Font 1"), Sample(QSize(120, 30)));
    TFontSearchForm form(FFolder.SettingsFile());
    form.show();
    QApplication::processEvents();
    const int before = SampleInk(*form.DBImage1());
    // A 120 by 30 black sample gives 120 × 30 = 3600 dark pixels only if the box draws the whole
    // picture unscaled and nothing else dark.
    EXPECT_EQ(before, 120 * 30);
    bool gridShown = false;
    int whileOpen = 0;
    // Grid1Click returns only after the grid closes: gridShown is read right after it with no
    // event processing in between. So the checks are queued on a zero-delay timer and run inside
    // the grid's event loop. They find the grid as the form's child, let the main window repaint,
    // measure its ink, then close the grid so Grid1Click can return.
    QTimer::singleShot(0, &form, [&] {
        auto* grid = form.findChild<TSampleGridForm*>();
        ASSERT_NE(grid, nullptr);
        gridShown = grid->isVisible();
        QApplication::processEvents();
        whileOpen = SampleInk(*form.DBImage1());
        grid->close();
    });
    form.Grid1Click();
    EXPECT_TRUE(gridShown);
    EXPECT_EQ(whileOpen, before);
    // Events are processed after the grid has closed so that the main window's repaint happens
    // before the last measurement.
    QApplication::processEvents();
    EXPECT_EQ(SampleInk(*form.DBImage1()), before);
}

// Both windows the main window opens go back to it through "&File" > "&Return to main".
TEST_F(FontSearch, WindowsReturnToMainFromTheirFileMenu) {
    // The installed-fonts window takes no settings file; the grid needs the catalog folder.
    TInstalledFontsForm installed;
    TSampleGridForm grid(FFolder.SettingsFile());
    for (QDialog* dialog : std::initializer_list<QDialog*>{&installed, &grid}) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        const auto* menuBar = dialog->findChild<QMenuBar*>();
        ASSERT_NE(menuBar, nullptr);
        ExpectMnemonics(*menuBar);
        // Exactly one menu with exactly one command is allowed, so no other command slips in
        // unnoticed.
        ASSERT_EQ(menuBar->actions().size(), 1);
        EXPECT_EQ(menuBar->actions()[0]->text(), QStringLiteral("&File"));
        const QList<QAction*> commands = menuBar->actions()[0]->menu()->actions();
        ASSERT_EQ(commands.size(), 1);
        EXPECT_EQ(commands[0]->text(), QStringLiteral("&Return to main"));
        EXPECT_EQ(HelpContext(commands[0]), 1800);
        // The dialog is shown first, so a hidden dialog afterwards proves that the command closed
        // it.
        dialog->show();
        commands[0]->trigger();
        EXPECT_FALSE(dialog->isVisible());
    }
}

// Each case builds its own dialog through a factory, so a dialog closed by one key is never reused
// by the next case.
struct TDialogKeyCase {
    const char* Name;
    std::function<std::unique_ptr<QDialog>()> Dialog;
    Qt::Key Key;
    QDialog::DialogCode Result;
};

// Escape closes every dialog of the catalog and Enter takes the about box's OK;
// shown, each dialog is at least as wide as its title.
TEST_F(FontSearch, DialogsCloseWithEscapeAcceptWithEnterAndShowTheirTitles) {
    // The title-fitting filter is installed on the whole application so that every dialog shown
    // during the test is widened to its title. It is removed at the end so that later tests run
    // without it.
    catalogs::TDialogTitleFit titleFit;
    qApp->installEventFilter(&titleFit);
    // Each factory returns a unique_ptr<QDialog>, so all three fit the one std::function type in
    // TDialogKeyCase.
    const auto about = [] { return std::unique_ptr<QDialog>(std::make_unique<TFontAboutBox>()); };
    const auto installed = [] { return std::unique_ptr<QDialog>(std::make_unique<TInstalledFontsForm>()); };
    // The grid factory captures the fixture to reach its settings file.
    const auto grid = [this] {
        return std::unique_ptr<QDialog>(std::make_unique<TSampleGridForm>(FFolder.SettingsFile()));
    };
    const std::vector<TDialogKeyCase> cases{
        {"about, Enter", about, Qt::Key_Return, QDialog::Accepted},
        {"about, Escape", about, Qt::Key_Escape, QDialog::Rejected},
        {"installed fonts, Escape", installed, Qt::Key_Escape, QDialog::Rejected},
        {"grid, Escape", grid, Qt::Key_Escape, QDialog::Rejected},
    };
    for (const TDialogKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<QDialog> dialog = c.Dialog();
        ExpectKeyClosesDialog(*dialog, c.Key, c.Result);
        EXPECT_GE(dialog->width(), catalogs::TDialogTitleFit::TitleWidth(*dialog));
    }
    qApp->removeEventFilter(&titleFit);
}

// A cut name in the grid shows whole in a tooltip.
TEST_F(FontSearch, CutNamesShowWholeInATooltip) {
    const QString longName = QStringLiteral("A font whose name is long for its column");
    // An empty picture is enough here; only the long name matters.
    FFolder.PutSample(1, longName, QImage());
    TSampleGridForm grid(FFolder.SettingsFile());
    grid.show();
    TwwDBGrid* cells = grid.wwDBGrid1();
    const auto* gridTips = cells->findChild<catalogs::TCellToolTips*>();
    ASSERT_NE(gridTips, nullptr);
    // Row 0 of the model is record 1, the row that got the long name.
    const QModelIndex name = cells->model()->index(0, TSampleGridForm::NameColumn);
    // At the width the grid chooses, the name is shown whole, so no tooltip is given.
    EXPECT_TRUE(gridTips->ToolTipAt(name).isEmpty());
    // Narrowing the column to 30 pixels cuts the name, and the tooltip then gives it whole.
    cells->setColumnWidth(TSampleGridForm::NameColumn, 30);
    EXPECT_EQ(gridTips->ToolTipAt(name), longName);
}

// The program folder may be read-only: using the catalog writes nothing there
// (the single-instance lock is in the user's runtime folder).
TEST_F(FontSearch, UsingTheCatalogWritesNothingIntoTheProgramFolder) {
    // The "run" subfolder is left out of both snapshots because the fixture made it the runtime
    // folder, where the single-instance lock is written.
    const QStringList before = FolderState(FFolder.Dir().Path(), {QStringLiteral("run")});
    {
        TFontSearchForm form(FFolder.SettingsFile());
        form.show();
        // Every category button is clicked once, by index, up to the size of CategoryButtons.
        for (std::size_t button = 0; button < CategoryButtons.size(); ++button) {
            form.CategoryClick(button);
        }
        TSampleGridForm grid(FFolder.SettingsFile());
        grid.show();
        TInstalledFontsForm installed;
        installed.RadioGroup1Click(2);
        QApplication::processEvents();
    }
    EXPECT_EQ(FolderState(FFolder.Dir().Path(), {QStringLiteral("run")}), before);
}

TEST_F(FontSearch, MenusHaveMnemonics) {
    TFontSearchForm form(FFolder.SettingsFile());
    ExpectMnemonics(*form.menuBar());
}

// A plain TEST with no catalog folder, since the about box reads no table.
TEST(AboutBox, NamesTheProductAndVersion) {
    TFontAboutBox box;
    EXPECT_EQ(box.ProductName()->text(), QStringLiteral("Quillara- Bonus Fonts"));
    EXPECT_EQ(box.Version()->text(), QStringLiteral("Version 2.0"));
}

TEST_F(FontSearch, TheNavigatorKeepsItsButtonsAtTheWindowsSize) {
    TFontSearchForm form(FFolder.SettingsFile());
    form.show();
    QApplication::processEvents();
    TDBNavigator* navigator = form.DBNavigator1();
    // Once shown, the navigator keeps a usable height of at least 20 pixels and stays visible.
    EXPECT_GE(navigator->height(), 20);
    EXPECT_TRUE(navigator->isVisible());
}

} // namespace

} // namespace qlafont
