/*
 * Runs one parameterised GoogleTest suite, TableConformance, against each table driver flavour
 * described by a TConformanceDriver, checking that creating, reading, appending, updating,
 * deleting, emptying and batching records behave as the tests expect and survive a reopen.
 * SampleValues gives the values of each field type; SampleRows and ModerateRows arrange them into
 * rows; CreateSampleTable writes them; ReadBack reads them through a new read-only open, so each
 * test compares what the writer saw with what the files hold. The damage tests snapshot a small
 * table's files in a DamageFixture, put back one file truncated or with changed bytes, and let
 * ExerciseDamagedTable drive every operation, where only EDBEngineError may escape the driver. The
 * TTable tests need a TableObjectsUse alive to put the flavour's driver and password in place.
 */
#include "tests/platform/db/support/TableConformance.h"

#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/db/TableDrivers.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/Format.h"
#include "tests/support/DamageRounds.h"
#include "tests/support/DiskFull.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <sys/stat.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// The suite's own helpers: sample values, the table it writes, reading back and
// damaging files.

namespace {

// Deterministic bytes of a length: every value 0..255 occurs in long runs, the
// first and the last byte are never zero (a format may pad with zeros).
QByteArray Pattern(int length, uint32_t seed) {
    // Seeded per call, so the same length and seed give the same bytes on every run and a value
    // written can be rebuilt for comparison.
    std::mt19937 random(seed);
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i) {
        // Only the low byte of each 32-bit draw is kept.
        bytes[i] = char(random() & 0xFF);
    }
    // Guards the empty array; for length 1 both stores hit byte 0, so the single byte ends up
    // 0xA5.
    if (length > 0) {
        bytes[0] = char(0x5A);
        bytes[length - 1] = char(0xA5);
    }
    return bytes;
}

// Text of a length (in characters, and bytes of Windows-1252) in lines of
// Windows-1252 characters ended by CR LF.
QString MemoText(int length) {
    // Built once; repeating this line yields every character the text uses, CR LF pairs included.
    static const QString line =
        QStringLiteral("Dear \u00c9milie, the \u20ac 5 offer \"ends\" soon; caf\u00e9 \u00fc ber.\r\n");
    QString text;
    // Appends whole lines until the text is at least as long as asked, then truncates to the exact
    // length.
    while (text.size() < length) {
        text += line;
    }
    text.truncate(length);
    // Truncating can split a CR LF pair; the trailing lone CR is replaced so the text never ends
    // in half a line break, and the length stays unchanged.
    if (text.endsWith(QLatin1Char('\r'))) {
        text.back() = QLatin1Char('.');
    }
    return text;
}

// The characters of a text, the bytes of bytes.
qsizetype SampleLength(const TFieldValue& value) {
    // Gives one size measure for both kinds, used for the 300 limit in ModerateRows and the 5000
    // limit in DamageFixture.
    return value.Kind() == TFieldValue::TKind::Text ? value.AsText().size() : value.AsBytes().size();
}

// The class library's 8-byte graphic header (count 1, type 0x0100, size) and a
// bitmap-like body.
QByteArray GraphicBytes(int bodyLength, uint32_t seed) {
    // The "BM" prefix plus bodyLength - 2 pattern bytes makes the body exactly bodyLength bytes,
    // the size the header records.
    QByteArray body = "BM" + Pattern(bodyLength - 2, seed);
    QByteArray header(8, '\0');
    header[0] = 1;
    header[3] = 1;
    // Stores bodyLength little-endian in bytes 4..7; for 3000 (0x0BB8) they are B8 0B 00 00.
    for (int i = 0; i < 4; ++i) {
        header[4 + i] = char((bodyLength >> (8 * i)) & 0xFF);
    }
    return header + body;
}

// A size of zero or below still yields texts of one character.
std::vector<TFieldValue> StringSamples(int size) {
    const int length = std::max(size, 1);
    QString full;
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    // The letter run is repeated until it reaches the field length, so the last sample fills the
    // field exactly.
    while (full.size() < length) {
        full += letters;
    }
    const QString texts[] = {QStringLiteral("A"),
                             QStringLiteral("Hello, World"),
                             QStringLiteral("\u00c9t\u00e9 \u20ac 5 \"quoted\" 'single'"),
                             QStringLiteral("  leading blanks"),
                             QStringLiteral("semi;colon|pipe\ttab"),
                             full};
    std::vector<TFieldValue> values;
    for (QString text : texts) {
        text.truncate(length);
        // Trailing blanks are dropped after truncation; with size 2 the "  leading blanks" text
        // becomes empty and is skipped below.
        while (text.endsWith(QLatin1Char(' '))) {
            text.chop(1);
        }
        const TFieldValue value = TFieldValue::Text(text);
        // Truncation can make texts equal or empty; these are dropped, so with size 1 the samples
        // are "A", "H", an accented capital and "s", the full run's "A" being a duplicate.
        if (!text.isEmpty() && std::find(values.begin(), values.end(), value) == values.end()) {
            values.push_back(value);
        }
    }
    return values;
}

// Wraps each number as an Integer value, in the order given.
std::vector<TFieldValue> IntegerSamples(std::initializer_list<int64_t> numbers) {
    std::vector<TFieldValue> values;
    for (int64_t number : numbers) {
        values.push_back(TFieldValue::Integer(number));
    }
    return values;
}

// Wraps each number as a Float value; the numbers used are exact in binary, so they compare equal
// when read back.
std::vector<TFieldValue> FloatSamples(std::initializer_list<double> numbers) {
    std::vector<TFieldValue> values;
    for (double number : numbers) {
        values.push_back(TFieldValue::Float(number));
    }
    return values;
}

// Decimals with exactly `decimals` digits after the point.
std::vector<TFieldValue> BCDSamples(int decimals) {
    // The whole part takes the digits left over, so the two extreme samples have 32 digits in all;
    // e.g. 4 decimals give 28 nines before the point.
    const int whole = 32 - decimals;
    const auto decimal = [decimals](const QByteArray& wholePart, char digit) {
        QByteArray text = wholePart;
        if (decimals > 0) {
            text += '.';
            for (int i = 0; i < decimals; ++i) {
                // '*' writes the digits 1..9 cycling, so 3 decimals give "1.123"; any other digit
                // is repeated, "-98765" with 2 decimals giving "-98765.55".
                text += digit == '*' ? char('1' + i % 9) : digit;
            }
        }
        return TFieldValue::Decimal(text);
    };
    std::vector<TFieldValue> values = {decimal("0", '0'), decimal("1", '*'), decimal("-1", '*'),
                                       decimal("-98765", '5')};
    // With 32 decimals no digits are left for the whole part, so the extreme samples are left out.
    if (whole > 0) {
        values.push_back(decimal(QByteArray(whole, '9'), '9'));
        values.push_back(decimal("-" + QByteArray(whole, '9'), '9'));
    }
    return values;
}

std::vector<TFieldValue> BytesSamples(std::initializer_list<int> lengths, uint32_t seed) {
    std::vector<TFieldValue> values;
    for (int length : lengths) {
        // The seed is offset by the length, so samples of different lengths differ while the same
        // length and seed always give the same bytes.
        values.push_back(TFieldValue::Bytes(Pattern(length, seed + uint32_t(length))));
    }
    return values;
}

