/*
 * Tests TSphinxSR against flite speech replayed through TRecordedSource. A fixture gives each test
 * a temporary profile folder and one recording queue shared by every source the recogniser
 * creates. Hear pushes a spoken text and runs one start-stop recording. Other tests cover engine
 * and microphone problems, errors that arrive through the event exception handler rather than as
 * throws, callback order and thread, and speaker profiles.
 */
#include "platform/speech/SphinxSR.h"

#include "RecordedSpeech.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <iostream>

#include <QSignalSpy>
#include <QTest>

namespace {

// These are five commands in JSGF; when this grammar is set, only these phrases can be recognised.
const char* const CommandGrammar = R"(#JSGF V1.0;
grammar commands;
public <command> = open the file | save the document | print the page | close the window | go to the next page;
)";

} // namespace

class SphinxSRTest : public ::testing::Test {
protected:
    TSphinxSettings Settings() const {
        TSphinxSettings settings = TSphinxSettings::Defaults();
        // Profiles go under the test's own folder, so speakers and the current choice do not carry
        // over between tests.
        settings.ProfileDir = FDir.File("speech");
        return settings;
    }
    TSphinxSR::TSourceFactory Source() const {
        // The lambda copies the shared queue pointer, so every source the recogniser builds, for
        // any device, reads the fixture's queue.
        return [queue = FQueue](const QByteArray&) { return std::make_unique<TRecordedSource>(queue); };
    }
    QString GrammarFile() const { return FDir.WriteFile("commands.gram", CommandGrammar); }

    // What the kit hears in text spoken by flite, through the microphone's pipeline.
    QString Hear(TSphinxSR& speech, const QString& text) {
        FQueue->push_back(SpokenSamples(text, FDir.Path()));
        // Phrases delivered during the one recording are joined with spaces; if nothing is heard,
        // the result is an empty string.
        return HearRecording(speech).join(' ');
    }

    TempDir FDir;
    std::shared_ptr<TRecordingQueue> FQueue = std::make_shared<TRecordingQueue>();
};

TEST_F(SphinxSRTest, EngineNameIsEmptyWithoutModelOrMicrophone) {
    // With the default model and a source that is always available, the engine has a name and, as
    // checked below, no problem.
    EXPECT_FALSE(TSphinxSR(Settings(), Source()).GetSREngine().isEmpty());
    EXPECT_TRUE(TSphinxSR(Settings(), Source()).HasMicrophone());
    TSphinxSettings noModel = Settings();
    // An empty model folder makes the model incomplete, and the file named as missing is
    // en-us/mdef.
    noModel.ModelDir = FDir.File("empty");
    QDir().mkpath(noModel.ModelDir);
    TSphinxSR withoutModel(noModel, Source());
    EXPECT_EQ(withoutModel.GetSREngine(), QString());
    EXPECT_TRUE(withoutModel.HasMicrophone());
    const QString modelMissing =
        "The speech recognition model is incomplete: the file " + noModel.ModelDir + "/en-us/mdef is missing.";
    EXPECT_EQ(withoutModel.EngineProblem(), modelMissing);
    // StartRecording refuses with the same message and leaves recording off.
    try {
        withoutModel.StartRecording();
        ADD_FAILURE() << "recording without a model";
    } catch (const ESpeechError& e) {
        EXPECT_EQ(e.Message(), modelMissing);
    }
    EXPECT_FALSE(withoutModel.Recording());
    EXPECT_EQ(TSphinxSR(Settings(), Source()).EngineProblem(), QString());

    class TNoMicrophone final : public TAudioSource {
    public:
        // An unavailable source clears the engine name and reports the no-microphone message
        // instead.
        bool Available() const override { return false; }
        void Start(TSamplesHandler) override {}
        void Stop() override {}
    };
    TSphinxSR withoutMicrophone(Settings(),
                                [](const QByteArray&) { return std::make_unique<TNoMicrophone>(); });
    EXPECT_EQ(withoutMicrophone.GetSREngine(), QString());
    EXPECT_FALSE(withoutMicrophone.HasMicrophone());
    EXPECT_EQ(withoutMicrophone.EngineProblem(), SSpeechNoMicrophone);
}

// A microphone that is there but cannot be opened (taken by another program,
// say) is reported by name, and no recording runs.
TEST_F(SphinxSRTest, AMicrophoneThatCannotBeOpenedIsReported) {
    class TBusyMicrophone final : public TAudioSource {
    public:
        bool Available() const override { return true; }
        void Start(TSamplesHandler) override {
            // Start throws as a failed open would, and StartRecording must pass the message on
            // unchanged.
            throw ESpeechError(Format(SSpeechMicrophoneNotOpened, {QStringLiteral("Built-in Audio")}));
        }
        void Stop() override {}
    };
    TSphinxSR speech(Settings(), [](const QByteArray&) { return std::make_unique<TBusyMicrophone>(); });
    QSignalSpy done(&speech, &TSphinxSR::RecordingDone);
    try {
        speech.StartRecording();
        ADD_FAILURE() << "recording from a microphone that cannot be opened";
    } catch (const ESpeechError& e) {
        EXPECT_EQ(e.Message(), "The recording device Built-in Audio could not be opened.");
    }
    EXPECT_FALSE(speech.Recording());
    // The recognizer's side of the recording has ended too.
    EXPECT_TRUE(done.wait(DecodeTimeoutMs));
}

