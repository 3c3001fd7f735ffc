#pragma once

#include <sane/sane.h>

#include <QByteArray>
#include <QImage>

// The most bytes a frame may have: larger ones are refused rather than risked.
inline constexpr qint64 MaxSaneImageBytes = qint64(1) << 30;

// The format of a frame as the device gave it. Devices may give formats beyond
// the values of SANE_Frame (SANE_FRAME_JPEG and others), which that enum type
// cannot hold, so its bytes are read as an integer.
int SaneFrameFormat(const SANE_Parameters& parameters);

// An image as a SANE device sends it: one frame (grey or interleaved red, green
// and blue) or three (red, green and blue apart), of 1, 8 or 16 bits a sample.
// The picture is kept in 8 bits a sample: grey, or RGB when a frame has colour.
class TSaneImage {
public:
    // Adds the frame that parameters describe and data holds. A frame whose lines
    // were not known in advance (a hand-held scanner) has as many as data holds
    // whole. Raises EScanError for a frame that does not fit the ones before, a
    // format or depth that cannot be read, or data shorter than the parameters say.
    void AddFrame(const SANE_Parameters& parameters, const QByteArray& data);
    // The picture; a null image before the first frame.
    QImage Image() const { return FImage; }

private:
    void Prepare(QImage::Format format, int width, int height);

    QImage FImage;
};
