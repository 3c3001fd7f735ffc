#pragma once

#include "platform/speech/AudioSource.h"

#include <QAudioFormat>

// Turns audio of any rate, channel count and sample format Qt knows into the
// recognizer's 16 kHz mono 16-bit samples: channels are averaged, the rate is
// changed by linear interpolation. The audio may come in pieces of any size
// (even in the middle of a frame); the converter carries what it needs across.
class TAudioConverter {
public:
    explicit TAudioConverter(const QAudioFormat& format);

    TAudioSource::TSamples Convert(const char* data, qsizetype size);

private:
    double Channel(const char* sample) const;
    std::vector<double> Frames(const char* data, qsizetype size);
    TAudioSource::TSamples Resample(const std::vector<double>& frames);

    QAudioFormat FFormat;
    QByteArray FPartialFrame;
    // Position of the next output sample in the input frames, from the first frame
    // of the next piece; -1 is the last frame of the previous piece.
    double FPosition = 0;
    double FLastFrame = 0;
};
