/*
 * Turns the desktop's handler for "mailto:" into a command that opens a new message with files
 * attached. OfDesktop finds the handler's entry file. The constructor rejects browsers, lines it
 * cannot read and programs it cannot find, and resolves the executable. ComposeCommand picks an
 * attachment syntax from the program's file name and builds the arguments through CommandWords,
 * which expands the Exec field codes. MailtoWithAttachments builds the address used when the
 * program takes no attachment options.
 */
#include "platform/mail/MailProgram.h"

#include "platform/mail/Mailer.h"
#include "platform/mail/MimeApps.h"
#include "platform/rtl/Format.h"

#include <utility>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

// AttachSyntaxOf picks the syntax from the program's file name; any program it does not know gets
// MailtoAddress.
enum class TAttachSyntax {
    // "mailto:?attach=...&attach=..." in place of the address.
    MailtoAddress,
    // -compose "attachment='file:///a,file:///b'"
    ComposeAttachment,
    // --compose --attach a b
    AttachOption,
};

// The word of the command line that names the program, after "env" and the
// variables it sets.
QString ProgramWord(const QStringList& words) {
    qsizetype i = 0;
    // For example ["env", "LANG=C", "-i", "prog", "%u"] gives "prog"; a line of only "env" and its
    // settings gives an empty word.
    if (!words.isEmpty() && QFileInfo(words[0]).fileName() == QLatin1String("env")) {
        i = 1;
        while (i < words.size() && (words[i].contains(u'=') || words[i].startsWith(u'-')))
            ++i;
    }
    return i < words.size() ? words[i] : QString();
}

TAttachSyntax AttachSyntaxOf(const QStringList& words) {
    // Only the file name is compared, so a full path to the program matches as well.
    const QString program = QFileInfo(ProgramWord(words)).fileName();
    for (const char* name : {"thunderbird", "icedove", "betterbird"})
        if (program == QLatin1String(name))
            return TAttachSyntax::ComposeAttachment;
    for (const char* name : {"claws-mail", "sylpheed"})
        if (program == QLatin1String(name))
            return TAttachSyntax::AttachOption;
    return TAttachSyntax::MailtoAddress;
}

bool IsAddressCode(const QString& word) {
    for (const char* code : {"%u", "%U", "%f", "%F"})
        if (word == QLatin1String(code))
            return true;
    return false;
}

// A file URL with the letters that separate the fields of a compose option
// (comma and apostrophe) encoded too.
QString ComposeFileUrl(const QString& file) {
    QString url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded);
    return url.replace(u',', QLatin1String("%2C")).replace(u'\'', QLatin1String("%27"));
}

} // namespace

QString MailtoWithAttachments(const QStringList& files) {
    QStringList fields;
    // Each path is made absolute and percent-encoded except for "/", so "/tmp/my doc.pdf" gives
    // "attach=/tmp/my%20doc.pdf".
    for (const QString& file : files)
        fields.append(QStringLiteral("attach=") +
                      QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(file).absoluteFilePath(), "/")));
    return fields.isEmpty() ? QStringLiteral("mailto:") : QStringLiteral("mailto:?") + fields.join(u'&');
}

TMailProgram TMailProgram::OfDesktop() {
    const QString file = DefaultApplicationFile(QStringLiteral("x-scheme-handler/mailto"));
    if (file.isEmpty())
        throw EMailError(SNoMailProgram);
    return TMailProgram(TDesktopEntry::Read(file));
}

// FEntry is declared before FWords, so it is set before ExecWords reads it.
TMailProgram::TMailProgram(TDesktopEntry entry) : FEntry(std::move(entry)), FWords(FEntry.ExecWords()) {
    if (FEntry.IsWebBrowser())
        throw EMailError(Format(SMailProgramIsBrowser, {Name()}));
    const QString program = ProgramWord(FWords);
    // Empty when the Exec line is empty, has an unclosed quote or is "env" with no program after
    // it.
    if (program.isEmpty())
        throw EMailError(Format(SMailCommandUnreadable, {Name(), FEntry.FileName}));
    // The first word is what gets started (for an "env" line that is env itself); a relative name
    // is looked up on PATH.
    FExecutable = QDir::isAbsolutePath(FWords[0]) ? FWords[0] : QStandardPaths::findExecutable(FWords[0]);
    if (FExecutable.isEmpty() || !QFileInfo(FExecutable).isExecutable())
        throw EMailError(Format(SMailProgramNotFound, {Name(), FWords[0]}));
}

QString TMailProgram::Name() const {
    // Without a Name the entry file's name counts: "/usr/share/applications/mail.desktop" gives
    // "mail".
    return FEntry.Name.isEmpty() ? QFileInfo(FEntry.FileName).completeBaseName() : FEntry.Name;
}

// The field codes expanded: the address for those of files and addresses (added
// at the end when there is none), the entry's name, icon and file for theirs;
// the deprecated ones dropped.
QStringList TMailProgram::CommandWords(const QString& address) const {
    QStringList words;
    // An empty address counts as given already, so no empty word is added; the option syntaxes
    // call it so.
    bool addressGiven = address.isEmpty();
    for (const QString& word : FWords.mid(1)) {
        if (IsAddressCode(word)) {
            // Only the first address code gets the address: "%u %u" gives one address word.
            if (!addressGiven)
                words.append(address);
            addressGiven = true;
        } else if (word == QLatin1String("%i")) {
            if (!FEntry.Icon.isEmpty())
                words << QStringLiteral("--icon") << FEntry.Icon;
        } else {
            QString expanded;
            for (qsizetype i = 0; i < word.size(); ++i) {
                // A lone "%" at the end of a word is kept.
                if (word[i] != u'%' || i + 1 == word.size()) {
                    expanded += word[i];
                    continue;
                }
                const QChar code = word[++i];
                // Codes other than %%, %c and %k add nothing, so "--name=%c" gives "--name="
                // followed by the name.
                if (code == u'%')
                    expanded += u'%';
                else if (code == u'c')
                    expanded += Name();
                else if (code == u'k')
                    expanded += FEntry.FileName;
            }
            // A word of dropped codes only is no argument.
            if (!expanded.isEmpty())
                words.append(expanded);
        }
    }
    if (!addressGiven)
        words.append(address);
    return words;
}

TMailCommand TMailProgram::ComposeCommand(const QStringList& files) const {
    TMailCommand command{FExecutable, {}};
    switch (AttachSyntaxOf(FWords)) {
    case TAttachSyntax::ComposeAttachment: {
        // The field codes go with an empty address; the files follow in the option instead.
        command.Arguments = CommandWords({}) << QStringLiteral("-compose");
        QStringList urls;
        for (const QString& file : files)
            urls.append(ComposeFileUrl(file));
        if (!urls.isEmpty())
            command.Arguments << QStringLiteral("attachment='") + urls.join(u',') + u'\'';
        break;
    }
    case TAttachSyntax::AttachOption:
        command.Arguments = CommandWords({}) << QStringLiteral("--compose");
        if (!files.isEmpty()) {
            command.Arguments << QStringLiteral("--attach");
            for (const QString& file : files)
                command.Arguments << QFileInfo(file).absoluteFilePath();
        }
        break;
    case TAttachSyntax::MailtoAddress:
        // The "mailto:" address stands where the entry's %u is, or at the end when it has none.
        command.Arguments = CommandWords(MailtoWithAttachments(files));
        break;
    }
    return command;
}
