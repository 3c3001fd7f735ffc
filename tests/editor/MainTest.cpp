/*
 * Exercises TMainForm from start-up to shut-down: which folders and files it reads and writes, how
 * it reacts to missing or damaged files and to missing printers, how view settings and the
 * calendar are saved, and how document windows, zoom, pages and the Window menu behave. Each test
 * makes a form with Start() from MainFormTest; destroying it with Form.reset() or closing it is
 * when settings and the calendar reach disk. Dir stands for the program folder, while UserDataFile
 * and UserConfigFile name the user's own copies. Messages gathers the texts the program would
 * show, so tests can require silence or one exact message.
 */
#include "editor/app/Main.h"

#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/EditingAids.h"
#include "carddoc/Template.h"
#include "carddoc/TemplateTable.h"
#include "editor/document/CardWin.h"
#include "editor/events/EventFile.h"
#include "editor/events/EventTable.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/ini/IniFile.h"
#include "platform/printer/PrintSystem.h"
#include "platform/printer/Printer.h"
#include "platform/rtl/DateTime.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/editor/MainFormTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

namespace brevanto {

namespace {

TEST_F(MainFormTest, StartsWithTheUsersFilesInTheUsersFolders) {
    TMainForm& form = Start();
    // Start sets the global MainForm to the form it made.
    EXPECT_EQ(MainForm, &form);
    EXPECT_FALSE(form.TerminateRequested());
    EXPECT_TRUE(form.SettingsLoaded());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Brevanto"));
    EXPECT_EQ(form.IniFileName(), UserConfigFile(QStringLiteral("brevanto.INI")));
    EXPECT_EQ(form.EventFileName(), UserDataFile(QStringLiteral("Event.dat")));
    EXPECT_EQ(form.TemplateFileName(), UserDataFile(QStringLiteral("Template.dat")));
    EXPECT_EQ(form.TemplateFolder(), UserDataFile(QStringLiteral("Template")));
    // Only the file name of a template path is kept: "/elsewhere/Party.DTP" maps to Party.DTP in
    // the user's Template folder.
    EXPECT_EQ(form.GetTemplatePath(QStringLiteral("/elsewhere/Party.DTP")),
              UserDataFile(QStringLiteral("Template/Party.DTP")));
    EXPECT_EQ(form.PictureFolder(), Dir.File(QStringLiteral("ClipArt")));
    ASSERT_NE(form.EventTable(), nullptr);
    EXPECT_EQ(form.EventTable()->Count(), 0);
    EXPECT_NE(form.TemplateTable(), nullptr);
}

// What ships in the program folder (settings, calendar, templates with their
// catalogue) is where a new user starts from; from then on the user's copies are
// read and written, and the program folder stays as it shipped.
TEST_F(MainFormTest, ANewUserStartsFromWhatShipsInTheProgramFolder) {
    // QDir::rmdir removes only an empty folder; with the user data folder gone the start has no
    // user copies and must begin from the program folder.
    QDir().rmdir(UserDataFile(QString()));
    {
        // Written in its own scope and flushed, so the shipped settings are on disk before the
        // form starts.
        TIniFile ini(Dir.File(QStringLiteral("brevanto.INI")));
        ini.WriteBool(QStringLiteral("View"), QStringLiteral("Grid On"), true);
        ini.UpdateFile();
    }
    RegisterEventClasses();
    TEventTable calendar;
    // The shipped event lies a year ahead, so it is not due at start.
    AddEvent(calendar, QStringLiteral("Shipped"), 3, QDateToDateTime(QDate::currentDate().addYears(1)));
    ASSERT_TRUE(SaveEventFile(Dir.File(QStringLiteral("Event.dat")), calendar));
    TCard shippedTemplate(TCardLayout::BifoldVertical, 2);
    shippedTemplate.SetDescription(QStringLiteral("Birthday"));
    QDir().mkpath(Dir.File(QStringLiteral("Template")));
    SaveObjectFile(Dir.File(QStringLiteral("Template/BIRTHDAY.DTP")), &shippedTemplate);
    // The shipped bytes are kept to prove after shut-down that the program folder was not
    // rewritten.
    const QByteArray shippedIni = Dir.ReadFile(QStringLiteral("brevanto.INI"));
    const QByteArray shippedEvents = Dir.ReadFile(QStringLiteral("Event.dat"));

    TMainForm& form = Start();
    // The templates are checked once the window is up (here: a window not shown).
    form.FormActivate();
    // Grid On comes from the shipped settings, as no user copy exists yet.
    EXPECT_TRUE(form.ShowGridChecked());
    ASSERT_EQ(form.EventTable()->Count(), 1);
    EXPECT_EQ(form.EventTable()->GetItem(0)->Description(), QStringLiteral("Shipped"));
    ASSERT_NE(form.TemplateTable()->FindTemplate(QStringLiteral("BIRTHDAY.DTP")), nullptr);
    // The template is found at its user-folder path, so the shipped file was taken over into the
    // user's folder.
    EXPECT_EQ(form.TemplateTable()->FindTemplate(QStringLiteral("BIRTHDAY.DTP"))->GetFilePath(),
              UserDataFile(QStringLiteral("Template/BIRTHDAY.DTP")));
    // One new event and a grid toggle give both the calendar and the settings something to save.
    AddEvent(*form.EventTable(), QStringLiteral("Mine"), 3, QDateToDateTime(QDate::currentDate().addYears(1)));
    form.AShowGrid->trigger();
    ASSERT_TRUE(form.close());
    Form.reset();

    // Settings and calendar in the program folder are byte-identical after shut-down, and no
    // catalogue was written there.
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("brevanto.INI")), shippedIni);
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("Event.dat")), shippedEvents);
    EXPECT_FALSE(QFileInfo::exists(Dir.File(QStringLiteral("Template.dat"))));
    EXPECT_EQ(LoadEventFile(UserDataFile(QStringLiteral("Event.dat")))->Count(), 2);
    TIniFile saved(UserConfigFile(QStringLiteral("brevanto.INI")));
    // The default passed is true, so only a false actually written by the form passes.
    EXPECT_FALSE(saved.ReadBool(QStringLiteral("View"), QStringLiteral("Grid On"), true));
    EXPECT_TRUE(QFileInfo::exists(UserDataFile(QStringLiteral("Template.dat"))));
}

