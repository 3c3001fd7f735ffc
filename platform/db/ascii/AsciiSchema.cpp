/*
 * Reads, writes and checks the schema files of text tables. ReadAsciiSchema loads the bytes and
 * picks UTF-8 or 1252 for names. It collects the key/value entries of the table's section and
 * reads FILETYPE, CHARSET, DELIMITER and SEPARATOR. It then parses Field1, Field2 and so on up to
 * the first gap, and checks names and FIXED columns. For CreateTable, CheckAsciiStructure
 * validates the requested fields, AsciiSchemaFor lays them out back to back with widths from the
 * mapping table, and AsciiSchemaText renders CRLF lines; StructureOf turns a read schema back into
 * field definitions.
 */
#include "platform/db/ascii/AsciiSchema.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <array>
#include <optional>

#include <QFile>
#include <QSet>

namespace {

// Schemas are a few lines; anything larger is not one.
constexpr qint64 MaxSchemaSize = 1 << 20;
// Field1 to Field1024 are read; a Field1025 line is ignored.
constexpr int MaxFields = 1024;
// Upper bound for a field line's width and decimals, and for a field name's ANSI byte length in
// CheckFieldName.
constexpr int MaxWidth = 255;
// With offsets capped here and widths at 255, a FIXED line is at most 65535 + 255 bytes wide.
constexpr int MaxOffset = 65535;

const char* const SInvalidFieldSize = "Invalid field size.";
const char* const SSchemaUnusable = "The schema file of the text table cannot be used.";
const char* const SFieldLineExpected =
    "A field is described as Name,Type,Width,Decimals,Offset: the type one of CHAR, SHORT, NUMBER, "
    "LONGINT, FLOAT, BOOL, DATE, TIME and TIMESTAMP, the width 1 to 255, the decimals at most the width.";

struct TTypeName {
    TAsciiFieldType Type;
    const char* Name;
};
// Lookup is by the exact upper-cased name. NUMBER appears here but not in Mappings, so CreateTable
// never writes it.
constexpr std::array<TTypeName, 9> TypeNames = {{{TAsciiFieldType::Char, "CHAR"},
                                                 {TAsciiFieldType::Short, "SHORT"},
                                                 {TAsciiFieldType::Number, "NUMBER"},
                                                 {TAsciiFieldType::LongInt, "LONGINT"},
                                                 {TAsciiFieldType::Float, "FLOAT"},
                                                 {TAsciiFieldType::Bool, "BOOL"},
                                                 {TAsciiFieldType::Date, "DATE"},
                                                 {TAsciiFieldType::Time, "TIME"},
                                                 {TAsciiFieldType::TimeStamp, "TIMESTAMP"}}};

std::optional<TAsciiFieldType> TypeNamed(const QByteArray& name) {
    const QByteArray upper = name.trimmed().toUpper();
    for (const TTypeName& entry : TypeNames) {
        if (upper == entry.Name) {
            return entry.Type;
        }
    }
    return std::nullopt;
}

const char* NameOfType(TAsciiFieldType type) {
    for (const TTypeName& entry : TypeNames) {
        if (entry.Type == type) {
            return entry.Name;
        }
    }
    // Any type not in the table is written as CHAR.
    return "CHAR";
}

// What each column type stands for, and the width CreateTable gives it.
struct TTypeMapping {
    TFieldType FieldType;
    TAsciiFieldType AsciiType;
    int Width;
};
// Width 0 means the CHAR column takes the field's Size; the other types get fixed widths, for
// example 11, which holds -2147483648 for LONGINT.
constexpr std::array<TTypeMapping, 8> Mappings = {{{TFieldType::ftString, TAsciiFieldType::Char, 0},
                                                   {TFieldType::ftSmallint, TAsciiFieldType::Short, 6},
                                                   {TFieldType::ftInteger, TAsciiFieldType::LongInt, 11},
                                                   {TFieldType::ftBoolean, TAsciiFieldType::Bool, 1},
                                                   {TFieldType::ftFloat, TAsciiFieldType::Float, 24},
                                                   {TFieldType::ftDate, TAsciiFieldType::Date, 10},
                                                   {TFieldType::ftTime, TAsciiFieldType::Time, 12},
                                                   {TFieldType::ftDateTime, TAsciiFieldType::TimeStamp, 23}}};

const TTypeMapping* MappingOf(TFieldType type) {
    for (const TTypeMapping& mapping : Mappings) {
        if (mapping.FieldType == type) {
            return &mapping;
        }
    }
    return nullptr;
}

TFieldType FieldTypeOf(TAsciiFieldType type) {
    // NUMBER has no mapping of its own and reads as ftSmallint.
    if (type == TAsciiFieldType::Number) {
        return TFieldType::ftSmallint;
    }
    for (const TTypeMapping& mapping : Mappings) {
        if (mapping.AsciiType == type) {
            return mapping.FieldType;
        }
    }
    return TFieldType::ftUnknown;
}

// ---------------------------------------------------------------------------------
// Reading.

[[noreturn]] void SchemaError(const QString& schemaFile, const QString& detail) {
    // Every schema problem is CorruptHeader, with the file and the detail on separate lines of the
    // context.
    throw EDBEngineError(TDBErrorCode::CorruptHeader, QString::fromLatin1(SSchemaUnusable),
                         TableContext(schemaFile) + QLatin1Char('\n') + detail);
}

// CHARSET=ascii is code page 437, UTF8 (or UTF-8) UTF-8, every other name 1252.
int CodePageOfCharSet(const QString& charSet) {
    // The comparison ignores case, so ASCII and Ascii also give 437.
    if (charSet.compare(QStringLiteral("ascii"), Qt::CaseInsensitive) == 0) {
        return 437;
    }
    if (charSet.compare(QStringLiteral("UTF8"), Qt::CaseInsensitive) == 0 ||
        charSet.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0) {
        return Utf8CodePage;
    }
    return 1252;
}

QString CharSetOfCodePage(int codePage) {
    if (codePage == 437) {
        return QStringLiteral("ascii");
    }
    // Every code page other than 437 and UTF-8 is written as ANSIINTL, which reads back as 1252.
    return codePage == Utf8CodePage ? QStringLiteral("UTF8") : QStringLiteral("ANSIINTL");
}

QByteArray ReadSchemaBytes(const QString& schemaFile) {
    QFile file(schemaFile);
    if (!file.exists()) {
        throw EDBEngineError(TDBErrorCode::NoSuchTable, TableContext(schemaFile));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw EDBEngineError(TDBErrorCode::OSError, file.errorString(), TableContext(schemaFile));
    }
    // The size is checked after opening, so a file over 1 MiB is refused before any byte is read.
    if (file.size() > MaxSchemaSize) {
        SchemaError(schemaFile, QStringLiteral("The schema is larger than %1 bytes: a schema is a few lines "
                                               "of text.")
                                    .arg(MaxSchemaSize));
    }
    return file.readAll();
}

// The keys and raw values of the table's section, keys upper-cased; the first of
// a repeated key counts.
QList<QPair<QByteArray, QByteArray>> SectionOf(const QByteArray& bytes, const QString& tableName,
                                               int codePage) {
    QList<QPair<QByteArray, QByteArray>> entries;
    bool inSection = false;
    // Lines are split on LF with a trailing CR removed, so LF and CRLF files read alike.
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        const QByteArray trimmed = line.trimmed();
        // Every bracketed line starts a new section, and only one whose name equals tableName
        // case-blind turns collecting on. A later matching section adds only keys not yet seen.
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            const QString name = TextFromCodePage(trimmed.mid(1, trimmed.size() - 2).trimmed(), codePage);
            inSection = name.compare(tableName, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Comment lines begin with a semicolon after blanks; lines without an equals sign are
        // skipped silently.
        if (!inSection || trimmed.startsWith(';') || equals < 0) {
            continue;
        }
        const QByteArray key = line.left(equals).trimmed().toUpper();
        const bool known =
            std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
        if (!known) {
            // The raw value keeps its blanks, which OneCharacter relies on for a blank delimiter
            // or separator.
            entries.append({key, line.mid(equals + 1)});
        }
    }
    return entries;
}

std::optional<QByteArray> ValueOf(const QList<QPair<QByteArray, QByteArray>>& entries,
                                  const QByteArray& key) {
    for (const auto& entry : entries) {
        if (entry.first == key) {
            return entry.second;
        }
    }
    return std::nullopt;
}

// DELIMITER and SEPARATOR: one character, which may be a blank.
std::optional<char> OneCharacter(const QByteArray& raw) {
    // An exact one-byte value is taken before trimming, so a value of one blank gives a blank
    // separator. Otherwise blanks around one character are dropped; for example, " ; " gives a
    // semicolon.
    if (raw.size() == 1) {
        return raw[0];
    }
    const QByteArray trimmed = raw.trimmed();
    return trimmed.size() == 1 ? std::optional<char>(trimmed[0]) : std::nullopt;
}

std::optional<int> NumberIn(const QByteArray& text, int low, int high) {
    bool ok = false;
    // Trimming lets values such as " 20" read as numbers, and leading zeros are allowed, so 00
    // reads as 0.
    const int number = text.trimmed().toInt(&ok);
    return ok && number >= low && number <= high ? std::optional<int>(number) : std::nullopt;
}

// "Name,TYPE,width,decimals,offset"; a name may hold commas (the last four parts
// are the numbers), and a line without an offset puts the field after the last.
std::optional<TAsciiField> ParseFieldLine(const QByteArray& value, int codePage, int nextOffset) {
    // The line is split on every comma and the type is located from the end. With five or more
    // parts the type is fourth from last and an offset is given; otherwise it is third from last
    // and the offset is missing. For example, Last, First,CHAR,20,00,40 gives six parts, the type
    // at index 2 and the name "Last, First".
    const QList<QByteArray> parts = value.split(',');
    qsizetype typeIndex = -1;
    if (parts.size() >= 5 && TypeNamed(parts[parts.size() - 4])) {
        typeIndex = parts.size() - 4;
    } else if (parts.size() >= 4 && TypeNamed(parts[parts.size() - 3])) {
        typeIndex = parts.size() - 3;
    }
    // Index 0 would leave no name part at all, so it is refused like a missing type.
    if (typeIndex < 1) {
        return std::nullopt;
    }
    TAsciiField field;
    field.Name = TextFromCodePage(parts.mid(0, typeIndex).join(',').trimmed(), codePage);
    field.Type = *TypeNamed(parts[typeIndex]);
    const auto width = NumberIn(parts[typeIndex + 1], 1, MaxWidth);
    const auto decimals = NumberIn(parts[typeIndex + 2], 0, MaxWidth);
    const bool hasOffset = typeIndex + 3 < parts.size();
    // When the type is third from last there is no offset part, and the field takes nextOffset.
    const auto offset =
        hasOffset ? NumberIn(parts[typeIndex + 3], 0, MaxOffset) : std::optional<int>(nextOffset);
    if (field.Name.isEmpty() || !width || !decimals || !offset || *decimals > *width) {
        return std::nullopt;
    }
    field.Width = *width;
    field.Decimals = *decimals;
    field.Offset = *offset;
    return field;
}

void CheckColumns(const TAsciiSchema& schema, const QString& schemaFile) {
    QSet<QString> names;
    for (const TAsciiField& field : schema.Fields) {
        const QString key = field.Name.toUpper();
        if (names.contains(key)) {
            SchemaError(schemaFile, Format(SDuplicateFieldName, {field.Name}) +
                                        QStringLiteral(": each field has a name of its own."));
        }
        names.insert(key);
    }
    // Only FIXED files use columns, so VARYING schemas skip the overlap check after the name
    // check.
    if (schema.FileType != TAsciiFileType::Fixed) {
        return;
    }
    // Sorting by offset means overlap only needs checking between neighbours: each field must
    // start at or after the previous one's end. For example, A at 0 with width 10 and B at 8
    // overlap, since 8 < 10.
    std::vector<const TAsciiField*> byOffset;
    for (const TAsciiField& field : schema.Fields) {
        byOffset.push_back(&field);
    }
    std::sort(byOffset.begin(), byOffset.end(), [](auto a, auto b) { return a->Offset < b->Offset; });
    for (std::size_t i = 1; i < byOffset.size(); ++i) {
        if (byOffset[i]->Offset < byOffset[i - 1]->Offset + byOffset[i - 1]->Width) {
            SchemaError(schemaFile, QStringLiteral("The columns of fields '%1' and '%2' overlap: in a FIXED "
                                                   "table each field has columns of its own.")
                                        .arg(byOffset[i - 1]->Name, byOffset[i]->Name));
        }
    }
}

void ReadFileFormat(TAsciiSchema& schema, const QList<QPair<QByteArray, QByteArray>>& entries,
                    const QString& schemaFile) {
    // A missing FILETYPE means FIXED; the value is compared trimmed and upper-cased.
    const QByteArray fileType = ValueOf(entries, "FILETYPE").value_or("FIXED").trimmed().toUpper();
    if (fileType == "VARYING") {
        schema.FileType = TAsciiFileType::Varying;
    } else if (fileType != "FIXED") {
        SchemaError(schemaFile, QStringLiteral("FILETYPE=") + FromAnsi(fileType) +
                                    QStringLiteral(": the file type is FIXED or VARYING."));
    }
    // Without CHARSET, CharSet and CodePage keep the values TAsciiSchema starts with.
    if (const auto charSet = ValueOf(entries, "CHARSET")) {
        schema.CharSet = FromAnsi(charSet->trimmed());
        schema.CodePage = CodePageOfCharSet(schema.CharSet);
    }
    const auto character = [&](const QByteArray& key, char fallback) {
        const auto raw = ValueOf(entries, key);
        const auto c = raw ? OneCharacter(*raw) : std::optional<char>(fallback);
        // A missing key takes the fallback; a key that is present must be exactly one character
        // and not a line break.
        if (!c || *c == '\r' || *c == '\n') {
            SchemaError(schemaFile, FromAnsi(key + '=' + raw.value_or(QByteArray())) +
                                        QStringLiteral(": it is one character."));
        }
        return *c;
    };
    schema.Delimiter = character("DELIMITER", '"');
    schema.Separator = character("SEPARATOR", ',');
    // Only VARYING files use these characters, so a FIXED schema may have them equal.
    if (schema.FileType == TAsciiFileType::Varying && schema.Delimiter == schema.Separator) {
        SchemaError(schemaFile, QStringLiteral("DELIMITER and SEPARATOR are the same character: they must "
                                               "differ, as '\"' and ',' do."));
    }
}

// ---------------------------------------------------------------------------------
// Checking a structure for CreateTable.

[[noreturn]] void StructureError(TDBErrorCode code, const QString& fieldName) {
    throw EDBEngineError(code, fieldName.isEmpty() ? QString() : FieldContext(fieldName));
}

void CheckFieldName(const QString& name) {
    // A name must come back unchanged from ToAnsi and FromAnsi. Outer blanks are refused because
    // reading trims them, and line breaks would split the Field line.
    const bool encodable = FromAnsi(ToAnsi(name)) == name;
    if (name.isEmpty() || name.trimmed() != name || name.contains(u',') || name.contains(u'\n') ||
        name.contains(u'\r') || !encodable || ToAnsi(name).size() > MaxWidth) {
        StructureError(TDBErrorCode::InvalidFieldName, name);
    }
}

void CheckField(const TFieldDefData& field) {
    CheckFieldName(field.Name);
    // Only the eight mapped field types can be stored; ftString also needs a size of 1 to 255.
    if (!MappingOf(field.DataType)) {
        throw EDBEngineError(TDBErrorCode::InvalidFieldType,
                             Format(STypeNotStorable, {FieldTypeName(field.DataType), field.Name,
                                                       TableTypeName(TTableType::ttASCII)}),
                             FieldContext(field.Name));
    }
    if (field.DataType == TFieldType::ftString && (field.Size < 1 || field.Size > MaxWidth)) {
        throw EDBEngineError(TDBErrorCode::InvalidFieldType, QString::fromLatin1(SInvalidFieldSize),
                             FieldContext(field.Name));
    }
}

} // namespace

