/*
 * Checks SaveFileAtomically, ReplaceFileAtomically, ReplaceFilesAtomically and NewFileProblem
 * against real files in temporary folders. A save either replaces the target whole or leaves the
 * old file and its folder as they were. It keeps the replaced file's permissions, owner and
 * symbolic link, and gives a new file the mode the umask allows. Failures arrive as EFCreateError
 * messages that name the file and the system's reason. umask() is overridden for the whole program
 * to count its calls, and several saves run through RunUnprivileged, so that permission bits bind
 * as they do for the files' owner.
 */
#include "platform/rtl/AtomicFile.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/DiskFull.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Every call of umask() in this program, counted: a save must not change the
// process's mask even for a moment, as other threads may create files meanwhile.
std::atomic<int> UmaskCalls{0};

} // namespace

extern "C" mode_t umask(mode_t mask) noexcept {
    ++UmaskCalls;
    // The override goes straight to the system call, because calling umask() here would recurse
    // into itself.
    return mode_t(::syscall(SYS_umask, mask));
}

namespace {

const QString FileName = QStringLiteral("a.ini");

mode_t ModeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Type bits are masked off, so the result compares directly with modes such as 0600.
    return info.st_mode & 07777;
}

// Checks that saving fails with an error naming the file, and the system's
// reason when one is given.
void ExpectSaveFails(const QString& path, const QByteArray& bytes, const char* reason = nullptr) {
    try {
        SaveFileAtomically(path, bytes);
        // This is reached only when the save returned without throwing.
        ADD_FAILURE() << "no exception";
    } catch (const EFCreateError& e) {
        EXPECT_TRUE(e.Message().contains(path)) << e.what();
        if (reason) {
            EXPECT_EQ(e.Message().toStdString(), "Cannot create file " + path.toStdString() + ": " + reason);
        }
    }
}