std::vector<TFieldValue> MemoSamples() {
    std::vector<TFieldValue> values;
    // Lengths come in pairs one apart, such as 511 and 512, so values just below and at several
    // sizes are written, plus one far larger value.
    for (int length : {1, 10, 240, 511, 512, 2047, 2048, 4087, 4088, 4096, 100000}) {
        values.push_back(TFieldValue::Text(MemoText(length)));
    }
    return values;
}

std::vector<TFieldValue> GraphicSamples() {
    std::vector<TFieldValue> values;
    // Lengths are body lengths; each value is 8 header bytes longer.
    for (int length : {100, 3000, 70000}) {
        values.push_back(TFieldValue::Bytes(GraphicBytes(length, uint32_t(length))));
    }
    return values;
}

std::vector<TFieldValue> DateSamples() {
    std::vector<TFieldValue> values;
    // Day numbers count from 1 January of year 1 as day 1, through DayNumber.
    for (int32_t day : {DayNumber(1, 1, 1), DayNumber(1996, 5, 4), DayNumber(2000, 2, 29),
                        DayNumber(1899, 12, 30), DayNumber(9999, 12, 31)}) {
        values.push_back(TFieldValue::Date(day));
    }
    return values;
}

std::vector<TFieldValue> TimeSamples() {
    std::vector<TFieldValue> values;
    // Milliseconds since midnight: 45296789 is 12:34:56.789, 86399999 the last millisecond of a
    // day.
    for (int32_t msecs : {0, 45296789, 3600000, 86399999, 43200000}) {
        values.push_back(TFieldValue::Time(msecs));
    }
    return values;
}

std::vector<TFieldValue> DateTimeSamples() {
    const auto at = [](int32_t day, int32_t msecs) {
        // Milliseconds counted from day 0, held as a double; day 1 at 0 ms gives 86400000.
        return TFieldValue::DateTime(double(day) * 86400000.0 + msecs);
    };
    return {at(DayNumber(1996, 5, 4), 45296789), at(DayNumber(2000, 1, 1), 0), at(DayNumber(1, 1, 1), 0),
            at(DayNumber(9999, 12, 31), 86399999), at(DayNumber(1970, 1, 1), 1000)};
}

// ---------------------------------------------------------------------------------
// Describing values in failure messages.

std::string Describe(const TFieldValue& value) {
    using K = TFieldValue::TKind;
    // Hex of the first 24 bytes with the total size; longer values end with " ...", so a
    // 100000-byte sample prints one short line.
    const auto shortBytes = [](const QByteArray& bytes) {
        const QByteArray head = bytes.left(24).toHex(' ');
        return "[" + std::to_string(bytes.size()) + " bytes: " + head.toStdString() +
               (bytes.size() > 24 ? " ...]" : "]");
    };
    switch (value.Kind()) {
    case K::Null:
        return "NULL";
    case K::Integer:
        return "Integer " + std::to_string(value.AsInteger());
    case K::Float:
        // 17 significant digits tell apart any two doubles, so a difference in the last bit shows
        // in the message.
        return "Float " + QString::number(value.AsFloat(), 'g', 17).toStdString();
    case K::Boolean:
        return value.AsBoolean() ? "True" : "False";
    case K::Text:
        // Text is shown as its UTF-8 bytes, so differences in non-ASCII characters are visible.
        return "Text " + shortBytes(value.AsText().toUtf8());
    case K::Bytes:
        return "Bytes " + shortBytes(value.AsBytes());
    case K::Date:
        return "Date " + std::to_string(value.AsDate());
    case K::Time:
        return "Time " + std::to_string(value.AsTime());
    case K::DateTime:
        // Whole milliseconds, without exponent notation.
        return "DateTime " + QString::number(value.AsDateTime(), 'f', 0).toStdString();
    case K::Decimal:
        return "Decimal " + value.AsDecimal().toStdString();
    }
    // Reached only for a kind outside the enumerators handled above.
    return "?";
}

// ---------------------------------------------------------------------------------
// The table the tests write.

using TRows = std::vector<std::vector<TFieldValue>>;

// An empty password gives no passwords at all, not a list holding an empty string.
QStringList Passwords(const TConformanceDriver& flavour) {
    return flavour.Password.isEmpty() ? QStringList() : QStringList{flavour.Password};
}

// A field's own Values, when given, take the place of the generated samples.
std::vector<TFieldValue> ValuesOf(const TConformanceField& field) {
    return field.Values.empty() ? SampleValues(field.DataType, field.Size) : field.Values;
}

TFieldDefData Definition(const QString& name, const TConformanceField& field) {
    TFieldDefData definition;
    definition.Name = name;
    definition.DataType = field.DataType;
    definition.Size = field.Size;
    return definition;
}

// Zero-based index to F1, F2, ..., the same numbering ExpectRows uses in its messages.
QString HeldName(std::size_t index) {
    return QStringLiteral("F%1").arg(index + 1);
}

// Type, level and password of the flavour, with no fields yet.
TTableStructure EmptyStructure(const TConformanceDriver& flavour) {
    TTableStructure structure;
    structure.Type = flavour.Type;
    structure.Level = flavour.Level;
    structure.Password = flavour.Password;
    return structure;
}

// A field per held type, named F1, F2, ...
TTableStructure HeldStructure(const TConformanceDriver& flavour) {
    TTableStructure structure = EmptyStructure(flavour);
    for (std::size_t i = 0; i < flavour.HeldTypes.size(); ++i) {
        structure.Fields.push_back(Definition(HeldName(i), flavour.HeldTypes[i]));
    }
    return structure;
}

// Rows that use every sample value of every field, an all-NULL row and a row
// with every other field NULL.
TRows SampleRows(const TConformanceDriver& flavour) {
    std::vector<std::vector<TFieldValue>> samples;
    // Starts at 1 so one row is still made when no field has samples.
    std::size_t longest = 1;
    for (const TConformanceField& field : flavour.HeldTypes) {
        samples.push_back(ValuesOf(field));
        longest = std::max(longest, samples.back().size());
    }
    TRows rows;
    for (std::size_t row = 0; row < longest; ++row) {
        std::vector<TFieldValue> values;
        for (const auto& fieldSamples : samples) {
            // Each field cycles through its samples; a field with 2 samples in 6 rows alternates
            // them, and a field without samples stays NULL.
            values.push_back(fieldSamples.empty() ? TFieldValue() : fieldSamples[row % fieldSamples.size()]);
        }
        rows.push_back(std::move(values));
    }
    // The all-NULL row goes in second place, so the update test moves records from values to NULL
    // and back.
    rows.insert(rows.begin() + 1, std::vector<TFieldValue>(samples.size()));
    std::vector<TFieldValue> mixed;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Even-index fields are NULL, odd ones take their last sample; there are always longest +
        // 2 rows.
        mixed.push_back(i % 2 == 0 || samples[i].empty() ? TFieldValue() : samples[i].back());
    }
    rows.push_back(std::move(mixed));
    return rows;
}

// The record has no Place until AppendRecord gives it one, which HeldTypesReadBackAsWritten
// checks.
TRecord RecordOf(std::vector<TFieldValue> values) {
    TRecord record;
    record.Values = std::move(values);
    return record;
}

