/*
 * Tests of the main window's document commands: opening documents in a window or without one,
 * reading files that are not documents, saving under the same name or a new one, saving as a
 * template, AutoSave, printing, and opening from the command line or a drop. The MainDocumentsTest
 * fixture writes real documents into the test folder with WriteDocument. It installs hooks that
 * answer file dialogs and message boxes without a user and record what was asked in
 * FileDialogsShown and Messages. Each test starts the main window with Start, triggers its
 * actions, and then checks the cards, the files on disk, the recent list and the messages.
 * TearDown removes the hooks and clears every modified flag, so the shut-down that follows asks
 * nothing.
 */
#include "carddoc/Card.h"
#include "carddoc/CardFile.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardTypeQuestion.h"
#include "carddoc/Template.h"
#include "carddoc/TemplateTable.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/LastUsed.h"
#include "foundation/dialogs/PromptDlg.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/dialogs/StringDlg.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/storage/ReadFailure.h"
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/WindowUpdateLock.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/gdi/Bitmap.h"
#include "platform/ini/IniFile.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/Printer.h"
#include "tests/carddoc/CardRecordTestSupport.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/editor/PrintTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/DocumentsFolder.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace brevanto {

namespace {

// The main window with documents written into its program folder.
class MainDocumentsTest : public MainFormTest {
protected:
    // The file and print dialog hooks are set through their classes, not through an instance, so
    // they would stay in place and answer dialogs in later tests unless they are cleared here.
    void TearDown() override {
        TFileDialog::SetHook(nullptr);
        TPrintDialog::SetHook(nullptr);
        // Nothing a test left modified asks at shut-down.
        if (Form) {
            // Form may already be null, because TheAutoSaveChoiceIsKeptInTheSettings resets it.
            // Only the modified flags are cleared; the windows stay open for the base TearDown to
            // close.
            for (TCardForm* window : Form->CardFormList())
                window->Card()->SetModified(false);
        }
        // This runs after the hooks are gone and nothing is modified, so no close question from a
        // test's leftover document can reach a hook that no longer exists.
        MainFormTest::TearDown();
    }

    // A document of the layout written to name in the program folder.
    QString WriteDocument(const QString& name, TCardLayout layout = TCardLayout::BifoldVertical,
                          const QString& description = QStringLiteral("Spring party")) {
        // LayoutPages runs before SaveObjectFile, so the file on disk holds the laid-out pages
        // together with the given description.
        TCard card(layout, 3);
        card.SetDescription(description);
        card.LayoutPages();
        const QString path = Dir.File(name);
        SaveObjectFile(path, &card);
        return path;
    }

    // Save dialogs answer with fileName (empty: Cancel); counts how often they show.
    void AnswerSaveDialogs(const QString& fileName) {
        // The lambda copies fileName, so the answer stays fixed until the next call replaces the
        // hook. Returning false for an empty name reports Cancel: in
        // SaveOfAnUnnamedDocumentAsksForAName, AnswerSaveDialogs(QString()) leaves the card
        // modified and its noname number at 0.
        TFileDialog::SetHook([this, fileName](TFileDialog& dialog) {
            ++FileDialogsShown;
            dialog.FileName = fileName;
            return !fileName.isEmpty();
        });
    }

    // Boxes are answered with answer and recorded in Messages.
    void AnswerBoxes(int answer) {
        // Every box gets the same answer. At shut-down with two modified documents, mrYes answers
        // both close questions and leaves two entries in Messages.
        SetMessageDialogHook([this, answer](const TMessageDialogRequest& request) {
            Messages.append(request.Msg);
            return answer;
        });
    }

    // The file read back and written again gives the same bytes.
    void ExpectLoadsBackEqual(const QString& path) {
        // A round trip: the file is read, written again to again.DTP and compared byte for byte
        // with the original. Any field the reader drops, or the writer writes differently, shows
        // up as a mismatch. again.DTP is overwritten on each call.
        const std::unique_ptr<TCard> card = LoadObjectFileAs<TCard>(path);
        const QString again = Dir.File(QStringLiteral("again.DTP"));
        SaveObjectFile(again, card.get());
        QFile a(path);
        QFile b(again);
        // An ASSERT here returns only from this helper, not from the calling test, so a file that
        // cannot be opened fails the check and the test then goes on.
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll()) << path.toStdString();
    }

    // The card form lives inside an MDI frame. Closing that frame, rather than the form, goes
    // through the same close path a user triggers, including the question about unsaved changes.
    static QMdiSubWindow* FrameOf(TCardForm* form) {
        return qobject_cast<QMdiSubWindow*>(form->parentWidget());
    }

    // Only AnswerSaveDialogs' hook increments this. In a test that installs no hook, or installs
    // its own, it stays 0.
    int FileDialogsShown = 0;
};

