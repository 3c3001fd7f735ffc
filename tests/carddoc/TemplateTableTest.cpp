/*
 * Checks TTemplateTable's catalogue of a template folder using the stub reader from
 * TemplateTestBase, which records every path it reads in Read and reports to the test main form.
 * Building a table scans the folder at once under a wait dialog. Scan afterwards rereads only the
 * files whose dates changed, drops the entries of files that are gone and moves unreadable files
 * into an Error subfolder. The tests also cover AddTemplate, UpdateTemplate, DeleteTemplate and
 * DeleteTemplateFile, which match names without regard to case, keep the per-type counts in step
 * with the entries and refuse types outside the counted range. Counts and Names give the whole
 * count vector and the sorted entry names for comparison.
 */
#include "carddoc/TemplateTable.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileAge.h"
#include "tests/carddoc/TemplateTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

namespace {

using TemplateTableTest = TemplateTestBase;

// Builds a full count vector with zero for every type not listed; CountsWith({{0, 2}, {5, 1}})
// gives 2 at index 0, 1 at index 5 and 0 elsewhere.
std::vector<int> CountsWith(std::initializer_list<std::pair<int, int>> counts) {
    std::vector<int> all(CardCategoryCount, 0);
    for (auto [category, count] : counts)
        all[category] = count;
    return all;
}

TEST_F(TemplateTableTest, NewCatalogueReadsEveryTemplateUnderTheWaitDialog) {
    WriteTemplate(QStringLiteral("WEDDING.DTP"), 0, QStringLiteral("Wedding"));
    WriteTemplate(QStringLiteral("PARTY.DTP"), 0, QString());
    WriteTemplate(QStringLiteral("MENU.DTP"), 5, QStringLiteral("Menu"));
    // Only .DTP files are catalogued: NOTES.TXT has valid content but is never read, so Read holds
    // three paths.
    WriteTemplate(QStringLiteral("NOTES.TXT"), 5, QStringLiteral("Not a template"));
    TTemplateTable table;
    EXPECT_EQ(Form->WaitDialogs, 1);
    EXPECT_EQ(Form->Repaints, 1);
    EXPECT_EQ(Names(table), QStringList({"MENU.DTP", "PARTY.DTP", "WEDDING.DTP"}));
    EXPECT_EQ(Counts(table), CountsWith({{0, 2}, {5, 1}}));
    EXPECT_EQ(table.FindTemplate(QStringLiteral("PARTY.DTP"))->Description(), QStringLiteral("(None)"));
    EXPECT_EQ(table.FindTemplate(QStringLiteral("MENU.DTP"))->Category(), 5);
    // The entry keeps the file's modification date, which a later Scan compares against to decide
    // whether to read the file again.
    EXPECT_EQ(table.FindTemplate(QStringLiteral("MENU.DTP"))->FileDate(), DateTimeToFileDate(FirstMoment()));
    EXPECT_EQ(Read.size(), 3);
    EXPECT_TRUE(Form->Unreadable.isEmpty());
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(TemplateTableTest, AFailureThatIsNoErrorOfTheFilePassesOn) {
    TTemplateTable table;
    WriteTemplate(QStringLiteral("A.DTP"), 1, QStringLiteral("A"));
    // The reader throws something that is not an Exception; the int passes out of Scan, and the
    // file is not reported as unreadable.
    SetTemplateReader([](const QString&) -> TTemplateInfo { throw 42; });
    EXPECT_THROW(table.Scan(), int);
    EXPECT_TRUE(Form->Unreadable.isEmpty());
}

TEST_F(TemplateTableTest, UnchangedFileIsNotReadAgainAndATouchedOneReplacesItsEntry) {
    WriteTemplate(QStringLiteral("MENU.DTP"), 3, QStringLiteral("Menu"));
    TTemplateTable table;
    // Construction already read MENU.DTP, so clearing Read isolates what the explicit Scan reads.
    Read.clear();
    table.Scan();
    EXPECT_TRUE(Read.isEmpty());
    EXPECT_EQ(table.Count(), 1);

    // The later modification time differs from the stored date, so Scan reads the file again and
    // replaces its entry.
    WriteTemplate(QStringLiteral("MENU.DTP"), 3, QStringLiteral("Dinner menu"), LaterMoment());
    table.Scan();
    EXPECT_EQ(Read, QStringList({TemplatePath(QStringLiteral("MENU.DTP"))}));
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.GetItem(0)->Description(), QStringLiteral("Dinner menu"));
    EXPECT_EQ(table.GetItem(0)->FileDate(), DateTimeToFileDate(LaterMoment()));
    EXPECT_EQ(Counts(table), CountsWith({{3, 1}}));
}

TEST_F(TemplateTableTest, ChangedTypeMovesTheCount) {
    WriteTemplate(QStringLiteral("A.DTP"), 0, QStringLiteral("A"));
    WriteTemplate(QStringLiteral("B.DTP"), 0, QStringLiteral("B"));
    TTemplateTable table;
    EXPECT_EQ(Counts(table), CountsWith({{0, 2}}));
    WriteTemplate(QStringLiteral("B.DTP"), 5, QStringLiteral("B"), LaterMoment());
    table.Scan();
    // The type-0 count falls to 1 and type 5 gains one, while the number of entries stays the
    // same.
    EXPECT_EQ(Counts(table), CountsWith({{0, 1}, {5, 1}}));
    EXPECT_EQ(table.FindTemplate(QStringLiteral("B.DTP"))->Category(), 5);
}

TEST_F(TemplateTableTest, TheSameNameInEitherCaseIsOneEntry) {
    TTemplateTable table;
    table.AddTemplate(QStringLiteral("party.dtp"), QStringLiteral("lower"), 2);
    // The second add finds the first entry by its case-insensitive name and replaces it, returning
    // index 0. The entry takes the new spelling, and its count moves from type 2 to type 3.
    const int32_t index = table.AddTemplate(QStringLiteral("PARTY.DTP"), QStringLiteral("upper"), 3);
    EXPECT_EQ(index, 0);
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.GetItem(0)->FileName(), QStringLiteral("PARTY.DTP"));
    EXPECT_EQ(table.FindTemplate(QStringLiteral("Party.Dtp")), table.GetItem(0));
    EXPECT_EQ(table.IndexOfFile(QStringLiteral("party.DTP")), 0);
    EXPECT_EQ(table.IndexOfFile(QStringLiteral("other.dtp")), -1);
    EXPECT_EQ(table.FindTemplate(QStringLiteral("other.dtp")), nullptr);
    EXPECT_EQ(Counts(table), CountsWith({{3, 1}}));
}

