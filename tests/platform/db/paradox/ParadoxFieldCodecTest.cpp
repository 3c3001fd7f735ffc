/*
 * Tests EncodeParadoxField and DecodeParadoxField on single fields whose width comes from
 * ParadoxFieldBytes. Known values must encode to exact hex images and decode back. All-zero bytes
 * decode to NULL, and NULL encodes to zeros. Values out of range or of the wrong kind raise
 * EDatabaseError on encode. Bytes that decode to no valid value raise EDBEngineError with
 * CorruptFile and the field's name.
 */
#include "platform/db/paradox/ParadoxFieldCodec.h"

#include "platform/db/core/DBExceptions.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

// Values of fields in a record's bytes: known byte images, NULL as all zero, the
// values a field cannot hold.

namespace {

// The width is left to ParadoxFieldBytes, so each case's size follows from its type and size byte;
// the corrupt-field tests look for the name F in messages.
TParadoxField FieldOf(uint8_t type, uint8_t sizeByte) {
    TParadoxField field;
    field.Name = QStringLiteral("F");
    field.Type = type;
    field.SizeByte = sizeByte;
    field.Bytes = ParadoxFieldBytes(type, sizeByte);
    return field;
}

// The buffer starts as 0x55 in every byte, so any byte the encoder does not write shows up as 55
// in the image.
QByteArray Encoded(const TParadoxField& field, const TFieldValue& value, int codePage = 1252) {
    QByteArray bytes(field.Bytes, '\x55');
    EncodeParadoxField(field, value, bytes.data(), codePage);
    return bytes;
}

// Hex is the expected image in lowercase, as QByteArray::toHex gives it.
struct TImageCase {
    const char* Name;
    uint8_t Type;
    uint8_t Size;
    TFieldValue Value;
    std::string Hex;
};

class ByteImages : public testing::TestWithParam<TImageCase> {};

TEST_P(ByteImages, EncodeToTheImageAndBack) {
    const TImageCase& c = GetParam();
    const TParadoxField field = FieldOf(c.Type, c.Size);
    const QByteArray image = Encoded(field, c.Value);
    EXPECT_EQ(image.toHex().toStdString(), c.Hex);
    EXPECT_TRUE(DecodeParadoxField(field, image.constData(), 1252) == c.Value);
}

// Integers are big-endian with the top bit flipped: 1 is 0x0001 ^ 0x8000 = 8001, and -1 is 0xffff
// ^ 0x8000 = 7fff. Positive doubles get their sign bit set (100.5 is 4059200000000000, stored
// c059...); negative ones have every bit inverted. BCD starts with 0xc0 plus the size byte when
// positive and 0x40 plus it when negative; negative values also have their digit nibbles inverted,
// so 1250 becomes edaf.
INSTANTIATE_TEST_SUITE_P(
    Paradox, ByteImages,
    testing::Values(
        TImageCase{"ShortOne", ParadoxType::Short, 2, TFieldValue::Integer(1), "8001"},
        TImageCase{"ShortMinusOne", ParadoxType::Short, 2, TFieldValue::Integer(-1), "7fff"},
        TImageCase{"Short256", ParadoxType::Short, 2, TFieldValue::Integer(256), "8100"},
        TImageCase{"ShortMax", ParadoxType::Short, 2, TFieldValue::Integer(32767), "ffff"},
        TImageCase{"ShortMin", ParadoxType::Short, 2, TFieldValue::Integer(-32767), "0001"},
        TImageCase{"ShortZero", ParadoxType::Short, 2, TFieldValue::Integer(0), "8000"},
        TImageCase{"LongOne", ParadoxType::Long, 4, TFieldValue::Integer(1), "80000001"},
        TImageCase{"LongMin", ParadoxType::Long, 4, TFieldValue::Integer(-2147483647), "00000001"},
        TImageCase{"AutoInc", ParadoxType::AutoInc, 4, TFieldValue::Integer(7), "80000007"},
        TImageCase{"Date19960504", ParadoxType::Date, 4, TFieldValue::Date(728783), "800b1ecf"},
        TImageCase{"DateYear100", ParadoxType::Date, 4, TFieldValue::Date(36160), "80008d40"},
        TImageCase{"TimeMidnight", ParadoxType::Time, 4, TFieldValue::Time(0), "80000000"},
        TImageCase{"TimeLast", ParadoxType::Time, 4, TFieldValue::Time(86399999), "85265bff"},
        TImageCase{"Number100_5", ParadoxType::Number, 8, TFieldValue::Float(100.5), "c059200000000000"},
        TImageCase{"NumberMinus100_5", ParadoxType::Number, 8, TFieldValue::Float(-100.5),
                   "3fa6dfffffffffff"},
        TImageCase{"NumberZero", ParadoxType::Number, 8, TFieldValue::Float(0), "8000000000000000"},
        TImageCase{"Money", ParadoxType::Money, 8, TFieldValue::Float(12.5), "c029000000000000"},
        TImageCase{"Timestamp", ParadoxType::Timestamp, 8, TFieldValue::DateTime(86400000.0),
                   "c194997000000000"},
        TImageCase{"True", ParadoxType::Logical, 1, TFieldValue::Boolean(true), "81"},
        TImageCase{"False", ParadoxType::Logical, 1, TFieldValue::Boolean(false), "80"},
        TImageCase{"Alpha", ParadoxType::Alpha, 5, TFieldValue::Text(QStringLiteral("Ab\u00e9")),
                   "4162e90000"},
        TImageCase{"Bytes", ParadoxType::Bytes, 3, TFieldValue::Bytes(QByteArray("\x01\x00\xFF", 3)),
                   "0100ff"},
        TImageCase{"BCD", ParadoxType::BCD, 2, TFieldValue::Decimal("12.50"),
                   "c2" + std::string(28, '0') + "1250"},
        TImageCase{"BCDNegative", ParadoxType::BCD, 2, TFieldValue::Decimal("-12.50"),
                   "42" + std::string(28, 'f') + "edaf"},
        TImageCase{"BCDZero", ParadoxType::BCD, 0, TFieldValue::Decimal("0"), "c0" + std::string(32, '0')},
        TImageCase{"BCDNoDecimalsNegative", ParadoxType::BCD, 0, TFieldValue::Decimal("-7"),
                   "40" + std::string(31, 'f') + "8"}),
    [](const testing::TestParamInfo<TImageCase>& info) { return std::string(info.param.Name); });

// Tries size bytes until ParadoxFieldBytes gives a width: 10 for Alpha and Bytes, then 0, then 2,
// 1 or 4 by type, then 8. Each type must read zeros as NULL and write NULL as zeros.
TEST(ParadoxFieldCodec, AllZeroBytesAreNullForEveryType) {
    for (uint8_t type :
         {ParadoxType::Alpha, ParadoxType::Short, ParadoxType::Long, ParadoxType::AutoInc, ParadoxType::Date,
          ParadoxType::Time, ParadoxType::Number, ParadoxType::Money, ParadoxType::Timestamp,
          ParadoxType::Logical, ParadoxType::BCD, ParadoxType::Bytes}) {
        const uint8_t size = type == ParadoxType::Alpha || type == ParadoxType::Bytes ? 10 : 0;
        TParadoxField field = FieldOf(type, size);
        if (field.Bytes == 0)
            field = FieldOf(type, type == ParadoxType::Short ? 2 : (type == ParadoxType::Logical ? 1 : 4));
        if (field.Bytes == 0)
            field = FieldOf(type, 8);
        SCOPED_TRACE(int(type));
        ASSERT_GT(field.Bytes, 0);
        const QByteArray zero(field.Bytes, '\0');
        EXPECT_TRUE(DecodeParadoxField(field, zero.constData(), 1252).IsNull());
        EXPECT_EQ(Encoded(field, TFieldValue::Null()), zero);
    }
}

// An empty string is stored as zeros, the same image as NULL.
TEST(ParadoxFieldCodec, EmptyTextIsNull) {
    const TParadoxField field = FieldOf(ParadoxType::Alpha, 4);
    EXPECT_EQ(Encoded(field, TFieldValue::Text(QStringLiteral(""))), QByteArray(4, '\0'));
}

// Six characters put into a 3-byte field keep "abc", and encoding does not raise.
TEST(ParadoxFieldCodec, LongTextKeepsItsFirstBytes) {
    const TParadoxField field = FieldOf(ParadoxType::Alpha, 3);
    EXPECT_TRUE(DecodeParadoxField(field,
                                   Encoded(field, TFieldValue::Text(QStringLiteral("abcdef"))).constData(),
                                   1252) == TFieldValue::Text(QStringLiteral("abc")));
}

// Size byte 2 keeps two decimals: 1.005 rounds to 1.01, 9.999 carries to 10.00, and -0.001 becomes
// 0.00 without a sign.
TEST(ParadoxFieldCodec, BCDRoundsExtraDecimalsHalfAwayFromZero) {
    const TParadoxField field = FieldOf(ParadoxType::BCD, 2);
    const auto roundTrip = [&](const char* digits) {
        return DecodeParadoxField(field, Encoded(field, TFieldValue::Decimal(digits)).constData(), 1252)
            .AsDecimal();
    };
    EXPECT_EQ(roundTrip("1.005"), "1.01");
    EXPECT_EQ(roundTrip("-1.005"), "-1.01");
    EXPECT_EQ(roundTrip("9.999"), "10.00");
    EXPECT_EQ(roundTrip("7"), "7.00");
    EXPECT_EQ(roundTrip("-0.001"), "0.00");
    EXPECT_EQ(roundTrip(".5"), "0.50");
}

// Type and Size build the field as FieldOf does; Value is what EncodeParadoxField must refuse.
struct TRefusal {
    const char* Name;
    uint8_t Type;
    uint8_t Size;
    TFieldValue Value;
};

class RefusedValues : public testing::TestWithParam<TRefusal> {};

// Values whose encoding would be the blank pattern, out of range or of another
// kind raise the class library's error; nothing is written.
TEST_P(RefusedValues, RaiseADatabaseError) {
    const TRefusal& c = GetParam();
    const TParadoxField field = FieldOf(c.Type, c.Size);
    QByteArray bytes(field.Bytes, '\x55');
    EXPECT_THROW(EncodeParadoxField(field, c.Value, bytes.data(), 1252), EDatabaseError);
}

// -32768 would flip to 0x0000 and -2147483648 to 0x00000000, the all-zero NULL image, so both are
// refused, as are the first values past each range. BCD size 30 leaves 32 - 30 = 2 whole digits,
// too few for 123.5.
INSTANTIATE_TEST_SUITE_P(
    Paradox, RefusedValues,
    testing::Values(
        TRefusal{"ShortBlankPattern", ParadoxType::Short, 2, TFieldValue::Integer(-32768)},
        TRefusal{"ShortTooLarge", ParadoxType::Short, 2, TFieldValue::Integer(32768)},
        TRefusal{"LongBlankPattern", ParadoxType::Long, 4, TFieldValue::Integer(-2147483648LL)},
        TRefusal{"LongTooLarge", ParadoxType::Long, 4, TFieldValue::Integer(2147483648LL)},
        TRefusal{"TimeOfNextDay", ParadoxType::Time, 4, TFieldValue::Time(86400000)},
        TRefusal{"NegativeTime", ParadoxType::Time, 4, TFieldValue::Time(-1)},
        TRefusal{"NotANumber", ParadoxType::Number, 8,
                 TFieldValue::Float(std::numeric_limits<double>::quiet_NaN())},
        TRefusal{"Infinity", ParadoxType::Money, 8,
                 TFieldValue::Float(std::numeric_limits<double>::infinity())},
        TRefusal{"BCDTooManyWholeDigits", ParadoxType::BCD, 30, TFieldValue::Decimal("123.5")},
        TRefusal{"BCDNoNumber", ParadoxType::BCD, 2, TFieldValue::Decimal("1e5")},
        TRefusal{"TextForANumber", ParadoxType::Number, 8, TFieldValue::Text(QStringLiteral("1"))},
        TRefusal{"IntegerForText", ParadoxType::Alpha, 4, TFieldValue::Integer(1)},
        TRefusal{"DateForTime", ParadoxType::Time, 4, TFieldValue::Date(1)},
        TRefusal{"DayZero", ParadoxType::Date, 4, TFieldValue::Date(0)},
        TRefusal{"DayAfterTheYear9999", ParadoxType::Date, 4, TFieldValue::Date(3652060)},
        TRefusal{"TimestampNotANumber", ParadoxType::Timestamp, 8,
                 TFieldValue::DateTime(std::numeric_limits<double>::quiet_NaN())},
        TRefusal{"TimestampHuge", ParadoxType::Timestamp, 8, TFieldValue::DateTime(1e300)},
        TRefusal{"TimestampBeforeTheYear1", ParadoxType::Timestamp, 8, TFieldValue::DateTime(-1)}),
    [](const testing::TestParamInfo<TRefusal>& info) { return std::string(info.param.Name); });

// Byte 16 is the last of the 17-byte BCD image. 0xA0 puts a nibble above 9 into it, which decoding
// must report as CorruptFile with the field's name.
TEST(ParadoxFieldCodec, BCDBytesThatAreNoDigitsAreCorrupt) {
    const TParadoxField field = FieldOf(ParadoxType::BCD, 2);
    QByteArray bytes = Encoded(field, TFieldValue::Decimal("1.00"));
    bytes[16] = char(0xA0);
    try {
        DecodeParadoxField(field, bytes.constData(), 1252);
        FAIL() << "no error";
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(error.ErrorCode(), TDBErrorCode::CorruptFile);
        EXPECT_TRUE(error.Message().contains(QStringLiteral("Field: F")));
    }
}

// A damaged date, time or timestamp (any bytes but all zeros, which are NULL)
// outside the years 1 to 9999 is reported as the field's damage, never passed
// on to overflow into a made-up date.
TEST(ParadoxFieldCodec, DatesOutsideTheYearsOneTo9999AreCorrupt) {
    const auto bigEndian = [](uint64_t value, int count) {
        QByteArray bytes(count, '\0');
        // Fills from the last byte backwards, giving big-endian bytes.
        for (int i = count - 1; i >= 0; --i, value >>= 8)
            bytes[i] = char(value & 0xFF);
        return bytes;
    };
    const auto timestamp = [&](double msecs) {
        const uint64_t bits = std::bit_cast<uint64_t>(msecs);
        // Matches the Number images: a negative double has every bit inverted, and any other
        // double gets its sign bit set.
        return bigEndian((bits & 0x8000000000000000ULL) ? ~bits : bits | 0x8000000000000000ULL, 8);
    };
    // 9.3e18 days in milliseconds is finite but far past the year 9999. 86400000.0 - 1 is one
    // millisecond below the value the Timestamp image case accepts.
    const std::vector<std::pair<uint8_t, QByteArray>> damaged = {
        {ParadoxType::Date, bigEndian(0xFFFFFFFF, 4)}, // day 2147483647
        {ParadoxType::Date, bigEndian(0x00000001, 4)}, // day -2147483647
        {ParadoxType::Date, bigEndian(0x80000000, 4)}, // day 0
        {ParadoxType::Date, bigEndian(0x8037B9DC, 4)}, // 1 Jan 10000
        {ParadoxType::Time, bigEndian(0x7FFFFFFF, 4)}, // -1 ms
        {ParadoxType::Time, bigEndian(0x85265C00, 4)}, // 24:00
        {ParadoxType::Timestamp, timestamp(std::nan(""))},
        {ParadoxType::Timestamp, timestamp(HUGE_VAL)},
        {ParadoxType::Timestamp, timestamp(-1e300)},
        {ParadoxType::Timestamp, timestamp(9.3e18 * 86400000.0)},
        {ParadoxType::Timestamp, timestamp(86400000.0 - 1)},
    };
    // Each image must raise CorruptFile naming field F. A call that returns records a failure, but
    // the loop goes on to the next image.
    for (const auto& [type, bytes] : damaged) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const TParadoxField field = FieldOf(type, uint8_t(bytes.size()));
        try {
            DecodeParadoxField(field, bytes.constData(), 1252);
            ADD_FAILURE() << "no error";
        } catch (const EDBEngineError& error) {
            EXPECT_EQ(error.ErrorCode(), TDBErrorCode::CorruptFile);
            EXPECT_TRUE(error.Message().contains(QStringLiteral("Field: F")));
        }
    }
    // 0x8037b9db, one below the 1 Jan 10000 image, still decodes, which pins the last accepted day
    // at 3652059.
    EXPECT_EQ(DecodeParadoxField(FieldOf(ParadoxType::Date, 4), bigEndian(0x8037B9DB, 4).constData(), 1252),
              TFieldValue::Date(3652059));
}

TEST(ParadoxFieldCodec, DosCodePagesAreConvertedBothWays) {
    const TParadoxField field = FieldOf(ParadoxType::Alpha, 4);
    // "é" is 0x82 in both DOS pages, 0xE9 in Windows-1252.
    for (int codePage : {437, 850}) {
        // Code pages 437 and 850 must both store é as 0x82 and read it back as é.
        const QByteArray stored = Encoded(field, TFieldValue::Text(QStringLiteral("\u00e9")), codePage);
        EXPECT_EQ(uint8_t(stored[0]), 0x82);
        EXPECT_TRUE(DecodeParadoxField(field, stored.constData(), codePage) ==
                    TFieldValue::Text(QStringLiteral("\u00e9")));
    }
}

} // namespace
