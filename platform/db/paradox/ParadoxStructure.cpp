/*
 * Turns a requested table structure into a Paradox header and back. ParadoxHeaderFor maps each
 * field definition through a type rule to a type code and size byte and lays the fields side by
 * side to get offsets and the record size. It then checks names, takes the key from the single
 * primary index, and picks a level and block size that fit, along with the code page and password
 * checksum. The block size choice depends on the record size and key fields already being set, so
 * that order must hold. ParadoxStructureOf rebuilds the field definitions, plus a primary unique
 * index over the leading key fields.
 */
#include "platform/db/paradox/ParadoxStructure.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/paradox/ParadoxCipher.h"
#include "platform/rtl/Format.h"

#include <algorithm>

namespace {

inline constexpr int MaxFields = 255;
inline constexpr int MaxNameLength = 25;
inline constexpr int MaxLeader = 240;

// What a field type becomes in a Paradox table: its type code, the range of
// its size, and whether the size is the leader of a blob.
struct TTypeRule {
    uint8_t Code = 0;
    int MinSize = 0;
    int MaxSize = 0;
    bool Sized = false;
    bool Leader = false;
};

// Sized types take their size from the definition, within MinSize to MaxSize. For blob types that
// size is the leader length, 0 to 240, and at least 1 for Memo. Types in the fixed table need no
// size. Any other type answers false.
bool RuleOf(TFieldType type, TTypeRule& rule) {
    switch (type) {
    case TFieldType::ftString:
        rule = {ParadoxType::Alpha, 1, 255, true, false};
        return true;
    case TFieldType::ftBytes:
        rule = {ParadoxType::Bytes, 1, 255, true, false};
        return true;
    case TFieldType::ftBCD:
        rule = {ParadoxType::BCD, 0, 32, true, false};
        return true;
    case TFieldType::ftMemo:
        rule = {ParadoxType::Memo, 1, MaxLeader, true, true};
        return true;
    case TFieldType::ftBlob:
        rule = {ParadoxType::Blob, 0, MaxLeader, true, true};
        return true;
    case TFieldType::ftGraphic:
        rule = {ParadoxType::Graphic, 0, MaxLeader, true, true};
        return true;
    case TFieldType::ftFmtMemo:
        rule = {ParadoxType::FmtMemo, 0, MaxLeader, true, true};
        return true;
    case TFieldType::ftParadoxOle:
        rule = {ParadoxType::Ole, 0, MaxLeader, true, true};
        return true;
    default:
        break;
    }
    const std::pair<TFieldType, uint8_t> fixed[] = {
        {TFieldType::ftSmallint, ParadoxType::Short},    {TFieldType::ftInteger, ParadoxType::Long},
        {TFieldType::ftAutoInc, ParadoxType::AutoInc},   {TFieldType::ftBoolean, ParadoxType::Logical},
        {TFieldType::ftFloat, ParadoxType::Number},      {TFieldType::ftCurrency, ParadoxType::Money},
        {TFieldType::ftDate, ParadoxType::Date},         {TFieldType::ftTime, ParadoxType::Time},
        {TFieldType::ftDateTime, ParadoxType::Timestamp}};
    for (const auto& [fieldType, code] : fixed) {
        if (fieldType == type) {
            rule = {code, 0, 0, false, false};
            return true;
        }
    }
    return false;
}

// The size byte of a fixed-size type: its record bytes.
uint8_t FixedSizeByte(uint8_t code) {
    switch (code) {
    case ParadoxType::Short:
        return 2;
    case ParadoxType::Logical:
        return 1;
    case ParadoxType::Number:
    case ParadoxType::Money:
    case ParadoxType::Timestamp:
        return 8;
    // Long, AutoInc, Date and Time, the remaining fixed codes RuleOf gives, take 4 bytes.
    default:
        return 4;
    }
}

[[noreturn]] void RaiseNotStorable(const TFieldDefData& def, const QString& tableType) {
    throw EDBEngineError(TDBErrorCode::InvalidFieldType,
                         Format(STypeNotStorable, {FieldTypeName(def.DataType), def.Name, tableType}),
                         QString());
}

// Paradox field names: up to 25 characters of Windows-1252, not starting with a
// blank, without brackets, braces, parentheses or "->", and not "#" alone.
void CheckName(const QString& name) {
    // A name survives the round trip through ToAnsi and FromAnsi unchanged only if every character
    // exists in the code page.
    const bool representable = FromAnsi(ToAnsi(name)) == name;
    const bool control = std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; });
    const bool forbidden =
        std::any_of(name.begin(), name.end(), [](QChar c) { return QStringLiteral("[]{}()").contains(c); });
    // Any single failing test raises InvalidFieldName naming the field. For example, "Total->Net"
    // fails on its "->".
    if (name.isEmpty() || name.size() > MaxNameLength || name.startsWith(QLatin1Char(' ')) ||
        !representable || control || forbidden || name.contains(QLatin1String("->")) ||
        name == QLatin1String("#"))
        throw EDBEngineError(TDBErrorCode::InvalidFieldName, FieldContext(name));
}

