// The link items of the settings file and sending the document by mail, with
// real programs: a tool program and a mail program written by the tests.
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/CardWin.h"
#include "editor/LinkTargets.h"
#include "editor/MailSend.h"
#include "editor/Main.h"
#include "editor/ToolsCommands.h"
#include "foundation/utilities/ProgramFolder.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/editor/ToolsTestSupport.h"

#include <ctime>
#include <gtest/gtest.h>
#include <utime.h>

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
    const QString path = dir.WriteFile(name, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    return path;
}

class ToolsLinksTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        SetLinkUrlOpener([this](const QUrl& url) {
            Opened.append(url);
            return OpenerWorks;
        });
    }
    void TearDown() override {
        Form.reset();
        SetLinkUrlOpener(nullptr);
        MainFormTest::TearDown();
    }

    void WriteSettings(const QByteArray& sections) {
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
        EXPECT_EQ(link.IsAddress(), *c.address != 0);
        if (link.IsAddress())
            EXPECT_EQ(link.Address.toString(), QUrl(QString::fromUtf8(c.address)).toString());
        QString program = QString::fromUtf8(c.program);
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
    EXPECT_EQ(captions, (QStringList{"-", "Holiday &Calendar", "", "-", "Home Page", "Write to Us", "Gone"}));
    for (QAction* item : items.mid(0, 3))
        EXPECT_TRUE(form.MTools->actions().contains(item));
    const QList<QAction*> help = form.MHelp->actions();
    const qsizetype first = help.indexOf(items[3]);
    ASSERT_GT(first, 0) << "after the help menu's own commands";
    EXPECT_EQ(help.mid(first, 4), items.mid(3));

    for (QAction* item : items)
        if (!item->isSeparator())
            item->trigger();
    EXPECT_EQ(Opened, (QList<QUrl>{QUrl(QStringLiteral("HTTPS://example.com/calendar")),
                                   QUrl::fromLocalFile(Dir.File(QStringLiteral("brevanto.htm"))),
                                   QUrl(QStringLiteral("http://example.com/")),
                                   QUrl(QStringLiteral("mailto:help@example.com"))}));
    EXPECT_EQ(Messages, QStringList{"Unable to find or run default program for /no/such/program."});
}

TEST_F(ToolsLinksTest, AToolProgramStartsWithItsArgumentsAndNoShell) {
    const QString output = Dir.File(QStringLiteral("arguments.txt"));
    WriteScript(Dir, QStringLiteral("tool with space"),
                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$ARGS_FILE.tmp\"\nmv \"$ARGS_FILE.tmp\" "
                "\"$ARGS_FILE\"\n");
    qputenv("ARGS_FILE", output.toLocal8Bit());
    // A shell would expand the variable, run the command after ";" and take the
    // quotes away differently.
    WriteSettings("[Tool Programs]\nTool=My Tool;\"tool with space\" \"two words\" $HOME ';touch x' \"say "
                  "\"\"hi\"\"\"\n");
    TMainForm& form = Start();
    ASSERT_EQ(form.Tools()->LinkMenuItems().size(), 2);
    form.Tools()->LinkMenuItems()[1]->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(output); }, ProgramWaitMs));
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("arguments.txt")), "two words\n$HOME\n';touch\nx'\nsay \"hi\"\n");
    EXPECT_FALSE(QFileInfo::exists(Dir.File(QStringLiteral("x'"))));
    EXPECT_TRUE(Messages.isEmpty());
    qunsetenv("ARGS_FILE");
}

// ---- Mail ----

class ToolsMailTest : public ToolsLinksTest {
protected:
    void SetUp() override {
        ToolsLinksTest::SetUp();
        FSavedPath = qgetenv("PATH");
        // The mail program is looked for on the path: the tests' folder only.
        qputenv("PATH", Dir.File(QStringLiteral("bin")).toLocal8Bit());
        QDir().mkpath(Dir.File(QStringLiteral("bin")));
        qputenv("MAIL_LOG", Dir.File(QStringLiteral("mail.log")).toLocal8Bit());
        qputenv("MAIL_RELEASE", Dir.File(QStringLiteral("release")).toLocal8Bit());
    }
    void TearDown() override {
        qputenv("PATH", FSavedPath);
        qunsetenv("MAIL_LOG");
        qunsetenv("MAIL_RELEASE");
        ToolsLinksTest::TearDown();
    }

