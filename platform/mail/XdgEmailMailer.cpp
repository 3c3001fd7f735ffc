/*
 * Hands files to the desktop's mail program by running xdg-email with each file as an attachment,
 * then waiting for it to return. SendDocuments looks the program up on PATH and starts it with
 * null standard input and output. Each way the run can go wrong (not found, not started, crashed,
 * nonzero exit) becomes an EMailError whose text names the program.
 */
#include "platform/mail/XdgEmailMailer.h"

#include "platform/rtl/Format.h"

#include <utility>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

TXdgEmailMailer::TXdgEmailMailer(QString program) : FProgram(std::move(program)) {}

// Relative paths become absolute against the current directory, so for a.pdf run from /tmp the
// list is --utf8 --attach /tmp/a.pdf.
QStringList XdgEmailArguments(const QStringList& filePaths) {
    // Qt passes arguments as UTF-8. Absolute paths never read as options.
    QStringList arguments{QStringLiteral("--utf8")};
    for (const QString& path : filePaths)
        arguments << QStringLiteral("--attach") << QFileInfo(path).absoluteFilePath();
    return arguments;
}

void TXdgEmailMailer::SendDocuments(const QStringList& filePaths) {
    const QString executable = QStandardPaths::findExecutable(FProgram);
    if (executable.isEmpty())
        throw EMailError(Format(SMailProgramNotFound, {FProgram}));
    QProcess process;
    // Standard output is discarded, but standard error stays captured so a failing exit can quote
    // it in the error.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(executable, XdgEmailArguments(filePaths));
    if (!process.waitForStarted(-1))
        throw EMailError(Format(SMailProgramNotStarted, {FProgram, process.errorString()}));
    // xdg-email returns once the desktop's mail program has the message.
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        throw EMailError(Format(SMailProgramCrashed, {FProgram}));
    // A nonzero exit carries the code and the trimmed standard error text, decoded in the local
    // 8-bit encoding.
    if (process.exitCode() != 0) {
        const QString diagnostics = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        throw EMailError(Format(SMailProgramFailed, {FProgram, process.exitCode(), diagnostics}));
    }
}
