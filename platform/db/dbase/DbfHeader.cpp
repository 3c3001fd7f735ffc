#include "platform/db/dbase/DbfHeader.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/dbase/BinaryFile.h"
#include "platform/db/dbase/DbfLanguageDriver.h"
#include "platform/rtl/Format.h"

#include <algorithm>

#include <QDate>
#include <QSet>

namespace {

constexpr int DescriptorSize = 32;
constexpr char DescriptorEnd = 0x0D;
constexpr int WindowsWestern = 1252;

const char* const SUnknownLanguageDriver =
    "The table names the language driver %d, which no version of dBASE or FoxPro has, so its text "
    "cannot be read.";
const char* const SCodePageNotConverted =
    "The table's text is in code page %d, which this system cannot convert.";

uint16_t Get16(const QByteArray& bytes, int at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

uint32_t Get32(const QByteArray& bytes, int at) {
    return static_cast<uint32_t>(Get16(bytes, at)) | static_cast<uint32_t>(Get16(bytes, at + 2)) << 16;
}

void Put16(QByteArray& bytes, int at, uint32_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(QByteArray& bytes, int at, uint32_t value) {
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

[[noreturn]] void Corrupt(const TBinaryFile& file, TDBErrorCode code = TDBErrorCode::CorruptHeader) {
    throw EDBEngineError(code, TableContext(file.FileName()));
}

// Text in a code page read as another would come out garbled and be written
// back so: a driver we cannot convert fails before anything is read.
void CheckCodePage(const TBinaryFile& file, const TDbfHeader& header) {
    const int codePage = DbfCodePageOf(header.LanguageDriver);
    if (codePage == 0)
        throw EDBEngineError(TDBErrorCode::NotSupported,
                             Format(SUnknownLanguageDriver, {int(header.LanguageDriver)}),
                             TableContext(file.FileName()));
    if (codePage != WindowsWestern && !IsConvertedCodePage(codePage))
        throw EDBEngineError(TDBErrorCode::NotSupported, Format(SCodePageNotConverted, {codePage}),
                             TableContext(file.FileName()));
}

[[noreturn]] void FieldError(const TBinaryFile& file, TDBErrorCode code, const QString& name) {
    throw EDBEngineError(code, TableContext(file.FileName()) + QLatin1Char('\n') + FieldContext(name));
}

bool KnownVersion(uint8_t version) {
    return version == 0x03 || version == 0x83 || version == 0x8B || version == 0xF5;
}

// The widest whole-number columns whose every value (down to the widest
// negative number, whose sign takes a place) a Smallint and an Integer hold:
// N(4,0) holds -999..9999, N(9,0) -99999999..999999999.
constexpr int SmallintDigits = 4;
constexpr int IntegerDigits = 9;

// The field type a descriptor reads as, ftUnknown for letters no version we read
// has. Numbers without decimals read as the narrowest type that holds every value
// their width does, so that a value another program stored is never refused when
// written back. From ten digits on that is Float, the only wider number type:
// doubles hold every whole number of up to 15 digits exactly; of wider columns a
// value rounds on reading, and a record written back keeps the stored text of
// every value left unchanged (TDbfTableFile::EncodeRecord), so only a value the
// user changes is stored rounded. Our own Smallint and Integer columns (N(6,0),
// N(11,0)) read back as Integer and Float for the same reason.
TFieldType TypeOf(char letter, int width, int decimals, TTableType flavour) {
    switch (letter) {
    case 'C':
        return TFieldType::ftString;
    case 'N':
        if (decimals > 0 || width > IntegerDigits)
            return TFieldType::ftFloat;
        return width <= SmallintDigits ? TFieldType::ftSmallint : TFieldType::ftInteger;
    case 'F':
        return TFieldType::ftFloat;
    case 'L':
        return TFieldType::ftBoolean;
    case 'D':
        return TFieldType::ftDate;
    case 'M':
        return TFieldType::ftMemo;
    case 'B':
        return TFieldType::ftBlob;
    case 'P':
        return TFieldType::ftGraphic;
    case 'G':
        // dBASE 5 keeps pictures under G, FoxPro general (OLE) objects.
        return flavour == TTableType::ttFoxPro ? TFieldType::ftBlob : TFieldType::ftGraphic;
    default:
        return TFieldType::ftUnknown;
    }
}

bool WidthFits(const TDbfField& field) {
    switch (field.Letter) {
    case 'N':
    case 'F':
        // Decimals take their places and the point one more, the places before
        // the point at least one ("0.50" in N(4,2)).
        return field.Width > 0 && (field.Decimals == 0 || field.Decimals <= field.Width - 2);
    case 'L':
        return field.Width == 1;
    case 'D':
        return field.Width == 8;
    case 'M':
    case 'B':
    case 'G':
    case 'P':
        return field.Width == 10;
    default:
        return field.Width > 0;
    }
}

QString FieldName(const char* bytes, int codePage) {
    const int length = static_cast<int>(std::find(bytes, bytes + 11, '\0') - bytes);
    return TextFromCodePage(QByteArrayView(bytes, length), codePage).trimmed();
}

TDbfField ReadDescriptor(const TBinaryFile& file, const char* bytes, int offset, const TDbfHeader& header) {
    TDbfField field;
    field.Name = FieldName(bytes, header.CodePage());
    field.Letter = bytes[11];
    field.Width = static_cast<uint8_t>(bytes[16]);
    field.Decimals = static_cast<uint8_t>(bytes[17]);
    field.Offset = offset;
    field.Type = TypeOf(field.Letter, field.Width, field.Decimals, header.Flavour());
    if (field.Name.isEmpty())
        Corrupt(file);
    if (field.Type == TFieldType::ftUnknown)
        FieldError(file, TDBErrorCode::InvalidFieldType, field.Name);
    if (!WidthFits(field))
        FieldError(file, TDBErrorCode::CorruptHeader, field.Name);
    if (field.IsMemo() && header.MemoFormat() == TMemoFormat::None)
        FieldError(file, TDBErrorCode::CorruptHeader, field.Name);
    return field;
}

void ReadDescriptors(const TBinaryFile& file, const QByteArray& bytes, TDbfHeader& header) {
    int at = DescriptorSize;
    int offset = 1;
    while (at < bytes.size() && bytes[at] != DescriptorEnd) {
        if (at + DescriptorSize > bytes.size())
            Corrupt(file);
        header.Fields.push_back(ReadDescriptor(file, bytes.constData() + at, offset, header));
        offset += header.Fields.back().Width;
        at += DescriptorSize;
    }
    if (header.Fields.empty() || at >= bytes.size())
        Corrupt(file);
    // The header may hold more than the descriptors and their end mark: dBASE III
    // counts a NUL after the mark, Visual FoxPro a 263-byte link to its database
    // container, and other programs pad it. The records start where it says.
    if (header.RecordSize != offset)
        Corrupt(file);
    QSet<QString> names;
    for (const TDbfField& field : header.Fields) {
        const QString key = field.Name.toUpper();
        if (names.contains(key))
            FieldError(file, TDBErrorCode::NameNotUnique, field.Name);
        names.insert(key);
    }
}

} // namespace

TTableType TDbfHeader::Flavour() const {
    return Version == 0xF5 ? TTableType::ttFoxPro : TTableType::ttDBase;
}

TMemoFormat TDbfHeader::MemoFormat() const {
    switch (Version) {
    case 0x83:
        return TMemoFormat::Dbt3;
    case 0x8B:
        return TMemoFormat::Dbt4;
    case 0xF5:
        return TMemoFormat::Fpt;
    default:
        return TMemoFormat::None;
    }
}

int TDbfHeader::CodePage() const {
    const int codePage = DbfCodePageOf(LanguageDriver);
    return codePage != 0 ? codePage : WindowsWestern;
}

bool TDbfHeader::HasMemoFields() const {
    return std::any_of(Fields.begin(), Fields.end(), [](const TDbfField& field) { return field.IsMemo(); });
}

TDbfHeader ReadDbfHeader(const TBinaryFile& file) {
    const int64_t fileSize = file.Size();
    if (fileSize < DescriptorSize)
        Corrupt(file);
    const QByteArray start = file.ReadAt(0, DescriptorSize);
    TDbfHeader header;
    header.Version = static_cast<uint8_t>(start[0]);
    if (!KnownVersion(header.Version))
        Corrupt(file, TDBErrorCode::UnknownTableType);
    if (start[15] != 0)
        Corrupt(file, TDBErrorCode::NotSupported);
    header.RecordCount = Get32(start, 4);
    header.HeaderSize = Get16(start, 8);
    header.RecordSize = Get16(start, 10);
    header.TableFlags = static_cast<uint8_t>(start[28]);
    header.LanguageDriver = static_cast<uint8_t>(start[29]);
    CheckCodePage(file, header);
    if (header.HeaderSize < DescriptorSize + 1 || header.HeaderSize > fileSize)
        Corrupt(file);
    ReadDescriptors(file, file.ReadAt(0, header.HeaderSize), header);
    const int64_t dataEnd = header.HeaderSize + int64_t(header.RecordCount) * header.RecordSize;
    if (dataEnd > fileSize)
        Corrupt(file, TDBErrorCode::CorruptFile);
    return header;
}

QByteArray DbfCountBytes(uint32_t recordCount) {
    const QDate today = QDate::currentDate();
    QByteArray bytes(7, '\0');
    bytes[0] = static_cast<char>(std::clamp(today.year() - 1900, 0, 255));
    bytes[1] = static_cast<char>(today.month());
    bytes[2] = static_cast<char>(today.day());
    Put32(bytes, 3, recordCount);
    return bytes;
}

QByteArray DbfHeaderBytes(const TDbfHeader& header) {
    QByteArray bytes(DescriptorSize * (1 + int(header.Fields.size())) + 1, '\0');
    bytes[0] = static_cast<char>(header.Version);
    bytes.replace(1, 7, DbfCountBytes(header.RecordCount));
    Put16(bytes, 8, static_cast<uint32_t>(header.HeaderSize));
    Put16(bytes, 10, static_cast<uint32_t>(header.RecordSize));
    bytes[28] = static_cast<char>(header.TableFlags);
    bytes[29] = static_cast<char>(header.LanguageDriver);
    int at = DescriptorSize;
    for (const TDbfField& field : header.Fields) {
        const QByteArray name = TextToCodePage(field.Name, header.CodePage(), 10);
        bytes.replace(at, name.size(), name);
        bytes[at + 11] = field.Letter;
        Put32(bytes, at + 12, static_cast<uint32_t>(field.Offset));
        bytes[at + 16] = static_cast<char>(field.Width);
        bytes[at + 17] = static_cast<char>(field.Decimals);
        at += DescriptorSize;
    }
    bytes[at] = DescriptorEnd;
    return bytes;
}