TEST_F(MainDocumentsTest, OpenShowsTheDocumentAndTakesItOffTheRecentList) {
    TMainForm& form = Start();
    const QString path = WriteDocument(QStringLiteral("Party.DTP"));
    // The path is put on the recent list before the open, so the check at the end of the first
    // block shows that opening took it off.
    form.RecentFiles().Add(path);
    TCard* card = form.OpenDocument(path);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(form.ActiveCard(), card);
    EXPECT_EQ(card->FileName, path);
    EXPECT_EQ(card->Description(), QStringLiteral("Spring party"));
    EXPECT_FALSE(card->Modified());
    // The caption is the file name without its folder and extension.
    EXPECT_EQ(form.ActiveCardFormWindow()->windowTitle(), QStringLiteral("Party"));
    EXPECT_TRUE(form.RecentFiles().FileNames().isEmpty());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();

    // Closing its window puts it back at the top.
    form.RecentFiles().Add(Dir.File(QStringLiteral("Other.DTP")));
    form.AClose->trigger();
    // The closed window is deleted later, so posted deferred deletes are run before the window
    // list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.CardFormList().isEmpty());
    // The closed document goes to the top of the recent list, ahead of Other.DTP, which was added
    // earlier.
    EXPECT_EQ(form.RecentFiles().FileNames().value(0), path);
}

// The type and description question of an old document, answering what it is
// given and noting what it was asked.
class TRecordingTypeQuestion : public TCardTypeQuestion {
public:
    // Besides the file title, records whether the card's database already has a table name at the
    // moment of asking. This is how the test shows that the table is connected before the question
    // is asked.
    TCardTypeAnswer Ask(TCard& card, const QString& fileTitle, const TBitmap*) override {
        Asked.append(fileTitle);
        DatabaseConnectedWhenAsked.push_back(card.Database()->TableName().isEmpty() == false);
        return Answer;
    }
    // The answer is category 3 with the description "Party". The open test then finds exactly
    // these values on the card.
    TCardTypeAnswer Answer{3, QStringLiteral("Party")};
    QStringList Asked;
    std::vector<bool> DatabaseConnectedWhenAsked;
};

// What the read of a document calls for is done after it, by the open command, in
// order: the merge table first (its failure shown, the name kept), then the type
// question of an old file. The answer does not count as a change.
TEST_F(MainDocumentsTest, OpeningConnectsTheTableAndAsksAnOldDocumentsTypeAfterReading) {
    TMainForm& form = Start();
    TRecordingTypeQuestion question;
    form.SetCardTypeQuestion(&question);
    TCardSpec spec;
    // The file is built from a spec whose Version field marks an older format; that is what makes
    // the open command ask the type question.
    spec.Version = 7;
    // Given with a drive and backslashes, the name comes back as /GONE/GUESTS.DB, both in the
    // error message and from DatabaseFile(): the drive is dropped and the separators are turned.
    spec.DatabaseFile = "C:\\GONE\\GUESTS.DB";
    spec.Description = "Old";
    const QString path = Dir.WriteFile(QStringLiteral("Old.dtp"), CardFileBytes(spec));
    // mrOk dismisses the table error box and records its text, so the test can check the message
    // and its order.
    AnswerBoxes(mrOk);
    TCard* card = form.OpenDocument(path);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Error opening database /GONE/GUESTS.DB.\n"
                                                   "Table does not exist.\nTable: /GONE/GUESTS.DB")});
    // The title is passed in upper case, "OLD.DTP", although the file was written as Old.dtp.
    EXPECT_EQ(question.Asked, QStringList{QStringLiteral("OLD.DTP")});
    EXPECT_EQ(question.DatabaseConnectedWhenAsked, std::vector<bool>{true});
    EXPECT_EQ(card->Category, 3);
    EXPECT_EQ(card->Description(), QStringLiteral("Party"));
    EXPECT_EQ(card->DatabaseFile(), QStringLiteral("/GONE/GUESTS.DB"));
    // Taking over the answer's category and description does not mark the card as modified.
    EXPECT_FALSE(card->Modified());

    // A document of the current format is not asked about.
    question.Asked.clear();
    form.OpenDocument(WriteDocument(QStringLiteral("New.DTP")));
    EXPECT_TRUE(question.Asked.isEmpty());
    // The question object is a local of this test, so the main form must stop pointing at it
    // before the test returns.
    form.SetCardTypeQuestion(nullptr);
}

