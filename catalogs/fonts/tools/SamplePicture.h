#pragma once

#include "catalogs/fonts/tools/CatalogFontList.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

namespace qlafont {

// The sample pictures of the catalog: a line of text drawn in the font, black on
// white, wrapped at SampleWidth and as tall as its lines, so that every word
// shows whole.

// The width a sample's text wraps at; a word wider than that widens its picture.
inline constexpr int SampleWidth = 560;
// White room between the text and every edge of its picture.
inline constexpr int SampleMargin = 6;

// The catalog font as a sample shows it: its own face only (characters it lacks
// stay missing), 30 pixels high.
QFont CatalogFont(const TCatalogFont& entry);

// What a sample shows in font: the sample sentence (in capitals for the Capitals
// categories), or for a font without letters (symbols and dingbats), its first
// characters of the symbol blocks.
QString SampleText(const QFont& font, const QString& category);

// The lines text wraps into between words (any run of blanks counts as one),
// none of them wider, ink included, than the room a sample has for it
// (SampleWidth less the margins) unless it is a single word.
QStringList SampleLines(const QFont& font, const QString& text);

// The picture of text in font: SampleLines drawn one under the other, with
// SampleMargin of white around the lines and all their ink; at least
// SampleWidth wide.
QImage DrawSample(const QFont& font, const QString& text);

} // namespace qlafont
