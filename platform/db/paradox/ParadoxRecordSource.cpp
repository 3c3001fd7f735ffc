/*
 * Serves the field values of records straight from a shared buffer of raw record bytes, decoding
 * each value only when it is asked for. Holds decides whether a table's records may be served this
 * way, and Check finds beforehand any record whose values would fail to decode.
 */
#include "platform/db/paradox/ParadoxRecordSource.h"

#include "platform/db/paradox/ParadoxFieldCodec.h"

#include <algorithm>

namespace {

// Fields any bytes are a value of.
bool TakesAnyBytes(const TParadoxField& field) {
    return field.Type == ParadoxType::Alpha || field.Type == ParadoxType::Bytes;
}

} // namespace

bool TParadoxRecordSource::Holds(const TParadoxHeader& header) {
    return std::none_of(header.Fields.begin(), header.Fields.end(),
                        [](const TParadoxField& field) { return field.IsBlob(); });
}

void TParadoxRecordSource::Check(const TParadoxHeader& header, const char* record) {
    // The decoded value is discarded; the call is made only so that a decode error surfaces here.
    // Alpha and Bytes fields are skipped because no bytes can fail for them.
    for (const TParadoxField& field : header.Fields)
        if (!TakesAnyBytes(field))
            DecodeParadoxField(field, record + field.Offset, header.CodePage);
}

TParadoxRecordSource::TParadoxRecordSource(const TParadoxHeader& header,
                                           std::shared_ptr<const std::vector<char>> bytes,
                                           uint64_t firstPlace)
    : FFields(header.Fields), FCodePage(header.CodePage),
      FRecordSize(static_cast<std::size_t>(header.RecordSize)), FBytes(std::move(bytes)),
      FFirstPlace(firstPlace) {}

TFieldValue TParadoxRecordSource::Value(std::size_t record, std::size_t field) const {
    const TParadoxField& definition = FFields[field];
    // The slot comes from the place minus the first place. With first place 5, record 7 and record
    // size 20, the field is read at byte 40 plus its offset.
    const std::size_t slot = static_cast<std::size_t>(record - FFirstPlace);
    return DecodeParadoxField(definition, FBytes->data() + slot * FRecordSize + definition.Offset, FCodePage);
}
