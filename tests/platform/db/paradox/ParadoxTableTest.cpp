/*
 * Drives the Paradox driver end to end and checks both the values it reads back and the bytes it
 * leaves in the .DB, .MB and .PX files. Each test creates a table in its own TempDir through
 * Paradox() and writes rows either with AppendRows or with an opened table's AppendRecord,
 * UpdateRecord and DeleteRecord calls followed by Flush. It then inspects raw bytes with FileBytes
 * and LE16 and reads the rows back through a fresh open with ReadRows. Tests that check refusals
 * first change header bytes with SetFileBytes or add companion files, then expect an
 * EDBEngineError with a given code and message.
 */
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/paradox/ParadoxBlobFile.h"
#include "platform/db/paradox/ParadoxHeader.h"
#include "tests/platform/db/paradox/ParadoxTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Tables through the driver: levels, blob placement in the blob file, keyed
// tables and their index, protected tables, code pages, read-only tables,
// AutoInc fields, compaction.

namespace {

using T = TFieldType;

// Characters of Windows-1252, each one byte there.
QString Memo(int length) {
    QString text;
    // The phrase is repeated until the text is long enough and then cut, so Memo(10) is the
    // phrase's first ten characters and the stored value is exactly length bytes.
    while (text.size() < length)
        text += QStringLiteral("Line of a memo \u00e9\u00e8\u20ac ");
    return text.left(length);
}

// ---- Levels ----

struct TLevelCase {
    const char* Name;
    TTableStructure Structure;
    // Expected header byte at 0x39; the test maps 0x09, 0x0B and 0x0C to levels 4, 5 and 7.
    uint8_t VersionByte;
    // Expected header byte at 0x05, the block size in KB that IndexBlock and the 1 KB tests also
    // read from that offset.
    int BlockSizeKB;
};

class Levels : public testing::TestWithParam<TLevelCase> {};

// Each case creates a table, checks three header bytes, round-trips two identical rows and reads
// the level back from the structure.
TEST_P(Levels, FilesCarryTheirLevelAndReadBack) {
    const TLevelCase& c = GetParam();
    TempDir dir;
    const QString file = dir.File(QStringLiteral("LEVEL.DB"));
    Paradox().CreateTable(file, c.Structure);
    const QByteArray header = FileBytes(file);
    EXPECT_EQ(uint8_t(header[0x39]), c.VersionByte);
    EXPECT_EQ(int(header[0x05]), c.BlockSizeKB);
    // The 16-bit little-endian value at 0x02 must be a whole multiple of 0x800; the data blocks in
    // the other tests start at 0x800.
    EXPECT_EQ(LE16(header, 0x02) % 0x800, 0);
    std::vector<TFieldValue> row;
    for (const TFieldDefData& def : c.Structure.Fields)
        row.push_back(def.DataType == T::ftString ? Text("x") : TFieldValue::Integer(5));
    AppendRows(file, {row, row});
    EXPECT_EQ(ReadRows(file), (TRows{row, row}));
    // With level 0 the level follows from the fields: a Smallint table is expected at 4, one with
    // an Integer at 5, and an explicit 7 gives 7.
    EXPECT_EQ(Paradox().ReadStructure(file, {}).Level,
              c.VersionByte == 0x09 ? 4 : (c.VersionByte == 0x0B ? 5 : 7));
}

// Twenty 255-character strings make a 5100-byte record, which the last level case expects to get 8
// KB blocks.
TTableStructure WideStrings(int count) {
    TTableStructure structure = Structure({});
    for (int i = 0; i < count; ++i)
        structure.Fields.push_back(Def(QStringLiteral("S%1").arg(i), T::ftString, 255));
    return structure;
}

// Each case is named by its Name field so that failures show the level.
INSTANTIATE_TEST_SUITE_P(
    Paradox, Levels,
    testing::Values(
        TLevelCase{"Level4", Structure({Def("A", T::ftString, 20), Def("S", T::ftSmallint)}), 0x09, 2},
        TLevelCase{"Level5", Structure({Def("A", T::ftString, 20), Def("I", T::ftInteger)}), 0x0B, 2},
        TLevelCase{"Level7", Structure({Def("A", T::ftString, 20), Def("I", T::ftInteger)}, 7), 0x0C, 2},
        TLevelCase{"Level7ForLargeRecords", WideStrings(20), 0x0C, 8}),
    [](const testing::TestParamInfo<TLevelCase>& info) { return std::string(info.param.Name); });

// ---- Blobs ----

struct TBlobCase {
    // In characters of Memo, which are also the bytes stored.
    int Length;
    // The type of the block the value starts (0: in the leader alone), and the
    // blocks the blob file has afterwards.
    int BlockType;
    // Counted with the blob file's first block, which a value kept in the leader alone leaves as
    // the only one.
    int FileBlocks;
};

class BlobPlacement : public testing::TestWithParam<TBlobCase> {};

// Values no longer than the leader stay in the record; shorter than 2 KB share
// a block; longer ones take blocks of their own, the blob file always a whole
// number of 4 KB blocks.
TEST_P(BlobPlacement, ValueGoesWhereItsLengthSays) {
    const TBlobCase& c = GetParam();
    TempDir dir;
    const QString file = dir.File(QStringLiteral("BLOBS.DB"));
    Paradox().CreateTable(file, Structure({Def("Id", T::ftSmallint), Def("Notes", T::ftMemo, 10)}));
    const TFieldValue memo = TFieldValue::Text(Memo(c.Length));
    AppendRows(file, {{TFieldValue::Integer(1), memo}});
    const QByteArray blobs = FileBytes(dir.File(QStringLiteral("BLOBS.MB")));
    // The blob file must end on a block boundary, with no partial block.
    EXPECT_EQ(blobs.size(), c.FileBlocks * ParadoxBlobBlockSize);
    // Only values that reach the blob file have a block type to check, read at the first byte
    // after block 0.
    if (c.BlockType != 0) {
        EXPECT_EQ(int(blobs[ParadoxBlobBlockSize]), c.BlockType);
    }
    EXPECT_EQ(ReadRows(file), (TRows{{TFieldValue::Integer(1), memo}}));
}

// The Notes leader is 10 bytes, so lengths 1 and 10 stay in the record and 11 goes out. A length
// of 100000 plus 9 header bytes needs 25 blocks, and block 0 makes 26.
INSTANTIATE_TEST_SUITE_P(Paradox, BlobPlacement,
                         testing::Values(TBlobCase{1, 0, 1}, TBlobCase{10, 0, 1}, TBlobCase{11, 3, 2},
                                         TBlobCase{2047, 3, 2}, TBlobCase{2048, 2, 2},
                                         // 9 header bytes + 4087 fill exactly one block.
                                         TBlobCase{4087, 2, 2}, TBlobCase{4088, 2, 3},
                                         TBlobCase{100000, 2, 26}),
                         [](const testing::TestParamInfo<TBlobCase>& info) {
                             return "Length" + std::to_string(info.param.Length);
                         });

// Seventy 16-byte values are appended to a table with a one-byte memo leader, so each value
// reaches the blob file.
TEST(ParadoxBlobs, SmallValuesShareBlocksUntilFull) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("SHARED.DB"));
    Paradox().CreateTable(file, Structure({Def("Notes", T::ftMemo, 1)}));
    TRows rows;
    for (int i = 0; i < 70; ++i)
        rows.push_back({TFieldValue::Text(QString::number(i).rightJustified(16, QLatin1Char('x')))});
    AppendRows(file, rows);
    // 64 places a block, one 16-byte chunk each: the 65th value starts a second
    // shared block.
    EXPECT_EQ(FileBytes(dir.File(QStringLiteral("SHARED.MB"))).size(), 3 * ParadoxBlobBlockSize);
    EXPECT_EQ(ReadRows(file), rows);
}