TParadoxField FieldFor(const TFieldDefData& def) {
    CheckName(def.Name);
    TTypeRule rule;
    if (!RuleOf(def.DataType, rule))
        RaiseNotStorable(def, TableTypeName(TTableType::ttParadox));
    if (rule.Sized && (def.Size < rule.MinSize || def.Size > rule.MaxSize))
        throw EDBEngineError(TDBErrorCode::InvalidFieldType, FieldContext(def.Name));
    TParadoxField field;
    field.Name = def.Name;
    field.Type = rule.Code;
    // A blob field's size byte is its leader plus ParadoxBlobPointerSize, other sized types use
    // the definition's size directly, and fixed types use FixedSizeByte. The record bytes then
    // come from ParadoxFieldBytes.
    field.SizeByte = static_cast<uint8_t>(rule.Leader ? def.Size + ParadoxBlobPointerSize
                                                      : (rule.Sized ? def.Size : FixedSizeByte(rule.Code)));
    field.Bytes = ParadoxFieldBytes(field.Type, field.SizeByte);
    return field;
}

void CheckUniqueNames(const std::vector<TParadoxField>& fields) {
    // Every pair is compared ignoring case, so "Name" and "NAME" clash; the error names the later
    // of the two.
    for (std::size_t i = 0; i < fields.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (fields[i].Name.compare(fields[j].Name, Qt::CaseInsensitive) == 0)
                throw EDBEngineError(TDBErrorCode::NameNotUnique, FieldContext(fields[i].Name));
}

// The number of leading fields the structure's primary key takes.
int KeyFieldsOf(const TTableStructure& structure, const std::vector<TParadoxField>& fields) {
    // With no index the table is unkeyed. Otherwise there must be exactly one index: primary,
    // neither descending nor case-insensitive, no longer than the field list, and naming the
    // leading fields in order, none of them a blob. An index on (Id, Name) thus requires fields 0
    // and 1 to be Id and Name.
    if (structure.Indexes.empty())
        return 0;
    const TIndexDefData& index = structure.Indexes.front();
    const TIndexOptions unsupported = TIndexOption::ixDescending | TIndexOption::ixCaseInsensitive;
    if (structure.Indexes.size() > 1 || !index.Options.testFlag(TIndexOption::ixPrimary) ||
        (index.Options & unsupported) || index.Fields.isEmpty() ||
        index.Fields.size() > qsizetype(fields.size()))
        throw EDBEngineError(TDBErrorCode::NotSupported, QString());
    for (qsizetype i = 0; i < index.Fields.size(); ++i) {
        const TParadoxField& field = fields[static_cast<std::size_t>(i)];
        if (index.Fields[i].compare(field.Name, Qt::CaseInsensitive) != 0 || field.IsBlob())
            throw EDBEngineError(TDBErrorCode::NotSupported, FieldContext(index.Fields[i]));
    }
    return static_cast<int>(index.Fields.size());
}

int NeededLevel(const TTableStructure& structure, const std::vector<TParadoxField>& fields) {
    // Level 4 is the lowest result; each field type can raise it. When level 4 was requested
    // explicitly, a field needing more is reported by its definition. The index i matches because
    // header fields are built one per definition, in order.
    int needed = 4;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int level = ParadoxTypeLevel(fields[i].Type);
        if (structure.Level == 4 && level > 4)
            RaiseNotStorable(structure.Fields[i],
                             TableTypeName(TTableType::ttParadox) + QStringLiteral(" 4"));
        needed = std::max(needed, level);
    }
    return needed;
}

std::vector<int> BlockSizesOf(int level) {
    // Sizes are in kilobytes: powers of two up to 32 at level 7, and 1 to 4 otherwise.
    return level == 7 ? std::vector<int>{1, 2, 4, 8, 16, 32} : std::vector<int>{1, 2, 3, 4};
}

