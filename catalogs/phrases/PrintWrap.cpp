#include "catalogs/phrases/PrintWrap.h"

#include "platform/gdi/TextFit.h"

#include <algorithm>

namespace orvessa {

namespace {

using TTextWidth = std::function<int32_t(const QString&)>;

// The longest start of word that fits, at least one character so that every
// call makes progress.
qsizetype FittingPrefix(const QString& word, const TTextWidth& width, int32_t maxWidth) {
    return std::max<qsizetype>(1, FittingLength(word, width, maxWidth));
}

} // namespace

QStringList WrapToWidth(const QString& line, const TTextWidth& width, int32_t maxWidth) {
    if (width(line) <= maxWidth)
        return {line};
    QStringList lines;
    QString current;
    QString rest = line;
    while (!rest.isEmpty()) {
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        const QString word = blank < 0 ? rest : rest.left(blank);
        rest = blank < 0 ? QString() : rest.mid(blank + 1);
        const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (width(joined) <= maxWidth) {
            current = joined;
            continue;
        }
        if (!current.isEmpty())
            lines.append(current);
        current = word;
        // A word wider than a whole line is cut where the line is full.
        while (width(current) > maxWidth) {
            const qsizetype fits = FittingPrefix(current, width, maxWidth);
            lines.append(current.left(fits));
            current = current.mid(fits);
        }
    }
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

} // namespace orvessa
