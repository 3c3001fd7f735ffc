/*
 * An integer field bounded to 0 through 65535.
 */
#include "platform/db/core/WordField.h"

TWordField::TWordField() : TIntegerField(TFieldType::ftWord, 6, 0, 65535) {}
