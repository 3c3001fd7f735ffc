/*
 * Fitted keeps at most Size bytes from the front and never pads.
 */
#include "platform/db/core/VarBytesField.h"

TVarBytesField::TVarBytesField(int size) : TBytesField(TFieldType::ftVarBytes, size) {}

QByteArray TVarBytesField::Fitted(const QByteArray& bytes) const {
    return bytes.left(Size());
}
