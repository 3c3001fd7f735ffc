/*
 * Tests TBufferedStream by writing files through it and reading them back with buffers from 1 byte
 * to 64 MiB, so values fall across buffer boundaries. The Write helper creates stream.bin in a
 * temporary directory, runs the writer and commits the stream. Readers then reopen that path with
 * fmOpenRead. Other tests build raw files with TBytes to pin down the byte layout, Windows-1252
 * strings, length checks against the file size and graphics records. The rest cover seeking,
 * overwriting, and the errors raised when a read, write or open fails.
 */
#include "foundation/storage/BufferedStream.h"

#include "platform/ansi/AnsiStrings.h"
#include "tests/foundation/storage/TestClasses.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

class BufferedStreamTest : public ::testing::Test {
protected:
    // Commit runs only after the writer returns, so a writer that throws leaves the file
    // uncommitted.
    QString Write(const std::function<void(TBufferedStream&)>& writer, int32_t bufferSize = 4096) {
        QString path = Dir.File(QStringLiteral("stream.bin"));
        TBufferedStream stream(path, bufferSize, fmCreate);
        writer(stream);
        stream.Commit();
        return path;
    }
    TempDir Dir;
};

TEST_F(BufferedStreamTest, PrimitivesRoundTripAtEveryBufferOffset) {
    // Padding of 0..15 bytes before each group moves its values across the
    // boundaries of a small buffer.
    for (int32_t bufferSize : {1, 3, 7, 16, 4096}) {
        SCOPED_TRACE(bufferSize);
        QString path = Write(
            [](TBufferedStream& s) {
                // Each pass puts pad bytes, 0 to 15 of them, before the same group of values,
                // shifting every value's offset by one byte per pass.
                for (int pad = 0; pad < 16; ++pad) {
                    for (int i = 0; i < pad; ++i)
                        s.WriteByte(uint8_t(i));
                    s.WriteBoolean(true);
                    s.WriteWord(0xBEEF);
                    s.WriteSmallint(-2);
                    s.WriteLongint(-123456789);
                    s.WriteColor(0x00FF8040);
                    s.WriteDouble(-1.5e300);
                    s.WriteString(QStringLiteral("Grüße €"));
                    s.WriteShortString(QStringLiteral("short"));
                    s.WriteBlock(QByteArray("\x00\x01\x02", 3));
                    s.WriteRect({-1, 2, 70000, -70000});
                }
            },
            bufferSize);
        TBufferedStream s(path, bufferSize, fmOpenRead);
        EXPECT_TRUE(s.ReadMode());
        for (int pad = 0; pad < 16; ++pad) {
            for (int i = 0; i < pad; ++i)
                ASSERT_EQ(s.ReadByte(), i);
            EXPECT_TRUE(s.ReadBoolean());
            EXPECT_EQ(s.ReadWord(), 0xBEEF);
            EXPECT_EQ(s.ReadSmallint(), -2);
            EXPECT_EQ(s.ReadLongint(), -123456789);
            EXPECT_EQ(s.ReadColor(), 0x00FF8040);
            EXPECT_EQ(s.ReadDouble(), -1.5e300);
            EXPECT_EQ(s.ReadString(), QStringLiteral("Grüße €"));
            EXPECT_EQ(s.ReadShortString(), QStringLiteral("short"));
            EXPECT_EQ(s.ReadBlock(), QByteArray("\x00\x01\x02", 3));
            // Each coordinate keeps its low 16 bits.
            EXPECT_EQ(s.ReadRect(), (TRect{-1, 2, int16_t(70000), int16_t(-70000)}));
        }
        // After the sixteenth group nothing is left, and one more read must throw EReadError.
        EXPECT_EQ(s.Remaining(), 0);
        EXPECT_THROW(s.ReadByte(), EReadError);
    }
}

