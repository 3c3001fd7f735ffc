/*
 * Describes the ASCII text-table driver to the shared table conformance suite and runs that suite
 * once for it. AsciiConformance fills a TConformanceDriver with the driver accessor, the table
 * type, the field types the driver must store and read back, the types it must refuse, and the
 * field names it must accept or refuse. The parameterized TableConformance tests then run against
 * that description.
 */
#include "platform/db/ascii/AsciiDriver.h"
#include "tests/platform/db/support/TableConformance.h"

#include <cfloat>

namespace {

TConformanceField WithValues(TFieldType type, std::vector<TFieldValue> extra) {
    std::vector<TFieldValue> values = SampleValues(type);
    values.insert(values.end(), extra.begin(), extra.end());
    return {type, 0, TFieldType::ftUnknown, -1, values};
}

TConformanceDriver AsciiConformance() {
    TConformanceDriver flavour;
    flavour.Name = QStringLiteral("Ascii");
    flavour.Driver = []() -> const TTableDriver& { return AsciiDriver(); };
    flavour.Type = TTableType::ttASCII;
    using T = TFieldType;
    // Types the driver must store and give back unchanged. The extras add the lowest 16- and
    // 32-bit integers and the extreme doubles: the smallest normal magnitude, the smallest
    // subnormal and both largest finite values. The 32-bit minimum is written as -2147483647 - 1
    // because 2147483648 is no int literal.
    flavour.HeldTypes = {
        {T::ftString, 1},
        {T::ftString, 40},
        {T::ftString, 255},
        WithValues(T::ftSmallint, {TFieldValue::Integer(-32768)}),
        WithValues(T::ftInteger, {TFieldValue::Integer(-2147483647 - 1)}),
        {T::ftBoolean},
        WithValues(T::ftFloat,
                   {TFieldValue::Float(0.1), TFieldValue::Float(1.0 / 3), TFieldValue::Float(1e300),
                    TFieldValue::Float(-2.2250738585072014e-308), TFieldValue::Float(5e-324),
                    TFieldValue::Float(DBL_MAX), TFieldValue::Float(-DBL_MAX)}),
        {T::ftDate},
        {T::ftTime},
        {T::ftDateTime},
    };
    flavour.RefusedTypes = {{T::ftWord},         {T::ftCurrency}, {T::ftBCD, 2},     {T::ftBytes, 10},
                            {T::ftVarBytes, 10}, {T::ftAutoInc},  {T::ftBlob},       {T::ftMemo, 1},
                            {T::ftGraphic},      {T::ftFmtMemo},  {T::ftParadoxOle}, {T::ftDBaseOle},
                            {T::ftTypedBinary}};
    flavour.AcceptedNames = {QStringLiteral("Name With Blanks"), QStringLiteral("Stra\u00DFe"),
                             QStringLiteral("Prix \u20AC"), QStringLiteral("[Bracket]"),
                             QStringLiteral("a=b;c")};
    // The empty QString is one of the refused names, next to a comma, blanks at either end and a
    // line break. The last name holds letters that code page 1252 lacks.
    flavour.RefusedNames = {QStringLiteral("A,B"),
                            QStringLiteral(" Lead"),
                            QStringLiteral("Trail "),
                            QStringLiteral("Line\nBreak"),
                            QString(),
                            QStringLiteral("\u4E2D\u6587")};
    return flavour;
}

// ConformanceName gives the single instance its name in test output.
INSTANTIATE_TEST_SUITE_P(Ascii, TableConformance, testing::Values(AsciiConformance()), ConformanceName);

} // namespace
