#pragma once

#include "platform/db/core/FieldType.h"

#include <cstdint>

#include <QString>

// The field type codes of the Paradox table header.
namespace ParadoxType {
inline constexpr uint8_t Alpha = 0x01;     // A
inline constexpr uint8_t Date = 0x02;      // D
inline constexpr uint8_t Short = 0x03;     // S
inline constexpr uint8_t Long = 0x04;      // I
inline constexpr uint8_t Money = 0x05;     // $
inline constexpr uint8_t Number = 0x06;    // N
inline constexpr uint8_t Logical = 0x09;   // L
inline constexpr uint8_t Memo = 0x0C;      // M
inline constexpr uint8_t Blob = 0x0D;      // B
inline constexpr uint8_t FmtMemo = 0x0E;   // F
inline constexpr uint8_t Ole = 0x0F;       // O
inline constexpr uint8_t Graphic = 0x10;   // G
inline constexpr uint8_t Time = 0x14;      // T
inline constexpr uint8_t Timestamp = 0x15; // @
inline constexpr uint8_t AutoInc = 0x16;   // +
inline constexpr uint8_t BCD = 0x17;       // #
inline constexpr uint8_t Bytes = 0x18;     // Y
} // namespace ParadoxType

// The bytes a blob field keeps in its record beside its leader: offset and
// index in the .MB file, length, modification number.
inline constexpr int ParadoxBlobPointerSize = 10;
// The bytes of a BCD field, whatever its decimals.
inline constexpr int ParadoxBCDSize = 17;

// One field as the table header describes it.
struct TParadoxField {
    QString Name;
    uint8_t Type = 0;
    // The size byte of the header: the field's length, or a BCD field's decimals.
    uint8_t SizeByte = 0;
    // Bytes of the field in a record, and where they start.
    int Bytes = 0;
    int Offset = 0;

    bool IsBlob() const;
    // The leader of a blob field: the first bytes of the value kept in the record.
    int LeaderSize() const { return Bytes - ParadoxBlobPointerSize; }
    TFieldType DataType() const;
    // The size of a field definition of this field: the length of an alpha or
    // bytes field, the leader of a blob, the decimals of a BCD field, else 0.
    int DefinitionSize() const;
};

// A type code's record bytes for its header size byte; 0 for an unknown code or
// a size the type cannot have.
int ParadoxFieldBytes(uint8_t type, uint8_t sizeByte);
// The lowest table level that has the type (4 or 5).
int ParadoxTypeLevel(uint8_t type);
