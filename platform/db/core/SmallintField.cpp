/*
 * An integer field narrowed to 16-bit bounds, with a display width of 6.
 */
#include "platform/db/core/SmallintField.h"

TSmallintField::TSmallintField() : TIntegerField(TFieldType::ftSmallint, 6, -32768, 32767) {}