// Pointers into the vector stay valid only while it is not resized, so each caller hands them
// straight to Flush.
std::vector<const TRecord*> Pointers(const std::vector<TRecord>& records) {
    std::vector<const TRecord*> pointers;
    for (const TRecord& record : records) {
        pointers.push_back(&record);
    }
    return pointers;
}

// Drops everything but the values, so rows read back can be compared with rows written.
TRows ValuesOf(const std::vector<TRecord>& records) {
    TRows rows;
    for (const TRecord& record : records) {
        rows.push_back(record.Values);
    }
    return rows;
}

// The records as they are now, read through a new open of the table.
TRows ReadBack(const TConformanceDriver& flavour, const QString& dataFile) {
    // Opened read-only; the table closes as the unique_ptr leaves scope at return.
    auto table = flavour.Driver().Open(dataFile, TOpenMode::omRead, Passwords(flavour));
    return ValuesOf(table->ReadRecords());
}

// Rows of values of moderate size only, each field cycling through its own
// samples at its own pace so that neighbouring records differ.
TRows ModerateRows(const TConformanceDriver& flavour, int count) {
    std::vector<std::vector<TFieldValue>> samples;
    for (const TConformanceField& field : flavour.HeldTypes) {
        std::vector<TFieldValue> values = ValuesOf(field);
        // Values longer than 300 characters or bytes are dropped, so many rows stay small.
        std::erase_if(values, [](const TFieldValue& value) { return SampleLength(value) > 300; });
        // NULL is one more choice, and it keeps every list non-empty, so the modulo below never
        // divides by zero.
        values.push_back(TFieldValue());
        samples.push_back(std::move(values));
    }
    TRows rows;
    for (int row = 0; row < count; ++row) {
        std::vector<TFieldValue> values;
        for (std::size_t field = 0; field < samples.size(); ++field) {
            // Field i steps by i + 1 samples per row; with 4 choices field 0 goes 0,1,2,3 and
            // field 1 goes 0,2,0,2.
            values.push_back(samples[field][std::size_t(row) * (field + 1) % samples[field].size()]);
        }
        rows.push_back(std::move(values));
    }
    return rows;
}

// Appends each row as a new record; answers the records.
std::vector<TRecord> AppendEach(TTableFile& table, const TRows& rows) {
    std::vector<TRecord> records;
    for (const auto& values : rows) {
        TRecord record = RecordOf(values);
        // The record kept is the one AppendRecord was given, so whatever it set on it (its Place)
        // is there for later UpdateRecord or DeleteRecord.
        table.AppendRecord(record);
        records.push_back(std::move(record));
    }
    return records;
}

// Appends the rows to the table and flushes; answers every record in table order.
std::vector<TRecord> AppendRows(TTableFile& table, const TRows& rows) {
    // Existing records are read first because Flush is given every record of the table, not just
    // the new ones.
    std::vector<TRecord> records = table.ReadRecords();
    for (TRecord& record : AppendEach(table, rows)) {
        records.push_back(std::move(record));
    }
    table.Flush(Pointers(records));
    return records;
}

TRows Joined(TRows rows, const TRows& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// ASSERT failures return from this function only; the calling test goes on.
void ExpectRows(const TRows& expected, const TRows& actual, const char* when) {
    SCOPED_TRACE(when);
    // A count mismatch stops the comparison before rows are indexed past the end.
    ASSERT_EQ(expected.size(), actual.size()) << "record count";
    for (std::size_t row = 0; row < expected.size(); ++row) {
        ASSERT_EQ(expected[row].size(), actual[row].size()) << "values in record " << row;
        for (std::size_t field = 0; field < expected[row].size(); ++field) {
            EXPECT_TRUE(expected[row][field] == actual[row][field])
                << "record " << row << ", field F" << field + 1 << ": wrote "
                << Describe(expected[row][field]) << ", read " << Describe(actual[row][field]);
        }
    }
}

QString DataFileIn(const TConformanceDriver& flavour, const QString& folder, const char* baseName) {
    // Base name plus the driver's extension, e.g. "CONFORM" plus it.
    return QDir(folder).filePath(QString::fromLatin1(baseName) + flavour.Driver().DefaultExtension());
}

std::unique_ptr<TTableFile> OpenForWriting(const TConformanceDriver& flavour, const QString& dataFile) {
    return flavour.Driver().Open(dataFile, TOpenMode::omReadWrite, Passwords(flavour));
}

// Creates the table of every held type in the folder and appends the rows;
// answers its data file.
QString CreateSampleTable(const TConformanceDriver& flavour, const QString& folder, const TRows& rows) {
    const QString dataFile = DataFileIn(flavour, folder, "CONFORM");
    flavour.Driver().CreateTable(dataFile, HeldStructure(flavour));
    // With no rows the table is not opened for writing at all.
    if (!rows.empty()) {
        // The opened table is a temporary, so it closes at the end of this statement, before the
        // file name is returned.
        AppendRows(*OpenForWriting(flavour, dataFile), rows);
    }
    return dataFile;
}

// ---------------------------------------------------------------------------------
// Files.

using TFiles = std::map<QString, QByteArray>;

TFiles FilesIn(const QString& folder) {
    TFiles files;
    const QDir dir(folder);
    // Hidden files are included so dot-named companions are captured; the map is sorted by name,
    // so two snapshots compare with ==.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        // A file that will not open is reported and kept with empty contents.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        files[name] = file.readAll();
    }
    return files;
}

void WriteFiles(const QString& folder, const TFiles& files) {
    for (const auto& [name, bytes] : files) {
        QFile file(QDir(folder).filePath(name));
        // Truncates each file; an ASSERT failure returns from WriteFiles, leaving the later files
        // unwritten.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
}

QStringList UpperNames(const QString& folder) {
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        // Upper-cased and sorted, so only the names, not their case, are compared.
        names += name.toUpper();
    }
    names.sort();
    return names;
}

mode_t ModeOf(const QString& fileName) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(fileName).constData(), &status), 0);
    // Only permission bits (07777) are kept; the file type bits are masked off.
    return status.st_mode & 07777;
}

uint64_t InodeOf(const QString& fileName) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(fileName).constData(), &status), 0);
    // An unchanged inode shows a file was rewritten in place, not replaced by a new file.
    return status.st_ino;
}

template <class Action>
void ExpectEngineError(TDBErrorCode code, Action action, const char* what) {
    // Only EDBEngineError is caught; any other exception leaves this function and fails the test
    // as uncaught.
    try {
        action();
        ADD_FAILURE() << what << ": no error";
    } catch (const EDBEngineError& error) {
        // Codes are compared as int so a mismatch prints as numbers.
        EXPECT_EQ(int(error.ErrorCode()), int(code)) << what << ": " << error.Message().toStdString();
    }
}

// A value of the type for a damaged table, whose structure may be anything.
TFieldValue AnyValue(const TFieldDefData& field) {
    // The first sample of the type, or NULL for types without samples, such as ftBytes of size 0
    // or ftUnknown.
    const std::vector<TFieldValue> samples = SampleValues(field.DataType, field.Size);
    return samples.empty() ? TFieldValue() : samples.front();
}

