/*
 * Keeps one spelling dictionary that is opened only when first needed and dropped whenever its
 * folder or the user's file name changes, so the next query reopens it with the new paths. Every
 * query (known word, suggestions, adding a word) goes through Dictionary(), so any of them may be
 * the one that raises when a dictionary file is missing. ShowWordDialog asks for suggestions
 * first, then runs the word dialog and hands back both the user's choice and the resulting word.
 */
#include "platform/spell/SpellDlg.h"

#include "platform/rtl/CaseBlindFiles.h"
#include "platform/spell/SpellDictionary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TSpellDlg::TSpellDlg(QWidget* owner)
    : FOwner(owner), FDictionaryFolder(QCoreApplication::applicationDirPath()) {}

TSpellDlg::~TSpellDlg() = default;

void TSpellDlg::SetDictionaryFolder(const QString& folder) {
    FDictionaryFolder = folder;
    // Only closes; the next query reopens from the new folder, so a missing file surfaces there
    // rather than here.
    CloseDictionaries();
}

void TSpellDlg::SetUserDictionaryFileName(const QString& fileName) {
    FUserDictionaryFileName = fileName;
    CloseDictionaries();
}

QString TSpellDlg::UserDictionaryPath() const {
    // QDir::filePath keeps an absolute name unchanged, so a user file given with its own folder
    // ignores FDictionaryFolder.
    QFileInfo file(QDir(FDictionaryFolder).filePath(FUserDictionaryFileName));
    QString found = FindFileCaseBlind(file.absolutePath(), file.fileName());
    // An empty result means no file matched in any letter case; the plain path is then the name a
    // new file gets.
    return found.isEmpty() ? file.absoluteFilePath() : found;
}

void TSpellDlg::CloseDictionaries() {
    FDictionary.reset();
}

void TSpellDlg::OpenDictionaries() {
    // If the constructor raises, make_unique never returns and FDictionary keeps what it held.
    FDictionary = std::make_unique<TSpellDictionary>(
        DictionaryFile(SAffixFile), DictionaryFile(SMainDictionaryFile), UserDictionaryPath());
}

bool TSpellDlg::IsKnownWord(const QString& word) {
    return Dictionary().IsKnownWord(word);
}

QStringList TSpellDlg::Suggest(const QString& word) {
    return Dictionary().Suggest(word, FSuggestionCount);
}

void TSpellDlg::AddWord(const QString& word) {
    Dictionary().AddWord(word);
}

TSpellResult TSpellDlg::ShowWordDialog(QString& word) {
    // Suggest runs before the dialog is built, so a missing dictionary raises before anything is
    // shown.
    TSpellWordDialog dialog(word, Suggest(word), FOwner);
    auto result = TSpellResult(dialog.exec());
    // Read after exec so Word() sees the final result code.
    word = dialog.Word();
    return result;
}

TSpellDictionary& TSpellDlg::Dictionary() {
    if (!FDictionary)
        OpenDictionaries();
    return *FDictionary;
}

// The file in the dictionary folder, whatever the case of its name on disk.
QString TSpellDlg::DictionaryFile(const char* name) const {
    QString found = FindFileCaseBlind(FDictionaryFolder, QString::fromLatin1(name));
    return found.isEmpty() ? QDir(FDictionaryFolder).filePath(QString::fromLatin1(name)) : found;
}
