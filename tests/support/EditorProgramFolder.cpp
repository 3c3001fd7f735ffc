/*
 * Builds and runs a throwaway copy of the card editor. The constructor copies the unattended
 * program under the built program's name, with the data files beside it, and Run starts it with
 * the user's folders pointed inside the copy. Run reads standard output through ReadUntilEnd,
 * which times the start-up report line and kills a program that outlives the timeout. It then
 * sorts the output into windows, messages, events and start-up figures by their line prefixes.
 */
#include "tests/support/EditorProgramFolder.h"

#include <stdexcept>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// The target is removed first because QFile::copy does not overwrite an existing file; a failed
// copy throws with both paths.
void CopyIntoFolder(const QString& source, const QString& target) {
    QFile::remove(target);
    if (!QFile::copy(source, target))
        throw std::runtime_error("cannot copy " + source.toStdString() + " to " + target.toStdString());
}

// The lines of text that start with prefix, without it.
QStringList LinesAfter(const QString& text, const QString& prefix) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix))
            lines.append(line.mid(prefix.size()));
    }
    return lines;
}

// "total=12 main=3 ..." by name.
QMap<QString, qint64> StartupFigures(const QString& output) {
    QMap<QString, qint64> figures;
    for (const QString& line : LinesAfter(output, QStringLiteral("startup-ms: "))) {
        for (const QString& pair : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A pair with no '=' or one that starts with it is skipped, and a value that does not
            // parse becomes 0; "total=12 main=3" gives total 12 and main 3, and a later report
            // line overwrites a repeated name.
            const qsizetype equals = pair.indexOf(QLatin1Char('='));
            if (equals > 0)
                figures.insert(pair.left(equals), pair.mid(equals + 1).toLongLong());
        }
    }
    return figures;
}

// Reads the program's output as it comes, to see when the report line does, until
// it ends or timeoutMs have passed; one still running then is killed.
QByteArray ReadUntilEnd(QProcess& process, TEditorRun& run, const QElapsedTimer& clock, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray output;
    // Each wait gets only what is left of the one deadline, so the whole read stays within
    // timeoutMs however many chunks arrive; the loop ends when no output comes in time or the
    // program closes.
    while (process.waitForReadyRead(int(deadline.remainingTime()))) {
        output += process.readAllStandardOutput();
        // Only the first sight of the report line is recorded, measured on the clock started
        // before the process.
        if (run.ReportWallMs < 0 && output.contains("startup-ms: "))
            run.ReportWallMs = clock.elapsed();
    }
    // waitForFinished answers false for a process that has ended already.
    run.Finished =
        process.state() == QProcess::NotRunning || process.waitForFinished(int(deadline.remainingTime()));
    run.WallMs = clock.elapsed();
    // A program still running is killed and waited for, so none outlives the run; WallMs was
    // already taken before the kill.
    if (!run.Finished) {
        process.kill();
        process.waitForFinished();
    }
    return output;
}

} // namespace

const QStringList TEditorProgramFolder::DataFiles{QStringLiteral("LABLIST.DB"), QStringLiteral("LABLIST.PX"),
                                                  QStringLiteral("ENGLISH.DCT"),
                                                  QStringLiteral("ENGLISH.AFF")};

TEditorProgramFolder::TEditorProgramFolder(const QString& builtProgramFile,
                                           const QString& unattendedProgramFile) {
    // The temporary folder is made when the member is constructed; an invalid one means that
    // failed.
    if (!FDir.isValid())
        throw std::runtime_error("cannot make a temporary folder: " + FDir.errorString().toStdString());
    const QFileInfo built(builtProgramFile);
    const QFileInfo unattended(unattendedProgramFile);
    // The copy takes the built program's file name but the unattended program's contents and
    // permissions, so it stays executable.
    FProgramFile = File(built.fileName());
    CopyIntoFolder(unattended.absoluteFilePath(), FProgramFile);
    QFile::setPermissions(FProgramFile, unattended.permissions());
    // The data files come from the built program's folder, not from the unattended program's.
    for (const QString& name : DataFiles)
        CopyIntoFolder(built.absoluteDir().filePath(name), File(name));
}

QString TEditorProgramFolder::UserConfigFile(const QString& name) const {
    return File(QStringLiteral("user/config/brevanto/") + name);
}

QString TEditorProgramFolder::UserDataFile(const QString& name) const {
    return File(QStringLiteral("user/data/brevanto/") + name);
}

TEditorRun TEditorProgramFolder::Run(const QStringList& arguments, const QString& platform,
                                     int timeoutMs) const {
    // Starting from the whole system environment, the XDG folders are pointed into this folder,
    // and variables from SetVariable are inserted last, so they win over both.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), File(QStringLiteral("user/config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), File(QStringLiteral("user/data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), File(QStringLiteral("user/cache")));
    for (auto variable = FVariables.cbegin(); variable != FVariables.cend(); ++variable)
        environment.insert(variable.key(), variable.value());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(Path());
    TEditorRun run;
    QElapsedTimer clock;
    clock.start();
    process.start(FProgramFile, arguments);
    // A program that cannot start throws instead of returning a run.
    if (!process.waitForStarted(timeoutMs))
        throw std::runtime_error("cannot start " + FProgramFile.toStdString() + ": " +
                                 process.errorString().toStdString());
    const QByteArray output = ReadUntilEnd(process, run, clock, timeoutMs);
    // A crash or a kill gives -1, since exitCode only means something after a normal exit.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Output still buffered after the read loop is appended before decoding as UTF-8.
    run.Output = QString::fromUtf8(output + process.readAllStandardOutput());
    run.ErrorOutput = QString::fromUtf8(process.readAllStandardError());
    // Messages come from standard error, the other prefixes from standard output.
    run.Windows = LinesAfter(run.Output, QStringLiteral("window: "));
    run.Messages = LinesAfter(run.ErrorOutput, QStringLiteral("message: "));
    run.Events = LinesAfter(run.Output, QStringLiteral("event: "));
    run.StartupMs = StartupFigures(run.Output);
    return run;
}
