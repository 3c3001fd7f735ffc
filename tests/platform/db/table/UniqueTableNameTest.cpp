/*
 * Tests UniqueTableName. It builds a name from a prefix, four digits and the extension of the
 * table type, and at once creates it as an empty file so that no later call can take it. The tests
 * check the name's form, skipping names taken in any case or with any extension, running out of
 * numbers, a caller building its table in the reserved file, and a folder that can't be written.
 */
#include "platform/db/UniqueTableName.h"

#include "platform/db/Table.h"
#include "tests/platform/db/table/DataTableTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

TEST(UniqueTableName, TheNameIsNewAndTakenAtOnce) {
    TempDir dir;
    const QString name = UniqueTableName(dir.Path(), QStringLiteral("RST"), TTableType::ttASCII);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^RST\\d{4}\\.TXT$")).match(name).hasMatch())
        << name.toStdString();
    EXPECT_TRUE(QFileInfo(dir.File(name)).isFile()) << "reserved";
    EXPECT_EQ(dir.ReadFile(name), QByteArray());
    // The default table type gives a .DB name.
    EXPECT_EQ(UniqueTableName(dir.Path(), QStringLiteral("TEMP"), TTableType::ttDefault).right(3),
              QStringLiteral(".DB"));
}

// Files like tmp0000.px, tmp0001.DB and tmp0002 with no extension take every number but 4711. A
// lowercase base with any extension, or none, blocks the uppercase TMP name. The second call finds
// all 10000 taken and fails with OSError.
TEST(UniqueTableName, NamesOfAnyFileOfTheFolderAreAvoidedWhateverTheirCase) {
    TempDir dir;
    // Every name but one is taken by a file of some extension or case.
    for (int i = 0; i < 10000; ++i) {
        if (i != 4711) {
            const QString base = QStringLiteral("tmp%1").arg(i, 4, 10, QLatin1Char('0'));
            dir.WriteFile(base + (i % 3 == 0   ? QStringLiteral(".px")
                                  : i % 3 == 1 ? QStringLiteral(".DB")
                                               : QString()),
                          "");
        }
    }
    EXPECT_EQ(UniqueTableName(dir.Path(), QStringLiteral("TMP"), TTableType::ttParadox),
              QStringLiteral("TMP4711.DB"));
    EXPECT_EQ(
        EngineErrorCode([&] { UniqueTableName(dir.Path(), QStringLiteral("TMP"), TTableType::ttParadox); }),
        TDBErrorCode::OSError);
}

TEST(UniqueTableName, ManyNamesInARowDiffer) {
    TempDir dir;
    QSet<QString> names;
    for (int i = 0; i < 50; ++i) {
        // The names are compared in upper case, so two differing only in case would count as one.
        names.insert(UniqueTableName(dir.Path(), QStringLiteral("RST"), TTableType::ttASCII).toUpper());
    }
    EXPECT_EQ(names.size(), 50);
}

// The caller's CreateTable writes into the empty reserved file. DeleteTable later removes it, and
// the existing TEMP.TXT keeps its own contents.
TEST(UniqueTableName, TheCallerMakesItsTableInTheReservedName) {
    TempDir dir;
    dir.WriteFile(QStringLiteral("TEMP.TXT"), "someone else's");
    const QString name = UniqueTableName(dir.Path(), QStringLiteral("TEMP"), TTableType::ttASCII);
    auto table = PeopleTable(dir.Path(), name);
    table->FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 5);
    table->CreateTable();
    table->Open();
    EXPECT_EQ(table->RecordCount(), 0);
    table->Close();
    table->DeleteTable();
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), QStringList({QStringLiteral("TEMP.TXT")}));
    EXPECT_EQ(dir.ReadFile(QStringLiteral("TEMP.TXT")), QByteArray("someone else's"));
}

TEST(UniqueTableName, AFolderThatCannotBeWrittenRaises) {
    EXPECT_EQ(EngineErrorCode([] {
                  UniqueTableName(QStringLiteral("/no/such/folder"), QStringLiteral("R"),
                                  TTableType::ttASCII);
              }),
              TDBErrorCode::OSError);
}

} // namespace
