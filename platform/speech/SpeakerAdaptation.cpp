/*
 * Adapts an acoustic model to one speaker by running the external Sphinx training tools over
 * recorded phrases, then saves the matrix that mllr_solve writes. Adapt works in a temporary
 * folder that is removed when it returns or throws. WriteCorpus writes wave files named
 * utterance0, utterance1 and so on, with their id list and transcripts. MakeFeatures turns those
 * into feature files, ConvertModel puts the model definition and mixture weights in the form the
 * tools read, CollectCounts runs bw, and SolveMllr runs mllr_solve. Each step reads the files of
 * the steps before it, so the order is fixed; a failing step raises ESpeechError or a file-open
 * error.
 */
#include "platform/speech/SpeakerAdaptation.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Format.h"
#include "platform/speech/ChantSR.h"
#include "platform/speech/MixtureWeights.h"
#include "platform/speech/WaveFile.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A tool that runs longer than this has hung.
constexpr int ToolTimeoutMs = 10 * 60 * 1000;
// How much of a failed tool's output the error shows.
constexpr qsizetype ToolMessageChars = 400;

QString Utterance(qsizetype index) {
    return QStringLiteral("utterance%1").arg(index);
}

QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(Format(SFOpenError, {fileName}));
    return file.readAll();
}

} // namespace

TSpeakerAdaptation::TSpeakerAdaptation(TSphinxModel model, QString toolDir)
    : FModel(std::move(model)), FToolDir(std::move(toolDir)) {}

QStringList TSpeakerAdaptation::TranscriptWords(const QString& text) {
    // Lower-cases the text, then splits it on every run of characters other than a to z and the
    // apostrophe. For example, "Don't stop, Bob!" gives don't, stop, bob; digits and other letters
    // split words too.
    static const QRegularExpression separators(QStringLiteral("[^a-z']+"));
    return text.toLower().split(separators, Qt::SkipEmptyParts);
}

// The tool name from folder, or from the PATH when folder is empty.
QString TSpeakerAdaptation::Tool(const QString& name, const QString& folder) const {
    // bw and mllr_solve are looked up in FToolDir; the other tools are looked up on the PATH.
    const QString program = folder.isEmpty() ? QStandardPaths::findExecutable(name)
                                             : QStandardPaths::findExecutable(name, {folder});
    if (program.isEmpty())
        throw ESpeechError(Format(SSpeechToolMissing, {name}));
    return program;
}

// Runs program with arguments, as they are (no shell), and waits for it.
void TSpeakerAdaptation::Run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    // Standard error is merged, so a failure's message is in the output read below. Standard input
    // is the null device, so a tool that reads it gets end of file instead of waiting.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    const QString name = QFileInfo(program).fileName();
    // This also fails at once when the program cannot be started; the error string then says why.
    if (!process.waitForFinished(ToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        throw ESpeechError(Format(SSpeechToolFailed, {name, process.errorString()}));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
        // Only the end of the output is shown, at most ToolMessageChars characters.
        throw ESpeechError(Format(SSpeechToolFailed, {name, output.right(ToolMessageChars)}));
    }
}

// The feature parameters the acoustic model was trained with ("-name value" lines).
QMap<QString, QString> TSpeakerAdaptation::FeatureParameters() const {
    QMap<QString, QString> parameters;
    const QString text = QString::fromUtf8(ReadAll(FModel.AcousticModel() + "/feat.params"));
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
        // A line such as "-lowerf 130" gives the key -lowerf and the value 130. Other lines are
        // ignored, and a later line for the same key replaces an earlier one.
        const QStringList parts = line.simplified().split(' ');
        if (parts.size() == 2 && parts[0].startsWith('-'))
            parameters.insert(parts[0], parts[1]);
    }
    return parameters;
}

// The recordings as wave files, their list and their transcripts.
void TSpeakerAdaptation::WriteCorpus(const std::vector<TTrainingRecording>& recordings,
                                     const QString& folder) const {
    QByteArray ids;
    QByteArray transcripts;
    for (qsizetype i = 0; i < qsizetype(recordings.size()); ++i) {
        WriteWaveFile(folder + '/' + Utterance(i) + ".wav", recordings[i].Samples);
        ids += Utterance(i).toUtf8() + '\n';
        const QString words = TranscriptWords(recordings[i].Text).join(' ');
        // Each line reads like "<s> hello world </s> (utterance0)", with the id matching the wave
        // file and the line in ids.
        transcripts += QStringLiteral("<s> %1 </s> (%2)\n").arg(words, Utterance(i)).toUtf8();
    }
    SaveFileAtomically(folder + "/ids", ids);
    SaveFileAtomically(folder + "/transcripts", transcripts);
}

