#pragma once

#include <cstdint>

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

class QPainter;
class QTextDocument;

// The text of a frame is laid out at a fixed logical resolution of one unit per
// twip, whatever the device it is shown or printed on: the line breaks are the
// same on the screen at every zoom, on the printer and in exported pictures,
// which only scale the laid-out page.
class TFrameLayout {
public:
    static constexpr int32_t UnitsPerInch = 1440;

    // Makes doc lay out in twips, with the frame's default font and no margin.
    static void Prepare(QTextDocument& doc);
    // The position where the text that does not fit a page of pageHeight twips
    // begins: the start of the first line reaching below the page (an empty last
    // paragraph that does not fit begins at the end position); -1 when
    // everything fits.
    static int32_t OverflowPosition(const QTextDocument& doc, double pageHeight);
    // The text of each line of the page (the lines that fit pageHeight).
    static QStringList PageLines(const QTextDocument& doc, double pageHeight);
    // The caret of position as a rectangle of the layout (zero width).
    static QRectF CaretRect(const QTextDocument& doc, int32_t position);
    // The text of doc's page 1 (the lines that fit pageHeight) drawn with the
    // painter's current transform scaled by scaleX and scaleY and moved to origin
    // (units of the painter); with opaque, the page is first filled white.
    static void DrawPage(QPainter& painter, const QTextDocument& doc, QPointF origin, double scaleX,
                         double scaleY, QSizeF page, bool opaque);

private:
    struct TOverflow {
        int32_t Position = -1;
        // Where the first line that does not fit begins (the text's height
        // when everything fits).
        double Top = 0;
    };
    static TOverflow FindOverflow(const QTextDocument& doc, double pageHeight);
};
