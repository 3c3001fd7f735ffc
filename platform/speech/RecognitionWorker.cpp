/*
 * Runs a pocketsphinx decoder over pieces of audio and splits the audio into phrases. Begin makes
 * or reuses the decoder and starts an utterance. Feed decodes each piece; when the decoder leaves
 * speech, it finishes that utterance and starts the next. End finishes the open utterance and
 * always signals Ended. A failure in Begin becomes the Failed signal, and while no utterance is
 * open, Feed drops the audio.
 */
#include "platform/speech/RecognitionWorker.h"

#include "platform/rtl/Format.h"
#include "platform/speech/ChantSR.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

void TRecognitionWorker::TDecoderFree::operator()(ps_decoder_s* decoder) const {
    ps_free(decoder);
}

TRecognitionWorker::TRecognitionWorker() {
    // pocketsphinx reports its progress on stderr; our own errors say what failed.
    err_set_logfp(nullptr);
}

TRecognitionWorker::~TRecognitionWorker() = default;

void TRecognitionWorker::MakeDecoder(const TSphinxModel& model) {
    FDecoder.reset();
    QStringList arguments{"-hmm", model.AcousticModel(), "-dict", model.Dictionary()};
    if (model.Grammar.isEmpty())
        arguments << "-lm" << model.LanguageModel();
    else
        arguments << "-jsgf" << model.Grammar;
    if (!model.Mllr.isEmpty())
        arguments << "-mllr" << model.Mllr;
    // The byte arrays hold the argument text while argv points into it and the parser reads it.
    std::vector<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    cmd_ln_t* config = cmd_ln_parse_r(nullptr, ps_args(), int32(argv.size()), argv.data(), TRUE);
    if (config) {
        FDecoder.reset(ps_init(config));
        cmd_ln_free_r(config); // the decoder keeps its own reference
    }
    // FModel names a model only while its decoder exists.
    if (!FDecoder) {
        FModel = {};
        throw ESpeechError(Format(SSpeechDecoderFailed, {model.ModelDir}));
    }
    FModel = model;
}

void TRecognitionWorker::Begin(const TSphinxModel& model) {
    try {
        // A recording with the same model keeps the loaded decoder.
        if (!FDecoder || !(FModel == model))
            MakeDecoder(model);
        // If the utterance cannot start, Feed ignores this recording's audio.
        FInUtterance = ps_start_utt(FDecoder.get()) == 0;
        FInSpeech = false;
    } catch (const Exception& e) {
        Q_EMIT Failed(e.Message());
    }
}

void TRecognitionWorker::Feed(const TAudioSource::TSamples& samples) {
    if (!FInUtterance)
        return;
    ps_process_raw(FDecoder.get(), samples.data(), samples.size(), FALSE, FALSE);
    const bool inSpeech = ps_get_in_speech(FDecoder.get());
    // A pause after speech ends a phrase.
    if (FInSpeech && !inSpeech) {
        FinishPhrase();
        FInUtterance = ps_start_utt(FDecoder.get()) == 0;
    }
    FInSpeech = inSpeech;
}

void TRecognitionWorker::End() {
    if (FInUtterance)
        FinishPhrase();
    FInSpeech = false;
    Q_EMIT Ended();
}

void TRecognitionWorker::FinishPhrase() {
    ps_end_utt(FDecoder.get());
    FInUtterance = false;
    int32 score = 0;
    const char* hypothesis = ps_get_hyp(FDecoder.get(), &score);
    // A missing or blank hypothesis is not reported.
    const QString text = hypothesis ? QString::fromUtf8(hypothesis).trimmed() : QString();
    if (!text.isEmpty())
        Q_EMIT Recognised(text);
}
