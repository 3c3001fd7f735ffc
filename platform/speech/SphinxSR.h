#pragma once

#include "platform/speech/AudioSource.h"
#include "platform/speech/ChantSR.h"
#include "platform/speech/SpeakerProfiles.h"
#include "platform/speech/SphinxModel.h"

#include <functional>
#include <map>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QWidget>

class TRecognitionWorker;

// Where TSphinxSR finds its model, tools and users.
struct TSphinxSettings {
    QString ModelDir = DefaultSphinxModelDir;
    // A JSGF grammar to recognise in place of dictation; empty for dictation.
    QString Grammar;
    // The users' folder; by default "speech" in the user's data folder.
    QString ProfileDir;
    // Where bw and mllr_solve are.
    QString ToolDir;

    // The settings of the installed model and tools, the users in the user's data folder.
    static TSphinxSettings Defaults();
};

// The speech-recognition kit over pocketsphinx: audio from the microphone (or the
// source the factory makes) is decoded on a worker thread; each phrase, ended by
// a pause or by StopRecording, reaches the callbacks on the user-interface thread.
// The users are TSpeakerProfiles; recognition uses the current user's adaptation.
// The chosen microphone is kept in the file "microphone" of the users' folder.
class TSphinxSR : public QObject, public TChantSR {
    Q_OBJECT

public:
    using TSourceFactory = std::function<std::unique_ptr<TAudioSource>(const QByteArray& device)>;

    // makeSource makes the audio source of a microphone (by its QAudioDevice id);
    // by default a TMicrophoneSource.
    explicit TSphinxSR(TSphinxSettings settings = TSphinxSettings::Defaults(), TSourceFactory makeSource = {},
                       QObject* parent = nullptr);
    ~TSphinxSR() override;

    QString GetSREngine() const override;
    bool HasMicrophone() const override;
    QString EngineProblem() const override;
    void SetSRhWndOwner(QWidget* owner) override;
    QWidget* GetSRhWndOwner() const override;
    void RegisterSRCallback(int id, TSRCallback callback) override;
    void UnregisterSRCallback(int id) override;
    void StartRecording() override;
    void StopRecording() override;
    void ShowSRDialog(int code, QWidget* owner) override;
    QStringList GetSpeakers() const override;
    void AddSpeaker(const QString& name) override;
    void DeleteSpeaker(const QString& name) override;
    QString GetSpeaker() const override;
    void SetSpeaker(const QString& name) override;

    bool Recording() const { return FRecording; }
    // The microphone's QAudioDevice id; empty for the default input.
    QByteArray Microphone() const;

Q_SIGNALS:
    // Every phrase of the recording StopRecording ended has been delivered (also
    // after a StartRecording that failed to open the microphone).
    void RecordingDone();

private:
    TSphinxModel Model() const;
    void Deliver(const QString& text);
    void ReportFailure(const QString& message);
    void SetUpMicrophone(QWidget* owner);
    void Train(QWidget* owner);

    TSphinxSettings FSettings;
    TSourceFactory FMakeSource;
    TSpeakerProfiles FProfiles;
    QPointer<QWidget> FOwner;
    std::map<int, TSRCallback> FCallbacks;
    std::unique_ptr<TAudioSource> FSource;
    bool FRecording = false;
    QThread FThread;
    std::unique_ptr<TRecognitionWorker> FWorker;
};