// Every failure other than EDBEngineError, with what was damaged.
void ExpectCleanOutcome(const TConformanceDriver& flavour, const QString& dataFile,
                        const std::string& damage) {
    // ExerciseDamagedTable absorbs engine errors itself; any std::exception reaching here is a
    // failure named by the damage.
    try {
        ExerciseDamagedTable(flavour.Driver(), dataFile, Passwords(flavour));
    } catch (const std::exception& error) {
        ADD_FAILURE() << damage << ": " << error.what();
    }
}

// A small table of every held type (values of moderate size) for the damage tests.
class DamageFixture {
public:
    // Built from SampleRows, which always has at least 3 rows, cut down below.
    explicit DamageFixture(const TConformanceDriver& flavour) : FFlavour(flavour) {
        TRows rows = SampleRows(flavour);
        // Keeps at most the first 6 rows.
        rows.resize(std::min<std::size_t>(rows.size(), 6));
        for (auto& values : rows) {
            // Values longer than 5000 (the 100000-byte blob, for one) become NULL, keeping the
            // files small so every truncation length stays affordable.
            std::replace_if(
                values.begin(), values.end(),
                [](const TFieldValue& value) { return SampleLength(value) > 5000; }, TFieldValue());
        }
        FDataFile = CreateSampleTable(flavour, FDir.path(), rows);
        // The snapshot taken right after creation is what every round starts from.
        FOriginal = FilesIn(FDir.path());
    }

    const TFiles& Original() const { return FOriginal; }

    // Puts the damaged files in place, the others as they were, and exercises the table.
    void Try(const TFiles& damaged, const std::string& damage) {
        // Puts back every original first, undoing the last round's damage and anything the driver
        // wrote, then overlays only the damaged files.
        WriteFiles(FDir.path(), FOriginal);
        WriteFiles(FDir.path(), damaged);
        ExpectCleanOutcome(FFlavour, FDataFile, damage);
        // A failed write may have left a new companion: the next round starts clean.
        for (const QString& name : QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden)) {
            // Any file not in the snapshot is removed, so leftovers of one round cannot affect the
            // next.
            if (!FOriginal.count(name)) {
                QFile::remove(FDir.filePath(name));
            }
        }
    }

private:
    // Held by reference: the fixture must not outlive the flavour it was built from.
    const TConformanceDriver& FFlavour;
    // Initialised before the constructor body runs, so the folder exists when the table is created
    // in it.
    QTemporaryDir FDir{DamageFolderTemplate(QStringLiteral("conformance"))};
    QString FDataFile;
    TFiles FOriginal;
};

// The flavour's driver and password in place for TTable objects while it lives.
class TableObjectsUse {
public:
    // FOverride ties the flavour's type to its driver while this object lives, and the password is
    // added to the session for the same span.
    explicit TableObjectsUse(const TConformanceDriver& flavour)
        : FOverride(flavour.Type, flavour.Driver()), FPassword(flavour.Password) {
        Session().AddPassword(FPassword);
    }
    // The password goes when the object goes; copying is deleted so it cannot be removed twice.
    ~TableObjectsUse() { Session().RemovePassword(FPassword); }
    TableObjectsUse(const TableObjectsUse&) = delete;
    TableObjectsUse& operator=(const TableObjectsUse&) = delete;

private:
    TTableDriverOverride FOverride;
    QString FPassword;
};

std::unique_ptr<TTable> TableObject(const TConformanceDriver& flavour, const QString& folder) {
    auto table = std::make_unique<TTable>();
    table->SetDatabaseName(folder);
    // Always "OBJECT" plus the driver's extension in the given folder, so a second object made
    // with the same arguments names the same table.
    table->SetTableName(QStringLiteral("OBJECT") + flavour.Driver().DefaultExtension());
    table->SetTableType(flavour.Type);
    table->SetTableLevel(flavour.Level);
    table->SetEncryptionPassword(flavour.Password);
    return table;
}

// A table object of a new table of every held type.
std::unique_ptr<TTable> CreateTableObject(const TConformanceDriver& flavour, const QString& folder) {
    auto table = TableObject(flavour, folder);
    for (const TFieldDefData& field : HeldStructure(flavour).Fields) {
        // Field names and types come from HeldStructure, so field positions match the sample rows.
        table->FieldDefs().Add(field.Name, field.DataType, field.Size);
    }
    table->CreateTable();
    return table;
}

void SetValues(TTable& table, const std::vector<TFieldValue>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Fields are set by position, so values must be in field order.
        table.Fields()[int(i)]->SetData(values[i]);
    }
}

TRows ValuesOf(TTable& table) {
    TRows rows;
    // Walks from First to Eof, reading each field's value in field order.
    for (table.First(); !table.Eof(); table.Next()) {
        std::vector<TFieldValue> values;
        for (const auto& field : table.Fields()) {
            values.push_back(field->Data());
        }
        rows.push_back(std::move(values));
    }
    return rows;
}

} // namespace

// Every step below may raise EDBEngineError and is allowed to; any other exception leaves this
// function for the caller to judge.
void ExerciseDamagedTable(const TTableDriver& driver, const QString& dataFile, const QStringList& passwords) {
    try {
        // The structure read is discarded; the call only has to end without anything other than an
        // engine error.
        driver.ReadStructure(dataFile, passwords);
    } catch (const EDBEngineError&) {
    }
    std::unique_ptr<TTableFile> table;
    std::vector<TRecord> records;
    try {
        // A table that will not open or read ends the exercise; no later step could run on it.
        table = driver.Open(dataFile, TOpenMode::omReadWrite, passwords);
        records = table->ReadRecords();
    } catch (const EDBEngineError&) {
        return;
    }
    TRecord added;
    // Values follow the structure as the driver read it from the damaged files, which may differ
    // from the one written.
    for (const TFieldDefData& field : table->Structure().Fields) {
        added.Values.push_back(AnyValue(field));
    }
    // Swallowing engine errors per step lets each later step run whether or not the earlier ones
    // failed.
    const auto attempt = [](auto&& action) {
        try {
            action();
        } catch (const EDBEngineError&) {
        }
    };
    attempt([&] {
        table->AppendRecord(added);
        // A record is added to the list only after AppendRecord succeeded, so Flush gets the
        // records the table accepted.
        records.push_back(added);
    });
    attempt([&] {
        table->BeginBatch();
        for (int i = 0; i < 2; ++i) {
            TRecord batched = added;
            table->AppendRecord(batched);
            records.push_back(batched);
        }
        table->EndBatch();
    });
    attempt([&] {
        if (!records.empty()) {
            // The first record keeps its identity but takes the added values.
            TRecord changed = records.front();
            changed.Values = added.Values;
            table->UpdateRecord(changed);
            records.front() = changed;
        }
    });
    attempt([&] {
        if (records.size() > 1) {
            // The second record is deleted, when there is one.
            table->DeleteRecord(records[1]);
            records.erase(records.begin() + 1);
        }
    });
    attempt([&] { table->Flush(Pointers(records)); });
    // The final read's result is not checked; it only has to end with nothing but an engine error.
    attempt([&] { table->ReadRecords(); });
}

// -------------------------------------------------------------------------------------
// Public helpers.

int32_t DayNumber(int year, int month, int day) {
    // Differences of Qt Julian day numbers, plus one, so 1 January of year 1 is day 1 and 2
    // January is day 2.
    return int32_t(QDate(year, month, day).toJulianDay() - QDate(1, 1, 1).toJulianDay() + 1);
}