TEST_F(TemplateTableTest, AFileFoundInAnyCaseIsCataloguedInUpperCaseAndOpenedByItsOwnName) {
    WriteTemplate(QStringLiteral("birthday.dtp"), 4, QStringLiteral("Birthday"));
    TTemplateTable table;
    const QString real = TemplatePath(QStringLiteral("birthday.dtp"));
    EXPECT_EQ(Read, QStringList({real}));
    TTemplate* entry = table.FindTemplate(QStringLiteral("BIRTHDAY.DTP"));
    ASSERT_NE(entry, nullptr);
    // The catalogue keeps the upper-cased name, while GetFilePath returns the path as it exists on
    // disk.
    EXPECT_EQ(entry->FileName(), QStringLiteral("BIRTHDAY.DTP"));
    EXPECT_EQ(entry->GetFilePath(), real);
    EXPECT_EQ(entry->FileDate(), FileAge(real));
    Read.clear();
    // The stored date equals the real file's FileAge, so a rescan reads nothing.
    table.Scan();
    EXPECT_TRUE(Read.isEmpty());

    // This removes the file on disk as well as the entry and its count.
    table.DeleteTemplateFile(*entry);
    EXPECT_FALSE(QFileInfo::exists(real));
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(Counts(table), CountsWith({}));
}

