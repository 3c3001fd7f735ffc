// The link items of the settings file and sending the document by mail, with
// real programs: a tool program and a mail program written by the tests.
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "editor/tools/LinkTargets.h"
#include "editor/tools/MailSend.h"
#include "editor/tools/ToolsCommands.h"
#include "editor/web/WebGen.h"
#include "foundation/utilities/ProgramFolder.h"
#include "platform/mail/MailProgram.h"
#include "platform/mail/Mailer.h"
#include "platform/rtl/Format.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/editor/ToolsTestSupport.h"
#include "tests/support/FakeDesktop.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTest>

namespace brevanto {

namespace {

constexpr int ProgramWaitMs = 30000;

// Writes an executable shell script.
QString WriteScript(const TempDir& dir, const QString& name, const QByteArray& body) {
    // The shebang line is put in front of the body so that the file runs as a shell script when it
    // is started by its path; WriteFile gives back that path.
    const QString path = dir.WriteFile(name, "#!/bin/sh\n" + body);
    // The owner's execute bits are added to the permissions the file already has; without them the
    // script could not be started directly.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    return path;
}

// Replaces the opener of link addresses, so address and file targets are noted in Opened instead
// of reaching the desktop; OpenerWorks is what the opener reports back, so a test can make it
// fail.
class ToolsLinksTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // The opener captures this fixture, so it has to be cleared in TearDown before the fixture
        // is gone.
        SetLinkUrlOpener([this](const QUrl& url) {
            Opened.append(url);
            return OpenerWorks;
        });
    }
    void TearDown() override {
        // The form goes first, while the opener still points at this fixture; only then is the
        // opener cleared.
        Form.reset();
        SetLinkUrlOpener(nullptr);
        MainFormTest::TearDown();
    }

    void WriteSettings(const QByteArray& sections) {
        // The settings are written under the user's configuration name, where Start reads them, so
        // this must be called before Start.
        Dir.WriteFile(UserConfigName(QStringLiteral("brevanto.INI")), sections);
    }

    QList<QUrl> Opened;
    bool OpenerWorks = true;
};

TEST_F(ToolsLinksTest, TargetsAreAddressesByTheirSchemeInAnyCaseElseFilesAndPrograms) {
    struct Case {
        const char* target;
        const char* address;
        const char* program; // relative to the program folder when it starts with "@"
        QStringList arguments;
    };
    const Case cases[] = {
        {"http://example.com/a", "http://example.com/a", "", {}},
        {"HTTP://Example.com/A", "HTTP://Example.com/A", "", {}},
        {"https://example.com", "https://example.com", "", {}},
        {"mailto:someone@example.com", "mailto:someone@example.com", "", {}},
        {"MailTo:someone@example.com", "MailTo:someone@example.com", "", {}},
        {"file:///usr/share/doc", "file:///usr/share/doc", "", {}},
        {"brevanto.htm", "", "@brevanto.htm", {}},
        {"/usr/bin/env", "", "/usr/bin/env", {}},
        {"/usr/bin/printf \"a b\" 'c'", "", "/usr/bin/printf", {"a b", "'c'"}},
        {"calc --mode \"x \"\"y\"\" z\"", "", "@calc", {"--mode", "x \"y\" z"}},
        {"  ", "", "", {}},
    };
    for (const Case& c : cases) {
        const TLinkTarget link = TLinkTarget::Parse(QString::fromUtf8(c.target));
        SCOPED_TRACE(c.target);
        // A case is an address exactly when its expected address is not empty.
        EXPECT_EQ(link.IsAddress(), *c.address != 0);
        if (link.IsAddress()) {
            // Both sides go through QUrl, so any change QUrl makes to the text is not counted as a
            // difference.
            EXPECT_EQ(link.Address.toString(), QUrl(QString::fromUtf8(c.address)).toString());
        }
        QString program = QString::fromUtf8(c.program);
        // "@" stands for the program folder, where a relative program name is resolved.
        if (program.startsWith(u'@'))
            program = QDir(ProgramDir).filePath(program.mid(1));
        EXPECT_EQ(link.Program, program);
        EXPECT_EQ(link.Arguments, c.arguments);
    }
}

