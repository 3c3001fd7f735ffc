/*
 * Turns a record held lazily in a TRecordSource into its own vector: Decode reads every field once
 * and drops the source, after which every access goes to FValues. Assigning a vector drops the
 * source directly.
 */
#include "platform/db/core/RecordValues.h"

TRecordValues& TRecordValues::operator=(std::vector<TFieldValue> values) {
    FValues = std::move(values);
    // Dropped so that later reads use the new values, not the source.
    FSource.reset();
    return *this;
}

TRecordValues& TRecordValues::operator=(std::initializer_list<TFieldValue> values) {
    return *this = std::vector<TFieldValue>(values);
}

const std::vector<TFieldValue>& TRecordValues::Decoded() const {
    if (FSource)
        Decode();
    return FValues;
}

std::vector<TFieldValue>& TRecordValues::Decoded() {
    if (FSource)
        Decode();
    return FValues;
}

void TRecordValues::Decode() const {
    std::vector<TFieldValue> values;
    values.reserve(FSource->FieldCount());
    for (std::size_t field = 0; field < FSource->FieldCount(); ++field)
        values.push_back(FSource->Value(FRecord, field));
    FValues = std::move(values);
    // Releasing the source marks the values decoded, so Decode runs at most once per record.
    FSource.reset();
}