// Reading a document, with or without a window, touches nothing outside the card
// read: the window already open keeps its page, panels, zoom, caption, changes
// and preview rule, and stays the active one for a windowless read.
TEST_F(MainDocumentsTest, ReadingADocumentChangesNothingOutsideIt) {
    TMainForm& form = Start();
    TCard* first =
        form.OpenDocument(WriteDocument(QStringLiteral("First.DTP"), TCardLayout::QuadfoldVertical));
    ASSERT_NE(first, nullptr);
    TCardForm* window = form.ActiveCardFormWindow();
    // Bit 2 of the mask shows only that panel, and zoom index 3 differs from the window's starting
    // zoom, so a read that reset either value would change the snapshot.
    window->SetShownPanels(1u << 2);
    window->SetZoomIndex(3);
    // The changed description makes the first card modified; that flag is part of the snapshot and
    // must survive both reads.
    first->SetDescription(QStringLiteral("Changed"));
    // Packs the window's caption, panels, zoom, page, noname number and preview rule, the card's
    // modified flag and description, and the recent list into one string list, so a single
    // comparison checks all of them.
    const auto state = [&] {
        return QStringList{window->windowTitle(),
                           QString::number(window->ShownPanels()),
                           QString::number(window->ZoomIndex()),
                           QString::number(window->CurrentPage()),
                           QString::number(window->NonameNumber()),
                           QString::number(window->SavesPreview()),
                           QString::number(first->Modified()),
                           first->Description(),
                           form.RecentFiles().FileNames().join(u',')};
    };
    const QStringList before = state();

    TCard template_(TCardLayout::BifoldVertical, 4);
    TCardStoreOptions withPreview;
    // With SavePreview set, the file carries a preview picture. The windowless read reports it in
    // report.Preview, and a window opened on this file takes up the rule.
    withPreview.SavePreview = true;
    const QString templatePath = Dir.File(QStringLiteral("Template.DTP"));
    SaveCardFile(templatePath, template_, withPreview);
    TCardLoadReport report;
    std::unique_ptr<TCard> windowless = form.OpenDocumentWindowless(templatePath, &report);
    ASSERT_NE(windowless, nullptr);
    EXPECT_NE(report.Preview, nullptr);
    EXPECT_EQ(windowless->Form(), nullptr);
    // A windowless read leaves the window that was active before still active.
    EXPECT_EQ(form.ActiveCardFormWindow(), window);
    EXPECT_EQ(state(), before);

    // state() keeps reading the first window, not the newly active one. So this check shows that
    // opening a second window leaves the first one as it was.
    TCard* second = form.OpenDocument(templatePath);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(form.ActiveCardFormWindow()->SavesPreview());
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
}

TEST_F(MainDocumentsTest, AFileThatIsNoDocumentLeavesNoWindow) {
    TMainForm& form = Start();
    struct TBadFile {
        const char* Name;
        QByteArray Bytes;
        const char* Reason;
    };
    // The bytes of a real document, later cut in half, give a file that ends early rather than one
    // that is no document at all.
    const QByteArray good = [&] {
        QFile file(WriteDocument(QStringLiteral("good.DTP")));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    for (const TBadFile& bad : {TBadFile{"empty.DTP", QByteArray(), SReadFailureNotADocument},
                                TBadFile{"text.DTP", "Dear friends", SReadFailureNotADocument},
                                TBadFile{"cut.DTP", good.left(good.size() / 2), SReadFailureEndsEarly},
                                // An object file whose root is null.
                                TBadFile{"null.DTP", QByteArray::fromHex("4C4350 0200 09000000 FFFF 0000"),
                                         SReadFailureBadRecord}}) {
        SCOPED_TRACE(bad.Name);
        const QString path = Dir.WriteFile(QString::fromUtf8(bad.Name), bad.Bytes);
        // The bad path goes onto the recent list first; a failed open leaves it there at the top.
        form.RecentFiles().Add(path);
        // Messages is cleared for each case, so each case expects exactly its own single message.
        Messages.clear();
        EXPECT_EQ(form.OpenDocument(path), nullptr);
        // The message, and the reason on a line of its own.
        EXPECT_EQ(
            Messages,
            QStringList{
                QStringLiteral("Error opening the file %1.\n%2").arg(path, QString::fromUtf8(bad.Reason))});
        // Any window that was created and dropped during the failed open is deleted later, so
        // deferred deletes are run before the lists are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.CardFormList().isEmpty());
        EXPECT_TRUE(form.MdiArea()->subWindowList().isEmpty());
        EXPECT_EQ(form.RecentFiles().FileNames().value(0), path);
    }
    Messages.clear();
    // A missing file gives the same message form, with "The file does not exist." as the reason.
    EXPECT_EQ(form.OpenDocument(Dir.File(QStringLiteral("missing.DTP"))), nullptr);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Error opening the file %1.\nThe file does not exist.")
                                        .arg(Dir.File(QStringLiteral("missing.DTP")))});
}

// Template previews and template use read documents without a window; the card
// is the caller's.
TEST_F(MainDocumentsTest, AWindowlessReadMakesNoWindow) {
    TMainForm& form = Start();
    const QString path = WriteDocument(QStringLiteral("Party.DTP"));
    // The caller owns the returned card, and no window is added to the main form's list.
    std::unique_ptr<TCard> card = form.OpenDocumentWindowless(path);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->FileName, path);
    EXPECT_EQ(card->Description(), QStringLiteral("Spring party"));
    EXPECT_TRUE(form.CardFormList().isEmpty());

    const QString bad = Dir.WriteFile(QStringLiteral("bad.DTP"), "Dear friends");
    // A windowless read of a bad file returns null and reports the same message a windowed open
    // would.
    EXPECT_EQ(form.OpenDocumentWindowless(bad), nullptr);
    EXPECT_EQ(
        Messages,
        QStringList{
            QStringLiteral("Error opening the file %1.\nIt is not a document of this program.").arg(bad)});
}

