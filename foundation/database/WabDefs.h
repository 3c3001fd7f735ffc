#pragma once

#include <cstdint>

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Property values as the address book's contents table gives them: a property
// tag (the property's identifier in the high 16 bits, its type in the low 16)
// and a value of that type.

// Property types.
inline constexpr uint16_t PT_I2 = 2;
inline constexpr uint16_t PT_LONG = 3;
inline constexpr uint16_t PT_R4 = 4;
inline constexpr uint16_t PT_DOUBLE = 5;
inline constexpr uint16_t PT_ERROR = 10;
inline constexpr uint16_t PT_BOOLEAN = 11;
inline constexpr uint16_t PT_STRING8 = 30;
inline constexpr uint16_t PT_SYSTIME = 64;
inline constexpr uint16_t PT_BINARY = 258;

// Object types of address book entries (the PR_OBJECT_TYPE property).
inline constexpr int32_t MAPI_MAILUSER = 6;
inline constexpr int32_t MAPI_DISTLIST = 8;

constexpr uint16_t PROP_TYPE(uint32_t tag) {
    return static_cast<uint16_t>(tag & 0xFFFF);
}
constexpr uint32_t CHANGE_PROP_TYPE(uint32_t tag, uint16_t type) {
    return (tag & 0xFFFF0000u) | type;
}

// One property value; the member that PROP_TYPE(Tag) names holds it.
struct TPropValue {
    uint32_t Tag = 0;
    // PT_I2, PT_LONG, PT_BOOLEAN.
    int32_t Long = 0;
    // PT_R4, PT_DOUBLE.
    double Double = 0;
    // PT_STRING8.
    QString Text;
    // PT_BINARY.
    QByteArray Binary;
    // PT_SYSTIME: a moment (UTC, an offset or local time).
    QDateTime SysTime;

    static TPropValue String(uint32_t tag, const QString& text);
    static TPropValue Integer(uint32_t tag, int32_t value);
    static TPropValue Bytes(uint32_t tag, const QByteArray& bytes);
    static TPropValue Time(uint32_t tag, const QDateTime& moment);
    // The entry lacks the property: the tag's type becomes PT_ERROR.
    static TPropValue Missing(uint32_t tag);
};

// The text of a property value for a table field: integers in decimal, reals by
// FloatToStr, strings as they are, times as the local date in the short date
// format, binaries as their size ("[Binary - Size: 16 bytes]", with the value in
// hexadecimal when it has 4 bytes), a missing property empty, any other type
// "[Unknown type %x]".
QString PropValueToString(const TPropValue& value);
