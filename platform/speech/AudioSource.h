#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Where the recognizer's audio comes from: the microphone, or in tests recorded
// speech. The audio is 16 kHz mono 16-bit samples.
class TAudioSource {
public:
    using TSamples = std::vector<std::int16_t>;
    using TSamplesHandler = std::function<void(const TSamples& samples)>;

    static constexpr int SampleRate = 16000;

    virtual ~TAudioSource() = default;

    // Whether there is audio to listen to (a microphone is connected).
    virtual bool Available() const = 0;

    // Delivers the audio from now on to onSamples, on the thread that called Start,
    // until Stop; when Stop returns, no more audio arrives. Raises ESpeechError
    // when the device cannot be opened.
    virtual void Start(TSamplesHandler onSamples) = 0;
    virtual void Stop() = 0;
};
