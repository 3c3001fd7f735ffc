/*
 * Prepares a mail of a card's pictures and hands it to the mail program without waiting.
 * MailedPanels picks the panels, and RenderPanelToJpeg writes each one as a JPEG into a folder
 * made by NewSendFolder. StartMailProgram then starts the program with those files. Send folders
 * stay after the send and are swept once they are older than SendFolderLifeSeconds, each time a
 * new folder is made.
 */
#include "editor/MailSend.h"

#include "carddoc/Card.h"
#include "carddoc/CardLayout.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/FieldEvaluationScope.h"
#include "platform/gdi/Canvas.h"
#include "platform/mail/Mailer.h"
#include "platform/mail/SendFolder.h"
#include "platform/mail/XdgEmailMailer.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace brevanto {

namespace {

// The files of a mail stay this long for the mail program to read.
constexpr qint64 SendFolderLifeSeconds = 24 * 60 * 60;

void RemoveOldSendFolders(const QString& sendRoot) {
    // Age goes by the last modification time: a folder touched within the last day is kept.
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-SendFolderLifeSeconds);
    const QFileInfoList folders =
        QDir(sendRoot).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo& folder : folders) {
        if (folder.lastModified() < limit)
            RemoveSendFolder(folder.filePath());
    }
}

} // namespace

QList<const TCardPanel*> MailedPanels(const TCard& card, int currentPage) {
    QList<const TCardPanel*> panels;
    if (IsFoldedLayout(card.Layout())) {
        // A current page outside the card gives no panels, so the mail carries no pictures.
        if (currentPage < 0 || currentPage >= card.Count())
            return panels;
        const TCardPage* page = card.GetPage(currentPage);
        for (int32_t i = 0; i < page->Count(); ++i)
            panels.append(page->GetPanel(i));
        return panels;
    }
    // Pages without panels are skipped: pages holding 2, 0 and 1 panels give two pictures, the
    // first panel of page 0 and of page 2.
    for (int32_t i = 0; i < card.Count(); ++i) {
        if (card.GetPage(i)->Count() > 0)
            panels.append(card.GetPage(i)->GetPanel(0));
    }
    return panels;
}

bool RenderPanelToJpeg(const TCardPanel& panel, const QString& fileName) {
    try {
        const TPoint size = panel.GetScreenSize();
        if (size.X <= 0 || size.Y <= 0)
            return false;
        QImage image(size.X, size.Y, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            TCanvas canvas(image);
            const TFieldEvaluationScope fields;
            for (int32_t i = 0; i < panel.Count(); ++i)
                panel.GetItem(i)->DrawTo(canvas, 0, 0, false);
        }
        return image.save(fileName, "JPEG");
    } catch (const std::exception&) {
        return false;
    }
}

QString NewSendFolder(const QString& sendRoot) {
    if (!QDir().mkpath(sendRoot))
        throw EMailError(Format(QStringLiteral("Cannot create the folder %s"), {sendRoot}));
    RemoveOldSendFolders(sendRoot);
    QTemporaryDir folder(QDir(sendRoot).filePath(QStringLiteral("Mail-XXXXXX")));
    if (!folder.isValid())
        throw EMailError(Format(QStringLiteral("Cannot create the folder %s"), {sendRoot}));
    // Without this the folder would be deleted when folder goes out of scope, before the mail
    // program has read the files.
    folder.setAutoRemove(false);
    return folder.path();
}

void StartMailProgram(const QStringList& files, QObject* parent,
                      std::function<void(const QString& reason)> onFailure) {
    const QString program = QString::fromLatin1(SMailProgram);
    // The program is looked up on the search path; when it is missing, onFailure runs before this
    // function returns rather than later.
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty()) {
        onFailure(Format(SMailProgramNotFound, {program}));
        return;
    }
    auto* process = new QProcess(parent);
    // Standard error is left as a pipe so that a failure message can quote what the program wrote
    // there.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, program, onFailure](QProcess::ProcessError error) {
                         // Only a failed start is handled here; a program that did start is
                         // reported from finished.
                         if (error != QProcess::FailedToStart)
                             return;
                         RunEventHandler(process, [&] {
                             onFailure(Format(SMailProgramNotStarted, {program, process->errorString()}));
                         });
                         // No finished signal follows a failed start, so this is where the process
                         // object is released.
                         process->deleteLater();
                     });
    QObject::connect(
        process, &QProcess::finished, process,
        [process, program, onFailure](int exitCode, QProcess::ExitStatus status) {
            RunEventHandler(process, [&] {
                // A normal exit with code 0 counts as success and calls nothing.
                if (status != QProcess::NormalExit)
                    onFailure(Format(SMailProgramCrashed, {program}));
                else if (exitCode != 0)
                    onFailure(Format(SMailProgramFailed,
                                     {program, exitCode,
                                      QString::fromLocal8Bit(process->readAllStandardError()).trimmed()}));
            });
            process->deleteLater();
        });
    process->start(executable, XdgEmailArguments(files));
}

} // namespace brevanto