// The templates catalogue is checked against its folder once the window is up,
// as the first activation's work, not while the window is being made.
TEST_F(MainFormTest, TheTemplatesAreCheckedOnceTheWindowIsUp) {
    TCard shippedTemplate(TCardLayout::BifoldVertical, 2);
    QDir().mkpath(UserDataFile(QStringLiteral("Template")));
    // The template file exists before start, yet the catalogue stays empty until FormActivate
    // runs.
    SaveObjectFile(UserDataFile(QStringLiteral("Template/PARTY.DTP")), &shippedTemplate);
    TMainForm& form = Start();
    ASSERT_NE(form.TemplateTable(), nullptr);
    EXPECT_EQ(form.TemplateTable()->Count(), 0);
    form.FormActivate();
    EXPECT_NE(form.TemplateTable()->FindTemplate(QStringLiteral("PARTY.DTP")), nullptr);
}

TEST_F(MainFormTest, EachMissingRequiredFileIsNamedAndEndsTheProgramAfterSetUp) {
    for (const QString& name : RequiredEditorFiles) {
        SCOPED_TRACE(name.toStdString());
        // All required files are written empty and then one is removed, so exactly one is missing
        // in each round; their contents play no part here.
        for (const QString& other : RequiredEditorFiles)
            Dir.WriteFile(other, QByteArray());
        QFile::remove(Dir.File(name));
        Messages.clear();
        TMainForm& form = Start();
        EXPECT_TRUE(form.TerminateRequested());
        ASSERT_EQ(Messages.size(), 1);
        // The message names the missing file, and it is the only message shown.
        EXPECT_EQ(Messages[0],
                  QStringLiteral("The file \"%1\" is required to run the program Brevanto.").arg(name));
        // The set-up went on to its end.
        EXPECT_TRUE(form.SettingsLoaded());
        // The form is destroyed each round so the next Start builds a new one.
        Form.reset();
    }
}

// A machine without any print queue starts with the PDF printer.
TEST_F(MainFormTest, WithoutAnyPrintQueueThePdfPrinterServes) {
    // The print system is given three callbacks: the queue list (none at all), a queue lookup that
    // finds nothing, and a job sink that drops jobs.
    SetPrinter(std::make_unique<TPrinter>(TPrintSystem{
        [] { return TPrinterQueues{}; }, [](const QString&) { return nullptr; }, [](const TPrintJob&) {}}));
    TMainForm& form = Start();
    EXPECT_FALSE(form.TerminateRequested());
    EXPECT_TRUE(form.SettingsLoaded());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
    EXPECT_TRUE(Printer().IsPdfPrinter());
    // With no queue, the PDF printer is the only one listed.
    EXPECT_EQ(Printer().Printers(), QStringList{TPrinter::PdfPrinterName});
}

