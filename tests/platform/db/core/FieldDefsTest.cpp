/*
 * Checks how field and index definitions are kept and copied, and how a data set turns them into
 * fields on open. PhraseTable builds a three-column table with one record, which the tests open
 * and close with and without persistent fields. The tests cover case-insensitive name lookup, the
 * errors for duplicate, missing or mismatched fields, and which fields survive Close.
 */
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/FloatField.h"
#include "platform/db/core/IndexDefs.h"
#include "platform/db/core/IntegerField.h"
#include "platform/db/core/MemoField.h"
#include "platform/db/core/StringField.h"
#include "tests/platform/db/core/CoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The phrase table: Phrase string 255, LongPhrase memo, Keywords string 255.
std::unique_ptr<TMemoryDataSet> PhraseTable() {
    // Column sizes are bytes for the two strings and 240 for the memo; the single record fills all
    // three columns.
    return MakeDataSet({{"Phrase", TFieldType::ftString, 255},
                        {"LongPhrase", TFieldType::ftMemo, 240},
                        {"Keywords", TFieldType::ftString, 255}},
                       {{Text("Happy birthday"), Text("Many happy returns"), Text("birthday")}});
}

} // namespace

TEST(FieldDefsTest, AddFindAndCopyDefinitions) {
    TFieldDefs defs;
    defs.Add(QStringLiteral("Name"), TFieldType::ftString, 30, true);
    defs.Add(QStringLiteral("Amount"), TFieldType::ftFloat);
    EXPECT_EQ(defs.Count(), 2);
    // Lookup ignores case, IndexOf returns the zero-based position, and -1 when the name is
    // absent.
    EXPECT_EQ(defs.IndexOf(QStringLiteral("AMOUNT")), 1);
    EXPECT_EQ(defs.IndexOf(QStringLiteral("Other")), -1);
    EXPECT_EQ(defs.Find(QStringLiteral("name")).Size(), 30);
    EXPECT_TRUE(defs.Items(0).Required());
    // FieldNo counts from 1, so the second definition has number 2.
    EXPECT_EQ(defs.Items(1).FieldNo(), 2);
    // A name that differs only in case counts as a duplicate, and the error names the field as it
    // was passed.
    EXPECT_EQ(MessageOf([&] { defs.Add(QStringLiteral("NAME"), TFieldType::ftInteger); }),
              QStringLiteral("Name not unique in this context.\nField: NAME"));
    EXPECT_THROW(defs.Add(QStringLiteral("name"), TFieldType::ftInteger), EDBEngineError);
    EXPECT_EQ(MessageOf([&] { defs.Find(QStringLiteral("Other")); }),
              QStringLiteral("Field 'Other' not found"));
    EXPECT_THROW(defs.Items(2), EListError);
    TFieldDefs copy;
    // Assign copies from the plain definition data, and a copy equals its source.
    copy.Assign(defs.Data());
    EXPECT_EQ(copy.Data(), defs.Data());
    copy.Clear();
    EXPECT_EQ(copy.Count(), 0);
}

TEST(FieldDefsTest, IndexDefinitionsKeepTheirFields) {
    TIndexDefs indexes;
    indexes.Add(QString(), QStringLiteral("LastName; FirstName"),
                TIndexOption::ixPrimary | TIndexOption::ixUnique);
    ASSERT_EQ(indexes.Count(), 1);
    // Field names are split at ";" and trimmed of spaces, and Fields joins them back without the
    // spaces.
    EXPECT_EQ(indexes.Items(0).FieldList(), QStringList({"LastName", "FirstName"}));
    EXPECT_EQ(indexes.Items(0).Fields(), QStringLiteral("LastName;FirstName"));
    EXPECT_TRUE(indexes.Items(0).Options().testFlag(TIndexOption::ixPrimary));
    // With an index already present, a second Add with an empty name raises EDBEngineError.
    EXPECT_THROW(indexes.Add(QString(), QStringLiteral("X"), {}), EDBEngineError);
    TIndexDefs copy;
    copy.Assign(indexes.Data());
    EXPECT_EQ(copy.Data(), indexes.Data());
    EXPECT_THROW(copy.Items(1), EListError);
}

