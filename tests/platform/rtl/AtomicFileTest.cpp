#include "platform/rtl/AtomicFile.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/DiskFull.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString FileName = QStringLiteral("a.ini");

mode_t ModeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 07777;
}

// Checks that saving fails with an error naming the file, and returns nothing.
void ExpectSaveFails(const QString& path, const QByteArray& bytes) {
    try {
        SaveFileAtomically(path, bytes);
        ADD_FAILURE() << "no exception";
    } catch (const EFCreateError& e) {
        EXPECT_TRUE(e.Message().contains(path)) << e.what();
    }
}

TEST(AtomicFile, CreatesAndReplaces) {
    TempDir dir;
    const QString path = dir.File(FileName);
    SaveFileAtomically(path, "first");
    EXPECT_EQ(dir.ReadFile(FileName), QByteArray("first"));
    SaveFileAtomically(path, "second, longer");
    EXPECT_EQ(dir.ReadFile(FileName), QByteArray("second, longer"));
    SaveFileAtomically(path, QByteArray());
    EXPECT_EQ(dir.ReadFile(FileName), QByteArray());
    EXPECT_EQ(FolderEntries(dir.Path()), QStringList{FileName});
}

TEST(AtomicFile, KeepsPermissionsAndSymbolicLinks) {
    TempDir dir;
    const QString target = dir.WriteFile(QStringLiteral("real.ini"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
    const QString link = dir.File(FileName);
    ASSERT_TRUE(QFile::link(target, link));
    SaveFileAtomically(link, "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(dir.ReadFile(QStringLiteral("real.ini")), QByteArray("new"));
    EXPECT_EQ(ModeOf(target), mode_t(0600));
}

TEST(AtomicFile, FailedWriteLeavesOldFile) {
    TempDir dir;
    const QString path = dir.WriteFile(FileName, "old contents");
    {
        FileSizeLimit limit(100);
        ExpectSaveFails(path, QByteArray(100000, 'x'));
    }
    EXPECT_EQ(dir.ReadFile(FileName), QByteArray("old contents"));
    EXPECT_EQ(FolderEntries(dir.Path()), QStringList{FileName});
}

TEST(AtomicFile, TargetThatIsAFolderIsLeftAlone) {
    TempDir dir;
    const QString path = dir.File(FileName);
    ASSERT_TRUE(QDir().mkdir(path));
    dir.WriteFile(FileName + QStringLiteral("/inside"), "kept");
    ExpectSaveFails(path, "new");
    EXPECT_EQ(dir.ReadFile(FileName + QStringLiteral("/inside")), QByteArray("kept"));
    EXPECT_EQ(FolderEntries(dir.Path()), QStringList{FileName});
}

TEST(AtomicFile, MissingFolderFails) {
    TempDir dir;
    ExpectSaveFails(dir.File(QStringLiteral("none/a.ini")), "new");
    EXPECT_TRUE(FolderEntries(dir.Path()).isEmpty());
}

} // namespace
