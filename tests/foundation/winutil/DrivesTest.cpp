/*
 * Checks the mount-table helpers: parsing mount-table text, classifying a mount by device and file
 * system, finding the drive type of a path and finding the first CD mount. These are tested with
 * given tables and with the running system's own table.
 */
#include "foundation/winutil/Drives.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Builds an entry from the device, mount point and file system, in that order.
TMountEntry Mount(const char* device, const char* mountPoint, const char* fileSystem) {
    return TMountEntry{QString::fromLatin1(device), QString::fromLatin1(mountPoint),
                       QString::fromLatin1(fileSystem)};
}

TEST(DrivesTest, MountTableLinesWithEscapes) {
    // The octal escapes in mount points are decoded: \040 becomes a space and \134 a backslash. A
    // line with too few fields and an empty line are dropped, leaving three entries.
    QList<TMountEntry> mounts = ParseMountTable("/dev/sda1 / ext4 rw,relatime 0 0\n"
                                                "/dev/sr0 /media/user/MY\\040DISC iso9660 ro,nosuid 0 0\n"
                                                "broken-line\n"
                                                "\n"
                                                "server:/share /mnt/a\\134b nfs4 rw 0 0\n");
    ASSERT_EQ(mounts.size(), 3);
    EXPECT_EQ(mounts[0].Device, QStringLiteral("/dev/sda1"));
    EXPECT_EQ(mounts[0].MountPoint, QStringLiteral("/"));
    EXPECT_EQ(mounts[0].FileSystem, QStringLiteral("ext4"));
    EXPECT_EQ(mounts[1].MountPoint, QStringLiteral("/media/user/MY DISC"));
    EXPECT_EQ(mounts[2].MountPoint, QStringLiteral("/mnt/a\\b"));
}

TEST(DrivesTest, DriveTypeOfEachKindOfMount) {
    // An optical device counts as CD-ROM even with "auto", and so does an iso9660 loop image.
    // Network file systems are remote, tmpfs is a RAM disk, and proc and sysfs are unknown. Other
    // file systems are fixed, even when the device does not exist.
    const std::vector<std::pair<TMountEntry, TDriveType>> cases = {
        {Mount("/dev/sr0", "/media/cd", "iso9660"), DRIVE_CDROM},
        {Mount("/dev/sr1", "/media/dvd", "udf"), DRIVE_CDROM},
        {Mount("/dev/sr0", "/media/cd", "auto"), DRIVE_CDROM},
        {Mount("/dev/loop3", "/mnt/image", "iso9660"), DRIVE_CDROM},
        {Mount("server:/share", "/mnt/nfs", "nfs4"), DRIVE_REMOTE},
        {Mount("//server/share", "/mnt/smb", "cifs"), DRIVE_REMOTE},
        {Mount("tmpfs", "/tmp", "tmpfs"), DRIVE_RAMDISK},
        {Mount("proc", "/proc", "proc"), DRIVE_UNKNOWN},
        {Mount("sysfs", "/sys", "sysfs"), DRIVE_UNKNOWN},
        {Mount("/dev/nosuchdisk9", "/home", "ext4"), DRIVE_FIXED},
        {Mount("overlay", "/", "overlay"), DRIVE_FIXED},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(DriveTypeOfMount(cases[i].first), cases[i].second);
    }
}

TEST(DrivesTest, DriveTypeOfAMountPoint) {
    const QList<TMountEntry> mounts = {Mount("/dev/nosuchdisk9", "/", "ext4"),
                                       Mount("/dev/sr0", "/media/cd", "iso9660"),
                                       Mount("tmpfs", "/media/cd", "tmpfs")};
    // Only an exact mount point matches, with a trailing slash allowed. A folder above or below a
    // mount point, or an empty path, gives DRIVE_NO_ROOT_DIR.
    const std::vector<std::pair<const char*, TDriveType>> cases = {
        {"/", DRIVE_FIXED},
        {"/media/cd", DRIVE_RAMDISK}, // the last mount on a mount point hides the ones before
        {"/media/cd/", DRIVE_RAMDISK},
        {"/media", DRIVE_NO_ROOT_DIR},
        {"/media/cd/sub", DRIVE_NO_ROOT_DIR},
        {"", DRIVE_NO_ROOT_DIR},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(DriveTypeOf(QString::fromLatin1(path), mounts), expected);
    }
}

TEST(DrivesTest, FindCDROMDriveGivesTheFirstCdOrNothing) {
    // The result is the mount point of the first CD entry in table order, here sr1 before sr0. A
    // table with no CD gives an empty string.
    EXPECT_EQ(
        FindCDROMDrive(QList<TMountEntry>{Mount("/dev/sda1", "/", "ext4"), Mount("tmpfs", "/tmp", "tmpfs")}),
        QString());
    EXPECT_EQ(FindCDROMDrive(QList<TMountEntry>{}), QString());
    EXPECT_EQ(FindCDROMDrive(QList<TMountEntry>{Mount("/dev/sda1", "/", "ext4"),
                                                Mount("/dev/sr1", "/media/second", "udf"),
                                                Mount("/dev/sr0", "/media/first", "iso9660")}),
              QStringLiteral("/media/second"));
}

TEST(DrivesTest, RunningSystemsMountTable) {
    // The root must be a known mount, and a new temporary folder is expected not to be a mount
    // point of its own. The CD check runs only when a CD is mounted.
    EXPECT_NE(DriveTypeOf(QStringLiteral("/")), DRIVE_NO_ROOT_DIR);
    TempDir dir;
    EXPECT_EQ(DriveTypeOf(dir.Path()), DRIVE_NO_ROOT_DIR);
    QString cd = FindCDROMDrive();
    if (!cd.isEmpty()) {
        EXPECT_EQ(DriveTypeOf(cd), DRIVE_CDROM);
    }
}

} // namespace