// The size is used only for strings, BCD, fixed and variable bytes; the other types ignore it.
std::vector<TFieldValue> SampleValues(TFieldType type, int size) {
    switch (type) {
    case TFieldType::ftString:
        return StringSamples(size);
    case TFieldType::ftSmallint:
        return IntegerSamples({0, 1, -1, 12345, 32767, -32767});
    case TFieldType::ftInteger:
        return IntegerSamples({0, 1, -1, 100000, 2147483647, -2147483647});
    case TFieldType::ftWord:
        return IntegerSamples({0, 1, 40000, 65535});
    case TFieldType::ftAutoInc:
        return IntegerSamples({1, 2, 1000, 2147483647});
    case TFieldType::ftBoolean:
        return {TFieldValue::Boolean(true), TFieldValue::Boolean(false)};
    case TFieldType::ftFloat:
        return FloatSamples({0.0, 1.5, -0.25, 1024.125, 123456.5, -98765.4375, 3.0});
    case TFieldType::ftCurrency:
        return FloatSamples({0.0, 12.5, -1234.75, 1000000.25});
    case TFieldType::ftBCD:
        // The size is clamped to 0..32 and used as the number of decimals.
        return BCDSamples(std::clamp(size, 0, 32));
    case TFieldType::ftDate:
        return DateSamples();
    case TFieldType::ftTime:
        return TimeSamples();
    case TFieldType::ftDateTime:
        return DateTimeSamples();
    case TFieldType::ftBytes:
        // Fixed-length bytes get one sample of exactly the field size, and none when the size is
        // 0.
        return size > 0 ? BytesSamples({size}, 1) : std::vector<TFieldValue>();
    case TFieldType::ftVarBytes:
        // The third length is at least 2, so it stays longer than the first sample.
        return BytesSamples({1, 7, std::max(size, 2)}, 2);
    case TFieldType::ftBlob:
        return BytesSamples({1, 10, 2047, 2048, 4087, 4088, 4096, 5000, 100000}, 3);
    case TFieldType::ftMemo:
    case TFieldType::ftFmtMemo:
        return MemoSamples();
    case TFieldType::ftGraphic:
        return GraphicSamples();
    case TFieldType::ftParadoxOle:
    case TFieldType::ftDBaseOle:
    case TFieldType::ftTypedBinary:
        return BytesSamples({1, 3000}, 4);
    case TFieldType::ftUnknown:
        break;
    }
    // ftUnknown, and any other value, gives no samples.
    return {};
}

// GoogleTest appends this to each test name, so flavour names must be unique and hold only
// letters, digits and underscores.
std::string ConformanceName(const testing::TestParamInfo<TConformanceDriver>& info) {
    return info.param.Name.toStdString();
}

// GoogleTest uses this to print the parameter in failure messages.
void PrintTo(const TConformanceDriver& driver, std::ostream* out) {
    *out << driver.Name.toStdString();
}

// -------------------------------------------------------------------------------------
// The suite.

TEST_P(TableConformance, CreatesAnEmptyTableWithItsStructure) {
    const TConformanceDriver& flavour = GetParam();
    // Every test of the suite relies on at least one held type.
    ASSERT_FALSE(flavour.HeldTypes.empty());
    TempDir dir;
    // The held structure must pass CheckStructure before it is created.
    flavour.Driver().CheckStructure(HeldStructure(flavour));
    const QString dataFile = CreateSampleTable(flavour, dir.Path(), {});
    ASSERT_TRUE(QFileInfo::exists(dataFile));

    const TTableStructure read = flavour.Driver().ReadStructure(dataFile, Passwords(flavour));
    auto table = OpenForWriting(flavour, dataFile);
    // The same checks apply to the structure ReadStructure returns and the one the open table
    // holds.
    for (const TTableStructure* structure : {&read, &table->Structure()}) {
        ASSERT_EQ(structure->Fields.size(), flavour.HeldTypes.size());
        for (std::size_t i = 0; i < flavour.HeldTypes.size(); ++i) {
            const TConformanceField& held = flavour.HeldTypes[i];
            const TFieldDefData& field = structure->Fields[i];
            SCOPED_TRACE(FieldTypeName(held.DataType).toStdString());
            EXPECT_EQ(field.Name, HeldName(i));
            // ftUnknown as ReadType, or a negative ReadSize, means the field reads back with the
            // type or size written.
            const TFieldType readType =
                held.ReadType == TFieldType::ftUnknown ? held.DataType : held.ReadType;
            EXPECT_EQ(FieldTypeName(field.DataType), FieldTypeName(readType));
            EXPECT_EQ(field.Size, held.ReadSize < 0 ? held.Size : held.ReadSize);
        }
        EXPECT_EQ(structure->CodePage, 1252);
        EXPECT_TRUE(structure->ReadOnlyReason.isEmpty());
    }
    EXPECT_TRUE(table->ReadRecords().empty());
}

TEST_P(TableConformance, HeldTypesReadBackAsWritten) {
    const TConformanceDriver& flavour = GetParam();
    TempDir dir;
    const QString dataFile = CreateSampleTable(flavour, dir.Path(), {});
    const TRows rows = SampleRows(flavour);
    {
        auto table = OpenForWriting(flavour, dataFile);
        for (const TRecord& record : AppendRows(*table, rows)) {
            // Every record returned by AppendRows, old and new, must carry a Place.
            EXPECT_NE(record.Place, 0u) << "AppendRecord sets Place";
        }
        ExpectRows(rows, ValuesOf(table->ReadRecords()), "read by the writer");
    }
    ExpectRows(rows, ReadBack(flavour, dataFile), "read after reopening");
}

TEST_P(TableConformance, UpdatesAreKeptAcrossReopen) {
    const TConformanceDriver& flavour = GetParam();
    TempDir dir;
    const TRows rows = SampleRows(flavour);
    const QString dataFile = CreateSampleTable(flavour, dir.Path(), rows);
    // Each record takes the next one's values: shorter, longer, NULL and back.
    TRows expected(rows.begin() + 1, rows.end());
    expected.push_back(rows.front());
    {
        auto table = OpenForWriting(flavour, dataFile);
        std::vector<TRecord> records = table->ReadRecords();
        // Stops the test before indexing when the counts differ.
        ASSERT_EQ(records.size(), expected.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            records[i].Values = expected[i];
            table->UpdateRecord(records[i]);
        }
        // Every record is passed to Flush, updated or not.
        table->Flush(Pointers(records));
        ExpectRows(expected, ValuesOf(table->ReadRecords()), "read by the writer");
    }
    ExpectRows(expected, ReadBack(flavour, dataFile), "read after reopening");
}