int TAsciiSchema::LineWidth() const {
    int width = 0;
    for (const TAsciiField& field : Fields) {
        // The width is the largest field end, not the sum of widths, so gaps and out-of-order
        // offsets count; for example, fields at 0 with width 10 and at 20 with width 5 give 25.
        width = std::max(width, field.Offset + field.Width);
    }
    return width;
}

TAsciiSchema ReadAsciiSchema(const QString& schemaFile, const QString& tableName) {
    QByteArray bytes = ReadSchemaBytes(schemaFile);
    // The schema's own text (the table's and the fields' names) is read in the
    // encoding its bytes are, as the data file's.
    const bool byteOrderMark = bytes.startsWith(Utf8ByteOrderMark);
    if (byteOrderMark) {
        bytes.remove(0, Utf8ByteOrderMark.size());
    }
    // A UTF-8 byte order mark, which was removed above, or any non-ASCII UTF-8 text makes names
    // read as UTF-8. Otherwise section names read as 1252 and field names in the CHARSET code
    // page.
    const bool utf8Names = byteOrderMark || IsUtf8WithNonAscii(bytes);
    // The section header is matched in 1252 or UTF-8 because CHARSET is only known once the
    // section has been found.
    const auto entries = SectionOf(bytes, tableName, utf8Names ? Utf8CodePage : 1252);
    if (entries.isEmpty()) {
        SchemaError(schemaFile, QStringLiteral("It has no section [%1]: the schema describes the table in a "
                                               "section named after its data file, followed by lines "
                                               "such as Field1=Name,CHAR,20,00,00.")
                                    .arg(tableName));
    }
    TAsciiSchema schema;
    schema.TableName = tableName;
    ReadFileFormat(schema, entries, schemaFile);
    const int namesCodePage = utf8Names ? Utf8CodePage : schema.CodePage;
    int nextOffset = 0;
    // Fields must be numbered without gaps: reading stops at the first missing FieldN, so Field1,
    // Field2 and Field4 give two fields.
    for (int number = 1; number <= MaxFields; ++number) {
        const QByteArray key = "FIELD" + QByteArray::number(number);
        const auto value = ValueOf(entries, key);
        if (!value) {
            break;
        }
        const auto field = ParseFieldLine(*value, namesCodePage, nextOffset);
        if (!field) {
            SchemaError(schemaFile, QStringLiteral("Field%1=").arg(number) +
                                        TextFromCodePage(*value, namesCodePage) + QStringLiteral(": ") +
                                        QLatin1String(SFieldLineExpected));
        }
        schema.Fields.push_back(*field);
        // A later line without an offset starts where this field ends; for example, offset 0 and
        // width 20 put the next field at 20.
        nextOffset = field->Offset + field->Width;
    }
    if (schema.Fields.empty()) {
        SchemaError(schemaFile, QStringLiteral("It has no line Field1=: the fields are described one a line, "
                                               "as Field1=Name,CHAR,20,00,00, Field2=..."));
    }
    CheckColumns(schema, schemaFile);
    return schema;
}

