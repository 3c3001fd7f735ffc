#pragma once

#include "platform/speech/AudioSource.h"
#include "platform/speech/SpeakerAdaptation.h"

#include <functional>
#include <memory>
#include <vector>

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QThread;

// Training of one user: the user reads the sentences shown one by one, each
// recorded between Record and Stop; Train then adapts the recognition to the
// recordings (off the user-interface thread) and closes the dialog when done.
class TTrainingDialog : public QDialog {
    Q_OBJECT

public:
    // Adapts the recognition to the recordings; runs on a thread of its own and
    // raises ESpeechError when it fails.
    using TAdapter = std::function<void(const std::vector<TTrainingRecording>& recordings)>;

    // The sentences the training asks for: short, with the common sounds of English.
    static QStringList Sentences();

    TTrainingDialog(std::unique_ptr<TAudioSource> source, QStringList sentences, TAdapter adapt,
                    QWidget* parent);
    ~TTrainingDialog() override;

    void reject() override;

    QLabel* Progress;
    QLabel* Sentence;
    QLabel* Status;
    QPushButton* Record;
    QPushButton* Train;
    QPushButton* Close;

    // Signalled when a training run ended, well or not.
    Q_SIGNAL void TrainingEnded();

private:
    void RecordClick();
    void StartRecording();
    void StopRecording();
    void ShowSentence();
    void TrainClick();
    void TrainingFinished();

    std::unique_ptr<TAudioSource> FSource;
    QStringList FSentences;
    TAdapter FAdapt;
    std::vector<TTrainingRecording> FRecordings;
    TAudioSource::TSamples FSamples;
    bool FRecording = false;
    std::unique_ptr<QThread> FTraining;
    QString FTrainingError;
};
