#pragma once

#include <QString>
#include <QStringList>

// A desktop entry (a freedesktop.org ".desktop" file): the keys of its [Desktop Entry] group that say what program
// it starts and what it is for. Localised keys ("Name[de]") are not read.
class TDesktopEntry {
public:
    // Reads fileName; an entry that cannot be read has an empty Exec.
    static TDesktopEntry Read(const QString& fileName);

    QString FileName;
    QString Name;
    QString Exec;
    QString TryExec;
    QString Icon;
    QStringList MimeTypes;
    QStringList Categories;
    bool Hidden = false;

    // Whether the entry is there to be used: not hidden, and the program TryExec
    // names (if any) is installed.
    bool Usable() const;
    // A web browser: it says so in its categories or opens web pages and
    // addresses, and is not a mail program too.
    bool IsWebBrowser() const;
    // The words of the Exec line, quoting and escapes removed, field codes ("%u")
    // kept; empty when the line is empty or a quote is not closed.
    QStringList ExecWords() const;
};