TEST_F(BufferedStreamTest, StringsAreWindows1252Bytes) {
    // WriteString stores a 4-byte length and one byte per character, with ✓, which Windows-1252
    // lacks, written as '?'. WriteShortString uses a 1-byte length.
    QString path = Write([](TBufferedStream& s) {
        s.WriteString(QStringLiteral("é€✓"));
        s.WriteShortString(QStringLiteral("“x”"));
    });
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("stream.bin")),
              TBytes().Long(3).Raw("\xE9\x80?").Byte(3).Raw("\x93x\x94").Bytes());
}

// Characters are converted straight from the buffer, part by part when a string
// goes on past it: strings of every byte, longer and shorter than the buffer, read
// back whole wherever the buffer ends.
TEST_F(BufferedStreamTest, StringsReadWholeAcrossTheBuffer) {
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte.append(static_cast<char>(b));
    for (int32_t bufferSize : {7, 4096}) {
        for (int length : {1, 15, 16, 17, 255, 1024, 1025, 4095, 4096, 4097, 10000}) {
            SCOPED_TRACE(testing::Message() << "buffer " << bufferSize << ", length " << length);
            // Bytes cycle through all 256 values and are cut to length. For example, length 1025
            // takes five cycles and keeps the first 1025 bytes.
            QByteArray bytes = everyByte.repeated(length / 256 + 1).left(length);
            const QString text = FromAnsi(bytes);
            TBytes file;
            // A leading byte puts every string off by one. The same text follows as a long string
            // with a 4-byte length and as a PChar with a 2-byte length. A short string with a
            // 1-byte length is added only when the length fits in 255.
            file.Byte(1).Long(length).Raw(bytes).Word(uint16_t(length)).Raw(bytes);
            if (length <= 255)
                file.Byte(uint8_t(length)).Raw(bytes);
            TBufferedStream s(Dir.WriteFile("strings.bin", file.Bytes()), bufferSize, fmOpenRead);
            EXPECT_EQ(s.ReadByte(), 1);
            EXPECT_EQ(s.ReadString(), text);
            EXPECT_EQ(s.ReadPChar(), text);
            if (length <= 255) {
                EXPECT_EQ(s.ReadShortString(), text);
            }
            EXPECT_EQ(s.Remaining(), 0);
        }
    }
}

// Short strings read share blocks of characters: each is still a value of its own,
// zero-terminated, that outlives the stream and changes alone.
TEST_F(BufferedStreamTest, StringsSharingBlocksStayIndependent) {
    // Lengths run from 1 to 300 characters plus the index, so 3000 strings fill many shared
    // blocks.
    std::vector<QString> written;
    for (int i = 0; i < 3000; ++i)
        written.push_back(QString(1 + i * 7 % 300, QChar(u'a' + i % 26)) + QString::number(i));
    QString path = Write([&](TBufferedStream& s) {
        for (const QString& text : written)
            s.WriteString(text);
    });
    std::vector<QString> read;
    {
        TBufferedStream s(path, 4096, fmOpenRead);
        for (size_t i = 0; i < written.size(); ++i)
            read.push_back(s.ReadString());
    }
    // One string in three gets a character appended, one has its first character changed, and one
    // is cleared. Each changed string must leave its neighbours in the same block alone.
    for (size_t i = 0; i < read.size(); i += 3)
        read[i].append(u'!');
    for (size_t i = 1; i < read.size(); i += 3)
        read[i][0] = u'#';
    for (size_t i = 2; i < read.size(); i += 3)
        read[i] = QString();
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        if (i % 3 == 0) {
            EXPECT_EQ(read[i], written[i] + u'!');
        } else if (i % 3 == 1) {
            EXPECT_EQ(read[i], u'#' + written[i].mid(1));
        }
        if (i % 3 != 2) {
            // The character just past the end must be a terminating zero, even after the change.
            EXPECT_EQ(read[i].utf16()[read[i].size()], 0);
        }
    }
}