TEST_F(TemplateTableTest, FilesWhoseNamesDifferInCaseOnlyAreOneEntryOfTheUpperCaseFile) {
    WriteTemplate(QStringLiteral("card.dtp"), 1, QStringLiteral("lower"));
    WriteTemplate(QStringLiteral("Card.Dtp"), 1, QStringLiteral("mixed"));
    WriteTemplate(QStringLiteral("CARD.DTP"), 2, QStringLiteral("upper"), LaterMoment());
    TTemplateTable table;
    // Of three files whose names differ only in case, only the upper-case one is read and
    // catalogued, with its own type.
    EXPECT_EQ(Read, QStringList({TemplatePath(QStringLiteral("CARD.DTP"))}));
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.GetItem(0)->Description(), QStringLiteral("upper"));
    EXPECT_EQ(Counts(table), CountsWith({{2, 1}}));
    Read.clear();
    table.Scan();
    EXPECT_TRUE(Read.isEmpty());
}

TEST_F(TemplateTableTest, DeletingLowersTheCountOfTheEntrysOwnType) {
    TTemplateTable table;
    table.AddTemplate(QStringLiteral("A.DTP"), QStringLiteral("A"), 5);
    table.AddTemplate(QStringLiteral("B.DTP"), QStringLiteral("B"), 0);
    // The entry is found under a lower-case name, and the count lowered is that of its own type 5;
    // B's type-0 count stays 1.
    table.DeleteTemplate(QStringLiteral("a.dtp"), 0);
    EXPECT_EQ(Counts(table), CountsWith({{0, 1}}));
    // A name with no entry changes neither the entries nor the counts.
    table.DeleteTemplate(QStringLiteral("MISSING.DTP"), 0);
    EXPECT_EQ(Counts(table), CountsWith({{0, 1}}));
    EXPECT_EQ(Names(table), QStringList({"B.DTP"}));
}

TEST_F(TemplateTableTest, TypesWithoutACountAreRefused) {
    TTemplateTable table;
    // Types below 0 or from 32 up have no count slot. Each add throws and leaves the table empty,
    // and asking for such a type's count gives 0.
    for (int category : {32, 255, -1, 1000}) {
        SCOPED_TRACE(category);
        EXPECT_THROW(table.AddTemplate(QStringLiteral("A.DTP"), QStringLiteral("A"), category), Exception);
        EXPECT_EQ(table.GetCategoryCount(category), 0);
    }
    EXPECT_EQ(table.Count(), 0);
    table.AddTemplate(QStringLiteral("A.DTP"), QStringLiteral("A"), 31);
    EXPECT_EQ(table.GetCategoryCount(31), 1);
    // An update with type 40 throws without touching the entry, which keeps its description and
    // its count.
    EXPECT_THROW(table.UpdateTemplate(QStringLiteral("A.DTP"), QStringLiteral("B"), 40), Exception);
    EXPECT_EQ(Counts(table), CountsWith({{31, 1}}));
    EXPECT_EQ(table.GetItem(0)->Description(), QStringLiteral("A"));
}

TEST_F(TemplateTableTest, ACardOfAnUnknownTypeIsTreatedAsUnreadable) {
    // The stub reader returns type 200 from the file's first line; the table treats the file as
    // unreadable and moves it to the Error folder.
    WriteTemplate(QStringLiteral("ODD.DTP"), 200, QStringLiteral("Odd"));
    TTemplateTable table;
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(Counts(table), CountsWith({}));
    EXPECT_EQ(Form->Unreadable, QStringList{QStringLiteral("ODD.DTP")});
    EXPECT_TRUE(QFileInfo::exists(ErrorPath(QStringLiteral("ODD.DTP"))));
}