TEST_P(TableConformance, DeletesAreKeptAcrossReopen) {
    const TConformanceDriver& flavour = GetParam();
    TempDir dir;
    TRows rows = SampleRows(flavour);
    // Pads to at least 6 rows by alternately repeating the first two; from 3 rows it adds rows[1],
    // rows[0], rows[1].
    while (rows.size() < 6) {
        rows.push_back(rows[rows.size() % 2]);
    }
    const QString dataFile = CreateSampleTable(flavour, dir.Path(), rows);
    TRows expected = rows;
    {
        auto table = OpenForWriting(flavour, dataFile);
        std::vector<TRecord> records = table->ReadRecords();
        // The last, a middle one and the first.
        for (std::size_t index : {records.size() - 1, records.size() / 2, std::size_t(0)}) {
            table->DeleteRecord(records[index]);
            records.erase(records.begin() + std::ptrdiff_t(index));
            expected.erase(expected.begin() + std::ptrdiff_t(index));
        }
        table->Flush(Pointers(records));
        ExpectRows(expected, ValuesOf(table->ReadRecords()), "read by the writer");
    }
    ExpectRows(expected, ReadBack(flavour, dataFile), "read after reopening");

    // An append must still work after deletes.
    AppendRows(*OpenForWriting(flavour, dataFile), {rows.front()});
    expected.push_back(rows.front());
    ExpectRows(expected, ReadBack(flavour, dataFile), "appended after deleting");

    {
        auto table = OpenForWriting(flavour, dataFile);
        std::vector<TRecord> records = table->ReadRecords();
        while (!records.empty()) {
            table->DeleteRecord(records.back());
            records.pop_back();
        }
        // Flush with no records: the table has none left.
        table->Flush({});
    }
    ExpectRows({}, ReadBack(flavour, dataFile), "every record deleted");
}

TEST_P(TableConformance, EmptyRemovesEveryRecordInPlace) {
    const TConformanceDriver& flavour = GetParam();
    TempDir dir;
    const TRows rows = SampleRows(flavour);
    const QString dataFile = CreateSampleTable(flavour, dir.Path(), rows);
    // Taken before Empty to show the data file was rewritten in place.
    const uint64_t inode = InodeOf(dataFile);
    {
        auto table = OpenForWriting(flavour, dataFile);
        // The records are read before Empty is called.
        table->ReadRecords();
        table->Empty();
        EXPECT_TRUE(table->ReadRecords().empty());
        table->Flush({});
    }
    EXPECT_EQ(InodeOf(dataFile), inode) << "the data file keeps its inode";
    ExpectRows({}, ReadBack(flavour, dataFile), "after Empty");
    // An append must still work after Empty.
    AppendRows(*OpenForWriting(flavour, dataFile), {rows.back()});
    ExpectRows({rows.back()}, ReadBack(flavour, dataFile), "appended after Empty");
}

TEST_P(TableConformance, ManyRecordsReadBackInOrder) {
    const TConformanceDriver& flavour = GetParam();
    // The row count is the flavour's own ManyRecords.
    const TRows rows = ModerateRows(flavour, flavour.ManyRecords);
    TempDir dir;
    const QString dataFile = CreateSampleTable(flavour, dir.Path(), rows);
    ExpectRows(rows, ReadBack(flavour, dataFile), "read after reopening");
}

// Until EndBatch the data file is as it was; then the files are as appending
// the records one by one makes them.
TEST_P(TableConformance, ABatchWritesItsAppendsAtItsEnd) {
    const TConformanceDriver& flavour = GetParam();
    TempDir dir;
    const TRows rows = SampleRows(flavour);
    const QString dataFile = CreateSampleTable(flavour, dir.Path(), rows);
    const QString dataName = QFileInfo(dataFile).fileName();
    // A snapshot of the table before the appends, to restore below.
    const TFiles before = FilesIn(dir.Path());
    const TRows added = ModerateRows(flavour, 300);
    // The same rows appended one by one give the reference files for the batch.
    AppendRows(*OpenForWriting(flavour, dataFile), added);
    const TFiles oneByOne = FilesIn(dir.Path());

    // Puts the table back as it was before the appends, so the batch starts from the same files.
    WriteFiles(dir.Path(), before);
    {
        auto table = OpenForWriting(flavour, dataFile);
        table->ReadRecords();
        table->BeginBatch();
        AppendEach(*table, added);
        // Only the data file is checked before EndBatch; companions may change earlier.
        EXPECT_TRUE(FilesIn(dir.Path()).at(dataName) == before.at(dataName)) << "written before EndBatch";
        table->EndBatch();
        // After EndBatch every file matches the one-by-one result byte for byte.
        EXPECT_TRUE(FilesIn(dir.Path()) == oneByOne);
        table->Flush({});
    }
    ExpectRows(Joined(rows, added), ReadBack(flavour, dataFile), "read after reopening");
}

// A batch's appends come before the changes that follow them in the batch.
TEST_P(TableConformance, ChangesInABatchFindItsAppends) {
    const TConformanceDriver& flavour = GetParam();
    TempDir dir;
    const TRows rows = SampleRows(flavour);
    const QString dataFile = CreateSampleTable(flavour, dir.Path(), rows);
    {
        auto table = OpenForWriting(flavour, dataFile);
        std::vector<TRecord> records = table->ReadRecords();
        table->BeginBatch();
        // Three records appended in the batch, then the second updated and the first deleted
        // before EndBatch.
        std::vector<TRecord> added = AppendEach(*table, {rows[0], rows[1], rows[2]});
        added[1].Values = rows.back();
        table->UpdateRecord(added[1]);
        table->DeleteRecord(added[0]);
        // A fourth append after the update and delete, still inside the batch.
        std::vector<TRecord> last = AppendEach(*table, {rows[1]});
        table->EndBatch();
        // Expected order: old records, then the updated second append (rows.back() values), the
        // third (rows[2]) and the last (rows[1]).
        records.insert(records.end(), {added[1], added[2], last[0]});
        ExpectRows(ValuesOf(records), ValuesOf(table->ReadRecords()), "read by the writer");
        table->Flush(Pointers(records));
    }
    ExpectRows(Joined(rows, {rows.back(), rows[2], rows[1]}), ReadBack(flavour, dataFile),
               "read after reopening");
}

// A batch whose records cannot be written leaves the table as it was, and the
// open table goes on from there.
TEST_P(TableConformance, AFailedBatchLeavesTheTableAsItWas) {
    const TConformanceDriver& flavour = GetParam();
    TempDir dir;
    const TRows rows = SampleRows(flavour);
    const QString dataFile = CreateSampleTable(flavour, dir.Path(), rows);
    auto table = OpenForWriting(flavour, dataFile);
    table->ReadRecords();
    table->BeginBatch();
    // The batch holds 300 appends that cannot be written once the limit is in place.
    AppendEach(*table, ModerateRows(flavour, 300));
    {
        // The data file cannot grow, the way a full disk stops it.
        const FileSizeLimit limit(rlim_t(QFileInfo(dataFile).size()));
        ExpectEngineError(
            TDBErrorCode::OSError, [&] { table->EndBatch(); }, "EndBatch");
    }
    // Neither the open table nor the file shows any of the batch's records.
    ExpectRows(rows, ValuesOf(table->ReadRecords()), "read by the writer");
    ExpectRows(rows, ReadBack(flavour, dataFile), "read after reopening");
    // The same open table takes an append after the failure; resetting it closes the table before
    // the file is read back.
    AppendRows(*table, {rows.front()});
    table.reset();
    ExpectRows(Joined(rows, {rows.front()}), ReadBack(flavour, dataFile), "appended after the failure");
}

