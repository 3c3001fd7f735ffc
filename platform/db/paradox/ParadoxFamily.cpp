#include "platform/db/paradox/ParadoxFamily.h"

#include "platform/db/core/DBExceptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The data file's folder entries whose base name is the table's, case-blind.
QStringList SameBaseEntries(const QString& dataFile) {
    const QFileInfo info(dataFile);
    const QString base = info.completeBaseName();
    QStringList entries;
    const QStringList all = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : all) {
        const QFileInfo candidate(entry);
        if (candidate.completeBaseName().compare(base, Qt::CaseInsensitive) == 0 &&
            !candidate.suffix().isEmpty())
            entries.append(entry);
    }
    return entries;
}

bool IsFamilyExtension(const QString& suffix) {
    static const QRegularExpression pattern(QStringLiteral("^(PX|MB|VAL|TV|[XY][0-9A-F]{2}|[XY]G[0-9A-F])$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(suffix).hasMatch();
}

bool IsSecondaryIndexExtension(const QString& suffix) {
    static const QRegularExpression pattern(QStringLiteral("^([XY][0-9A-F]{2}|[XY]G[0-9A-F])$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(suffix).hasMatch();
}

QStringList FamilyEntries(const QString& dataFile, bool (*accepts)(const QString&)) {
    const QDir dir = QFileInfo(dataFile).dir();
    QStringList files;
    for (const QString& entry : SameBaseEntries(dataFile))
        if (accepts(QFileInfo(entry).suffix()))
            files.append(dir.filePath(entry));
    return files;
}

[[noreturn]] void RaiseOSError(const QString& fileName, int error) {
    throw EDBEngineError(TDBErrorCode::OSError, EngineMessage(TDBErrorCode::OSError),
                         TableContext(fileName) + QLatin1Char('\n') +
                             QString::fromLocal8Bit(std::strerror(error)));
}

// The permissions a new file takes: those of the file it replaces, else the
// usual ones.
mode_t NewFileMode(const QByteArray& target) {
    struct stat info {};
    if (::stat(target.constData(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void WriteAll(int handle, const QByteArray& bytes, const QString& fileName) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(handle, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            RaiseOSError(fileName, n == 0 ? ENOSPC : errno);
        done += n;
    }
}

// Writes bytes to a new file beside target and answers its name.
QByteArray WriteTemporary(const QString& target, const QByteArray& bytes) {
    const QByteArray targetPath = QFile::encodeName(target);
    QByteArray pattern = targetPath + ".XXXXXX";
    const int handle = ::mkstemp(pattern.data());
    if (handle < 0)
        RaiseOSError(target, errno);
    try {
        WriteAll(handle, bytes, target);
        if (::fchmod(handle, NewFileMode(targetPath)) != 0 || ::fsync(handle) != 0)
            RaiseOSError(target, errno);
    } catch (...) {
        ::close(handle);
        std::remove(pattern.constData());
        throw;
    }
    ::close(handle);
    return pattern;
}

void SyncFolder(const QString& file) {
    const int handle =
        ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

} // namespace

QString ParadoxCompanion(const QString& dataFile, const QString& extension) {
    const QFileInfo info(dataFile);
    const QString exact = info.completeBaseName() + QLatin1Char('.') + extension;
    const QStringList entries = SameBaseEntries(dataFile);
    QString found;
    for (const QString& entry : entries) {
        if (QFileInfo(entry).suffix().compare(extension, Qt::CaseInsensitive) != 0)
            continue;
        if (entry == exact || found.isEmpty())
            found = entry;
    }
    if (!found.isEmpty())
        return info.dir().filePath(found);
    const QString suffix = info.suffix();
    const bool lower = !suffix.isEmpty() && suffix == suffix.toLower() && suffix != suffix.toUpper();
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('.') +
                               (lower ? extension.toLower() : extension.toUpper()));
}

QStringList ParadoxFamilyFiles(const QString& dataFile) {
    return FamilyEntries(dataFile, IsFamilyExtension);
}

QStringList ParadoxSecondaryIndexFiles(const QString& dataFile) {
    return FamilyEntries(dataFile, IsSecondaryIndexExtension);
}

void WriteParadoxFamily(const std::vector<std::pair<QString, QByteArray>>& files, const QStringList& stale) {
    std::vector<QByteArray> temporaries;
    try {
        for (const auto& [target, bytes] : files)
            temporaries.push_back(WriteTemporary(target, bytes));
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (std::rename(temporaries[i].constData(), QFile::encodeName(files[i].first).constData()) != 0)
                RaiseOSError(files[i].first, errno);
            temporaries[i].clear();
        }
    } catch (...) {
        for (const QByteArray& temporary : temporaries)
            if (!temporary.isEmpty())
                std::remove(temporary.constData());
        throw;
    }
    for (const QString& file : stale)
        QFile::remove(file);
    if (!files.empty())
        SyncFolder(files.back().first);
}