TEST_F(TemplateTableTest, UpdateReplacesAnEntryOnlyWhenDescriptionOrTypeDiffer) {
    WriteTemplate(QStringLiteral("A.DTP"), 1, QString());
    TTemplateTable table;
    // An empty description is catalogued as "(None)".
    EXPECT_EQ(table.GetItem(0)->Description(), QStringLiteral("(None)"));

    // The same description and type: the entry keeps its old date.
    SetFileTime(TemplatePath(QStringLiteral("A.DTP")), LaterMoment());
    table.UpdateTemplate(QStringLiteral("A.DTP"), QStringLiteral("(None)"), 1);
    EXPECT_EQ(table.GetItem(0)->FileDate(), DateTimeToFileDate(FirstMoment()));

    // Saved again without a description: "(None)" differs from "", so the entry
    // is made anew with the file's date.
    table.UpdateTemplate(QStringLiteral("a.dtp"), QString(), 1);
    EXPECT_EQ(table.GetItem(0)->Description(), QStringLiteral("(None)"));
    EXPECT_EQ(table.GetItem(0)->FileDate(), DateTimeToFileDate(LaterMoment()));
    EXPECT_EQ(Counts(table), CountsWith({{1, 1}}));

    table.UpdateTemplate(QStringLiteral("A.DTP"), QStringLiteral("Now"), 7);
    EXPECT_EQ(table.GetItem(0)->Description(), QStringLiteral("Now"));
    EXPECT_EQ(Counts(table), CountsWith({{7, 1}}));

    // NEW.DTP has no entry, so the update adds nothing and the table keeps its one entry.
    table.UpdateTemplate(QStringLiteral("NEW.DTP"), QStringLiteral("New"), 7);
    EXPECT_EQ(table.Count(), 1);
}

TEST_F(TemplateTableTest, AnEmptyFolderRemovesEveryEntryAndItsCount) {
    WriteTemplate(QStringLiteral("A.DTP"), 0, QStringLiteral("A"));
    WriteTemplate(QStringLiteral("B.DTP"), 0, QStringLiteral("B"));
    WriteTemplate(QStringLiteral("C.DTP"), 9, QStringLiteral("C"));
    TTemplateTable table;
    for (const char* name : {"A.DTP", "B.DTP", "C.DTP"})
        ASSERT_TRUE(QFile::remove(TemplatePath(QString::fromUtf8(name))));
    // Every file was removed after the first scan, so this Scan must drop every entry and bring
    // each count to zero.
    table.Scan();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(Counts(table), CountsWith({}));
}

TEST_F(TemplateTableTest, AScanReadsChangedFilesOnlyAndDropsGoneAndUnreadableOnes) {
    WriteTemplate(QStringLiteral("KEEP.DTP"), 1, QStringLiteral("Keep"));
    WriteTemplate(QStringLiteral("CHANGE.DTP"), 2, QStringLiteral("Change"));
    WriteTemplate(QStringLiteral("GONE.DTP"), 3, QStringLiteral("Gone"));
    WriteTemplate(QStringLiteral("BREAK.DTP"), 4, QStringLiteral("Break"));
    TTemplateTable table;
    EXPECT_EQ(Counts(table), CountsWith({{1, 1}, {2, 1}, {3, 1}, {4, 1}}));

    WriteTemplate(QStringLiteral("CHANGE.DTP"), 2, QStringLiteral("Changed"), LaterMoment());
    ASSERT_TRUE(QFile::remove(TemplatePath(QStringLiteral("GONE.DTP"))));
    // BREAK.DTP now holds text whose first line is not a number, and it has a later date so that
    // Scan reads it again.
    WriteUnreadable(QStringLiteral("BREAK.DTP"), LaterMoment());
    WriteTemplate(QStringLiteral("NEW.DTP"), 6, QStringLiteral("New"));
    Read.clear();
    table.Scan();

    // Read lists only the broken, changed and new files, in name order; KEEP.DTP is skipped
    // because its date is unchanged, and GONE.DTP no longer exists.
    EXPECT_EQ(Read, QStringList({TemplatePath(QStringLiteral("BREAK.DTP")),
                                 TemplatePath(QStringLiteral("CHANGE.DTP")),
                                 TemplatePath(QStringLiteral("NEW.DTP"))}));
    EXPECT_EQ(Names(table), QStringList({"CHANGE.DTP", "KEEP.DTP", "NEW.DTP"}));
    EXPECT_EQ(table.FindTemplate(QStringLiteral("CHANGE.DTP"))->Description(), QStringLiteral("Changed"));
    EXPECT_EQ(Counts(table), CountsWith({{1, 1}, {2, 1}, {6, 1}}));
    EXPECT_EQ(Form->Unreadable, QStringList{QStringLiteral("BREAK.DTP")});
    // The report gives the path inside the Error folder that the file was moved to.
    EXPECT_EQ(Form->MovedTo, QStringList{ErrorPath(QStringLiteral("BREAK.DTP"))});
    EXPECT_FALSE(QFileInfo::exists(TemplatePath(QStringLiteral("BREAK.DTP"))));
    EXPECT_TRUE(QFileInfo::exists(ErrorPath(QStringLiteral("BREAK.DTP"))));
}

