#include "platform/metafile/Metafile.h"

#include "platform/rtl/Exceptions.h"

#include <cstring>
#include <utility>

namespace {

constexpr uint32_t EmrHeader = 1;
constexpr uint32_t EnhancedSignature = 0x464D4520; // " EMF"
constexpr qsizetype EnhancedHeaderMinimum = 88;
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr qsizetype PlaceableHeaderSize = 22;
constexpr qsizetype WindowsHeaderSize = 18;

uint32_t DWordAt(const QByteArray& bytes, qsizetype offset) {
    uint32_t value;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

uint16_t WordAt(const QByteArray& bytes, qsizetype offset) {
    uint16_t value;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

} // namespace

TMetafile::TMetafile(QByteArray bytes) : FBytes(std::move(bytes)) {
    FEnhanced = HasEnhancedHeader(FBytes);
    if (!FEnhanced && !HasPlaceableHeader(FBytes))
        throw EInvalidGraphic(QStringLiteral("Metafile is not valid"));
}

bool TMetafile::HasEnhancedHeader(const QByteArray& bytes) {
    return bytes.size() >= EnhancedHeaderMinimum && DWordAt(bytes, 0) == EmrHeader &&
           DWordAt(bytes, 40) == EnhancedSignature;
}

bool TMetafile::HasPlaceableHeader(const QByteArray& bytes) {
    if (bytes.size() < PlaceableHeaderSize + WindowsHeaderSize || DWordAt(bytes, 0) != PlaceableKey)
        return false;
    uint16_t type = WordAt(bytes, PlaceableHeaderSize);
    uint16_t headerWords = WordAt(bytes, PlaceableHeaderSize + 2);
    return (type == 1 || type == 2) && headerWords == WindowsHeaderSize / 2;
}

int64_t TMetafile::DeclaredSize(const QByteArray& bytes) {
    if (HasEnhancedHeader(bytes))
        return DWordAt(bytes, 48);
    if (HasPlaceableHeader(bytes))
        return PlaceableHeaderSize + 2 * int64_t(DWordAt(bytes, PlaceableHeaderSize + 6));
    return -1;
}