TEST_P(TableConformance, RefusedTypesRaiseTheClearError) {
    const TConformanceDriver& flavour = GetParam();
    TempDir dir;
    const TRows rows = SampleRows(flavour);
    const QString dataFile = CreateSampleTable(flavour, dir.Path(), rows);
    const TFiles before = FilesIn(dir.Path());
    const QString refusedName = QStringLiteral("REFUSED");
    for (const TConformanceField& refused : flavour.RefusedTypes) {
        SCOPED_TRACE(FieldTypeName(refused.DataType).toStdString());
        TTableStructure structure = HeldStructure(flavour);
        structure.Fields.push_back(Definition(refusedName, refused));
        // The exact engine text expected: the type name, the field name and the table type name
        // put into STypeNotStorable.
        const QString expected = Format(
            STypeNotStorable, {FieldTypeName(refused.DataType), refusedName, TableTypeName(flavour.Type)});
        // Both CheckStructure and CreateTable over the existing table must refuse with that code
        // and text.
        for (const bool create : {false, true}) {
            try {
                if (create) {
                    flavour.Driver().CreateTable(dataFile, structure);
                } else {
                    flavour.Driver().CheckStructure(structure);
                }
                // Reached only when the call returned without raising.
                ADD_FAILURE() << (create ? "CreateTable" : "CheckStructure") << " accepted the type";
            } catch (const EDBEngineError& error) {
                EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::InvalidFieldType));
                EXPECT_EQ(error.EngineText(), expected);
            }
        }
        // A refused CreateTable leaves the old table as it was, and nothing beside it.
        EXPECT_TRUE(FilesIn(dir.Path()) == before);
        const QString newFile = DataFileIn(flavour, dir.Path(), "NEWTABLE");
        // A refused CreateTable of a new name leaves no file behind.
        EXPECT_THROW(flavour.Driver().CreateTable(newFile, structure), EDBEngineError);
        EXPECT_FALSE(QFileInfo::exists(newFile));
    }
    EXPECT_TRUE(FilesIn(dir.Path()) == before);
    ExpectRows(rows, ReadBack(flavour, dataFile), "the old table");
}

TEST_P(TableConformance, FieldNamesAreKeptOrRefused) {
    const TConformanceDriver& flavour = GetParam();
    TempDir dir;
    const TConformanceField& first = flavour.HeldTypes.front();
    // All accepted names go into one table, each field of the first held type, and must read back
    // unchanged.
    if (!flavour.AcceptedNames.isEmpty()) {
        TTableStructure structure = EmptyStructure(flavour);
        for (const QString& name : flavour.AcceptedNames) {
            structure.Fields.push_back(Definition(name, first));
        }
        const QString dataFile = DataFileIn(flavour, dir.Path(), "NAMES");
        flavour.Driver().CreateTable(dataFile, structure);
        const TTableStructure read = flavour.Driver().ReadStructure(dataFile, Passwords(flavour));
        ASSERT_EQ(read.Fields.size(), structure.Fields.size());
        for (std::size_t i = 0; i < read.Fields.size(); ++i) {
            EXPECT_EQ(read.Fields[i].Name, structure.Fields[i].Name);
        }
    }
    for (const QString& name : flavour.RefusedNames) {
        SCOPED_TRACE(name.toStdString());
        TTableStructure structure = EmptyStructure(flavour);
        structure.Fields.push_back(Definition(name, first));
        // Each refused name must fail CheckStructure with InvalidFieldName, and CreateTable with
        // some engine error.
        ExpectEngineError(
            TDBErrorCode::InvalidFieldName, [&] { flavour.Driver().CheckStructure(structure); },
            "CheckStructure");
        const QString refusedFile = DataFileIn(flavour, dir.Path(), "REFUSED");
        EXPECT_THROW(flavour.Driver().CreateTable(refusedFile, structure), EDBEngineError);
        EXPECT_FALSE(QFileInfo::exists(refusedFile));
    }
    // Two fields whose names differ only in case.
    TTableStructure duplicate = EmptyStructure(flavour);
    duplicate.Fields.push_back(Definition(QStringLiteral("NAME"), first));
    duplicate.Fields.push_back(Definition(QStringLiteral("name"), first));
    EXPECT_THROW(flavour.Driver().CheckStructure(duplicate), EDBEngineError);
    // No fields at all.
    EXPECT_THROW(flavour.Driver().CheckStructure(EmptyStructure(flavour)), EDBEngineError);
}

TEST_P(TableConformance, CreateTableReplacesAnExistingTable) {
    const TConformanceDriver& flavour = GetParam();
    TempDir dir;
    // The second folder holds the same structure created fresh, the reference for which files
    // should exist.
    TempDir fresh;
    const QString dataFile = CreateSampleTable(flavour, dir.Path(), SampleRows(flavour));
    TTableStructure smaller = EmptyStructure(flavour);
    smaller.Fields.push_back(Definition(QStringLiteral("ONLY"), flavour.HeldTypes.front()));
    // Created over the existing table, which has rows and more fields.
    flavour.Driver().CreateTable(dataFile, smaller);
    flavour.Driver().CreateTable(DataFileIn(flavour, fresh.Path(), "CONFORM"), smaller);

    const TTableStructure read = flavour.Driver().ReadStructure(dataFile, Passwords(flavour));
    ASSERT_EQ(read.Fields.size(), 1u);
    EXPECT_EQ(read.Fields[0].Name, QStringLiteral("ONLY"));
    // The replaced table has the new single field and no records.
    ExpectRows({}, ReadBack(flavour, dataFile), "the new table");
    // No companion of the old table stays behind, and no temporary file.
    EXPECT_EQ(UpperNames(dir.Path()), UpperNames(fresh.Path()));
}

TEST_P(TableConformance, CreateTableKeepsThePermissionsOfTheReplacedFiles) {
    const TConformanceDriver& flavour = GetParam();
    // Each mode gets its own folder and table.
    for (const mode_t mode : {mode_t(0640), mode_t(0600)}) {
        TempDir dir;
        const QString dataFile = CreateSampleTable(flavour, dir.Path(), SampleRows(flavour));
        const QDir folder(dir.Path());
        const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : names) {
            ASSERT_EQ(::chmod(QFile::encodeName(folder.filePath(name)).constData(), mode), 0);
        }
        // Recreating over the same files must keep their names and permission bits.
        flavour.Driver().CreateTable(dataFile, HeldStructure(flavour));
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), names);
        for (const QString& name : names) {
            EXPECT_EQ(ModeOf(folder.filePath(name)), mode) << name.toStdString();
        }
    }
}

TEST_P(TableConformance, FailedCreateTableLeavesTheOldTable) {
    const TConformanceDriver& flavour = GetParam();
    TempDir dir;
    const QString dataFile = CreateSampleTable(flavour, dir.Path(), SampleRows(flavour));
    const TFiles before = FilesIn(dir.Path());
    {
        // Every new file fails at its second byte, the way a full disk fails a save.
        const FileSizeLimit limit(1);
        ExpectEngineError(
            TDBErrorCode::OSError, [&] { flavour.Driver().CreateTable(dataFile, HeldStructure(flavour)); },
            "CreateTable");
    }
    // The failed CreateTable changed no file and added none.
    EXPECT_TRUE(FilesIn(dir.Path()) == before);
}