// A table whose blob file is gone is damaged, not absent: the message names the
// blob file and says what it holds.
TEST(ParadoxBlobs, AMissingBlobFileIsNamed) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("LOST.DB"));
    Paradox().CreateTable(file, Structure({Def("Notes", T::ftMemo, 1)}));
    // Only the .MB file is removed; the .DB file still declares a memo field.
    ASSERT_TRUE(QFile::remove(dir.File(QStringLiteral("LOST.MB"))));
    try {
        ReadRows(file);
        ADD_FAILURE() << "the table was read";
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(error.ErrorCode(), TDBErrorCode::CorruptFile);
        EXPECT_EQ(error.Message(), QStringLiteral("The table's blob file is missing: the values of its memo, "
                                                  "picture and other blob fields are kept in a .MB file of "
                                                  "the table's name beside it.\nTable: ") +
                                       dir.File(QStringLiteral("LOST.MB")));
    }
}

TEST(ParadoxBlobs, GraphicsKeepTheirHeader) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("PICTURES.DB"));
    Paradox().CreateTable(file, Structure({Def("Name", T::ftString, 10), Def("Sample", T::ftGraphic, 0)}));
    // Whatever the eight leading bytes are, the value read back must equal the one written, byte
    // for byte.
    QByteArray graphic("\x01\x00\x00\x01\x00\x00\x00\x00", 8);
    graphic += "BM" + QByteArray(5000, '\x7F');
    AppendRows(file, {{Text("a"), TFieldValue::Bytes(graphic)}});
    EXPECT_EQ(ReadRows(file), (TRows{{Text("a"), TFieldValue::Bytes(graphic)}}));
}

