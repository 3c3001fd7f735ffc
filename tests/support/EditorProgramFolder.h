#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What one unattended run of the card editor reported (see tests/support/StartupReport.h).
struct TEditorRun {
    // The program ended by itself within the time allowed.
    bool Finished = false;
    int ExitCode = -1;
    // The "window: " lines, without their prefix: caption, tab, card file name.
    QStringList Windows;
    // The "message: " lines of the error output, without their prefix.
    QStringList Messages;
    // The "event: " lines: the description of each event of the calendar.
    QStringList Events;
    // The figures of the "startup-ms: " line by name ("total", "main", "app", ...);
    // empty when the program did not report.
    QMap<QString, qint64> StartupMs;
    // From starting the process until its "startup-ms: " line came, as this side
    // sees it; -1 when none came.
    qint64 ReportWallMs = -1;
    // From starting the process until it ended.
    qint64 WallMs = 0;
    // Everything the program wrote, for the messages of failed checks.
    QString Output;
    QString ErrorOutput;
};

// A throwaway program folder of the card editor: a copy of its unattended program
// (brevanto-unattended, which runs the editor with its start-up report) under the
// name of the program users run, and the data files it needs from the folder that
// program was built into. A copy, not a link: the program finds its folder through
// /proc/self/exe, which resolves links; and the name, because the program names its
// settings file after itself. The editor writes its settings, calendar and template
// catalogue into the user's folders, which every run of one folder shares and
// which lie in the folder too ("user/config", "user/data", "user/cache"), so every
// run that must start clean gets a folder of its own. Failures raise
// std::runtime_error with the reason.
class TEditorProgramFolder {
public:
    // The data files copied beside the program.
    static const QStringList DataFiles;

    TEditorProgramFolder(const QString& builtProgramFile, const QString& unattendedProgramFile);

    QString Path() const { return FDir.path(); }
    QString File(const QString& name) const { return FDir.filePath(name); }
    QString ProgramFile() const { return FProgramFile; }
    // Runs the program file given instead (a copy installed elsewhere), with the
    // user's folders of this folder.
    void SetProgramFile(const QString& programFile) { FProgramFile = programFile; }
    // The files the program keeps for its user.
    QString UserConfigFile(const QString& name) const;
    QString UserDataFile(const QString& name) const;
    // The environment a run gets: the user's folders of this folder, and
    // variables given here.
    void SetVariable(const QString& name, const QString& value) { FVariables.insert(name, value); }

    // Starts the program on the Qt platform plugin platform, with arguments, from
    // its folder, and waits up to timeoutMs for it to end; one that has not is killed.
    TEditorRun Run(const QStringList& arguments = {}, const QString& platform = QStringLiteral("offscreen"),
                   int timeoutMs = 120000) const;

private:
    QTemporaryDir FDir;
    QString FProgramFile;
    QMap<QString, QString> FVariables;
};
