/*
 * Tests DefaultApplicationFile, which gives the path of the desktop entry chosen for a MIME type,
 * or an empty string. The fixture points XDG_CONFIG_HOME and XDG_DATA_HOME into the test's folder,
 * which holds the user's mimeapps.list files and entries, while TFakeDesktop stands for the
 * system's folders. The cases cover the order of lists, passing over unusable defaults, falling
 * back to added or declaring entries, and entry ids from subfolders.
 */
#include "platform/mail/MimeApps.h"

#include "tests/support/FakeDesktop.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// The MIME type under which mailto handlers are listed.
const QString Mailto = QStringLiteral("x-scheme-handler/mailto");

// The user's folders and the system's, all of the test's own.
class MimeAppsTest : public ::testing::Test {
protected:
    // The default lines give an Exec but declare no MIME type, so the entry is found only through
    // a list.
    QString UserEntry(const QString& id, const QByteArray& lines = "Exec=mail %u") const {
        return FDir.WriteFile(QStringLiteral("home-data/applications/") + id, "[Desktop Entry]\n" + lines + "\n");
    }
    void UserList(const QString& name, const QByteArray& text) const {
        FDir.WriteFile(QStringLiteral("home-config/") + name, text);
    }

    TempDir FDir;
    // Members are built in declaration order, so FDir exists before these point the user's config
    // and data folders inside it.
    TScopedVariable FConfigHome{"XDG_CONFIG_HOME", QFile::encodeName(FDir.File(QStringLiteral("home-config")))};
    TScopedVariable FDataHome{"XDG_DATA_HOME", QFile::encodeName(FDir.File(QStringLiteral("home-data")))};
    TFakeDesktop FDesktop{FDir.File(QStringLiteral("system"))};
};

TEST_F(MimeAppsTest, NoApplicationForTheType) {
    FDesktop.AddApplication(QStringLiteral("viewer.desktop"), "Exec=viewer %f\nMimeType=image/png;");
    // An entry for other types only gives an empty string.
    EXPECT_EQ(DefaultApplicationFile(Mailto), QString());
}

TEST_F(MimeAppsTest, TheUsersDefaultComesBeforeTheSystems) {
    FDesktop.AddApplication(QStringLiteral("system-mail.desktop"), "Exec=a %u");
    const QString mine = UserEntry(QStringLiteral("my-mail.desktop"));
    FDesktop.SetDefault(Mailto, QStringLiteral("system-mail.desktop"));
    EXPECT_EQ(DefaultApplicationFile(Mailto), FDesktop.DataFolder() + "/applications/system-mail.desktop");
    UserList(QStringLiteral("mimeapps.list"), "[Default Applications]\nx-scheme-handler/mailto=my-mail.desktop\n");
    // Once the user's mimeapps.list names a default, it is chosen over the system's.
    EXPECT_EQ(DefaultApplicationFile(Mailto), mine);
}

TEST_F(MimeAppsTest, TheCurrentDesktopsListComesFirst) {
    UserEntry(QStringLiteral("common.desktop"));
    const QString own = UserEntry(QStringLiteral("own.desktop"));
    UserList(QStringLiteral("mimeapps.list"), "[Default Applications]\nx-scheme-handler/mailto=common.desktop\n");
    UserList(QStringLiteral("lxqt-mimeapps.list"), "[Default Applications]\nx-scheme-handler/mailto=own.desktop\n");
    // With a current desktop set, the list named by its lowercased name before "-mimeapps.list" is
    // read ahead of the plain one.
    TScopedVariable desktop("XDG_CURRENT_DESKTOP", "LXQt");
    EXPECT_EQ(DefaultApplicationFile(Mailto), own);
}

TEST_F(MimeAppsTest, ADefaultThatIsNotInstalledOrUsableIsPassedOver) {
    UserEntry(QStringLiteral("hidden.desktop"), "Exec=x %u\nHidden=true");
    UserEntry(QStringLiteral("missing-program.desktop"), "Exec=x %u\nTryExec=no-such-program-here");
    const QString usable = UserEntry(QStringLiteral("usable.desktop"));
    UserList(QStringLiteral("mimeapps.list"),
             "[Default Applications]\n"
             "x-scheme-handler/mailto=gone.desktop;hidden.desktop;missing-program.desktop;usable.desktop;\n");
    // The ids are tried in order: the first is not installed, the second is hidden and the third's
    // TryExec is not found, so the fourth is chosen.
    EXPECT_EQ(DefaultApplicationFile(Mailto), usable);
}

TEST_F(MimeAppsTest, WithoutADefaultAnAddedOrDeclaringApplication) {
    // Declared by the entry only.
    const QString declaring =
        FDesktop.AddApplication(QStringLiteral("declaring.desktop"), "Exec=d %u\nMimeType=x-scheme-handler/mailto;");
    // With no default set, an entry whose MimeType lists the type is chosen.
    EXPECT_EQ(DefaultApplicationFile(Mailto), declaring);
    // Added by a list comes first.
    const QString added = UserEntry(QStringLiteral("added.desktop"));
    UserList(QStringLiteral("mimeapps.list"), "[Added Associations]\nx-scheme-handler/mailto=added.desktop;\n");
    EXPECT_EQ(DefaultApplicationFile(Mailto), added);
    // Removed associations take both away.
    UserList(QStringLiteral("mimeapps.list"),
             "[Added Associations]\nx-scheme-handler/mailto=added.desktop;\n"
             "[Removed Associations]\nx-scheme-handler/mailto=added.desktop;declaring.desktop;\n");
    // Nothing else is left for the type, so the result is empty.
    EXPECT_EQ(DefaultApplicationFile(Mailto), QString());
}

TEST_F(MimeAppsTest, EntriesInSubfoldersHaveDashedIdsAndTheUsersEntryWins) {
    const QString nested = FDesktop.AddApplication(QStringLiteral("suite/mail.desktop"), "Exec=s %u");
    FDesktop.SetDefault(Mailto, QStringLiteral("suite-mail.desktop"));
    // The entry in the suite subfolder answers to the id suite-mail.desktop.
    EXPECT_EQ(DefaultApplicationFile(Mailto), nested);
    const QString mine = UserEntry(QStringLiteral("suite-mail.desktop"), "Exec=mine %u");
    // A user entry with the same id is chosen over the system's.
    EXPECT_EQ(DefaultApplicationFile(Mailto), mine);
}

} // namespace