TEST(ParadoxBlobs, ReplacedValuesAreFreedAndUnchangedOnesKept) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("CHANGE.DB"));
    Paradox().CreateTable(file, Structure({Def("Name", T::ftString, 10), Def("Notes", T::ftMemo, 1)}));
    AppendRows(file, {{Text("a"), TFieldValue::Text(Memo(5000))}, {Text("b"), TFieldValue::Text(Memo(100))}});
    const QString blobFile = dir.File(QStringLiteral("CHANGE.MB"));
    const qsizetype size = FileBytes(blobFile).size();
    {
        // The table stays open only within this scope, so it is closed before the file is read
        // afresh below.
        auto table = Paradox().Open(file, TOpenMode::omReadWrite, {});
        std::vector<TRecord> records = table->ReadRecords();
        // Another field changes: the blob stays where it is.
        records[0].Values[0] = Text("a2");
        table->UpdateRecord(records[0]);
        // Rewriting a record whose blob is unchanged must not add blocks to the blob file.
        EXPECT_EQ(FileBytes(blobFile).size(), size);
        // The value changes: its old blocks become free.
        records[0].Values[1] = TFieldValue::Text(Memo(6000));
        table->UpdateRecord(records[0]);
        // The 5000-byte memo took the blocks from ParadoxBlobBlockSize on; after its replacement
        // the first of them is expected to carry type 4.
        EXPECT_EQ(int(FileBytes(blobFile)[ParadoxBlobBlockSize]), 4);
        // The last shared value deleted: its block becomes free.
        table->DeleteRecord(records[1]);
        // Record 1 was deleted, so only record 0 is passed as the order.
        table->Flush({&records[0]});
    }
    const QByteArray blobs = FileBytes(blobFile);
    // The 5000-byte value took blocks 1 and 2, so the 100-byte value's shared block is block 3,
    // which must now be free.
    EXPECT_EQ(int(blobs[3 * ParadoxBlobBlockSize]), 4);
    EXPECT_EQ(ReadRows(file), (TRows{{Text("a2"), TFieldValue::Text(Memo(6000))}}));
}

// ---- Keyed tables ----

// The index records of one level-1 or higher block: key, block number, count.
struct TIndexRecord {
    QByteArray Key;
    int Block;
    int Count;
};

// Reads a big-endian 16-bit number with its top bit flipped, so the bytes 80 00 give 0 and 80 03
// give 3.
int IndexNumber(const QByteArray& bytes, qsizetype at) {
    return (uint8_t(bytes[at]) << 8 | uint8_t(bytes[at + 1])) ^ 0x8000;
}

std::vector<TIndexRecord> IndexBlock(const QByteArray& index, int number, int keySize) {
    // Byte 5 of the index header holds the block size in KB.
    const int blockSize = index[5] * 1024;
    // Blocks are numbered from 1 and the first one starts at 0x800.
    const qsizetype at = 0x800 + qsizetype(number - 1) * blockSize;
    const int recordSize = keySize + 6;
    // The word at +4 is the offset of the last record, so with 261-byte records a value of 522
    // gives 522 / 261 + 1 = 3 records, and -261 gives 0.
    const int count = int16_t(LE16(index, at + 4)) / recordSize + 1;
    std::vector<TIndexRecord> records;
    for (int i = 0; i < count; ++i) {
        // Each record is the key followed by two index numbers: the block below and the count of
        // records under it.
        const qsizetype record = at + 6 + qsizetype(i) * recordSize;
        records.push_back({index.mid(record, keySize), IndexNumber(index, record + keySize),
                           IndexNumber(index, record + keySize + 2)});
    }
    return records;
}

// Walks the index from its root down to level 1 and answers the level-1 records
// in order, checking every higher record's count is the sum below it.
void CollectLevel1(const QByteArray& index, int number, int level, int keySize,
                   std::vector<TIndexRecord>& out, int& count) {
    // count is the number of data records under this block, and the caller compares it with the
    // record that points here.
    count = 0;
    for (const TIndexRecord& record : IndexBlock(index, number, keySize)) {
        if (level == 1) {
            out.push_back(record);
            count += record.Count;
            continue;
        }
        int below = 0;
        // Recursion goes one level down through the block each record names, so the level-1
        // records end up in key order.
        CollectLevel1(index, record.Block, level - 1, keySize, out, below);
        EXPECT_EQ(record.Count, below);
        count += below;
    }
}

