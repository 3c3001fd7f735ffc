/*
 * Tests the lookup of the files the program needs to run. TCountingFileList counts the requests to
 * end the application instead of making them. The fixture writes two files into a temporary
 * folder, points the list's directory at it and sets the application display name used in the
 * error text. Each test sets the names, then calls Check or AllFilesExist and reads AnyMissing,
 * MissingIndex, GetMissingFile, the captured messages and the termination count.
 */
#include "foundation/dialogs/FileList.h"

#include "foundation/utilities/ProgramFolder.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

#include <QGuiApplication>

namespace {

// Counts the requests to end the application instead of making them.
class TCountingFileList : public TFileList {
public:
    // Stays 0 when every file is found; one failed Check adds exactly 1.
    int Terminations = 0;

protected:
    // Counting here instead of ending the process lets a test go on after a failed Check.
    void RequestTerminate() override { ++Terminations; }
};

class FileListTest : public testing::Test {
protected:
    FileListTest() {
        // The files on disk are upper case "LABLIST.DB" and lower case "english.dct", so lookups
        // in either case can be tested against them.
        Folder.WriteFile("LABLIST.DB", "x");
        Folder.WriteFile("english.dct", "x");
        Files.SetDirectory(Folder.Path());
        // Saved so the destructor can restore it and later tests see the original name.
        SavedTitle = QGuiApplication::applicationDisplayName();
        // The expected error message names the program as "Brevanto".
        QGuiApplication::setApplicationDisplayName("Brevanto");
    }
    ~FileListTest() override { QGuiApplication::setApplicationDisplayName(SavedTitle); }

    TempDir Folder;
    TCountingFileList Files;
    QString SavedTitle;
};

TEST_F(FileListTest, AnEmptyListPasses) {
    TMessageCapture messages;
    Files.Check();
    EXPECT_FALSE(Files.AnyMissing());
    EXPECT_EQ(Files.MissingIndex(), -1);
    EXPECT_TRUE(messages.Messages.isEmpty());
    EXPECT_EQ(Files.Terminations, 0);
}

TEST_F(FileListTest, NamesAreLookedUpByTheirNamePartInTheDirectoryWhateverTheirCase) {
    TempDir elsewhere;
    elsewhere.WriteFile("ONLYTHERE.DAT", "x");
    struct Case {
        QString name;
        bool found;
    };
    // Only the name part is looked up in the directory: "/no/such/folder/LABLIST.DB" is found,
    // while a full path to a file that exists elsewhere is not.
    const std::vector<Case> cases = {
        {"LABLIST.DB", true},  {"/no/such/folder/LABLIST.DB", true},     {"ENGLISH.DCT", true},
        {"lablist.px", false}, {elsewhere.File("ONLYTHERE.DAT"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        Files.SetFiles({c.name});
        EXPECT_EQ(Files.AllFilesExist(), c.found);
    }
}

TEST_F(FileListTest, OnlyTheFirstMissingFileIsNamedOnce) {
    // Both "LABLIST.PX" and "USERDCT.TXT" are missing, yet only index 1 is reported and one
    // message shown, so Check stops at the first missing name.
    Files.SetFiles({"LABLIST.DB", "LABLIST.PX", "ENGLISH.DCT", "USERDCT.TXT"});
    TMessageCapture messages;
    Files.Check();
    EXPECT_TRUE(Files.AnyMissing());
    EXPECT_EQ(Files.MissingIndex(), 1);
    EXPECT_EQ(Files.GetMissingFile(), "LABLIST.PX");
    EXPECT_EQ(messages.Messages,
              QStringList{"The file \"LABLIST.PX\" is required to run the program Brevanto."});
    EXPECT_EQ(messages.Captions, QStringList{"Error"});
    EXPECT_EQ(Files.Terminations, 1);
}

TEST_F(FileListTest, ALaterSearchThatFindsEveryFileClearsTheMissingIndex) {
    // Assigns through the list reference rather than SetFiles.
    Files.Files() = QStringList{"LABLIST.DB", "LABLIST.PX"};
    TMessageCapture messages;
    Files.Check();
    EXPECT_EQ(Files.MissingIndex(), 1);
    Folder.WriteFile("LABLIST.PX", "x");
    Files.Check();
    EXPECT_FALSE(Files.AnyMissing());
    EXPECT_EQ(Files.MissingIndex(), -1);
    EXPECT_EQ(Files.GetMissingFile(), "");
    // The second, passing Check shows no further message.
    EXPECT_EQ(messages.Messages.size(), 1);
}

TEST_F(FileListTest, WritingFilesClearsTheMissingIndex) {
    Files.SetFiles({"MISSING.DAT"});
    EXPECT_FALSE(Files.AllFilesExist());
    EXPECT_EQ(Files.MissingIndex(), 0);
    // SetFiles resets the index to -1 even though OTHER.DAT is also absent.
    Files.SetFiles({"OTHER.DAT"});
    EXPECT_EQ(Files.MissingIndex(), -1);
}

TEST_F(FileListTest, WithoutADirectoryTheProgramFolderIsSearched) {
    // ProgramDir is global, so it is saved and restored by hand.
    const QString savedProgramDir = ProgramDir;
    ProgramDir = Folder.Path();
    Files.SetDirectory(QString());
    Files.SetFiles({"LABLIST.DB"});
    EXPECT_TRUE(Files.AllFilesExist());
    ProgramDir = savedProgramDir;
    // After restoring ProgramDir the search no longer looks in the temporary folder, so the check
    // fails; ProgramDir is therefore read on each search, not copied by SetDirectory.
    Files.SetFiles({"LABLIST.DB", "ENGLISH.DCT"});
    EXPECT_FALSE(Files.AllFilesExist());
}

} // namespace
