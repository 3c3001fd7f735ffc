/*
 * Checks that TAudioConverter turns raw bytes of several formats into 16-bit mono samples at the
 * recognizer's rate. The converter keeps state between Convert calls: it holds back the last
 * sample and any partial frame until more bytes arrive.
 */
#include "platform/speech/AudioConverter.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

QAudioFormat AudioFormat(int rate, int channels, QAudioFormat::SampleFormat sampleFormat) {
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(sampleFormat);
    return format;
}

} // namespace

TEST(AudioConverter, SixteenKilohertzMonoPassesThroughOneSampleLate) {
    TAudioConverter converter(AudioFormat(16000, 1, QAudioFormat::Int16));
    const std::int16_t samples[] = {100, -200, 300, 32767};
    // Four bytes are two Int16 samples, and Convert answers all but the last. So {100, -200} gives
    // {100}, and the next call's {300, 32767} gives the held -200 and 300 while 32767 waits.
    const auto first = converter.Convert(reinterpret_cast<const char*>(samples), 4);
    const auto second = converter.Convert(reinterpret_cast<const char*>(samples + 2), 4);
    EXPECT_EQ(first, TAudioSource::TSamples({100}));
    EXPECT_EQ(second, TAudioSource::TSamples({-200, 300}));
}

TEST(AudioConverter, StereoFloatAt48KilohertzBecomesMono16Kilohertz) {
    TAudioConverter converter(AudioFormat(48000, 2, QAudioFormat::Float));
    // A second of a 440 Hz tone, louder in the left channel.
    std::vector<float> frames;
    for (int i = 0; i < 48000; ++i) {
        const float value = float(std::sin(2 * M_PI * 440 * i / 48000.0));
        frames.push_back(value * 0.75f);
        frames.push_back(value * 0.25f);
    }
    const char* bytes = reinterpret_cast<const char*>(frames.data());
    const qsizetype size = qsizetype(frames.size() * sizeof(float));
    // In pieces that split frames and samples.
    TAudioSource::TSamples result;
    // A step of 1001 bytes is not a multiple of 4 or 8, so pieces end inside samples and frames
    // and must be joined across calls.
    for (qsizetype start = 0; start < size; start += 1001) {
        const auto piece = converter.Convert(bytes + start, std::min<qsizetype>(1001, size - start));
        result.insert(result.end(), piece.begin(), piece.end());
    }
    ASSERT_NEAR(double(result.size()), 16000, 2);
    // Averaging 0.75 and 0.25 gives half the tone's amplitude, 0.5 * 32767. The 400 tolerance
    // covers resampling error, and the 2 above covers the held-back tail of 48000 / 3 samples.
    for (std::size_t i = 0; i < result.size(); i += 97)
        EXPECT_NEAR(result[i], 0.5 * 32767 * std::sin(2 * M_PI * 440 * double(i) / 16000), 400) << i;
}

TEST(AudioConverter, EightAndThirtyTwoBitSamplesScaleToSixteenBits) {
    TAudioConverter bytes(AudioFormat(16000, 1, QAudioFormat::UInt8));
    const unsigned char unsignedSamples[] = {0, 128, 255, 128};
    // UInt8 is centred on 128 and scaled by 256: 0 gives -32768, 128 gives 0 and 255 gives 127 *
    // 256 = 32512. The final 128 is held back.
    EXPECT_EQ(bytes.Convert(reinterpret_cast<const char*>(unsignedSamples), 4),
              TAudioSource::TSamples({-32768, 0, 32512}));
    TAudioConverter ints(AudioFormat(16000, 1, QAudioFormat::Int32));
    const std::int32_t intSamples[] = {65536 * 1000, -65536 * 2000, 0};
    // Int32 keeps its top 16 bits, so 65536 * 1000 gives 1000; the trailing 0 is held back.
    EXPECT_EQ(ints.Convert(reinterpret_cast<const char*>(intSamples), sizeof intSamples),
              TAudioSource::TSamples({1000, -2000}));
}
