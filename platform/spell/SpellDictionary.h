#pragma once

#include <memory>

#include <QSet>
#include <QString>
#include <QStringConverter>
#include <QStringList>

class Hunspell;

// Messages of a dictionary that cannot be used; each names the file.
inline constexpr const char* SDictionaryNotFound = "The dictionary file \"%s\" was not found.";
inline constexpr const char* SDictionaryEncoding = "The dictionary \"%s\" uses the unknown character set %s.";

// The words the speller knows: a hunspell dictionary (its affix and word files)
// and the user's own word list, a text file of one word a line in Windows-1252.
// The user's words are known whatever their letter case, as the custom
// dictionary keeps them in capitals.
class TSpellDictionary {
public:
    // Opens the dictionary; raises Exception (SDictionaryNotFound) when the affix
    // or the word file is missing. A missing user word list is an empty one; it is
    // created by the first AddWord.
    TSpellDictionary(const QString& affixFile, const QString& wordFile, const QString& userWordFile);
    ~TSpellDictionary();

    bool IsKnownWord(const QString& word) const;
    // At most count suggestions for word, best first.
    QStringList Suggest(const QString& word, int count) const;
    // Adds word to the user's list and its file; a word the list has already
    // (letter case aside) and a blank word add nothing. Raises EFCreateError when
    // the file cannot be written; the word is then not added.
    void AddWord(const QString& word);

private:
    void LoadUserWords();
    void Learn(const QString& word);
    std::string Encode(const QString& word) const;
    QString Decode(const std::string& bytes) const;

    std::unique_ptr<Hunspell> FHunspell;
    QString FUserWordFile;
    QSet<QString> FUserWords; // in capitals
    mutable QStringEncoder FEncoder;
    mutable QStringDecoder FDecoder;
};
