#pragma once

#include "platform/db/core/FieldValue.h"
#include "platform/db/core/RecordSource.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

// The values of one record, a value per field, used as a std::vector of them.
// A record read from a table may keep its values undecoded in the table's
// TRecordSource: Value and size answer from there, and anything that needs the
// values themselves (a reference to one, iteration, a change) decodes them all
// first, once, and keeps them. Like the data set that holds it, it belongs to
// one thread: even reading may decode.
class TRecordValues {
public:
    using value_type = TFieldValue;
    using size_type = std::size_t;
    using iterator = std::vector<TFieldValue>::iterator;
    using const_iterator = std::vector<TFieldValue>::const_iterator;

    TRecordValues() = default;
    TRecordValues(std::vector<TFieldValue> values) : FValues(std::move(values)) {}
    TRecordValues(std::initializer_list<TFieldValue> values) : FValues(values) {}
    // Record record of source, decoded when asked for.
    TRecordValues(std::shared_ptr<const TRecordSource> source, std::size_t record)
        : FSource(std::move(source)), FRecord(record) {}

    TRecordValues& operator=(std::vector<TFieldValue> values);
    TRecordValues& operator=(std::initializer_list<TFieldValue> values);

    // A field's value without decoding the others.
    TFieldValue Value(std::size_t field) const {
        return FSource ? FSource->Value(FRecord, field) : FValues[field];
    }
    // Whether the values are still undecoded in their source.
    bool Undecoded() const { return FSource != nullptr; }

    // The values, decoded.
    const std::vector<TFieldValue>& Decoded() const;
    std::vector<TFieldValue>& Decoded();
    operator const std::vector<TFieldValue>&() const { return Decoded(); }
    operator std::vector<TFieldValue>&() { return Decoded(); }

    std::size_t size() const { return FSource ? FSource->FieldCount() : FValues.size(); }
    bool empty() const { return size() == 0; }
    const TFieldValue& operator[](std::size_t field) const { return Decoded()[field]; }
    TFieldValue& operator[](std::size_t field) { return Decoded()[field]; }
    const TFieldValue& at(std::size_t field) const { return Decoded().at(field); }
    TFieldValue& at(std::size_t field) { return Decoded().at(field); }
    const TFieldValue& back() const { return Decoded().back(); }
    TFieldValue& back() { return Decoded().back(); }
    const_iterator begin() const { return Decoded().begin(); }
    const_iterator end() const { return Decoded().end(); }
    iterator begin() { return Decoded().begin(); }
    iterator end() { return Decoded().end(); }
    void push_back(TFieldValue value) { Decoded().push_back(std::move(value)); }
    template <class... A>
    TFieldValue& emplace_back(A&&... arguments) {
        return Decoded().emplace_back(std::forward<A>(arguments)...);
    }
    void resize(std::size_t count) { Decoded().resize(count); }
    void reserve(std::size_t count) { Decoded().reserve(count); }
    void assign(std::size_t count, const TFieldValue& value) { Decoded().assign(count, value); }
    void clear() { *this = TRecordValues(); }

    friend bool operator==(const TRecordValues& a, const TRecordValues& b) {
        return a.Decoded() == b.Decoded();
    }
    friend bool operator==(const TRecordValues& a, const std::vector<TFieldValue>& b) {
        return a.Decoded() == b;
    }

private:
    // Decodes the values from the source, which is let go.
    void Decode() const;

    mutable std::vector<TFieldValue> FValues;
    mutable std::shared_ptr<const TRecordSource> FSource;
    std::size_t FRecord = 0;
};
