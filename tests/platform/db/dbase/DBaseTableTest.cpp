/*
 * Tests TTable over dBASE and FoxPro files in a temporary directory owned by the fixture. The
 * fixture routes both table types to DBaseDriver. Table builds an unopened TTable on that
 * directory. MakeMergeTable creates and fills a two-record table with text, date, memo, graphic
 * and boolean columns. Each test then opens, edits, deletes, empties or refuses a table, and
 * checks what a reopened table reads back, the files left on disk, and the read-only reasons and
 * engine errors reported.
 */
#include "platform/db/Table.h"
#include "platform/db/TableDrivers.h"
#include "platform/db/core/BlobField.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/Field.h"
#include "tests/platform/db/dbase/DbfTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QFile>

// dBASE and FoxPro tables through TTable, as the programs use them.

namespace {

class DBaseTable : public testing::Test {
protected:
    // Both the dBASE and the FoxPro table type are given DBaseDriver through these two members,
    // which are built before each test body runs.
    DBaseTable() : FDBase(TTableType::ttDBase, DBaseDriver()), FFoxPro(TTableType::ttFoxPro, DBaseDriver()) {}

    // Only sets directory, name and type; nothing is created or opened, so callers add field
    // definitions, create, open or empty the table as they need.
    std::unique_ptr<TTable> Table(const QString& name, TTableType type = TTableType::ttDefault) const {
        auto table = std::make_unique<TTable>();
        table->SetDatabaseName(FDir.Path());
        table->SetTableName(name);
        table->SetTableType(type);
        return table;
    }

    // A merge table of names, birthdays, notes and a flag, with two records.
    void MakeMergeTable(const QString& name, TTableType type) const {
        auto table = Table(name, type);
        table->FieldDefs().Add("NAME", TFieldType::ftString, 30);
        table->FieldDefs().Add("BORN", TFieldType::ftDate);
        table->FieldDefs().Add("NOTES", TFieldType::ftMemo);
        table->FieldDefs().Add("PHOTO", TFieldType::ftGraphic);
        table->FieldDefs().Add("MEMBER", TFieldType::ftBoolean);
        table->CreateTable();
        table->Open();
        const std::pair<const char*, QDate> people[] = {{"Zo\u00eb M\u00fcller", QDate(1970, 3, 1)},
                                                        {"Bob", QDate(1999, 12, 31)}};
        for (const auto& [person, born] : people) {
            table->Append();
            table->FieldByName("NAME")->SetAsString(QString::fromUtf8(person));
            table->FieldByName("BORN")->SetValue(born);
            table->FieldByName("NOTES")->SetAsString(QStringLiteral("Likes \u20ac and caf\u00e9"));
            // Only Zoë, born 1970, is a member; Bob, born 1999, is not, and the checks after the
            // delete rely on that.
            table->FieldByName("MEMBER")->SetAsBoolean(born.year() < 1990);
            table->Post();
        }
        table->Close();
    }

