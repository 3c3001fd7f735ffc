#pragma once

#include "platform/mail/DesktopEntry.h"

#include <QString>
#include <QStringList>

// A program and its arguments, started as they are, without a shell.
struct TMailCommand {
    QString Program;
    QStringList Arguments;
};

// The desktop's mail program: the application the desktop opens "mailto:"
// addresses with (see MimeApps.h), which opens a new message with documents
// attached for the user to address and send.
class TMailProgram {
public:
    // The desktop's mail program, found before anything is written for a mail.
    // Raises EMailError saying why there is none to use: none is set up, only a
    // web browser takes "mailto:", its command line cannot be read or its
    // program is not installed.
    static TMailProgram OfDesktop();
    // The program of a desktop entry; raises as OfDesktop does.
    explicit TMailProgram(TDesktopEntry entry);

    // As the desktop shows it.
    QString Name() const;
    // The command that opens a new message with the files attached: the entry's
    // command line with the attachment options of the mail programs that take
    // files by options, else with the standard "mailto:" address carrying an
    // "attach" field per file.
    TMailCommand ComposeCommand(const QStringList& files) const;

private:
    QStringList CommandWords(const QString& address) const;

    TDesktopEntry FEntry;
    QStringList FWords;
    QString FExecutable;
};

// The "mailto:" address of a new message with the files attached.
QString MailtoWithAttachments(const QStringList& files);
