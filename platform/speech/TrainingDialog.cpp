/*
 * Walks one user through the training sentences. The count of finished recordings in FRecordings
 * is the index of the sentence shown; ShowSentence derives the labels and buttons from it after
 * each change. Train runs the adapter on a QThread over FRecordings, and the thread's finished
 * signal brings TrainingFinished back on the dialog's thread. While that thread exists, Close is
 * disabled, reject is ignored and the destructor waits for it.
 */
#include "platform/speech/TrainingDialog.h"

#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"

#include <utility>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

QStringList TTrainingDialog::Sentences() {
    return {
        QStringLiteral("The sun was warm on the garden wall."),
        QStringLiteral("Please print three copies of this card."),
        QStringLiteral("We will meet at the station after lunch."),
        QStringLiteral("A small boat sailed across the quiet lake."),
        QStringLiteral("Open the window and let the fresh air in."),
    };
}

TTrainingDialog::TTrainingDialog(std::unique_ptr<TAudioSource> source, QStringList sentences, TAdapter adapt,
                                 QWidget* parent)
    : QDialog(parent), Progress(new QLabel(this)), Sentence(new QLabel(this)), Status(new QLabel(this)),
      Record(new QPushButton(this)), Train(new QPushButton(tr("&Train"), this)),
      Close(new QPushButton(tr("Cancel"), this)), FSource(std::move(source)),
      FSentences(std::move(sentences)), FAdapt(std::move(adapt)) {
    setWindowTitle(tr("Train Speech Recognition"));
    QFont big = Sentence->font();
    // The sentence is shown at one and a half times the dialog's font size.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    Sentence->setFont(big);
    Sentence->setWordWrap(true);
    Status->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Record);
    buttons->addStretch();
    buttons->addWidget(Train);
    buttons->addWidget(Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Progress);
    layout->addWidget(Sentence);
    layout->addWidget(Status);
    layout->addLayout(buttons);
    connect(Record, &QPushButton::clicked, this,
            [this] { RunEventHandler(this, [this] { RecordClick(); }); });
    connect(Train, &QPushButton::clicked, this, [this] { RunEventHandler(this, [this] { TrainClick(); }); });
    connect(Close, &QPushButton::clicked, this, &TTrainingDialog::reject);
    ShowSentence();
}

TTrainingDialog::~TTrainingDialog() {
    if (FSource)
        FSource->Stop();
    if (FTraining)
        FTraining->wait();
}

void TTrainingDialog::ShowSentence() {
    // Example: with 2 of 5 sentences recorded, the dialog shows "Sentence 3 of 5" and
    // FSentences[2]; at 5, done is true and the sentence is blank.
    const auto index = qsizetype(FRecordings.size());
    const bool done = index >= FSentences.size();
    Progress->setText(done ? QString() : tr("Sentence %1 of %2").arg(index + 1).arg(FSentences.size()));
    Sentence->setText(done ? QString() : FSentences[index]);
    Status->setText(
        done ? tr("Every sentence is recorded. Choose Train to adapt the recognition to your voice.")
             : tr("Choose Record, read the sentence aloud, then choose Stop."));
    Record->setText(tr("&Record"));
    // Disabling Record once all sentences are recorded keeps FRecordings unchanged while the
    // training thread reads it.
    Record->setEnabled(!done);
    Train->setEnabled(done && !FTraining);
}

void TTrainingDialog::RecordClick() {
    if (FRecording)
        StopRecording();
    else
        StartRecording();
}

void TTrainingDialog::StartRecording() {
    // Each take starts with an empty buffer, so a new take never carries samples from the last
    // one.
    FSamples.clear();
    FRecording = true;
    Record->setText(tr("&Stop"));
    FSource->Start([this](const TAudioSource::TSamples& samples) {
        // The blocks are appended in the order the source delivers them.
        FSamples.insert(FSamples.end(), samples.begin(), samples.end());
    });
}

void TTrainingDialog::StopRecording() {
    FSource->Stop();
    FRecording = false;
    // The take is paired with the sentence at the current index, then the index moves on by one.
    FRecordings.push_back({FSentences[qsizetype(FRecordings.size())], std::move(FSamples)});
    // The moved-from buffer is cleared so it is left empty for the next take.
    FSamples.clear();
    ShowSentence();
}

void TTrainingDialog::TrainClick() {
    Train->setEnabled(false);
    Close->setEnabled(false);
    Status->setText(tr("Training... This takes a moment."));
    // Clears the message of an earlier failed run so a retry that succeeds is seen as success.
    FTrainingError.clear();
    // The thread reads FRecordings and writes FTrainingError; the dialog reads the error only
    // after the thread has finished.
    FTraining.reset(QThread::create([this] {
        try {
            FAdapt(FRecordings);
        } catch (const Exception& e) {
            FTrainingError = e.Message();
        } catch (const std::exception& e) {
            FTrainingError = QString::fromLocal8Bit(e.what());
        }
    }));
    connect(FTraining.get(), &QThread::finished, this,
            [this] { RunEventHandler(this, [this] { TrainingFinished(); }); });
    FTraining->start();
}

void TTrainingDialog::TrainingFinished() {
    // wait makes sure the thread has fully returned before the QThread object is deleted.
    FTraining->wait();
    FTraining.reset();
    Close->setEnabled(true);
    Q_EMIT TrainingEnded();
    // An empty message means the adapter returned normally, and the dialog closes as accepted.
    if (FTrainingError.isEmpty()) {
        accept();
        return;
    }
    // On failure the message is shown and the recordings are kept, so Train can be tried again.
    Status->setText(FTrainingError);
    Train->setEnabled(true);
}

void TTrainingDialog::reject() {
    // The training's thread works on this dialog's recordings until it ends.
    if (!FTraining)
        QDialog::reject();
}
