/*
 * Reads, checks and builds the header of a Paradox .DB table. ReadParadoxHeader reads the fixed
 * 0x78 bytes, checks the file type and version, and decodes the sizes and counts, checking them
 * against the file's size. It then reads the whole header and decodes the field type/size pairs
 * and the NUL-terminated names behind them. BuildParadoxHeader works the other way: it sizes the
 * header from the fields, writes the variable part, then fills the fixed part, which records where
 * the variable part ends. StoreCounts rewrites only the counts in Bytes, so they can change
 * without a rebuild.
 */
#include "platform/db/paradox/ParadoxHeader.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/paradox/ParadoxBytes.h"
#include "platform/db/paradox/ParadoxFile.h"

#include <cstring>
#include <ctime>

namespace {

// Offsets in the header.
namespace At {
inline constexpr int RecordSize = 0x00;
inline constexpr int HeaderSize = 0x02;
inline constexpr int FileType = 0x04;
inline constexpr int MaxTableSize = 0x05;
inline constexpr int NumRecords = 0x06;
inline constexpr int NextBlock = 0x0A;
inline constexpr int FileBlocks = 0x0C;
inline constexpr int FirstBlock = 0x0E;
inline constexpr int LastBlock = 0x10;
inline constexpr int Unknown12 = 0x12;
inline constexpr int NumFields = 0x21;
inline constexpr int KeyFields = 0x23;
inline constexpr int Encryption1 = 0x25;
inline constexpr int SortOrder = 0x29;
inline constexpr int ChangeCount1 = 0x2D;
inline constexpr int ChangeCount2 = 0x2E;
inline constexpr int TableNamePtrPtr = 0x30;
inline constexpr int FieldInfoPtr = 0x34;
inline constexpr int WriteProtected = 0x38;
inline constexpr int VersionId = 0x39;
inline constexpr int MaxBlocks = 0x3A;
inline constexpr int Unknown3E = 0x3E;
inline constexpr int AutoInc = 0x49;
inline constexpr int RealHeaderSize = 0x51;
inline constexpr int Unknown56 = 0x56;
inline constexpr int FileVersion = 0x58;
inline constexpr int Encryption2 = 0x5C;
inline constexpr int UpdateTime = 0x60;
inline constexpr int HiFieldId = 0x64;
inline constexpr int HiFieldIdInfo = 0x66;
inline constexpr int CodePage = 0x6A;
inline constexpr int Unknown6C = 0x6C;
inline constexpr int Unknown6E = 0x6E;
} // namespace At

// Levels 4 and up keep the key here and this marker in the old place.
inline constexpr uint32_t MovedKeyMarker = 0xFF00FF00;
// Header sizes are multiples of this.
inline constexpr int HeaderUnit = 0x800;
// The sort order written: the Windows international order and its name.
inline constexpr uint8_t SortOrderAnsiIntl = 0x62;
// sizeof counts the terminating NUL, so 9 bytes are copied.
inline constexpr char SortOrderName[] = "ANSIINTL";

[[noreturn]] void RaiseCorrupt(const TParadoxFile& file) {
    throw EDBEngineError(TDBErrorCode::CorruptHeader, TableContext(file.FileName()));
}

void CheckFileKind(const TParadoxFile& file, const QByteArray& fixed) {
    const auto fileType = static_cast<uint8_t>(fixed[At::FileType]);
    const auto version = static_cast<uint8_t>(fixed[At::VersionId]);
    // Other types up to 8, such as a primary index (1), count as an unknown table type; a larger
    // byte counts as a corrupt header.
    if (fileType != ParadoxFileType::KeyedTable && fileType != ParadoxFileType::Table)
        throw EDBEngineError(fileType <= 8 ? TDBErrorCode::UnknownTableType : TDBErrorCode::CorruptHeader,
                             TableContext(file.FileName()));
    // Any version byte outside 5 to 12, other than 3 and 4, gives level 0 and a corrupt header.
    if (version == 3 || version == 4)
        throw EDBEngineError(TDBErrorCode::UnknownTableType, TableContext(file.FileName()));
    if (ParadoxLevelOf(version) == 0)
        RaiseCorrupt(file);
}

void ReadFixedPart(const TParadoxFile& file, const QByteArray& fixed, TParadoxHeader& header) {
    const char* b = fixed.constData();
    header.RecordSize = GetLE16(b + At::RecordSize);
    header.HeaderSize = GetLE16(b + At::HeaderSize);
    header.FileType = static_cast<uint8_t>(b[At::FileType]);
    header.BlockSizeCode = static_cast<uint8_t>(b[At::MaxTableSize]);
    header.NumRecords = GetLE32(b + At::NumRecords);
    header.FileBlocks = GetLE16(b + At::FileBlocks);
    header.FirstBlock = GetLE16(b + At::FirstBlock);
    header.LastBlock = GetLE16(b + At::LastBlock);
    header.KeyFields = GetLE16(b + At::KeyFields);
    header.VersionId = static_cast<uint8_t>(b[At::VersionId]);
    header.WriteProtected = b[At::WriteProtected] != 0;
    header.AutoInc = GetLE32(b + At::AutoInc);
    const uint32_t key = GetLE32(b + At::Encryption1);
    // When the old slot holds the marker, the key is read from Encryption2; otherwise the old slot
    // is the key itself.
    header.Key = key == MovedKeyMarker ? GetLE32(b + At::Encryption2) : key;
    header.CodePage = GetLE16(b + At::CodePage);
    if (header.CodePage == 0)
        header.CodePage = 1252;
    // Level 7 allows block codes 1 to 32, other levels 1 to 4; code 4 means 4096-byte blocks.
    const int maxBlockCode = header.Level() == 7 ? 32 : 4;
    if (header.BlockSizeCode < 1 || header.BlockSizeCode > maxBlockCode)
        RaiseCorrupt(file);
    // A record must fit in one block after the 6-byte block header: with 2048-byte blocks, at most
    // 2042 bytes.
    if (header.RecordSize <= 0 || header.RecordSize > header.BlockSize() - ParadoxBlockHeaderSize)
        RaiseCorrupt(file);
    if (header.HeaderSize < ParadoxTableHeaderFixed || header.HeaderSize > file.Size())
        RaiseCorrupt(file);
    // Only whole blocks after the header count: a 2048-byte header and 5000 more bytes with
    // 2048-byte blocks give 2. FirstBlock and LastBlock may equal FileBlocks.
    const int64_t blocksInFile = (file.Size() - header.HeaderSize) / header.BlockSize();
    if (header.FileBlocks > blocksInFile || header.FirstBlock > header.FileBlocks ||
        header.LastBlock > header.FileBlocks)
        throw EDBEngineError(TDBErrorCode::CorruptFile, TableContext(file.FileName()));
}

// The field types and sizes at 0x78; their bytes must add up to the record size.
void ReadFieldInfo(const TParadoxFile& file, TParadoxHeader& header, int count) {
    const char* b = header.Bytes.constData();
    if (ParadoxTableHeaderFixed + 2 * count > header.HeaderSize)
        RaiseCorrupt(file);
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        TParadoxField field;
        field.Type = static_cast<uint8_t>(b[ParadoxTableHeaderFixed + 2 * i]);
        field.SizeByte = static_cast<uint8_t>(b[ParadoxTableHeaderFixed + 2 * i + 1]);
        // Each field starts where the previous one ends: sizes 10 and 4 give offsets 0 and 10 and
        // a record size of 14. A pair for which ParadoxFieldBytes returns 0 is corrupt.
        field.Bytes = ParadoxFieldBytes(field.Type, field.SizeByte);
        field.Offset = offset;
        if (field.Bytes == 0)
            RaiseCorrupt(file);
        offset += field.Bytes;
        header.Fields.push_back(field);
    }
    if (offset != header.RecordSize)
        RaiseCorrupt(file);
}