QByteArray AsciiSchemaText(const TAsciiSchema& schema) {
    // Numbers are padded to at least two digits, so 5 becomes 05 and 120 stays 120.
    const auto two = [](int number) { return QByteArray::number(number).rightJustified(2, '0'); };
    QByteArray text = '[' + ToAnsi(schema.TableName) + "]\r\n";
    text += schema.FileType == TAsciiFileType::Fixed ? "FILETYPE=FIXED\r\n" : "FILETYPE=VARYING\r\n";
    text += "CHARSET=" + ToAnsi(schema.CharSet) + "\r\n";
    // DELIMITER and SEPARATOR are written only for VARYING, the only layout that reads them.
    if (schema.FileType == TAsciiFileType::Varying) {
        text += "DELIMITER=" + QByteArray(1, schema.Delimiter) + "\r\n";
        text += "SEPARATOR=" + QByteArray(1, schema.Separator) + "\r\n";
    }
    int number = 1;
    for (const TAsciiField& field : schema.Fields) {
        text += "Field" + QByteArray::number(number++) + '=' + TextToCodePage(field.Name, schema.CodePage) +
                ',' + NameOfType(field.Type) + ',' + two(field.Width) + ',' + two(field.Decimals) + ',' +
                two(field.Offset) + "\r\n";
    }
    return text;
}

