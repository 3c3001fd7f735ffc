/*
 * Writes a small Paradox family of data and blob files, patches copies of their bytes and checks
 * that opening and reading either succeeds with an expected record count or raises EDBEngineError
 * with an expected code. TFamily builds the unkeyed three-record table that each TDamage and TCut
 * case starts from; their lambdas edit the loaded file images, which are then written back before
 * the read. KeyedFamily builds a keyed, protected table of three files. Its Try writes every
 * original file back, swaps in one damaged file and runs Exercise, then removes any new files, so
 * attempts do not see each other's damage.
 */
#include "platform/db/core/DBExceptions.h"
#include "tests/platform/db/paradox/ParadoxTestSupport.h"
#include "tests/support/DamageRounds.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>

#include <QDir>
#include <QFile>

// Damaged tables: each named damage opens and reads, or fails with the engine's
// error for it; a keyed, protected family survives every truncation and random
// byte changes of each of its files with engine errors only.

namespace {

using T = TFieldType;

// The family every damage starts from: three records whose memos lie in the
// record, in a shared block of the blob file and in blocks of their own.
struct TFamily {
    // Each TFamily owns its own temporary folder, so every parameterized case starts from freshly
    // written files.
    TempDir Dir;
    QString DataFile = Dir.File(QStringLiteral("DAMAGE.DB"));
    QString BlobFile = Dir.File(QStringLiteral("DAMAGE.MB"));

    TFamily() {
        // The field sizes fix RecordSize and MemoPointer below; changing the structure or the
        // three values moves every offset the damages patch.
        Paradox().CreateTable(DataFile, Structure({Def("Name", T::ftString, 20), Def("N", T::ftSmallint),
                                                   Def("Notes", T::ftMemo, 5)}));
        AppendRows(
            DataFile,
            {{Text("shared"), TFieldValue::Integer(1), TFieldValue::Text(QString(100, QLatin1Char('s')))},
             {Text("own"), TFieldValue::Integer(2), TFieldValue::Text(QString(3000, QLatin1Char('o')))},
             {Text("leader"), TFieldValue::Integer(3), Text("abc")}});
    }
};

// Where things are in the family's files.
inline constexpr qsizetype RecordSize = 20 + 2 + 5 + 10;
// RecordSize is 20 + 2 + 5 + 10 = 37: Name, N, and the memo's 5 in-record bytes plus 10 more.
// Records start 6 bytes into the block at 0x800. MemoPointer (27) skips Name, N and the memo's 5
// leading bytes to reach the 10 that follow.
inline constexpr qsizetype FirstRecord = 0x800 + 6;
inline constexpr qsizetype MemoPointer = 20 + 2 + 5;
// In the family's blob file, the shared block sits at 4096 and the second record's own value at
// 8192. These offsets hold only for the values TFamily writes.
inline constexpr qsizetype SharedBlock = 4096;
inline constexpr qsizetype OwnBlock = 8192;

// One named patch. Apply edits the data and blob images in place, and Code is the expected
// TDBErrorCode as an int.
struct TDamage {
    const char* Name;
    std::function<void(QByteArray& data, QByteArray& blobs)> Apply;
    // -1: the table opens and reads this many records.
    int Code;
    // Three is what the family wrote; the damages that leave the table readable but empty set 0.
    int Records = 3;
};

class Damages : public testing::TestWithParam<TDamage> {};

// Opens read-write with no password and reads every record. A success must be expected (Code -1)
// with the given count. An EDBEngineError must carry the expected code and name the table in its
// message. Any other exception escapes and fails the case.
TEST_P(Damages, OpenOrRaiseTheEngineError) {
    const TDamage& c = GetParam();
    TFamily family;
    QByteArray data = FileBytes(family.DataFile);
    QByteArray blobs = FileBytes(family.BlobFile);
    c.Apply(data, blobs);
    SetFileBytes(family.DataFile, data);
    // BlobFileMissing sets blobs to a null QByteArray, which removes the file; an empty but
    // non-null array would instead be written as an empty file.
    if (blobs.isNull())
        QFile::remove(family.BlobFile);
    else
        SetFileBytes(family.BlobFile, blobs);
    try {
        const std::vector<TRecord> records =
            Paradox().Open(family.DataFile, TOpenMode::omReadWrite, {})->ReadRecords();
        EXPECT_EQ(c.Code, -1) << "opened";
        EXPECT_EQ(int(records.size()), c.Records);
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(int(error.ErrorCode()), c.Code) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(QStringLiteral("Table: "))) << error.Message().toStdString();
    }
}