// The printer is set up at the first activation, after the window is up. Without
// one (the default queue has gone) the program says so and ends there, with its
// settings file as it was.
TEST_F(MainFormTest, WithoutAPrinterTheFirstActivationEndsTheProgram) {
    const QString gone = QStringLiteral("Gone");
    // One queue named Gone is reported and also named default, but looking it up yields nullptr.
    SetPrinter(std::make_unique<TPrinter>(TPrintSystem{[gone] { return TPrinterQueues{{gone}, gone}; },
                                                       [](const QString&) { return nullptr; },
                                                       [](const TPrintJob&) {}}));
    TMainForm& form = Start();
    // Start itself stays quiet; the printer is only checked at the first activation.
    EXPECT_FALSE(form.TerminateRequested());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
    form.FormActivate();
    EXPECT_EQ(Messages, QStringList{QString::fromUtf8(SInstallPrinter)});
    EXPECT_TRUE(form.TerminateRequested());
    EXPECT_TRUE(form.Halted());
    Form.reset();
    // The settings file was never written, because the program ended before shut-down could save
    // it.
    EXPECT_FALSE(QFileInfo::exists(UserConfigFile(QStringLiteral("brevanto.INI"))));
}

TEST_F(MainFormTest, ADamagedTemplateCatalogueIsKeptAsideAndTheProgramStarts) {
    // A catalogue that is not one is written where the user's Template.dat belongs.
    Dir.WriteFile(UserDataName(QStringLiteral("Template.dat")), QByteArray("not a catalogue"));
    QDir().mkpath(UserDataFile(QStringLiteral("Template")));
    TMainForm& form = Start();
    EXPECT_FALSE(form.TerminateRequested());
    EXPECT_TRUE(form.SettingsLoaded());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Error reading template file.")});
    ASSERT_NE(form.TemplateTable(), nullptr);
    EXPECT_EQ(form.TemplateTable()->Count(), 0);
    // The damaged catalogue is moved aside under a ".damaged" name with its bytes unchanged, and
    // the table starts empty.
    EXPECT_FALSE(QFileInfo::exists(UserDataFile(QStringLiteral("Template.dat"))));
    EXPECT_EQ(Dir.ReadFile(UserDataName(QStringLiteral("Template.dat.damaged"))), QByteArray("not a catalogue"));

    // The next start is quiet.
    Form.reset();
    Messages.clear();
    // The damaged file is no longer in place, so the next start reads no broken catalogue and
    // shows nothing.
    Start();
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(MainFormTest, ViewSettingsAreReadAtStartAndWrittenAtShutDown) {
    {
        TIniFile ini(UserConfigFile(QStringLiteral("brevanto.INI")));
        ini.WriteBool(QStringLiteral("View"), QStringLiteral("Grid On"), true);
        ini.WriteBool(QStringLiteral("View"), QStringLiteral("Rulers On"), true);
        ini.WriteInteger(QStringLiteral("View"), QStringLiteral("Grid Size"), 1);
        ini.UpdateFile();
    }
    TMainForm& form = Start();
    EXPECT_TRUE(form.ShowGridChecked());
    EXPECT_TRUE(form.ShowRulersChecked());
    EXPECT_FALSE(form.SnapToGridChecked());
    // The grid spacing is derived from the stored Grid Size 1, the screen's pixels per inch and
    // the false flag passed here.
    EXPECT_EQ(form.GridSpacing(), GridSpacingOf(1, ScreenPixelsPerInch(), false));

    form.AShowRulers->trigger();
    form.ASnapToGrid->trigger();
    EXPECT_FALSE(form.ShowRulersChecked());
    EXPECT_TRUE(form.SnapToGridChecked());
    // The recent file is expected back as "File 0" in the "Last Files Used" section after
    // shut-down.
    form.RecentFiles().Add(Dir.File(QStringLiteral("Party.DTP")));
    Form.reset();

    TIniFile saved(UserConfigFile(QStringLiteral("brevanto.INI")));
    EXPECT_TRUE(saved.ReadBool(QStringLiteral("View"), QStringLiteral("Grid On"), false));
    // Each default passed is the opposite of the expected value, so only values the form really
    // wrote pass.
    EXPECT_FALSE(saved.ReadBool(QStringLiteral("View"), QStringLiteral("Rulers On"), true));
    EXPECT_TRUE(saved.ReadBool(QStringLiteral("View"), QStringLiteral("Grid Snap To"), false));
    // Grid Size is read with default 0, so 1 proves it was written back unchanged.
    EXPECT_EQ(saved.ReadInteger(QStringLiteral("View"), QStringLiteral("Grid Size"), 0), 1);
    EXPECT_EQ(saved.ReadString(QStringLiteral("Last Files Used"), QStringLiteral("File 0"), QString()),
              Dir.File(QStringLiteral("Party.DTP")));
}

TEST_F(MainFormTest, ShowRulersReachesEveryDocumentWindow) {
    TMainForm& form = Start();
    TCardForm& first = AddWindow();
    TCardForm& second = AddWindow();
    // Rulers start on, so one trigger must turn them off in both windows.
    ASSERT_TRUE(form.ShowRulersChecked());
    form.AShowRulers->trigger();
    EXPECT_FALSE(first.DTPWindow()->ShowRulers());
    EXPECT_FALSE(second.DTPWindow()->ShowRulers());
}

// Form fields without a border show their area as the menu's check mark says,
// at once, not only after the settings were saved.
TEST_F(MainFormTest, ShowFieldObjectAreasTakesEffectAtOnce) {
    TMainForm& form = Start();
    QAction* areas = form.Action(TCommand::AShowFieldObjectAreas);
    ASSERT_TRUE(areas->isChecked());
    // EditingAids follows the check mark on every trigger, with no save in between.
    EXPECT_TRUE(EditingAids().FieldObjectAreas);
    areas->trigger();
    EXPECT_FALSE(EditingAids().FieldObjectAreas);
    areas->trigger();
    EXPECT_TRUE(EditingAids().FieldObjectAreas);
}

TEST_F(MainFormTest, NoRemindersShowWhenNoneIsDue) {
    TMainForm& form = Start();
    // An event 30 days ahead is not due, so the activation's reminder check finds nothing.
    AddEvent(*form.EventTable(), QStringLiteral("Later"), 3,
             QDateToDateTime(QDate::currentDate().addDays(30)));
    form.FormActivate();
    EXPECT_TRUE(form.DueRemindersList().isEmpty());
}

TEST_F(MainFormTest, ChangedCalendarIsWrittenAtClose) {
    TMainForm& form = Start();
    // AddDueEvent changes the calendar, so closing must write it.
    AddDueEvent();
    ASSERT_TRUE(form.close());
    // The event table is released once the form has closed.
    EXPECT_EQ(form.EventTable(), nullptr);
    Form.reset();
    std::unique_ptr<TEventTable> read = LoadEventFile(UserDataFile(QStringLiteral("Event.dat")));
    ASSERT_EQ(read->Count(), 1);
}

TEST_F(MainFormTest, UnchangedCalendarIsNotWritten) {
    // The first close writes Event.dat, as the assertion below confirms.
    ASSERT_TRUE(Start().close());
    Form.reset();
    ASSERT_TRUE(QFile::exists(UserDataFile(QStringLiteral("Event.dat"))));
    TMainForm& form = Start();
    // The file is removed after the second start; a close with an unchanged calendar must not
    // write it again.
    QFile::remove(UserDataFile(QStringLiteral("Event.dat")));
    ASSERT_TRUE(form.close());
    EXPECT_FALSE(QFile::exists(UserDataFile(QStringLiteral("Event.dat"))));
}

TEST_F(MainFormTest, DocumentWindowsAreListedInOrderWithTheActiveOne) {
    TMainForm& form = Start();
    EXPECT_TRUE(form.CardFormList().isEmpty());
    EXPECT_EQ(form.ActiveCardForm(), nullptr);
    EXPECT_EQ(form.ActiveCard(), nullptr);
    // With no window, the current page index is -1 and zoom and window-arrangement commands are
    // off.
    EXPECT_EQ(form.CurrentPageIndex(), -1);
    EXPECT_FALSE(form.AZoomIn->isEnabled());
    EXPECT_FALSE(form.ACascade->isEnabled());

    TCardForm& first = AddWindow();
    TCardForm& second = AddWindow();
    // Windows are listed in the order they were added, and the last added is active.
    EXPECT_EQ(form.CardFormList(), (QList<TCardForm*>{&first, &second}));
    EXPECT_EQ(form.ActiveCardForm(), &second);
    EXPECT_EQ(form.ActiveCard(), second.Card());
    EXPECT_TRUE(form.ACascade->isEnabled());

    // A document window's parent is its QMdiSubWindow, which is what the MDI area activates.
    form.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first.parentWidget()));
    EXPECT_EQ(form.ActiveCardForm(), &first);

    // Clearing the modified flag lets the window close without a save question.
    second.Card()->SetModified(false);
    qobject_cast<QMdiSubWindow*>(second.parentWidget())->close();
    // The closed window is deleted later, so deferred deletes are run before the list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.CardFormList(), (QList<TCardForm*>{&first}));
}