TEST(ParadoxKeyedTables, RecordsAreWrittenInKeyOrderWithAThreeLevelIndex) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("KEYED.DB"));
    // 1 KB blocks and 255-byte keys: three records a block, three index records a
    // block, so 40 records need three index levels.
    Paradox().CreateTable(file,
                          Structure({Def("Key", T::ftString, 255), Def("N", T::ftSmallint)}, 0, {"Key"}),
                          TParadoxCreateOptions{1});
    TRows rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back({TFieldValue::Text(QString::number((i * 17) % 40).rightJustified(3, QLatin1Char('0'))),
                        TFieldValue::Integer(i)});
    {
        auto table = Paradox().Open(file, TOpenMode::omReadWrite, {});
        std::vector<TRecord> records;
        for (const auto& values : rows) {
            TRecord record;
            record.Values = values;
            table->AppendRecord(record);
            records.push_back(record);
        }
        // The appended records are sorted with code page 1252 so that Flush receives them in key
        // order.
        std::sort(records.begin(), records.end(), [](const TRecord& a, const TRecord& b) {
            return CompareValues(a.Values[0], b.Values[0], 1252) < 0;
        });
        // Before the flush the writer already reads them in key order.
        const std::vector<TRecord> pending = table->ReadRecords();
        ASSERT_EQ(pending.size(), 40u);
        EXPECT_EQ(pending.front().Values[0], Text("000"));
        std::vector<const TRecord*> order;
        for (const TRecord& record : records)
            order.push_back(&record);
        // Flush writes the data blocks in the order of the pointers given.
        table->Flush(order);
    }
    // The expected rows are sorted with the same comparison so they match what the table returns.
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return CompareValues(a[0], b[0], 1252) < 0; });
    EXPECT_EQ(ReadRows(file), rows);

    const QByteArray index = FileBytes(dir.File(QStringLiteral("KEYED.PX")));
    const QByteArray data = FileBytes(file);
    EXPECT_EQ(index[4], 1) << "primary index file type";
    // 40 records make 14 data blocks of three, which need 5 level-1 blocks, then 2 level-2 blocks,
    // then one root, so there are three levels.
    EXPECT_EQ(int(index[0x20]), 3) << "index levels";
    // The root block's number is stored at 0x1E.
    const int root = LE16(index, 0x1E);
    std::vector<TIndexRecord> level1;
    int total = 0;
    CollectLevel1(index, root, 3, 255, level1, total);
    EXPECT_EQ(total, 40);
    // One level-1 record per data block, in chain order, with its first key.
    int block = LE16(data, 0x0E);
    for (const TIndexRecord& record : level1) {
        ASSERT_EQ(record.Block, block);
        const qsizetype at = 0x800 + qsizetype(block - 1) * 1024;
        EXPECT_EQ(record.Key, data.mid(at + 6, 255));
        // A data record is 255 key bytes plus a 2-byte Smallint, 257 in all, so the count follows
        // the same last-offset rule as the index blocks.
        EXPECT_EQ(record.Count, int16_t(LE16(data, at + 4)) / 257 + 1);
        block = LE16(data, at);
    }
    EXPECT_EQ(block, 0) << "every data block is indexed";
}

TEST(ParadoxKeyedTables, StructureAndEmptyIndexAfterCreate) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("keyed.db"));
    Paradox().CreateTable(file,
                          Structure({Def("Id", T::ftInteger), Def("Name", T::ftString, 20)}, 0, {"Id"}));
    EXPECT_TRUE(QFileInfo::exists(dir.File(QStringLiteral("keyed.px"))))
        << "companions take the data file's case";
    // The key given at create must come back as the first index of the structure.
    const TTableStructure structure = Paradox().ReadStructure(file, {});
    ASSERT_EQ(structure.Indexes.size(), 1u);
    EXPECT_EQ(structure.Indexes[0].Fields, QStringList{QStringLiteral("Id")});
    AppendRows(file, {{TFieldValue::Integer(2), Text("b")}, {TFieldValue::Integer(1), Text("a")}});
    EXPECT_EQ(ReadRows(file),
              (TRows{{TFieldValue::Integer(1), Text("a")}, {TFieldValue::Integer(2), Text("b")}}))
        << "read in key order";
}

// ---- Protected tables ----