// A block size fits when a block holds a record and, for a keyed table, an index
// block holds at least two index records.
bool BlockSizeFits(const TParadoxHeader& header, int kilobytes) {
    const int room = kilobytes * 1024 - ParadoxBlockHeaderSize;
    // Each index record holds the key plus 6 more bytes, so a keyed table needs room for at least
    // two of them besides fitting one record.
    return header.RecordSize <= room && (!header.Keyed() || room / (header.KeySize() + 6) >= 2);
}

int ChosenBlockSize(const TParadoxHeader& header, int level, int requested) {
    const std::vector<int> sizes = BlockSizesOf(level);
    // A requested size must be in the level's list and must fit; otherwise NotSupported is raised.
    if (requested != 0) {
        if (std::find(sizes.begin(), sizes.end(), requested) == sizes.end() ||
            !BlockSizeFits(header, requested))
            throw EDBEngineError(TDBErrorCode::NotSupported, QString());
        return requested;
    }
    // The driver's own choice: 2 KB, else the next power of two that fits.
    for (int size : sizes)
        if (size >= 2 && size != 3 && BlockSizeFits(header, size))
            return size;
    // Zero tells the caller that no size at this level fits.
    return 0;
}

void ChooseLevelAndBlockSize(TParadoxHeader& header, const TTableStructure& structure, int neededLevel,
                             int requested) {
    // Level 0 means no level was asked for; 3 is rejected as an unknown table type, and anything
    // other than 4, 5 or 7 is not supported.
    if (structure.Level == 3)
        throw EDBEngineError(TDBErrorCode::UnknownTableType, QString());
    if (structure.Level != 0 && structure.Level != 4 && structure.Level != 5 && structure.Level != 7)
        throw EDBEngineError(TDBErrorCode::NotSupported, QString());
    int level = structure.Level != 0 ? structure.Level : neededLevel;
    int blockSize = ChosenBlockSize(header, level, requested);
    // Only when neither level nor block size was requested does it retry at level 7, whose blocks
    // reach 32 KB. A record too large for 4 KB at level 4 or 5 can still be stored that way.
    if (blockSize == 0 && structure.Level == 0 && requested == 0) {
        level = 7;
        blockSize = ChosenBlockSize(header, level, requested);
    }
    if (blockSize == 0)
        throw EDBEngineError(TDBErrorCode::NotSupported, QString());
    header.VersionId = ParadoxVersionId(level);
    // The block size code holds the block size in kilobytes.
    header.BlockSizeCode = blockSize;
}

} // namespace

TParadoxHeader ParadoxHeaderFor(const TTableStructure& structure, const TParadoxCreateOptions& options) {
    // A table needs 1 to 255 fields.
    if (structure.Fields.empty() || structure.Fields.size() > MaxFields)
        throw EDBEngineError(TDBErrorCode::InvalidFieldType, QString());
    TParadoxHeader header;
    int offset = 0;
    for (const TFieldDefData& def : structure.Fields) {
        TParadoxField field = FieldFor(def);
        // Each field starts where the previous field's bytes end, so the final offset is the
        // record size.
        field.Offset = offset;
        offset += field.Bytes;
        header.Fields.push_back(field);
    }
    CheckUniqueNames(header.Fields);
    header.RecordSize = offset;
    // The key must be set before the block size is chosen, because BlockSizeFits tests Keyed and
    // KeySize.
    header.KeyFields = KeyFieldsOf(structure, header.Fields);
    header.FileType = header.KeyFields > 0 ? ParadoxFileType::KeyedTable : ParadoxFileType::Table;
    ChooseLevelAndBlockSize(header, structure, NeededLevel(structure, header.Fields), options.BlockSizeKB);
    // When no code page is given, 1252 is used.
    header.CodePage = structure.CodePage > 0 ? structure.CodePage : 1252;
    header.Key = ParadoxPasswordChecksum(ToAnsi(structure.Password));
    return header;
}

TTableStructure ParadoxStructureOf(const TParadoxHeader& header) {
    TTableStructure structure;
    structure.Type = TTableType::ttParadox;
    structure.Level = header.Level();
    structure.CodePage = header.CodePage;
    for (const TParadoxField& field : header.Fields)
        structure.Fields.push_back({field.Name, field.DataType(), field.DefinitionSize(), false, 0});
    if (header.Keyed()) {
        TIndexDefData key;
        // The key of a keyed header is reported as one primary, unique index over its first
        // KeyFields fields.
        key.Options = TIndexOption::ixPrimary | TIndexOption::ixUnique;
        for (int i = 0; i < header.KeyFields; ++i)
            key.Fields.append(header.Fields[static_cast<std::size_t>(i)].Name);
        structure.Indexes.push_back(key);
    }
    return structure;
}
