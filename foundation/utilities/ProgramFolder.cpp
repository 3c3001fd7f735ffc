/*
 * Holds the program's path and folder in globals that InitProgramDir fills at start-up. It then
 * makes that folder the current one and seeds std::rand from the clock. Until it runs, both
 * strings are empty.
 */
#include "foundation/utilities/ProgramFolder.h"

#include "foundation/utilities/FileNameRoutines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RunningProgram.h"

#include <chrono>
#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

QString ProgramFileName;
QString ProgramDir;
// Index 0 is false and index 1 is true, so a bool can index the array directly.
const QString BooleanYesNo[2] = {QStringLiteral("No"), QStringLiteral("Yes")};

namespace {

// Qt knows the program's path once the application object exists; before that the
// kernel's link to the running executable tells it.
QString RunningProgramPath() {
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationFilePath();
    return RunningExecutablePath();
}

void SeedRandomFromClock() {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // The clock's tick count is truncated to unsigned, so only its low bits seed the generator.
    std::srand(static_cast<unsigned>(ticks));
}

} // namespace

void InitProgramDir() {
    InitProgramDir(RunningProgramPath());
}

void InitProgramDir(const QString& programFileName) {
    ProgramFileName = programFileName;
    // RemoveBackslash drops a trailing "/" from the folder part but keeps the root "/".
    ProgramDir = RemoveBackslash(ExtractFilePath(programFileName));
    // If the change fails, the globals are already set, but the exception means rand is never
    // seeded.
    if (!QDir::setCurrent(ProgramDir))
        throw Exception(Format(SChangeDirError, {ProgramDir}));
    SeedRandomFromClock();
}
