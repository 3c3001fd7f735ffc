#pragma once

#include "platform/speech/AudioConverter.h"
#include "platform/speech/AudioSource.h"

#include <memory>

#include <QByteArray>

class QAudioSource;
class QIODevice;

// The microphone through Qt Multimedia: the chosen input device, or the system's
// default one when that is gone or none was chosen. The device's own format is
// converted when it cannot give 16 kHz mono 16-bit audio itself.
class TMicrophoneSource final : public TAudioSource {
public:
    // device: the id of a QAudioDevice; empty for the default input.
    explicit TMicrophoneSource(QByteArray device = {});
    ~TMicrophoneSource() override;

    bool Available() const override;
    void Start(TSamplesHandler onSamples) override;
    void Stop() override;

private:
    void ReadAvailable();

    QByteArray FDevice;
    std::unique_ptr<QAudioSource> FInput;
    std::unique_ptr<TAudioConverter> FConverter;
    QIODevice* FStream = nullptr;
    TSamplesHandler FOnSamples;
};
