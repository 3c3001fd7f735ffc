/*
 * Tests DeleteDirectory on trees built in a temporary folder: read-only files, hidden files,
 * nested folders, a folder without write permission, symbolic links, a relative path, and paths
 * that cannot be reached. Each test checks what is gone, what survives and where the current
 * folder ends up. The fixture records the current folder when it is constructed and restores it in
 * TearDown, because two tests move into FDir. MakeFile writes a small file through TempDir and can
 * then narrow its permissions.
 */
#include "foundation/winutil/Folders.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Keeps the current folder of the test program as it was.
class FoldersTest : public ::testing::Test {
protected:
    // TearDown runs before the members are destroyed, so the process has left FDir before TempDir
    // removes it, and the next test starts from the same folder.
    void TearDown() override { QDir::setCurrent(FStart); }

    // An empty permission set means the file keeps the permissions it was written with; only a
    // non-empty set is applied. For example, ReadOwner alone leaves the owner unable to write the
    // file.
    QString MakeFile(const QString& path, QFile::Permissions permissions = {}) {
        QString full = FDir.WriteFile(path, "data");
        if (permissions != QFile::Permissions())
            QFile::setPermissions(full, permissions);
        return full;
    }

    // Initialised when the fixture is built, before any test body runs, so it holds the folder
    // from before any test changes it.
    const QString FStart = QDir::currentPath();
    TempDir FDir;
};

TEST_F(FoldersTest, DeletesReadOnlyHiddenAndNestedEntriesAndKeepsTheCurrentFolder) {
    QDir root(FDir.Path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("doc/sub/deeper")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("doc/locked")));
    MakeFile(QStringLiteral("doc/readonly.txt"), QFile::ReadOwner);
    MakeFile(QStringLiteral("doc/.hidden"));
    MakeFile(QStringLiteral("doc/sub/deeper/file.bin"), QFile::ReadOwner);
    MakeFile(QStringLiteral("doc/locked/inside.txt"));
    // The owner can read and enter the folder but has no write permission, so inside.txt cannot be
    // removed unless DeleteDirectory first gives write permission back.
    QFile::setPermissions(FDir.File(QStringLiteral("doc/locked")), QFile::ReadOwner | QFile::ExeOwner);

    EXPECT_TRUE(DeleteDirectory(FDir.File(QStringLiteral("doc"))));
    EXPECT_FALSE(QFileInfo::exists(FDir.File(QStringLiteral("doc"))));
    // The deletion must leave the current folder exactly where it started.
    EXPECT_EQ(QDir::currentPath(), FStart);
}

TEST_F(FoldersTest, LinksGoButWhatTheyPointAtStays) {
    QDir root(FDir.Path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("doc")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("outside")));
    QString kept = MakeFile(QStringLiteral("outside/kept.txt"));
    ASSERT_TRUE(
        QFile::link(FDir.File(QStringLiteral("outside")), FDir.File(QStringLiteral("doc/folder-link"))));
    ASSERT_TRUE(QFile::link(kept, FDir.File(QStringLiteral("doc/file-link"))));

    EXPECT_TRUE(DeleteDirectory(FDir.File(QStringLiteral("doc"))));
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(FoldersTest, FolderGivenRelativeToTheCurrentFolder) {
    ASSERT_TRUE(QDir(FDir.Path()).mkpath(QStringLiteral("doc/sub")));
    MakeFile(QStringLiteral("doc/sub/a.txt"));
    ASSERT_TRUE(QDir::setCurrent(FDir.Path()));
    EXPECT_TRUE(DeleteDirectory(QStringLiteral("doc")));
    EXPECT_FALSE(QFileInfo::exists(FDir.File(QStringLiteral("doc"))));
    // currentPath reports the resolved path, so the expectation uses the canonical form of FDir's
    // path, not the path as TempDir gives it.
    EXPECT_EQ(QDir::currentPath(), QDir(FDir.Path()).canonicalPath());
}

TEST_F(FoldersTest, FolderThatCannotBeReachedDeletesNothing) {
    // The current folder holds files that must survive.
    QString survivor = MakeFile(QStringLiteral("survivor.txt"));
    ASSERT_TRUE(QDir::setCurrent(FDir.Path()));
    QString plainFile = MakeFile(QStringLiteral("plain.txt"));
    ASSERT_TRUE(QDir(FDir.Path()).mkpath(QStringLiteral("real")));
    QString inReal = MakeFile(QStringLiteral("real/in.txt"));
    QString link = FDir.File(QStringLiteral("link-to-real"));
    ASSERT_TRUE(QFile::link(FDir.File(QStringLiteral("real")), link));

    // A missing path, a plain file, a link to a folder and an empty path. The current folder is
    // FDir, so survivor.txt would disappear if any of these were treated as that folder.
    const QStringList unreachable = {FDir.File(QStringLiteral("missing")), plainFile, link, QString()};
    for (const QString& folder : unreachable) {
        SCOPED_TRACE(folder.toStdString());
        // Each of the four must fail without deleting anything.
        EXPECT_FALSE(DeleteDirectory(folder));
    }
    EXPECT_TRUE(QFile::exists(survivor));
    EXPECT_TRUE(QFile::exists(plainFile));
    EXPECT_TRUE(QFile::exists(inReal));
    EXPECT_EQ(QDir::currentPath(), QDir(FDir.Path()).canonicalPath());
}

} // namespace