int Code(TDBErrorCode code) {
    return int(code);
}

// Writes two little-endian 32-bit words at MemoPointer in the given record. The cases below build
// the first by ORing a block offset with a low value (0x3F, 64, 0xFF); the second is the length.
// For record 1 the words land at 0x806 + 37 + 27 = 2118.
void SetRecordMemo(QByteArray& data, int record, uint32_t offsetAndIndex, uint32_t length) {
    const qsizetype at = FirstRecord + record * RecordSize + MemoPointer;
    PutLE32At(data, at, offsetAndIndex);
    PutLE32At(data, at + 4, length);
}

// EmptyBlock stores uint16_t(-37), that is 65499, at 0x804, and the table must open with no
// records. WrongRecordCount writes 999 at 0x06 yet still expects the 3 records to read.
INSTANTIATE_TEST_SUITE_P(
    Paradox, Damages,
    testing::Values(
        TDamage{"NoFields", [](QByteArray& d, QByteArray&) { PutLE16At(d, 0x21, 0); },
                Code(TDBErrorCode::CorruptHeader)},
        TDamage{"ThreeHundredFields", [](QByteArray& d, QByteArray&) { PutLE16At(d, 0x21, 300); },
                Code(TDBErrorCode::CorruptHeader)},
        TDamage{"HeaderBeyondTheFile", [](QByteArray& d, QByteArray&) { PutLE16At(d, 0x02, 0xF000); },
                Code(TDBErrorCode::CorruptHeader)},
        TDamage{"HeaderTooSmall", [](QByteArray& d, QByteArray&) { PutLE16At(d, 0x02, 0x40); },
                Code(TDBErrorCode::CorruptHeader)},
        TDamage{"RecordSizeOfOtherFields", [](QByteArray& d, QByteArray&) { PutLE16At(d, 0x00, 38); },
                Code(TDBErrorCode::CorruptHeader)},
        TDamage{"NoBlockSize", [](QByteArray& d, QByteArray&) { d[0x05] = 0; },
                Code(TDBErrorCode::CorruptHeader)},
        TDamage{"BlockSizeOfLevel7", [](QByteArray& d, QByteArray&) { d[0x05] = 8; },
                Code(TDBErrorCode::CorruptHeader)},
        TDamage{"UnknownFieldType", [](QByteArray& d, QByteArray&) { d[0x78] = 0x30; },
                Code(TDBErrorCode::CorruptHeader)},
        TDamage{"FieldNameWithoutEnd",
                [](QByteArray& d, QByteArray&) {
                    // Overwrites from the first field name up to the data block at 0x800 with 'x',
                    // so no name ends anywhere in the header.
                    const qsizetype name = d.indexOf("Name");
                    for (qsizetype i = name; i < 0x800; ++i)
                        d[i] = 'x';
                },
                Code(TDBErrorCode::CorruptHeader)},
        TDamage{"MoreBlocksThanTheFile", [](QByteArray& d, QByteArray&) { PutLE16At(d, 0x0C, 50); },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"FirstBlockBeyondTheCount", [](QByteArray& d, QByteArray&) { PutLE16At(d, 0x0E, 2); },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"BlockChainLoop", [](QByteArray& d, QByteArray&) { PutLE16At(d, 0x800, 1); },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"NextBlock65535", [](QByteArray& d, QByteArray&) { PutLE16At(d, 0x800, 0xFFFF); },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"OddDataSize", [](QByteArray& d, QByteArray&) { PutLE16At(d, 0x804, 3); },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"DataSizeBeyondTheBlock", [](QByteArray& d, QByteArray&) { PutLE16At(d, 0x804, 37 * 60); },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"EmptyBlock", [](QByteArray& d, QByteArray&) { PutLE16At(d, 0x804, uint16_t(-37)); }, -1, 0},
        TDamage{"WrongRecordCount", [](QByteArray& d, QByteArray&) { PutLE32At(d, 0x06, 999); }, -1},
        TDamage{"NoFirstBlock", [](QByteArray& d, QByteArray&) { PutLE16At(d, 0x0E, 0); }, -1, 0},
        TDamage{"BlobPastTheEnd",
                [](QByteArray& d, QByteArray&) { SetRecordMemo(d, 0, 0x00100000 | 0x3F, 100); },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"BlobLongerThanItsPlace",
                [](QByteArray& d, QByteArray&) { SetRecordMemo(d, 0, SharedBlock | 0x3F, 90); },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"BlobPlaceBeyondSharedBlock",
                [](QByteArray&, QByteArray& b) { b[SharedBlock + 12 + 5 * 63] = char(0xFF); },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"BlobIndexBeyondThePlaces",
                [](QByteArray& d, QByteArray&) { SetRecordMemo(d, 0, SharedBlock | 64, 100); },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"OwnBlobLengthBeyondItsBlocks",
                [](QByteArray& d, QByteArray& b) {
                    // The word at OwnBlock + 3 and the record's length both claim 0x7FFFFFF0. They
                    // agree with each other, so the refusal must come from the length exceeding
                    // the blocks.
                    PutLE32At(b, OwnBlock + 3, 0x7FFFFFF0);
                    SetRecordMemo(d, 1, OwnBlock | 0xFF, 0x7FFFFFF0);
                },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"OwnBlobOfNoBlocks", [](QByteArray&, QByteArray& b) { PutLE16At(b, OwnBlock + 1, 0); },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"BlobInTheHeaderBlock",
                [](QByteArray& d, QByteArray&) { SetRecordMemo(d, 1, 0 | 0xFF, 3000); },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"BlobLongerThanTheLeader", [](QByteArray& d, QByteArray&) { SetRecordMemo(d, 2, 0, 6); },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"WrongBlockType", [](QByteArray&, QByteArray& b) { b[OwnBlock] = 3; },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"BlobFileWithoutHeader", [](QByteArray&, QByteArray& b) { b[0] = 2; },
                Code(TDBErrorCode::CorruptFile)},
        TDamage{"BlobFileMissing", [](QByteArray&, QByteArray& b) { b = QByteArray(); },
                Code(TDBErrorCode::CorruptFile)}),
    [](const testing::TestParamInfo<TDamage>& info) { return std::string(info.param.Name); });

