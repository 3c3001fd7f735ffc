#include "platform/rtl/AtomicFile.h"

#include "platform/rtl/Exceptions.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// Attempts at a free name for a new file before giving up: each name is random,
// so only a folder flooded with such names runs out.
constexpr int NameAttempts = 100;

[[noreturn]] void RaiseFileError(const char* format, const QString& fileName, int error) {
    throw EFCreateError(FileErrorMessage(format, fileName, error));
}

// The file that a save replaces: a symbolic link keeps pointing at the file.
QString SaveTarget(const QString& fileName) {
    const QFileInfo info(fileName);
    return info.isSymLink() ? info.symLinkTarget() : fileName;
}

QString FolderOf(const QString& file) {
    return QFileInfo(file).absolutePath();
}

// A new file beside the one it is to replace, removed again unless it took that
// file's place.
class TNewFile {
public:
    explicit TNewFile(const QString& fileName) : FFileName(fileName), FTarget(SaveTarget(fileName)) {
        try {
            Create();
        } catch (...) {
            Discard();
            throw;
        }
    }
    ~TNewFile() { Discard(); }
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;

    QString Folder() const { return FolderOf(FTarget); }

    // Fills the file and makes it durable.
    void Fill(const TFileReplacement& content) {
        if (content.Write)
            WriteThrough(content.Write);
        else
            WriteAll(content.Bytes);
        if (::fchmod(FHandle, FMode) != 0)
            Raise(errno);
        // The writer may have written through a handle of its own: syncing any
        // handle of the file makes all its data durable.
        if (::fsync(FHandle) != 0)
            Raise(errno);
        if (::close(std::exchange(FHandle, -1)) != 0)
            Raise(errno);
    }

    void MoveIntoPlace() {
        if (::rename(QFile::encodeName(FName).constData(), QFile::encodeName(FTarget).constData()) != 0)
            Raise(errno);
        FPlaced = true;
    }

private:
    QString FFileName;
    QString FTarget;
    QString FName;
    int FHandle = -1;
    // The permissions the file takes when filled.
    mode_t FMode = 0;
    bool FPlaced = false;

    [[noreturn]] void Raise(int error) const { RaiseFileError(SFCreateError, FFileName, error); }

    void Discard() {
        if (FHandle >= 0)
            ::close(std::exchange(FHandle, -1));
        if (!FPlaced && !FName.isEmpty())
            ::unlink(QFile::encodeName(FName).constData());
    }

    void Create() {
        struct stat old {};
        const bool replacing = ::stat(QFile::encodeName(FTarget).constData(), &old) == 0;
        if (replacing && S_ISDIR(old.st_mode))
            Raise(EISDIR);
        // A replaced file's permissions from the start, so that the new content is
        // never open to more people than the old, and writable by its owner while
        // it is filled; for a new file the usual ones, which open() narrows by the
        // umask itself.
        Open(replacing ? (old.st_mode & 0777) | S_IWUSR : 0666);
        if (replacing) {
            TakeOwnerOf(old);
            FMode = old.st_mode & 07777;
        } else {
            struct stat made {};
            if (::fstat(FHandle, &made) != 0)
                Raise(errno);
            FMode = made.st_mode & 07777;
            if (!(FMode & S_IWUSR) && ::fchmod(FHandle, FMode | S_IWUSR) != 0)
                Raise(errno);
        }
    }

    // Creates the file under a random name that no file has yet.
    void Open(mode_t mode) {
        for (int attempt = 1; FHandle < 0; ++attempt) {
            FName = FTarget + QStringLiteral(".~") +
                    QString::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFF, 36);
            FHandle =
                ::open(QFile::encodeName(FName).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            const int error = errno;
            if (FHandle < 0 && (error != EEXIST || attempt == NameAttempts)) {
                FName.clear(); // not ours to remove
                Raise(error);
            }
        }
    }

    // Only the superuser may give a file away, and others only to a group they
    // are in; where that is refused the new file is the saver's. The permissions
    // are set after this, which clears the set-id bits.
    void TakeOwnerOf(const struct stat& old) {
        if (::fchown(FHandle, old.st_uid, old.st_gid) != 0) {
            [[maybe_unused]] const int ignored = ::fchown(FHandle, uid_t(-1), old.st_gid);
        }
    }

    // The writer's stream errors name the file the user saves, not the new file
    // that stands in for it meanwhile.
    void WriteThrough(const TFileWriter& write) {
        try {
            write(FName);
        } catch (const EWriteError& error) {
            throw EWriteError(QString(error.Message()).replace(FName, FFileName));
        } catch (const EFCreateError& error) {
            throw EFCreateError(QString(error.Message()).replace(FName, FFileName));
        }
    }

    void WriteAll(const QByteArray& bytes) {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(FHandle, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                Raise(n == 0 ? ENOSPC : errno);
            done += n;
        }
    }
};

// Makes the folder's entries durable: the renames and removals of a save.
// Folders the process may not read, and file systems that cannot sync a folder,
// are left as they are.
void SyncFolder(const QString& folder) {
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        if (errno == EACCES)
            return;
        RaiseFileError(SFCreateError, folder, errno);
    }
    const int synced = ::fsync(handle);
    const int error = errno;
    ::close(handle);
    if (synced != 0 && error != EINVAL)
        RaiseFileError(SFCreateError, folder, error);
}

} // namespace

void ReplaceFilesAtomically(const std::vector<TFileReplacement>& files, const QStringList& obsolete) {
    std::vector<std::unique_ptr<TNewFile>> made;
    for (const TFileReplacement& file : files) {
        made.push_back(std::make_unique<TNewFile>(file.FileName));
        made.back()->Fill(file);
    }
    QStringList folders;
    for (const auto& file : made) {
        file->MoveIntoPlace();
        folders.append(file->Folder());
    }
    QString unremoved;
    int removeError = 0;
    for (const QString& file : obsolete) {
        if (::unlink(QFile::encodeName(file).constData()) != 0 && errno != ENOENT && unremoved.isEmpty()) {
            unremoved = file;
            removeError = errno;
        }
        folders.append(FolderOf(file));
    }
    folders.removeDuplicates();
    for (const QString& folder : folders)
        SyncFolder(folder);
    if (!unremoved.isEmpty())
        RaiseFileError(SFRemoveError, unremoved, removeError);
}

void ReplaceFileAtomically(const QString& fileName, const TFileWriter& write) {
    ReplaceFilesAtomically({TFileReplacement{fileName, QByteArray(), write}});
}

void SaveFileAtomically(const QString& fileName, const QByteArray& bytes) {
    ReplaceFilesAtomically({TFileReplacement{fileName, bytes, nullptr}});
}

QString NewFileProblem(const QString& fileName) {
    const QString target = SaveTarget(fileName);
    if (QFileInfo(target).isDir())
        return FileErrorMessage(SFCreateError, fileName, EISDIR);
    // A new file takes a name in the folder: writing and searching it.
    if (::access(QFile::encodeName(FolderOf(target)).constData(), W_OK | X_OK) != 0)
        return FileErrorMessage(SFCreateError, fileName, errno);
    return QString();
}