TEST_F(MainDocumentsTest, TheSameFileOpenedTwiceActivatesItsWindow) {
    TMainForm& form = Start();
    const QString path = WriteDocument(QStringLiteral("Party.DTP"));
    TCard* first = form.OpenDocument(path);
    AddWindow();
    ASSERT_NE(form.ActiveCard(), first);
    // Reached through another spelling of the same path.
    TCard* second = form.OpenDocument(Dir.Path() + QStringLiteral("/./Party.DTP"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(form.CardFormList().size(), 2);
    EXPECT_EQ(form.ActiveCard(), first);
}

// A file named like an unnamed document's caption is a document with a name: it
// opens in one window however often it is opened, and Save writes it in place.
TEST_F(MainDocumentsTest, AFileNamedLikeAnUnnamedDocumentIsNamed) {
    TMainForm& form = Start();
    const QString path = WriteDocument(QStringLiteral("NONAME01.DTP"));
    TCard* first = form.OpenDocument(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(form.OpenDocument(path), first);
    EXPECT_EQ(form.CardFormList().size(), 1);
    first->SetDescription(QStringLiteral("Saved in place"));
    // The hook would answer with Unwanted.DTP. The count staying at 0 then shows that Save wrote
    // in place without asking.
    AnswerSaveDialogs(Dir.File(QStringLiteral("Unwanted.DTP")));
    form.ASave->trigger();
    EXPECT_EQ(FileDialogsShown, 0);
    EXPECT_FALSE(first->Modified());
    EXPECT_EQ(LoadCardFile(path)->Description(), QStringLiteral("Saved in place"));
}

TEST_F(MainDocumentsTest, CommandLineAndDroppedNamesKeepTheirCase) {
    struct TNameCase {
        QString Given;
        QString Opened;
    };
    const QString folder = QDir(Dir.Path()).filePath(QStringLiteral("Cards"));
    for (const TNameCase& nameCase : {
             TNameCase{QStringLiteral("Party"), Dir.File(QStringLiteral("Party.DTP"))},
             TNameCase{QStringLiteral("MixedCase.dtp"), Dir.File(QStringLiteral("MixedCase.dtp"))},
             TNameCase{folder + QStringLiteral("/Invite"), folder + QStringLiteral("/Invite.DTP")},
             TNameCase{folder + QStringLiteral("/Invite.card"), folder + QStringLiteral("/Invite.card")},
         }) {
        // A name with no extension gets ".DTP" added, while an extension that is given is kept
        // exactly, case included. A bare name such as "Party" resolves into the test folder, and a
        // folder prefix is kept.
        EXPECT_EQ(TMainForm::DocumentFileName(nameCase.Given), nameCase.Opened)
            << nameCase.Given.toStdString();
    }
}

TEST_F(MainDocumentsTest, CommandLineDocumentsOpenOnTheFirstActivationOnly) {
    WriteDocument(QStringLiteral("Party.DTP"));
    const QString invite = WriteDocument(QStringLiteral("Invite.dtp"));
    // "Party" has no extension and is opened as Party.DTP. Start only stores the names; nothing is
    // opened yet.
    TMainForm& form = Start({QStringLiteral("Party"), invite});
    EXPECT_TRUE(form.CardFormList().isEmpty());
    // The first activation opens the command-line documents in the order they were given.
    form.FormActivate();
    ASSERT_EQ(form.CardFormList().size(), 2);
    EXPECT_EQ(form.CardFormList()[0]->Card()->FileName, Dir.File(QStringLiteral("Party.DTP")));
    EXPECT_EQ(form.CardFormList()[1]->Card()->FileName, invite);
    form.CardFormList()[0]->Card()->SetModified(false);
    FrameOf(form.CardFormList()[0])->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The second activation opens nothing again: after one window is closed, only the other
    // remains.
    form.FormActivate();
    EXPECT_EQ(form.CardFormList().size(), 1);
}

// Counts the paints a widget gets.
class TPaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        // Returning false lets the paint event reach the form, so counting it does not change what
        // is drawn.
        return false;
    }
};

// A document of the command line that cannot be opened says so over a main
// window that has painted itself and holds no redraw lock.
TEST_F(MainDocumentsTest, ACommandLineDocumentThatFailsIsReportedOverAPaintedWindow) {
    TMainForm& form = Start({QStringLiteral("Missing")});
    TPaintCounter painted;
    form.installEventFilter(&painted);
    int paintsWhenAsked = -1;
    // Both values start as something the hook would overwrite: -1 and the form itself. If the hook
    // never runs, the checks below fail.
    QWidget* lockedWhenAsked = &form;
    SetMessageDialogHook([&](const TMessageDialogRequest& request) {
        Messages.append(request.Msg);
        paintsWhenAsked = painted.Paints;
        lockedWhenAsked = LockedWindow();
        return int(mrOk);
    });
    // Shown, the window runs its first activation's work by itself.
    form.show();
    // qWaitFor runs the event loop until the first activation is done and the message is recorded.
    // The form's show starts that activation by itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.FirstActivationDone() && !Messages.isEmpty(); }));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_GT(paintsWhenAsked, 0);
    EXPECT_EQ(lockedWhenAsked, nullptr);
    // The filter is removed before the local counter goes out of scope.
    form.removeEventFilter(&painted);
}

TEST_F(MainDocumentsTest, DroppedFilesOpenInDropOrder) {
    TMainForm& form = Start();
    const QString first = WriteDocument(QStringLiteral("First.DTP"));
    const QString second = WriteDocument(QStringLiteral("Second.DTP"));
    // The MIME data is shared by the enter and the drop event, which are stack objects, and it is
    // deleted by hand once both have been handled.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    // The drag has to be accepted at enter; otherwise a drop would not be offered by a real drag.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Events are processed before counting windows, so documents opened from queued work are
    // included.
    QCoreApplication::processEvents();
    ASSERT_EQ(form.CardFormList().size(), 2);
    EXPECT_EQ(form.CardFormList()[0]->Card()->FileName, first);
    EXPECT_EQ(form.CardFormList()[1]->Card()->FileName, second);
    delete data;
}

TEST_F(MainDocumentsTest, SaveWritesTheDocumentUnderItsName) {
    TMainForm& form = Start();
    const QString path = WriteDocument(QStringLiteral("Party.DTP"));
    TCard* card = form.OpenDocument(path);
    card->SetDescription(QStringLiteral("Summer party"));
    form.ASave->trigger();
    EXPECT_FALSE(card->Modified());
    // No hook is installed here, so this count stays 0 whatever Save does.
    EXPECT_EQ(FileDialogsShown, 0);
    EXPECT_EQ(LoadObjectFileAs<TCard>(path)->Description(), QStringLiteral("Summer party"));
    ExpectLoadsBackEqual(path);
}

TEST_F(MainDocumentsTest, SaveDocumentWritesTheActiveCard) {
    TMainForm& form = Start();
    TCard* card = form.OpenDocument(WriteDocument(QStringLiteral("Party.DTP")));
    card->SetDescription(QStringLiteral("Copied"));
    const QString copy = Dir.File(QStringLiteral("Copy.DTP"));
    // Writes the active card to the copy's path. Afterwards the card counts as unmodified, yet it
    // keeps Party.DTP as its file name.
    form.SaveDocument(copy, false);
    EXPECT_FALSE(card->Modified());
    EXPECT_EQ(card->FileName, Dir.File(QStringLiteral("Party.DTP")));
    EXPECT_EQ(LoadObjectFileAs<TCard>(copy)->Description(), QStringLiteral("Copied"));
    ExpectLoadsBackEqual(copy);
}

TEST_F(MainDocumentsTest, SaveOfAnUnnamedDocumentAsksForAName) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    // Untitled number 0 gives the window an unnamed caption. The first Save must therefore ask for
    // a name.
    window.SetUntitled(0);
    window.Card()->SetModified(true);

    AnswerSaveDialogs(QString());
    form.ASave->trigger();
    EXPECT_EQ(FileDialogsShown, 1);
    EXPECT_TRUE(window.Card()->Modified());
    // After Cancel, the document is still unnamed and keeps its number 0.
    EXPECT_EQ(window.NonameNumber(), 0);

    const QString path = Dir.File(QStringLiteral("Named.DTP"));
    AnswerSaveDialogs(path);
    form.ASave->trigger();
    EXPECT_FALSE(window.Card()->Modified());
    EXPECT_EQ(window.Card()->FileName, path);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Named"));
    // Once named, the noname number is -1, which means the window is no longer unnamed.
    EXPECT_EQ(window.NonameNumber(), -1);
    ExpectLoadsBackEqual(path);
}

