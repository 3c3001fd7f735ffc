/*
 * Checks TSession: aliases read from an alias file, their paths and default drivers, how database
 * names resolve to folders, the password list and the private folder. The fixture writes one alias
 * file into a temporary folder and points a session of its own at it, so these tests leave the
 * shared Session() alone. The alias sections cover a relative path, an absolute one, one with a
 * backslash, "." and one without a path. Tests that change the current folder put it back at their
 * end.
 */
#include "platform/db/Session.h"

#include "platform/db/core/DBExceptions.h"
#include "tests/platform/db/support/EngineErrors.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// A session of its own over an alias file in a test folder.
class SessionTest : public testing::Test {
protected:
    void SetUp() override {
        // The Brevlin path is built from the test folder, so it is absolute. The other paths are
        // relative to the alias file's folder, and the Texts path uses a backslash that must come
        // back as a slash.
        Dir.WriteFile(QStringLiteral("Aliases.ini"), "[qla]\r\n"
                                                     "PATH=Catalogs\r\n"
                                                     "DEFAULT DRIVER=PARADOX\r\n"
                                                     "[Brevlin]\r\n"
                                                     "PATH=" +
                                                         QFile::encodeName(Dir.Path()) +
                                                         "/Phrases\r\n"
                                                         "[Texts]\r\n"
                                                         "PATH=sub\\texts\r\n"
                                                         "DEFAULT DRIVER=asciidrv\r\n"
                                                         "[Bases]\r\n"
                                                         "PATH=.\r\n"
                                                         "DEFAULT DRIVER=DBASE\r\n"
                                                         "[Fox]\r\n"
                                                         "PATH=.\r\n"
                                                         "DEFAULT DRIVER=FOXPRO\r\n"
                                                         "[NoPath]\r\n"
                                                         "DEFAULT DRIVER=PARADOX\r\n");
        // Set only after the file is written, so the session reads the whole file.
        Own.SetConfigFile(Dir.File(QStringLiteral("Aliases.ini")));
    }

    TempDir Dir;
    TSession Own;
};

TEST_F(SessionTest, AliasesComeFromTheAliasFile) {
    // Names come back in the order of the file's sections, with their case as written. Lookups
    // ignore case, and an empty name is never an alias.
    EXPECT_EQ(Own.GetAliasNames(),
              QStringList({QStringLiteral("qla"), QStringLiteral("Brevlin"), QStringLiteral("Texts"),
                           QStringLiteral("Bases"), QStringLiteral("Fox"), QStringLiteral("NoPath")}));
    EXPECT_TRUE(Own.IsAlias(QStringLiteral("QLA")));
    EXPECT_TRUE(Own.IsAlias(QStringLiteral("brevlin")));
    EXPECT_FALSE(Own.IsAlias(QStringLiteral("other")));
    EXPECT_FALSE(Own.IsAlias(QString()));
}

TEST_F(SessionTest, AliasPathsAreRelativeToTheAliasFileOrAbsolute) {
    EXPECT_EQ(Own.AliasPath(QStringLiteral("qla")), Dir.File(QStringLiteral("Catalogs")));
    EXPECT_EQ(Own.AliasPath(QStringLiteral("BREVLIN")), Dir.File(QStringLiteral("Phrases")));
    EXPECT_EQ(Own.AliasPath(QStringLiteral("texts")), Dir.File(QStringLiteral("sub/texts")));
    // "." resolves to the alias file's folder itself, with nothing after it.
    EXPECT_EQ(Own.AliasPath(QStringLiteral("Bases")), Dir.Path());
}

TEST_F(SessionTest, UnknownAliasesAndAliasesWithoutAPathAreUnknownDatabases) {
    for (const QString& name : {QStringLiteral("other"), QStringLiteral("NoPath")}) {
        // An unknown name and a section without PATH give the same error code and the same message
        // form.
        const EDBEngineError error = EngineErrorOf([&] { Own.AliasPath(name); });
        EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::UnknownDatabase));
        EXPECT_EQ(error.Message(), QStringLiteral("Unknown database.\nAlias: ") + name);
    }
    EXPECT_THROW(Own.AliasDefaultDriver(QStringLiteral("other")), EDBEngineError);
}

TEST_F(SessionTest, AliasesNameTheirDefaultDriver) {
    EXPECT_EQ(Own.AliasDefaultDriver(QStringLiteral("qla")), TTableType::ttParadox);
    EXPECT_EQ(Own.AliasDefaultDriver(QStringLiteral("Texts")), TTableType::ttASCII);
    EXPECT_EQ(Own.AliasDefaultDriver(QStringLiteral("Bases")), TTableType::ttDBase);
    EXPECT_EQ(Own.AliasDefaultDriver(QStringLiteral("Fox")), TTableType::ttFoxPro);
    // An alias without DEFAULT DRIVER gives ttDefault. Driver names match whatever their case, as
    // the lower-case "asciidrv" shows.
    EXPECT_EQ(Own.AliasDefaultDriver(QStringLiteral("Brevlin")), TTableType::ttDefault);
}

