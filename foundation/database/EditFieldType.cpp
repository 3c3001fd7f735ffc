/*
 * Maps each of the sixteen edit field types to a display name, a database field type and a size
 * rule, all held in one constant table indexed by the enum value. The three accessors read that
 * table directly, and EditFieldTypeOf searches it in the other direction.
 */
#include "foundation/database/EditFieldType.h"

#include <array>

namespace {

struct TTypeInfo {
    const char* Name;
    TFieldType DataType;
    TSizeRule Size;
};

constexpr TSizeRule NoSize{};

// Rows must stay in TEditFieldType order, since the accessors index by the enum value. A size rule
// reads {HasSize, Low, High, Default}, so String takes sizes 1 to 255 and starts at 24.
constexpr std::array<TTypeInfo, EditFieldTypeCount> Types{{
    {"String", TFieldType::ftString, {true, 1, 255, 24}},
    {"Small Integer", TFieldType::ftSmallint, NoSize},
    {"Integer", TFieldType::ftInteger, NoSize},
    {"Word", TFieldType::ftWord, NoSize},
    {"Boolean", TFieldType::ftBoolean, NoSize},
    {"Floating Point", TFieldType::ftFloat, NoSize},
    {"Currency", TFieldType::ftCurrency, NoSize},
    {"BCD", TFieldType::ftBCD, {true, 0, 32, 0}},
    {"Date", TFieldType::ftDate, NoSize},
    {"Time", TFieldType::ftTime, NoSize},
    {"Date/Time", TFieldType::ftDateTime, NoSize},
    {"Bytes", TFieldType::ftBytes, {true, 1, 255, 24}},
    {"Variable Bytes", TFieldType::ftVarBytes, {true, 0, 240, 0}},
    {"Blob", TFieldType::ftBlob, {true, 0, 240, 0}},
    {"Memo", TFieldType::ftMemo, {true, 1, 240, 1}},
    {"Graphic", TFieldType::ftGraphic, {true, 0, 240, 0}},
}};

} // namespace

QString EditFieldTypeName(TEditFieldType type) {
    return QLatin1String(Types[type].Name);
}

TSizeRule SizeRule(TEditFieldType type) {
    return Types[type].Size;
}

TFieldType DatabaseFieldType(TEditFieldType type) {
    return Types[type].DataType;
}

// The first row whose database type matches wins. With no match, ftAutoInc maps to Integer and
// every other type falls to Blob.
TEditFieldType EditFieldTypeOf(TFieldType type) {
    for (int i = 0; i < EditFieldTypeCount; ++i)
        if (Types[i].DataType == type)
            return static_cast<TEditFieldType>(i);
    return type == TFieldType::ftAutoInc ? eftInteger : eftBlob;
}
