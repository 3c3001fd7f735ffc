#pragma once

#include "platform/rtl/MountTable.h"

#include <QList>
#include <QString>

// Drives are mount points: "/", "/home", "/media/user/DISC" ...

enum TDriveType : int {
    DRIVE_UNKNOWN = 0,
    DRIVE_NO_ROOT_DIR = 1,
    DRIVE_REMOVABLE = 2,
    DRIVE_FIXED = 3,
    DRIVE_REMOTE = 4,
    DRIVE_CDROM = 5,
    DRIVE_RAMDISK = 6
};

// The kind of drive of one mount: CD-ROM for the iso9660 and udf file systems and
// the /dev/sr devices; remote for network file systems; RAM disk for tmpfs and
// ramfs; removable for a block device the kernel marks removable; fixed for other
// devices and file systems; unknown for the kernel's own file systems (proc, sysfs
// ...).
TDriveType DriveTypeOfMount(const TMountEntry& mount);

// The drive type of the mount point mountPoint ("/media/disc" and "/media/disc/"
// are the same); DRIVE_NO_ROOT_DIR when nothing is mounted there. The last mount
// on a mount point is the one seen.
TDriveType DriveTypeOf(const QString& mountPoint, const QList<TMountEntry>& mounts);
TDriveType DriveTypeOf(const QString& mountPoint);

// The mount point of the first CD-ROM in the mount table; empty when there is none.
QString FindCDROMDrive(const QList<TMountEntry>& mounts);
QString FindCDROMDrive();