// The first Save, Save As and Open start in the user's documents folder, never
// in the program folder (the current folder), which may be read-only.
TEST_F(MainDocumentsTest, DocumentDialogsStartInTheDocumentsFolder) {
    // The documents folder object is held for the whole test; its path is where the three dialogs
    // are expected to start.
    const TDocumentsFolder documents;
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    window.SetUntitled(0);
    window.Card()->SetModified(true);
    QStringList startFolders;
    TFileDialog::SetHook([&](TFileDialog& dialog) {
        startFolders.append(dialog.StartFolder());
        // Returning false cancels each dialog, so each command only records its starting folder.
        // Save on the unnamed window, Save As and Open give three entries.
        return false;
    });
    for (QAction* command : {form.ASave, form.ASaveAs, form.AOpen})
        command->trigger();
    EXPECT_EQ(startFolders, QStringList(3, documents.Path()));
    EXPECT_NE(documents.Path(), ProgramDir);
}

// Saving into a folder the user may not write to says which file and why; the
// document stays modified, so nothing is lost.
TEST_F(MainDocumentsTest, ASaveIntoAReadOnlyFolderSaysWhy) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    const TReadOnlyFolder readOnly;
    const QString path = readOnly.File(QStringLiteral("Party.DTP"));
    window.Card()->FileName = path;
    window.Card()->SetModified(true);
    // The save runs inside RunUnprivileged with the read-only folder's path; the message expects
    // "Permission denied", and no file may appear there.
    RunUnprivileged(readOnly.Path(), [&] {
        AnswerBoxes(mrOk);
        form.ASave->trigger();
        EXPECT_EQ(Messages, QStringList{QStringLiteral("Error writing Document file %1.\n"
                                                       "Cannot create file %1: Permission denied.")
                                            .arg(path)});
        EXPECT_TRUE(window.Card()->Modified());
        EXPECT_FALSE(QFileInfo::exists(path));
    });
}

