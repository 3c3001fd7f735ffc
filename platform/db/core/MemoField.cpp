/*
 * A blob field whose Value is its text, or null when NULL.
 */
#include "platform/db/core/MemoField.h"

TMemoField::TMemoField() : TBlobField(TFieldType::ftMemo) {}

QVariant TMemoField::Value() const {
    return IsNull() ? QVariant() : QVariant(AsString());
}