// ---- Blob files whose last block is cut short ----

// Where the shared value of the family ends in its block.
inline constexpr qsizetype SharedValueEnd = SharedBlock + 0x150 + 100;
// OwnValueEnd is 8192 + 9 + 3000 = 11201 and SharedValueEnd is 4096 + 0x150 + 100 = 4532, one past
// the last byte of each value.
inline constexpr qsizetype OwnValueEnd = OwnBlock + 9 + 3000;

// Length is how many leading bytes of the blob file are kept; Reads says whether the rows must
// still equal the uncut ones.
struct TCut {
    const char* Name;
    // Changes the records before the cut (the family's values read as they are then).
    std::function<void(QByteArray& data)> Point;
    qsizetype Length;
    bool Reads;
};

// Lets gtest print a TCut by its name rather than by its bytes.
void PrintTo(const TCut& c, std::ostream* out) {
    *out << c.Name;
}

class CutShortBlobFiles : public testing::TestWithParam<TCut> {};

// The rows are read after Point but before the cut, so whole holds the expected values. A cut that
// keeps every value must read them unchanged; any other cut must raise CorruptFile.
TEST_P(CutShortBlobFiles, ReadWhenEveryValueIsInTheFile) {
    const TCut& c = GetParam();
    TFamily family;
    QByteArray data = FileBytes(family.DataFile);
    c.Point(data);
    SetFileBytes(family.DataFile, data);
    const TRows whole = ReadRows(family.DataFile);
    SetFileBytes(family.BlobFile, FileBytes(family.BlobFile).left(c.Length));
    try {
        EXPECT_EQ(ReadRows(family.DataFile), whole);
        EXPECT_TRUE(c.Reads) << "read";
    } catch (const EDBEngineError& error) {
        EXPECT_FALSE(c.Reads) << error.Message().toStdString();
        EXPECT_EQ(error.ErrorCode(), TDBErrorCode::CorruptFile);
    }
}

// The own value named by the second record, or only what its leader holds, so
// that the shared block ends the file.
const auto KeepOwnValue = [](QByteArray&) {};
// Points the second record at offset 0 with length 4, which fits the memo's in-record bytes. The
// own blocks are then not needed, and the shared value's end is the last byte that matters.
const auto OnlyTheShared = [](QByteArray& d) { SetRecordMemo(d, 1, 0, 4); };

