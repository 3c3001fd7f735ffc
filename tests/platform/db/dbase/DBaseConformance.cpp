#include "tests/platform/db/dbase/DbfTestSupport.h"
#include "tests/platform/db/support/TableConformance.h"

// The shared driver suite for both formats the driver writes.

namespace {

TConformanceField Type(TFieldType type, int size = 0) {
    TConformanceField field;
    field.DataType = type;
    field.Size = size;
    return field;
}

// Memo and blob values around the block edges of both memo files (a .DBT value
// takes 8 bytes more in 512-byte blocks, an .FPT value 8 more in 64-byte
// blocks), the large one last so that the damage tests, which take the first
// rows, work on small files.
TConformanceField MemoType(TFieldType type) {
    TConformanceField field = Type(type);
    const std::vector<TFieldValue> samples = SampleValues(type);
    for (const int length : {1, 56, 57, 504, 505, 1016, 1017}) {
        const TFieldValue& sample = samples.back();
        field.Values.push_back(type == TFieldType::ftMemo
                                   ? TFieldValue::Text(sample.AsText().left(length))
                                   : TFieldValue::Bytes(sample.AsBytes().left(length)));
    }
    field.Values.push_back(samples.back());
    return field;
}

// dBASE has one number type; a whole-number column reads as the narrowest type
// that holds every value its width does: the Smallint column (N(6,0)) as
// Integer, the Integer column (N(11,0)) as Float.
TConformanceField WholeNumberType(TFieldType type, TFieldType readType) {
    TConformanceField field = Type(type);
    field.ReadType = readType;
    if (readType == TFieldType::ftFloat)
        for (const TFieldValue& value : SampleValues(type))
            field.Values.push_back(TFieldValue::Float(static_cast<double>(value.AsInteger())));
    return field;
}

std::vector<TConformanceField> HeldTypes() {
    return {Type(TFieldType::ftString, 20),
            Type(TFieldType::ftString, 254),
            WholeNumberType(TFieldType::ftSmallint, TFieldType::ftInteger),
            WholeNumberType(TFieldType::ftInteger, TFieldType::ftFloat),
            Type(TFieldType::ftBoolean),
            Type(TFieldType::ftFloat),
            Type(TFieldType::ftDate),
            MemoType(TFieldType::ftMemo),
            MemoType(TFieldType::ftBlob),
            Type(TFieldType::ftGraphic)};
}

std::vector<TConformanceField> RefusedTypes() {
    std::vector<TConformanceField> types;
    for (const TFieldType type :
         {TFieldType::ftWord, TFieldType::ftCurrency, TFieldType::ftTime, TFieldType::ftDateTime,
          TFieldType::ftAutoInc, TFieldType::ftFmtMemo, TFieldType::ftParadoxOle, TFieldType::ftDBaseOle,
          TFieldType::ftTypedBinary})
        types.push_back(Type(type));
    for (const TFieldType type : {TFieldType::ftBCD, TFieldType::ftBytes, TFieldType::ftVarBytes})
        types.push_back(Type(type, 8));
    return types;
}

TConformanceDriver Flavour(const char* name, TTableType type) {
    TConformanceDriver flavour;
    flavour.Name = QString::fromLatin1(name);
    flavour.Driver = DBaseDriver;
    flavour.Type = type;
    flavour.HeldTypes = HeldTypes();
    flavour.RefusedTypes = RefusedTypes();
    // dBASE keeps names in capitals.
    flavour.AcceptedNames = {QStringLiteral("A"), QStringLiteral("NAME_2"),
                             QString::fromUtf8("\u00c9T\u00c9"), QStringLiteral("ABCDEFGHIJ")};
    flavour.RefusedNames = {QString(),
                            QStringLiteral("1ST"),
                            QStringLiteral("_X"),
                            QStringLiteral("ABCDEFGHIJK"),
                            QStringLiteral("A B"),
                            QStringLiteral("A-B"),
                            QString::fromUtf8("\u540d\u524d")};
    return flavour;
}

INSTANTIATE_TEST_SUITE_P(DBase, TableConformance,
                         testing::Values(Flavour("DBase", TTableType::ttDBase),
                                         Flavour("FoxPro", TTableType::ttFoxPro)),
                         ConformanceName);

} // namespace
