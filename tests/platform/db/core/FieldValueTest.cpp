/*
 * Checks TFieldValue, the typed value of one field, and the free functions around it.
 * CompareValues orders two values for a key under a given code page, ValueKindOf and IsBlobType
 * classify field types, and IsInDateRange and SplitDateTimeValue check and split date values. Each
 * test builds its values with the kind-named factory functions and asserts only on results, so the
 * tests share no state and may run in any order.
 */
#include "platform/db/core/FieldValue.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One pair for the ordering test: lower must sort strictly before higher under CompareValues.
struct OrderCase {
    TFieldValue lower;
    TFieldValue higher;
};

} // namespace

// Null sorts below the other kinds. Integer and Float compare by value, so 2 < 2.5 and -1.5 < -1.
// Decimals compare by value and not by text, so "2" < "10.00". Text compares by bytes, so a
// shorter prefix comes first ("ab" < "abc").
TEST(FieldValueTest, KeyOrderPutsNullFirstAndComparesByKind) {
    const std::vector<OrderCase> cases = {
        {TFieldValue::Null(), TFieldValue::Integer(-5)},
        {TFieldValue::Null(), TFieldValue::Text(QStringLiteral("a"))},
        {TFieldValue::Integer(2), TFieldValue::Integer(10)},
        {TFieldValue::Integer(2), TFieldValue::Float(2.5)},
        {TFieldValue::Float(-1.5), TFieldValue::Integer(-1)},
        {TFieldValue::Decimal("-1.5"), TFieldValue::Decimal("1")},
        {TFieldValue::Decimal("2"), TFieldValue::Decimal("10.00")},
        {TFieldValue::Decimal("-10"), TFieldValue::Decimal("-2.5")},
        {TFieldValue::Decimal("0.05"), TFieldValue::Decimal("0.5")},
        {TFieldValue::Text(QStringLiteral("B")),
         TFieldValue::Text(QStringLiteral("a"))}, // bytes, not letters
        {TFieldValue::Text(QStringLiteral("z")), TFieldValue::Text(QStringLiteral("\u00e9"))},
        {TFieldValue::Text(QStringLiteral("ab")), TFieldValue::Text(QStringLiteral("abc"))},
        {TFieldValue::Boolean(false), TFieldValue::Boolean(true)},
        {TFieldValue::Date(728783), TFieldValue::Date(728784)},
        {TFieldValue::Time(0), TFieldValue::Time(1)},
        {TFieldValue::DateTime(1.0), TFieldValue::DateTime(2.0)},
        {TFieldValue::Bytes(QByteArray("\x01", 1)), TFieldValue::Bytes(QByteArray("\xFF", 1))},
    };
    // Each pair is checked in both directions and the lower value against itself, so a
    // CompareValues that returned a constant would fail.
    for (const OrderCase& c : cases) {
        EXPECT_LT(CompareValues(c.lower, c.higher, 1252), 0);
        EXPECT_GT(CompareValues(c.higher, c.lower, 1252), 0);
        EXPECT_EQ(CompareValues(c.lower, c.lower, 1252), 0);
    }
    EXPECT_EQ(CompareValues(TFieldValue::Null(), TFieldValue::Null(), 1252), 0);
    // Trailing zeros and a sign on zero don't change a Decimal's key, and an Integer equals a
    // Float of the same value.
    EXPECT_EQ(CompareValues(TFieldValue::Decimal("10.00"), TFieldValue::Decimal("10"), 1252), 0);
    EXPECT_EQ(CompareValues(TFieldValue::Decimal("-0.0"), TFieldValue::Decimal("0"), 1252), 0);
    EXPECT_EQ(CompareValues(TFieldValue::Integer(3), TFieldValue::Float(3.0), 1252), 0);
}

// Text orders as its table stores it: by its bytes in the table's code page,
// which is not the order of the characters' numbers.
TEST(FieldValueTest, TextOrdersByItsBytesInTheTablesCodePage) {
    struct TTextOrderCase {
        int CodePage;
        QString Lower;
        QString Higher;
    };
    const std::vector<TTextOrderCase> cases = {
        {1252, QStringLiteral("\u20ac"), QStringLiteral("\u00e9")}, // euro 0x80, e acute 0xE9
        {1251, QStringLiteral("\u0451"), QStringLiteral("\u0430")}, // yo 0xB8, a 0xE0
        {1251, QStringLiteral("\u0411\u0443\u043a"), QStringLiteral("\u0416\u0443\u043a")},
        {852, QStringLiteral("\u0142"), QStringLiteral("\u00f6")}, // l stroke 0x88, o umlaut 0x94
    };
    // The code page is printed with any failure, because each case's order holds only under its
    // own page.
    for (const TTextOrderCase& c : cases) {
        SCOPED_TRACE(c.CodePage);
        EXPECT_LT(CompareValues(TFieldValue::Text(c.Lower), TFieldValue::Text(c.Higher), c.CodePage), 0);
        EXPECT_GT(CompareValues(TFieldValue::Text(c.Higher), TFieldValue::Text(c.Lower), c.CodePage), 0);
    }
    // Both are stored as "?\u0443\u043a" in Windows-1252: one key.
    EXPECT_EQ(CompareValues(TFieldValue::Text(QStringLiteral("\u0411\u0443\u043a")),
                            TFieldValue::Text(QStringLiteral("\u0416\u0443\u043a")), 1252),
              0);
}