// The NUL-terminated field names after the table name; each must end inside the
// header.
void ReadFieldNames(const TParadoxFile& file, TParadoxHeader& header) {
    const int count = static_cast<int>(header.Fields.size());
    // Skips the fixed part, the field descriptions, the table-name pointer, one pointer per field
    // and the table name, as PutVariablePart lays them out. For level 5 with 3 fields: 120 + 6 + 4
    // + 12 + 79 = 221.
    qsizetype at =
        ParadoxTableHeaderFixed + 2 * count + 4 + 4 * count + ParadoxTableNameLength(header.Level());
    for (TParadoxField& field : header.Fields) {
        // Bytes is exactly HeaderSize long, so a name with no NUL before the end makes indexOf
        // return -1 and is reported as corrupt.
        const qsizetype end = at < header.HeaderSize ? header.Bytes.indexOf('\0', at) : -1;
        if (end < 0 || end >= header.HeaderSize)
            RaiseCorrupt(file);
        field.Name = TextFromCodePage(QByteArrayView(header.Bytes).sliced(at, end - at), header.CodePage);
        at = end + 1;
    }
}

// Field names are in the table's code page, as its text is: so they read back
// as they were written (ReadFieldNames).
QByteArray StoredFieldName(const TParadoxHeader& header, const TParadoxField& field) {
    return TextToCodePage(field.Name, header.CodePage);
}

int FieldNamesLength(const TParadoxHeader& header) {
    int length = 0;
    for (const TParadoxField& field : header.Fields)
        length += static_cast<int>(StoredFieldName(header, field).size()) + 1;
    return length;
}

