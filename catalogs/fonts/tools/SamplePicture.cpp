#include "catalogs/fonts/tools/SamplePicture.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

namespace qlafont {

namespace {

const QString SampleSentence = QStringLiteral("The quick brown fox jumps over the lazy dog");
constexpr int SamplePixelSize = 30;
constexpr int SymbolCount = 40;

// What a line takes when drawn from the origin on its baseline: its glyphs' ink,
// which may reach beyond the letters' advances (swashes, italics), within the
// line's own height from ascent to descent.
QRect LineBox(const QFontMetrics& metrics, const QString& line) {
    return metrics.tightBoundingRect(line).united(QRect(0, -metrics.ascent(), 1, metrics.height()));
}

// What all lines take, each line's baseline one line spacing below the one
// before, the first at 0.
QRect TextBox(const QFontMetrics& metrics, const QStringList& lines) {
    QRect box;
    for (int index = 0; index < lines.size(); ++index)
        box = box.united(LineBox(metrics, lines[index]).translated(0, index * metrics.lineSpacing()));
    return box;
}

} // namespace

QFont CatalogFont(const TCatalogFont& entry) {
    QFont font = QFontDatabase::font(entry.Family, entry.Style, 12);
    font.setPixelSize(SamplePixelSize);
    // Characters the font lacks stay missing instead of coming from another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QString SampleText(const QFont& font, const QString& category) {
    const QFontMetrics metrics(font);
    if (metrics.inFont(QLatin1Char('a')) || metrics.inFont(QLatin1Char('A'))) {
        return category.startsWith(QStringLiteral("Capitals")) ? SampleSentence.toUpper() : SampleSentence;
    }
    QString text;
    const char32_t ranges[][2] = {{0x2701, 0x27BF}, {0x0391, 0x03C9}, {0x2200, 0x22FF}};
    for (const auto& range : ranges) {
        for (char32_t code = range[0]; code <= range[1] && text.size() < SymbolCount; ++code) {
            if (metrics.inFontUcs4(code)) {
                text += QString::fromUcs4(&code, 1) + QLatin1Char(' ');
            }
        }
    }
    return text.trimmed();
}

QStringList SampleLines(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const int room = SampleWidth - 2 * SampleMargin;
    QStringList lines;
    QString line;
    for (const QString& word : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || LineBox(metrics, longer).width() <= room) {
            line = longer;
        } else {
            lines.append(line);
            line = word;
        }
    }
    if (!line.isEmpty()) {
        lines.append(line);
    }
    return lines;
}

QImage DrawSample(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const QStringList lines = SampleLines(font, text);
    const QRect box = TextBox(metrics, lines);
    QImage image(std::max(SampleWidth, box.width() + 2 * SampleMargin), box.height() + 2 * SampleMargin,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    painter.setFont(font);
    // The first baseline, placed so that the text starts at the margins.
    const QPoint origin(SampleMargin - box.left(), SampleMargin - box.top());
    for (int index = 0; index < lines.size(); ++index) {
        painter.drawText(origin + QPoint(0, index * metrics.lineSpacing()), lines[index]);
    }
    return image;
}

} // namespace qlafont
