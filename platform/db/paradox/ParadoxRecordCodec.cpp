/*
 * Converts whole records between their bytes in a data block and a list of field values. Ordinary
 * fields go through DecodeParadoxField and EncodeParadoxField at each field's offset. A blob
 * field's bytes are a leader followed by a pointer: a 32-bit place in the blob file, then a 32-bit
 * length. A value that fits the leader has no place and lives in the record alone. Encode
 * remembers the blob places it newly wrote, so that if a later field fails, FreeBlobs releases
 * them again; places carried over from the previous record are never in that list.
 */
#include "platform/db/paradox/ParadoxRecordCodec.h"

#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/paradox/ParadoxBlobFile.h"
#include "platform/db/paradox/ParadoxBytes.h"
#include "platform/db/paradox/ParadoxFieldCodec.h"

#include <cstring>

namespace {

// The pointer after a blob field's leader.
struct TBlobPointer {
    uint32_t OffsetAndIndex = 0;
    uint32_t Length = 0;
};

// The pointer sits right after the leader and is little-endian. For a leader of 10, the place is
// read from byte 10 and the length from byte 14 of the field.
TBlobPointer PointerOf(const TParadoxField& field, const char* bytes) {
    const char* at = bytes + field.LeaderSize();
    return {GetLE32(at), GetLE32(at + 4)};
}

// Only these two blob types decode to text in the table's code page; every other blob type comes
// back as bytes.
bool IsText(const TParadoxField& field) {
    return field.Type == ParadoxType::Memo || field.Type == ParadoxType::FmtMemo;
}

} // namespace

TParadoxRecordCodec::TParadoxRecordCodec(const TParadoxHeader& header, TParadoxBlobFile* blobs)
    : FHeader(header), FBlobs(blobs) {}

std::vector<TFieldValue> TParadoxRecordCodec::Decode(const char* record) const {
    std::vector<TFieldValue> values;
    values.reserve(FHeader.Fields.size());
    for (const TParadoxField& field : FHeader.Fields) {
        const char* bytes = record + field.Offset;
        values.push_back(field.IsBlob() ? DecodeBlob(field, bytes)
                                        : DecodeParadoxField(field, bytes, FHeader.CodePage));
    }
    return values;
}

TFieldValue TParadoxRecordCodec::DecodeBlob(const TParadoxField& field, const char* bytes) const {
    const TBlobPointer pointer = PointerOf(field, bytes);
    // A zero length is null whatever the leader holds, which is why EncodeBlob zeroes the field
    // for an empty value.
    if (pointer.Length == 0)
        return TFieldValue::Null();
    QByteArray data;
    // With no bits set above the low byte, no blob-file place is named and the value is the
    // leader's own first bytes. A length longer than the leader cannot be held there. For example,
    // a leader of 10 with a length of 12 raises CorruptFile.
    if ((pointer.OffsetAndIndex & ~uint32_t{0xFF}) == 0) {
        if (pointer.Length > static_cast<uint32_t>(field.LeaderSize()))
            throw EDBEngineError(TDBErrorCode::CorruptFile, FieldContext(field.Name));
        data = QByteArray(bytes, static_cast<qsizetype>(pointer.Length));
    } else {
        // A record that names a place needs a blob file; without one it is treated as corrupt.
        if (FBlobs == nullptr)
            throw EDBEngineError(TDBErrorCode::CorruptFile, FieldContext(field.Name));
        data = FBlobs->Read(pointer.OffsetAndIndex, pointer.Length, field.Name);
    }
    if (!IsText(field))
        return TFieldValue::Bytes(data);
    return TFieldValue::Text(TextFromCodePage(data, FHeader.CodePage));
}

QByteArray TParadoxRecordCodec::Encode(const std::vector<TFieldValue>& values, const char* previous) {
    // The record starts zero-filled at the table's record size, so bytes that no field covers stay
    // zero.
    QByteArray record(FHeader.RecordSize, '\0');
    std::vector<uint32_t> written;
    try {
        for (std::size_t i = 0; i < FHeader.Fields.size(); ++i) {
            const TParadoxField& field = FHeader.Fields[i];
            static const TFieldValue null;
            // Fields beyond the end of values are encoded from a default-constructed TFieldValue.
            const TFieldValue& value = i < values.size() ? values[i] : null;
            char* out = record.data() + field.Offset;
            if (!field.IsBlob()) {
                EncodeParadoxField(field, value, out, FHeader.CodePage);
                continue;
            }
            EncodeBlob(field, value, previous ? previous + field.Offset : nullptr, out);
            // If the new pointer's place equals the previous record's place, EncodeBlob copied the
            // old field unchanged. That place still belongs to the former record, so it must not
            // be freed on failure.
            const uint32_t place = PointerOf(field, out).OffsetAndIndex;
            const bool reused =
                previous && place != 0 && PointerOf(field, previous + field.Offset).OffsetAndIndex == place;
            if (place != 0 && !reused)
                written.push_back(place);
        }
    } catch (...) {
        FreeBlobs(written);
        throw;
    }
    return record;
}