TEST_P(TableConformance, MissingTableRaisesNoSuchTable) {
    const TConformanceDriver& flavour = GetParam();
    TempDir dir;
    const QString dataFile = DataFileIn(flavour, dir.Path(), "MISSING");
    // Both ReadStructure and Open of a file that does not exist raise NoSuchTable.
    ExpectEngineError(
        TDBErrorCode::NoSuchTable, [&] { flavour.Driver().ReadStructure(dataFile, Passwords(flavour)); },
        "ReadStructure");
    ExpectEngineError(
        TDBErrorCode::NoSuchTable,
        [&] { flavour.Driver().Open(dataFile, TOpenMode::omRead, Passwords(flavour)); }, "Open");
}

TEST_P(TableConformance, ReadOnlyOpenRefusesWrites) {
    const TConformanceDriver& flavour = GetParam();
    TempDir dir;
    const TRows rows = SampleRows(flavour);
    const QString dataFile = CreateSampleTable(flavour, dir.Path(), rows);
    const TFiles before = FilesIn(dir.Path());
    // Opened read-only; every write below must raise TableReadOnly.
    auto table = flavour.Driver().Open(dataFile, TOpenMode::omRead, Passwords(flavour));
    std::vector<TRecord> records = table->ReadRecords();
    TRecord added = RecordOf(rows.front());
    ExpectEngineError(
        TDBErrorCode::TableReadOnly, [&] { table->AppendRecord(added); }, "AppendRecord");
    ExpectEngineError(
        TDBErrorCode::TableReadOnly, [&] { table->UpdateRecord(records.front()); }, "UpdateRecord");
    ExpectEngineError(
        TDBErrorCode::TableReadOnly, [&] { table->DeleteRecord(records.front()); }, "DeleteRecord");
    ExpectEngineError(
        TDBErrorCode::TableReadOnly, [&] { table->Empty(); }, "Empty");
    table.reset();
    // The table is closed first, then every file must be as before.
    EXPECT_TRUE(FilesIn(dir.Path()) == before);
}

TEST_P(TableConformance, PasswordsAreChecked) {
    const TConformanceDriver& flavour = GetParam();
    if (flavour.Password.isEmpty()) {
        GTEST_SKIP() << "the flavour writes no password";
    }
    TempDir dir;
    const QString dataFile = CreateSampleTable(flavour, dir.Path(), SampleRows(flavour));
    // No password and a wrong one must both be refused.
    for (const QStringList& wrong : {QStringList(), QStringList{flavour.Password + QStringLiteral("x")}}) {
        ExpectEngineError(
            TDBErrorCode::InvalidPassword, [&] { flavour.Driver().Open(dataFile, TOpenMode::omRead, wrong); },
            "Open");
    }
    // One matching password among several is enough.
    const QStringList several = {QStringLiteral("other"), flavour.Password};
    EXPECT_NO_THROW(flavour.Driver().Open(dataFile, TOpenMode::omRead, several));
}

TEST_P(TableConformance, TableObjectsWriteReadAndKeepRecords) {
    const TConformanceDriver& flavour = GetParam();
    // Declared before the table, so the driver override and password outlive the table object.
    const TableObjectsUse use(flavour);
    TempDir dir;
    auto table = CreateTableObject(flavour, dir.Path());
    TRows rows = SampleRows(flavour);
    table->Open();
    // Each row appended through the table object: Append, set the fields, Post.
    for (const auto& values : rows) {
        table->Append();
        SetValues(*table, values);
        table->Post();
    }
    // Closed and opened again so the rows are read from the file.
    table->Close();
    table->Open();
    ExpectRows(rows, ValuesOf(*table), "read by a table object");

    // The second record takes the first one's values, the first goes.
    table->First();
    table->Next();
    table->Edit();
    SetValues(*table, rows.front());
    table->Post();
    table->First();
    table->Delete();
    table->Close();
    // The expected rows change the same way: the second takes the first's values, then the first
    // goes.
    rows[1] = rows.front();
    rows.erase(rows.begin());
    table->Open();
    ExpectRows(rows, ValuesOf(*table), "after an edit and a delete");
}

TEST_P(TableConformance, TableObjectsEmptyAndDeleteTheTable) {
    const TConformanceDriver& flavour = GetParam();
    const TableObjectsUse use(flavour);
    TempDir dir;
    auto table = CreateTableObject(flavour, dir.Path());
    table->Open();
    table->Append();
    SetValues(*table, SampleRows(flavour).front());
    table->Post();
    table->Close();

    // A second object naming the same table, opened before the table is emptied.
    auto reader = TableObject(flavour, dir.Path());
    reader->Open();
    // Emptied while the reader has the table open; the reader sees no records after Refresh.
    table->EmptyTable();
    reader->Refresh();
    EXPECT_EQ(reader->RecordCount(), 0);
    // DeleteTable must fail while the reader has the table open, and succeed once it closes.
    EXPECT_THROW(table->DeleteTable(), EDBEngineError) << "the reader has it open";
    reader->Close();
    table->DeleteTable();
    // Deleting the table leaves no file in the folder.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_P(TableConformance, EveryTruncationOpensOrFailsCleanly) {
    DamageFixture fixture(GetParam());
    // Each file of the table in turn is cut; Try restores the others as they were.
    for (const auto& [name, bytes] : fixture.Original()) {
        for (const qsizetype length : TruncationLengths(bytes.size())) {
            fixture.Try({{name, bytes.left(length)}},
                        name.toStdString() + " cut to " + std::to_string(length) + " bytes");
        }
    }
}

TEST_P(TableConformance, RandomByteChangesOpenOrFailCleanly) {
    const TConformanceDriver& flavour = GetParam();
    DamageFixture fixture(flavour);
    // Copied into a vector so a file can be picked by index.
    std::vector<std::pair<QString, QByteArray>> files(fixture.Original().begin(), fixture.Original().end());
    qsizetype total = 0;
    for (const auto& file : files) {
        total += file.second.size();
    }
    // A positive total keeps the modulo below from dividing by zero.
    ASSERT_GT(total, 0);
    // The round count and seed come from RandomDamageRounds and DamageSeed.
    const int rounds = RandomDamageRounds(flavour.RandomDamages);
    std::mt19937 random(DamageSeed());
    std::uniform_int_distribution<int> changes(1, 4);
    const uint8_t boundaries[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF, '0', '9', ' ', ',', '"', '\n'};
    for (int round = 0; round < rounds; ++round) {
        // A file chosen by its share of the bytes.
        qsizetype at = qsizetype(random() % uint32_t(total));
        std::size_t index = 0;
        while (at >= files[index].second.size()) {
            at -= files[index].second.size();
            ++index;
        }
        QByteArray damaged = files[index].second;
        // Between one and four bytes are changed per round.
        for (int c = changes(random); c > 0; --c) {
            const auto value =
                random() % 3 ? uint8_t(random()) : boundaries[random() % std::size(boundaries)];
            // The position is uniform over the chosen file, which is never empty.
            damaged[qsizetype(random() % uint32_t(damaged.size()))] = char(value);
        }
        fixture.Try({{files[index].first, damaged}},
                    "round " + std::to_string(round) + " in " + files[index].first.toStdString());
    }
}

// Lets a build with no INSTANTIATE_TEST_SUITE_P for this suite pass without GoogleTest reporting
// it.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TableConformance);
