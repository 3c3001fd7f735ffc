#pragma once

#include <cstdint>
#include <functional>

#include <QString>

// Measures a text's width, in the caller's units.
using TTextMeasure = std::function<int32_t(const QString& text)>;

// How many characters from the start of text fit in width as measure gives it:
// the whole text when it fits, otherwise a search over the length that measures
// about log2(length) starts of it instead of one per character, so fitting a
// long text to a box costs no more than drawing it. Widths are taken to grow
// with the length; a surrogate pair is never split. 0 when nothing fits.
qsizetype FittingLength(const QString& text, const TTextMeasure& measure, int32_t width);

// The start of text that fits in width (FittingLength).
QString FittingText(const QString& text, const TTextMeasure& measure, int32_t width);

// Test seam: while set, called with the length of each text FittingLength
// measures, so that a test can count the work of fitting.
using TTextFitProbe = std::function<void(qsizetype measuredLength)>;
// An empty probe ends the counting.
void SetTextFitProbe(TTextFitProbe probe);
