/*
 * Provides helpers shared by the speech tests: flite produces spoken samples, and TRecordedSource
 * replays queued recordings as a microphone would. WordErrorRate scores dictation, and
 * HearRecording runs one start-stop recording through a TSphinxSR. The queue is a shared deque, so
 * each Start of any source built on it takes the next recording in order.
 */
#include "RecordedSpeech.h"

#include "platform/speech/SphinxSR.h"
#include "platform/speech/WaveFile.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>

TAudioSource::TSamples SpokenSamples(const QString& text, const QString& folder) {
    // The static counter gives each call its own wave file in the folder.
    static int count = 0;
    const QString file = folder + QStringLiteral("/spoken%1.wav").arg(++count);
    QProcess flite;
    flite.start("flite", {"-voice", "kal16", "-t", text, "-o", file});
    EXPECT_TRUE(flite.waitForFinished(60000)) << "flite did not run";
    EXPECT_EQ(flite.exitCode(), 0) << flite.readAllStandardError().toStdString();
    return ReadWaveFile(file);
}

void TRecordedSource::Start(TSamplesHandler onSamples) {
    // With nothing queued, Start delivers no samples at all.
    if (FQueue->empty())
        return;
    TSamples recording(TAudioSource::SampleRate / 4, 0);
    recording.insert(recording.end(), FQueue->front().begin(), FQueue->front().end());
    recording.insert(recording.end(), TAudioSource::SampleRate / 4, 0);
    FQueue->pop_front();
    constexpr std::size_t piece = 1600;
    // Samples go out in pieces of 1600, the last one shorter, and all of them before Start
    // returns.
    for (std::size_t start = 0; start < recording.size(); start += piece) {
        const auto end = recording.begin() + std::min(recording.size(), start + piece);
        onSamples(TSamples(recording.begin() + start, end));
    }
}

double WordErrorRate(const QString& reference, const QString& hypothesis) {
    // Anything but lower-case letters and apostrophes separates words, so "Don't," and "don't"
    // match after lowering.
    static const QRegularExpression separators("[^a-z']+");
    const QStringList expected = reference.toLower().split(separators, Qt::SkipEmptyParts);
    const QStringList heard = hypothesis.toLower().split(separators, Qt::SkipEmptyParts);
    // Edit distance over words.
    std::vector<qsizetype> previous(heard.size() + 1);
    for (qsizetype j = 0; j <= heard.size(); ++j)
        previous[j] = j;
    for (qsizetype i = 1; i <= expected.size(); ++i) {
        std::vector<qsizetype> current(heard.size() + 1);
        current[0] = i;
        for (qsizetype j = 1; j <= heard.size(); ++j)
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1,
                                   previous[j - 1] + (expected[i - 1] == heard[j - 1] ? 0 : 1)});
        previous = std::move(current);
    }
    // This is the word edit distance over the reference's word count: "open the file" heard as
    // "open a file" scores 1 / 3, about 33.3. Insertions can push the score past 100, and an empty
    // reference scores 0.
    return expected.isEmpty() ? 0 : 100.0 * double(previous.back()) / double(expected.size());
}

QStringList HearRecording(TSphinxSR& speech) {
    QStringList heard;
    speech.RegisterSRCallback(9227, [&](const QString& phrase) { heard << phrase; });
    QSignalSpy done(&speech, &TSphinxSR::RecordingDone);
    speech.StartRecording();
    speech.StopRecording();
    EXPECT_TRUE(done.wait(DecodeTimeoutMs));
    // Unregistering before returning matters because the callback writes into the local list.
    speech.UnregisterSRCallback(9227);
    return heard;
}
