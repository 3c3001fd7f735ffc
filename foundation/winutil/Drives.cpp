/*
 * Classifies mount-table entries as drive types and finds mount points by type. Both lookups come
 * in two forms: one takes an explicit table, and the other reads MountTable() afresh on each call.
 */
#include "foundation/winutil/Drives.h"

#include <QDir>
#include <QSet>

namespace {

// File-system names as the mount table gives them, matched exactly and case-sensitively.
const QSet<QString> CdromFileSystems = {QStringLiteral("iso9660"), QStringLiteral("udf")};
const QSet<QString> RemoteFileSystems = {
    QStringLiteral("nfs"),       QStringLiteral("nfs4"),       QStringLiteral("cifs"),
    QStringLiteral("smb3"),      QStringLiteral("smbfs"),      QStringLiteral("ncpfs"),
    QStringLiteral("afs"),       QStringLiteral("9p"),         QStringLiteral("ceph"),
    QStringLiteral("glusterfs"), QStringLiteral("fuse.sshfs"), QStringLiteral("davfs")};
const QSet<QString> RamFileSystems = {QStringLiteral("tmpfs"), QStringLiteral("ramfs")};
const QSet<QString> KernelFileSystems = {
    QStringLiteral("proc"),       QStringLiteral("sysfs"),       QStringLiteral("devpts"),
    QStringLiteral("devtmpfs"),   QStringLiteral("cgroup"),      QStringLiteral("cgroup2"),
    QStringLiteral("securityfs"), QStringLiteral("debugfs"),     QStringLiteral("tracefs"),
    QStringLiteral("mqueue"),     QStringLiteral("pstore"),      QStringLiteral("bpf"),
    QStringLiteral("configfs"),   QStringLiteral("fusectl"),     QStringLiteral("hugetlbfs"),
    QStringLiteral("autofs"),     QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"),
    QStringLiteral("nsfs"),       QStringLiteral("rpc_pipefs"),  QStringLiteral("selinuxfs")};

// cleanPath drops a trailing slash and doubled slashes, so "/media/disc/" and "/media//disc" both
// become "/media/disc".
QString CleanMountPoint(const QString& path) {
    return QDir::cleanPath(path);
}

} // namespace

TDriveType DriveTypeOfMount(const TMountEntry& mount) {
    const QString& fs = mount.FileSystem;
    // The order decides overlaps: a CD-ROM test wins over everything, and a "//" device counts as
    // remote even with an unlisted file system.
    if (CdromFileSystems.contains(fs) || mount.Device.startsWith(QStringLiteral("/dev/sr")))
        return DRIVE_CDROM;
    if (RemoteFileSystems.contains(fs) || mount.Device.startsWith(QStringLiteral("//")))
        return DRIVE_REMOTE;
    if (RamFileSystems.contains(fs))
        return DRIVE_RAMDISK;
    // Kernel file systems are settled here, so IsRemovableDevice is asked only about the remaining
    // devices.
    if (KernelFileSystems.contains(fs))
        return DRIVE_UNKNOWN;
    if (IsRemovableDevice(mount.Device))
        return DRIVE_REMOVABLE;
    return DRIVE_FIXED;
}

TDriveType DriveTypeOf(const QString& mountPoint, const QList<TMountEntry>& mounts) {
    if (mountPoint.isEmpty())
        return DRIVE_NO_ROOT_DIR;
    QString wanted = CleanMountPoint(mountPoint);
    // Scanned from the end, so when two entries share a mount point the later one, which covers
    // the earlier, decides.
    for (qsizetype i = mounts.size() - 1; i >= 0; --i) {
        if (CleanMountPoint(mounts[i].MountPoint) == wanted)
            return DriveTypeOfMount(mounts[i]);
    }
    return DRIVE_NO_ROOT_DIR;
}

TDriveType DriveTypeOf(const QString& mountPoint) {
    return DriveTypeOf(mountPoint, MountTable());
}

QString FindCDROMDrive(const QList<TMountEntry>& mounts) {
    // Table order, so with two discs the earlier-listed one is returned.
    for (const TMountEntry& mount : mounts) {
        if (DriveTypeOfMount(mount) == DRIVE_CDROM)
            return mount.MountPoint;
    }
    return QString();
}

QString FindCDROMDrive() {
    return FindCDROMDrive(MountTable());
}
