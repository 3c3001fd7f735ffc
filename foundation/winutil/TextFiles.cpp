/*
 * Loads and saves Windows-1252 text files as lists of lines; loading reads all bytes, converts
 * them and splits them at line endings.
 */
#include "foundation/winutil/TextFiles.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

QStringList SplitTextLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        lines.append(text.mid(start, i - start));
        // CR LF counts as one ending, so "a\r\nb" gives "a" and "b", while "a\n\nb" gives "a", an
        // empty line and "b".
        i += c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
        start = i;
    }
    // A text that ends with a line ending adds no empty last line.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QStringList LoadStringsFromDevice(QIODevice& device, const QString& fileName) {
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        qint64 count = device.read(buffer, sizeof buffer);
        // The bytes read so far are dropped with the error.
        if (count < 0)
            throw EReadError(Format(SFReadError, {fileName}));
        if (count == 0)
            break;
        bytes.append(buffer, count);
    }
    return SplitTextLines(FromAnsi(bytes));
}

QStringList LoadStringsFromFile(const QString& fileName) {
    // A missing file is not an error.
    if (!QFileInfo::exists(fileName))
        return QStringList();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(Format(SFOpenError, {fileName}));
    return LoadStringsFromDevice(file, fileName);
}

void SaveStringsToFile(const QString& fileName, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += ToAnsi(line);
        bytes += "\r\n";
    }
    SaveFileAtomically(fileName, bytes);
}
