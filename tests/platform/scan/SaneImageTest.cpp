/*
 * Checks TSaneImage, which takes SANE frames as parameters plus raw bytes and builds a QImage. It
 * handles 1-, 8- and 16-bit grey, interleaved colour, a colour picture sent as three single-colour
 * bands, and a frame whose line count is unknown. Frames it cannot read raise EScanError, carrying
 * one of the message constants from ScanErrors.
 */
#include "platform/scan/SaneImage.h"

#include "platform/scan/ScanErrors.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// format is an int: devices send formats SANE_Frame has no value for.
SANE_Parameters FrameOf(int format, int depth, int width, int bytesPerLine, int lines, bool last = true) {
    // Zeroing first leaves every field the helper does not set at zero.
    SANE_Parameters p{};
    // The format is copied in as raw bytes, so values outside the SANE_Frame enumeration can be
    // stored without a conversion.
    std::memcpy(&p.format, &format, sizeof format);
    p.last_frame = last ? SANE_TRUE : SANE_FALSE;
    p.depth = depth;
    p.pixels_per_line = width;
    p.bytes_per_line = bytesPerLine;
    p.lines = lines;
    return p;
}

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

// Each 16-bit value is appended in the host's own byte order, which is the order SANE uses for
// such samples.
QByteArray HostWords(std::initializer_list<quint16> values) {
    QByteArray bytes;
    for (quint16 value : values)
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    return bytes;
}