// SharedPlacesCutShort keeps 4096 + 12 + 5 * 63 = 4423 bytes, the offset
// BlobPlaceBeyondSharedBlock patches, which is ahead of the shared value's end at 4532.
INSTANTIATE_TEST_SUITE_P(
    Paradox, CutShortBlobFiles,
    testing::Values(TCut{"OwnValueEndsTheFile", KeepOwnValue, OwnValueEnd, true},
                    TCut{"OwnValueOneByteShort", KeepOwnValue, OwnValueEnd - 1, false},
                    TCut{"OwnHeaderOnly", KeepOwnValue, OwnBlock + 9, false},
                    TCut{"SharedValueEndsTheFile", OnlyTheShared, SharedValueEnd, true},
                    TCut{"SharedValueOneByteShort", OnlyTheShared, SharedValueEnd - 1, false},
                    TCut{"SharedPlacesCutShort", OnlyTheShared, SharedBlock + 12 + 5 * 63, false}),
    [](const testing::TestParamInfo<TCut>& info) { return std::string(info.param.Name); });

// ---- A keyed, protected family ----

const QStringList Password{QStringLiteral("k3y")};

using TFiles = std::map<QString, QByteArray>;

// Maps each file name in the folder to its bytes; the keyed family must yield DB, MB and PX.
TFiles FilesIn(const QString& folder) {
    TFiles files;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        files[name] = FileBytes(QDir(folder).filePath(name));
    return files;
}

// Reads and writes the table as a data set would; anything but an engine error
// escapes.
void Exercise(const QString& dataFile) {
    // Opens with the family's password. If opening or the first read raises an engine error, the
    // damage was reported and there is nothing more to exercise.
    std::unique_ptr<TTableFile> table;
    std::vector<TRecord> records;
    try {
        table = Paradox().Open(dataFile, TOpenMode::omReadWrite, Password);
        records = table->ReadRecords();
    } catch (const EDBEngineError&) {
        return;
    }
    // Each later step swallows only engine errors, so a failed step still lets the next one run on
    // whatever the table then holds.
    const auto attempt = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const EDBEngineError&) {
        }
    };
    TRecord added;
    added.Values = {TFieldValue::Integer(99), Text("new"), TFieldValue::Text(QString(700, QLatin1Char('n')))};
    attempt([&] {
        table->AppendRecord(added);
        // The row joins records only after AppendRecord returned, so records keeps following what
        // the table accepted.
        records.push_back(added);
    });
    attempt([&] {
        if (!records.empty()) {
            // Index 2 is Notes; 5000 characters force the first record's memo into blocks of its
            // own.
            records.front().Values[2] = TFieldValue::Text(QString(5000, QLatin1Char('u')));
            table->UpdateRecord(records.front());
        }
    });
    attempt([&] {
        if (records.size() > 1) {
            table->DeleteRecord(records[1]);
            records.erase(records.begin() + 1);
        }
    });
    // order is built after every push_back and erase, so its pointers into records stay valid for
    // Flush.
    std::vector<const TRecord*> order;
    for (const TRecord& record : records)
        order.push_back(&record);
    attempt([&] { table->Flush(order); });
    attempt([&] { table->ReadRecords(); });
}

class KeyedFamily : public testing::Test {
protected:
    void SetUp() override {
        Paradox().CreateTable(
            FDataFile,
            Structure({Def("Id", T::ftInteger), Def("Name", T::ftString, 12), Def("Notes", T::ftMemo, 4)}, 0,
                      {"Id"}, Password.front()),
            TParadoxCreateOptions{1});
        // Notes take 2, 300 or 2500 characters by i % 3, so the last row (i = 11) holds 2500;
        // ReadsABlobFileCutShortAfterItsLastValue counts on that.
        TRows rows;
        for (int i = 0; i < 12; ++i)
            rows.push_back({TFieldValue::Integer(i),
                            TFieldValue::Text(QStringLiteral("name ") + QString::number(i)),
                            TFieldValue::Text(QString(i % 3 == 0 ? 2 : (i % 3 == 1 ? 300 : 2500),
                                                      QLatin1Char(char('a' + i))))});
        AppendRows(FDataFile, rows, Password);
        // The untouched bytes of all three files, which Try writes back before each attempt.
        FOriginal = FilesIn(FDir.Path());
        ASSERT_EQ(FOriginal.size(), 3u) << "DB, MB and PX";
    }

