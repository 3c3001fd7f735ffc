/*
 * Tests PrepareSendFolder and RemoveSendFolder on a folder inside a fresh temporary program
 * directory. PrepareSendFolder must leave an empty, real directory: it empties whatever an earlier
 * send left, replaces a symbolic link without touching the linked folder's files, and throws
 * EMailError when the path cannot become a directory. RemoveSendFolder deletes the folder along
 * with anything nested in it, and accepts a folder that is already gone.
 */
#include "platform/mail/SendFolder.h"

#include "platform/mail/Mailer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class SendFolderTest : public ::testing::Test {
protected:
    // Writes four bytes and returns the file's full path; a failed open is reported, but the test
    // goes on.
    QString WriteInto(const QString& folder, const QString& name) {
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
        return file.fileName();
    }

    TempDir FProgramDir;
    // Initialised from FProgramDir, so FProgramDir must stay declared above it.
    QString FFolder = FProgramDir.File(QStringLiteral("TempSend"));
};

TEST_F(SendFolderTest, NextSendFindsTheFolderEmpty) {
    PrepareSendFolder(FFolder);
    ASSERT_TRUE(QFileInfo(FFolder).isDir());
    const QString picture = WriteInto(FFolder, QStringLiteral("Image1.jpg"));
    PrepareSendFolder(FFolder);
    EXPECT_FALSE(QFileInfo::exists(picture));
    EXPECT_TRUE(QFileInfo(FFolder).isDir());
    EXPECT_TRUE(QDir(FFolder).isEmpty());
}

TEST_F(SendFolderTest, StartUpRemovesWhatTheLastSendLeft) {
    PrepareSendFolder(FFolder);
    WriteInto(FFolder, QStringLiteral("Image1.jpg"));
    ASSERT_TRUE(QDir().mkpath(FFolder + QStringLiteral("/inner")));
    RemoveSendFolder(FFolder);
    EXPECT_FALSE(QFileInfo::exists(FFolder));
    // Nothing left over is fine too.
    RemoveSendFolder(FFolder);
    EXPECT_FALSE(QFileInfo::exists(FFolder));
}

TEST_F(SendFolderTest, LinkedFolderLosesOnlyTheLink) {
    TempDir elsewhere;
    const QString kept = WriteInto(elsewhere.Path(), QStringLiteral("precious.txt"));
    ASSERT_TRUE(QFile::link(elsewhere.Path(), FFolder));
    PrepareSendFolder(FFolder);
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_FALSE(QFileInfo(FFolder).isSymLink());
    EXPECT_TRUE(QFileInfo(FFolder).isDir());
}

TEST_F(SendFolderTest, FolderThatCannotBeCreatedIsAnError) {
    // A plain file named file makes any path below it impossible to create as a folder.
    WriteInto(FProgramDir.Path(), QStringLiteral("file"));
    const QString folder = FProgramDir.File(QStringLiteral("file/TempSend"));
    try {
        PrepareSendFolder(folder);
        FAIL() << "a folder under a file cannot be made";
    } catch (const EMailError& error) {
        EXPECT_EQ(error.Message(), "Cannot create the folder " + folder);
    }
}

} // namespace
