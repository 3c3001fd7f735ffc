/*
 * Tests TSpellDlg's word lookup, suggestions, user dictionary and word dialog. Each test gets a
 * fresh temporary folder holding the English dictionary the build made, and a speller pointed at
 * it with SetDictionaryFolder. A missing dictionary file shows up only when the speller is first
 * used. The dialog tests answer the modal word dialog from a zero-delay timer, which fires once
 * ShowWordDialog's event loop is running.
 */
#include "platform/spell/SpellDlg.h"

#include "platform/rtl/Exceptions.h"
#include "platform/spell/SpellDictionary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

// A program folder of the test's own with the dictionary the build made, under
// the names given.
class SpellDlgTest : public ::testing::Test {
protected:
    void SetUp() override { CopyDictionary("ENGLISH.DCT", "ENGLISH.AFF"); }

    // Both upper-case copies are removed first, so a test that copies under other names leaves
    // only one dictionary in the folder.
    void CopyDictionary(const QString& wordFile, const QString& affixFile) {
        QDir program(QStringLiteral(BREVANTO_PROGRAM_DIR));
        QFile::remove(Folder.File("ENGLISH.DCT"));
        QFile::remove(Folder.File("ENGLISH.AFF"));
        ASSERT_TRUE(QFile::copy(program.filePath("ENGLISH.DCT"), Folder.File(wordFile)));
        ASSERT_TRUE(QFile::copy(program.filePath("ENGLISH.AFF"), Folder.File(affixFile)));
    }

    // A speller on the test's folder.
    std::unique_ptr<TSpellDlg> NewSpeller() {
        // Each call makes a new speller, which reads the folder's files afresh.
        auto speller = std::make_unique<TSpellDlg>();
        speller->SetDictionaryFolder(Folder.Path());
        return speller;
    }

    TempDir Folder;
};

struct KnownCase {
    const char* Word;
    bool Known;
};

TEST_F(SpellDlgTest, KnowsTheWordsOfTheDictionaryInEveryUsualCase) {
    // Lower, capitalised and upper-case forms of a known word pass; mixed case and words the
    // dictionary lacks do not.
    const KnownCase cases[] = {
        {"hello", true},  {"Hello", true}, {"HELLO", true},     {"running", true},
        {"don't", true},  {"helo", false}, {"recieve", false},  {"hElLo", false},
        {"wordz", false}, {"café", false}, {"ångström", false},
    };
    auto speller = NewSpeller();
    for (const KnownCase& c : cases)
        EXPECT_EQ(speller->IsKnownWord(QString::fromUtf8(c.Word)), c.Known) << c.Word;
}

TEST_F(SpellDlgTest, SuggestsTheLikelyWordsUpToTheSuggestionCount) {
    auto speller = NewSpeller();
    // A speller gives ten suggestions by default.
    EXPECT_EQ(speller->SuggestionCount(), 10);
    QStringList suggestions = speller->Suggest("recieve");
    ASSERT_FALSE(suggestions.isEmpty());
    EXPECT_EQ(suggestions.first(), "receive");
    EXPECT_TRUE(speller->Suggest("helo").contains("hello"));

    speller->SetSuggestionCount(2);
    EXPECT_LE(speller->Suggest("helo").size(), 2);
    // A count of 0 turns suggestions off.
    speller->SetSuggestionCount(0);
    EXPECT_TRUE(speller->Suggest("helo").isEmpty());
}

TEST_F(SpellDlgTest, FindsTheDictionaryWhateverTheCaseOfItsFileNames) {
    // Lower-case and mixed-case file names must be found just as the upper-case ones are.
    CopyDictionary("english.dct", "English.Aff");
    auto speller = NewSpeller();
    EXPECT_TRUE(speller->IsKnownWord("hello"));
    EXPECT_FALSE(speller->IsKnownWord("helo"));
}

TEST_F(SpellDlgTest, AMissingDictionaryIsAnErrorNamingTheFile) {
    // The speller is made after the removal, so its first lookup fails, naming the full path of
    // the file.
    QFile::remove(Folder.File("ENGLISH.DCT"));
    auto speller = NewSpeller();
    try {
        speller->IsKnownWord("hello");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The dictionary file \"%1\" was not found.")
                                   .arg(QDir(Folder.Path()).filePath("ENGLISH.DCT")));
    }
    // Every later use throws as well.
    EXPECT_THROW(speller->OpenDictionaries(), Exception);
    EXPECT_THROW(speller->Suggest("helo"), Exception);
}

TEST_F(SpellDlgTest, AnAddedWordIsKnownAtOnceAndKeptInTheUserDictionary) {
    auto speller = NewSpeller();
    // When no user dictionary exists, the default is USERDCT.TXT in the dictionary folder.
    EXPECT_EQ(speller->UserDictionaryPath(), Folder.File("USERDCT.TXT"));
    EXPECT_FALSE(speller->IsKnownWord("Brevanto"));
    speller->AddWord("Brevanto");
    // A second add differing only in case is dropped and a blank word is ignored, so the file
    // holds one line ending in CR LF.
    speller->AddWord("brevanto"); // once is enough, whatever the case
    speller->AddWord("  ");
    EXPECT_TRUE(speller->IsKnownWord("Brevanto"));
    EXPECT_TRUE(speller->IsKnownWord("BREVANTO"));
    EXPECT_EQ(Folder.ReadFile("USERDCT.TXT"), "Brevanto\r\n");

    speller->CloseDictionaries();
    // Reopening reads the file back, and a new speller sees the word too.
    speller->OpenDictionaries();
    EXPECT_TRUE(speller->IsKnownWord("brevanto"));
    EXPECT_TRUE(NewSpeller()->IsKnownWord("Brevanto"));
}

