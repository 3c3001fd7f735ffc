/*
 * Checks the driver table that TableDriver looks up by table type, and the scoped overrides that
 * replace one of its entries. It also runs three drivers through TTable. A Paradox table is made
 * twice and refilled while a second TTable reads it. A keyed Paradox table refuses a duplicate key
 * and reads back in key order. dBase and FoxPro tables write their memo files beside them.
 */
#include "platform/db/TableDrivers.h"

#include "platform/db/Table.h"
#include "platform/db/ascii/AsciiDriver.h"
#include "tests/platform/db/table/DataTableTestSupport.h"

#include <QDir>

namespace {

TEST(TableDrivers, EachFormatHasItsDriver) {
    EXPECT_EQ(TableDriver(TTableType::ttParadox).DefaultExtension(), QStringLiteral(".DB"));
    // ttDefault and ttFoxPro return the very objects of ttParadox and ttDBase, compared by
    // address.
    EXPECT_EQ(&TableDriver(TTableType::ttDefault), &TableDriver(TTableType::ttParadox));
    EXPECT_EQ(TableDriver(TTableType::ttDBase).DefaultExtension(), QStringLiteral(".DBF"));
    EXPECT_EQ(&TableDriver(TTableType::ttFoxPro), &TableDriver(TTableType::ttDBase));
    EXPECT_EQ(&TableDriver(TTableType::ttASCII), &AsciiDriver());
}

TEST(TableDrivers, OverridesNestAndRestore) {
    const TTableDriver& paradox = TableDriver(TTableType::ttParadox);
    {
        // TestDriver's Installed member overrides ttASCII from the driver's construction to its
        // destruction.
        TestDriver first;
        EXPECT_EQ(&TableDriver(TTableType::ttASCII), &first);
        {
            // Overriding ttDefault also changes what ttParadox returns, while ttASCII stays on the
            // outer override. Leaving each scope restores the entry that came before it.
            const TTableDriverOverride second(TTableType::ttDefault, AsciiDriver());
            EXPECT_EQ(&TableDriver(TTableType::ttParadox), &AsciiDriver());
            EXPECT_EQ(&TableDriver(TTableType::ttASCII), &first);
        }
        EXPECT_EQ(&TableDriver(TTableType::ttParadox), &paradox);
    }
    EXPECT_EQ(&TableDriver(TTableType::ttASCII), &AsciiDriver());
}

// The address book's table: 28 strings of 255 in a Paradox table, made anew
// over an old one, refilled while a card's table reads it.
TEST(TableDrivers, AParadoxTableLivesThroughTable) {
    TempDir dir;
    const auto make = [&] {
        // PeopleTable only names the table here; the fields are the 28 columns added below.
        auto table = PeopleTable(dir.Path(), QStringLiteral("TempTavixAddressTable.DB"));
        for (int i = 0; i < 28; ++i) {
            table->FieldDefs().Add(QStringLiteral("Column%1").arg(i), TFieldType::ftString, 255);
        }
        table->CreateTable();
        return table;
    };
    auto book = make();
    // Making the table a second time over the existing file must succeed. The assignment drops the
    // first TTable.
    book = make();
    book->Open();
    for (const char* name : {"Ann Lee", "Bob Marr\xE9"}) {
        book->Edit();
        book->Append();
        // Field 2 carries the name, and field 27 a full 255-character string.
        book->Fields()[2]->SetAsString(QString::fromLatin1(name));
        book->Fields()[27]->SetAsString(QString(255, u'x'));
        book->Post();
    }
    // A second TTable opens the same file under a name that differs in case.
    auto card = PeopleTable(dir.Path(), QStringLiteral("tempTavixAddressTable.db"));
    card->Open();
    EXPECT_EQ(card->RecordCount(), 2);
    EXPECT_EQ(card->Fields()[2]->AsString(), QStringLiteral("Ann Lee"));
    book->Close();
    // The table is emptied while closed, then reopened. Refresh makes the card see only the one
    // new record, whose column 27 is empty.
    book->EmptyTable();
    book->Open();
    book->Append();
    book->Fields()[2]->SetAsString(QStringLiteral("Cyd"));
    book->Post();
    card->Refresh();
    card->First();
    EXPECT_EQ(card->RecordCount(), 1);
    EXPECT_EQ(card->Fields()[2]->AsString(), QStringLiteral("Cyd"));
    EXPECT_EQ(card->Fields()[27]->AsString(), QString());
}

TEST(TableDrivers, AKeyedParadoxTableKeepsKeyOrder) {
    TempDir dir;
    auto table = PeopleTable(dir.Path(), QStringLiteral("STOCK.DB"));
    table->FieldDefs().Add(QStringLiteral("CatNum"), TFieldType::ftString, 24);
    table->FieldDefs().Add(QStringLiteral("Across"), TFieldType::ftSmallint);
    // An unnamed primary index on CatNum.
    table->IndexDefs().Add(QString(), QStringLiteral("CatNum"), TIndexOption::ixPrimary);
    table->CreateTable();
    table->Open();
    for (const char* number : {"Avery 5167", "Avery 5160", "Avery 8160"}) {
        table->Append();
        table->FieldByName(QStringLiteral("CatNum"))->SetAsString(QString::fromLatin1(number));
        table->Post();
    }
    // Posting a catalogue number already stored breaks the primary key. Cancel then drops the
    // pending record.
    table->Append();
    table->FieldByName(QStringLiteral("CatNum"))->SetAsString(QStringLiteral("Avery 5160"));
    EXPECT_EQ(EngineErrorCode([&] { table->Post(); }), TDBErrorCode::KeyViolation);
    table->Cancel();
    table->Close();
    // Reopening reads from the file, where the records stand in key order although they were
    // appended out of it.
    table->Open();
    QStringList numbers;
    for (table->First(); !table->Eof(); table->Next()) {
        numbers += table->FieldByName(QStringLiteral("CatNum"))->AsString();
    }
    EXPECT_EQ(numbers, QStringList({QStringLiteral("Avery 5160"), QStringLiteral("Avery 5167"),
                                    QStringLiteral("Avery 8160")}));
    ASSERT_EQ(table->IndexDefs().Count(), 1);
    // The index read back keeps its primary option.
    EXPECT_TRUE(table->IndexDefs().Items(0).Options().testFlag(TIndexOption::ixPrimary));
}

TEST(TableDrivers, FoxProAndDBaseTablesAreMadeByTableType) {
    TempDir dir;
    for (const TTableType type : {TTableType::ttDBase, TTableType::ttFoxPro}) {
        auto table = PeopleTable(dir.Path(), type == TTableType::ttDBase ? QStringLiteral("D.DBF")
                                                                         : QStringLiteral("F.DBF"));
        table->SetTableType(type);
        table->FieldDefs().Add(QStringLiteral("NOTES"), TFieldType::ftMemo, 1);
        table->CreateTable();
        table->Open();
        table->Append();
        table->Fields()[0]->SetAsString(QStringLiteral("a memo"));
        table->Post();
        table->Close();
    }
    // Each memo field gets a file beside its table: .DBT for dBase and .FPT for FoxPro. entryList
    // sorts by name, so the expected order is fixed.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files),
              QStringList({QStringLiteral("D.DBF"), QStringLiteral("D.DBT"), QStringLiteral("F.DBF"),
                           QStringLiteral("F.FPT")}));
    // Opened by a lower-case name and without a table type, the FoxPro table still reads its memo.
    auto fox = PeopleTable(dir.Path(), QStringLiteral("f.dbf"));
    fox->Open();
    EXPECT_EQ(fox->Fields()[0]->AsString(), QStringLiteral("a memo"));
}

} // namespace
