/*
 * Checks a requested structure against what a .DBF can store, builds the header of a new table
 * from it, and turns a header back into a structure. DbfHeaderOf checks nothing and assumes
 * CheckDbfStructure has accepted the structure. Both go through Descriptor, the one mapping from
 * field type to letter, width and decimals. DbfStructureOf keeps the header's field types and only
 * the string widths.
 */
#include "platform/db/dbase/DbfStructure.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/dbase/DbfLanguageDriver.h"
#include "platform/rtl/Format.h"

#include <algorithm>

#include <QSet>

namespace {

constexpr int MaxFields = 255;
constexpr int MaxStringSize = 254;
constexpr int MaxNameLength = 10;

// Any table type other than ttFoxPro, not just ttDBase, is made as a dBASE table.
TTableType FlavourOf(const TTableStructure& structure) {
    return structure.Type == TTableType::ttFoxPro ? TTableType::ttFoxPro : TTableType::ttDBase;
}

[[noreturn]] void FieldError(TDBErrorCode code, const QString& name) {
    throw EDBEngineError(code, FieldContext(name));
}

bool IsNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

void CheckName(const QString& name) {
    const QByteArray ansi = ToAnsi(name);
    // The ANSI text must have one byte per character and no '?', so a name with a character
    // Windows-1252 lacks fails. "Name1" passes, "1Name" fails on its first letter, and an
    // eleven-letter name fails on its length.
    const bool valid = !name.isEmpty() && ansi.size() == name.size() && ansi.size() <= MaxNameLength &&
                       !ansi.contains('?') && name[0].isLetter() &&
                       std::all_of(name.begin(), name.end(), IsNameCharacter);
    if (!valid)
        FieldError(TDBErrorCode::InvalidFieldName, name);
}

// The descriptor letter, width and decimals of a field; false for a type the
// flavour has no field for.
bool Descriptor(const TFieldDefData& def, TTableType flavour, TDbfField& field) {
    const bool foxPro = flavour == TTableType::ttFoxPro;
    switch (def.DataType) {
    // Offset stays 0 here; only DbfHeaderOf places fields in the record.
    case TFieldType::ftString:
        field = {def.Name, 'C', def.Size, 0, 0, def.DataType};
        return true;
    case TFieldType::ftSmallint:
        field = {def.Name, 'N', 6, 0, 0, def.DataType};
        return true;
    case TFieldType::ftInteger:
        field = {def.Name, 'N', 11, 0, 0, def.DataType};
        return true;
    case TFieldType::ftBoolean:
        field = {def.Name, 'L', 1, 0, 0, def.DataType};
        return true;
    // Every Float gets F(20,8), whatever its values.
    case TFieldType::ftFloat:
        field = {def.Name, 'F', 20, 8, 0, def.DataType};
        return true;
    case TFieldType::ftDate:
        field = {def.Name, 'D', 8, 0, 0, def.DataType};
        return true;
    case TFieldType::ftMemo:
        field = {def.Name, 'M', 10, 0, 0, def.DataType};
        return true;
    case TFieldType::ftBlob:
        // dBASE stores Blob as B and Graphic as G, FoxPro stores Blob as G and Graphic as P, which
        // TypeOf reads back as the same types.
        field = {def.Name, foxPro ? 'G' : 'B', 10, 0, 0, def.DataType};
        return true;
    case TFieldType::ftGraphic:
        field = {def.Name, foxPro ? 'P' : 'G', 10, 0, 0, def.DataType};
        return true;
    default:
        return false;
    }
}

void CheckField(const TFieldDefData& def, TTableType flavour) {
    CheckName(def.Name);
    TDbfField field;
    if (!Descriptor(def, flavour, field))
        throw EDBEngineError(
            TDBErrorCode::InvalidFieldType,
            Format(STypeNotStorable, {FieldTypeName(def.DataType), def.Name, TableTypeName(flavour)}),
            FieldContext(def.Name));
    // A string size outside 1..254 is refused with the code an unstorable type gets, but without
    // its message.
    if (def.DataType == TFieldType::ftString && (def.Size < 1 || def.Size > MaxStringSize))
        FieldError(TDBErrorCode::InvalidFieldType, def.Name);
}

// dBASE keeps names in capitals. Letters whose capital has no Windows-1252 byte
// (the micro sign) keep their form.
QString UpperName(const QString& name) {
    QString upper = name;
    for (QChar& c : upper) {
        const QChar capital = c.toUpper();
        if (ToAnsi(QStringView(&capital, 1)) != "?")
            c = capital;
    }
    return upper;
}

} // namespace

void CheckDbfStructure(const TTableStructure& structure) {
    if (structure.Fields.empty() || structure.Fields.size() > MaxFields || !structure.Indexes.empty() ||
        !structure.Password.isEmpty())
        throw EDBEngineError(TDBErrorCode::NotSupported);
    const TTableType flavour = FlavourOf(structure);
    QSet<QString> names;
    for (const TFieldDefData& def : structure.Fields) {
        CheckField(def, flavour);
        // Keys compare in capitals because names are stored so: "Name" and "NAME" would become one
        // column.
        const QString key = def.Name.toUpper();
        if (names.contains(key))
            FieldError(TDBErrorCode::NameNotUnique, def.Name);
        names.insert(key);
    }
}

TDbfHeader DbfHeaderOf(const TTableStructure& structure) {
    const TTableType flavour = FlavourOf(structure);
    TDbfHeader header;
    int offset = 1;
    for (const TFieldDefData& def : structure.Fields) {
        TDbfField field;
        // The result is ignored: the structure is taken as checked, so every type maps.
        Descriptor(def, flavour, field);
        field.Name = UpperName(def.Name);
        field.Offset = offset;
        offset += field.Width;
        header.Fields.push_back(field);
    }
    // Without memo fields the version stays 0x03, whose MemoFormat is None, so the table needs no
    // memo file.
    if (header.HasMemoFields())
        header.Version = flavour == TTableType::ttFoxPro ? 0xF5 : 0x8B;
    header.RecordSize = offset;
    // The size is 32 bytes of table header, 32 per descriptor and the 0x0D end mark, so three
    // fields give 129.
    header.HeaderSize = 32 * (1 + int(header.Fields.size())) + 1;
    header.LanguageDriver = DbfLanguageDriverFor(structure.CodePage);
    return header;
}

TTableStructure DbfStructureOf(const TDbfHeader& header) {
    TTableStructure structure;
    structure.Type = header.Flavour();
    structure.CodePage = header.CodePage();
    for (const TDbfField& field : header.Fields) {
        TFieldDefData def;
        def.Name = field.Name;
        def.DataType = field.Type;
        // Only strings keep a size; the width of any other type follows from its letter.
        def.Size = field.Type == TFieldType::ftString ? field.Width : 0;
        structure.Fields.push_back(def);
    }
    return structure;
}
