/*
 * Turns a menu entry's target into either an address or a program with arguments, and opens it.
 * Parse tries a scheme first, then an existing absolute path taken whole, and otherwise splits the
 * text as a command line. OpenLinkTarget sends addresses and non-executable files to OpenUrl,
 * which uses the opener set by SetLinkUrlOpener when there is one, and starts executable files
 * detached.
 */
#include "editor/tools/LinkTargets.h"

#include "foundation/utilities/FileNameRoutines.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace brevanto {

namespace {

std::function<bool(const QUrl&)>& UrlOpener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

bool OpenUrl(const QUrl& url) {
    return UrlOpener() ? UrlOpener()(url) : QDesktopServices::openUrl(url);
}

// A scheme of two letters or more, so that no file name is taken for one.
bool HasScheme(const QString& target) {
    // The second character class needs one or more characters, so C:\file does not match while
    // mailto: does.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

// Words split at blanks; double quotes group blanks into a word, and two quotes
// in a row inside them stand for one.
QStringList SplitCommandLine(const QString& text) {
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"') {
            // Example: "a ""b"" c" d gives the words a "b" c and d.
            if (quoted && i + 1 < text.size() && text.at(i + 1) == u'"') {
                word += c;
                ++i;
            } else {
                quoted = !quoted;
            }
            // A quote marks a word even with nothing between the quotes, so "" alone yields one
            // empty word.
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

QString ProgramFile(const QString& name) {
    // Any name that is not absolute goes through ProgramDirFile; an empty name is returned as it
    // is.
    if (name.isEmpty() || QFileInfo(name).isAbsolute())
        return name;
    return ProgramDirFile(name);
}

} // namespace

TLinkTarget TLinkTarget::Parse(const QString& target) {
    TLinkTarget link;
    const QString text = target.trimmed();
    if (HasScheme(text)) {
        link.Address = QUrl(text, QUrl::TolerantMode);
        return link;
    }
    // A full path with blanks, unquoted, is one file.
    if (QFileInfo(text).isAbsolute() && QFileInfo::exists(text)) {
        link.Program = text;
        return link;
    }
    QStringList words = SplitCommandLine(text);
    if (words.isEmpty())
        return link;
    link.Program = ProgramFile(words.takeFirst());
    link.Arguments = words;
    return link;
}

bool OpenLinkTarget(const TLinkTarget& target) {
    if (target.IsAddress())
        return OpenUrl(target.Address);
    const QFileInfo file(target.Program);
    // A missing file or a folder gives false.
    if (!file.isFile())
        return false;
    if (file.isExecutable())
        return QProcess::startDetached(file.absoluteFilePath(), target.Arguments);
    return OpenUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void SetLinkUrlOpener(std::function<bool(const QUrl&)> opener) {
    UrlOpener() = std::move(opener);
}

} // namespace brevanto
