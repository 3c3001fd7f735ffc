#pragma once

#include "platform/db/core/FieldType.h"

#include <cstdint>
#include <initializer_list>

#include <QString>

// The field types the structure dialog offers, each standing for the database
// field type of the same name.
enum TEditFieldType : uint8_t {
    eftString,
    eftSmallint,
    eftInteger,
    eftWord,
    eftBoolean,
    eftFloat,
    eftCurrency,
    eftBCD,
    eftDate,
    eftTime,
    eftDateTime,
    eftBytes,
    eftVarBytes,
    eftBlob,
    eftMemo,
    eftGraphic
};

inline constexpr int EditFieldTypeCount = eftGraphic + 1;

// A set of TEditFieldType, written as a braced list: {eftString, eftInteger}.
class TFieldTypeSet {
public:
    constexpr TFieldTypeSet() = default;
    constexpr TFieldTypeSet(std::initializer_list<TEditFieldType> types) {
        for (TEditFieldType type : types)
            Include(type);
    }
    static constexpr TFieldTypeSet All() {
        TFieldTypeSet set;
        set.FBits = 0xFFFF;
        return set;
    }

    constexpr bool Contains(TEditFieldType type) const { return (FBits & Bit(type)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TFieldTypeSet& Include(TEditFieldType type) {
        FBits = static_cast<uint16_t>(FBits | Bit(type));
        return *this;
    }
    constexpr TFieldTypeSet& Exclude(TEditFieldType type) {
        FBits = static_cast<uint16_t>(FBits & ~Bit(type));
        return *this;
    }
    constexpr uint16_t Bits() const { return FBits; }
    friend constexpr bool operator==(const TFieldTypeSet&, const TFieldTypeSet&) = default;

private:
    static constexpr uint16_t Bit(TEditFieldType type) { return static_cast<uint16_t>(1u << type); }

    uint16_t FBits = 0;
};

// Which sizes a type takes: none (HasSize false, all 0), or Low..High with a
// default.
struct TSizeRule {
    bool HasSize = false;
    int Low = 0;
    int High = 0;
    int Default = 0;
};

// "String", "Small Integer", ..., "Graphic".
QString EditFieldTypeName(TEditFieldType type);
TSizeRule SizeRule(TEditFieldType type);
// The database field type it stands for.
TFieldType DatabaseFieldType(TEditFieldType type);
// The type shown for a field of an existing table. Types outside the sixteen are
// shown, and carried through a restructure, as the nearest of them: an
// auto-increment field as Integer, formatted memos, OLE and other binary
// objects as Blob.
TEditFieldType EditFieldTypeOf(TFieldType type);