TEST(ParadoxProtectedTables, NothingReadableInTheFilesAndOnlyTheRightPasswordOpens) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("SECRET.DB"));
    Paradox().CreateTable(file, Structure({Def("Name", T::ftString, 30), Def("Notes", T::ftMemo, 1)}, 0, {},
                                          QStringLiteral("Tulvor")));
    const QStringList password{QStringLiteral("Tulvor")};
    const TRows rows = {
        {Text("Plain name here"), TFieldValue::Text(QStringLiteral("Plain memo text ") + Memo(3000))}};
    AppendRows(file, rows, password);
    EXPECT_FALSE(FileBytes(file).contains("Plain name"));
    EXPECT_FALSE(FileBytes(dir.File(QStringLiteral("SECRET.MB"))).contains("Plain memo"));
    EXPECT_EQ(ReadRows(file, password), rows);
    // A list of passwords opens the table as long as one of them is right.
    EXPECT_EQ(ReadRows(file, {QStringLiteral("x"), QStringLiteral("Tulvor")}), rows);
    // The wrong password differs only in case, so the password check distinguishes case.
    for (const QStringList& wrong : {QStringList(), QStringList{QStringLiteral("tulvor")}}) {
        try {
            Paradox().ReadStructure(file, wrong);
            FAIL() << "opened";
        } catch (const EDBEngineError& error) {
            EXPECT_EQ(error.ErrorCode(), TDBErrorCode::InvalidPassword);
            EXPECT_EQ(error.Message(), QStringLiteral("Invalid password.\nTable: ") + file);
        }
    }
}

// ---- Code pages ----

TEST(ParadoxCodePages, DosTablesAreConvertedAndKeepTheirPage) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("DOS.DB"));
    Paradox().CreateTable(file, Structure({Def("Caf\u00e9", T::ftString, 10), Def("Notes", T::ftMemo, 2)}));
    QByteArray header = FileBytes(file);
    // The code page is stored as a 16-bit value at 0x6A, and here it is set to 437.
    PutLE16At(header, 0x6A, 437);
    // Before the change the field name is stored in Windows-1252, where é is 0xE9.
    const qsizetype name = header.indexOf("Caf\xE9");
    ASSERT_GT(name, 0);
    // The é is rewritten as 0x82, its byte in code page 437, so the name stays "Café" when read
    // with page 437.
    header[name + 3] = char(0x82);
    SetFileBytes(file, header);
    AppendRows(file, {{Text("\u00e9t\u00e9"), Text("gar\u00e7on")}});
    // Text appended afterwards must be converted to page 437 as well, so "été" is stored as 0x82
    // 't' 0x82.
    EXPECT_TRUE(FileBytes(file).contains("\x82t\x82"));
    const TTableStructure structure = Paradox().ReadStructure(file, {});
    EXPECT_EQ(structure.CodePage, 437);
    EXPECT_EQ(structure.Fields[0].Name, QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(ReadRows(file), (TRows{{Text("\u00e9t\u00e9"), Text("gar\u00e7on")}}));
}

// ---- Read-only tables and refused files ----

void ExpectWriteRefused(const QString& file, const QString& reason) {
    // Opening for writing succeeds, and the read-only state appears as the structure's
    // ReadOnlyReason.
    auto table = Paradox().Open(file, TOpenMode::omReadWrite, {});
    EXPECT_EQ(table->Structure().ReadOnlyReason, reason);
    TRecord record;
    record.Values = {Text("b")};
    try {
        table->AppendRecord(record);
        FAIL() << "written";
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(error.ErrorCode(), TDBErrorCode::TableReadOnly);
        // The message begins with the fixed sentence and then carries the reason.
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Table is read only.")));
        EXPECT_TRUE(error.Message().contains(reason));
    }
    // After the refused append, the one existing record is still readable.
    EXPECT_EQ(table->ReadRecords().size(), 1u);
}

TEST(ParadoxReadOnlyTables, SecondaryIndexesMakeATableReadOnly) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("INDEXED.DB"));
    Paradox().CreateTable(file, Structure({Def("Name", T::ftString, 10)}));
    AppendRows(file, {{Text("a")}});
    // A secondary index companion is enough to make the table read-only, even when it is all zeros
    // and named in lower case.
    SetFileBytes(dir.File(QStringLiteral("indexed.xg0")), QByteArray(2048, '\0'));
    ExpectWriteRefused(file, QString::fromLatin1(SIndexesReadOnly));
}

