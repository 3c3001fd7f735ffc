#include "foundation/winutil/IconThemeCache.h"

#include <cstring>
#include <memory>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace {

constexpr quint16 MajorVersion = 1;
constexpr quint32 NoIcon = 0xFFFFFFFF;
// More links than a chain of a real cache has: a damaged chain that loops ends.
constexpr int LongestChain = 100000;

// The cache's hash of an icon name: its bytes taken as signed characters.
quint32 NameHash(const QByteArray& name) {
    if (name.isEmpty())
        return 0;
    quint32 hash = quint32(qint32(static_cast<signed char>(name[0])));
    for (qsizetype i = 1; i < name.size(); ++i)
        hash = (hash << 5) - hash + quint32(qint32(static_cast<signed char>(name[i])));
    return hash;
}

// The theme folder, open to ask about what it holds by relative names: the cache
// checks every subfolder it lists, which a walk of each whole path makes slower.
class TFolderHandle {
public:
    explicit TFolderHandle(const QString& folder)
        : FHandle(::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    ~TFolderHandle() {
        if (FHandle >= 0)
            ::close(FHandle);
    }
    TFolderHandle(const TFolderHandle&) = delete;
    TFolderHandle& operator=(const TFolderHandle&) = delete;

    bool IsOpen() const { return FHandle >= 0; }
    // The status of name inside the folder ("." for the folder itself); nothing when
    // it cannot be asked.
    std::optional<struct stat> Status(const char* name) const {
        struct stat info {};
        if (::fstatat(FHandle, name, &info, 0) != 0)
            return std::nullopt;
        return info;
    }

private:
    int FHandle;
};

// When it was last changed, in nanoseconds since the epoch: a plain stat, as a
// file date in local time costs far more than the question.
qint64 ChangedAt(const struct stat& info) {
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

} // namespace

TIconThemeCache::TIconThemeCache(const QString& themeFolder) {
    FValid = Read(themeFolder);
    if (!FValid) {
        FData.clear();
        FFile.reset();
        FFolders.clear();
    }
}

bool TIconThemeCache::Read(const QString& themeFolder) {
    const TFolderHandle folder(themeFolder);
    if (!folder.IsOpen())
        return false;
    const std::optional<struct stat> cache = folder.Status("icon-theme.cache");
    if (!cache || !S_ISREG(cache->st_mode))
        return false;
    const qint64 written = ChangedAt(*cache);
    // A folder that cannot be asked is taken as not changed since.
    const auto changedSince = [&](const char* name) {
        const std::optional<struct stat> changed = folder.Status(name);
        return changed && ChangedAt(*changed) > written;
    };
    if (changedSince("."))
        return false;
    // Mapped, not read: a look-up touches a few of its pages. The cache tool
    // writes a new file and renames it, so the mapped one stays as it was.
    auto file = std::make_shared<QFile>(themeFolder + QStringLiteral("/icon-theme.cache"));
    if (!file->open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file->size();
    const uchar* mapped = size > 0 ? file->map(0, size) : nullptr;
    if (!mapped)
        return false;
    FFile = std::move(file);
    FData = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size);
    quint16 major = 0;
    quint32 folderList = 0, folderCount = 0;
    if (!Read16(0, major) || major != MajorVersion || !Read32(4, FHashOffset) || !Read32(8, folderList) ||
        !Read32(folderList, folderCount))
        return false;
    for (quint32 i = 0; i < folderCount; ++i) {
        quint32 nameOffset = 0;
        if (!Read32(folderList + 4 + 4 * i, nameOffset))
            return false;
        const char* name = StringAt(nameOffset);
        if (!name)
            return false;
        FFolders.append(QString::fromUtf8(name));
        // A subfolder changed after the cache was written may hold icons it lacks.
        if (changedSince(name))
            return false;
    }
    return Read32(FHashOffset, FBuckets) && FBuckets > 0;
}

QHash<QString, int> TIconThemeCache::Find(const QString& name) const {
    QHash<QString, int> found;
    if (!FValid)
        return found;
    const QByteArray key = name.toUtf8();
    quint32 icon = 0;
    if (!Read32(FHashOffset + 4 + 4 * (NameHash(key) % FBuckets), icon))
        return found;
    for (int links = 0; icon != NoIcon && links < LongestChain; ++links) {
        quint32 next = 0, nameOffset = 0, images = 0;
        if (!Read32(icon, next) || !Read32(icon + 4, nameOffset) || !Read32(icon + 8, images))
            return found;
        const char* iconName = StringAt(nameOffset);
        if (iconName && key == iconName) {
            quint32 count = 0;
            if (!Read32(images, count))
                return found;
            for (quint32 i = 0; i < count; ++i) {
                quint16 folder = 0, kinds = 0;
                if (!Read16(images + 4 + 8 * i, folder) || !Read16(images + 6 + 8 * i, kinds) ||
                    folder >= FFolders.size())
                    return found;
                found[FFolders[folder]] |= kinds & (Xpm | Svg | Png);
            }
            return found;
        }
        icon = next;
    }
    return found;
}

bool TIconThemeCache::Read16(quint32 offset, quint16& value) const {
    if (quint64(offset) + 2 > quint64(FData.size()))
        return false;
    const auto* bytes = reinterpret_cast<const uchar*>(FData.constData()) + offset;
    value = quint16(bytes[0] << 8 | bytes[1]);
    return true;
}

bool TIconThemeCache::Read32(quint32 offset, quint32& value) const {
    if (quint64(offset) + 4 > quint64(FData.size()))
        return false;
    const auto* bytes = reinterpret_cast<const uchar*>(FData.constData()) + offset;
    value = quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
    return true;
}

const char* TIconThemeCache::StringAt(quint32 offset) const {
    if (offset >= quint32(FData.size()))
        return nullptr;
    const char* start = FData.constData() + offset;
    return memchr(start, 0, size_t(FData.size()) - offset) ? start : nullptr;
}