// Only Text treats empty as Null; an empty Bytes value is still a value. A getter asked for a kind
// the value doesn't hold returns zero or empty. Equality needs both the kind and the content to
// match, so Text "x" differs from Bytes "x".
TEST(FieldValueTest, EmptyTextIsNullAndGettersAnswerTheirOwnKindOnly) {
    EXPECT_TRUE(TFieldValue::Text(QString()).IsNull());
    EXPECT_FALSE(TFieldValue::Bytes("").IsNull());
    const TFieldValue value = TFieldValue::Integer(42);
    EXPECT_EQ(value.AsInteger(), 42);
    EXPECT_EQ(value.AsFloat(), 0.0);
    EXPECT_TRUE(value.AsText().isEmpty());
    const QString cyrillic = QStringLiteral("\u0416\u0443\u043a");
    EXPECT_EQ(TFieldValue::Text(cyrillic).AsText(), cyrillic);
    EXPECT_EQ(TFieldValue::Text(cyrillic), TFieldValue::Text(cyrillic));
    EXPECT_NE(TFieldValue::Text(cyrillic), TFieldValue::Text(QStringLiteral("\u0411\u0443\u043a")));
    EXPECT_NE(TFieldValue::Text(QStringLiteral("x")), TFieldValue::Bytes("x"));
    EXPECT_TRUE(TFieldValue::Bytes("x").AsText().isEmpty());
}

// ValueKindOf gives the TFieldValue kind that each field type holds. ftCurrency is held as Float
// but ftBCD as Decimal, and ftUnknown gives Null. IsBlobType separates blob types such as
// ftGraphic from fixed byte fields such as ftBytes.
TEST(FieldValueTest, EachFieldTypeHasItsKindOfValue) {
    using K = TFieldValue::TKind;
    const std::vector<std::pair<TFieldType, K>> cases = {
        {TFieldType::ftString, K::Text},      {TFieldType::ftMemo, K::Text},
        {TFieldType::ftFmtMemo, K::Text},     {TFieldType::ftSmallint, K::Integer},
        {TFieldType::ftInteger, K::Integer},  {TFieldType::ftWord, K::Integer},
        {TFieldType::ftAutoInc, K::Integer},  {TFieldType::ftBoolean, K::Boolean},
        {TFieldType::ftFloat, K::Float},      {TFieldType::ftCurrency, K::Float},
        {TFieldType::ftBCD, K::Decimal},      {TFieldType::ftDate, K::Date},
        {TFieldType::ftTime, K::Time},        {TFieldType::ftDateTime, K::DateTime},
        {TFieldType::ftBytes, K::Bytes},      {TFieldType::ftVarBytes, K::Bytes},
        {TFieldType::ftBlob, K::Bytes},       {TFieldType::ftGraphic, K::Bytes},
        {TFieldType::ftParadoxOle, K::Bytes}, {TFieldType::ftUnknown, K::Null},
    };
    for (const auto& [type, kind] : cases) {
        EXPECT_EQ(ValueKindOf(type), kind) << FieldTypeName(type).toStdString();
    }
    EXPECT_EQ(FieldTypeName(TFieldType::ftSmallint), QStringLiteral("Smallint"));
    EXPECT_TRUE(IsBlobType(TFieldType::ftGraphic));
    EXPECT_FALSE(IsBlobType(TFieldType::ftBytes));
}

// Day numbers 1 and 3652059 are accepted, while their neighbours 0 and 3652060 are not. Time runs
// from 0 to 86399999. DateTime is valid from Day up to but not including 3652060 * Day, and NaN,
// infinity and huge negatives are rejected. The non-date values here report true, since they hold
// no date to judge.
TEST(FieldValueTest, DatesOutsideTheYearsOneTo9999AreDamaged) {
    // Milliseconds in one day: 24 * 60 * 60 * 1000.
    constexpr double Day = 86400000.0;
    const std::vector<std::pair<TFieldValue, bool>> cases = {
        {TFieldValue::Date(1), true},
        {TFieldValue::Date(3652059), true},
        {TFieldValue::Date(0), false},
        {TFieldValue::Date(3652060), false},
        {TFieldValue::Date(INT32_MIN), false},
        {TFieldValue::Date(INT32_MAX), false},
        {TFieldValue::Time(0), true},
        {TFieldValue::Time(86399999), true},
        {TFieldValue::Time(-1), false},
        {TFieldValue::Time(86400000), false},
        {TFieldValue::DateTime(Day), true},
        {TFieldValue::DateTime(3652060 * Day - 1), true},
        {TFieldValue::DateTime(Day - 1), false},
        {TFieldValue::DateTime(3652060 * Day), false},
        {TFieldValue::DateTime(std::nan("")), false},
        {TFieldValue::DateTime(HUGE_VAL), false},
        {TFieldValue::DateTime(-1e300), false},
        {TFieldValue::Integer(INT64_MIN), true},
        {TFieldValue::Float(std::nan("")), true},
        {TFieldValue(), true},
    };
    for (const auto& [value, inRange] : cases) {
        // The kind and all three date readings are printed so that a failure shows which value was
        // judged.
        EXPECT_EQ(IsInDateRange(value), inRange) << int(value.Kind()) << " " << value.AsDate() << " "
                                                 << value.AsTime() << " " << value.AsDateTime();
    }
    int32_t days = 0;
    int32_t time = 0;
    // Splits a DateTime into whole days and milliseconds within the day. 728783 * Day + 45296789.5
    // gives 728783 days and 45296789 ms; the half millisecond is dropped.
    ASSERT_TRUE(SplitDateTimeValue(728783 * Day + 45296789.5, days, time));
    EXPECT_EQ(days, 728783);
    EXPECT_EQ(time, 45296789);
}