void CheckAsciiStructure(const TTableStructure& structure) {
    // A text table needs at least one field and has no indexes and no password.
    if (structure.Fields.empty() || !structure.Indexes.empty() || !structure.Password.isEmpty()) {
        StructureError(TDBErrorCode::NotSupported, QString());
    }
    for (const TFieldDefData& field : structure.Fields) {
        CheckField(field);
    }
    // Duplicates are checked only after every field passes CheckField, so a bad name is reported
    // before a repeated one; names compare case-blind.
    QSet<QString> names;
    for (const TFieldDefData& field : structure.Fields) {
        const QString key = field.Name.toUpper();
        if (names.contains(key)) {
            StructureError(TDBErrorCode::NameNotUnique, field.Name);
        }
        names.insert(key);
    }
}

TAsciiSchema AsciiSchemaFor(const TTableStructure& structure, const QString& tableName) {
    TAsciiSchema schema;
    schema.TableName = tableName;
    // The charset is chosen from the code page and then read back, so any code page other than 437
    // and UTF-8 becomes 1252.
    schema.CharSet = CharSetOfCodePage(structure.CodePage);
    schema.CodePage = CodePageOfCharSet(schema.CharSet);
    int offset = 0;
    for (const TFieldDefData& definition : structure.Fields) {
        const TTypeMapping* mapping = MappingOf(definition.DataType);
        TAsciiField field;
        field.Name = definition.Name;
        // mapping is non-null only for types CheckAsciiStructure accepts, so the structure must be
        // checked before this is called.
        field.Type = mapping->AsciiType;
        field.Width = mapping->Width > 0 ? mapping->Width : definition.Size;
        // Fields are laid out back to back with no gaps; for example, a CHAR of size 20 followed
        // by a LONGINT gives offsets 0 and 20 and a line width of 31.
        field.Offset = offset;
        offset += field.Width;
        schema.Fields.push_back(field);
    }
    return schema;
}

TTableStructure StructureOf(const TAsciiSchema& schema) {
    TTableStructure structure;
    structure.Type = TTableType::ttASCII;
    structure.CodePage = schema.CodePage;
    for (const TAsciiField& field : schema.Fields) {
        TFieldDefData definition;
        definition.Name = field.Name;
        definition.DataType = FieldTypeOf(field.Type);
        // Only CHAR carries its width over as Size; decimals and offsets are not carried into the
        // structure.
        definition.Size = field.Type == TAsciiFieldType::Char ? field.Width : 0;
        structure.Fields.push_back(definition);
    }
    return structure;
}
