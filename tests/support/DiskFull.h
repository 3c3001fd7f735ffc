#pragma once

#include <sys/resource.h>

#include <QString>
#include <QStringList>

// The names in a folder, hidden ones too, to see that a save leaves nothing behind.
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
