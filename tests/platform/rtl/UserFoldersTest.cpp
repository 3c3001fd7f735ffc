/*
 * Checks where the user's configuration, data and cache folders are found, and how a user file or
 * folder is first seeded from the copy in the program folder. Each test works inside a TempDir,
 * with environment variables set for its duration by TScopedVariable. A seeded file or folder is
 * copied only when the user has none; once there, it is left as the user keeps it.
 */
#include "platform/rtl/UserFolders.h"

#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

TEST(UserFolders, FollowTheXdgVariablesAndFallBackToTheHomeFolder) {
    TempDir dir;
    TScopedVariable home("HOME", dir.File(QStringLiteral("home")).toUtf8());
    TScopedVariable config("XDG_CONFIG_HOME", dir.File(QStringLiteral("config")).toUtf8());
    // An empty XDG_DATA_HOME and a relative XDG_CACHE_HOME are both passed over in favour of
    // HOME's ".local/share" and ".cache". An absolute XDG_CONFIG_HOME is used as given. Each
    // folder gets the program's own subfolder.
    TScopedVariable data("XDG_DATA_HOME", "");
    TScopedVariable cache("XDG_CACHE_HOME", "relative/cache");
    EXPECT_EQ(UserConfigFolder(), dir.File(QStringLiteral("config/brevanto")));
    EXPECT_EQ(UserDataFolder(), dir.File(QStringLiteral("home/.local/share/brevanto")));
    EXPECT_EQ(UserCacheFolder(), dir.File(QStringLiteral("home/.cache/brevanto")));
    // The folders exist after being asked for, so the calls create them.
    for (const QString& folder : {UserConfigFolder(), UserDataFolder(), UserCacheFolder()})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
}

TEST(UserFolders, AUserFileStartsAsACopyOfTheShippedOneAndStaysTheUsers) {
    TempDir dir;
    const QString shipped = dir.WriteFile(QStringLiteral("program/Event.dat"), "shipped");
    // The shipped file is made read-only, so the writable check below shows that the copy does not
    // keep the shipped permissions.
    QFile(shipped).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QString user = dir.File(QStringLiteral("user"));
    // The path of the user's file comes back whether or not anything was copied.
    const QString copy = SeededUserFile(user, QStringLiteral("Event.dat"), dir.File(QStringLiteral("program")));
    EXPECT_EQ(copy, user + QStringLiteral("/Event.dat"));
    EXPECT_EQ(dir.ReadFile(QStringLiteral("user/Event.dat")), QByteArray("shipped"));
    EXPECT_TRUE(QFileInfo(copy).isWritable());

    // The user's own copy is never replaced by the shipped one.
    dir.WriteFile(QStringLiteral("user/Event.dat"), "mine");
    SeededUserFile(user, QStringLiteral("Event.dat"), dir.File(QStringLiteral("program")));
    EXPECT_EQ(dir.ReadFile(QStringLiteral("user/Event.dat")), QByteArray("mine"));

    // Nothing shipped: the path is given and no file made.
    const QString none = SeededUserFile(user, QStringLiteral("none.INI"), dir.File(QStringLiteral("program")));
    EXPECT_EQ(none, user + QStringLiteral("/none.INI"));
    EXPECT_FALSE(QFileInfo::exists(none));
}

TEST(UserFolders, AUserFolderStartsAsACopyOfTheShippedTreeWithItsFileTimes) {
    TempDir dir;
    const QString shipped = dir.WriteFile(QStringLiteral("program/Template/Party.DTP"), "party");
    dir.WriteFile(QStringLiteral("program/Template/Error/Bad.DTP"), "bad");
    // A whole second is used so the copied time can be compared exactly.
    const QDateTime moment(QDate(2020, 5, 17), QTime(10, 30, 0));
    {
        QFile file(shipped);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(moment, QFileDevice::FileModificationTime));
    }
    const QString user = dir.File(QStringLiteral("user"));
    // What a copy cut short left beside the user's folder is made again whole.
    dir.WriteFile(QStringLiteral("user/Template.~seed/Half.DTP"), "half");
    const QString copy = SeededUserFolder(user, QStringLiteral("Template"), dir.File(QStringLiteral("program")));
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("/Half.DTP")));
    EXPECT_FALSE(QFileInfo::exists(user + QStringLiteral("/Template.~seed")));
    EXPECT_EQ(copy, user + QStringLiteral("/Template"));
    EXPECT_EQ(dir.ReadFile(QStringLiteral("user/Template/Party.DTP")), QByteArray("party"));
    EXPECT_EQ(dir.ReadFile(QStringLiteral("user/Template/Error/Bad.DTP")), QByteArray("bad"));
    // The copy keeps the shipped file's modification time.
    EXPECT_EQ(QFileInfo(copy + QStringLiteral("/Party.DTP")).lastModified(), moment);

    // The user's folder, once there, is the user's: nothing is copied again.
    QFile::remove(copy + QStringLiteral("/Party.DTP"));
    SeededUserFolder(user, QStringLiteral("Template"), dir.File(QStringLiteral("program")));
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("/Party.DTP")));

    // Nothing shipped: an empty folder of the user's own.
    EXPECT_TRUE(QFileInfo(SeededUserFolder(user, QStringLiteral("None"), dir.File(QStringLiteral("program")))).isDir());
}

} // namespace
