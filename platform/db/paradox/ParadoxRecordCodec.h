#pragma once

#include "platform/db/core/FieldValue.h"
#include "platform/db/paradox/ParadoxHeader.h"

#include <vector>

class TParadoxBlobFile;

// A whole record of a table: its bytes in a data block and its values, blob
// fields included. A blob value no longer than its field's leader is kept in the
// record alone; a longer one goes to the blob file, its leader holding a copy of
// the first bytes.
class TParadoxRecordCodec {
public:
    // blobs: the table's blob file, null when the table has no blob fields.
    TParadoxRecordCodec(const TParadoxHeader& header, TParadoxBlobFile* blobs);

    // The values of the record's bytes; raises EDBEngineError(CorruptFile) naming
    // the field whose bytes or blob hold no value.
    std::vector<TFieldValue> Decode(const char* record) const;
    // The bytes of a record of values (one per field), writing blob values that
    // need it to the blob file. previous: the record's former bytes, whose blob
    // values are kept where the new value is the same; null for a new record.
    QByteArray Encode(const std::vector<TFieldValue>& values, const char* previous);
    // The places in the blob file the record's blob values take.
    std::vector<uint32_t> BlobPlaces(const char* record) const;
    // Marks those places free.
    void FreeBlobs(const std::vector<uint32_t>& places);

private:
    TFieldValue DecodeBlob(const TParadoxField& field, const char* bytes) const;
    QByteArray BlobData(const TParadoxField& field, const TFieldValue& value) const;
    void EncodeBlob(const TParadoxField& field, const TFieldValue& value, const char* previous, char* out);

    const TParadoxHeader& FHeader;
    TParadoxBlobFile* FBlobs;
};