TEST_F(MainDocumentsTest, SaveAsOffersTheCurrentName) {
    TMainForm& form = Start();
    const QString path = WriteDocument(QStringLiteral("Party.DTP"));
    form.OpenDocument(path);
    QString offered;
    const QString copy = Dir.File(QStringLiteral("Copy.DTP"));
    TFileDialog::SetHook([&](TFileDialog& dialog) {
        // The dialog is opened with the document's full current path, and the answer then
        // redirects the save to Copy.DTP.
        offered = dialog.FileName;
        dialog.FileName = copy;
        return true;
    });
    form.ASaveAs->trigger();
    EXPECT_EQ(offered, path);
    EXPECT_EQ(form.ActiveCard()->FileName, copy);
    EXPECT_EQ(form.ActiveCardFormWindow()->windowTitle(), QStringLiteral("Copy"));
    ExpectLoadsBackEqual(copy);
}

// A failed write is reported and leaves the document modified, so the window's close question does not close
// it.
TEST_F(MainDocumentsTest, AFailedWriteIsReportedAndKeepsTheDocumentModified) {
    TMainForm& form = Start();
    const QString path = WriteDocument(QStringLiteral("Party.DTP"));
    TCard* card = form.OpenDocument(path);
    const QByteArray before = Dir.ReadFile(QStringLiteral("Party.DTP"));
    card->SetDescription(QStringLiteral("Changed"));
    // A folder stands where the file should be written.
    const QString folder = Dir.File(QStringLiteral("Folder.DTP"));
    // A folder is created at the path the file should be written to, so the write fails with "Is a
    // directory".
    QDir().mkpath(folder);
    card->FileName = folder;
    // mrYes answers the write error box now and the close question later, which makes the close
    // try to save again.
    AnswerBoxes(mrYes);
    form.ASave->trigger();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Error writing Document file %1.\n"
                                                   "Cannot create file %1: Is a directory.")
                                        .arg(folder)});
    EXPECT_TRUE(card->Modified());

    Messages.clear();
    // Closing asks, the save under Yes fails again, and the close is refused. The two boxes are
    // the question and the repeated error.
    EXPECT_FALSE(FrameOf(form.ActiveCardFormWindow())->close());
    EXPECT_EQ(Messages.size(), 2);
    EXPECT_EQ(form.CardFormList().size(), 1);
    // Party.DTP itself was never written, because every write went to the folder's path.
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("Party.DTP")), before);
}

// A Save As that cannot write keeps the document under the name its window
// shows; one onto the file of another open window is refused.
TEST_F(MainDocumentsTest, SaveAsKeepsTheShownNameWhenItCannotSave) {
    TMainForm& form = Start();
    const QString invite = WriteDocument(QStringLiteral("Invite.DTP"));
    form.OpenDocument(invite);
    const QString path = WriteDocument(QStringLiteral("Party.DTP"));
    TCard* card = form.OpenDocument(path);
    card->SetDescription(QStringLiteral("Changed"));

    const QString folder = Dir.File(QStringLiteral("Folder.DTP"));
    QDir().mkpath(folder);
    AnswerSaveDialogs(folder);
    // The write into the folder fails, and the card keeps Party.DTP both as its name and in its
    // caption.
    form.ASaveAs->trigger();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Error writing Document file %1.\n"
                                                   "Cannot create file %1: Is a directory.")
                                        .arg(folder)});
    EXPECT_EQ(card->FileName, path);
    EXPECT_TRUE(card->Modified());

    Messages.clear();
    AnswerSaveDialogs(invite);
    const QByteArray inviteBytes = Dir.ReadFile(QStringLiteral("Invite.DTP"));
    // Invite.DTP is open in another window, so Save As onto it is refused before any write; its
    // bytes stay the same.
    form.ASaveAs->trigger();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("The file %1 is open in another window. Close that window "
                                                   "first, or choose another name.")
                                        .arg(invite)});
    EXPECT_EQ(card->FileName, path);
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("Invite.DTP")), inviteBytes);
}

TEST_F(MainDocumentsTest, YesToTheCloseQuestionSavesAndCloses) {
    TMainForm& form = Start();
    const QString path = WriteDocument(QStringLiteral("Party.DTP"));
    form.OpenDocument(path)->SetDescription(QStringLiteral("Closing"));
    AnswerBoxes(mrYes);
    // With Yes, the close saves first and then returns true.
    EXPECT_TRUE(FrameOf(form.ActiveCardFormWindow())->close());
    EXPECT_EQ(LoadObjectFileAs<TCard>(path)->Description(), QStringLiteral("Closing"));
    ExpectLoadsBackEqual(path);
}

// At shut-down every modified document is asked for; each Yes saves that
// document into its own file, whichever window is active.
TEST_F(MainDocumentsTest, ShutDownSavesEachDocumentIntoItsOwnFile) {
    TMainForm& form = Start();
    const QString party = WriteDocument(QStringLiteral("Party.DTP"));
    const QString invite = WriteDocument(QStringLiteral("Invite.DTP"));
    form.OpenDocument(party)->SetDescription(QStringLiteral("Party changed"));
    form.OpenDocument(invite)->SetDescription(QStringLiteral("Invite changed"));
    AnswerBoxes(mrYes);
    // Two modified documents give two close questions. Each Yes saves into that document's own
    // file, not into the active window's.
    EXPECT_TRUE(form.close());
    EXPECT_EQ(Messages.size(), 2);
    EXPECT_EQ(LoadObjectFileAs<TCard>(party)->Description(), QStringLiteral("Party changed"));
    EXPECT_EQ(LoadObjectFileAs<TCard>(invite)->Description(), QStringLiteral("Invite changed"));
}

