#pragma once

#include "bench/WindowMapWatch.h"

#include <chrono>

#include <QString>
#include <QTemporaryDir>

// LibreOffice Draw started as a user starts it (`soffice --draw`, no start
// logo, no document recovery), with a throwaway user profile of its own, to
// time its start to the main window mapped; the yardstick of the editor's start.
// Each start is ended with its whole process group before the next: Draw hands a
// new start to a running one, which would time no start at all. The first start
// makes the profile and is not timed. Failures raise std::runtime_error.
class TDrawStarter {
public:
    // The program, empty when LibreOffice is not installed.
    static QString ProgramFile();

    // Makes the profile with a first start, seen by watch.
    TDrawStarter(const QString& programFile, TWindowMapWatch& watch);

    // Starts Draw with watch armed and ends it once its main window is mapped
    // and runOn has passed; what the watch saw, timed from the start of the process.
    struct TStart {
        double MappedMs = 0;
        int Libraries = -1;
    };
    TStart Start(TWindowMapWatch& watch, std::chrono::milliseconds runOn = {});

private:
    long Spawn() const;

    QString FProgramFile;
    QTemporaryDir FHome;
};