TEST_F(ToolsLinksTest, SettingsEntriesBecomeToolsAndHelpItemsThatOpenTheirTargets) {
    Dir.WriteFile(QStringLiteral("brevanto.htm"), "<html></html>");
    WriteSettings(
        "[Tool Programs]\nCalendar=Holiday &Calendar;HTTPS://example.com/calendar\nNoCaption=brevanto.htm\n"
        "[Help Links]\nHome=Home Page;http://example.com/\nMail=Write to Us;mailto:help@example.com\n"
        "Gone=Gone;/no/such/program\n");
    TMainForm& form = Start();
    const QList<QAction*>& items = form.Tools()->LinkMenuItems();
    QStringList captions;
    for (QAction* item : items)
        captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    // Tool programs come first, after a separator and in file order. NoCaption has no ";", so its
    // caption is empty. Then come another separator and the three help links.
    EXPECT_EQ(captions, (QStringList{"-", "Holiday &Calendar", "", "-", "Home Page", "Write to Us", "Gone"}));
    for (QAction* item : items.mid(0, 3))
        EXPECT_TRUE(form.MTools->actions().contains(item));
    const QList<QAction*> help = form.MHelp->actions();
    const qsizetype first = help.indexOf(items[3]);
    // Index 0 would mean the links come before the help menu's own commands.
    ASSERT_GT(first, 0) << "after the help menu's own commands";
    EXPECT_EQ(help.mid(first, 4), items.mid(3));

    // Every item that is not a separator is triggered. Addresses and the file reach the opener,
    // the file as a local-file URL. The missing program cannot be started and is only reported.
    for (QAction* item : items)
        if (!item->isSeparator())
            item->trigger();
    EXPECT_EQ(Opened, (QList<QUrl>{QUrl(QStringLiteral("HTTPS://example.com/calendar")),
                                   QUrl::fromLocalFile(Dir.File(QStringLiteral("brevanto.htm"))),
                                   QUrl(QStringLiteral("http://example.com/")),
                                   QUrl(QStringLiteral("mailto:help@example.com"))}));
    // Exactly one message, for /no/such/program; the other targets open without a message.
    EXPECT_EQ(Messages, QStringList{"Unable to find or run default program for /no/such/program."});
}

TEST_F(ToolsLinksTest, AToolProgramStartsWithItsArgumentsAndNoShell) {
    const QString output = Dir.File(QStringLiteral("arguments.txt"));
    // The arguments are written to a temporary file that is then renamed, so the waiting test
    // never reads a half-written list.
    WriteScript(Dir, QStringLiteral("tool with space"),
                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$ARGS_FILE.tmp\"\nmv \"$ARGS_FILE.tmp\" "
                "\"$ARGS_FILE\"\n");
    // The target file is passed through the environment, which the started program inherits.
    qputenv("ARGS_FILE", output.toLocal8Bit());
    // A shell would expand the variable, run the command after ";" and take the
    // quotes away differently.
    WriteSettings("[Tool Programs]\nTool=My Tool;\"tool with space\" \"two words\" $HOME ';touch x' \"say "
                  "\"\"hi\"\"\"\n");
    TMainForm& form = Start();
    // One separator plus the single tool.
    ASSERT_EQ(form.Tools()->LinkMenuItems().size(), 2);
    form.Tools()->LinkMenuItems()[1]->trigger();
    // The program runs on its own, so the test polls for the renamed file instead of waiting for
    // the process.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(output); }, ProgramWaitMs));
    // "two words" stays one argument and $HOME stays literal. ';touch x' splits at the blank into
    // ';touch and x', because single quotes do not group. "say ""hi""" becomes say "hi".
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("arguments.txt")), "two words\n$HOME\n';touch\nx'\nsay \"hi\"\n");
    // No file named x' exists, so the text after ";" was never run as a command.
    EXPECT_FALSE(QFileInfo::exists(Dir.File(QStringLiteral("x'"))));
    EXPECT_TRUE(Messages.isEmpty());
    qunsetenv("ARGS_FILE");
}

