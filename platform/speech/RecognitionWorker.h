#pragma once

#include "platform/speech/AudioSource.h"
#include "platform/speech/SphinxModel.h"

#include <memory>

#include <QObject>

struct ps_decoder_s;

// The recognizer's side of the worker thread: it decodes the audio of one
// recording after another with pocketsphinx and reports each phrase when the
// speaker pauses, and the last one when the recording ends. Its methods run on the
// worker thread (the owner invokes them queued, in order); its signals reach the
// owner's thread queued.
class TRecognitionWorker : public QObject {
    Q_OBJECT

public:
    TRecognitionWorker();
    ~TRecognitionWorker() override;

    // A recording begins: the decoder is made for model unless the one in use is.
    void Begin(const TSphinxModel& model);
    void Feed(const TAudioSource::TSamples& samples);
    void End();

Q_SIGNALS:
    void Recognised(const QString& text);
    void Failed(const QString& message);
    // The recording's last phrase has been reported.
    void Ended();

private:
    struct TDecoderFree {
        void operator()(ps_decoder_s* decoder) const;
    };

    void MakeDecoder(const TSphinxModel& model);
    void FinishPhrase();

    std::unique_ptr<ps_decoder_s, TDecoderFree> FDecoder;
    TSphinxModel FModel;
    bool FInUtterance = false;
    bool FInSpeech = false;
};