TEST(SaneImageTest, OneBitGreyIsBlackWhereTheBitIsSetMostSignificantFirst) {
    TSaneImage image;
    // 10 pixels a line in 2 bytes (6 bits of padding), 2 lines.
    image.AddFrame(FrameOf(SANE_FRAME_GRAY, 1, 10, 2, 2), Bytes({0x80, 0x40, 0xff, 0xff}));
    QImage picture = image.Image();
    ASSERT_EQ(picture.size(), QSize(10, 2));
    EXPECT_EQ(picture.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(qGray(picture.pixel(0, 0)), 0);
    EXPECT_EQ(qGray(picture.pixel(1, 0)), 255);
    EXPECT_EQ(qGray(picture.pixel(9, 0)), 0);
    EXPECT_EQ(qGray(picture.pixel(8, 0)), 255);
    EXPECT_EQ(qGray(picture.pixel(5, 1)), 0);
}

TEST(SaneImageTest, SixteenBitSamplesInTheHostsOrderKeepTheirHighByte) {
    TSaneImage image;
    // 0x12ff gives 0x12 and 0xab00 gives 0xab. Only the high byte of each sample survives into the
    // 8-bit picture.
    image.AddFrame(FrameOf(SANE_FRAME_GRAY, 16, 2, 4, 1), HostWords({0x12ff, 0xab00}));
    EXPECT_EQ(qGray(image.Image().pixel(0, 0)), 0x12);
    EXPECT_EQ(qGray(image.Image().pixel(1, 0)), 0xab);

    TSaneImage colour;
    colour.AddFrame(FrameOf(SANE_FRAME_RGB, 16, 1, 6, 1), HostWords({0x1000, 0x2000, 0x3000}));
    EXPECT_EQ(colour.Image().pixel(0, 0), qRgb(0x10, 0x20, 0x30));
}

TEST(SaneImageTest, InterleavedColourOfEightAndOneBit) {
    TSaneImage image;
    // Lines padded to 8 bytes.
    image.AddFrame(FrameOf(SANE_FRAME_RGB, 8, 2, 8, 1), Bytes({1, 2, 3, 4, 5, 6, 0, 0}));
    EXPECT_EQ(image.Image().format(), QImage::Format_RGB888);
    EXPECT_EQ(image.Image().pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(image.Image().pixel(1, 0), qRgb(4, 5, 6));

    TSaneImage bits;
    // Samples r g b r g b: 1 0 1 0 1 1.
    bits.AddFrame(FrameOf(SANE_FRAME_RGB, 1, 2, 1, 1), Bytes({0b10101100}));
    EXPECT_EQ(bits.Image().pixel(0, 0), qRgb(255, 0, 255));
    EXPECT_EQ(bits.Image().pixel(1, 0), qRgb(0, 255, 255));
}

TEST(SaneImageTest, ThreeBandsMakeOneColourPicture) {
    TSaneImage image;
    // The first two bands are not last frames; the picture is complete once the blue band, marked
    // last, has been added.
    image.AddFrame(FrameOf(SANE_FRAME_RED, 8, 2, 2, 1, false), Bytes({10, 11}));
    image.AddFrame(FrameOf(SANE_FRAME_GREEN, 8, 2, 2, 1, false), Bytes({20, 21}));
    image.AddFrame(FrameOf(SANE_FRAME_BLUE, 8, 2, 2, 1), Bytes({30, 31}));
    EXPECT_EQ(image.Image().pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(image.Image().pixel(1, 0), qRgb(11, 21, 31));
}

TEST(SaneImageTest, AHandScannersImageHasTheLinesItSent) {
    TSaneImage image;
    // With lines = -1, the line count comes from the data. 7 bytes at 2 a line make 3 whole lines,
    // and the odd byte is dropped. Pixel (1, 2) is byte 2 * 2 + 1 = 5, whose value is 6.
    image.AddFrame(FrameOf(SANE_FRAME_GRAY, 8, 2, 2, -1), Bytes({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(image.Image().size(), QSize(2, 3));
    EXPECT_EQ(qGray(image.Image().pixel(1, 2)), 6);
}

struct BadFrameCase {
    const char* What;
    SANE_Parameters Parameters;
    QByteArray Data;
    const char* Message;
};

TEST(SaneImageTest, RefusesFramesItCannotRead) {
    // Rows, in order: depth 4 is not read. The unknown format code is refused. Two 8-bit RGB
    // pixels need 6 bytes, but the line claims 5. A line has no pixels. 3 lines of 2 bytes need 6
    // bytes but only 5 came. With unknown lines, the data is shorter than one line. 65536 by 65536
    // is refused as too large before any data is read.
    const BadFrameCase cases[] = {
        {"depth 4", FrameOf(SANE_FRAME_GRAY, 4, 2, 1, 1), Bytes({0}), SUnreadableFrame},
        {"unknown format", FrameOf(0x0B /* JPEG */, 8, 2, 2, 1), Bytes({0, 0}), SUnreadableFrame},
        {"line longer than its bytes", FrameOf(SANE_FRAME_RGB, 8, 2, 5, 1), Bytes({0, 0, 0, 0, 0}),
         SUnreadableFrame},
        {"no pixels", FrameOf(SANE_FRAME_GRAY, 8, 0, 2, 1), Bytes({0, 0}), SUnreadableFrame},
        {"short data", FrameOf(SANE_FRAME_GRAY, 8, 2, 2, 3), Bytes({0, 0, 0, 0, 0}), SShortFrame},
        {"no data", FrameOf(SANE_FRAME_GRAY, 8, 2, 2, -1), Bytes({0}), SShortFrame},
        {"huge", FrameOf(SANE_FRAME_GRAY, 8, 65536, 65536, 65536), Bytes({0}), SImageTooLarge},
    };
    for (const BadFrameCase& c : cases) {
        TSaneImage image;
        try {
            image.AddFrame(c.Parameters, c.Data);
            ADD_FAILURE() << c.What << ": no error";
        } catch (const EScanError& e) {
            EXPECT_EQ(e.Message(), c.Message) << c.What;
        }
    }
}

TEST(SaneImageTest, RefusesABandOfAnotherSize) {
    TSaneImage image;
    image.AddFrame(FrameOf(SANE_FRAME_RED, 8, 2, 2, 1, false), Bytes({10, 11}));
    // The green band is 1 pixel wide where the red one is 2, so it cannot join the same picture.
    EXPECT_THROW(image.AddFrame(FrameOf(SANE_FRAME_GREEN, 8, 1, 1, 1), Bytes({20})), EScanError);
}

} // namespace