TEST_F(BufferedStreamTest, ShortStringsKeepAtMost255Bytes) {
    QString path = Write([](TBufferedStream& s) {
        s.WriteShortString(QString(255, u'x'));
        // 300 characters are cut to the 255 that a 1-byte length can hold.
        s.WriteShortString(QString(300, u'y'));
        s.WriteShortString(QString());
    });
    TBufferedStream s(path, 4096, fmOpenRead);
    EXPECT_EQ(s.ReadShortString(), QString(255, u'x'));
    EXPECT_EQ(s.ReadShortString(), QString(255, u'y'));
    EXPECT_EQ(s.ReadShortString(), QString());
    EXPECT_EQ(s.Remaining(), 0);
}

TEST_F(BufferedStreamTest, EmptyValuesReadAsNull) {
    // In order: a string of length 0, a string of length -5, a block of length 0 and a PChar of
    // length 0.
    QString path = Dir.WriteFile("empty.bin", TBytes().Long(0).Long(-5).Long(0).Word(0).Bytes());
    TBufferedStream s(path, 4096, fmOpenRead);
    EXPECT_TRUE(s.ReadString().isEmpty());
    EXPECT_TRUE(s.ReadString().isEmpty()); // a negative length reads as empty
    EXPECT_TRUE(s.ReadBlock().isNull());
    EXPECT_TRUE(s.ReadPChar().isNull());
}

TEST_F(BufferedStreamTest, LengthsBeyondTheFileFailBeforeAllocating) {
    // Each stated length far exceeds the few bytes that follow, so each read must throw EReadError
    // before reserving memory for that length.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"string", TBytes().Long(std::numeric_limits<int32_t>::max()).Raw("abc").Bytes()},
        {"block", TBytes().Long(2000000000).Raw("abc").Bytes()},
        {"pchar", TBytes().Word(60000).Raw("abc").Bytes()},
        {"short string", TBytes().Byte(200).Raw("abc").Bytes()},
        {"bitmap", TBytes().Long(1500000000).Raw("BM").Bytes()},
        {"metafile", TBytes().Long(1500000000).Bytes()},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        TBufferedStream s(Dir.WriteFile("long.bin", bytes), 4096, fmOpenRead);
        const std::string kind = name;
        try {
            if (kind == "string")
                s.ReadString();
            else if (kind == "block")
                s.ReadBlock();
            else if (kind == "pchar")
                s.ReadPChar();
            else if (kind == "short string")
                s.ReadShortString();
            else if (kind == "bitmap")
                s.ReadBitmap();
            else
                s.ReadMetafile();
            ADD_FAILURE() << "read";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Stream read error"));
        }
    }
}

// The record layout in between is covered by the trailing 99, which reads back only if every
// record used exactly its own bytes.
TEST_F(BufferedStreamTest, GraphicsKeepTheirExactBytes) {
    // A 60-byte placeable metafile and a 100-byte enhanced one. Empty metafiles and bitmaps must
    // come back empty.
    const QByteArray wmf = PlaceableMetafile(60);
    const QByteArray emf = EnhancedMetafile(100);
    const QByteArray bmp = QByteArray("BM") + QByteArray(60, '\x11');
    QString path = Write([&](TBufferedStream& s) {
        s.WriteByte(7);
        s.WriteMetafile(TMetafile(wmf));
        s.WriteMetafile(TMetafile(emf));
        s.WriteMetafile(TMetafile());
        s.WriteBitmap(TBitmap(bmp));
        s.WriteBitmap(TBitmap());
        s.WriteLongint(99);
    });
    TBufferedStream s(path, 4096, fmOpenRead);
    EXPECT_EQ(s.ReadByte(), 7);
    TMetafile first = s.ReadMetafile();
    EXPECT_EQ(first.Bytes(), wmf);
    EXPECT_FALSE(first.Enhanced());
    TMetafile second = s.ReadMetafile();
    EXPECT_EQ(second.Bytes(), emf);
    EXPECT_TRUE(second.Enhanced());
    EXPECT_TRUE(s.ReadMetafile().Empty());
    EXPECT_EQ(s.ReadBitmap().Bytes(), bmp);
    EXPECT_TRUE(s.ReadBitmap().Empty());
    EXPECT_EQ(s.ReadLongint(), 99);
}

