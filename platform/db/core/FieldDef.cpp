/*
 * Builds the TField subclass that matches a field type, either from a definition's type and size
 * or from a type and size given directly. Blob types are dispatched first through BlobOfType and
 * get their size set afterwards, because those constructors take no size. String, BCD, Bytes and
 * VarBytes fields receive the size through their constructors, and the remaining types ignore it.
 * A type with no case, ftUnknown included, yields null, so every caller must check the result
 * before using it.
 */
#include "platform/db/core/FieldDef.h"

#include "platform/db/core/AutoIncField.h"
#include "platform/db/core/BCDField.h"
#include "platform/db/core/BooleanField.h"
#include "platform/db/core/CurrencyField.h"
#include "platform/db/core/DateField.h"
#include "platform/db/core/GraphicField.h"
#include "platform/db/core/MemoField.h"
#include "platform/db/core/SmallintField.h"
#include "platform/db/core/StringField.h"
#include "platform/db/core/TimeField.h"
#include "platform/db/core/VarBytesField.h"
#include "platform/db/core/WordField.h"

namespace {

// Memo and graphic fields have their own classes. Every other blob type (blob, formatted memo,
// both OLE types, typed binary) gets a TBlobField built with that type.
std::unique_ptr<TField> BlobOfType(TFieldType type) {
    switch (type) {
    case TFieldType::ftMemo:
        return std::make_unique<TMemoField>();
    case TFieldType::ftGraphic:
        return std::make_unique<TGraphicField>();
    default:
        return std::make_unique<TBlobField>(type);
    }
}

} // namespace

std::unique_ptr<TField> TFieldDef::CreateField() const {
    return CreateFieldOfType(FData.DataType, FData.Size);
}

std::unique_ptr<TField> CreateFieldOfType(TFieldType type, int size) {
    // Tested before the switch, so blob types never fall into its default case and never yield
    // null.
    if (IsBlobType(type)) {
        std::unique_ptr<TField> field = BlobOfType(type);
        field->SetSize(size);
        return field;
    }
    switch (type) {
    case TFieldType::ftString:
        return std::make_unique<TStringField>(size);
    case TFieldType::ftSmallint:
        return std::make_unique<TSmallintField>();
    case TFieldType::ftInteger:
        return std::make_unique<TIntegerField>();
    case TFieldType::ftWord:
        return std::make_unique<TWordField>();
    case TFieldType::ftAutoInc:
        return std::make_unique<TAutoIncField>();
    case TFieldType::ftBoolean:
        return std::make_unique<TBooleanField>();
    case TFieldType::ftFloat:
        return std::make_unique<TFloatField>();
    case TFieldType::ftCurrency:
        return std::make_unique<TCurrencyField>();
    case TFieldType::ftBCD:
        return std::make_unique<TBCDField>(size);
    case TFieldType::ftDate:
        return std::make_unique<TDateField>();
    case TFieldType::ftTime:
        return std::make_unique<TTimeField>();
    case TFieldType::ftDateTime:
        return std::make_unique<TDateTimeField>();
    case TFieldType::ftBytes:
        return std::make_unique<TBytesField>(size);
    case TFieldType::ftVarBytes:
        return std::make_unique<TVarBytesField>(size);
    // ftUnknown, and any type without a case above, gives no field.
    default:
        return nullptr;
    }
}
