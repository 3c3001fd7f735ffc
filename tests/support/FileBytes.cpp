/*
 * Appends values to a byte buffer by copying their bytes as they lie in memory, and can overwrite
 * four bytes already written.
 */
#include "tests/support/FileBytes.h"

#include <cstring>

TBytes& TBytes::Byte(uint8_t v) {
    FBytes.append(char(v));
    return *this;
}

TBytes& TBytes::Word(uint16_t v) {
    FBytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
}

TBytes& TBytes::Long(int32_t v) {
    FBytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
}

TBytes& TBytes::Short(const QByteArray& s) {
    // The length byte keeps only the low eight bits of the size, so a string must stay under 256
    // bytes.
    Byte(uint8_t(s.size()));
    FBytes.append(s);
    return *this;
}

TBytes& TBytes::Raw(const QByteArray& bytes) {
    FBytes.append(bytes);
    return *this;
}

TBytes& TBytes::PatchLong(qsizetype offset, int32_t v) {
    // offset must leave four bytes inside what is already written; nothing is appended.
    std::memcpy(FBytes.data() + offset, &v, sizeof v);
    return *this;
}
