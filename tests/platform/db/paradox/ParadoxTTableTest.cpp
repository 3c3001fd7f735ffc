/*
 * Drives Paradox tables through TTable the way programs do. The fixture owns a temporary
 * directory, Table() binds a new TTable to it by name, and MakeTable creates a table of many types
 * and gives it two records. The tests check values, edits and deletes at each level, key order and
 * duplicate-key refusal, Windows-1251 and UTF-8 text down to the file bytes, protection through
 * the session's passwords, emptying under an open reader, and the refusal of two types. Helpers
 * such as ReadRows and FileBytes read the files outside TTable, so what is on disk is checked
 * directly.
 */
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/db/core/BlobField.h"
#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/Field.h"
#include "tests/platform/db/paradox/ParadoxTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>

// Paradox tables through TTable, as the programs use them: created from field
// definitions at each level, posted, edited and deleted, reopened; keyed tables
// in key order with their key checked; protected tables opened with the
// session's passwords.

namespace {

using T = TFieldType;

class ParadoxTTable : public testing::Test {
protected:
    // The table is returned unopened; tests name it with or without the .DB extension and in
    // either case ("merge", "LABELS"), and the same file is found.
    std::unique_ptr<TTable> Table(const QString& name) const {
        auto table = std::make_unique<TTable>();
        table->SetDatabaseName(FDir.Path());
        table->SetTableName(name);
        return table;
    }

    // A merge table of every type of the level (the blob types at their leaders'
    // edges), created and given two records.
    void MakeTable(const QString& name, int level) const {
        // Level 0 leaves the level to be chosen at creation, and it also takes the level != 4
        // branches, so such a table gets the later types too.
        auto table = Table(name);
        table->SetTableLevel(level);
        table->FieldDefs().Add("Name", T::ftString, 30);
        table->FieldDefs().Add("Count", T::ftSmallint);
        table->FieldDefs().Add("Amount", T::ftFloat);
        table->FieldDefs().Add("Price", T::ftCurrency);
        table->FieldDefs().Add("Born", T::ftDate);
        // The memo's leader is 10 characters and the graphic's is 0, the edges of their leader
        // sizes.
        table->FieldDefs().Add("Notes", T::ftMemo, 10);
        table->FieldDefs().Add("Photo", T::ftGraphic, 0);
        if (level != 4) {
            table->FieldDefs().Add("Id", T::ftInteger);
            table->FieldDefs().Add("Member", T::ftBoolean);
            table->FieldDefs().Add("Start", T::ftTime);
            table->FieldDefs().Add("Stamp", T::ftDateTime);
            table->FieldDefs().Add("Exact", T::ftBCD, 2);
            table->FieldDefs().Add("Raw", T::ftBytes, 4);
        }
        table->CreateTable();
        table->Open();
        // Price, Photo, Start, Stamp and Raw are never set, so they must read back as null; the
        // first note of 3000 characters is far longer than its 10-character leader.
        for (int i = 0; i < 2; ++i) {
            table->Append();
            table->FieldByName("Name")->SetAsString(i == 0 ? QStringLiteral("Zo\u00eb M\u00fcller") : "Bob");
            table->FieldByName("Count")->SetAsInteger(-32767 + i);
            table->FieldByName("Amount")->SetAsFloat(1.5 - i);
            table->FieldByName("Born")->SetValue(QDate(1970 + i, 3, 1));
            table->FieldByName("Notes")->SetAsString(i == 0 ? QString(3000, QLatin1Char('n')) : "short");
            if (level != 4) {
                // Id starts at the largest 32-bit value, 2147483647, and Count at -32767.
                table->FieldByName("Id")->SetAsInteger(2147483647 - i);
                table->FieldByName("Member")->SetAsBoolean(i == 0);
                table->FieldByName("Exact")->SetAsString(QStringLiteral("-12.5"));
            }
            table->Post();
        }
        table->Close();
    }

