/*
 * Checks LocateTable, which turns a database name, a table name and a requested type into a data
 * file, a folder, a table type and whether the file exists. The first test switches the session to
 * its own alias file and makes that file's folder current. It then runs a table of cases over
 * extensions, letter case, aliases and folders. The other tests cover folders given in either
 * name, and the names that are refused.
 */
#include "platform/db/TableLocator.h"

#include "platform/db/core/DBConsts.h"
#include "tests/platform/db/table/DataTableTestSupport.h"

#include <QDir>

namespace {

struct LocateCase {
    const char* Database;
    const char* Table;
    TTableType Type;
    // The data file within the test's folder, the type found, whether it exists.
    const char* DataFile;
    TTableType Found;
    bool Exists;
};

TEST(TableLocator, NamesResolveToAFileAndAType) {
    using T = TTableType;
    // Alias paths are relative to the alias file's folder, so "." is the test folder and bases
    // points at its sub folder.
    AliasFile aliases("[brevlin]\r\nPATH=.\r\n[texts]\r\nPATH=.\r\nDEFAULT DRIVER=ASCIIDRV\r\n"
                      "[bases]\r\nPATH=sub\r\nDEFAULT DRIVER=DBASE\r\n");
    const TempDir& dir = aliases.Dir();
    QDir(dir.Path()).mkdir(QStringLiteral("sub"));
    dir.WriteFile(QStringLiteral("lablist.db"), "");
    // Merge.db and MERGE.DB differ only in case. The rows show that an exact match is taken first,
    // and that "merge.DB" resolves to MERGE.DB.
    dir.WriteFile(QStringLiteral("Merge.db"), "");
    dir.WriteFile(QStringLiteral("MERGE.DB"), "");
    dir.WriteFile(QStringLiteral("sub/Addr.Dbf"), "");
    // Without an extension, the name gets the default extension of the type found: .DB, or .TXT
    // for the texts alias or ttASCII. An unknown extension keeps the name and gives ttParadox. An
    // explicit type wins over the extension, as "names.db" with ttASCII shows.
    const LocateCase cases[] = {
        {"", "MERGE.DB", T::ttDefault, "MERGE.DB", T::ttParadox, true},
        {"", "Merge.db", T::ttDefault, "Merge.db", T::ttParadox, true},
        {"", "merge.DB", T::ttDefault, "MERGE.DB", T::ttParadox, true},
        {"", "LABLIST.DB", T::ttDefault, "lablist.db", T::ttParadox, true},
        {"", "new.db", T::ttDefault, "new.db", T::ttParadox, false},
        {"", "phrase", T::ttDefault, "phrase.DB", T::ttParadox, false},
        {"", "TEMP", T::ttDefault, "TEMP.DB", T::ttParadox, false},
        {"", "list.dbf", T::ttDefault, "list.dbf", T::ttDBase, false},
        {"", "list.DBF", T::ttFoxPro, "list.DBF", T::ttFoxPro, false},
        {"", "names.txt", T::ttDefault, "names.txt", T::ttASCII, false},
        {"", "names.TXTX", T::ttDefault, "names.TXTX", T::ttParadox, false},
        {"", "names.abc", T::ttDefault, "names.abc", T::ttParadox, false},
        {"", "names", T::ttASCII, "names.TXT", T::ttASCII, false},
        {"", "names.db", T::ttASCII, "names.db", T::ttASCII, false},
        {"brevlin", "phrase", T::ttDefault, "phrase.DB", T::ttParadox, false},
        {"TEXTS", "addr", T::ttDefault, "addr.TXT", T::ttASCII, false},
        {"bases", "addr", T::ttDefault, "sub/Addr.Dbf", T::ttDBase, true},
        {"bases", "addr.db", T::ttDefault, "sub/addr.db", T::ttParadox, false},
        {"", "sub\\addr.dbf", T::ttDefault, "sub/Addr.Dbf", T::ttDBase, true},
    };
    const QString current = QDir::currentPath();
    // The empty database name resolves against the current folder, so it is set to the test folder
    // and restored after the loop. The checks are non-fatal, so the restore always runs.
    QDir::setCurrent(dir.Path());
    for (const LocateCase& c : cases) {
        SCOPED_TRACE(std::string(c.Database) + " " + c.Table);
        const TTableLocation location =
            LocateTable(QString::fromLatin1(c.Database), QString::fromLatin1(c.Table), c.Type);
        // cleanPath folds "." parts, so a "." carried from an alias path does not spoil the
        // comparison.
        EXPECT_EQ(QDir::cleanPath(location.DataFile), dir.File(QString::fromLatin1(c.DataFile)));
        EXPECT_EQ(location.Type, c.Found);
        EXPECT_EQ(location.Exists, c.Exists);
    }
    QDir::setCurrent(current);
}

TEST(TableLocator, AFolderInTheDatabaseNameOrTheTableNameIsUsed) {
    TempDir dir;
    dir.WriteFile(QStringLiteral("A.TXT"), "");
    const TTableLocation byDatabase =
        LocateTable(dir.Path().replace(u'/', u'\\'), QStringLiteral("a.txt"), TTableType::ttDefault);
    EXPECT_EQ(byDatabase.DataFile, dir.File(QStringLiteral("A.TXT")));
    EXPECT_EQ(byDatabase.Folder, dir.Path());
    const TTableLocation byTable =
        LocateTable(QStringLiteral("/elsewhere"), dir.File(QStringLiteral("a.txt")), TTableType::ttDefault);
    EXPECT_EQ(byTable.DataFile, dir.File(QStringLiteral("A.TXT")));
    EXPECT_TRUE(byTable.Exists);
}

TEST(TableLocator, NamesThatNameNoTableAreRefused) {
    // A blank table name gives NoSuchTable with the SNoTableName text.
    const EDBEngineError error =
        EngineErrorOf([] { LocateTable(QString(), QStringLiteral("  "), TTableType::ttDefault); });
    EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::NoSuchTable));
    EXPECT_EQ(error.Message(), QString::fromLatin1(SNoTableName));
    // An .MDB name in either case is refused as an unknown table type.
    for (const char* access : {"DATA.MDB", "data.mdb"}) {
        EXPECT_EQ(EngineErrorCode(
                      [&] { LocateTable(QString(), QString::fromLatin1(access), TTableType::ttDefault); }),
                  TDBErrorCode::UnknownTableType);
    }
    // The alias file keeps this check off the program folder's aliases. "unknown" is then neither
    // an alias nor a folder.
    AliasFile aliases("[known]\r\nPATH=.\r\n");
    EXPECT_EQ(EngineErrorCode([] {
                  LocateTable(QStringLiteral("unknown"), QStringLiteral("x.db"), TTableType::ttDefault);
              }),
              TDBErrorCode::UnknownDatabase);
}

} // namespace
