#pragma once

#include "platform/db/core/DataSet.h"

#include <vector>

// A data set over records given in code: the field definitions are set with
// FieldDefs().Add before Open, the records with SetData. Posts and deletes change
// the records it holds, which it keeps across Close and Open.
class TMemoryDataSet : public TDataSet {
public:
    explicit TMemoryDataSet(QObject* parent = nullptr);
    ~TMemoryDataSet() override;

    // Replaces the records (each with a value per field definition); on an open
    // set the cursor stays on its record where it can.
    void SetData(std::vector<TRecord> records);
    // Adds a record of values, one per field definition.
    void AppendData(std::vector<TFieldValue> values);
    // The records as they are now.
    std::vector<TRecord> Data() const;

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    bool CanModify() const override { return !FReadOnly; }

protected:
    void InternalOpen() override;
    void InternalClose() override;

private:
    // The records while the set is closed.
    std::vector<TRecord> FData;
    bool FReadOnly = false;
};