TEST_F(SpellDlgTest, ReadsTheUserDictionaryAnewWhenItsDictionariesReopen) {
    Folder.WriteFile("userdct.txt", "ZORBLAX\r\nQUIXANT");
    auto speller = NewSpeller();
    // An existing user dictionary is found whatever the case of its name, and that file is the one
    // used.
    EXPECT_EQ(speller->UserDictionaryPath(), Folder.File("userdct.txt"));
    EXPECT_TRUE(speller->IsKnownWord("zorblax"));
    EXPECT_TRUE(speller->IsKnownWord("Quixant"));

    // The custom dictionary is edited while the dictionaries are closed.
    speller->CloseDictionaries();
    // Lines may end in LF, CR or CR LF, and may be empty or padded. Words are trimmed, and bytes
    // are read as Latin-1, so \xf8 is ø.
    Folder.WriteFile("userdct.txt", "QUIXANT\n\n  FLOOBIT  \rsm\xf8rrebr\xf8"
                                    "dx\r\n");
    speller->OpenDictionaries();
    // ZORBLAX is gone from the file, and reopening forgot it.
    EXPECT_FALSE(speller->IsKnownWord("zorblax"));
    EXPECT_TRUE(speller->IsKnownWord("floobit"));
    EXPECT_TRUE(speller->IsKnownWord(QString::fromUtf8("smørrebrødx")));

    speller->AddWord(QString::fromUtf8("Grüßlich"));
    // The added word is appended in Latin-1 with CR LF, and the earlier content is kept byte for
    // byte.
    EXPECT_EQ(Folder.ReadFile("userdct.txt"), "QUIXANT\n\n  FLOOBIT  \rsm\xf8rrebr\xf8"
                                              "dx\r\nGr\xfc\xdflich\r\n");
    EXPECT_TRUE(speller->IsKnownWord(QString::fromUtf8("grüßlich")));
}

TEST_F(SpellDlgTest, AddsALineEndBeforeAWordAddedToAFileWithoutOne) {
    // A file whose last word has no line end gets one before the appended word.
    Folder.WriteFile("USERDCT.TXT", "ZORBLAX");
    auto speller = NewSpeller();
    speller->AddWord("floobit");
    EXPECT_EQ(Folder.ReadFile("USERDCT.TXT"), "ZORBLAX\r\nfloobit\r\n");
}

TEST_F(SpellDlgTest, AUserDictionaryNamedWithAFolderIsUsedThere) {
    TempDir other;
    auto speller = NewSpeller();
    // A user dictionary name with its own folder is used there, and nothing is written to the
    // dictionary folder.
    speller->SetUserDictionaryFileName(other.File("MYWORDS.TXT"));
    speller->AddWord("zorblax");
    EXPECT_EQ(other.ReadFile("MYWORDS.TXT"), "zorblax\r\n");
    EXPECT_FALSE(QFile::exists(Folder.File("USERDCT.TXT")));
}

struct DialogChoice {
    const char* Button;
    TSpellResult Result;
    const char* Word;
};

// Any name not listed falls through to Cancel.
QPushButton* ButtonNamed(TSpellWordDialog& dialog, const std::string& name) {
    if (name == "change")
        return dialog.ChangeButton;
    if (name == "change all")
        return dialog.ChangeAllButton;
    if (name == "add")
        return dialog.AddButton;
    if (name == "ignore")
        return dialog.IgnoreButton;
    if (name == "ignore all")
        return dialog.IgnoreAllButton;
    return dialog.CancelButton;
}

TEST_F(SpellDlgTest, TheWordDialogGivesTheUsersChoiceAndItsWord) {
    const DialogChoice choices[] = {
        {"change", srChange, "receive"},
        {"change all", srChangeAll, "receive"},
        {"add", srAdd, "recieve"},
        {"ignore", srIgnore, "recieve"},
        {"ignore all", srIgnoreAll, "recieve"},
        {"cancel", srCancel, "recieve"},
    };
    auto speller = NewSpeller();
    for (const DialogChoice& choice : choices) {
        QString shownWord;
        // The timer fires inside the dialog's modal loop, reads the word the dialog shows, and
        // clicks the chosen button.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TSpellWordDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shownWord = dialog->NotFound->text();
            ButtonNamed(*dialog, choice.Button)->click();
        });
        QString word = "recieve";
        // Change and Change All give back the replacement "receive"; the other choices leave the
        // word as it was.
        EXPECT_EQ(speller->ShowWordDialog(word), choice.Result) << choice.Button;
        EXPECT_EQ(word, choice.Word) << choice.Button;
        EXPECT_EQ(shownWord, "recieve");
        // The dialog is gone once ShowWordDialog returns.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(SpellDlgTest, ClosingTheWordDialogCancels) {
    auto speller = NewSpeller();
    // Closing the window rather than pressing a button must count as Cancel and leave the word
    // alone.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    QString word = "helo";
    EXPECT_EQ(speller->ShowWordDialog(word), srCancel);
    EXPECT_EQ(word, "helo");
}

} // namespace
