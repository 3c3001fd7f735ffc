// Tests never write into a program folder: neither into the build's program
// folder, which is what `cmake --install` ships, nor beside the test programs,
// which is the program folder of the code they run. CTest runs NoteState before
// every other test and StateUnchanged after them all.
#include "tests/support/FolderState.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace {

const QString StateFile = QStringLiteral(BREVANTO_GUARD_STATE_FILE);

// The files beside the test programs, not the folders below them: those are the
// build's own, where CTest keeps what it finds out about each test program.
QStringList TestProgramFolderState() {
    const QString folder = QStringLiteral(BREVANTO_TEST_PROGRAM_DIR);
    QStringList skip;
    for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        skip.append(name);
    return FolderState(folder, skip);
}

QStringList ProgramFoldersState() {
    QStringList state;
    for (const QString& line : FolderState(QStringLiteral(BREVANTO_PROGRAM_DIR)))
        state.append(QStringLiteral("bin/") + line);
    for (const QString& line : TestProgramFolderState())
        state.append(QStringLiteral("tests/") + line);
    return state;
}

// The lines of one state that the other lacks, each behind a mark.
QStringList Missing(const QStringList& from, const QStringList& in, const QString& mark) {
    const QSet<QString> present(in.begin(), in.end());
    QStringList missing;
    for (const QString& line : from)
        if (!present.contains(line))
            missing.append(mark + line);
    return missing;
}

TEST(ProgramFolderGuard, NoteState) {
    QFile file(StateFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.errorString().toStdString();
    file.write(ProgramFoldersState().join(QLatin1Char('\n')).toUtf8());
}

TEST(ProgramFolderGuard, StateUnchanged) {
    QFile file(StateFile);
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the state before the tests was not noted";
    const QStringList before = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    file.close();
    const QStringList after = ProgramFoldersState();
    // "name|size|modified": a line only after the tests is a file written or
    // changed, one only before a file removed or changed.
    const QStringList changes = Missing(after, before, QStringLiteral("written: ")) +
                                Missing(before, after, QStringLiteral("gone or changed: "));
    EXPECT_TRUE(changes.isEmpty()) << "the tests wrote into a program folder:\n"
                                   << changes.join(QLatin1Char('\n')).toStdString();
    QFile::remove(StateFile);
}

} // namespace