    TempDir FDir;
};

class ParadoxTTableLevels : public ParadoxTTable, public testing::WithParamInterface<int> {};

// The table is opened as "merge", a different spelling of the file MakeTable created, and the
// first record is checked.
TEST_P(ParadoxTTableLevels, WrittenEditedAndReadBack) {
    const int level = GetParam();
    MakeTable("MERGE.DB", level);
    auto table = Table("merge");
    table->Open();
    ASSERT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(table->FieldDefs().Items(5).DataType(), T::ftMemo);
    EXPECT_EQ(table->FieldDefs().Items(5).Size(), 10);
    EXPECT_EQ(table->FieldByName("Name")->AsString(), QStringLiteral("Zo\u00eb M\u00fcller"));
    EXPECT_EQ(table->FieldByName("Count")->AsInteger(), -32767);
    EXPECT_EQ(table->FieldByName("Born")->AsDateTime(), EncodeDate(1970, 3, 1));
    EXPECT_EQ(table->FieldByName("Notes")->AsString(), QString(3000, QLatin1Char('n')));
    EXPECT_TRUE(table->FieldByName("Price")->IsNull()) << "not -2147483648 or 0";
    EXPECT_TRUE(table->FieldByName("Photo")->IsNull());
    if (level != 4) {
        EXPECT_EQ(table->FieldByName("Id")->AsInteger(), 2147483647);
        EXPECT_TRUE(table->FieldByName("Member")->AsBoolean());
        EXPECT_TRUE(table->FieldByName("Start")->IsNull());
        EXPECT_EQ(table->FieldByName("Exact")->AsString(), QStringLiteral("-12.5"));
    }

    // The second record loses its note and is renamed; then the first is deleted, so after
    // reopening only "Robert" is left, with Amount 1.5 − 1 = 0.5.
    table->Next();
    table->Edit();
    table->FieldByName("Notes")->Clear();
    table->FieldByName("Name")->SetAsString("Robert");
    table->Post();
    table->First();
    table->Delete();
    table->Close();

    table->Open();
    ASSERT_EQ(table->RecordCount(), 1);
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "Robert");
    EXPECT_TRUE(table->FieldByName("Notes")->IsNull());
    EXPECT_EQ(table->FieldByName("Amount")->AsFloat(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Paradox, ParadoxTTableLevels, testing::Values(4, 5, 7),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// Keys are appended out of order, 5167 before 5160, and must be stored in key order.
TEST_F(ParadoxTTable, KeyedTableKeepsKeyOrderAndRefusesDuplicateKeys) {
    {
        auto table = Table("LABELS.DB");
        table->FieldDefs().Add("CatNum", T::ftString, 24);
        table->FieldDefs().Add("NumAcross", T::ftSmallint);
        table->IndexDefs().Add(QString(), "CatNum", TIndexOption::ixPrimary | TIndexOption::ixUnique);
        table->CreateTable();
        table->Open();
        for (const char* key : {"Avery 5167", "Avery 5160", "Avery 8160"}) {
            table->Append();
            table->FieldByName("CatNum")->SetAsString(key);
            table->FieldByName("NumAcross")->SetAsInteger(3);
            table->Post();
        }
        // A second 5160 is refused with KeyViolation, and Cancel drops the pending append before
        // Close.
        table->Append();
        table->FieldByName("CatNum")->SetAsString("Avery 5160");
        try {
            table->Post();
            ADD_FAILURE() << "posted";
        } catch (const EDBEngineError& error) {
            EXPECT_EQ(error.ErrorCode(), TDBErrorCode::KeyViolation);
        }
        table->Cancel();
        table->Close();
    }
    // Creating a primary index also writes the LABELS.PX file beside the table.
    EXPECT_TRUE(QFile::exists(FDir.File("LABELS.PX")));
    EXPECT_EQ(ReadRows(FDir.File("LABELS.DB")), (TRows{{Text("Avery 5160"), TFieldValue::Integer(3)},
                                                       {Text("Avery 5167"), TFieldValue::Integer(3)},
                                                       {Text("Avery 8160"), TFieldValue::Integer(3)}}));
    auto table = Table("LABELS");
    table->Open();
    EXPECT_EQ(table->IndexDefs().Count(), 1);
    // Reopened, the table stands on the lowest key.
    EXPECT_EQ(table->FieldByName("CatNum")->AsString(), "Avery 5160");
}

// A table whose header names Windows-1251: its letters are stored in that page,
// its alpha fields hold as many letters as bytes, its keys order as their bytes
// there, and two keys that differ only in letters the page lacks are one key.
TEST_F(ParadoxTTable, TableOfAnotherCodePageKeepsItsLetters) {
    {
        // A six-byte key and a memo with a one-character leader, so most note text lies outside
        // the record.
        auto table = Table("CYR.DB");
        table->FieldDefs().Add("Key", T::ftString, 6);
        table->FieldDefs().Add("Notes", T::ftMemo, 1);
        table->IndexDefs().Add(QString(), "Key", TIndexOption::ixPrimary | TIndexOption::ixUnique);
        table->CreateTable();
    }
    QByteArray header = FileBytes(FDir.File("CYR.DB"));
    // The code page is written into the header after creation and before the first open, so the
    // table is opened as a 1251 table.
    PutLE16At(header, 0x6A, 1251);
    SetFileBytes(FDir.File("CYR.DB"), header);

    auto table = Table("CYR.DB");
    table->Open();
    const QString stork = QStringLiteral("\u0430\u0438\u0441\u0442");                    // аист
    const QString hedgehog = QStringLiteral("\u0451\u0436\u0438\u043a");                 // ёжик
    const QString beetle = QStringLiteral(" \u0416\u0443\u043a");                        // " Жук"
    const QString parrot = QStringLiteral("\u041f\u043e\u043f\u0443\u0433\u0430\u0439"); // Попугай
    // The parrot's seven letters must be cut to the six bytes of the key, one byte per letter, and
    // "Zoë" holds a letter this page lacks.
    for (const QString& key :
         {stork, QStringLiteral("\u20acuro"), hedgehog, parrot, QStringLiteral("Zo\u00eb")}) {
        table->Append();
        table->FieldByName("Key")->SetAsString(key);
        table->FieldByName("Notes")->SetAsString(key + beetle);
        table->Post();
    }
    table->Append();
    // "Zoé" also becomes "Zo?" in this page, the same key as "Zoë", so Post throws.
    table->FieldByName("Key")->SetAsString(QStringLiteral("Zo\u00e9"));
    EXPECT_THROW(table->Post(), EDBEngineError);
    table->Cancel();
    table->Close();

    const QByteArray bytes = FileBytes(FDir.File("CYR.DB"));
    EXPECT_TRUE(bytes.contains("\xE0\xE8\xF1\xF2")) << "stork";
    EXPECT_TRUE(bytes.contains("\xCF\xEE\xEF\xF3\xE3\xE0")) << "parrot in six bytes";
    EXPECT_TRUE(FileBytes(FDir.File("CYR.MB")).contains("\xB8\xE6\xE8\xEA\x20\xC6\xF3\xEA"))
        << "hedgehog's note";
    const auto row = [](const QString& key, const QString& notes) {
        return std::vector<TFieldValue>{TFieldValue::Text(key), TFieldValue::Text(notes)};
    };
    // Z (0x5A), the euro sign (0x88), yo (0xB8), Pe (0xCF), a (0xE0).
    EXPECT_EQ(ReadRows(FDir.File("CYR.DB")),
              (TRows{row(QStringLiteral("Zo?"), QStringLiteral("Zo?") + beetle),
                     row(QStringLiteral("\u20acuro"), QStringLiteral("\u20acuro") + beetle),
                     row(hedgehog, hedgehog + beetle), row(parrot.left(6), parrot + beetle),
                     row(stork, stork + beetle)}));
}

// A table made in UTF-8 says so in its header (code page 65001) and keeps every
// letter, in its alpha fields (cut before a letter that does not fit whole), its
// memos and its field names.
TEST_F(ParadoxTTable, Utf8TableKeepsEveryLetter) {
    // The field name itself holds a letter outside ASCII, to show names survive in UTF-8.
    const QString street = QStringLiteral("Stra\u00dfe");
    {
        auto table = Table("UTF8.DB");
        // The code page must be set before CreateTable, since it is written into the header at
        // creation.
        table->SetCreateCodePage(Utf8CodePage);
        table->FieldDefs().Add("Name", T::ftString, 20);
        table->FieldDefs().Add(street, T::ftString, 40);
        table->FieldDefs().Add("Notes", T::ftMemo, 1);
        table->CreateTable();
    }
    EXPECT_EQ(LE16(FileBytes(FDir.File("UTF8.DB")), 0x6A), Utf8CodePage);
    // Each of these names fits the 20-byte Name field: the longest, Łukasz Żółć, is 16 bytes.
    const QStringList names{QStringLiteral("\u0418\u0432\u0430\u043d"),                   // Иван
                            QStringLiteral("\u0393\u03b9\u03ce\u03c1\u03b3\u03bf\u03c2"), // Γιώργος
                            QStringLiteral("\u5c71\u7530 \u592a\u90ce"),                    // 山田 太郎
                            QStringLiteral("\u0141ukasz \u017b\u00f3\u0142\u0107")};        // Łukasz Żółć
    // Seven letters of three bytes: the seventh does not fit in 20 bytes.
    const QString tooLong = QStringLiteral("\u6771\u4eac\u90fd\u5343\u4ee3\u7530\u533a");
    {
        auto table = Table("UTF8.DB");
        table->Open();
        EXPECT_EQ(table->TextCodePage(), Utf8CodePage);
        // The two string fields receive the same value, so only their byte sizes, 20 and 40,
        // decide what is cut.
        for (const QString& name : names + QStringList{tooLong}) {
            table->Append();
            table->FieldByName("Name")->SetAsString(name);
            table->FieldByName(street)->SetAsString(name);
            table->FieldByName("Notes")->SetAsString(name + name);
            table->Post();
        }
    }
    auto table = Table("UTF8.DB");
    table->Open();
    EXPECT_EQ(table->FieldDefs().Items(1).Name(), street);
    // Rows come back in append order because the table has no key.
    for (const QString& name : names) {
        EXPECT_EQ(table->FieldByName("Name")->AsString(), name);
        EXPECT_EQ(table->FieldByName(street)->AsString(), name);
        EXPECT_EQ(table->FieldByName("Notes")->AsString(), name + name);
        table->Next();
    }
    // Six letters of three bytes make 18 bytes, and the seventh would need 21, so Name keeps six;
    // the 40-byte field keeps all seven.
    EXPECT_EQ(table->FieldByName("Name")->AsString(), tooLong.left(6));
    EXPECT_EQ(table->FieldByName(street)->AsString(), tooLong);
}

TEST_F(ParadoxTTable, ProtectedTableOpensWithTheSessionsPassword) {
    {
        // The table is made protected at creation, and even its creator must add the password to
        // the session before opening it.
        auto table = Table("SECRET.DB");
        table->SetEncryptionPassword("tulvor");
        table->FieldDefs().Add("Phrase", T::ftString, 255);
        table->FieldDefs().Add("LongPhrase", T::ftMemo, 1);
        table->CreateTable();
        Session().AddPassword("tulvor");
        table->Open();
        table->Append();
        table->FieldByName("Phrase")->SetAsString("Happy birthday");
        table->FieldByName("LongPhrase")->SetAsString(QString(500, QLatin1Char('x')));
        table->Post();
        table->Close();
    }
    {
        // A new TTable opens with no password of its own, using the one still held by the session.
        auto table = Table("SECRET.DB");
        table->Open();
        EXPECT_EQ(table->FieldByName("Phrase")->AsString(), "Happy birthday");
        table->Close();
    }
    // Once the session forgets the password, opening fails with InvalidPassword.
    Session().RemovePassword("tulvor");
    try {
        Table("SECRET.DB")->Open();
        ADD_FAILURE() << "opened";
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(error.ErrorCode(), TDBErrorCode::InvalidPassword);
    }
}

// Level 0 here, so the table holds the later types as well.
TEST_F(ParadoxTTable, EmptyTableWhileAReaderHasItOpen) {
    MakeTable("CARDS.DB", 0);
    auto reader = Table("CARDS.DB");
    // The reader stays open read-only while a second TTable empties the file.
    reader->SetReadOnly(true);
    reader->Open();
    EXPECT_EQ(reader->RecordCount(), 2);
    // The temporary TTable is destroyed at the end of this statement, and the reader sees no
    // records once refreshed.
    Table("CARDS.DB")->EmptyTable();
    reader->Refresh();
    EXPECT_EQ(reader->RecordCount(), 0);
}

TEST_F(ParadoxTTable, WordAndVariableBytesAreRefusedByName) {
    // Each type is tried on a fresh TTable under the same file name.
    for (T type : {T::ftWord, T::ftVarBytes}) {
        auto table = Table("REFUSED.DB");
        table->FieldDefs().Add("Amount", type, 10);
        try {
            table->CreateTable();
            ADD_FAILURE() << "created";
        } catch (const EDBEngineError& error) {
            // The refusal names the type through FieldTypeName and the field.
            EXPECT_EQ(error.EngineText(),
                      QStringLiteral("The %1 type of field 'Amount' cannot be stored in a "
                                     "Paradox table.")
                          .arg(FieldTypeName(type)));
        }
        // The check fails creation before any file is written, so no REFUSED.DB is left behind.
        EXPECT_FALSE(QFile::exists(FDir.File("REFUSED.DB")));
    }
}

} // namespace
