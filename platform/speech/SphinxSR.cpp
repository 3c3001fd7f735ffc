/*
 * Runs recognition on a TRecognitionWorker that lives on FThread. StartRecording queues Begin with
 * the current model, then starts an audio source whose callback queues each block of samples as
 * Feed; StopRecording stops the source and queues End. The worker's Recognised, Failed and Ended
 * signals come back on this object's thread, where Deliver, ReportFailure and RecordingDone handle
 * them. User calls pass straight to TSpeakerProfiles, and Train runs a TSpeakerAdaptation that
 * writes the current user's adaptation file.
 */
#include "platform/speech/SphinxSR.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"
#include "platform/speech/MicrophoneSetupDialog.h"
#include "platform/speech/MicrophoneSource.h"
#include "platform/speech/RecognitionWorker.h"
#include "platform/speech/SpeakerAdaptation.h"
#include "platform/speech/TrainingDialog.h"

#include <utility>

#include <QFile>
#include <QStandardPaths>

namespace {

constexpr const char* EngineName = "PocketSphinx (US English)";

} // namespace

TSphinxSettings TSphinxSettings::Defaults() {
    TSphinxSettings settings;
    settings.ProfileDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/speech";
    settings.ToolDir = TSpeakerAdaptation::DefaultToolDir;
    return settings;
}

TSphinxSR::TSphinxSR(TSphinxSettings settings, TSourceFactory makeSource, QObject* parent)
    : QObject(parent), FSettings(std::move(settings)), FMakeSource(std::move(makeSource)),
      FProfiles(FSettings.ProfileDir), FWorker(std::make_unique<TRecognitionWorker>()) {
    // Without a factory, each source is a TMicrophoneSource for the given device id.
    if (!FMakeSource)
        FMakeSource = [](const QByteArray& device) { return std::make_unique<TMicrophoneSource>(device); };
    // The worker is moved before the thread starts, so its queued calls run only on FThread.
    FWorker->moveToThread(&FThread);
    connect(FWorker.get(), &TRecognitionWorker::Recognised, this, &TSphinxSR::Deliver);
    connect(FWorker.get(), &TRecognitionWorker::Failed, this, &TSphinxSR::ReportFailure);
    connect(FWorker.get(), &TRecognitionWorker::Ended, this, &TSphinxSR::RecordingDone);
    FThread.start();
}

TSphinxSR::~TSphinxSR() {
    // Stopping the source first means no further samples are queued while the thread winds down.
    if (FSource)
        FSource->Stop();
    // FWorker is declared after FThread, so it is destroyed first, once the thread has already
    // finished.
    FThread.quit();
    FThread.wait();
}

QString TSphinxSR::GetSREngine() const {
    if (!EngineProblem().isEmpty())
        return {};
    return EngineName;
}

bool TSphinxSR::HasMicrophone() const {
    // Makes a fresh source for the chosen device just to ask whether it is available.
    return FMakeSource(Microphone())->Available();
}

// The microphone first: it is what a user can most easily mend.
QString TSphinxSR::EngineProblem() const {
    if (!HasMicrophone())
        return QString::fromUtf8(SSpeechNoMicrophone);
    const QString missing = Model().MissingFile();
    if (!missing.isEmpty())
        return Format(SSpeechModelIncomplete, {missing});
    return {};
}

void TSphinxSR::SetSRhWndOwner(QWidget* owner) {
    FOwner = owner;
}

QWidget* TSphinxSR::GetSRhWndOwner() const {
    return FOwner;
}

void TSphinxSR::RegisterSRCallback(int id, TSRCallback callback) {
    FCallbacks[id] = std::move(callback);
}

void TSphinxSR::UnregisterSRCallback(int id) {
    FCallbacks.erase(id);
}

TSphinxModel TSphinxSR::Model() const {
    // The profiles are read only when the model folder is complete; otherwise Mllr stays empty.
    TSphinxModel model{FSettings.ModelDir, FSettings.Grammar, {}};
    if (model.Complete())
        model.Mllr = FProfiles.CurrentAdaptation();
    return model;
}