    TempDir FDir;
    TTableDriverOverride FDBase;
    TTableDriverOverride FFoxPro;
};

TEST_F(DBaseTable, WrittenThenReadByItsExtension) {
    MakeMergeTable("merge.dbf", TTableType::ttFoxPro);
    // A FoxPro table with memo and graphic columns leaves exactly two files, the table and its
    // .fpt memo file, each keeping the case of the name it was given.
    EXPECT_EQ(QDir(FDir.Path()).entryList(QDir::Files), QStringList({"merge.dbf", "merge.fpt"}));
    // The name carries no extension and the type is then set to dBASE, yet the FoxPro table and
    // its memo file are found and read, and PHOTO keeps its graphic type.
    auto table = Table("MERGE");
    table->SetTableType(TTableType::ttDBase);
    table->Open();
    ASSERT_EQ(table->RecordCount(), 2);
    // Index 3 is PHOTO, the fourth definition made in MakeMergeTable.
    EXPECT_EQ(table->FieldDefs().Items(3).DataType(), TFieldType::ftGraphic);
    EXPECT_EQ(table->FieldByName("NAME")->AsString(), QString::fromUtf8("Zo\u00eb M\u00fcller"));
    EXPECT_EQ(table->FieldByName("BORN")->AsDateTime(), EncodeDate(1970, 3, 1));
    EXPECT_EQ(table->FieldByName("NOTES")->AsString(), QString::fromUtf8("Likes \u20ac and caf\u00e9"));
    // PHOTO was never written, so it reads as null.
    EXPECT_TRUE(table->FieldByName("PHOTO")->IsNull());
    EXPECT_TRUE(table->FieldByName("MEMBER")->AsBoolean());

    // Goes to Bob's record, clears his notes and renames him, then deletes Zoë's first record, so
    // after reopening only Robert is left, with null notes and no membership.
    table->Next();
    table->Edit();
    table->FieldByName("NOTES")->Clear();
    table->FieldByName("NAME")->SetAsString("Robert");
    table->Post();
    table->First();
    table->Delete();
    table->Close();

    table->Open();
    ASSERT_EQ(table->RecordCount(), 1);
    EXPECT_EQ(table->FieldByName("NAME")->AsString(), "Robert");
    EXPECT_TRUE(table->FieldByName("NOTES")->IsNull());
    EXPECT_FALSE(table->FieldByName("MEMBER")->AsBoolean());
}

TEST_F(DBaseTable, EmptyTableWhileAReaderHasItOpen) {
    MakeMergeTable("CARDS.DBF", TTableType::ttDBase);
    auto reader = Table("CARDS.DBF");
    reader->SetReadOnly(true);
    reader->Open();
    EXPECT_EQ(reader->RecordCount(), 2);
    // A second TTable on the same file empties it while the read-only reader stays open; Refresh
    // must make the reader see zero records.
    Table("CARDS.DBF")->EmptyTable();
    reader->Refresh();
    EXPECT_EQ(reader->RecordCount(), 0);
}

TEST_F(DBaseTable, TypesTheFormatCannotHoldAreRefusedByName) {
    auto table = Table("TIMES.DBF", TTableType::ttFoxPro);
    table->FieldDefs().Add("START", TFieldType::ftTime);
    try {
        table->CreateTable();
        ADD_FAILURE() << "created";
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(error.EngineText(), "The Time type of field 'START' cannot be stored in a FoxPro table.");
    }
    // A refused create leaves no table file behind.
    EXPECT_FALSE(QFile::exists(FDir.File("TIMES.DBF")));
}

TEST_F(DBaseTable, TableWithAProductionIndexIsOnlyRead) {
    MakeMergeTable("INDEXED.DBF", TTableType::ttDBase);
    // A file named like a production index beside the table is enough to make the opened table
    // read-only, with SIndexesReadOnly as its reason.
    WriteBytes(FDir.File("INDEXED.MDX"), "index");
    auto table = Table("INDEXED.DBF");
    table->Open();
    EXPECT_EQ(table->ReadOnlyReason(), QString::fromLatin1(SIndexesReadOnly));
    try {
        // The write fails with TableReadOnly, and the message carries the same reason.
        table->Edit();
        table->FieldByName("NAME")->SetAsString("x");
        table->Post();
        ADD_FAILURE() << "written";
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(error.ErrorCode(), TDBErrorCode::TableReadOnly);
        EXPECT_TRUE(error.Message().contains(QString::fromLatin1(SIndexesReadOnly)))
            << error.Message().toStdString();
    }
}

TEST_F(DBaseTable, FileWithoutWritePermissionOpensForReading) {
    MakeMergeTable("LOCKED.DBF", TTableType::ttDBase);
    // Mode 0444 leaves only read permission, so opening must fall back to reading rather than
    // fail, and it gives a non-empty reason.
    ASSERT_EQ(::chmod(QFile::encodeName(FDir.File("LOCKED.DBF")).constData(), 0444), 0);
    RunUnprivileged(FDir.Path(), [&] {
        auto table = Table("LOCKED.DBF");
        table->Open();
        EXPECT_EQ(table->RecordCount(), 2);
        EXPECT_FALSE(table->ReadOnlyReason().isEmpty());
    });
}

// A whole-number column of another program takes through its field every value
// its width holds, the widest negative one and the widest positive one.
TEST_F(DBaseTable, ForeignWholeNumberColumnsTakeEveryValueTheirWidthHolds) {
    // The widths straddle the points where a numeric column changes type: 4 and 5, and 9 and 10.
    for (const int width : {1, 4, 5, 6, 9, 10, 11, 15}) {
        SCOPED_TRACE(width);
        const QString name = QStringLiteral("W%1.DBF").arg(width);
        // One record of blanks: the leading blank is the record's deletion flag, followed by width
        // blanks for N.
        FDir.WriteFile(name, HandMadeDbf(0x03, {{"N", 'N', width}}, {" " + QByteArray(width, ' ')}));
        // For width 5, largest is 99999 and smallest is -9999, since the minus sign takes one of
        // the five places.
        const double largest = std::pow(10.0, width) - 1;
        const double smallest = -(std::pow(10.0, width - 1) - 1);
        auto table = Table(name);
        table->Open();
        // Writes largest, then smallest, into the same record, so after reopening it must hold
        // smallest; largest is then written once more over a value read from the file.
        for (const double number : {largest, smallest}) {
            table->Edit();
            table->FieldByName("N")->SetAsFloat(number);
            table->Post();
        }
        table->Close();
        table->Open();
        EXPECT_EQ(table->FieldByName("N")->AsFloat(), smallest);
        table->Edit();
        table->FieldByName("N")->SetAsFloat(largest);
        table->Post();
        EXPECT_EQ(table->FieldByName("N")->AsFloat(), largest);
    }
}

} // namespace