    // A mail program that notes its arguments and whether each attachment is a
    // file, waits until the test releases it, notes the attachments once more and
    // ends with exitCode.
    void WriteMailProgram(int exitCode = 0) {
        WriteScript(
            Dir, QStringLiteral("bin/xdg-email"),
            "PATH=/usr/bin:/bin\n"
            "for a in \"$@\"; do if [ -f \"$a\" ]; then echo \"file $(basename \"$a\")\"; else echo \"$a\"; "
            "fi; "
            "done > \"$MAIL_LOG.tmp\"\nmv \"$MAIL_LOG.tmp\" \"$MAIL_LOG\"\n"
            "while [ ! -e \"$MAIL_RELEASE\" ]; do sleep 0.02; done\n"
            "for a in \"$@\"; do [ -f \"$a\" ] && echo \"still $(basename \"$a\")\"; done >> \"$MAIL_LOG\"\n"
            "echo done >> \"$MAIL_LOG\"\nexit " +
                QByteArray::number(exitCode) + "\n");
    }
    QByteArray Log() const { return Dir.ReadFile(QStringLiteral("mail.log")); }

private:
    QByteArray FSavedPath;
};

TEST_F(ToolsMailTest, TheMailProgramGetsOnePicturePerPanelAndTheEditorDoesNotWait) {
    WriteMailProgram();
    TMainForm& form = Start();
    TCardForm& window = AddWindow(TCardLayout::BifoldVertical);
    const int panels = window.CurrentCardPage()->Count();
    window.CurrentCardPage()->GetPanel(0)->AddObject(std::make_unique<TToolsTestObject>(QStringLiteral("x")));
    window.Card()->SetModified(false);

    form.Tools()->ASend->trigger();

    // The command has returned while the mail program still runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(Dir.File(QStringLiteral("mail.log"))); },
                                ProgramWaitMs));
    QByteArray expected = "--utf8\n";
    QByteArray still;
    for (int k = 1; k <= panels; ++k) {
        expected += "--attach\nfile Image" + QByteArray::number(k) + ".jpg\n";
        still += "still Image" + QByteArray::number(k) + ".jpg\n";
    }
    EXPECT_EQ(Log(), expected);
    // The files stay for the mail program to read after it has been started.
    Dir.WriteFile(QStringLiteral("release"), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Log().endsWith("done\n"); }, ProgramWaitMs));
    EXPECT_EQ(Log(), expected + still + "done\n");
    const QStringList folders = QDir(TToolsCommands::SendRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    const QImage first(QDir(TToolsCommands::SendRoot()).filePath(folders[0] + "/Image1.jpg"));
    const TPoint size = window.CurrentCardPage()->GetPanel(0)->GetScreenSize();
    EXPECT_EQ(first.size(), QSize(size.X, size.Y));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(window.Card()->Modified());
}

TEST_F(ToolsMailTest, WithoutAMailProgramSendingSaysSoAndLeavesNothing) {
    TMainForm& form = Start();
    AddWindow();
    form.Tools()->ASend->trigger();
    EXPECT_EQ(Messages, QStringList{"Error sending mail.\nThe mail program xdg-email was not found."});
    EXPECT_TRUE(QDir(TToolsCommands::SendRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(ToolsMailTest, AFailingMailProgramIsReportedWhenItEnds) {
    WriteMailProgram(3);
    Dir.WriteFile(QStringLiteral("release"), "");
    TMainForm& form = Start();
    AddWindow();
    form.Tools()->ASend->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }, ProgramWaitMs));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(
        Messages[0].startsWith("Error sending mail.\nThe mail program xdg-email failed (exit code 3)."))
        << Messages[0].toStdString();
    EXPECT_TRUE(QDir(TToolsCommands::SendRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(ToolsMailTest, OnlyTheFoldersOfMailsOlderThanADayAreRemovedAtTheNextMail) {
    const QString root = Dir.File(QStringLiteral("send"));
    const QString old = NewSendFolder(root);
    const QString recent = NewSendFolder(root);
    Dir.WriteFile(QStringLiteral("send/") + QFileInfo(old).fileName() + "/Image1.jpg", "x");
    const QByteArray oldPath = QFile::encodeName(old);
    struct utimbuf twoDaysAgo;
    twoDaysAgo.actime = twoDaysAgo.modtime = time(nullptr) - 2 * 24 * 60 * 60;
    ASSERT_EQ(utime(oldPath.constData(), &twoDaysAgo), 0);

    const QString next = NewSendFolder(root);
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo(recent).isDir());
    EXPECT_TRUE(QFileInfo(next).isDir());
    EXPECT_NE(next, recent);
}

TEST_F(ToolsMailTest, MailedPanelsFollowTheLayout) {
    TCard folded(TCardLayout::BifoldVertical, 0);
    const QList<const TCardPanel*> panels = MailedPanels(folded, 0);
    ASSERT_EQ(panels.size(), folded.GetPage(0)->Count());
    for (int i = 0; i < panels.size(); ++i)
        EXPECT_EQ(panels[i], folded.GetPage(0)->GetPanel(i));
    EXPECT_TRUE(MailedPanels(folded, 5).isEmpty());
}

} // namespace

} // namespace brevanto
