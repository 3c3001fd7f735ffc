/*
 * Holds records in FData while closed, hands them to the data set on open and takes them back on
 * close. SetData and AppendData choose by Active: the open set's records through SetRecords, or
 * FData.
 */
#include "platform/db/core/MemoryDataSet.h"

TMemoryDataSet::TMemoryDataSet(QObject* parent) : TDataSet(parent) {}

TMemoryDataSet::~TMemoryDataSet() {
    Close();
}

void TMemoryDataSet::SetData(std::vector<TRecord> records) {
    if (Active()) {
        SetRecords(std::move(records));
    } else {
        FData = std::move(records);
    }
}

void TMemoryDataSet::AppendData(std::vector<TFieldValue> values) {
    TRecord record;
    record.Values = std::move(values);
    // Padded or cut to one value per field definition, so a short list leaves the last fields
    // default-constructed.
    record.Values.resize(static_cast<std::size_t>(FieldDefs().Count()));
    if (Active()) {
        // The whole record list is copied, extended and set back, so each append to an open set
        // copies every record.
        std::vector<TRecord> records = Records();
        records.push_back(std::move(record));
        SetRecords(std::move(records));
    } else {
        FData.push_back(std::move(record));
    }
}

std::vector<TRecord> TMemoryDataSet::Data() const {
    return Active() ? Records() : FData;
}

void TMemoryDataSet::InternalOpen() {
    // Each record is fitted to the current count of field definitions before the set takes it.
    for (TRecord& record : FData) {
        record.Values.resize(static_cast<std::size_t>(FieldDefs().Count()));
    }
    SetRecords(std::move(FData));
    // Emptied after the move, since a moved-from vector is left valid but unspecified.
    FData.clear();
}

void TMemoryDataSet::InternalClose() {
    FData = Records();
}
