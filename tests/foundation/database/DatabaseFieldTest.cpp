/*
 * Tests the records the field editor keeps. It covers how renames build a mapping from the new
 * name to the first name, and how names are cut to 25 characters. It also checks that the field
 * table keeps its entries in order through moves and deletions. The edit field types are checked
 * as well: their display names, size rules, database types and the set of allowed types.
 */
#include "foundation/database/DatabaseFieldTable.h"

#include <gtest/gtest.h>

namespace {

// Names are set in order, and Mapping and FormerName are checked after the last one.
struct TRenameCase {
    const char* Name;
    std::vector<QString> Names;
    QString Mapping;
    QString FormerName;
};

TEST(DatabaseField, NameRuleGivesTheMapping) {
    // The mapping always points back to the first name. Returning to it still gives "A=A", while
    // setting the same name twice counts as no rename.
    const std::vector<TRenameCase> cases{
        {"a new field", {"A"}, "A", ""},
        {"one rename", {"A", "B"}, "B=A", "A"},
        {"two renames", {"A", "B", "C"}, "C=A", "A"},
        {"back to the first name", {"A", "B", "A"}, "A=A", "A"},
        {"the same name twice", {"A", "A"}, "A", ""},
    };
    for (const TRenameCase& test : cases) {
        TDatabaseField field;
        for (const QString& name : test.Names)
            field.SetName(name);
        EXPECT_EQ(field.Name(), test.Names.back()) << test.Name;
        EXPECT_EQ(field.Mapping(), test.Mapping) << test.Name;
        EXPECT_EQ(field.FormerName(), test.FormerName) << test.Name;
    }
}

TEST(DatabaseField, NamesAndMappingsAreCut) {
    TDatabaseField field;
    field.SetName(QString(30, 'a'));
    EXPECT_EQ(field.Name(), QString(25, 'a'));
    // The name is cut to 25 characters, but the mapping keeps all 30 letters of the new name.
    EXPECT_EQ(field.Mapping(), QString(30, 'a'));
    field.SetName(QString(30, 'b'));
    EXPECT_EQ(field.Name(), QString(25, 'b'));
    // Holds the new name's 30 letters, then '=', then 22 letters of the former name.
    EXPECT_EQ(field.Mapping(), QString(30, 'b') + "=" + QString(22, 'a'));
}

TEST(DatabaseFieldTable, OwnsItsFieldsInOrder) {
    TDatabaseFieldTable fields;
    for (const char* name : {"One", "Two", "Three"}) {
        auto field = std::make_unique<TDatabaseField>();
        field->SetName(name);
        fields.AddField(std::move(field));
    }
    // Moving entry 2 to 0 shifts One and Two down. Deleting entry 1 then removes One, and Two
    // takes its place.
    fields.Move(2, 0);
    ASSERT_EQ(fields.Count(), 3);
    EXPECT_EQ(fields.GetItem(0)->Name(), "Three");
    EXPECT_EQ(fields.GetItem(1)->Name(), "One");
    fields.Delete(1);
    EXPECT_EQ(fields.GetItem(1)->Name(), "Two");
}

} // namespace

namespace {

struct TTypeCase {
    TEditFieldType Type;
    const char* Name;
    // In order: whether the type has a size, then the lowest, highest and default size.
    TSizeRule Size;
    TFieldType DataType;
};

TEST(EditFieldType, NamesSizeRulesAndDatabaseTypes) {
    const std::vector<TTypeCase> cases{
        {eftString, "String", {true, 1, 255, 24}, TFieldType::ftString},
        {eftSmallint, "Small Integer", {}, TFieldType::ftSmallint},
        {eftInteger, "Integer", {}, TFieldType::ftInteger},
        {eftWord, "Word", {}, TFieldType::ftWord},
        {eftBoolean, "Boolean", {}, TFieldType::ftBoolean},
        {eftFloat, "Floating Point", {}, TFieldType::ftFloat},
        {eftCurrency, "Currency", {}, TFieldType::ftCurrency},
        {eftBCD, "BCD", {true, 0, 32, 0}, TFieldType::ftBCD},
        {eftDate, "Date", {}, TFieldType::ftDate},
        {eftTime, "Time", {}, TFieldType::ftTime},
        {eftDateTime, "Date/Time", {}, TFieldType::ftDateTime},
        {eftBytes, "Bytes", {true, 1, 255, 24}, TFieldType::ftBytes},
        {eftVarBytes, "Variable Bytes", {true, 0, 240, 0}, TFieldType::ftVarBytes},
        {eftBlob, "Blob", {true, 0, 240, 0}, TFieldType::ftBlob},
        {eftMemo, "Memo", {true, 1, 240, 1}, TFieldType::ftMemo},
        {eftGraphic, "Graphic", {true, 0, 240, 0}, TFieldType::ftGraphic},
    };
    // Every edit type must have a case here.
    ASSERT_EQ(int(cases.size()), EditFieldTypeCount);
    for (const TTypeCase& test : cases) {
        EXPECT_EQ(EditFieldTypeName(test.Type), test.Name);
        TSizeRule size = SizeRule(test.Type);
        EXPECT_EQ(size.HasSize, test.Size.HasSize) << test.Name;
        EXPECT_EQ(size.Low, test.Size.Low) << test.Name;
        EXPECT_EQ(size.High, test.Size.High) << test.Name;
        EXPECT_EQ(size.Default, test.Size.Default) << test.Name;
        EXPECT_EQ(DatabaseFieldType(test.Type), test.DataType) << test.Name;
        // Each edit type maps to its database type and back again.
        EXPECT_EQ(EditFieldTypeOf(test.DataType), test.Type) << test.Name;
    }
}

TEST(EditFieldType, TypesOutsideTheSixteenShowAsTheNearest) {
    // AutoInc shows as Integer, and the other database types listed show as Blob.
    EXPECT_EQ(EditFieldTypeOf(TFieldType::ftAutoInc), eftInteger);
    for (TFieldType type : {TFieldType::ftFmtMemo, TFieldType::ftParadoxOle, TFieldType::ftDBaseOle,
                            TFieldType::ftTypedBinary, TFieldType::ftUnknown})
        EXPECT_EQ(EditFieldTypeOf(type), eftBlob);
}

TEST(FieldTypeSet, HoldsTheTypesIncluded) {
    TFieldTypeSet set{eftString, eftMemo};
    EXPECT_TRUE(set.Contains(eftString));
    EXPECT_TRUE(set.Contains(eftMemo));
    EXPECT_FALSE(set.Contains(eftGraphic));
    set.Exclude(eftString);
    EXPECT_FALSE(set.Contains(eftString));
    EXPECT_TRUE(TFieldTypeSet().Empty());
    // All sets one bit for each of the sixteen edit types.
    EXPECT_EQ(TFieldTypeSet::All().Bits(), 0xFFFF);
}

} // namespace