// realSize is where PutVariablePart stopped, and namesLength is FieldNamesLength's result.
void PutFixedPart(TParadoxHeader& header, int namesLength, int realSize) {
    char* b = header.Bytes.data();
    const auto count = static_cast<uint16_t>(header.Fields.size());
    const int nameLength = ParadoxTableNameLength(header.Level());
    PutLE16(b + At::RecordSize, static_cast<uint16_t>(header.RecordSize));
    PutLE16(b + At::HeaderSize, static_cast<uint16_t>(header.HeaderSize));
    b[At::FileType] = static_cast<char>(header.FileType);
    b[At::MaxTableSize] = static_cast<char>(header.BlockSizeCode);
    PutLE16(b + At::Unknown12, header.FileType == ParadoxFileType::KeyedTable ? 12 : 0);
    PutLE16(b + At::NumFields, count);
    PutLE16(b + At::KeyFields, static_cast<uint16_t>(header.KeyFields));
    // The marker layout is written for every level. ReadFixedPart turns it back into Key from
    // Encryption2.
    PutLE32(b + At::Encryption1, MovedKeyMarker);
    b[At::SortOrder] = static_cast<char>(SortOrderAnsiIntl);
    b[At::ChangeCount1] = 2;
    b[At::ChangeCount2] = 1;
    // Pointers the engines use while the header is in memory, as offsets.
    PutLE32(b + At::TableNamePtrPtr, ParadoxTableHeaderFixed + 2 * count);
    PutLE32(b + At::FieldInfoPtr, ParadoxTableHeaderFixed);
    b[At::VersionId] = static_cast<char>(header.VersionId);
    b[At::Unknown3E] = 0x1F;
    b[At::Unknown3E + 1] = 0x0F;
    PutLE16(b + At::RealHeaderSize, static_cast<uint16_t>(realSize));
    b[At::Unknown56] = 0x20;
    // VersionId 0x0B gives 0x010B, stored twice.
    const uint16_t fileVersion = static_cast<uint16_t>(0x0100 | header.VersionId);
    PutLE16(b + At::FileVersion, fileVersion);
    PutLE16(b + At::FileVersion + 2, fileVersion);
    PutLE32(b + At::Encryption2, header.Key);
    // The current time, truncated to 32 bits.
    PutLE32(b + At::UpdateTime, static_cast<uint32_t>(std::time(nullptr)));
    PutLE16(b + At::HiFieldId, static_cast<uint16_t>(count + 1));
    // For level 5, 3 fields and 8 name bytes: 32 + 18 + 4 + 79 + 8 = 141.
    PutLE16(b + At::HiFieldIdInfo, static_cast<uint16_t>(0x20 + 6 * count + 4 + nameLength + namesLength));
    PutLE16(b + At::CodePage, static_cast<uint16_t>(header.CodePage));
    b[At::Unknown6C] = 1;
    b[At::Unknown6C + 1] = 1;
    PutLE16(b + At::Unknown6E, static_cast<uint16_t>(0x18 + 8 * count + 4 + nameLength + namesLength + 8));
    // The counts come from the struct, so a new header carries whatever NumRecords, block numbers
    // and AutoInc it holds.
    header.StoreCounts();
}

// Field descriptions, the pointers, the table name, the field names, the
// scrambling information of protected tables, the field numbers and the sort
// order's name; answers where they end.
int PutVariablePart(TParadoxHeader& header, const QString& tableName) {
    char* b = header.Bytes.data();
    const int count = static_cast<int>(header.Fields.size());
    int at = ParadoxTableHeaderFixed;
    for (const TParadoxField& field : header.Fields) {
        b[at++] = static_cast<char>(field.Type);
        b[at++] = static_cast<char>(field.SizeByte);
    }
    // The table name follows its own 4-byte pointer and one 4-byte pointer per field name. Each
    // name pointer advances by that name's stored length plus its NUL, the same walk
    // ReadFieldNames makes.
    const int tableNameAt = at + 4 + 4 * count;
    const int nameLength = ParadoxTableNameLength(header.Level());
    PutLE32(b + at, static_cast<uint32_t>(tableNameAt));
    at += 4;
    int nameAt = tableNameAt + nameLength;
    for (const TParadoxField& field : header.Fields) {
        PutLE32(b + at, static_cast<uint32_t>(nameAt));
        at += 4;
        nameAt += static_cast<int>(StoredFieldName(header, field).size()) + 1;
    }
    // Cutting the name to nameLength - 1 bytes leaves at least one zero byte of the zero-filled
    // Bytes to end it; the slot still takes nameLength bytes.
    const QByteArray table = ToAnsi(tableName).left(nameLength - 1);
    std::memcpy(b + at, table.constData(), static_cast<size_t>(table.size()));
    at += nameLength;
    for (const TParadoxField& field : header.Fields) {
        const QByteArray name = StoredFieldName(header, field);
        std::memcpy(b + at, name.constData(), static_cast<size_t>(name.size()));
        at += static_cast<int>(name.size()) + 1;
    }
    // A protected table gets count bytes here, left zero.
    if (header.Key != 0)
        at += count;
    for (int i = 0; i < count; ++i, at += 2)
        PutLE16(b + at, static_cast<uint16_t>(i + 1));
    std::memcpy(b + at, SortOrderName, sizeof SortOrderName);
    return at + static_cast<int>(sizeof SortOrderName);
}

} // namespace