// Null gives empty data, text is converted to the table's code page, bytes pass unchanged, and any
// other kind raises a type mismatch.
QByteArray TParadoxRecordCodec::BlobData(const TParadoxField& field, const TFieldValue& value) const {
    if (value.IsNull())
        return {};
    if (value.Kind() != TFieldValue::TKind::Text && value.Kind() != TFieldValue::TKind::Bytes)
        RaiseParadoxTypeMismatch(field, value);
    return value.Kind() == TFieldValue::TKind::Text ? TextToCodePage(value.AsText(), FHeader.CodePage)
                                                    : value.AsBytes();
}

void TParadoxRecordCodec::EncodeBlob(const TParadoxField& field, const TFieldValue& value,
                                     const char* previous, char* out) {
    const QByteArray data = BlobData(field, value);
    const int leader = field.LeaderSize();
    if (previous != nullptr) {
        const TBlobPointer old = PointerOf(field, previous);
        // Reuse applies only to a value stored in the blob file (longer than the leader) with the
        // same length. If the stored bytes read back equal to the new data, the whole old field,
        // leader and pointer included, is copied and nothing is written. A read failure leaves
        // oldData empty, which never equals data here, so the value is written anew.
        if (old.Length == static_cast<uint32_t>(data.size()) && old.Length > static_cast<uint32_t>(leader)) {
            QByteArray oldData;
            try {
                oldData = FBlobs ? FBlobs->Read(old.OffsetAndIndex, old.Length, field.Name) : QByteArray();
            } catch (const EDBEngineError&) {
                // An unreadable former value is simply replaced.
            }
            if (oldData == data) {
                std::memcpy(out, previous, static_cast<size_t>(field.Bytes));
                return;
            }
        }
    }
    // Zeroing first makes an empty value leave length 0, which decodes as null.
    std::memset(out, 0, static_cast<size_t>(field.Bytes));
    if (data.isEmpty())
        return;
    // The leader always gets the first bytes. For a leader of 10 and a 25-byte value, 10 bytes are
    // copied, all 25 go to the blob file, and the pointer records Write's place and length 25.
    std::memcpy(out, data.constData(), static_cast<size_t>(std::min<qsizetype>(data.size(), leader)));
    uint32_t place = 0;
    if (data.size() > leader) {
        if (FBlobs == nullptr)
            throw EDBEngineError(TDBErrorCode::CorruptFile, FieldContext(field.Name));
        place = FBlobs->Write(data);
    }
    char* pointer = out + leader;
    PutLE32(pointer, place);
    PutLE32(pointer + 4, static_cast<uint32_t>(data.size()));
    // The modification word is set only when the value went to the blob file.
    PutLE16(pointer + 8, place != 0 ? ParadoxBlobModification : 0);
}

std::vector<uint32_t> TParadoxRecordCodec::BlobPlaces(const char* record) const {
    std::vector<uint32_t> places;
    for (const TParadoxField& field : FHeader.Fields) {
        if (!field.IsBlob())
            continue;
        const TBlobPointer pointer = PointerOf(field, record + field.Offset);
        // Values kept in the leader alone take no blob-file space and are left out.
        if ((pointer.OffsetAndIndex & ~uint32_t{0xFF}) != 0 && pointer.Length != 0)
            places.push_back(pointer.OffsetAndIndex);
    }
    return places;
}

void TParadoxRecordCodec::FreeBlobs(const std::vector<uint32_t>& places) {
    if (FBlobs == nullptr)
        return;
    // Each place is freed on its own, so one failure does not stop the rest.
    for (uint32_t place : places) {
        try {
            FBlobs->Free(place);
        } catch (const EDBEngineError&) {
            // Freeing only marks space no record uses any more; a failure loses no data.
        }
    }
}
