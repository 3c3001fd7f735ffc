#pragma once

#include "platform/speech/AudioSource.h"
#include "platform/speech/SphinxModel.h"

#include <vector>

#include <QMap>
#include <QString>
#include <QStringList>

inline constexpr const char* SSpeechToolMissing = "The training program %s was not found.";
inline constexpr const char* SSpeechToolFailed = "The training program %s failed: %s";
inline constexpr const char* SSpeechNoRecordings = "There are no recordings to train with.";
inline constexpr const char* SSpeechTrainingFolder = "The training could not make its working folder.";

// One sentence the user read for the training, and the recording of it.
struct TTrainingRecording {
    QString Text;
    TAudioSource::TSamples Samples;
};

// Adapts the acoustic model to one speaker (MLLR) with the training tools: sphinx_fe
// makes the features of the recordings, bw collects the model's counts over them
// along their transcripts, mllr_solve makes the transformation that recognition
// applies. Takes seconds: run it off the user-interface thread.
class TSpeakerAdaptation {
public:
    // Where Debian puts bw and mllr_solve; sphinx_fe and pocketsphinx_mdef_convert
    // are found on the PATH.
    static constexpr const char* DefaultToolDir = "/usr/lib/sphinxtrain";

    explicit TSpeakerAdaptation(TSphinxModel model, QString toolDir = DefaultToolDir);

    // Makes the adaptation for recordings and writes it as mllrFile. Raises
    // ESpeechError when a tool is missing or fails; mllrFile is then unchanged.
    void Adapt(const std::vector<TTrainingRecording>& recordings, const QString& mllrFile) const;

    // The words of a sentence as the dictionary spells them.
    static QStringList TranscriptWords(const QString& text);

private:
    QString Tool(const QString& name, const QString& folder) const;
    void Run(const QString& program, const QStringList& arguments) const;
    QMap<QString, QString> FeatureParameters() const;
    void WriteCorpus(const std::vector<TTrainingRecording>& recordings, const QString& folder) const;
    void MakeFeatures(const QString& folder, qsizetype count) const;
    void ConvertModel(const QString& folder) const;
    void CollectCounts(const QString& folder) const;
    void SolveMllr(const QString& folder) const;

    TSphinxModel FModel;
    QString FToolDir;
};