TEST_F(TemplateTableTest, AnUnreadableFileNeverReplacesOneInTheErrorFolder) {
    ASSERT_TRUE(QDir().mkpath(Folder + QStringLiteral("/Error")));
    // Names in the Error folder are compared without regard to case. BAD.DTP and bad (2).dtp are
    // both taken, so the new file goes to BAD (3).DTP, spelled like its own name.
    Dir.WriteFile(QStringLiteral("Template/Error/BAD.DTP"), "first");
    Dir.WriteFile(QStringLiteral("Template/Error/bad (2).dtp"), "second");
    WriteUnreadable(QStringLiteral("BAD.DTP"));
    TTemplateTable table;
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("Template/Error/BAD.DTP")), QByteArray("first"));
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("Template/Error/bad (2).dtp")), QByteArray("second"));
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("Template/Error/BAD (3).DTP")), QByteArray("unreadable BAD.DTP"));
    EXPECT_FALSE(QFileInfo::exists(TemplatePath(QStringLiteral("BAD.DTP"))));

    // A second unreadable file, this time in lower case: the numbering continues at (4), spelled
    // as this file is.
    WriteUnreadable(QStringLiteral("bad.dtp"));
    table.Scan();
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("Template/Error/bad (4).dtp")), QByteArray("unreadable bad.dtp"));
    EXPECT_EQ(Form->Unreadable.size(), 2);
    EXPECT_EQ(table.Count(), 0);
}

TEST_F(TemplateTableTest, TheErrorFolderIsMadeWhenMissing) {
    WriteUnreadable(QStringLiteral("X.DTP"));
    TTemplateTable table;
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("Template/Error/X.DTP")), QByteArray("unreadable X.DTP"));
}

TEST_F(TemplateTableTest, AFileThatCannotBeMovedIsReportedAgainAtTheNextScan) {
    // A file in the way of the "Error" folder: the move fails and the template
    // stays, left out of the catalogue.
    Dir.WriteFile(QStringLiteral("Template/Error"), "not a folder");
    WriteUnreadable(QStringLiteral("X.DTP"));
    TTemplateTable table;
    // The file stayed in place, so the second scan finds it again and reports it again, giving two
    // reports.
    table.Scan();
    EXPECT_EQ(Form->Unreadable.size(), 2);
    // It stayed: the report says it was moved nowhere.
    EXPECT_EQ(Form->MovedTo, (QStringList{QString(), QString()}));
    EXPECT_TRUE(QFileInfo::exists(TemplatePath(QStringLiteral("X.DTP"))));
    EXPECT_EQ(table.Count(), 0);
}

TEST_F(TemplateTableTest, WithoutReaderReadingATemplateFails) {
    // An empty reader clears the hook; reading a template then throws an Exception.
    SetTemplateReader({});
    WriteTemplate(QStringLiteral("A.DTP"), 1, QStringLiteral("A"));
    EXPECT_THROW(ReadTemplateInfo(TemplatePath(QStringLiteral("A.DTP"))), Exception);
}

} // namespace