// ---- Mail ----

class ToolsMailTest : public ToolsLinksTest {
protected:
    void SetUp() override {
        ToolsLinksTest::SetUp();
        // The fake desktop lives in the test folder; MAIL_LOG and MAIL_RELEASE tell the mail
        // script where to note its arguments and which file lets it end.
        FDesktop = std::make_unique<TFakeDesktop>(Dir.File(QStringLiteral("desktop")));
        qputenv("MAIL_LOG", Dir.File(QStringLiteral("mail.log")).toLocal8Bit());
        qputenv("MAIL_RELEASE", Dir.File(QStringLiteral("release")).toLocal8Bit());
    }
    void TearDown() override {
        // The environment is cleared first, and the fake desktop is dropped only after the form is
        // gone in the base TearDown.
        qunsetenv("MAIL_LOG");
        qunsetenv("MAIL_RELEASE");
        ToolsLinksTest::TearDown();
        FDesktop.reset();
    }

    // The desktop's mail program, chosen for e-mail: a script in a folder with a
    // blank in its name that notes its arguments, one a line, waits until the
    // test releases it, and ends with exitCode after writing to its error output.
    void InstallMailProgram(int exitCode = 0, const QByteArray& extraLines = "Categories=Network;Email;") {
        // PATH is set so that printf, mv and sleep are found; the log is written under a temporary
        // name and renamed, like the tool script's list.
        const QString script = FDesktop->AddScript(
            QStringLiteral("mail program/fast-mail"),
            "PATH=/usr/bin:/bin\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$MAIL_LOG.tmp\"\nmv \"$MAIL_LOG.tmp\" \"$MAIL_LOG\"\n"
            "while [ ! -e \"$MAIL_RELEASE\" ]; do sleep 0.02; done\n"
            "echo 'cannot open the display' >&2\n"
            "echo done >> \"$MAIL_LOG\"\nexit " +
                QByteArray::number(exitCode));
        // Exec quotes the script path because its folder has a blank; %u takes the mailto address
        // as one argument. The entry is then made the default handler for mailto.
        FDesktop->AddApplication(QStringLiteral("fast-mail.desktop"),
                                 "Name=Fast Mail\nExec=\"" + QFile::encodeName(script) + "\" --new-message %u\n" +
                                     extraLines + "\nMimeType=x-scheme-handler/mailto;");
        FDesktop->SetDefault(QStringLiteral("x-scheme-handler/mailto"), QStringLiteral("fast-mail.desktop"));
    }
    QByteArray Log() const { return Dir.ReadFile(QStringLiteral("mail.log")); }
    // The mails' folders of every run.
    QStringList MailFolders() const {
        QStringList folders;
        const QDir root(TToolsCommands::SendRoot());
        // SendRoot holds one Run-* folder per run, and each of those one folder per mail; only
        // that second level is collected.
        for (const QString& run : root.entryList({QStringLiteral("Run-*")}, QDir::Dirs))
            for (const QString& mail : QDir(root.filePath(run)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                folders.append(root.filePath(run + u'/' + mail));
        return folders;
    }
    // Whatever the cache holds of mails.
    QStringList SendRootEntries() const {
        // Hidden and system entries are included too, so that nothing left in the cache goes
        // unseen.
        return QDir(TToolsCommands::SendRoot())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<TFakeDesktop> FDesktop;
};

TEST_F(ToolsMailTest, TheMailProgramGetsOnePicturePerPanelAndTheEditorDoesNotWait) {
    InstallMailProgram();
    TMainForm& form = Start();
    TCardForm& window = AddWindow(TCardLayout::BifoldVertical);
    const int panels = window.CurrentCardPage()->Count();
    window.CurrentCardPage()->GetPanel(0)->AddObject(std::make_unique<TToolsTestObject>(QStringLiteral("x")));
    // Cleared so that the last check shows that sending does not mark the card modified.
    window.Card()->SetModified(false);

    // The script waits for the release file, so this returns while the mail program is still
    // running.
    form.Tools()->ASend->trigger();

    // The command has returned while the mail program still runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(Dir.File(QStringLiteral("mail.log"))); },
                                ProgramWaitMs));
    const QStringList folders = MailFolders();
    ASSERT_EQ(folders.size(), 1);
    QStringList pictures;
    // The pictures are named Image1.jpg to ImageN.jpg, numbered from 1 in panel order.
    for (int k = 1; k <= panels; ++k)
        pictures.append(QDir(folders[0]).filePath("Image" + QString::number(k) + ".jpg"));
    // The log's first line is Exec's --new-message; the whole mailto address with its attachments
    // follows as one argument.
    EXPECT_EQ(Log(), "--new-message\n" + MailtoWithAttachments(pictures).toUtf8() + "\n");
    EXPECT_TRUE(MailtoWithAttachments(pictures).startsWith("mailto:?attach=/"));
    // The files stay for the mail program to read after it has been started.
    Dir.WriteFile(QStringLiteral("release"), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Log().endsWith("done\n"); }, ProgramWaitMs));
    for (const QString& picture : pictures)
        EXPECT_TRUE(QFileInfo::exists(picture)) << picture.toStdString();
    // Loaded only after the mail program has ended, to show that the files outlived its run.
    const QImage first(pictures[0]);
    // Drawn as the page prints, at the web pictures' resolution.
    EXPECT_EQ(first.size(), TWebPageGenerator::RenderPanel(*window.CurrentCardPage()->GetPanel(0)).size());
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(window.Card()->Modified());

    // They stay when the editor ends too, until it starts again.
    Form.reset();
    EXPECT_TRUE(QFileInfo::exists(pictures[0]));
    // A new start empties the send cache of the earlier run's files.
    Start();
    EXPECT_FALSE(QFileInfo::exists(pictures[0]));
    EXPECT_TRUE(SendRootEntries().isEmpty()) << SendRootEntries().join(u' ').toStdString();
}