int TParadoxHeader::Level() const {
    return ParadoxLevelOf(VersionId);
}

// With fields of 4 and 10 bytes and KeyFields 1, the result is 4. The bound on Fields.size() stops
// a KeyFields larger than the field list from reading past it.
int TParadoxHeader::KeySize() const {
    int size = 0;
    for (int i = 0; i < KeyFields && i < static_cast<int>(Fields.size()); ++i)
        size += Fields[i].Bytes;
    return size;
}

void TParadoxHeader::StoreCounts() {
    char* b = Bytes.data();
    PutLE32(b + At::NumRecords, NumRecords);
    // NextBlock and MaxBlocks are both set to FileBlocks.
    PutLE16(b + At::NextBlock, static_cast<uint16_t>(FileBlocks));
    PutLE16(b + At::FileBlocks, static_cast<uint16_t>(FileBlocks));
    PutLE16(b + At::FirstBlock, static_cast<uint16_t>(FirstBlock));
    PutLE16(b + At::LastBlock, static_cast<uint16_t>(LastBlock));
    PutLE16(b + At::MaxBlocks, static_cast<uint16_t>(FileBlocks));
    PutLE32(b + At::AutoInc, AutoInc);
}

// Any level other than 4 or 7, including 5, gives 0x0B.
uint8_t ParadoxVersionId(int level) {
    switch (level) {
    case 4:
        return 0x09;
    case 7:
        return 0x0C;
    default:
        return 0x0B;
    }
}

// Maps each byte ParadoxVersionId writes back to its level: 0x09 to 4, 0x0B to 5, 0x0C to 7.
int ParadoxLevelOf(uint8_t versionId) {
    if (versionId >= 5 && versionId <= 9)
        return 4;
    if (versionId == 10 || versionId == 11)
        return 5;
    return versionId == 12 ? 7 : 0;
}

int ParadoxTableNameLength(int level) {
    return level == 7 ? 261 : 79;
}

TParadoxHeader ReadParadoxHeader(const TParadoxFile& file) {
    // Checking the size first raises CorruptHeader rather than the CorruptFile that ReadAt would
    // raise.
    if (file.Size() < ParadoxTableHeaderFixed)
        RaiseCorrupt(file);
    const QByteArray fixed = file.ReadAt(0, ParadoxTableHeaderFixed);
    CheckFileKind(file, fixed);
    TParadoxHeader header;
    ReadFixedPart(file, fixed, header);
    // The field count stays in the fixed bytes, not the struct; it must be 1 to 255 and at least
    // KeyFields.
    const int count = GetLE16(fixed.constData() + At::NumFields);
    if (count < 1 || count > 255 || header.KeyFields > count)
        RaiseCorrupt(file);
    // Reads again from 0 so that Bytes holds the fixed part too; ReadFixedPart has already checked
    // HeaderSize against the file size.
    header.Bytes = file.ReadAt(0, header.HeaderSize);
    ReadFieldInfo(file, header, count);
    ReadFieldNames(file, header);
    return header;
}

void BuildParadoxHeader(TParadoxHeader& header, const QString& tableName) {
    const int count = static_cast<int>(header.Fields.size());
    const int namesLength = FieldNamesLength(header);
    // Adds up the same parts PutVariablePart writes. For level 5, 3 fields, 8 name bytes and no
    // key: 120 + 6 + 4 + 12 + 79 + 8 + 0 + 6 + 9 = 244, rounded up to 2048.
    const int end = ParadoxTableHeaderFixed + 2 * count + 4 + 4 * count +
                    ParadoxTableNameLength(header.Level()) + namesLength + (header.Key != 0 ? count : 0) +
                    2 * count + static_cast<int>(sizeof SortOrderName);
    header.HeaderSize = (end + HeaderUnit - 1) / HeaderUnit * HeaderUnit;
    header.Bytes = QByteArray(header.HeaderSize, '\0');
    // The variable part goes first because the fixed part stores where it ends, as RealHeaderSize.
    const int realSize = PutVariablePart(header, tableName);
    PutFixedPart(header, namesLength, realSize);
}