void TSphinxSR::StartRecording() {
    // A second StartRecording while recording does nothing.
    if (FRecording)
        return;
    const QString problem = EngineProblem();
    if (!problem.isEmpty())
        throw ESpeechError(problem);
    TRecognitionWorker* worker = FWorker.get();
    // Begin is queued before the source starts, so it reaches the worker ahead of the first Feed;
    // the model is captured now, so a speaker change takes effect only at the next recording.
    QMetaObject::invokeMethod(
        worker, [worker, model = Model()] { worker->Begin(model); }, Qt::QueuedConnection);
    FSource = FMakeSource(Microphone());
    try {
        // Each block of samples is copied into the queued call, as the source may reuse its
        // buffer.
        FSource->Start([worker](const TAudioSource::TSamples& samples) {
            QMetaObject::invokeMethod(
                worker, [worker, samples] { worker->Feed(samples); }, Qt::QueuedConnection);
        });
    } catch (...) {
        // The recording that began ends with nothing heard.
        FSource.reset();
        // Queuing End lets the worker close the recording it began, so RecordingDone still follows
        // a failed start.
        QMetaObject::invokeMethod(
            worker, [worker] { worker->End(); }, Qt::QueuedConnection);
        throw;
    }
    FRecording = true;
}

void TSphinxSR::StopRecording() {
    if (!FRecording)
        return;
    // The source is stopped before End is queued, so no samples arrive after it.
    FSource->Stop();
    FSource.reset();
    FRecording = false;
    TRecognitionWorker* worker = FWorker.get();
    QMetaObject::invokeMethod(
        worker, [worker] { worker->End(); }, Qt::QueuedConnection);
}

void TSphinxSR::Deliver(const QString& text) {
    // A callback may unregister itself or others.
    const std::map<int, TSRCallback> callbacks = FCallbacks;
    for (const auto& [id, callback] : callbacks)
        RunEventHandler(this, [&text, &callback = callback] { callback(text); });
}

void TSphinxSR::ReportFailure(const QString& message) {
    // The worker's error message is raised as an ESpeechError inside RunEventHandler.
    RunEventHandler(this, [&] { throw ESpeechError(message); });
}

void TSphinxSR::ShowSRDialog(int code, QWidget* owner) {
    // FOwner is a QPointer, so it is null once the owner widget is destroyed.
    if (!owner)
        owner = FOwner;
    if (code == SRDialogMicrophoneSetup)
        SetUpMicrophone(owner);
    else if (code == SRDialogTraining)
        Train(owner);
    else
        throw ESpeechError(Format(SSpeechUnknownDialog, {code}));
}

QByteArray TSphinxSR::Microphone() const {
    QFile file(FSettings.ProfileDir + "/microphone");
    // No file or an unreadable one gives an empty id, which selects the default input.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TSphinxSR::SetUpMicrophone(QWidget* owner) {
    TMicrophoneSetupDialog dialog(FMakeSource, Microphone(), owner);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The profile folder may not exist yet when the microphone is first chosen.
    QDir().mkpath(FSettings.ProfileDir);
    SaveFileAtomically(FSettings.ProfileDir + "/microphone", dialog.SelectedDevice());
}

void TSphinxSR::Train(QWidget* owner) {
    // The target file is fixed when the dialog opens, for the user current at that moment.
    const QString mllrFile = FProfiles.AdaptationFile(FProfiles.Current());
    // Adapts the base model, with no grammar and no earlier adaptation.
    TSpeakerAdaptation adaptation({FSettings.ModelDir, {}, {}}, FSettings.ToolDir);
    TTrainingDialog dialog(
        FMakeSource(Microphone()), TTrainingDialog::Sentences(),
        [adaptation, mllrFile](const std::vector<TTrainingRecording>& recordings) {
            adaptation.Adapt(recordings, mllrFile);
        },
        owner);
    dialog.exec();
}

QStringList TSphinxSR::GetSpeakers() const {
    return FProfiles.Speakers();
}

void TSphinxSR::AddSpeaker(const QString& name) {
    FProfiles.Add(name);
}

void TSphinxSR::DeleteSpeaker(const QString& name) {
    FProfiles.Delete(name);
}

QString TSphinxSR::GetSpeaker() const {
    return FProfiles.Current();
}

void TSphinxSR::SetSpeaker(const QString& name) {
    FProfiles.SetCurrent(name);
}
