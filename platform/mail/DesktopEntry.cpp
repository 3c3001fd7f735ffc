/*
 * Reads desktop entry files and judges what they are for. Read scans the file line by line and
 * keeps only the keys of the [Desktop Entry] group: string values are unescaped and list values
 * are split at semicolons. Usable, IsWebBrowser and ExecWords then work only from the fields Read
 * filled.
 */
#include "platform/mail/DesktopEntry.h"

#include <QFile>
#include <QStandardPaths>

namespace {

// The escapes of a string value: \s, \n, \t, \r and \\ (and \; in a list, which
// SplitList handles).
QString Unescaped(const QString& value) {
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash that is the last character stays as written, so "a\" stays "a\"; otherwise
        // the backslash and the next character are read together, so "a\sb" gives "a b".
        if (c != u'\\' || i + 1 == value.size()) {
            text += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case u's': text += u' '; break;
        case u'n': text += u'\n'; break;
        case u't': text += u'\t'; break;
        case u'r': text += u'\r'; break;
        case u'\\': text += u'\\'; break;
        // An unknown escape keeps both characters: "\x" stays "\x".
        default: text += u'\\'; text += next; break;
        }
    }
    return text;
}

QStringList SplitList(const QString& value) {
    QStringList items;
    QString item;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // An escaped semicolon belongs to the item, so "a\;b;c;" gives "a;b" and "c".
        if (value[i] == u'\\' && i + 1 < value.size() && value[i + 1] == u';') {
            item += u';';
            ++i;
        } else if (value[i] == u';') {
            items.append(item.trimmed());
            item.clear();
        } else {
            item += value[i];
        }
    }
    // The last item need not end with a semicolon; the empty items that ";;" leaves are dropped
    // below.
    if (!item.trimmed().isEmpty())
        items.append(item.trimmed());
    items.removeAll(QString());
    return items;
}

} // namespace

TDesktopEntry TDesktopEntry::Read(const QString& fileName) {
    TDesktopEntry entry;
    entry.FileName = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return entry;
    bool inEntry = false;
    // The whole file is read as UTF-8 and split at LF; the trim below removes the CR of a CRLF
    // line end.
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            // Any other group header ends the entry group, so keys of later groups are skipped; a
            // repeated [Desktop Entry] header takes them up again.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // An index of zero or less skips lines without "=" and lines with an empty key.
        if (!inEntry || line.startsWith(u'#') || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // Keys are compared exactly, so "Name[de]" never matches; a repeated key overwrites, so
        // its last line counts.
        if (key == QLatin1String("Name"))
            entry.Name = Unescaped(value);
        else if (key == QLatin1String("Exec"))
            entry.Exec = Unescaped(value);
        else if (key == QLatin1String("TryExec"))
            entry.TryExec = Unescaped(value);
        else if (key == QLatin1String("Icon"))
            entry.Icon = Unescaped(value);
        else if (key == QLatin1String("MimeType"))
            entry.MimeTypes = SplitList(value);
        else if (key == QLatin1String("Categories"))
            entry.Categories = SplitList(value);
        else if (key == QLatin1String("Hidden"))
            entry.Hidden = value == QLatin1String("true");
    }
    return entry;
}

bool TDesktopEntry::Usable() const {
    if (Hidden || Exec.isEmpty())
        return false;
    // TryExec may be an absolute path or a name looked up on PATH.
    return TryExec.isEmpty() || !QStandardPaths::findExecutable(TryExec).isEmpty();
}

bool TDesktopEntry::IsWebBrowser() const {
    // An Email category rules the entry out even when it also lists web pages.
    if (Categories.contains(QLatin1String("Email")))
        return false;
    return Categories.contains(QLatin1String("WebBrowser")) || MimeTypes.contains(QLatin1String("text/html")) ||
           MimeTypes.contains(QLatin1String("x-scheme-handler/http")) ||
           MimeTypes.contains(QLatin1String("x-scheme-handler/https"));
}

// Words are separated by blanks; a double-quoted part keeps its blanks, and in
// it a backslash makes the next character (", `, $ or \) plain.
QStringList TDesktopEntry::ExecWords() const {
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < Exec.size(); ++i) {
        const QChar c = Exec[i];
        // Inside quotes a backslash takes the next character plainly, whatever it is; a backslash
        // that is the last character of the line is kept.
        if (quoted) {
            if (c == u'"')
                quoted = false;
            else if (c == u'\\' && i + 1 < Exec.size())
                word += Exec[++i];
            else
                word += c;
        } else if (c == u'"') {
            // A quote starts a word even if nothing follows, so "" gives one empty word.
            quoted = inWord = true;
        } else if (c == u' ' || c == u'\t') {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // An unclosed quote makes the whole line unreadable rather than partly split.
    if (quoted)
        return {};
    if (inWord)
        words.append(word);
    return words;
}