TEST(ParadoxReadOnlyTables, WriteProtectedHeader) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("PROTECT.DB"));
    Paradox().CreateTable(file, Structure({Def("Name", T::ftString, 10)}));
    AppendRows(file, {{Text("a")}});
    QByteArray header = FileBytes(file);
    // A nonzero header byte at 0x38 marks the table as write-protected.
    header[0x38] = 1;
    SetFileBytes(file, header);
    ExpectWriteRefused(file, QStringLiteral("Table is read only."));
}

TEST(ParadoxReadOnlyTables, FilesWithoutWritePermission) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("PERMIT.DB"));
    Paradox().CreateTable(file, Structure({Def("Name", T::ftString, 10)}));
    AppendRows(file, {{Text("a")}});
    // Only owner read permission is left on the data file, and the refused write is checked inside
    // RunUnprivileged over the directory.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    RunUnprivileged(dir.Path(), [&] { ExpectWriteRefused(file, QStringLiteral("Table is read only.")); });
}

// A header byte to overwrite at At with Byte, and the error code Open must raise for it.
struct TRefusedFile {
    const char* Name;
    qsizetype At;
    char Byte;
    TDBErrorCode Code;
};

class RefusedFiles : public testing::TestWithParam<TRefusedFile> {};

TEST_P(RefusedFiles, RaiseTheEngineError) {
    const TRefusedFile& c = GetParam();
    TempDir dir;
    const QString file = dir.File(QStringLiteral("OTHER.DB"));
    Paradox().CreateTable(file, Structure({Def("Name", T::ftString, 10)}));
    QByteArray bytes = FileBytes(file);
    // Only one byte of a freshly created table changes, so the refusal follows from that byte
    // alone.
    bytes[c.At] = c.Byte;
    SetFileBytes(file, bytes);
    try {
        Paradox().Open(file, TOpenMode::omRead, {});
        FAIL() << "opened";
    } catch (const EDBEngineError& error) {
        // The codes are compared as ints so that a failure prints numbers.
        EXPECT_EQ(int(error.ErrorCode()), int(c.Code));
        EXPECT_TRUE(error.Message().endsWith(QStringLiteral("Table: ") + file))
            << error.Message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paradox, RefusedFiles,
    testing::Values(TRefusedFile{"Paradox3", 0x39, 3, TDBErrorCode::UnknownTableType},
                    TRefusedFile{"Paradox35", 0x39, 4, TDBErrorCode::UnknownTableType},
                    TRefusedFile{"PrimaryIndexFile", 0x04, 1, TDBErrorCode::UnknownTableType},
                    TRefusedFile{"SecondaryIndexFile", 0x04, 8, TDBErrorCode::UnknownTableType},
                    TRefusedFile{"UnknownVersion", 0x39, 13, TDBErrorCode::CorruptHeader},
                    TRefusedFile{"UnknownFileType", 0x04, 9, TDBErrorCode::CorruptHeader}),
    [](const testing::TestParamInfo<TRefusedFile>& info) { return std::string(info.param.Name); });

// ---- AutoInc, compaction, full tables ----

TEST(ParadoxTables, AutoIncFieldsNumberNewRecords) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("COUNTER.DB"));
    Paradox().CreateTable(file, Structure({Def("Id", T::ftAutoInc), Def("Name", T::ftString, 10)}));
    AppendRows(
        file,
        {{TFieldValue(), Text("a")}, {TFieldValue(), Text("b")}, {TFieldValue::Integer(10), Text("c")}});
    // A second open continues after the largest number stored, so the row after the given 10 gets
    // 11.
    AppendRows(file, {{TFieldValue(), Text("d")}});
    EXPECT_EQ(ReadRows(file), (TRows{{TFieldValue::Integer(1), Text("a")},
                                     {TFieldValue::Integer(2), Text("b")},
                                     {TFieldValue::Integer(10), Text("c")},
                                     {TFieldValue::Integer(11), Text("d")}}));
}

TEST(ParadoxTables, AutoIncNumbersEndAtTheLargestLong) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("LASTNUM.DB"));
    Paradox().CreateTable(file, Structure({Def("Id", T::ftAutoInc)}));
    // The null value after 2147483646 gets 2147483647, the largest 32-bit signed value.
    AppendRows(file, {{TFieldValue::Integer(2147483646)}, {TFieldValue()}});
    auto table = Paradox().Open(file, TOpenMode::omReadWrite, {});
    EXPECT_EQ(table->ReadRecords().back().Values[0], TFieldValue::Integer(2147483647));
    TRecord record;
    record.Values = {TFieldValue()};
    try {
        table->AppendRecord(record);
        FAIL() << "appended";
    } catch (const EDBEngineError& error) {
        // With the largest number used, no further AutoInc value is left and the append fails.
        EXPECT_EQ(error.ErrorCode(), TDBErrorCode::TableFull);
    }
}

