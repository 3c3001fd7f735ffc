/*
 * Writes and reads the content image. Encode puts a 12-byte header (magic, version, flags, text
 * length) before the HTML's UTF-8 bytes. Decode checks that header against the bytes actually
 * present before it decodes the text, and raises ETextControlError when any check fails.
 */
#include "platform/richtext/ContentImage.h"

#include "platform/richtext/TextControlErrors.h"
#include "platform/rtl/Format.h"

#include <QStringDecoder>
#include <QtEndian>

namespace {

constexpr char ImageMagic[4] = {'B', 'R', 'T', 'X'};
// Magic 4 bytes, version 2, flags 2 and length 4 make 12.
constexpr qsizetype ImageHeaderSize = 12;
constexpr uint16_t ContinuesFlag = 0x0001;

void AppendLittleEndian16(QByteArray& bytes, uint16_t value) {
    const uint16_t le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void AppendLittleEndian32(QByteArray& bytes, uint32_t value) {
    const uint32_t le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&le), sizeof le);
}

[[noreturn]] void ImageDamaged() {
    throw ETextControlError(SContentImageDamaged);
}

} // namespace

QByteArray TContentImage::Encode() const {
    const QByteArray text = Html.toUtf8();
    // Checked before the length is written, so the 32-bit length field below always holds the true
    // size.
    if (static_cast<quint64>(text.size()) > MaxTextBytes)
        throw ETextControlError(SContentImageTooLarge);
    QByteArray image;
    image.reserve(ImageHeaderSize + text.size());
    image.append(ImageMagic, sizeof ImageMagic);
    AppendLittleEndian16(image, Version);
    AppendLittleEndian16(image, ContinuesInNext ? ContinuesFlag : 0);
    AppendLittleEndian32(image, static_cast<uint32_t>(text.size()));
    image.append(text);
    return image;
}

bool TContentImage::IsContentImage(const QByteArray& bytes) {
    return bytes.startsWith(QByteArray(ImageMagic, sizeof ImageMagic));
}

TContentImage TContentImage::Decode(const QByteArray& image) {
    if (image.size() < ImageHeaderSize || !IsContentImage(image))
        ImageDamaged();
    const auto* header = reinterpret_cast<const uchar*>(image.constData());
    const uint16_t version = qFromLittleEndian<uint16_t>(header + 4);
    const uint16_t flags = qFromLittleEndian<uint16_t>(header + 6);
    const uint32_t length = qFromLittleEndian<uint32_t>(header + 8);
    // A newer version gets its own message naming that version. It is checked before the damage
    // checks, so an image from a newer writer is never reported as damaged.
    if (version > Version)
        throw ETextControlError(Format(SContentImageNewer, {int32_t(version)}));
    // Version 0, any flag bit other than ContinuesFlag, or a length that differs from the bytes
    // after the header all count as damage. For a 20-byte image the length must be exactly 8, so
    // both trailing and missing bytes fail.
    if (version == 0 || (flags & ~ContinuesFlag) != 0 || length > MaxTextBytes ||
        length != static_cast<quint64>(image.size() - ImageHeaderSize))
        ImageDamaged();
    QStringDecoder decoder(QStringDecoder::Utf8);
    TContentImage content;
    content.Html = decoder.decode(QByteArrayView(image).sliced(ImageHeaderSize));
    // Invalid UTF-8 fails the whole image; the decoded text with replacement characters is not
    // kept.
    if (decoder.hasError())
        ImageDamaged();
    content.ContinuesInNext = (flags & ContinuesFlag) != 0;
    return content;
}