TEST_F(SessionTest, DatabaseNamesResolveToFolders) {
    QDir(Dir.Path()).mkdir(QStringLiteral("Cards"));
    const QString current = QDir::currentPath();
    // Relative and blank names resolve against the current folder, so it is moved to the test
    // folder. Every check below is non-fatal, so the restore at the end is reached even when one
    // fails.
    QDir::setCurrent(Dir.Path());
    EXPECT_EQ(Own.ResolveDatabase(QStringLiteral("qla")), Dir.File(QStringLiteral("Catalogs")));
    EXPECT_EQ(Own.ResolveDatabase(QString()), QDir::currentPath());
    EXPECT_EQ(Own.ResolveDatabase(QStringLiteral("  ")), QDir::currentPath());
    // A backslashed path to an existing folder comes back with slashes. An existing relative
    // folder and an absolute path that does not exist are both returned as given. "nothing", which
    // is neither an alias nor an existing folder, is refused.
    EXPECT_EQ(Own.ResolveDatabase(Dir.Path() + QStringLiteral("\\Cards")), Dir.File(QStringLiteral("Cards")));
    EXPECT_EQ(Own.ResolveDatabase(QStringLiteral("Cards")), QStringLiteral("Cards"));
    EXPECT_EQ(Own.ResolveDatabase(QStringLiteral("/no/such/folder")), QStringLiteral("/no/such/folder"));
    EXPECT_THROW(Own.ResolveDatabase(QStringLiteral("nothing")), EDBEngineError);
    QDir::setCurrent(current);
}

TEST_F(SessionTest, AMissingAliasFileHasNoAliases) {
    // A missing file gives an empty list, not an error.
    Own.SetConfigFile(Dir.File(QStringLiteral("none.ini")));
    EXPECT_TRUE(Own.GetAliasNames().isEmpty());
    EXPECT_FALSE(Own.IsAlias(QStringLiteral("qla")));
}

TEST(Session, TheDefaultAliasFileIsInTheProgramFolder) {
    TSession session;
    EXPECT_EQ(session.ConfigFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/Aliases.ini"));
}

TEST(Session, PasswordsAreKeptOnce) {
    TSession session;
    // Duplicates and the empty password are dropped, and the rest keep the order they were first
    // added in. RemovePassword takes one name; RemoveAllPasswords takes the rest.
    session.AddPassword(QStringLiteral("tulvor"));
    session.AddPassword(QStringLiteral("other"));
    session.AddPassword(QStringLiteral("tulvor"));
    session.AddPassword(QString());
    EXPECT_EQ(session.Passwords(), QStringList({QStringLiteral("tulvor"), QStringLiteral("other")}));
    session.RemovePassword(QStringLiteral("tulvor"));
    EXPECT_EQ(session.Passwords(), QStringList({QStringLiteral("other")}));
    session.RemoveAllPasswords();
    EXPECT_TRUE(session.Passwords().isEmpty());
}

TEST(Session, ThePrivateFolderIsAFolderOfItsOwnInTheTemporaryFolder) {
    QString folder;
    {
        TSession session;
        // The folder exists once PrivateDir returns it, and later calls return the same one.
        // Destroying the session at the closing brace removes it.
        folder = session.PrivateDir();
        EXPECT_TRUE(folder.startsWith(QDir::tempPath() + QStringLiteral("/")));
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_EQ(session.PrivateDir(), folder);
    }
    EXPECT_FALSE(QFileInfo::exists(folder)) << "removed with the session";
}

TEST(Session, OnlyAnExistingWritableAbsoluteFolderCanBeThePrivateFolder) {
    TempDir dir;
    TSession session;
    const QString former = session.PrivateDir();
    // Each refused name raises OSError and leaves the former folder in place: a drive root, a
    // relative name, an empty one, a missing folder and a plain file.
    for (const QString& refused :
         {QStringLiteral("c:\\"), QStringLiteral("relative"), QString(), dir.File(QStringLiteral("missing")),
          dir.WriteFile(QStringLiteral("file"), "x")}) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_EQ(EngineErrorCode([&] { session.SetPrivateDir(refused); }), TDBErrorCode::OSError);
        EXPECT_EQ(session.PrivateDir(), former);
    }
    // A trailing slash is accepted and stripped from the stored folder.
    session.SetPrivateDir(dir.Path() + QStringLiteral("/"));
    EXPECT_EQ(session.PrivateDir(), dir.Path());
}

} // namespace