// No mail program, or only a web browser for "mailto:": said before anything is
// written, and no program is started.
TEST_F(ToolsMailTest, WithoutAMailProgramSendingSaysSoAndWritesNothing) {
    // This script would write the log if it were ever started.
    const QString browser = FDesktop->AddScript(QStringLiteral("browser"), "echo started > \"$MAIL_LOG\"");
    const QByteArray browserEntry = "Name=Web Browser\nExec=" + QFile::encodeName(browser) +
                                    " %u\nCategories=Network;WebBrowser;\n";
    const QString noMailProgram = QString::fromUtf8(SErrorSendingMail) + u'\n' + QString::fromUtf8(SNoMailProgram);
    const QString onlyBrowser = QString::fromUtf8(SErrorSendingMail) + u'\n' +
                                Format(SMailProgramIsBrowser, {QStringLiteral("Web Browser")});
    // The cases are: no entry; a browser that does not handle mailto; a browser that declares
    // mailto; and a browser made the mailto default without declaring it. The message is chosen by
    // whether there is a handler at all and whether it is a browser.
    const struct {
        QByteArray Entry;
        bool Default;
        QString Message;
    } cases[] = {
        {{}, false, noMailProgram},
        {browserEntry + "MimeType=text/html;x-scheme-handler/http;", false, noMailProgram},
        {browserEntry + "MimeType=text/html;x-scheme-handler/mailto;", false, onlyBrowser},
        {browserEntry, true, onlyBrowser},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Entry.toStdString());
        if (!c.Entry.isEmpty())
            FDesktop->AddApplication(QStringLiteral("browser.desktop"), c.Entry);
        if (c.Default)
            FDesktop->SetDefault(QStringLiteral("x-scheme-handler/mailto"), QStringLiteral("browser.desktop"));
        // Each case starts a new form and ends it again; the send cache must be absent both while
        // the form runs and after it closes.
        TMainForm& form = Start();
        AddWindow();
        Messages.clear();
        form.Tools()->ASend->trigger();
        EXPECT_EQ(Messages, QStringList{c.Message});
        EXPECT_FALSE(QFileInfo::exists(TToolsCommands::SendRoot()));
        Form.reset();
        EXPECT_FALSE(QFileInfo::exists(TToolsCommands::SendRoot()));
    }
    // The browser was started in none of the cases.
    EXPECT_FALSE(QFileInfo::exists(Dir.File(QStringLiteral("mail.log"))));
}

