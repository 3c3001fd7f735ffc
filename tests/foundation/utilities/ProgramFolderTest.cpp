/*
 * Checks InitProgramDir, which sets ProgramFileName and ProgramDir from a program path and makes
 * that folder current. It is tested with the running program, a program in the root and a folder
 * that does not exist. The last test checks the BooleanYesNo table.
 */
#include "foundation/utilities/ProgramFolder.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// InitProgramDir changes the globals and the current folder; each test gets them back.
class ProgramFolderTest : public testing::Test {
protected:
    void TearDown() override {
        QDir::setCurrent(FSavedCurrent);
        ProgramFileName = FSavedFileName;
        ProgramDir = FSavedDir;
    }

    // canonicalFilePath resolves links and relative parts, so two spellings of the same folder
    // compare equal.
    static QString Canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

private:
    // These fields are captured when the fixture is built, before the test body calls
    // InitProgramDir, so TearDown restores the state from before the test.
    QString FSavedCurrent = QDir::currentPath();
    QString FSavedFileName = ProgramFileName;
    QString FSavedDir = ProgramDir;
};

TEST_F(ProgramFolderTest, TakesTheRunningProgramAndMakesItsFolderCurrent) {
    InitProgramDir();
    const QString program = QCoreApplication::applicationFilePath();
    EXPECT_EQ(ProgramFileName, program);
    EXPECT_EQ(ProgramDir, QFileInfo(program).path());
    // The folder is stored without a trailing slash, except for the root, as the next test shows.
    EXPECT_FALSE(ProgramDir.endsWith(u'/'));
    EXPECT_EQ(Canonical(QDir::currentPath()), Canonical(ProgramDir));
}

TEST_F(ProgramFolderTest, AProgramInTheRootKeepsTheSeparator) {
    // "/prog" splits into the folder "/", and the separator is kept because removing it would
    // leave an empty folder name.
    InitProgramDir(QStringLiteral("/prog"));
    EXPECT_EQ(ProgramFileName, QStringLiteral("/prog"));
    EXPECT_EQ(ProgramDir, QStringLiteral("/"));
    EXPECT_EQ(QDir::currentPath(), QStringLiteral("/"));
}

TEST_F(ProgramFolderTest, AFolderThatCannotBeMadeCurrentRaisesAnErrorNamingIt) {
    TempDir temp;
    const QString missing = temp.File(QStringLiteral("missing"));
    const QString before = QDir::currentPath();
    try {
        InitProgramDir(missing + QStringLiteral("/prog"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(missing)) << e.what();
    }
    // A failed change of folder leaves the current folder as it was before the call.
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST(BooleanYesNoTest, HoldsNoThenYes) {
    EXPECT_EQ(BooleanYesNo[false], QStringLiteral("No"));
    EXPECT_EQ(BooleanYesNo[true], QStringLiteral("Yes"));
}

} // namespace
