/*
 * Answers questions about a header field's type code: whether it is a blob, which engine field
 * type it maps to, what size its definition carries, how many record bytes a code and size byte
 * give, and the lowest table level that has the code.
 */
#include "platform/db/paradox/ParadoxField.h"

bool TParadoxField::IsBlob() const {
    switch (Type) {
    case ParadoxType::Memo:
    case ParadoxType::Blob:
    case ParadoxType::FmtMemo:
    case ParadoxType::Ole:
    case ParadoxType::Graphic:
        return true;
    default:
        return false;
    }
}

// Codes without a case map to ftUnknown instead of raising.
TFieldType TParadoxField::DataType() const {
    switch (Type) {
    case ParadoxType::Alpha:
        return TFieldType::ftString;
    case ParadoxType::Date:
        return TFieldType::ftDate;
    case ParadoxType::Short:
        return TFieldType::ftSmallint;
    case ParadoxType::Long:
        return TFieldType::ftInteger;
    case ParadoxType::Money:
        return TFieldType::ftCurrency;
    case ParadoxType::Number:
        return TFieldType::ftFloat;
    case ParadoxType::Logical:
        return TFieldType::ftBoolean;
    case ParadoxType::Memo:
        return TFieldType::ftMemo;
    case ParadoxType::Blob:
        return TFieldType::ftBlob;
    case ParadoxType::FmtMemo:
        return TFieldType::ftFmtMemo;
    case ParadoxType::Ole:
        return TFieldType::ftParadoxOle;
    case ParadoxType::Graphic:
        return TFieldType::ftGraphic;
    case ParadoxType::Time:
        return TFieldType::ftTime;
    case ParadoxType::Timestamp:
        return TFieldType::ftDateTime;
    case ParadoxType::AutoInc:
        return TFieldType::ftAutoInc;
    case ParadoxType::BCD:
        return TFieldType::ftBCD;
    case ParadoxType::Bytes:
        return TFieldType::ftBytes;
    default:
        return TFieldType::ftUnknown;
    }
}

// A BCD field answers its decimals, since that is what its size byte holds; a blob's leader
// depends on Bytes already being set, so 20 bytes gives 10.
int TParadoxField::DefinitionSize() const {
    switch (Type) {
    case ParadoxType::Alpha:
    case ParadoxType::Bytes:
    case ParadoxType::BCD:
        return SizeByte;
    default:
        return IsBlob() ? LeaderSize() : 0;
    }
}

// Fixed-size types accept only their one size byte. A memo needs at least one leader byte while
// the other blob types may have none: size 10 gives 0 for Memo but 10 for Graphic, and 11 gives 11
// for both. BCD is always 17 bytes for 0 to 32 decimals.
int ParadoxFieldBytes(uint8_t type, uint8_t sizeByte) {
    switch (type) {
    case ParadoxType::Alpha:
    case ParadoxType::Bytes:
        return sizeByte;
    case ParadoxType::Short:
        return sizeByte == 2 ? 2 : 0;
    case ParadoxType::Date:
    case ParadoxType::Long:
    case ParadoxType::Time:
    case ParadoxType::AutoInc:
        return sizeByte == 4 ? 4 : 0;
    case ParadoxType::Money:
    case ParadoxType::Number:
    case ParadoxType::Timestamp:
        return sizeByte == 8 ? 8 : 0;
    case ParadoxType::Logical:
        return sizeByte == 1 ? 1 : 0;
    case ParadoxType::BCD:
        return sizeByte <= 32 ? ParadoxBCDSize : 0;
    case ParadoxType::Memo:
        return sizeByte > ParadoxBlobPointerSize ? sizeByte : 0;
    case ParadoxType::Blob:
    case ParadoxType::FmtMemo:
    case ParadoxType::Ole:
    case ParadoxType::Graphic:
        return sizeByte >= ParadoxBlobPointerSize ? sizeByte : 0;
    default:
        return 0;
    }
}

int ParadoxTypeLevel(uint8_t type) {
    switch (type) {
    case ParadoxType::Logical:
    case ParadoxType::Long:
    case ParadoxType::Time:
    case ParadoxType::Timestamp:
    case ParadoxType::AutoInc:
    case ParadoxType::BCD:
    case ParadoxType::Bytes:
        return 5;
    // Every other code, unknown ones included, answers 4.
    default:
        return 4;
    }
}
