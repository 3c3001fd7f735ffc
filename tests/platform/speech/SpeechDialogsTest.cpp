/*
 * Drives TMicrophoneSetupDialog and TTrainingDialog through their widgets, using audio sources
 * that replay fixed samples. The training tests click Record twice per sentence to start and stop,
 * click Train, and wait for TrainingEnded. The last test trains a real speaker adaptation from
 * flite speech, then checks that TSphinxSR recognises with it.
 */
#include "RecordedSpeech.h"
#include "platform/speech/MicrophoneSetupDialog.h"
#include "platform/speech/SphinxSR.h"
#include "platform/speech/TrainingDialog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <iostream>

#include <QAudioDevice>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMediaDevices>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Each training run may take up to ten minutes.
constexpr int TrainingTimeoutMs = 600000;

std::unique_ptr<TAudioSource> Recorded(std::shared_ptr<TRecordingQueue> queue) {
    return std::make_unique<TRecordedSource>(std::move(queue));
}

} // namespace

TEST(MicrophoneSetupDialog, LevelMeterShowsTheLoudestSampleOfTheChosenDevice) {
    // A microphone that hears one piece of sound when started.
    class TOnePiece final : public TAudioSource {
    public:
        bool Available() const override { return true; }
        void Start(TSamplesHandler onSamples) override {
            // This is 1600 samples of 100 with one peak of -16384, half of full scale, so the
            // meter should read 50.
            TSamples piece(1600, 100);
            piece[800] = -16384;
            onSamples(piece);
        }
        void Stop() override {}
    };
    QByteArray asked = "none";
    TMicrophoneSetupDialog dialog(
        [&](const QByteArray& device) {
            asked = device;
            return std::make_unique<TOnePiece>();
        },
        "unknown device", nullptr);
    // Before the dialog is shown, no source has been made and the meter stays at zero.
    EXPECT_EQ(dialog.Level->value(), 0);
    EXPECT_EQ(asked, "none");
    dialog.show();
    // Showing the dialog asks the factory for a source on the device the dialog has selected.
    EXPECT_EQ(asked, dialog.SelectedDevice());
    EXPECT_EQ(dialog.Level->value(), 50);
    // The device list has one entry for each audio input Qt reports.
    EXPECT_EQ(dialog.Device->count(), QMediaDevices::audioInputs().size());
}

TEST(TrainingDialog, SentencesAreRecordedOneByOne) {
    auto queue = std::make_shared<TRecordingQueue>();
    for (int i = 1; i <= 3; ++i)
        queue->push_back(TAudioSource::TSamples(100, std::int16_t(i)));
    std::vector<TTrainingRecording> trained;
    TTrainingDialog dialog(
        Recorded(queue), {"one", "two", "three"},
        [&](const std::vector<TTrainingRecording>& recordings) { trained = recordings; }, nullptr);
    // Train stays disabled until every sentence has been recorded.
    EXPECT_FALSE(dialog.Train->isEnabled());
    for (const char* sentence : {"one", "two", "three"}) {
        EXPECT_EQ(dialog.Sentence->text(), sentence);
        // The first click starts recording and relabels the button; the second stops it and moves
        // on to the next sentence.
        dialog.Record->click();
        EXPECT_EQ(dialog.Record->text(), "&Stop");
        dialog.Record->click();
    }
    EXPECT_FALSE(dialog.Record->isEnabled());
    ASSERT_TRUE(dialog.Train->isEnabled());
    QSignalSpy ended(&dialog, &TTrainingDialog::TrainingEnded);
    dialog.Train->click();
    ASSERT_TRUE(ended.wait(TrainingTimeoutMs));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(trained.size(), 3u);
    EXPECT_EQ(trained[1].Text, "two");
    // Each recording: a quarter second of silence, the sound, another quarter second.
    EXPECT_EQ(trained[1].Samples.size(), 8100u);
    // The count is 4000 + 100 + 4000, so index 4000 is the first sample of the second recording,
    // whose value is 2.
    EXPECT_EQ(trained[1].Samples[4000], 2);
}

TEST(TrainingDialog, AFailedTrainingIsShownAndCanBeRepeated) {
    // One recording is enough, because the failed training is repeated without recording again.
    auto queue = std::make_shared<TRecordingQueue>(1, TAudioSource::TSamples(100, 1));
    int runs = 0;
    TTrainingDialog dialog(
        Recorded(queue), {"one"},
        [&](const std::vector<TTrainingRecording>&) {
            // Only the first run throws; the dialog shows the error's message and rejects.
            if (++runs == 1)
                throw ESpeechError("The training failed.");
        },
        nullptr);
    dialog.Record->click();
    dialog.Record->click();
    QSignalSpy ended(&dialog, &TTrainingDialog::TrainingEnded);
    dialog.Train->click();
    ASSERT_TRUE(ended.wait(TrainingTimeoutMs));
    EXPECT_EQ(dialog.Status->text(), "The training failed.");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Train can be clicked again after a failure, and the second run accepts.
    dialog.Train->click();
    ASSERT_TRUE(ended.wait(TrainingTimeoutMs));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A user trained with flite's voice reading the training sentences; recognition
// then runs with that user's adaptation.
TEST(SpeakerTraining, TrainedUserIsRecognisedWithTheAdaptation) {
    TempDir dir;
    TSphinxSettings settings = TSphinxSettings::Defaults();
    settings.ProfileDir = dir.File("speech");
    settings.Grammar = dir.WriteFile("commands.gram", "#JSGF V1.0;\ngrammar commands;\n"
                                                      "public <command> = open the file | print the page;\n");
    auto queue = std::make_shared<TRecordingQueue>();
    // The recogniser and the dialog share one queue. The dialog consumes the sentence recordings,
    // and the phrase pushed later is left for HearRecording.
    TSphinxSR speech(settings, [queue](const QByteArray&) { return Recorded(queue); });
    speech.AddSpeaker("Kal");
    speech.SetSpeaker("Kal");

    const QStringList sentences = TTrainingDialog::Sentences();
    for (const QString& sentence : sentences)
        queue->push_back(SpokenSamples(sentence, dir.Path()));
    // The adaptation is written into Kal's profile folder, where the recogniser looks for the
    // current speaker's matrix.
    const QString mllrFile = dir.File("speech/users/Kal/mllr_matrix");
    TSpeakerAdaptation adaptation({settings.ModelDir, {}, {}}, settings.ToolDir);
    TTrainingDialog dialog(
        Recorded(queue), sentences,
        [&](const std::vector<TTrainingRecording>& recordings) { adaptation.Adapt(recordings, mllrFile); },
        nullptr);
    for (qsizetype i = 0; i < sentences.size(); ++i) {
        dialog.Record->click();
        dialog.Record->click();
    }
    QSignalSpy ended(&dialog, &TTrainingDialog::TrainingEnded);
    QElapsedTimer clock;
    clock.start();
    dialog.Train->click();
    ASSERT_TRUE(ended.wait(TrainingTimeoutMs));
    // The duration is printed, not checked.
    std::cout << "training took " << clock.elapsed() << " ms" << std::endl;
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << dialog.Status->text().toStdString();
    EXPECT_TRUE(QFileInfo(mllrFile).size() > 0);

    queue->push_back(SpokenSamples("print the page", dir.Path()));
    EXPECT_EQ(HearRecording(speech), QStringList{"print the page"});
}
