/*
 * Turns the phrase table's text source into a list of entries. ReadPhraseSource reads the whole
 * file as UTF-8 and splits it at line feeds. It skips blank lines and "#" lines, and passes each
 * other trimmed line to ParseLine with its line number. The first bad line stops the read with an
 * Exception that names the file and the line.
 */
#include "catalogs/phrases/PhraseSource.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QStringList>

namespace orvessa {

namespace {

// The limit is counted in bytes of ToAnsi's result, not in QString characters.
constexpr qsizetype MaxStringBytes = 255;

[[noreturn]] void Fail(const QString& fileName, int lineNumber, const QString& reason) {
    throw Exception(QStringLiteral("%1, line %2: %3").arg(fileName).arg(lineNumber).arg(reason));
}

TPhraseEntry ParseLine(const QString& line, const QString& fileName, int lineNumber) {
    // A "|" inside a field gives more than three parts and fails here. LongPhrase may be empty.
    const QStringList parts = line.split(QLatin1Char('|'));
    if (parts.size() != 3)
        Fail(fileName, lineNumber, QStringLiteral("expected Keywords | Phrase | LongPhrase"));
    TPhraseEntry entry{parts[0].trimmed(), parts[1].trimmed(), parts[2].trimmed()};
    if (entry.Keywords.isEmpty() || entry.Phrase.isEmpty())
        Fail(fileName, lineNumber, QStringLiteral("keywords and phrase must not be empty"));
    // Only Keywords and Phrase are measured; LongPhrase has no length check here.
    for (const QString& text : {entry.Keywords, entry.Phrase}) {
        if (ToAnsi(text).size() > MaxStringBytes)
            Fail(fileName, lineNumber, QStringLiteral("longer than 255 characters"));
    }
    return entry;
}

} // namespace

std::vector<TPhraseEntry> ReadPhraseSource(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("Cannot open %1").arg(fileName));
    // A final line feed leaves an empty last element, which the loop skips. A "\r" that is left
    // over is removed by trimmed below.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    std::vector<TPhraseEntry> entries;
    for (int index = 0; index < lines.size(); ++index) {
        const QString line = lines[index].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // index + 1 makes the line numbers in errors start at 1, as an editor counts them.
        entries.push_back(ParseLine(line, fileName, index + 1));
    }
    return entries;
}

} // namespace orvessa
