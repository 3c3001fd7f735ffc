/*
 * Checks PropValueToString against one value of each property type, with edge cases such as an
 * overflowing 16-bit number, a missing value, short, long and empty binaries, and an unknown type.
 */
#include "foundation/database/WabDefs.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

namespace {

// Both Long and Double are set so that each case can give whichever member its type reads;
// CHANGE_PROP_TYPE puts type into the tag.
TPropValue Typed(uint16_t type, int32_t number = 0, double real = 0) {
    TPropValue value;
    value.Tag = CHANGE_PROP_TYPE(0x3A000000, type);
    value.Long = number;
    value.Double = real;
    return value;
}

struct TTextCase {
    const char* Name;
    TPropValue Value;
    QString Text;
};

TEST(PropValueToString, EveryTypeHasItsText) {
    // Dates are shown in the global short date format, so it is fixed here to keep the expected
    // texts stable.
    FormatSettings().ShortDateFormat = "M/d/yyyy";
    // 65535 kept to 16 signed bits reads as -1. A 4-byte binary lists its bytes as hex in reverse
    // order, while 16 bytes show only the size.
    const std::vector<TTextCase> cases{
        {"16-bit integer", Typed(PT_I2, -5), "-5"},
        {"16-bit integer keeps 16 bits", Typed(PT_I2, 65535), "-1"},
        {"32-bit integer", Typed(PT_LONG, 123456), "123456"},
        {"single", Typed(PT_R4, 0, 2.5), "2.5"},
        {"double", Typed(PT_DOUBLE, 0, 1e20), "1E20"},
        {"missing", TPropValue::Missing(0x3A06001E), ""},
        {"Boolean", Typed(PT_BOOLEAN, 1), "1"},
        {"string", TPropValue::String(0x3001001E, "Ann Lee"), "Ann Lee"},
        {"date alone", TPropValue::Time(0x3A420040, QDateTime(QDate(1996, 5, 4), QTime(12, 0))), "5/4/1996"},
        {"time in UTC, shown local",
         TPropValue::Time(0x3A420040, QDateTime(QDate(2000, 1, 1), QTime(12, 0), Qt::UTC)), "1/1/2000"},
        {"no time", TPropValue::Time(0x3A420040, QDateTime()), ""},
        {"binary of 4 bytes", TPropValue::Bytes(0x0FFF0102, QByteArray("\x01\x02\x03\xAB", 4)),
         "[Binary - Size: 4 bytes] (AB030201)"},
        {"binary of 16 bytes", TPropValue::Bytes(0x0FFF0102, QByteArray(16, 'x')),
         "[Binary - Size: 16 bytes]"},
        {"empty binary", TPropValue::Bytes(0x0FFF0102, QByteArray()), "[Binary - Size: 0 bytes]"},
        {"unknown type", Typed(0x48), "[Unknown type 48]"},
    };
    for (const TTextCase& test : cases)
        EXPECT_EQ(PropValueToString(test.Value), test.Text) << test.Name;
}

} // namespace
