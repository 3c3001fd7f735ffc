/*
 * Tests TXdgEmailMailer::SendDocuments by putting a fake xdg-email, a shell script written per
 * test, first on PATH. The recording script logs each argument on its own line. It then adds an
 * "exists" line for each argument that names an existing regular file, so a test sees both the
 * command line and that the attachments were there while the program ran. MessageOfSending turns
 * the outcome into "sent" or the EMailError message. The tests compare that against the wording
 * for a missing program, one that cannot start, a failing exit code with its standard error, and a
 * killed process. The last two tests check that sending leaves the attachments in place for
 * PrepareSendFolder or RemoveSendFolder to remove later.
 */
#include "platform/mail/XdgEmailMailer.h"

#include "platform/mail/SendFolder.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// Every test puts a folder of its own first on PATH, where a fake xdg-email
// records its arguments, one a line, and ends with the exit code it is given.
class XdgEmailMailerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FSavedPath = qgetenv("PATH");
        ASSERT_TRUE(QDir().mkpath(FBin.Path()));
        // Prepended with a colon separator, so the fake program is found before any real xdg-email
        // further along PATH.
        qputenv("PATH", QFile::encodeName(FBin.Path()) + ":" + FSavedPath);
    }
    void TearDown() override { qputenv("PATH", FSavedPath); }

    void InstallFakeMailProgram(const QByteArray& script) {
        const QString program = FBin.WriteFile(QStringLiteral("xdg-email"), script);
        // The owner may read, write and execute the script; without the execute bit it could not
        // be run.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void InstallShellMailProgram(const QByteArray& body) {
        InstallFakeMailProgram("#!/bin/sh\n" + body + "\n");
    }
    // Records its arguments and, after them, whether each attached file exists.
    void InstallRecordingMailProgram() {
        // The log path is written into the script inside single quotes; the printf overwrites the
        // log and the loop then appends to it.
        InstallShellMailProgram(
            "log='" + QFile::encodeName(FLog) +
            "'\nprintf '%s\\n' \"$@\" > \"$log\"\n"
            "for a in \"$@\"; do if [ -f \"$a\" ]; then echo exists >> \"$log\"; fi; done");
    }
    QStringList RecordedArguments() const {
        QFile log(FLog);
        if (!log.open(QIODevice::ReadOnly))
            return {};
        // Empty lines are skipped, so an empty argument would not show in the record; a missing
        // log gives an empty list.
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QString MessageOfSending(const QStringList& files) {
        try {
            TXdgEmailMailer().SendDocuments(files);
        } catch (const EMailError& error) {
            return error.Message();
        }
        return QStringLiteral("sent");
    }

    TempDir FBin;
    TempDir FFiles;
    QString FLog = FFiles.File(QStringLiteral("arguments.txt"));
    QByteArray FSavedPath;
};

TEST_F(XdgEmailMailerTest, AttachesEachFileByItsAbsolutePath) {
    InstallRecordingMailProgram();
    const QString first = FFiles.WriteFile(QStringLiteral("Image1.jpg"), "jpeg");
    const QString second = FFiles.WriteFile(QStringLiteral("-odd name ü.jpg"), "jpeg");
    const QString savedCurrent = QDir::currentPath();
    // The second file is named relatively, so it only resolves from FFiles; the recorded argument
    // must be its absolute path, which starts with a slash rather than with the file's leading
    // dash.
    QDir::setCurrent(FFiles.Path());
    const QString sent = MessageOfSending({first, QStringLiteral("-odd name ü.jpg")});
    QDir::setCurrent(savedCurrent);

    EXPECT_EQ(sent, "sent");
    // Two "exists" lines follow because both attachments were present while the fake ran.
    EXPECT_EQ(RecordedArguments(),
              QStringList({"--utf8", "--attach", first, "--attach", second, "exists", "exists"}));
}

TEST_F(XdgEmailMailerTest, NoDocumentsOpensAMessageWithoutAttachments) {
    InstallRecordingMailProgram();
    EXPECT_EQ(MessageOfSending({}), "sent");
    EXPECT_EQ(RecordedArguments(), QStringList({"--utf8"}));
}

TEST_F(XdgEmailMailerTest, MissingMailProgramIsAnError) {
    // PATH is cut down to the folder without a fake, so xdg-email cannot be found; TearDown
    // restores it.
    qputenv("PATH", QFile::encodeName(FBin.Path()));
    EXPECT_EQ(MessageOfSending({}), "The mail program xdg-email was not found.");
}

TEST_F(XdgEmailMailerTest, MailProgramThatCannotStartIsAnError) {
    // An interpreter that does not exist: the program is found but cannot run.
    InstallFakeMailProgram("#!/nonexistent/interpreter\n");
    const QString message = MessageOfSending({});
    EXPECT_TRUE(message.startsWith("The mail program xdg-email could not be started: "))
        << message.toStdString();
}

TEST_F(XdgEmailMailerTest, FailingMailProgramIsAnErrorWithItsDiagnostics) {
    InstallShellMailProgram("echo \"xdg-email: no method available for opening 'mailto:'\" >&2\nexit 3");
    EXPECT_EQ(MessageOfSending({}),
              "The mail program xdg-email failed (exit code 3). xdg-email: no method available for opening "
              "'mailto:'");
}

TEST_F(XdgEmailMailerTest, MailProgramKilledIsAnError) {
    // The script kills its own shell with a signal, so no exit code is reported.
    InstallShellMailProgram("kill -9 $$");
    EXPECT_EQ(MessageOfSending({}), "The mail program xdg-email ended abnormally.");
}

// The mail program reads the attachments after xdg-email returned, so they stay
// until the next send clears the folder.
TEST_F(XdgEmailMailerTest, AttachmentsStayUntilTheNextSend) {
    InstallRecordingMailProgram();
    const QString folder = FFiles.File(QStringLiteral("TempSend"));
    PrepareSendFolder(folder);
    const QString picture = FFiles.WriteFile(QStringLiteral("TempSend/Image1.jpg"), "jpeg");
    TXdgEmailMailer().SendDocuments({picture});
    EXPECT_EQ(RecordedArguments(), QStringList({"--utf8", "--attach", picture, "exists"}));
    EXPECT_TRUE(QFileInfo::exists(picture));

    PrepareSendFolder(folder);
    EXPECT_FALSE(QFileInfo::exists(picture));
    EXPECT_TRUE(QDir(folder).isEmpty());
}

// A failed send leaves the files too; start-up removes them.
TEST_F(XdgEmailMailerTest, FailedSendLeavesTheFilesForStartUp) {
    InstallShellMailProgram("exit 4");
    const QString folder = FFiles.File(QStringLiteral("TempSend"));
    PrepareSendFolder(folder);
    const QString picture = FFiles.WriteFile(QStringLiteral("TempSend/Image1.jpg"), "jpeg");
    EXPECT_THROW(TXdgEmailMailer().SendDocuments({picture}), EMailError);
    EXPECT_TRUE(QFileInfo::exists(picture));

    RemoveSendFolder(folder);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

} // namespace