TEST_F(MainDocumentsTest, SaveAsTemplateWritesThePreviewAndTheCatalogueEntry) {
    TMainForm& form = Start();
    const QString path = WriteDocument(QStringLiteral("Party.DTP"));
    const QByteArray document = Dir.ReadFile(QStringLiteral("Party.DTP"));
    TCard* card = form.OpenDocument(path);
    QString offered;
    // The first callback runs when the name dialog shows, the second one presses OK afterwards.
    WhenFormShown<TStringDlg>(
        [&](TStringDlg& dialog) {
            offered = dialog.Edit->text();
            dialog.Edit->setText(QStringLiteral("Garden party"));
        },
        [](TStringDlg& dialog) { dialog.OK->click(); });
    form.ASaveAsTemplate->trigger();
    EXPECT_EQ(offered, QStringLiteral("Spring party"));
    // The template is written under the document's file name into the Template folder of the
    // user's data.
    const QString templatePath = UserDataFile(QStringLiteral("Template/Party.DTP"));
    ASSERT_TRUE(QFileInfo::exists(templatePath));
    // The user is told where it went.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("The template was saved as %1.").arg(templatePath)});
    Messages.clear();
    // The catalogue entry is found by the file name and carries the description typed, not the
    // document's.
    TTemplate* entry = form.TemplateTable()->FindTemplate(QStringLiteral("Party.DTP"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Description(), QStringLiteral("Garden party"));
    // The template carries its preview picture; the document's own file is as it was
    // and still has the new description to save.
    TCardLoadReport report;
    LoadCardFile(templatePath, {}, &report);
    EXPECT_NE(report.Preview, nullptr);
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("Party.DTP")), document);
    // The document is still modified: saving a template does not save the document itself.
    EXPECT_TRUE(card->Modified());

    // A description with letters the files cannot keep is refused, naming them,
    // and the dialog stays open.
    bool stayedOpen = false;
    WhenFormShown<TStringDlg>(
        [&](TStringDlg& dialog) {
            // Ł is a letter the files cannot keep, so OK must be refused while the dialog stays
            // open.
            dialog.Edit->setText(QString::fromUtf8("Łukasz"));
            dialog.OK->click();
        },
        [&](TStringDlg& dialog) {
            // The refusal box is shown after the OK click has been handled, so the event loop is
            // run until a message is recorded before the dialog is checked.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }));
            stayedOpen = dialog.isVisible();
            PressCancel(dialog);
        });
    form.ASaveAsTemplate->trigger();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Messages,
              QStringList{QString::fromUtf8("These letters cannot be saved: Ł. Please type the text without them.")});
    Messages.clear();

    // A template of the same name is replaced only after Yes.
    AnswerBoxes(mrNo);
    // With mrNo answering the overwrite question, the catalogue entry keeps "Garden party".
    WhenFormShown<TStringDlg>([](TStringDlg& dialog) { dialog.Edit->setText(QStringLiteral("Other")); },
                              [](TStringDlg& dialog) { dialog.OK->click(); });
    card->SetModified(false);
    form.ASaveAsTemplate->trigger();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Overwrite the existing template with the same name?")});
    EXPECT_EQ(form.TemplateTable()->FindTemplate(QStringLiteral("Party.DTP"))->Description(),
              QStringLiteral("Garden party"));
}

// The unnamed document waits for its name; the named one is saved. Neither
// AutoSave run shows a dialog.
TEST_F(MainDocumentsTest, AutoSaveSavesTheActiveNamedDocumentOnly) {
    TMainForm& form = Start();
    EXPECT_FALSE(form.AutoSaveTimer()->isActive());
    form.AAutoSave5->trigger();
    // 5 minutes is 5 × 60 × 1000 = 300000 ms. Choosing an interval alone does not start the timer
    // while no document is modified.
    EXPECT_EQ(form.AutoSaveTimer()->interval(), 300000);
    EXPECT_EQ(form.MAutoSave->title(), QStringLiteral("&AutoSave\t5 minutes"));
    EXPECT_TRUE(form.AAutoSave5->isChecked());
    EXPECT_FALSE(form.AAutoSave1->isChecked());
    EXPECT_FALSE(form.AutoSaveTimer()->isActive());

    TCardForm& unnamed = AddWindow();
    unnamed.SetUntitled(0);
    unnamed.Card()->SetModified(true);
    // A modified document starts the timer.
    EXPECT_TRUE(form.AutoSaveTimer()->isActive());
    AnswerSaveDialogs(Dir.File(QStringLiteral("Unwanted.DTP")));
    // The slot is called directly instead of waiting 5 minutes. The unnamed document is skipped
    // without a dialog and stays modified, so the timer keeps running.
    form.AutoSaveTimerTimer();
    EXPECT_EQ(FileDialogsShown, 0);
    EXPECT_TRUE(unnamed.Card()->Modified());
    EXPECT_TRUE(form.AutoSaveTimer()->isActive());

    const QString path = WriteDocument(QStringLiteral("Party.DTP"));
    form.OpenDocument(path)->SetDescription(QStringLiteral("Autosaved"));
    // The named document, now active, is saved in place.
    form.AutoSaveTimerTimer();
    EXPECT_EQ(FileDialogsShown, 0);
    EXPECT_FALSE(form.ActiveCard()->Modified());
    EXPECT_EQ(LoadObjectFileAs<TCard>(path)->Description(), QStringLiteral("Autosaved"));
    ExpectLoadsBackEqual(path);
    EXPECT_TRUE(unnamed.Card()->Modified());

    // Choosing None stops the timer, even though the unnamed document is still modified.
    form.AAutoSave0->trigger();
    EXPECT_FALSE(form.AutoSaveTimer()->isActive());
    EXPECT_EQ(form.MAutoSave->title(), QStringLiteral("&AutoSave\tNone"));
}

