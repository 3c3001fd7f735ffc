/*
 * Tests TSendFolders, which gives each mail its own folder under one root. Constructing an
 * instance clears what earlier runs left in the root, but keeps the handed-over folders of an
 * instance still alive. The root itself is only created by NewMailFolder, which is also where a
 * path that cannot be made throws EMailError. Discard deletes a mail's folder at once, and
 * HandedOver keeps it past the instance's end until the next construction. A run that hands
 * nothing over leaves the root empty.
 */
#include "platform/mail/SendFolders.h"

#include "platform/mail/Mailer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class SendFoldersTest : public ::testing::Test {
protected:
    QString WriteInto(const QString& folder, const QString& name) const {
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
        return file.fileName();
    }
    // Lists hidden and system entries too, so nothing left behind escapes the emptiness checks; a
    // root that does not exist lists as empty.
    QStringList RootEntries() const {
        return QDir(FRoot).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    TempDir FDir;
    QString FRoot = FDir.File(QStringLiteral("TempSend"));
};

TEST_F(SendFoldersTest, EachMailHasANewEmptyFolder) {
    TSendFolders folders(FRoot);
    const QString first = folders.NewMailFolder();
    WriteInto(first, QStringLiteral("Image1.jpg"));
    const QString second = folders.NewMailFolder();
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFileInfo(second).isDir());
    EXPECT_TRUE(QDir(second).isEmpty());
    EXPECT_TRUE(second.startsWith(FRoot + u'/'));
}

TEST_F(SendFoldersTest, NothingIsWrittenUntilAMailNeedsIt) {
    { TSendFolders folders(FRoot); }
    EXPECT_FALSE(QFileInfo::exists(FRoot));
}

TEST_F(SendFoldersTest, AFailedMailsFilesGoAtOnceAndARunWithoutHandOverLeavesNothing) {
    {
        TSendFolders folders(FRoot);
        const QString folder = folders.NewMailFolder();
        WriteInto(folder, QStringLiteral("Image1.jpg"));
        folders.Discard(folder);
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
    EXPECT_TRUE(RootEntries().isEmpty()) << RootEntries().join(u' ').toStdString();
}

// The mail program may read the files long after, even after the program ended.
TEST_F(SendFoldersTest, HandedOverFilesStayUntilTheNextStart) {
    QString picture;
    {
        TSendFolders folders(FRoot);
        const QString folder = folders.NewMailFolder();
        picture = WriteInto(folder, QStringLiteral("Image1.jpg"));
        folders.HandedOver(folder);
    }
    EXPECT_TRUE(QFileInfo::exists(picture));
    // Constructing again is what removes the handed-over file; destroying the first instance did
    // not.
    TSendFolders next(FRoot);
    EXPECT_FALSE(QFileInfo::exists(picture));
    EXPECT_TRUE(RootEntries().isEmpty()) << RootEntries().join(u' ').toStdString();
}

// Another run of the program going on keeps its mails' files.
TEST_F(SendFoldersTest, AStartLeavesTheFilesOfRunsGoingOnAlone) {
    // This instance stays alive through the whole test, standing for another run still going on.
    TSendFolders running(FRoot);
    const QString folder = running.NewMailFolder();
    const QString picture = WriteInto(folder, QStringLiteral("Image1.jpg"));
    running.HandedOver(folder);
    // Left by an earlier version or a run that ended: a mail folder and a stray file.
    const QString left = FRoot + QStringLiteral("/Mail-abc123");
    QDir().mkpath(left);
    WriteInto(left, QStringLiteral("Image1.jpg"));
    WriteInto(FRoot, QStringLiteral("stray.jpg"));

    // The second construction sweeps the left-over folder and the stray file, but must spare the
    // folder the live instance handed over.
    TSendFolders next(FRoot);
    EXPECT_TRUE(QFileInfo::exists(picture));
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_FALSE(QFileInfo::exists(FRoot + QStringLiteral("/stray.jpg")));
}

TEST_F(SendFoldersTest, ALinkInTheFolderLosesOnlyTheLink) {
    TempDir elsewhere;
    const QString kept = WriteInto(elsewhere.Path(), QStringLiteral("precious.txt"));
    ASSERT_TRUE(QDir().mkpath(FRoot));
    // A symbolic link inside the root, pointing at a folder whose file must survive the clean-up.
    ASSERT_TRUE(QFile::link(elsewhere.Path(), FRoot + QStringLiteral("/Run-linked")));
    TSendFolders folders(FRoot);
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_FALSE(QFileInfo(FRoot + QStringLiteral("/Run-linked")).isSymLink());
}

TEST_F(SendFoldersTest, AFolderThatCannotBeMadeIsAnError) {
    WriteInto(FDir.Path(), QStringLiteral("file"));
    const QString root = FDir.File(QStringLiteral("file/TempSend"));
    // Construction does not touch the impossible root; the error only comes when a folder is
    // requested.
    TSendFolders folders(root);
    try {
        folders.NewMailFolder();
        FAIL() << "a folder under a file cannot be made";
    } catch (const EMailError& error) {
        EXPECT_EQ(error.Message(), "Cannot create the folder " + root);
    }
}

} // namespace
