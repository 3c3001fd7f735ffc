#include "platform/richtext/FrameLayout.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// The paint device whose resolution the documents are laid out at.
QImage& TwipDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        constexpr double InchesPerMetre = 1 / 0.0254;
        const int dotsPerMetre = qRound(TFrameLayout::UnitsPerInch * InchesPerMetre);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

// Lines touching the page's bottom within this many twips still fit (rounding
// of the line heights).
constexpr double FitTolerance = 0.01;
// How far above the first line that does not fit the drawing's clip ends
// (twips).
constexpr double HiddenLineMargin = 1;

} // namespace

void TFrameLayout::Prepare(QTextDocument& doc) {
    doc.documentLayout()->setPaintDevice(&TwipDevice());
    QFont font("Arial");
    font.setPointSize(12);
    font.setHintingPreference(QFont::PreferNoHinting);
    doc.setDefaultFont(font);
    doc.setUseDesignMetrics(true);
    doc.setDocumentMargin(0);
}

TFrameLayout::TOverflow TFrameLayout::FindOverflow(const QTextDocument& doc, double pageHeight) {
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    double bottom = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const double top = layout->blockBoundingRect(block).top();
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double lineTop = top + line.y();
            if (lineTop + line.height() > pageHeight + FitTolerance)
                return {block.position() + line.textStart(), lineTop};
            bottom = lineTop + line.height();
        }
    }
    return {-1, bottom};
}

QStringList TFrameLayout::PageLines(const QTextDocument& doc, double pageHeight) {
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    QStringList lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const double top = layout->blockBoundingRect(block).top();
        const QTextLayout* blockLines = block.layout();
        for (int i = 0; i < blockLines->lineCount(); ++i) {
            const QTextLine line = blockLines->lineAt(i);
            if (top + line.y() + line.height() > pageHeight + FitTolerance)
                return lines;
            lines << block.text().mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

int32_t TFrameLayout::OverflowPosition(const QTextDocument& doc, double pageHeight) {
    return FindOverflow(doc, pageHeight).Position;
}

QRectF TFrameLayout::CaretRect(const QTextDocument& doc, int32_t position) {
    const QTextBlock block = doc.findBlock(position);
    if (!block.isValid())
        return {};
    const double top = doc.documentLayout()->blockBoundingRect(block).top();
    const QTextLayout* lines = block.layout();
    const int inBlock = position - block.position();
    QTextLine line = lines->lineForTextPosition(inBlock);
    if (!line.isValid() && lines->lineCount() > 0)
        line = lines->lineAt(lines->lineCount() - 1);
    if (!line.isValid())
        return {0, top, 0, doc.defaultFont().pointSizeF() * UnitsPerInch / 72};
    return {line.cursorToX(inBlock), top + line.y(), 0, line.height()};
}

void TFrameLayout::DrawPage(QPainter& painter, const QTextDocument& doc, QPointF origin, double scaleX,
                            double scaleY, QSizeF page, bool opaque) {
    painter.save();
    painter.translate(origin);
    painter.scale(scaleX, scaleY);
    const QRectF pageRect(QPointF(0, 0), page);
    if (opaque)
        painter.fillRect(pageRect, Qt::white);
    // Never below the page: a table's border or spacing may push the first line
    // that does not fit far down.
    const QRectF fitting(0, 0, page.width(),
                         std::min(page.height() + FitTolerance, FindOverflow(doc, page.height()).Top));
    painter.setClipRect(fitting, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    // A line starting where the fitting ones end is left out, not only clipped
    // away: a PDF would keep its text.
    context.clip = fitting.adjusted(0, 0, 0, -HiddenLineMargin);
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}