    // Any exception escaping Exercise is recorded with the damage label. Files that were not in
    // the original set are removed so they cannot carry into the next attempt.
    void Try(const QString& name, const QByteArray& bytes, const std::string& damage) {
        for (const auto& [file, original] : FOriginal)
            SetFileBytes(FDir.File(file), file == name ? bytes : original);
        try {
            Exercise(FDataFile);
        } catch (const std::exception& error) {
            ADD_FAILURE() << damage << ": " << error.what();
        }
        for (const QString& file : QDir(FDir.Path()).entryList(QDir::Files))
            if (!FOriginal.count(file))
                QFile::remove(FDir.File(file));
    }

    TempDir FDir;
    QString FDataFile = FDir.File(QStringLiteral("KEYED.DB"));
    TFiles FOriginal;
};

TEST_F(KeyedFamily, TruncationsOfEveryFile) {
    // Each cut copy of one file is tried with the other two files intact.
    for (const auto& [name, bytes] : FOriginal)
        for (const qsizetype length : TruncationLengths(bytes.size()))
            Try(name, bytes.left(length), name.toStdString() + " cut to " + std::to_string(length));
}

TEST_F(KeyedFamily, RandomByteChanges) {
    // Each round picks a file by random() modulo the file count and sets 1 to 4 random positions
    // to random bytes. The round and file name label any failure.
    std::mt19937 random(DamageSeed());
    const int rounds = RandomDamageRounds(500);
    for (int round = 0; round < rounds; ++round) {
        auto file = FOriginal.begin();
        std::advance(file, random() % FOriginal.size());
        QByteArray damaged = file->second;
        for (int change = 1 + int(random() % 4); change > 0; --change)
            damaged[qsizetype(random() % uint32_t(damaged.size()))] = char(random());
        Try(file->first, damaged, "round " + std::to_string(round) + " in " + file->first.toStdString());
    }
}

// The last row's value has blocks of its own that end the file; scrambled, it
// is readable up to the chunk that holds its last byte.
TEST_F(KeyedFamily, ReadsABlobFileCutShortAfterItsLastValue) {
    const QString blobFile = FDir.File(QStringLiteral("KEYED.MB"));
    const QByteArray& blobs = FOriginal.at(QStringLiteral("KEYED.MB"));
    const TRows whole = ReadRows(FDataFile, Password);
    // The last row's own blocks are taken to start 4096 bytes before the file's end; 9 leading
    // bytes plus 2500 characters give where its value ends. The cut rounds this up to whole
    // 256-byte chunks: an end at 10001 gives (10001 + 255) / 256 * 256 = 10240. One chunk less
    // must no longer read.
    const qsizetype lastValueEnd = blobs.size() - 4096 + 9 + 2500;
    const qsizetype cut = (lastValueEnd + 255) / 256 * 256;
    ASSERT_LT(cut, blobs.size());
    SetFileBytes(blobFile, blobs.left(cut));
    EXPECT_EQ(ReadRows(FDataFile, Password), whole);
    SetFileBytes(blobFile, blobs.left(cut - 256));
    EXPECT_THROW(ReadRows(FDataFile, Password), EDBEngineError);
}

// The primary index only serves other programs: a damaged one never stops the table.
TEST_F(KeyedFamily, AGarbledIndexDoesNotStopTheTable) {
    // 3000 bytes of 0x5A replace the index, yet all 12 rows still read. After the index is
    // deleted, the append must write it again.
    SetFileBytes(FDir.File(QStringLiteral("KEYED.PX")), QByteArray(3000, '\x5A'));
    EXPECT_EQ(ReadRows(FDataFile, Password).size(), 12u);
    QFile::remove(FDir.File(QStringLiteral("KEYED.PX")));
    AppendRows(FDataFile, {{TFieldValue::Integer(50), Text("x"), Text("y")}}, Password);
    EXPECT_EQ(ReadRows(FDataFile, Password).size(), 13u);
    EXPECT_EQ(FileBytes(FDir.File(QStringLiteral("KEYED.PX")))[4], 1) << "written again";
}

} // namespace