TEST(FieldDefsTest, OpenMakesAFieldPerDefinitionAndCloseFreesThem) {
    auto table = PhraseTable();
    EXPECT_EQ(table->FieldCount(), 0);
    // The field names come from the definitions before Open makes any field objects.
    EXPECT_EQ(table->GetFieldNames(), QStringList({"Phrase", "LongPhrase", "Keywords"}));
    table->Open();
    ASSERT_EQ(table->FieldCount(), 3);
    EXPECT_NE(dynamic_cast<TMemoField*>(table->Fields()[1]), nullptr);
    // FieldNo counts from 1 and Index from 0, so the third field has 3 and 2.
    EXPECT_EQ(table->Fields()[2]->FieldNo(), 3);
    EXPECT_EQ(table->Fields()[2]->Index(), 2);
    EXPECT_EQ(table->FieldByName(QStringLiteral("keywords"))->AsString(), QStringLiteral("birthday"));
    // FindField returns null for an unknown name, while FieldByName raises.
    EXPECT_EQ(table->FindField(QStringLiteral("Other")), nullptr);
    EXPECT_EQ(MessageOf([&] { table->FieldByName(QStringLiteral("Other")); }),
              QStringLiteral("Field 'Other' not found"));
    table->Close();
    // Close frees the fields made from the definitions, leaving none.
    EXPECT_EQ(table->FieldCount(), 0);
}

TEST(FieldDefsTest, PersistentFieldsAreTheOnlyFieldsAndSurviveClose) {
    auto table = PhraseTable();
    // Once any field is added before Open, only the added fields exist, in the order they were
    // added.
    auto* phrase = table->AddField<TStringField>(QStringLiteral("Phrase"), 100);
    auto* keywords = table->AddField<TStringField>(QStringLiteral("KEYWORDS"));
    EXPECT_EQ(phrase->DataSet(), table.get());
    table->Open();
    EXPECT_EQ(table->FieldCount(), 2);
    EXPECT_EQ(table->GetFieldNames(), QStringList({"Phrase", "KEYWORDS"}));
    EXPECT_EQ(table->FindField(QStringLiteral("LongPhrase")), nullptr);
    // FieldNo comes from the column's place in the table, which is third, not second, among the
    // two added fields.
    EXPECT_EQ(keywords->FieldNo(), 3);
    EXPECT_EQ(keywords->Size(), 255); // the table's size
    EXPECT_EQ(keywords->AsString(), QStringLiteral("birthday"));
    EXPECT_EQ(phrase->AsString(), QStringLiteral("Happy birthday"));
    // Fields can be added only while the data set is closed.
    EXPECT_EQ(MessageOf([&] { table->AddField<TStringField>(QStringLiteral("X")); }),
              QStringLiteral("Cannot perform this operation on an open dataset"));
    table->Close();
    EXPECT_EQ(table->FieldCount(), 2);
    // After Close the persistent fields remain but lose their column number and value until the
    // next Open.
    EXPECT_EQ(keywords->FieldNo(), 0);
    EXPECT_TRUE(keywords->IsNull());
    table->Open();
    EXPECT_EQ(keywords->AsString(), QStringLiteral("birthday"));
}

TEST(FieldDefsTest, PersistentFieldsMustMatchTheTable) {
    auto mismatch = PhraseTable();
    mismatch->AddField<TIntegerField>(QStringLiteral("Keywords"));
    // The field's class must match the column's type; a mismatch fails Open and leaves the set
    // closed.
    EXPECT_EQ(MessageOf([&] { mismatch->Open(); }),
              QStringLiteral("Type mismatch for field 'Keywords', expecting: Integer actual: String"));
    EXPECT_FALSE(mismatch->Active());

    auto missing = PhraseTable();
    missing->AddField<TFloatField>(QStringLiteral("Amount"));
    EXPECT_EQ(MessageOf([&] { missing->Open(); }), QStringLiteral("Field 'Amount' not found"));
    EXPECT_FALSE(missing->Active());
    // The records are still there for the next try.
    EXPECT_EQ(missing->Data().size(), 1u);

    auto twice = PhraseTable();
    twice->AddField<TStringField>(QStringLiteral("Phrase"));
    // A second field whose name differs only in case is refused when it is added, before any Open.
    EXPECT_EQ(MessageOf([&] { twice->AddField<TStringField>(QStringLiteral("phrase")); }),
              QStringLiteral("Duplicate field name 'phrase'"));
}

TEST(FieldDefsTest, RequiredDefinitionsMakeRequiredFields) {
    // The fourth entry marks Name as required; Open carries that into the field, while Note stays
    // optional.
    auto table =
        MakeDataSet({{"Name", TFieldType::ftString, 10, true}, {"Note", TFieldType::ftString, 10}}, {});
    table->Open();
    EXPECT_TRUE(table->FieldByName(QStringLiteral("Name"))->Required());
    EXPECT_FALSE(table->FieldByName(QStringLiteral("Note"))->Required());
}
