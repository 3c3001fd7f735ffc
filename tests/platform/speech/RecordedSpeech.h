#pragma once

#include "platform/speech/AudioSource.h"

#include <deque>
#include <memory>

#include <QString>
#include <QStringList>

class TSphinxSR;

// Speech made by flite's 16 kHz voice, read back as the recognizer's samples.
TAudioSource::TSamples SpokenSamples(const QString& text, const QString& folder);

// Recordings waiting to be "heard", in order.
using TRecordingQueue = std::deque<TAudioSource::TSamples>;

// An audio source that stands in for the microphone: each Start delivers the next
// queued recording, in pieces as a microphone would, between short silences.
class TRecordedSource final : public TAudioSource {
public:
    explicit TRecordedSource(std::shared_ptr<TRecordingQueue> queue) : FQueue(std::move(queue)) {}

    bool Available() const override { return true; }
    void Start(TSamplesHandler onSamples) override;
    void Stop() override {}

private:
    std::shared_ptr<TRecordingQueue> FQueue;
};

// Word error rate of hypothesis against reference, in percent (case-blind).
double WordErrorRate(const QString& reference, const QString& hypothesis);

// Longest a recording may take to decode, model loading included (the sanitizers are slow).
inline constexpr int DecodeTimeoutMs = 300000;

// Records once with speech (whose source plays the next queued recording) and
// answers the phrases it delivered.
QStringList HearRecording(TSphinxSR& speech);
