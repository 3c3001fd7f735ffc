#pragma once

#include "platform/db/core/RecordSource.h"
#include "platform/db/paradox/ParadoxHeader.h"

#include <cstdint>
#include <memory>
#include <vector>

// The records of a Paradox table without blob fields as its data blocks hold
// them, their values decoded when read: the bytes a TParadoxRecordStore shares
// (its records numbered by their places), which never change.
class TParadoxRecordSource : public TRecordSource {
public:
    // Whether the table's records may be kept so: it has no blob field, whose
    // values live in the blob file.
    static bool Holds(const TParadoxHeader& header);
    // Raises EDBEngineError(CorruptFile) naming the field when the record holds
    // a value no field can (a date out of range, a damaged BCD number), as
    // decoding it would.
    static void Check(const TParadoxHeader& header, const char* record);

    // header: of a table it Holds; bytes: records of its size side by side, the
    // first one's place firstPlace.
    TParadoxRecordSource(const TParadoxHeader& header, std::shared_ptr<const std::vector<char>> bytes,
                         uint64_t firstPlace);

    std::size_t FieldCount() const override { return FFields.size(); }
    // record: a place of the bytes' records.
    TFieldValue Value(std::size_t record, std::size_t field) const override;

private:
    std::vector<TParadoxField> FFields;
    int FCodePage;
    std::size_t FRecordSize;
    std::shared_ptr<const std::vector<char>> FBytes;
    uint64_t FFirstPlace;
};
