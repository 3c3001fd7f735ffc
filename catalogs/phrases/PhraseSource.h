#pragma once

#include <vector>

#include <QString>

namespace orvessa {

// One phrase of the catalog's text source.
struct TPhraseEntry {
    QString Keywords;
    QString Phrase;
    QString LongPhrase;
};

// Reads the phrase table's text source (UTF-8): one phrase a line,
//   Keywords | Phrase | LongPhrase
// with blank lines and lines starting with "#" left out. Keywords and Phrase
// must be there and hold at most 255 bytes in Windows-1252. Errors raise
// Exception naming the line.
std::vector<TPhraseEntry> ReadPhraseSource(const QString& fileName);

} // namespace orvessa