TEST_F(MainFormTest, MinimizeAllAndArrangeIconsLineTheWindowsUp) {
    TMainForm& form = Start();
    // The form is shown with a size so the MDI viewport has a real height to line icons up along.
    form.resize(800, 600);
    form.show();
    TCardForm& first = AddWindow();
    TCardForm& second = AddWindow();
    form.AMinimizeAll->trigger();
    auto* firstWindow = qobject_cast<QMdiSubWindow*>(first.parentWidget());
    auto* secondWindow = qobject_cast<QMdiSubWindow*>(second.parentWidget());
    ASSERT_TRUE(firstWindow->isMinimized());
    ASSERT_TRUE(secondWindow->isMinimized());
    // The minimized windows are moved apart first, so Arrange Icons has to place them itself.
    firstWindow->move(100, 50);
    secondWindow->move(300, 10);
    form.AArrangeIcons->trigger();
    const int bottom = form.MdiArea()->viewport()->height();
    // Arranged icons sit along the bottom of the viewport from the left: the first at x 0, the
    // second right after it at the first's width.
    EXPECT_EQ(firstWindow->geometry().topLeft(), QPoint(0, bottom - firstWindow->height()));
    EXPECT_EQ(secondWindow->geometry().topLeft(),
              QPoint(firstWindow->width(), bottom - secondWindow->height()));
}