TEST_F(SphinxSRTest, GrammarCommandsAreRecognised) {
    TSphinxSettings settings = Settings();
    settings.Grammar = GrammarFile();
    TSphinxSR speech(settings, Source());
    for (const char* command : {"open the file", "print the page", "go to the next page"})
        EXPECT_EQ(Hear(speech, command), command);
}

TEST_F(SphinxSRTest, DictationWordErrorRate) {
    TSphinxSR speech(Settings(), Source());
    const char* sentences[] = {"the weather is nice today", "please send me a copy of the letter",
                               "we need more paper for the printer"};
    for (const char* sentence : sentences) {
        // The word error rate is only printed: dictation accuracy is reported, not asserted.
        const QString heard = Hear(speech, sentence);
        std::cout << "dictated \"" << sentence << "\", heard \"" << heard.toStdString()
                  << "\", word error rate " << WordErrorRate(sentence, heard) << " %" << std::endl;
    }
}

TEST_F(SphinxSRTest, CallbacksReceiveEachPhraseInIdOrderOnTheUserInterfaceThread) {
    TSphinxSettings settings = Settings();
    settings.Grammar = GrammarFile();
    TSphinxSR speech(settings, Source());
    QStringList calls;
    // The callbacks are registered out of order but must still run by id, 1 before 2.
    speech.RegisterSRCallback(2, [&](const QString& text) {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        calls << "2 " + text;
    });
    speech.RegisterSRCallback(1, [&](const QString& text) { calls << "1 " + text; });
    speech.RegisterSRCallback(3, [&](const QString& text) { calls << "3 " + text; });
    // An unregistered id gets no call.
    speech.UnregisterSRCallback(3);
    EXPECT_EQ(Hear(speech, "close the window"), "close the window"); // Hear's own callback has id 9227
    EXPECT_EQ(calls, QStringList({"1 close the window", "2 close the window"}));
}

TEST_F(SphinxSRTest, StartAndStopAreSwitches) {
    TSphinxSR speech(Settings(), Source());
    // Stopping when not recording does nothing.
    speech.StopRecording();
    EXPECT_FALSE(speech.Recording());
    speech.StartRecording();
    // A second start while recording keeps the one recording running.
    speech.StartRecording();
    EXPECT_TRUE(speech.Recording());
    speech.StopRecording();
    EXPECT_FALSE(speech.Recording());
}

TEST_F(SphinxSRTest, UsersAreTheProfiles) {
    TSphinxSR speech(Settings(), Source());
    speech.AddSpeaker("Anna");
    speech.SetSpeaker("Anna");
    EXPECT_EQ(speech.GetSpeakers(), QStringList({"Anna", "Default User"}));
    EXPECT_EQ(speech.GetSpeaker(), "Anna");
    speech.DeleteSpeaker("Default User");
    EXPECT_EQ(speech.GetSpeakers(), QStringList{"Anna"});
    // Names are compared case-blind, so ANNA duplicates Anna.
    EXPECT_THROW(speech.AddSpeaker("ANNA"), ESpeechError);
    EXPECT_THROW(speech.ShowSRDialog(3, nullptr), ESpeechError);
}

TEST_F(SphinxSRTest, ADecoderThatCannotStartIsReported) {
    TSphinxSettings settings = Settings();
    // Text that is not JSGF makes the decoder fail to start.
    settings.Grammar = FDir.WriteFile("broken.gram", "this is no grammar");
    TSphinxSR speech(settings, Source());
    QStringList errors;
    // The decoder's failure comes through the event exception handler, not as a throw from
    // StartRecording, so the test collects it there.
    SetEventExceptionHandler([&](QObject*, const std::exception& e) { errors << e.what(); });
    // A short silent recording gives the source something to deliver.
    FQueue->push_back(TAudioSource::TSamples(1600, 0));
    QSignalSpy done(&speech, &TSphinxSR::RecordingDone);
    speech.StartRecording();
    speech.StopRecording();
    EXPECT_TRUE(done.wait(DecodeTimeoutMs));
    // The handler is cleared before the checks, so no later event writes into the local list.
    SetEventExceptionHandler({});
    // Exactly one report arrives, naming the default model folder.
    EXPECT_EQ(errors, QStringList{Format(SSpeechDecoderFailed, {DefaultSphinxModelDir})});
}

TEST_F(SphinxSRTest, RecognitionUsesTheCurrentUsersAdaptation) {
    TSphinxSettings settings = Settings();
    settings.Grammar = GrammarFile();
    TSphinxSR speech(settings, Source());
    speech.AddSpeaker("Anna");
    speech.SetSpeaker("Anna");
    // An adaptation the decoder cannot read shows that it reads the current user's.
    FDir.WriteFile("speech/users/Anna/mllr_matrix", "not a matrix");
    QStringList errors;
    SetEventExceptionHandler([&](QObject*, const std::exception& e) { errors << e.what(); });
    // With the unreadable matrix, nothing is heard and exactly one error is reported.
    EXPECT_EQ(Hear(speech, "open the file"), "");
    EXPECT_EQ(errors.size(), 1);
    speech.SetSpeaker("Default User");
    // Default User has no adaptation, so recognition works again and no further error arrives.
    EXPECT_EQ(Hear(speech, "open the file"), "open the file");
    SetEventExceptionHandler({});
    EXPECT_EQ(errors.size(), 1);
}
