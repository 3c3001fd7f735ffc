/*
 * Tests TRecordValues, which reads a record's field values from a TRecordSource only when they are
 * asked for. TCountingSource counts each decode so the tests can see when one happens. Value()
 * decodes a single field and leaves the values undecoded. operator[] makes the object keep every
 * value, and later comparisons then read the kept values without decoding again. A copy changes on
 * its own, and assigning a list replaces the source.
 */
#include "platform/db/core/RecordValues.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Two fields per record: the record's number and its text; counts its decodes.
class TCountingSource : public TRecordSource {
public:
    std::size_t FieldCount() const override { return 2; }
    TFieldValue Value(std::size_t record, std::size_t field) const override {
        // Decodes is mutable because Value() is const, so the count can still rise on each call.
        ++Decodes;
        return field == 0 ? TFieldValue::Integer(int64_t(record))
                          : TFieldValue::Text(QStringLiteral("R%1").arg(record));
    }
    mutable int Decodes = 0;
};

TEST(RecordValues, FieldsAreDecodedWhenAskedFor) {
    const auto source = std::make_shared<TCountingSource>();
    const TRecordValues values(source, 7);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(source->Decodes, 0) << "the size is known undecoded";
    EXPECT_EQ(values.Value(1), TFieldValue::Text(QStringLiteral("R7")));
    EXPECT_EQ(source->Decodes, 1);
    // Reading by value decodes the one field it needs but keeps nothing, so the next read decodes
    // again.
    EXPECT_TRUE(values.Undecoded());

    EXPECT_EQ(values[0], TFieldValue::Integer(7));
    EXPECT_FALSE(values.Undecoded()) << "a reference needs the values kept";
    const int decodes = source->Decodes;
    // The values are already kept here, so this comparison must not call the source again.
    EXPECT_EQ(values,
              (std::vector<TFieldValue>{TFieldValue::Integer(7), TFieldValue::Text(QStringLiteral("R7"))}));
    EXPECT_EQ(source->Decodes, decodes) << "decoded once";
}

TEST(RecordValues, ACopyChangesAloneAndAssigningReplacesTheSource) {
    const auto source = std::make_shared<TCountingSource>();
    TRecordValues values(source, 3);
    // The copy keeps the same source; writing through its operator[] must not reach the values of
    // the original.
    TRecordValues copy = values;
    copy[1] = TFieldValue::Text(QStringLiteral("changed"));
    EXPECT_EQ(values.Value(1), TFieldValue::Text(QStringLiteral("R3")));
    EXPECT_EQ(copy.Value(1), TFieldValue::Text(QStringLiteral("changed")));

    values = {TFieldValue::Integer(1)};
    EXPECT_FALSE(values.Undecoded());
    EXPECT_EQ(values.size(), 1u);
    // Growing the list with resize leaves the new fields null.
    values.resize(3);
    EXPECT_TRUE(values.Value(2).IsNull());
}

} // namespace