// The zoom commands stop at 250 %, on a banner at 150 %, and at 25 %.
TEST_F(MainFormTest, ZoomCommandsStopAtTheirLimits) {
    struct TZoomCase {
        TCardLayout Layout;
        int Highest;
    };
    for (const TZoomCase& zoomCase :
         {TZoomCase{TCardLayout::BifoldVertical, 8}, TZoomCase{TCardLayout::Banner, 6}}) {
        TMainForm& form = Start();
        TCardForm& window = AddWindow(zoomCase.Layout);
        // Twelve presses exceed either limit, and the IfEnabled calls do nothing once Zoom In is
        // off, so the index stops at the top.
        for (int i = 0; i < 12; ++i)
            form.ZoomInIfEnabled();
        EXPECT_EQ(window.ZoomIndex(), zoomCase.Highest);
        EXPECT_FALSE(form.AZoomIn->isEnabled());
        EXPECT_TRUE(form.AZoomOut->isEnabled());
        for (int i = 0; i < 12; ++i)
            form.ZoomOutIfEnabled();
        // Index 0 is the lowest zoom, after which Zoom Out is off.
        EXPECT_EQ(window.ZoomIndex(), 0);
        EXPECT_FALSE(form.AZoomOut->isEnabled());
        EXPECT_TRUE(form.AZoomIn->isEnabled());
        // The modified flag is cleared so destroying the form asks no save question, and each case
        // starts from a new form.
        window.Card()->SetModified(false);
        Form.reset();
    }
}

TEST_F(MainFormTest, CancelledSaveQuestionKeepsTheProgramOpen) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    window.Card()->SetModified(true);
    AddDueEvent();
    // The hook answers every message dialog with Cancel, so the save question stops the close.
    SetMessageDialogHook([](const TMessageDialogRequest&) { return int(mrCancel); });
    EXPECT_FALSE(form.close());
    EXPECT_EQ(form.CardFormList().size(), 1);
    EXPECT_NE(form.EventTable(), nullptr);
    // A cancelled close keeps the window and the calendar, and the calendar is not written yet.
    EXPECT_FALSE(QFile::exists(UserDataFile(QStringLiteral("Event.dat"))));

    // Answering No closes without saving the document, and the calendar is written then.
    SetMessageDialogHook([](const TMessageDialogRequest&) { return int(mrNo); });
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(QFile::exists(UserDataFile(QStringLiteral("Event.dat"))));
}