TEST_F(ToolsMailTest, AMailProgramThatIsNotInstalledIsNamedAndNothingIsWritten) {
    FDesktop->AddApplication(QStringLiteral("gone.desktop"), "Name=Gone Mail\nExec=/nonexistent/gone-mail %u\n"
                                                            "MimeType=x-scheme-handler/mailto;");
    TMainForm& form = Start();
    AddWindow();
    form.Tools()->ASend->trigger();
    // The message names the entry's Name and the program path from its Exec line.
    EXPECT_EQ(Messages, QStringList{"Error sending mail.\nThe mail program Gone Mail was not found: there is no "
                                    "program /nonexistent/gone-mail."});
    EXPECT_FALSE(QFileInfo::exists(TToolsCommands::SendRoot()));
}

TEST_F(ToolsMailTest, AFailingMailProgramIsReportedWhenItEndsAndItsFilesGo) {
    InstallMailProgram(3);
    // The release file exists before the send, so the script ends at once with exit code 3.
    Dir.WriteFile(QStringLiteral("release"), "");
    TMainForm& form = Start();
    AddWindow();
    form.Tools()->ASend->trigger();
    // The failure is known only once the program ends, so it is reported later and the test polls
    // for the message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }, ProgramWaitMs));
    // The text the program wrote to its error output is added to the message after the exit code.
    EXPECT_EQ(Messages, QStringList{"Error sending mail.\nThe mail program Fast Mail failed (exit code 3). cannot "
                                    "open the display"});
    // After the failure, the mail's folder is removed.
    EXPECT_TRUE(MailFolders().isEmpty()) << MailFolders().join(u' ').toStdString();
}

// A page whose picture cannot be drawn stops the mail with the reason, before
// the mail program starts, and leaves nothing behind.
TEST_F(ToolsMailTest, APageThatCannotBeDrawnStopsTheMailAndLeavesNothing) {
    // A working mail program is installed, so the failure can only come from drawing the page.
    InstallMailProgram();
    TMainForm& form = Start();
    TCardForm& window = AddWindow(TCardLayout::CertificatePortrait);
    TCardPanel& panel = *window.CurrentCardPage()->GetPanel(0);
    TPanelGeometry geometry = panel.Geometry();
    // The message repeats both numbers of this size.
    geometry.Size = TPoint{32767, 32767};
    panel.SetGeometry(geometry);

    form.Tools()->ASend->trigger();

    EXPECT_EQ(Messages, QStringList{QString::fromUtf8(SErrorSendingMail) + u'\n' +
                                    Format(SPanelTooLarge, {32767, 32767})});
    // No log means the mail program was never started.
    EXPECT_FALSE(QFileInfo::exists(Dir.File(QStringLiteral("mail.log"))));
    EXPECT_TRUE(MailFolders().isEmpty()) << MailFolders().join(u' ').toStdString();
}

TEST_F(ToolsMailTest, MailedPanelsFollowTheLayout) {
    TCard folded(TCardLayout::BifoldVertical, 0);
    // For the vertical bifold, the mailed panels are page 0's panels, in the page's order.
    const QList<TCardPanel*> panels = MailedPanels(folded, 0);
    ASSERT_EQ(panels.size(), folded.GetPage(0)->Count());
    for (int i = 0; i < panels.size(); ++i)
        EXPECT_EQ(panels[i], folded.GetPage(0)->GetPanel(i));
    // A page number past the card's pages gives an empty list.
    EXPECT_TRUE(MailedPanels(folded, 5).isEmpty());
}

} // namespace

} // namespace brevanto
