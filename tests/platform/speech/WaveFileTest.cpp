/*
 * Round-trips samples through WriteWaveFile and ReadWaveFile, then checks that truncated,
 * malformed or missing files are refused with errors.
 */
#include "platform/speech/WaveFile.h"

#include "platform/speech/ChantSR.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

TEST(WaveFile, WrittenSamplesReadBack) {
    TempDir dir;
    const TAudioSource::TSamples samples{0, 1, -1, 32767, -32768, 1234};
    WriteWaveFile(dir.File("a.wav"), samples);
    const auto read = ReadWaveFile(dir.File("a.wav"));
    // The converter holds back the last sample.
    EXPECT_EQ(read, TAudioSource::TSamples(samples.begin(), samples.end() - 1));
    // The file is a canonical 44-byte header, then 2 bytes per 16-bit sample.
    EXPECT_EQ(dir.ReadFile("a.wav").size(), 44 + qsizetype(samples.size()) * 2);
}

TEST(WaveFile, DamagedFilesAreRefused) {
    TempDir dir;
    WriteWaveFile(dir.File("a.wav"), TAudioSource::TSamples(100, 7));
    const QByteArray good = dir.ReadFile("a.wav");
    QByteArray badFormat = good;
    // Offset 34 is the bits-per-sample field of the canonical header.
    badFormat[34] = 12; // 12 bits a sample
    // The cases are truncations at 0, 11, 30 and 60 bytes, an unsupported sample size, and a
    // header with no format chunk whose data chunk claims far more bytes than follow.
    const QByteArray cases[] = {QByteArray(),  good.left(11),
                                good.left(30), good.left(60),
                                badFormat,     QByteArray("RIFF\0\0\0\0WAVEdata\xff\xff\xff\x7f", 20)};
    for (const QByteArray& bytes : cases) {
        dir.WriteFile("bad.wav", bytes);
        EXPECT_THROW(ReadWaveFile(dir.File("bad.wav")), ESpeechError) << bytes.size();
    }
    // A missing file fails on opening, with EFOpenError rather than ESpeechError.
    EXPECT_THROW(ReadWaveFile(dir.File("missing.wav")), EFOpenError);
}
