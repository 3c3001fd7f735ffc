#pragma once

#include "platform/ini/CustomIniFile.h"

#include <memory>
#include <sys/resource.h>
#include <vector>

#include <QString>
#include <QStringList>

inline QString Str(const char* text) {
    return QString::fromUtf8(text);
}

inline QStringList Strs(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list.append(Str(text));
    return list;
}

// Both kinds of INI file on one file name, so each behaviour is checked for both.
enum class TIniKind { File, Memory };
inline constexpr TIniKind AllIniKinds[] = {TIniKind::File, TIniKind::Memory};

const char* KindName(TIniKind kind);
std::unique_ptr<TCustomIniFile> OpenIni(TIniKind kind, const QString& fileName);

// The names in a folder, to see that a save leaves nothing behind.
QStringList FolderEntries(const QString& folder);

// Makes every write past limit bytes fail with EFBIG while it lives, the way a
// full disk makes a save fail midway.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};