// The process's umask, read without setting it.
mode_t CurrentUmask() {
    // Reading the process status avoids calling umask(), which would count as a call and briefly
    // change the mask.
    QFile status(QStringLiteral("/proc/self/status"));
    EXPECT_TRUE(status.open(QIODevice::ReadOnly));
    const QRegularExpression line(QStringLiteral("^Umask:\\s*([0-7]+)$"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    EXPECT_TRUE(match.hasMatch());
    // The field is written in octal, hence base 8.
    return mode_t(match.captured(1).toUInt(nullptr, 8));
}

// Sets the umask while it lives.
class ScopedUmask {
public:
    // These calls also go through the counting override, so tests read the count only after the
    // mask has been set.
    explicit ScopedUmask(mode_t mask) : FOld(::umask(mask)) {}
    ~ScopedUmask() { ::umask(FOld); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t FOld;
};

// Fills the new file through a handle of its own, as the object file writer does.
void WriteThroughOwnHandle(const QString& newFile, const QByteArray& bytes) {
    QFile file(newFile);
    // Truncate makes the bytes replace whatever the new file held.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(AtomicFile, CreatesAndReplaces) {
    TempDir dir;
    const QString path = dir.File(FileName);
    SaveFileAtomically(path, "first");
    EXPECT_EQ(dir.ReadFile(FileName), QByteArray("first"));
    SaveFileAtomically(path, "second, longer");
    EXPECT_EQ(dir.ReadFile(FileName), QByteArray("second, longer"));
    // An empty array still replaces the file, leaving it at zero bytes.
    SaveFileAtomically(path, QByteArray());
    EXPECT_EQ(dir.ReadFile(FileName), QByteArray());
    // No temporary file is left beside the target.
    EXPECT_EQ(FolderEntries(dir.Path()), QStringList{FileName});
}

TEST(AtomicFile, KeepsPermissionsAndSymbolicLinks) {
    TempDir dir;
    const QString target = dir.WriteFile(QStringLiteral("real.ini"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
    const QString link = dir.File(FileName);
    ASSERT_TRUE(QFile::link(target, link));
    // The link is followed: the real file gets the new bytes and keeps mode 0600, and the link
    // stays a link.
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
        // Within this scope the write of 100000 bytes fails; the scope ends before the old file is
        // read back.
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
    // A folder in the target's place is an error; the folder and its contents stay as they were.
    ExpectSaveFails(path, "new");
    EXPECT_EQ(dir.ReadFile(FileName + QStringLiteral("/inside")), QByteArray("kept"));
    EXPECT_EQ(FolderEntries(dir.Path()), QStringList{FileName});
}

TEST(AtomicFile, MissingFolderFails) {
    TempDir dir;
    ExpectSaveFails(dir.File(QStringLiteral("none/a.ini")), "new");
    // A missing subfolder fails without making anything in the parent folder.
    EXPECT_TRUE(FolderEntries(dir.Path()).isEmpty());
}

} // namespace

namespace {

class AtomicFileModes : public testing::TestWithParam<mode_t> {};

TEST_P(AtomicFileModes, ReplacedFileKeepsItsPermissionsWhateverTheUmask) {
    const mode_t mode = GetParam();
    // Under umask 077 a freshly made file would lose its group and other bits, so a kept 0664
    // shows the mode comes from the old file.
    const ScopedUmask mask(077);
    TempDir dir;
    const QString bytesFile = dir.WriteFile(QStringLiteral("bytes.ini"), "old");
    const QString writtenFile = dir.WriteFile(QStringLiteral("written.lcp"), "old");
    // Both files get the mode: one is replaced from bytes, the other through a writer callback;
    // even a 0444 file, read-only to its owner, is replaced and keeps 0444.
    for (const QString& file : {bytesFile, writtenFile})
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
    // As the files' owner, whom their permissions bind.
    RunUnprivileged(dir.Path(), [&] {
        SaveFileAtomically(bytesFile, "new");
        ReplaceFileAtomically(writtenFile,
                              [](const QString& newFile) { WriteThroughOwnHandle(newFile, "new"); });
    });
    for (const QString& file : {bytesFile, writtenFile}) {
        EXPECT_EQ(ModeOf(file), mode) << file.toStdString();
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), QByteArray("new"));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, AtomicFileModes,
                         testing::Values(mode_t(0640), mode_t(0600), mode_t(0664), mode_t(0444)));

TEST(AtomicFile, NewFileTakesTheUmaskWithoutChangingIt) {
    // 0277 leaves the owner no write permission, yet the writer fills the file.
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(077), mode_t(0277)}) {
        TempDir dir;
        const ScopedUmask scoped(mask);
        RunUnprivileged(dir.Path(), [&] {
            // The count is taken inside the scope, so the ScopedUmask's own call is left out.
            const int calls = UmaskCalls;
            SaveFileAtomically(dir.File(QStringLiteral("bytes.ini")), "new");
            ReplaceFileAtomically(dir.File(QStringLiteral("written.lcp")),
                                  [](const QString& newFile) { WriteThroughOwnHandle(newFile, "new"); });
            EXPECT_EQ(UmaskCalls, calls) << "umask() called during a save";
            EXPECT_EQ(CurrentUmask(), mask);
        });
        // New files get 0666 less the mask: 022 gives 0644, 077 gives 0600, and 0277 gives 0400.
        EXPECT_EQ(ModeOf(dir.File(QStringLiteral("bytes.ini"))), 0666 & ~mask);
        EXPECT_EQ(ModeOf(dir.File(QStringLiteral("written.lcp"))), 0666 & ~mask);
        EXPECT_EQ(dir.ReadFile(QStringLiteral("written.lcp")), QByteArray("new"));
    }
}

TEST(AtomicFile, ReplacedFileKeepsItsOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser may give a file to another user";
    TempDir dir;
    const QString path = dir.WriteFile(FileName, "old");
    // The file is given to a uid and gid other than the running superuser's, so finding them
    // unchanged shows the owner is carried over.
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    SaveFileAtomically(path, "new");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_uid, uid_t(65534));
    EXPECT_EQ(info.st_gid, gid_t(65534));
}

TEST(AtomicFile, NewFileIsMadeBesideTheTargetUnderANameOfItsOwn) {
    TempDir dir;
    const QString path = dir.WriteFile(FileName, "old");
    // While the callback runs, the new file already exists, empty, in the target's folder under
    // another name beside the old file, which makes two entries. After the callback returns, the
    // new file has replaced the target.
    ReplaceFileAtomically(path, [&](const QString& newFile) {
        EXPECT_EQ(QFileInfo(newFile).absolutePath(), QFileInfo(path).absolutePath());
        EXPECT_NE(newFile, path);
        EXPECT_TRUE(QFileInfo(newFile).isFile());
        EXPECT_EQ(QFileInfo(newFile).size(), 0);
        EXPECT_EQ(FolderEntries(dir.Path()).size(), 2);
        WriteThroughOwnHandle(newFile, "new");
    });
    EXPECT_EQ(dir.ReadFile(FileName), QByteArray("new"));
    EXPECT_EQ(FolderEntries(dir.Path()), QStringList{FileName});
}

TEST(AtomicFile, FailureNamesTheFileAndTheReason) {
    TempDir dir;
    // The system's reason follows the file name after a colon.
    ExpectSaveFails(dir.File(QStringLiteral("none/a.ini")), "new", "No such file or directory");
}

TEST(AtomicFile, FolderWithoutWritePermissionLeavesTheOldFile) {
    TempDir dir;
    const QString path = dir.WriteFile(FileName, "old contents");
    // Write permission is taken from the folder, so no new file can be made there, although the
    // old file itself is writable.
    QFile::setPermissions(dir.Path(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    RunUnprivileged(dir.Path(), [&] { ExpectSaveFails(path, "new", "Permission denied"); });
    // Permissions are restored before the old file is read back.
    QFile::setPermissions(dir.Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(dir.ReadFile(FileName), QByteArray("old contents"));
    EXPECT_EQ(FolderEntries(dir.Path()), QStringList{FileName});
}

TEST(AtomicFile, ReplacesSeveralFilesTogetherAndRemovesObsoleteOnes) {
    TempDir dir;
    dir.WriteFile(QStringLiteral("T.PX"), "old index");
    dir.WriteFile(QStringLiteral("T.DB"), "old data");
    const QString obsolete = dir.WriteFile(QStringLiteral("T.X02"), "old secondary index");
    // Each entry gives a target, bytes and an optional writer; when a writer is given, the bytes
    // are empty and the writer fills the new file.
    ReplaceFilesAtomically({{dir.File(QStringLiteral("T.PX")), "new index", nullptr},
                            {dir.File(QStringLiteral("T.DB")), QByteArray(),
                             [](const QString& newFile) { WriteThroughOwnHandle(newFile, "new data"); }}},
                           {obsolete});
    EXPECT_EQ(dir.ReadFile(QStringLiteral("T.PX")), QByteArray("new index"));
    EXPECT_EQ(dir.ReadFile(QStringLiteral("T.DB")), QByteArray("new data"));
    // The obsolete file is removed once the targets are replaced, and no temporary file remains.
    EXPECT_EQ(FolderEntries(dir.Path()), QStringList({QStringLiteral("T.DB"), QStringLiteral("T.PX")}));
}

TEST(AtomicFile, FailureOfALaterFileLeavesEveryOldFile) {
    TempDir dir;
    dir.WriteFile(QStringLiteral("T.PX"), "old index");
    dir.WriteFile(QStringLiteral("T.DB"), "old data");
    const QString obsolete = dir.WriteFile(QStringLiteral("T.X02"), "old secondary index");
    // The second writer leaves half a file and then throws. Neither target changes, the obsolete
    // file stays, and the caller receives the EWriteError itself.
    const auto failing = [](const QString& newFile) {
        WriteThroughOwnHandle(newFile, "half");
        throw EWriteError(QStringLiteral("disk gone"));
    };
    EXPECT_THROW(ReplaceFilesAtomically({{dir.File(QStringLiteral("T.PX")), "new index", nullptr},
                                         {dir.File(QStringLiteral("T.DB")), QByteArray(), failing}},
                                        {obsolete}),
                 EWriteError);
    EXPECT_EQ(dir.ReadFile(QStringLiteral("T.PX")), QByteArray("old index"));
    EXPECT_EQ(dir.ReadFile(QStringLiteral("T.DB")), QByteArray("old data"));
    EXPECT_EQ(FolderEntries(dir.Path()),
              QStringList({QStringLiteral("T.DB"), QStringLiteral("T.PX"), QStringLiteral("T.X02")}));
}

TEST(AtomicFile, ObsoleteFileThatCannotBeRemovedIsReportedAfterTheSave) {
    TempDir dir;
    const QString obsolete = dir.File(QStringLiteral("T.X02"));
    // A folder stands where the obsolete file is named, so it cannot be removed as a file.
    ASSERT_TRUE(QDir().mkdir(obsolete));
    try {
        ReplaceFilesAtomically({{dir.File(QStringLiteral("T.DB")), "new data", nullptr}}, {obsolete});
        ADD_FAILURE() << "no exception";
    } catch (const EFCreateError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot remove file ") + obsolete)) << e.what();
    }
    // The removal error comes after the new data is in place, which this read confirms.
    EXPECT_EQ(dir.ReadFile(QStringLiteral("T.DB")), QByteArray("new data"));
}

} // namespace

namespace {

// Asked before anything is made: the message a save into the place would give,
// naming the file and the reason; nothing is made.
TEST(AtomicFile, NewFileProblemSaysWhyASaveCouldNotMakeTheFile) {
    TempDir dir;
    const QString readOnly = dir.File(QStringLiteral("readonly"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QDir().mkpath(dir.File(QStringLiteral("Folder.DB"))));
    // Mode 0555 takes write permission on the folder away from its owner.
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0555), 0);
    RunUnprivileged(dir.Path(), [&] {
        struct TCase {
            QString FileName;
            const char* Reason; // null: no problem
        };
        const TCase cases[] = {
            {dir.File(QStringLiteral("Names.DB")), nullptr},
            {readOnly + QStringLiteral("/Names.DB"), "Permission denied"},
            {dir.File(QStringLiteral("missing/Names.DB")), "No such file or directory"},
            {dir.File(QStringLiteral("Folder.DB")), "Is a directory"},
        };
        for (const TCase& c : cases) {
            const QString problem = NewFileProblem(c.FileName);
            const std::string expected =
                c.Reason ? "Cannot create file " + c.FileName.toStdString() + ": " + c.Reason : std::string();
            EXPECT_EQ(problem.toStdString(), expected);
            // The check makes nothing: each name is either absent or the folder that was already
            // there.
            EXPECT_FALSE(QFileInfo::exists(c.FileName) && !QFileInfo(c.FileName).isDir());
        }
        // What the check says, the save says.
        ExpectSaveFails(readOnly + QStringLiteral("/Names.DB"), "new", "Permission denied");
    });
    ::chmod(QFile::encodeName(readOnly).constData(), 0700);
}

} // namespace
