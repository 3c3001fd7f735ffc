#include "platform/db/core/DBConsts.h"
#include "platform/db/paradox/ParadoxDriver.h"
#include "tests/platform/db/support/TableConformance.h"

// The shared driver suite over Paradox tables at each level, and protected.

namespace {

const TTableDriver& Driver() {
    return ParadoxDriver();
}

TConformanceField Field(TFieldType type, int size = 0) {
    TConformanceField field;
    field.DataType = type;
    field.Size = size;
    return field;
}

// A BCD field of 32 decimals has no whole digits left: values below one only.
TConformanceField AllDecimalsBCD() {
    TConformanceField field = Field(TFieldType::ftBCD, 32);
    for (const char* digits : {"0.00000000000000000000000000000000", "0.12345678901234567890123456789012",
                               "-0.00000000000000000000000000000001", "0.99999999999999999999999999999999",
                               "-0.99999999999999999999999999999999"})
        field.Values.push_back(TFieldValue::Decimal(digits));
    return field;
}

// The types of level 4 tables, with sizes at the edges of their ranges.
std::vector<TConformanceField> Level4Types() {
    using T = TFieldType;
    return {Field(T::ftString, 255),  Field(T::ftString, 1), Field(T::ftSmallint),   Field(T::ftFloat),
            Field(T::ftCurrency),     Field(T::ftDate),      Field(T::ftMemo, 1),    Field(T::ftMemo, 240),
            Field(T::ftBlob, 0),      Field(T::ftBlob, 10),  Field(T::ftGraphic, 0), Field(T::ftFmtMemo, 20),
            Field(T::ftParadoxOle, 0)};
}

// Level 5 adds these; level 7 holds the same types. (AutoInc fields number new
// records themselves, so NULL does not read back: ParadoxTableTest has them.)
std::vector<TConformanceField> Level5Types() {
    using T = TFieldType;
    std::vector<TConformanceField> types = Level4Types();
    for (const TConformanceField& field :
         {Field(T::ftInteger), Field(T::ftBoolean), Field(T::ftTime), Field(T::ftDateTime),
          Field(T::ftBCD, 0), Field(T::ftBCD, 2), Field(T::ftBCD, 27), AllDecimalsBCD(), Field(T::ftBytes, 1),
          Field(T::ftBytes, 255)})
        types.push_back(field);
    return types;
}

// Types no Paradox table holds: Word and Variable Bytes (no type of the format
// reads back as them), dBASE OLE and typed binary.
std::vector<TConformanceField> RefusedTypes() {
    using T = TFieldType;
    return {Field(T::ftWord), Field(T::ftVarBytes, 10), Field(T::ftDBaseOle, 10),
            Field(T::ftTypedBinary, 10)};
}

TConformanceDriver Flavour(const char* name, int level, std::vector<TConformanceField> held,
                           const QString& password = QString()) {
    TConformanceDriver flavour;
    flavour.Name = QString::fromLatin1(name);
    flavour.Driver = Driver;
    flavour.Type = TTableType::ttParadox;
    flavour.Level = level;
    flavour.Password = password;
    flavour.HeldTypes = std::move(held);
    flavour.RefusedTypes = RefusedTypes();
    flavour.AcceptedNames = {QStringLiteral("Name"),
                             QStringLiteral("First Name"),
                             QStringLiteral("Caf\u00e9 \u20ac"),
                             QStringLiteral("Phone#"),
                             QStringLiteral("A23456789012345678901234Z"),
                             QStringLiteral("Amount.Paid")};
    flavour.RefusedNames = {QString(),
                            QStringLiteral(" Leading"),
                            QStringLiteral("A[1]"),
                            QStringLiteral("B{x}"),
                            QStringLiteral("C(y)"),
                            QStringLiteral("D->E"),
                            QStringLiteral("#"),
                            QStringLiteral("A234567890123456789012345Z"),
                            QStringLiteral("\u4e2d")};
    return flavour;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Paradox, TableConformance,
    testing::Values(Flavour("Level4", 4, Level4Types()), Flavour("Level5", 0, Level5Types()),
                    Flavour("ProtectedLevel7", 7, Level5Types(), QStringLiteral("s3cret"))),
    ConformanceName);
