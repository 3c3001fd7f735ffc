/*
 * Chooses the panels a mailed card carries, and launches the mail program without waiting on it.
 * StartMailProgram creates a process owned by parent, sends its input and output to the null
 * device and its errors to a file in folder, and reports through onFailure: a failure to start
 * from errorOccurred, a crash or nonzero exit from finished. After either report the process
 * schedules its own deletion.
 */
#include "editor/tools/MailSend.h"

#include "carddoc/Card.h"
#include "carddoc/CardLayout.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "platform/mail/MailProgram.h"
#include "platform/mail/Mailer.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace brevanto {

namespace {

// The running mail program. When its owner goes while it still runs, it is left
// running, not killed as a QProcess would be: the user may be writing the
// message. Its error output goes to a file, so that nothing breaks when no one
// reads it any more.
class TMailProgramProcess final : public QProcess {
public:
    using QProcess::QProcess;
    ~TMailProgramProcess() override {
        // Marking the process not running first means the QProcess destructor finds nothing to
        // end, so the program keeps running.
        if (state() != QProcess::NotRunning)
            setProcessState(QProcess::NotRunning);
    }
};

// The last lines the program wrote to its error output.
QString ErrorOutput(const QString& fileName) {
    // Shown counts bytes, not lines: from a 3000-byte file only bytes 2000 to 2999 are read.
    constexpr qint64 Shown = 1000;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() > Shown)
        file.seek(file.size() - Shown);
    return QString::fromLocal8Bit(file.readAll()).trimmed();
}

} // namespace

QList<TCardPanel*> MailedPanels(TCard& card, int currentPage) {
    QList<TCardPanel*> panels;
    if (IsFoldedLayout(card.Layout())) {
        // An out-of-range page gives no panels.
        if (currentPage < 0 || currentPage >= card.Count())
            return panels;
        const TCardPage* page = card.GetPage(currentPage);
        for (int32_t i = 0; i < page->Count(); ++i)
            panels.append(page->GetPanel(i));
        return panels;
    }
    for (int32_t i = 0; i < card.Count(); ++i) {
        // Pages without panels add nothing.
        if (card.GetPage(i)->Count() > 0)
            panels.append(card.GetPage(i)->GetPanel(0));
    }
    return panels;
}

void StartMailProgram(const TMailCommand& command, const QString& name, const QString& folder, QObject* parent,
                      std::function<void(const QString& reason)> onFailure) {
    auto* process = new TMailProgramProcess(parent);
    const QString errorFile = QDir(folder).filePath(QStringLiteral("mail-program-errors.txt"));
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(errorFile);
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, name, onFailure](QProcess::ProcessError error) {
                         // Only a failure to start is handled here; a crash is reported by the
                         // finished handler.
                         if (error != QProcess::FailedToStart)
                             return;
                         RunEventHandler(process, [&] {
                             onFailure(Format(SMailProgramNotStarted, {name, process->errorString()}));
                         });
                         // deleteLater rather than delete, since the process is still emitting
                         // this signal.
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, name, errorFile, onFailure](int exitCode, QProcess::ExitStatus status) {
                         RunEventHandler(process, [&] {
                             // An exit code of 0 reports nothing; a nonzero code adds the tail of
                             // the error file to the message.
                             if (status != QProcess::NormalExit)
                                 onFailure(Format(SMailProgramCrashed, {name}));
                             else if (exitCode != 0)
                                 onFailure(Format(SMailProgramFailed, {name, exitCode, ErrorOutput(errorFile)}));
                         });
                         process->deleteLater();
                     });
    process->start(command.Program, command.Arguments);
}

} // namespace brevanto