TEST_F(MainDocumentsTest, TheAutoSaveChoiceIsKeptInTheSettings) {
    {
        TIniFile ini(UserConfigFile(QStringLiteral("brevanto.INI")));
        // 120000 ms is 2 minutes, so the AAutoSave2 item starts checked.
        ini.WriteInteger(QStringLiteral("Options"), QStringLiteral("AutoSave"), 120000);
        ini.UpdateFile();
    }
    TMainForm& form = Start();
    EXPECT_TRUE(form.AAutoSave2->isChecked());
    EXPECT_EQ(form.MAutoSave->title(), QStringLiteral("&AutoSave\t2 minutes"));
    form.AAutoSave10->trigger();
    // Destroying the main window writes its settings. 10 minutes is read back as 600000 ms; the
    // fallback 0 makes a missing key fail the check.
    Form.reset();
    TIniFile saved(UserConfigFile(QStringLiteral("brevanto.INI")));
    EXPECT_EQ(saved.ReadInteger(QStringLiteral("Options"), QStringLiteral("AutoSave"), 0), 600000);
}

TEST_F(MainDocumentsTest, PrintAsksForTheRangeOfTheDocumentsPages) {
    // The recording print system has Letter paper and keeps each print job, so the test can see
    // whether one was sent.
    RecordingPrintSystem system(QPageSize::Letter, Dir.Path());
    SetPrinter(std::make_unique<TPrinter>(system.System()));
    TMainForm& form = Start();
    form.OpenDocument(WriteDocument(QStringLiteral("Poster.DTP"), TCardLayout::Poster));
    // A second page is added, so the print dialog must offer a maximum page of 2.
    auto page = std::make_unique<TCardPage>(TCardLayout::Poster);
    form.ActiveCard()->LayoutPage(*page);
    form.ActiveCard()->Add(std::move(page));
    int maxPage = 0;
    bool answer = false;
    TPrintDialog::SetHook([&](TPrintDialog& dialog) {
        maxPage = dialog.MaxPage();
        return answer;
    });
    form.APrint->trigger();
    EXPECT_EQ(maxPage, 2);
    // The dialog's false answer cancels printing, and no job is recorded.
    EXPECT_TRUE(system.Jobs.isEmpty());
    answer = true;
    form.APrint->trigger();
    EXPECT_FALSE(system.Jobs.isEmpty());
}

TEST_F(MainDocumentsTest, PrintToTheFileMakesOnePdfNamedAfterTheDocumentBesideIt) {
    // A print system with no queues: printing goes to a PDF file.
    SetPrinter(std::make_unique<TPrinter>(TPrintSystem{
        [] { return TPrinterQueues{}; }, [](const QString&) { return nullptr; }, [](const TPrintJob&) {}}));
    TMainForm& form = Start();
    form.OpenDocument(WriteDocument(QStringLiteral("Poster.DTP"), TCardLayout::Poster));
    QString offered;
    TPrintDialog::SetHook([&](TPrintDialog&) {
        // The file name is read while the dialog is up, which shows what is offered before
        // printing: the document's name with .pdf, in its own folder.
        offered = Printer().Handle().outputFileName();
        return true;
    });

    form.APrint->trigger();

    const QString pdf = Dir.File(QStringLiteral("Poster.pdf"));
    EXPECT_EQ(offered, pdf);
    EXPECT_EQ(Printer().LastFileName(), pdf);
    EXPECT_EQ(QDir(Dir.Path()).entryList({QStringLiteral("*.pdf")}),
              QStringList{QStringLiteral("Poster.pdf")});
    EXPECT_EQ(PdfPageCount(pdf), 4);
}

TEST_F(MainDocumentsTest, DocumentCommandsNeedAWindow) {
    TMainForm& form = Start();
    // Without a document window, Close, Save, Save As, Save As Template and Print are disabled;
    // Open and Print Setup stay enabled.
    for (QAction* action : {form.AClose, form.ASave, form.ASaveAs, form.ASaveAsTemplate, form.APrint})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    EXPECT_TRUE(form.AOpen->isEnabled());
    EXPECT_TRUE(form.APrintSetup->isEnabled());
    AddWindow();
    for (QAction* action : {form.AClose, form.ASave, form.ASaveAs, form.ASaveAsTemplate, form.APrint})
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
}

} // namespace

} // namespace brevanto
