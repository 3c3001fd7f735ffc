/*
 * Gives each field type its name for messages and tells which types are blobs.
 */
#include "platform/db/core/FieldType.h"

#include <array>

QString FieldTypeName(TFieldType type) {
    // Indexed by the enumerator's position, so the list must follow TFieldType's order. A value
    // past the end falls back to "Unknown".
    static const std::array<const char*, 22> names = {
        "Unknown", "String",  "Smallint", "Integer",    "Word",     "Boolean",    "Float",   "Currency",
        "BCD",     "Date",    "Time",     "DateTime",   "Bytes",    "VarBytes",   "AutoInc", "Blob",
        "Memo",    "Graphic", "FmtMemo",  "ParadoxOle", "DBaseOle", "TypedBinary"};
    const auto index = static_cast<std::size_t>(type);
    return QString::fromLatin1(index < names.size() ? names[index] : names[0]);
}

// ftBytes and ftVarBytes are fixed-size record data, not blobs.
bool IsBlobType(TFieldType type) {
    switch (type) {
    case TFieldType::ftBlob:
    case TFieldType::ftMemo:
    case TFieldType::ftGraphic:
    case TFieldType::ftFmtMemo:
    case TFieldType::ftParadoxOle:
    case TFieldType::ftDBaseOle:
    case TFieldType::ftTypedBinary:
        return true;
    default:
        return false;
    }
}
