/*
 * Checks the password-protected phrase table and the keyword search of the phrase window. The
 * structure test adds the password from the settings and opens the table read-only on the brevlin
 * alias. The button tests read the Keywords of every record before and after a click and compare
 * what was found with counts taken from the unfiltered table. The settings tests point the
 * settings file into a temporary folder and expect constructing the form to throw, either the
 * message naming the settings file or the engine's invalid-password error.
 */
#include "catalogs/phrases/PhraseSettings.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/Field.h"
#include "platform/db/core/FieldDef.h"
#include "platform/db/core/FieldDefs.h"
#include "platform/db/wwTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "tests/catalogs/phrases/PhraseTestSupport.h"

#include <QDir>
#include <QPushButton>
#include <QSet>

namespace orvessa {

namespace {

using PhraseTable = PhraseTest;

// Walks the current view from its first record and moves back to the first at the end, so the
// caller finds the cursor at the start rather than past the end.
QStringList KeywordsOfVisibleRecords(TDataSet& table) {
    QStringList keywords;
    for (table.First(); !table.Eof(); table.Next())
        keywords.append(table.FieldByName(QStringLiteral("Keywords"))->AsString());
    table.First();
    return keywords;
}

// Only an exact caption matches; an unknown caption records a failure instead of throwing, so the
// test goes on.
void ClickButton(TPhraseForm& form, const QString& caption) {
    for (QPushButton* button : form.KeywordButton) {
        if (button->text() == caption) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

TEST_F(PhraseTable, HasItsFieldsAndALongPhraseForEveryPhrase) {
    // SetUp leaves the session without a password, so it is added here from the settings before
    // Open.
    Session().AddPassword(ReadTablePassword());
    TTable table;
    table.SetDatabaseName(QStringLiteral("brevlin"));
    table.SetTableName(QStringLiteral("phrase.DB"));
    table.SetReadOnly(true);
    table.Open();
    ASSERT_EQ(table.FieldDefs().Count(), 3);
    EXPECT_EQ(table.FieldDefs().Items(0).Name(), QStringLiteral("Phrase"));
    EXPECT_EQ(table.FieldDefs().Items(0).DataType(), TFieldType::ftString);
    EXPECT_EQ(table.FieldDefs().Items(0).Size(), 255);
    EXPECT_EQ(table.FieldDefs().Items(1).Name(), QStringLiteral("LongPhrase"));
    EXPECT_EQ(table.FieldDefs().Items(1).DataType(), TFieldType::ftMemo);
    EXPECT_EQ(table.FieldDefs().Items(2).Name(), QStringLiteral("Keywords"));
    EXPECT_EQ(table.FieldDefs().Items(2).Size(), 255);
    // At least 17 * 15 = 255 records; each one needs a non-empty Phrase and a longer LongPhrase.
    EXPECT_GE(table.RecordCount(), 17 * 15);
    for (table.First(); !table.Eof(); table.Next()) {
        const QString phrase = table.FieldByName(QStringLiteral("Phrase"))->AsString();
        EXPECT_FALSE(phrase.isEmpty());
        EXPECT_GT(table.FieldByName(QStringLiteral("LongPhrase"))->AsString().size(), phrase.size())
            << phrase.toStdString();
    }
}

TEST_F(PhraseTable, OpensOnlyWithThePassword) {
    TTable table;
    table.SetDatabaseName(QStringLiteral("brevlin"));
    table.SetTableName(QStringLiteral("phrase.DB"));
    // Without the password Open must throw the engine's error; if it returns, a failure is
    // recorded.
    try {
        table.Open();
        ADD_FAILURE() << "opened without the password";
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(error.ErrorCode(), TDBErrorCode::InvalidPassword);
    }
}

TEST_F(PhraseTable, EveryKeywordButtonFindsAtLeastFifteenPhrases) {
    TPhraseForm& form = Form();
    // The count is read after each click, and the caption names the button in a failure.
    for (int index = 0; index < KeywordButtonCount; ++index) {
        form.KeywordButton[index]->click();
        EXPECT_GE(form.wwTable1()->RecordCount(), 15) << KeywordButtons[index].Caption;
    }
}

TEST_F(PhraseTable, HumorFindsTheWholeWordInAnyCaseOnly) {
    TPhraseForm& form = Form();
    // Read before any click, so these are the keywords of the whole table.
    const QStringList all = KeywordsOfVisibleRecords(*form.wwTable1());
    const auto isHumor = [](const QString& keywords) {
        return keywords.compare("humor", Qt::CaseInsensitive) == 0;
    };
    // humorCount counts values equal to humor in any case; longerCount counts values that only
    // begin with it.
    const qsizetype humorCount = std::count_if(all.begin(), all.end(), isHumor);
    const qsizetype longerCount = std::count_if(all.begin(), all.end(), [&](const QString& keywords) {
        return keywords.startsWith("humor", Qt::CaseInsensitive) && !isHumor(keywords);
    });
    // Without such values a prefix match could not be told from a whole-word match.
    ASSERT_GT(longerCount, 0) << "the table has values that begin with humor";

    ClickButton(form, "Humor");
    const QStringList found = KeywordsOfVisibleRecords(*form.wwTable1());
    EXPECT_EQ(found.size(), humorCount);
    EXPECT_TRUE(std::all_of(found.begin(), found.end(), isHumor)) << found.join(", ").toStdString();
    // Spelled in more than one way.
    EXPECT_GT(QSet<QString>(found.begin(), found.end()).size(), 2);
}

TEST_F(PhraseTable, AnniversaryFindsEveryValueBeginningWithAnn) {
    TPhraseForm& form = Form();
    const QStringList all = KeywordsOfVisibleRecords(*form.wwTable1());
    // Anniversary matches by prefix: every value that starts with ann in any case, including one
    // with more words after it, such as "anniversary, work".
    const qsizetype expected = std::count_if(all.begin(), all.end(), [](const QString& keywords) {
        return keywords.startsWith("ann", Qt::CaseInsensitive);
    });
    ClickButton(form, "Anniversary");
    const QStringList found = KeywordsOfVisibleRecords(*form.wwTable1());
    EXPECT_EQ(found.size(), expected);
    EXPECT_TRUE(found.contains("anniversary, work"));
    EXPECT_TRUE(found.contains("ANNIVERSARY"));
}

TEST_F(PhraseTable, MissingPasswordSettingSaysTheTableCannotBeOpened) {
    // Two cases: no settings file at all (the empty array leaves the file unwritten) and a file
    // whose Password entry is empty.
    for (const QByteArray& settings : {QByteArray(), QByteArray("[Database]\r\nPassword=\r\n")}) {
        QString fileName = FDir.File(QStringLiteral("ORVESSA3.INI"));
        if (!settings.isEmpty())
            fileName = FDir.WriteFile(QStringLiteral("ORVESSA3.INI"), settings);
        SetPhraseSettingsFileName(fileName);
        try {
            // The constructor reads the password setting, and the form must not come into being.
            TPhraseForm form;
            ADD_FAILURE() << "created without a password";
        } catch (const Exception& error) {
            // The message carries the settings file name with native separators, formatted into
            // SNoTablePassword.
            EXPECT_EQ(error.Message(), Format(SNoTablePassword, {QDir::toNativeSeparators(fileName)}));
        }
    }
}

TEST_F(PhraseTable, AWrongPasswordSettingRaisesTheEnginesError) {
    SetPhraseSettingsFileName(
        FDir.WriteFile(QStringLiteral("ORVESSA3.INI"), "[Database]\r\nPassword=wrong\r\n"));
    try {
        TPhraseForm form;
        ADD_FAILURE() << "opened with a wrong password";
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(error.ErrorCode(), TDBErrorCode::InvalidPassword);
    }
}

// The private folder is read before the form opens the table; afterwards it must be unchanged and
// lie under the system temp folder.
TEST_F(PhraseTable, TheSessionKeepsItsOwnPrivateFolder) {
    const QString before = Session().PrivateDir();
    Form();
    EXPECT_EQ(Session().PrivateDir(), before);
    EXPECT_TRUE(Session().PrivateDir().startsWith(QDir::tempPath())) << Session().PrivateDir().toStdString();
}

} // namespace

} // namespace orvessa
