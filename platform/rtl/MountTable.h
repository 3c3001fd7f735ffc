#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One line of the mount table.
struct TMountEntry {
    QString Device;
    QString MountPoint;
    QString FileSystem;
};

// The entries of a mount table in the format of /proc/self/mounts ("\040" and the
// other octal escapes decoded); malformed lines are skipped.
QList<TMountEntry> ParseMountTable(const QByteArray& text);
// The running system's mount table.
QList<TMountEntry> MountTable();
// Whether the kernel marks the disk that holds device ("/dev/sdb1") removable (a
// partition's flag is its disk's); false for anything that is no device node.
bool IsRemovableDevice(const QString& device);