// Records read keep their values undecoded until a field is asked for, and stay
// as read whatever the table file changes afterwards.
TEST(ParadoxTables, RecordsReadStayAsReadWhileTheTableChanges) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("STAYS.DB"));
    Paradox().CreateTable(file, Structure({Def("Name", T::ftString, 10), Def("Day", T::ftDate)}));
    AppendRows(file, {{Text("a"), TFieldValue::Date(730000)}, {Text("b"), TFieldValue()}});
    auto table = Paradox().Open(file, TOpenMode::omReadWrite, {});
    const std::vector<TRecord> read = table->ReadRecords();
    ASSERT_EQ(read.size(), 2u);
    // Records come back undecoded, and asking for one field's value decodes only that field.
    EXPECT_TRUE(read[0].Values.Undecoded());
    EXPECT_EQ(read[0].Values.Value(1), TFieldValue::Date(730000));
    EXPECT_TRUE(read[0].Values.Undecoded()) << "a field read alone decodes no other";

    TRecord changed = read[0];
    changed.Values[0] = Text("c");
    table->UpdateRecord(changed);
    TRecord added;
    added.Values = {Text("d"), TFieldValue()};
    table->AppendRecord(added);
    table->DeleteRecord(read[1]);
    // The copies read earlier keep their values after the update, the append and the delete.
    EXPECT_EQ(read[0].Values.Value(0), Text("a"));
    EXPECT_EQ(read[1].Values, (std::vector<TFieldValue>{Text("b"), TFieldValue()}));
    // The table has no key, so Flush gets no order.
    table->Flush({});
    EXPECT_EQ(ReadRows(file), (TRows{{Text("c"), TFieldValue::Date(730000)}, {Text("d"), TFieldValue()}}));
}

// A writer that appends without reading first still adds to the whole table.
TEST(ParadoxTables, AppendingWithoutReadingKeepsEveryRecord) {
    // The same check runs on an unkeyed table and on one keyed on N.
    for (const QStringList& key : {QStringList(), QStringList{QStringLiteral("N")}}) {
        TempDir dir;
        const QString file = dir.File(QStringLiteral("UNREAD.DB"));
        // With 1 KB blocks, 1000 Smallint records span many blocks.
        Paradox().CreateTable(file, Structure({Def("N", T::ftSmallint)}, 0, key), TParadoxCreateOptions{1});
        TRows rows;
        for (int i = 0; i < 1000; ++i)
            rows.push_back({TFieldValue::Integer(i)});
        AppendRows(file, rows);
        {
            auto table = Paradox().Open(file, TOpenMode::omReadWrite, {});
            TRecord record;
            record.Values = {TFieldValue::Integer(5000)};
            table->AppendRecord(record);
            // The open appends without calling ReadRecords first, and the flush must still keep
            // the 1000 earlier records.
            table->Flush({});
        }
        rows.push_back({TFieldValue::Integer(5000)});
        EXPECT_EQ(ReadRows(file), rows) << (key.isEmpty() ? "unkeyed" : "keyed");
        // Even without the data set's order, a keyed table's blocks are in key order.
        const QByteArray data = FileBytes(file);
        // The first record of the first data block must be key 0, stored as 80 00 by the same
        // top-bit flip that IndexNumber undoes.
        EXPECT_EQ(data.mid(0x800 + 6, 2).toHex(), "8000");
    }
}

TEST(ParadoxTables, EmptiedBlocksAreCompactedAtFlush) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("COMPACT.DB"));
    // A 200-byte string in a 1 KB block gives five records a block, so 25 records take five
    // blocks.
    Paradox().CreateTable(file, Structure({Def("Name", T::ftString, 200)}), TParadoxCreateOptions{1});
    TRows rows;
    for (int i = 0; i < 25; ++i)
        rows.push_back({TFieldValue::Text(QString::number(i))});
    AppendRows(file, rows);
    EXPECT_EQ(FileBytes(file).size(), 0x800 + 5 * 1024) << "five records a block";
    {
        auto table = Paradox().Open(file, TOpenMode::omReadWrite, {});
        std::vector<TRecord> records = table->ReadRecords();
        // Records are deleted from index 9 down to 0 so that erasing them keeps the lower indexes
        // valid.
        for (int i = 9; i >= 0; --i) {
            table->DeleteRecord(records[std::size_t(i)]);
            records.erase(records.begin() + i);
        }
        // Before the flush, emptied blocks stay linked and the table reads right.
        EXPECT_EQ(ReadRows(file), TRows(rows.begin() + 10, rows.end()));
        std::vector<const TRecord*> order;
        for (const TRecord& record : records)
            order.push_back(&record);
        // The order lists only the 15 records that are left.
        table->Flush(order);
    }
    // The ten deleted records emptied two blocks, and the flush removes them, leaving three.
    EXPECT_EQ(FileBytes(file).size(), 0x800 + 3 * 1024);
    EXPECT_EQ(ReadRows(file), TRows(rows.begin() + 10, rows.end()));
}