TEST_F(BufferedStreamTest, GarbageGraphicsFailAsInvalidGraphics) {
    // The first record has a length of 14 over ten text bytes and a long. The second is a
    // placeable metafile whose first byte is replaced. Both must throw EInvalidGraphic, not
    // EReadError.
    for (const QByteArray& bytes :
         {TBytes().Long(14).Raw("1234567890").Long(1).Bytes(),
          TBytes().Long(104).Raw(PlaceableMetafile(100).replace(0, 1, "X")).Bytes()}) {
        TBufferedStream s(Dir.WriteFile("bad.bin", bytes), 4096, fmOpenRead);
        EXPECT_THROW(s.ReadMetafile(), EInvalidGraphic);
    }
    // A bitmap record of 16 bytes that does not start with BM.
    TBufferedStream s(Dir.WriteFile("bad.bin", TBytes().Long(16).Raw("XM").Raw(QByteArray(14, 0)).Bytes()),
                      4096, fmOpenRead);
    EXPECT_THROW(s.ReadBitmap(), EInvalidGraphic);
}

TEST_F(BufferedStreamTest, OlderMetafileRecordsReadWithEitherCount) {
    // Both kinds of record take 4 + count bytes; the metafile is the count's bytes
    // or four fewer.
    for (const QByteArray& metafile : {PlaceableMetafile(64), EnhancedMetafile(96)}) {
        const int size = int(metafile.size());
        QByteArray excluding = TBytes().Long(size).Raw(metafile).Long(1234).Bytes();
        QByteArray including = TBytes().Long(size + 4).Raw(metafile).Raw("PADD").Long(1234).Bytes();
        // The excluding record's count is the metafile size. The including one's count is four
        // more, followed by four padding bytes. Both must yield the metafile and leave the stream
        // at 1234.
        for (const QByteArray& record : {excluding, including}) {
            TBufferedStream s(Dir.WriteFile("old.bin", record), 4096, fmOpenRead);
            EXPECT_EQ(s.ReadMetafileCompat().Bytes(), metafile);
            EXPECT_EQ(s.ReadLongint(), 1234);
        }
    }
    // A count of 0 takes four bytes; a count of 4 is an empty metafile in a record of eight.
    TBufferedStream s(Dir.WriteFile("empty.bin", TBytes().Long(0).Long(4).Raw("PADD").Long(77).Bytes()), 4096,
                      fmOpenRead);
    EXPECT_TRUE(s.ReadMetafileCompat().Empty());
    EXPECT_TRUE(s.ReadMetafileCompat().Empty());
    EXPECT_EQ(s.ReadLongint(), 77);
}

TEST_F(BufferedStreamTest, LogicalPositionFollowsTheCaller) {
    // 10000 words make 20000 bytes. Seeking to 10 and writing one word leaves the position at 12,
    // which Seek(0, soCurrent) reports.
    QString path = Write([](TBufferedStream& s) {
        for (int i = 0; i < 10000; ++i)
            s.WriteWord(uint16_t(i));
        EXPECT_EQ(s.LogicalPosition(), 20000);
        s.Seek(10, TSeekOrigin::soBeginning);
        s.WriteWord(0xFFFF);
        EXPECT_EQ(s.Seek(0, TSeekOrigin::soCurrent), 12);
    });
    TBufferedStream s(path, 4096, fmOpenRead);
    // LogicalPosition counts the bytes read by the caller, not how far the buffer has read ahead.
    s.ReadByte();
    EXPECT_EQ(s.LogicalPosition(), 1);
    EXPECT_EQ(s.Seek(0, TSeekOrigin::soCurrent), 1);
    s.Seek(10, TSeekOrigin::soBeginning);
    EXPECT_EQ(s.ReadWord(), 0xFFFF);
    s.Seek(19998, TSeekOrigin::soBeginning);
    EXPECT_EQ(s.ReadWord(), 9999);
    EXPECT_EQ(s.Remaining(), 0);
}

