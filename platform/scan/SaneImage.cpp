/*
 * AddFrame checks a frame's format and geometry, works out its line count, then scales each sample
 * to 8 bits into FImage. Prepare makes FImage at the first frame and requires later frames to
 * match it. A single-band frame writes one channel of the RGB image, so three calls, red, green
 * and blue, build the colour picture, and the channels not yet sent stay black.
 */
#include "platform/scan/SaneImage.h"

#include "platform/scan/ScanErrors.h"

#include <cstring>

namespace {

// Sample i of a line of samples of depth bits, scaled to 8 bits. Of one-bit grey
// samples 1 is black; of one-bit colour samples 1 is full intensity.
uchar SaneSample(const uchar* line, qint64 i, int depth, bool blackIsOne) {
    switch (depth) {
    case 1: {
        // Samples are packed from the high bit first: sample 10 is bit 5 of byte 1.
        bool set = (line[i / 8] >> (7 - i % 8)) & 1;
        return set != blackIsOne ? 255 : 0;
    }
    case 8:
        return line[i];
    default: {
        quint16 sample; // in the host's byte order
        std::memcpy(&sample, line + 2 * i, sizeof sample);
        // Only the high byte is kept, so 0x1234 becomes 0x12.
        return uchar(sample >> 8);
    }
    }
}

int ChannelOf(int format) {
    // Only single-band frames reach this, so any format other than red or green is blue.
    return format == SANE_FRAME_RED ? 0 : format == SANE_FRAME_GREEN ? 1 : 2;
}

void CheckFrame(const SANE_Parameters& p, int samplesPerPixel) {
    bool readable =
        (p.depth == 1 || p.depth == 8 || p.depth == 16) && p.pixels_per_line > 0 && p.bytes_per_line > 0;
    if (!readable)
        throw EScanError(SUnreadableFrame);
    // A line must hold all its samples rounded up to whole bytes: 1001 one-bit grey pixels need
    // 126 bytes.
    qint64 lineBits = qint64(p.pixels_per_line) * samplesPerPixel * p.depth;
    if ((lineBits + 7) / 8 > p.bytes_per_line)
        throw EScanError(SUnreadableFrame);
}

} // namespace

int SaneFrameFormat(const SANE_Parameters& parameters) {
    static_assert(sizeof parameters.format == sizeof(int));
    int format = 0;
    // The bytes are copied rather than the enum read, so formats outside SANE_Frame survive.
    std::memcpy(&format, &parameters.format, sizeof format);
    return format;
}

void TSaneImage::AddFrame(const SANE_Parameters& p, const QByteArray& data) {
    int format = SaneFrameFormat(p);
    bool grey = format == SANE_FRAME_GRAY;
    bool interleaved = format == SANE_FRAME_RGB;
    bool single = format == SANE_FRAME_RED || format == SANE_FRAME_GREEN || format == SANE_FRAME_BLUE;
    if (!grey && !interleaved && !single)
        throw EScanError(SUnreadableFrame);
    CheckFrame(p, interleaved ? 3 : 1);
    // When lines is unknown (negative), only whole lines count: 10000 bytes at 3000 a line gives 3
    // lines.
    qint64 lines = p.lines >= 0 ? p.lines : data.size() / p.bytes_per_line;
    // The size is checked before any allocation. Since bytes_per_line is positive, lines stays
    // within 2^30 and fits the int below.
    if (lines * p.bytes_per_line > MaxSaneImageBytes)
        throw EScanError(SImageTooLarge);
    if (data.size() < lines * p.bytes_per_line)
        throw EScanError(SShortFrame);
    if (lines == 0)
        throw EScanError(SShortFrame);

    Prepare(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888, p.pixels_per_line, int(lines));
    auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    for (int y = 0; y < FImage.height(); ++y) {
        const uchar* in = bytes + qint64(y) * p.bytes_per_line;
        uchar* out = FImage.scanLine(y);
        for (int x = 0; x < FImage.width(); ++x) {
            if (grey)
                out[x] = SaneSample(in, x, p.depth, true);
            else if (interleaved)
                for (int c = 0; c < 3; ++c)
                    out[3 * x + c] = SaneSample(in, 3 * qint64(x) + c, p.depth, false);
            else
                out[3 * x + ChannelOf(format)] = SaneSample(in, x, p.depth, false);
        }
    }
}

// The frames of one image share its size; a colour band after the first starts
// from the picture the bands before it made.
void TSaneImage::Prepare(QImage::Format format, int width, int height) {
    if (FImage.isNull()) {
        FImage = QImage(width, height, format);
        if (FImage.isNull())
            throw EScanError(SImageTooLarge);
        // Black fill makes the bands that have not arrived yet read as zero.
        FImage.fill(Qt::black);
        return;
    }
    if (FImage.format() != format || FImage.width() != width || FImage.height() != height)
        throw EScanError(SUnreadableFrame);
}