void TSpeakerAdaptation::MakeFeatures(const QString& folder, qsizetype count) const {
    // The argfile makes the features match the model's training. -mswav reads the wave files, and
    // each id's .mfc file is written next to its .wav.
    Run(Tool("sphinx_fe", {}), {"-argfile", FModel.AcousticModel() + "/feat.params", "-samprate",
                                QString::number(TAudioSource::SampleRate), "-c", folder + "/ids", "-di",
                                folder, "-do", folder, "-ei", "wav", "-eo", "mfc", "-mswav", "yes"});
    // bw waits minutes for a feature file that does not come, so they are checked first.
    for (qsizetype i = 0; i < count; ++i)
        if (!QFileInfo::exists(folder + '/' + Utterance(i) + ".mfc"))
            throw ESpeechError(Format(SSpeechToolFailed, {"sphinx_fe", Utterance(i)}));
}

// The training tools read the model definition as text and the mixture weights in
// full; a recognition model may have both in compact forms only.
void TSpeakerAdaptation::ConvertModel(const QString& folder) const {
    Run(Tool("pocketsphinx_mdef_convert", {}),
        {"-text", FModel.AcousticModel() + "/mdef", folder + "/mdef.txt"});
    const QString mixtureWeights = FModel.AcousticModel() + "/mixture_weights";
    // A model that has a mixture_weights file gives it as it is; otherwise the file is written
    // from the model's sendump.
    if (QFileInfo::exists(mixtureWeights))
        QFile::copy(mixtureWeights, folder + "/mixture_weights");
    else
        WriteMixtureWeights(FModel.AcousticModel() + "/sendump", folder + "/mixture_weights");
}

void TSpeakerAdaptation::CollectCounts(const QString& folder) const {
    const QMap<QString, QString> features = FeatureParameters();
    const QString acoustic = FModel.AcousticModel();
    // The model parameter wraps in dots: ptm gives ".ptm.", and a model without one gives
    // ".cont.".
    QStringList arguments{"-moddeffn", folder + "/mdef.txt",
                          "-ts2cbfn",  '.' + features.value("-model", "cont") + '.',
                          "-meanfn",   acoustic + "/means",
                          "-varfn",    acoustic + "/variances",
                          "-mixwfn",   folder + "/mixture_weights",
                          "-tmatfn",   acoustic + "/transition_matrices",
                          "-dictfn",   FModel.Dictionary(),
                          "-fdictfn",  acoustic + "/noisedict",
                          "-ctlfn",    folder + "/ids",
                          "-lsnfn",    folder + "/transcripts",
                          "-cepdir",   folder,
                          "-cepext",   "mfc",
                          "-accumdir", folder + "/counts"};
    // Only the feature options the model's parameters name are passed, so bw reads the features as
    // they were made.
    for (const char* name : {"-feat", "-svspec", "-cmn", "-agc", "-varnorm"})
        if (features.contains(name))
            arguments << name << features.value(name);
    // bw writes its counts into this folder, so the folder must exist first.
    if (!QDir().mkpath(folder + "/counts"))
        throw ESpeechError(SSpeechTrainingFolder);
    Run(Tool("bw", FToolDir), arguments);
}

void TSpeakerAdaptation::SolveMllr(const QString& folder) const {
    const QString acoustic = FModel.AcousticModel();
    Run(Tool("mllr_solve", FToolDir),
        {"-meanfn", acoustic + "/means", "-varfn", acoustic + "/variances", "-outmllrfn",
         folder + "/mllr_matrix", "-accumdir", folder + "/counts"});
}

void TSpeakerAdaptation::Adapt(const std::vector<TTrainingRecording>& recordings,
                               const QString& mllrFile) const {
    // Without recordings, no tool is run.
    if (recordings.empty())
        throw ESpeechError(SSpeechNoRecordings);
    QTemporaryDir work;
    if (!work.isValid())
        throw ESpeechError(SSpeechTrainingFolder);
    WriteCorpus(recordings, work.path());
    MakeFeatures(work.path(), qsizetype(recordings.size()));
    ConvertModel(work.path());
    CollectCounts(work.path());
    SolveMllr(work.path());
    // The matrix is read before Adapt returns, because the work folder is removed with it.
    SaveFileAtomically(mllrFile, ReadAll(work.path() + "/mllr_matrix"));
}