TEST_F(BufferedStreamTest, ValuesWrittenBackLandWhereTheyWereAsked) {
    // Small buffers write out before the seek back; a large one holds the whole
    // file and takes the values in memory, a flush included.
    for (int32_t bufferSize : {16, 4096, 1 << 20}) {
        SCOPED_TRACE(bufferSize);
        QString path = Write(
            [](TBufferedStream& s) {
                for (int i = 0; i < 100000; ++i)
                    s.WriteWord(uint16_t(i));
                s.Seek(10, TSeekOrigin::soBeginning);
                s.WriteWord(0xFFFF);
                s.Flush();
                EXPECT_EQ(s.LogicalPosition(), 12);
                s.WriteString(QStringLiteral("over"));
                s.Seek(199998, TSeekOrigin::soBeginning);
                s.WriteLongint(-7);
                EXPECT_EQ(s.LogicalPosition(), 200002);
            },
            bufferSize);
        TBufferedStream s(path, 4096, fmOpenRead);
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(s.ReadWord(), i);
        EXPECT_EQ(s.ReadWord(), 0xFFFF);
        EXPECT_EQ(s.ReadString(), QStringLiteral("over"));
        for (int i = 10; i < 99999; ++i)
            ASSERT_EQ(s.ReadWord(), uint16_t(i));
        EXPECT_EQ(s.ReadLongint(), -7);
        EXPECT_EQ(s.Remaining(), 0);
    }
}

// Overwrite fills in values written before: in the pieces the stream holds, across
// the boundary of two of them too, or in the file once they were written out.
TEST_F(BufferedStreamTest, OverwrittenValuesLandWhereTheyWereAsked) {
    for (int32_t bufferSize : {4096, 1 << 20, 64 << 20}) {
        SCOPED_TRACE(bufferSize);
        const uint32_t marker = 0xA1B2C3D4;
        // Four-byte markers at the start, across 65536 (65534), across 196608 (196606), and over
        // the last four bytes (1999996).
        const std::vector<int64_t> positions = {0, 65534, 65536 + 131070, 1999996};
        QString path = Write(
            [&](TBufferedStream& s) {
                for (int i = 0; i < 1000000; ++i)
                    s.WriteWord(uint16_t(i));
                // Overwrite must not move the logical position, so the word written next lands at
                // 2000000.
                for (int64_t position : positions)
                    s.Overwrite(position, &marker, sizeof marker);
                EXPECT_EQ(s.LogicalPosition(), 2000000);
                s.WriteWord(7);
            },
            bufferSize);
        // The file is read only for its size. Every byte is then rebuilt from the words and
        // markers, so the comparison checks the content.
        QByteArray expected = Dir.ReadFile(QStringLiteral("stream.bin"));
        ASSERT_EQ(expected.size(), 2000002);
        for (int i = 0; i < 1000000; ++i) {
            const auto word = uint16_t(i);
            std::memcpy(expected.data() + 2 * i, &word, sizeof word);
        }
        for (int64_t position : positions)
            std::memcpy(expected.data() + position, &marker, sizeof marker);
        expected[2000000] = 7;
        expected[2000001] = 0;
        EXPECT_EQ(Dir.ReadFile(QStringLiteral("stream.bin")), expected);
    }
}

TEST_F(BufferedStreamTest, FailedWritesAreReported) {
    // /dev/full refuses every write, as a full disk does.
    TBufferedStream s(QStringLiteral("/dev/full"), 16, fmOpenWrite);
    s.WriteLongint(1); // only buffered
    try {
        for (int i = 0; i < 100; ++i)
            s.WriteLongint(i);
        ADD_FAILURE() << "wrote";
    } catch (const EWriteError& e) {
        // Which file and why.
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot write file /dev/full: No space left on device"));
    }
}

TEST_F(BufferedStreamTest, MissingFileFailsToOpen) {
    // Reading a missing file raises EFOpenError. Creating a file in a missing directory raises
    // EFCreateError.
    EXPECT_THROW(TBufferedStream(Dir.File(QStringLiteral("none")), 4096, fmOpenRead), EFOpenError);
    EXPECT_THROW(TBufferedStream(Dir.File(QStringLiteral("no/dir/x")), 4096, fmCreate), EFCreateError);
}

} // namespace
