#pragma once

#include "platform/spell/SpellWordDialog.h"

#include <memory>

#include <QString>
#include <QStringList>

class QWidget;
class TSpellDictionary;

// File names of the dictionaries in the dictionary folder, matched whatever
// their letter case on disk.
inline constexpr const char* SMainDictionaryFile = "ENGLISH.DCT";
inline constexpr const char* SAffixFile = "ENGLISH.AFF";
inline constexpr const char* SUserDictionaryFile = "USERDCT.TXT";

// The speller: the main dictionary "ENGLISH.DCT" with its affixes "ENGLISH.AFF"
// (hunspell files) and the user's dictionary, and the dialog that asks the user
// about a word. The dictionaries are opened on first use; every member that needs
// them raises Exception (SDictionaryNotFound) when the main dictionary is missing.
class TSpellDlg {
public:
    // owner is the parent of the word dialog.
    explicit TSpellDlg(QWidget* owner = nullptr);
    ~TSpellDlg();

    // The folder of the main dictionary; the program's folder unless set.
    QString DictionaryFolder() const { return FDictionaryFolder; }
    void SetDictionaryFolder(const QString& folder);
    // The user's dictionary: a text file of one word a line. A name without a
    // folder lies in the dictionary folder; "USERDCT.TXT" unless set.
    QString UserDictionaryFileName() const { return FUserDictionaryFileName; }
    void SetUserDictionaryFileName(const QString& fileName);
    // The user's dictionary as the file on disk is named (found whatever its
    // letter case), or the name a new file gets.
    QString UserDictionaryPath() const;
    // How many suggestions the word dialog offers.
    int SuggestionCount() const { return FSuggestionCount; }
    void SetSuggestionCount(int count) { FSuggestionCount = count; }

    // Closes the dictionaries (so the user's file may be edited) and opens them
    // again, reading the user's file anew.
    void CloseDictionaries();
    void OpenDictionaries();

    bool IsKnownWord(const QString& word);
    QStringList Suggest(const QString& word);
    // Adds word to the user's dictionary file.
    void AddWord(const QString& word);

    // Shows the word dialog for word with its suggestions, modal, and closes it
    // when the user has chosen; returns the choice and leaves in word the dialog's
    // word (the replacement after a change).
    TSpellResult ShowWordDialog(QString& word);

private:
    TSpellDictionary& Dictionary();
    QString DictionaryFile(const char* name) const;

    QWidget* FOwner;
    QString FDictionaryFolder;
    QString FUserDictionaryFileName = QString::fromLatin1(SUserDictionaryFile);
    int FSuggestionCount = 10;
    std::unique_ptr<TSpellDictionary> FDictionary;
};
