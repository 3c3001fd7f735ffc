#pragma once

#include "carddoc/LinkedFrame.h"
#include "carddoc/SpellWalk.h"
#include "editor/tools/ToolLibraries.h"
#include "platform/rtl/Format.h"
#include "tests/carddoc/CardTestSupport.h"

#include <deque>
#include <map>
#include <memory>

#include <QSet>
#include <QSize>
#include <QStringList>

namespace brevanto {

// A page object with text: it walks its words for the spelling check, takes
// typed text at its end and a bitmap as its picture, as the text kinds and the
// picture kind do.
class TToolsTestObject : public TTestCardObject {
    STORED_CLASS(TToolsTestObject)
public:
    TToolsTestObject() = default;
    explicit TToolsTestObject(QString text, bool takesText = true)
        : FText(std::move(text)), FTakesText(takesText) {}

    QString Words() const { return FText; }
    bool HasText() const override { return FTakesText; }
    void SpellBegin(TSpellWalk& walk, QString& word) override {
        walk.Text = FText;
        walk.Pos = 0;
        word = walk.ScanWord();
    }
    void SpellNextWord(TSpellWalk& walk, QString& word) override { word = walk.ScanWord(); }
    void SpellReplaceWord(TSpellWalk& walk, const QString& newWord) override {
        walk.ReplaceWord(newWord);
        FText = walk.Text;
    }
    void SpellEnd(TSpellWalk& walk) override {
        ++SpellEnds;
        TTestCardObject::SpellEnd(walk);
    }
    bool InsertText(const QString& text) override {
        if (!FTakesText)
            return false;
        FText += text;
        return true;
    }
    bool TakeBitmap(std::unique_ptr<TBitmap> bitmap) override {
        Picture = std::move(bitmap);
        return true;
    }

    int SpellEnds = 0;
    std::unique_ptr<TBitmap> Picture;

private:
    QString FText;
    bool FTakesText = true;
};

// A text frame with words (a frame of a chain, as the rich text frames are): the
// kind the dictation button types into.
class TToolsTestFrame : public TToolsTestObject, public TLinkedFrame {
public:
    using TToolsTestObject::TToolsTestObject;
    TLinkedFrame* PrevFrame() const override { return nullptr; }
    TLinkedFrame* NextFrame() const override { return nullptr; }
    void SetPrevFrame(TLinkedFrame*) override {}
    void SetNextFrame(TLinkedFrame*) override {}
};

// A speller that knows the words it is given and answers its dialog from a
// script: per word, the choice and the word the dialog leaves.
class TFakeSpeller : public TSpeller {
public:
    struct TAnswer {
        int Result;
        QString Word;
    };

    bool IsKnownWord(const QString& word) override { return Known.contains(word) || Added.contains(word); }
    int ShowWordDialog(QString& word) override {
        Asked.append(word);
        if (OnDialog)
            OnDialog();
        if (!NextAnswers.empty()) {
            const TAnswer next = NextAnswers.front();
            NextAnswers.pop_front();
            word = next.Word;
            return next.Result;
        }
        const auto answer = Answers.find(word);
        if (answer == Answers.end())
            return 22;
        word = answer->second.Word;
        return answer->second.Result;
    }
    void AddWord(const QString& word) override { Added.append(word); }
    QString UserDictionaryPath() const override { return DictionaryPath; }
    void CloseDictionaries() override { ++Closes; }
    void OpenDictionaries() override { ++Opens; }

    QSet<QString> Known;
    std::map<QString, TAnswer> Answers;
    // Answers given in turn, whatever the word, before those by word.
    std::deque<TAnswer> NextAnswers;
    std::function<void()> OnDialog;
    QStringList Asked;
    QStringList Added;
    QString DictionaryPath;
    int Closes = 0;
    int Opens = 0;
};

// A scanner that gives the image it is given (none: a failure with Error).
class TFakeScanner : public TImageScanner {
public:
    bool IsAvailable() const override { return Available; }
    bool SelectImageSource(QWidget*) override {
        ++Selections;
        return true;
    }
    void SetHideUI(bool hide) override { HideUI = hide; }
    QImage Acquire(QWidget*) override { return Image; }
    QString LastError() const override { return Image.isNull() ? Error : QString(); }

    bool Available = true;
    bool HideUI = true;
    QImage Image;
    QString Error;
    int Selections = 0;
};

// The Tools commands make their libraries per command; these hand on to a fake
// the test keeps.
class TForwardingSpeller : public TSpeller {
public:
    explicit TForwardingSpeller(TFakeSpeller& speller) : FSpeller(speller) {}
    bool IsKnownWord(const QString& word) override { return FSpeller.IsKnownWord(word); }
    int ShowWordDialog(QString& word) override { return FSpeller.ShowWordDialog(word); }
    void AddWord(const QString& word) override { FSpeller.AddWord(word); }
    QString UserDictionaryPath() const override { return FSpeller.UserDictionaryPath(); }
    void CloseDictionaries() override { FSpeller.CloseDictionaries(); }
    void OpenDictionaries() override { FSpeller.OpenDictionaries(); }

private:
    TFakeSpeller& FSpeller;
};

class TForwardingScanner : public TImageScanner {
public:
    explicit TForwardingScanner(TFakeScanner& scanner) : FScanner(scanner) {}
    bool IsAvailable() const override { return FScanner.IsAvailable(); }
    bool SelectImageSource(QWidget* parent) override { return FScanner.SelectImageSource(parent); }
    void SetHideUI(bool hide) override { FScanner.SetHideUI(hide); }
    QImage Acquire(QWidget* parent) override { return FScanner.Acquire(parent); }
    QString LastError() const override { return FScanner.LastError(); }

private:
    TFakeScanner& FScanner;
};

// A speech kit with an engine and a microphone (unless told otherwise) that
// hears what the test says through Say.
class TFakeSpeechKit : public TChantSR {
public:
    QString GetSREngine() const override { return Microphone ? Engine : QString(); }
    bool HasMicrophone() const override { return Microphone; }
    QString EngineProblem() const override {
        if (!Microphone)
            return QString::fromUtf8(SSpeechNoMicrophone);
        return Engine.isEmpty() ? Format(SSpeechModelIncomplete, {QStringLiteral("/model/en-us/mdef")}) : QString();
    }
    void SetSRhWndOwner(QWidget* owner) override { Owner = owner; }
    QWidget* GetSRhWndOwner() const override { return Owner; }
    void RegisterSRCallback(int id, TSRCallback callback) override { Callbacks[id] = std::move(callback); }
    void UnregisterSRCallback(int id) override { Callbacks.erase(id); }
    void StartRecording() override { Recording = true; }
    void StopRecording() override { Recording = false; }
    void ShowSRDialog(int code, QWidget*) override { Dialogs.append(code); }
    QStringList GetSpeakers() const override { return Speakers; }
    void AddSpeaker(const QString& name) override { Speakers.append(name); }
    void DeleteSpeaker(const QString& name) override { Speakers.removeAll(name); }
    QString GetSpeaker() const override { return Speaker; }
    void SetSpeaker(const QString& name) override { Speaker = name; }

    void Say(const QString& text) {
        for (auto& [id, callback] : Callbacks)
            callback(text);
    }

    QString Engine = QStringLiteral("Test engine");
    bool Microphone = true;
    QWidget* Owner = nullptr;
    std::map<int, TSRCallback> Callbacks;
    bool Recording = false;
    QList<int> Dialogs;
    QStringList Speakers{QStringLiteral("Default")};
    QString Speaker = QStringLiteral("Default");
};

} // namespace brevanto