// A batch writes its new blocks together, several writes of many blocks, to the
// same bytes as appending record by record gives.
TEST(ParadoxTables, ABatchOfManyBlocksWritesWhatAppendsOneByOneWrite) {
    TempDir dir;
    const QString oneByOne = dir.File(QStringLiteral("ONEBYONE.DB"));
    const QString batched = dir.File(QStringLiteral("BATCHED.DB"));
    const TTableStructure structure = Structure({Def("Name", T::ftString, 200)});
    TRows rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back({TFieldValue::Text(QStringLiteral("Record %1").arg(i))});
    for (const QString& file : {oneByOne, batched})
        Paradox().CreateTable(file, structure, TParadoxCreateOptions{1});
    AppendRows(oneByOne, rows);
    {
        auto table = Paradox().Open(batched, TOpenMode::omReadWrite, {});
        // The table is read before the batch, as AppendRows also does before appending.
        table->ReadRecords();
        table->BeginBatch();
        for (const auto& values : rows) {
            TRecord record;
            record.Values = values;
            table->AppendRecord(record);
        }
        table->EndBatch();
    }
    // 3000 records at five a block make 600 blocks.
    EXPECT_EQ(FileBytes(batched).size(), 0x800 + 600 * 1024) << "five records a block";
    // The headers differ in the table's name alone, past their counts, and in
    // the time of the last update, which may fall in different seconds.
    const auto fixedHeader = [](const QString& file) {
        QByteArray header = FileBytes(file).left(ParadoxTableHeaderFixed);
        constexpr qsizetype UpdateTimeAt = 0x60;
        // The update time at 0x60 is cleared in both headers before they are compared.
        PutLE32At(header, UpdateTimeAt, 0);
        return header;
    };
    EXPECT_EQ(fixedHeader(batched), fixedHeader(oneByOne));
    EXPECT_EQ(FileBytes(batched).mid(0x800), FileBytes(oneByOne).mid(0x800));
    EXPECT_EQ(ReadRows(batched), rows);
}

TEST(ParadoxTables, ATableOfEveryBlockIsFull) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("FULL.DB"));
    Paradox().CreateTable(file, Structure({Def("Name", T::ftString, 200)}), TParadoxCreateOptions{1});
    // 65535 blocks claimed, every one of them in the (sparse) file.
    QByteArray header = FileBytes(file);
    // The 16-bit block count at 0x0C is set to its largest value, 0xFFFF.
    PutLE16At(header, 0x0C, 0xFFFF);
    SetFileBytes(file, header);
    // The file is grown to match the claimed count, leaving no room for another block.
    QFile::resize(file, 0x800 + 0xFFFFLL * 1024);
    auto table = Paradox().Open(file, TOpenMode::omReadWrite, {});
    // The claimed blocks hold no records, yet the table counts as full.
    EXPECT_TRUE(table->ReadRecords().empty());
    TRecord record;
    record.Values = {Text("a")};
    try {
        table->AppendRecord(record);
        FAIL() << "appended";
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(error.ErrorCode(), TDBErrorCode::TableFull);
    }
}

TEST(ParadoxTables, CreateTableReplacesEveryCompanionOfTheOldTable) {
    TempDir dir;
    const QString file = dir.File(QStringLiteral("OLD.DB"));
    Paradox().CreateTable(file, Structure({Def("Id", T::ftInteger), Def("Notes", T::ftMemo, 5)}, 0, {"Id"}));
    // Companion files in mixed case, which the second create must remove.
    for (const char* name : {"old.X02", "OLD.Y02", "OLD.VAL", "Old.tv"})
        SetFileBytes(dir.File(QString::fromLatin1(name)), "x");
    Paradox().CreateTable(file, Structure({Def("Name", T::ftString, 5)}));
    // Only the data file remains, since the new table has no key and no memo and so needs no
    // companions.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), QStringList{QStringLiteral("OLD.DB")});
    // No leftover companion makes the new table read-only.
    EXPECT_TRUE(Paradox().ReadStructure(file, {}).ReadOnlyReason.isEmpty());
}

} // namespace