TEST_F(MainFormTest, ToolModeKeepsOnlyModesItHasCursorsFor) {
    TMainForm& form = Start();
    AddWindow();
    // Modes 3, 14 and 0 are each accepted in turn.
    for (int mode : {3, 14, 0}) {
        form.SetToolMode(mode);
        EXPECT_EQ(form.ToolMode(), mode);
    }
    form.SetToolMode(15);
    form.SetToolMode(-1);
    // 15 and -1 are both refused, so the last accepted mode, 0, remains.
    EXPECT_EQ(form.ToolMode(), 0);
}

TEST_F(MainFormTest, GoToPageMovesTheActiveWindow) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow(TCardLayout::Poster);
    auto page = std::make_unique<TCardPage>(TCardLayout::Poster);
    // The extra page is laid out for the card before it is added, giving a two-page poster.
    window.Card()->LayoutPage(*page);
    window.Card()->Add(std::move(page));
    // Page indexes count from 0, so 1 is the second page.
    form.GoToPage(1);
    EXPECT_EQ(window.CurrentPage(), 1);
    EXPECT_EQ(form.CurrentPageIndex(), 1);
    // Cleared so tear-down asks no save question.
    window.Card()->SetModified(false);
}

// Flat documents count pages; folded ones the panels of their page.
TEST_F(MainFormTest, PageCountAndCurrentPanelFollowTheLayout) {
    TMainForm& form = Start();
    EXPECT_EQ(form.PageCount(), 0);
    EXPECT_EQ(form.CurrentPanel(), 0);
    EXPECT_EQ(form.CurrentPage(), nullptr);

    TCardForm& poster = AddWindow(TCardLayout::Poster);
    auto page = std::make_unique<TCardPage>(TCardLayout::Poster);
    poster.Card()->LayoutPage(*page);
    poster.Card()->Add(std::move(page));
    // A flat poster with two pages counts 2 pages.
    EXPECT_EQ(form.PageCount(), 2);
    EXPECT_EQ(form.CurrentPanel(), 0);
    EXPECT_EQ(form.CurrentPage(), poster.Card()->GetPage(0));

    TCardForm& trifold = AddWindow(TCardLayout::TrifoldVertical);
    const int panels = trifold.Card()->GetPage(0)->Count();
    // A folded layout counts the panels of its page instead of pages.
    EXPECT_EQ(form.PageCount(), panels);
    // Bit 2 set in the shown-panels mask makes panel 2 the current panel.
    trifold.SetShownPanels(1u << 2);
    EXPECT_EQ(form.CurrentPanel(), 2);
    poster.Card()->SetModified(false);
    trifold.Card()->SetModified(false);
}

TEST_F(MainFormTest, TheWindowMenuListsTheDocumentWindows) {
    TMainForm& form = Start();
    TCardForm& first = AddWindow();
    first.setWindowTitle(QStringLiteral("Party & Friends"));
    TCardForm& second = AddWindow();
    second.setWindowTitle(QStringLiteral("Invite"));
    // aboutToShow is emitted by hand so the window list is built without opening the menu.
    Q_EMIT form.MWindow->aboutToShow();
    QStringList texts;
    QAction* firstItem = nullptr;
    for (QAction* item : form.MWindow->actions()) {
        // The checkable items are the window entries; the checked one is the active window.
        if (item->isCheckable()) {
            texts.append(item->text() + (item->isChecked() ? QStringLiteral(" *") : QString()));
            if (!firstItem)
                firstItem = item;
        }
    }
    // A & in a title is doubled so it shows literally, each entry gets a numbered mnemonic, and
    // the second window, added last, is the active one.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&1 Party && Friends"), QStringLiteral("&2 Invite *")}));
    ASSERT_NE(firstItem, nullptr);
    firstItem->trigger();
    EXPECT_EQ(form.ActiveCardForm(), &first);
    // Shown again, the menu is built anew.
    Q_EMIT form.MWindow->aboutToShow();
    int listed = 0;
    for (QAction* item : form.MWindow->actions())
        listed += item->isCheckable() ? 1 : 0;
    // Rebuilding replaces the old entries, so two windows still give two entries, not four.
    EXPECT_EQ(listed, 2);
    first.Card()->SetModified(false);
    second.Card()->SetModified(false);
}

} // namespace

} // namespace brevanto
