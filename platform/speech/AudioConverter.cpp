/*
 * Converts raw audio bytes in the format given at construction into 16 kHz mono 16-bit samples,
 * one piece at a time. Convert runs Frames first. Frames joins the piece to the bytes left from
 * the previous one, averages the channels of each whole frame and keeps the rest. Resample then
 * interpolates those frames at the target rate and carries its position and the last frame into
 * the next call, so one converter must see a stream's pieces in order.
 */
#include "platform/speech/AudioConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

TAudioConverter::TAudioConverter(const QAudioFormat& format) : FFormat(format) {}

// One sample as a value in the range of a 16-bit sample.
double TAudioConverter::Channel(const char* sample) const {
    switch (FFormat.sampleFormat()) {
    case QAudioFormat::UInt8:
        // 8-bit samples are centred on 128: 255 gives 127 * 256 = 32512, and 0 gives -32768.
        return (static_cast<unsigned char>(*sample) - 128) * 256.0;
    case QAudioFormat::Int16: {
        std::int16_t value;
        std::memcpy(&value, sample, sizeof value);
        return value;
    }
    case QAudioFormat::Int32: {
        std::int32_t value;
        std::memcpy(&value, sample, sizeof value);
        return value / 65536.0;
    }
    case QAudioFormat::Float: {
        float value;
        std::memcpy(&value, sample, sizeof value);
        return value * 32767.0;
    }
    default:
        return 0;
    }
}

std::vector<double> TAudioConverter::Frames(const char* data, qsizetype size) {
    const int frameBytes = FFormat.bytesPerFrame();
    const int sampleBytes = FFormat.bytesPerSample();
    std::vector<double> frames;
    if (frameBytes <= 0)
        return frames;
    // Bytes left from the last piece come first. For example, stereo Int16 has 4-byte frames, so
    // 10 bytes give 2 frames and 2 bytes wait for the next piece.
    FPartialFrame.append(data, size);
    const qsizetype count = FPartialFrame.size() / frameBytes;
    frames.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const char* frame = FPartialFrame.constData() + i * frameBytes;
        double sum = 0;
        for (int channel = 0; channel < FFormat.channelCount(); ++channel)
            sum += Channel(frame + channel * sampleBytes);
        frames.push_back(sum / FFormat.channelCount());
    }
    FPartialFrame.remove(0, count * frameBytes);
    return frames;
}

TAudioSource::TSamples TAudioConverter::Resample(const std::vector<double>& frames) {
    TAudioSource::TSamples samples;
    if (frames.empty())
        return samples;
    // Input frames per output sample: 48 kHz gives 3, and 8 kHz gives 0.5.
    const double step = double(FFormat.sampleRate()) / TAudioSource::SampleRate;
    const auto n = static_cast<qsizetype>(frames.size());
    const auto frameAt = [&](qsizetype i) { return i < 0 ? FLastFrame : frames[i]; };
    double position = FPosition;
    // A sample needs the frame after it in this piece, so later positions wait. With 4 frames and
    // a step of 3, only position 0 is made, and FPosition becomes 3 - 4 = -1, which the next call
    // reads from FLastFrame.
    while (std::floor(position) + 1 < n) {
        const auto i = static_cast<qsizetype>(std::floor(position));
        const double fraction = position - i;
        const double value = frameAt(i) * (1 - fraction) + frameAt(i + 1) * fraction;
        samples.push_back(static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L)));
        position += step;
    }
    FPosition = position - n;
    FLastFrame = frames.back();
    return samples;
}

TAudioSource::TSamples TAudioConverter::Convert(const char* data, qsizetype size) {
    return Resample(Frames(data, size));
}
