/*
 * Finds the longest start of a text that a caller's measure keeps within a width, using a binary
 * search over lengths. Every measurement goes through Fits, which first reports the length to the
 * test probe when one is set.
 */
#include "platform/gdi/TextFit.h"

#include <utility>

namespace {

TTextFitProbe FitProbe;

bool Fits(const QString& text, qsizetype length, const TTextMeasure& measure, int32_t width) {
    if (FitProbe)
        FitProbe(length);
    return measure(text.left(length)) <= width;
}

} // namespace

qsizetype FittingLength(const QString& text, const TTextMeasure& measure, int32_t width) {
    if (text.isEmpty())
        return 0;
    if (Fits(text, text.size(), measure, width))
        return text.size();
    // fits fits, tooLong does not; the search narrows the gap between them.
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        if (Fits(text, middle, measure, width))
            fits = middle;
        else
            tooLong = middle;
    }
    // Dropping a trailing high surrogate keeps the result from ending inside a pair; e.g. a fit of
    // 5 whose fifth unit opens a pair returns 4.
    if (fits > 0 && text[fits - 1].isHighSurrogate())
        --fits;
    return fits;
}

QString FittingText(const QString& text, const TTextMeasure& measure, int32_t width) {
    return text.left(FittingLength(text, measure, width));
}

void SetTextFitProbe(TTextFitProbe probe) {
    FitProbe = std::move(probe);
}
