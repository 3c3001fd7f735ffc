/*
 * Reads HTML into a QTextDocument and brings it within fixed bounds. ReadHtml installs an inert
 * layout so that setHtml lays nothing out, then calls Limit, which runs one pass over the
 * document. The pass first walks the frames depth first, tables and their cells among them, and
 * then every block with its list and its fragments. It clamps each size in their formats to one
 * page and adds what each part takes, down and across, to a running extent. Too large an extent,
 * too many cells or too deep a nesting throws ETextControlError as soon as it is reached.
 */
#include "platform/richtext/TextBounds.h"

#include "platform/richtext/TextControlErrors.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextOption>
#include <QTextTable>
#include <QUrl>

namespace {

constexpr double PixelsPerInch = 96;
constexpr double PointsPerInch = 72;
// Every pixel size is clamped to this length of one page; margins, indents and word spacing may
// also go down to its negative.
constexpr double PagePixels = TTextBounds::PageInches * PixelsPerInch;
constexpr double PagePoints = TTextBounds::PageInches * PointsPerInch;
// A proportional line height or letter spacing, in percent: ten times the
// normal at most.
constexpr double MaxPercent = 1000;
// The widest stretch a font takes (QFont's own limit).
constexpr int MaxFontStretch = 4000;
// The size of text without a size of its own (pixels), and how much taller
// than its size a line may be.
constexpr double DefaultFontPixels = 16;
// LineExtent multiplies a font's pixel size by this, so 12-point text (16 pixels at 96 per inch)
// counts as 32 pixels down.
constexpr double LineSpread = 2;

// A layout that lays nothing out: the document reads its text while this one
// is installed, so that no size is laid out before it is bounded.
class TInertLayout : public QAbstractTextDocumentLayout {
public:
    // The layout is created with the document as its QObject parent.
    explicit TInertLayout(QTextDocument* doc) : QAbstractTextDocumentLayout(doc) {}

    void draw(QPainter*, const PaintContext&) override {}
    // No point of the text is hit, because nothing is placed.
    int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    // The document reports an empty size while this layout is installed.
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

protected:
    // Changes made by setHtml are ignored here, so reading the text triggers no layout work.
    void documentChanged(int, int, int) override {}
};

// A NaN becomes 0 and not low, since std::clamp would pass a NaN through unchanged; a NaN left
// margin therefore becomes 0 rather than minus a page.
double Clamp(double value, double low, double high) {
    return std::isnan(value) ? 0 : std::clamp(value, low, high);
}

// The properties measured in pixels, and the least each may be.
struct TLengthProperty {
    // The QTextFormat property id.
    int Id;
    // The lower bound; the upper bound is always PagePixels, as Bounded applies it.
    double Least;
};
// Borders, paddings, cell spacing and picture sizes must be at least 0, while margins, text indent
// and word spacing may go down to minus one page.
constexpr TLengthProperty LengthProperties[] = {
    {QTextFormat::FrameBorder, 0},
    {QTextFormat::FrameMargin, -PagePixels},
    {QTextFormat::FramePadding, 0},
    {QTextFormat::FrameTopMargin, -PagePixels},
    {QTextFormat::FrameBottomMargin, -PagePixels},
    {QTextFormat::FrameLeftMargin, -PagePixels},
    {QTextFormat::FrameRightMargin, -PagePixels},
    {QTextFormat::TableCellSpacing, 0},
    {QTextFormat::TableCellPadding, 0},
    {QTextFormat::TableCellTopPadding, 0},
    {QTextFormat::TableCellBottomPadding, 0},
    {QTextFormat::TableCellLeftPadding, 0},
    {QTextFormat::TableCellRightPadding, 0},
    {QTextFormat::TableCellTopBorder, 0},
    {QTextFormat::TableCellBottomBorder, 0},
    {QTextFormat::TableCellLeftBorder, 0},
    {QTextFormat::TableCellRightBorder, 0},
    {QTextFormat::BlockTopMargin, -PagePixels},
    {QTextFormat::BlockBottomMargin, -PagePixels},
    {QTextFormat::BlockLeftMargin, -PagePixels},
    {QTextFormat::BlockRightMargin, -PagePixels},
    {QTextFormat::TextIndent, -PagePixels},
    {QTextFormat::FontWordSpacing, -PagePixels},
    {QTextFormat::ImageWidth, 0},
    {QTextFormat::ImageHeight, 0},
};
// Lengths given as a QTextLength.
constexpr int TextLengthProperties[] = {QTextFormat::FrameWidth, QTextFormat::FrameHeight,
                                        QTextFormat::BlockTrailingHorizontalRulerWidth};

// Fixed lengths are clamped to 0..PagePixels and percentages to 0..100, so a width of 250% becomes
// 100%. A variable length carries no value and is returned as it is.
QTextLength BoundedLength(const QTextLength& length) {
    switch (length.type()) {
    case QTextLength::FixedLength:
        return QTextLength(QTextLength::FixedLength, Clamp(length.rawValue(), 0, PagePixels));
    case QTextLength::PercentageLength:
        return QTextLength(QTextLength::PercentageLength, Clamp(length.rawValue(), 0, 100));
    default:
        return length;
    }
}

// An absent property stays absent. A value is written only when clamping changed it, so a format
// already in range still compares equal to its original and the callers skip setting it.
void BoundDouble(QTextFormat& format, int id, double low, double high) {
    if (!format.hasProperty(id))
        return;
    const double value = format.doubleProperty(id);
    const double bounded = Clamp(value, low, high);
    if (bounded != value)
        format.setProperty(id, bounded);
}

// The integer counterpart of BoundDouble: it writes only when the value is out of range.
void BoundInt(QTextFormat& format, int id, int low, int high) {
    if (!format.hasProperty(id))
        return;
    const int value = format.intProperty(id);
    if (value < low || value > high)
        format.setProperty(id, std::clamp(value, low, high));
}

// The indent steps of a block or list: as many as fill the page.
int MaxIndentSteps(const QTextDocument& doc) {
    // An indent width that is not positive counts as 40 pixels. The bound is the number of whole
    // steps that fit in a page, truncated.
    const double step = doc.indentWidth() > 0 ? doc.indentWidth() : 40;
    return int(PagePixels / step);
}

// A proportional height is a percent from 0 to MaxPercent, and any other type is pixels within
// plus or minus a page. An absent LineHeightType reads as 0, which is not proportional.
void BoundLineHeight(QTextFormat& format) {
    if (!format.hasProperty(QTextFormat::LineHeight))
        return;
    const bool proportional =
        format.intProperty(QTextFormat::LineHeightType) == QTextBlockFormat::ProportionalHeight;
    BoundDouble(format, QTextFormat::LineHeight, proportional ? 0 : -PagePixels,
                proportional ? MaxPercent : PagePixels);
}

// A spacing without a type counts as a percentage, and clamps to 0..MaxPercent. An absolute
// spacing clamps to plus or minus a page.
void BoundLetterSpacing(QTextFormat& format) {
    if (!format.hasProperty(QTextFormat::FontLetterSpacing))
        return;
    const bool percent = !format.hasProperty(QTextFormat::FontLetterSpacingType) ||
                         format.intProperty(QTextFormat::FontLetterSpacingType) == QFont::PercentageSpacing;
    BoundDouble(format, QTextFormat::FontLetterSpacing, percent ? 0 : -PagePixels,
                percent ? MaxPercent : PagePixels);
}

// The list is rewritten whenever it is present. Each tab keeps its type and delimiter; only its
// position is clamped to 0..PagePixels.
void BoundTabs(QTextFormat& format) {
    if (!format.hasProperty(QTextFormat::TabPositions))
        return;
    const QList<QVariant> tabs = format.property(QTextFormat::TabPositions).toList();
    QList<QVariant> bounded;
    bounded.reserve(tabs.size());
    for (const QVariant& entry : tabs) {
        QTextOption::Tab tab = entry.value<QTextOption::Tab>();
        tab.position = Clamp(tab.position, 0, PagePixels);
        bounded.append(QVariant::fromValue(tab));
    }
    format.setProperty(QTextFormat::TabPositions, bounded);
}

void BoundColumnWidths(QTextFormat& format) {
    if (!format.hasProperty(QTextFormat::TableColumnWidthConstraints))
        return;
    QList<QTextLength> widths = format.lengthVectorProperty(QTextFormat::TableColumnWidthConstraints);
    for (QTextLength& width : widths)
        width = BoundedLength(width);
    format.setProperty(QTextFormat::TableColumnWidthConstraints, widths);
}

// Only a pen wider than a page is narrowed; the rest of the pen is kept.
void BoundOutline(QTextFormat& format) {
    if (!format.hasProperty(QTextFormat::TextOutline))
        return;
    QPen pen = format.penProperty(QTextFormat::TextOutline);
    if (pen.widthF() <= PagePixels)
        return;
    pen.setWidthF(PagePixels);
    format.setProperty(QTextFormat::TextOutline, pen);
}

// format with every size brought to the page (what it has no part of stays
// untouched).
QTextFormat Bounded(const QTextFormat& original, const QTextDocument& doc) {
    // Bounded works on a copy, so callers can compare the result with the original and write back
    // only what changed.
    QTextFormat format = original;
    for (const TLengthProperty& length : LengthProperties)
        BoundDouble(format, length.Id, length.Least, PagePixels);
    for (int id : TextLengthProperties) {
        if (format.hasProperty(id)) {
            const QTextLength length = format.lengthProperty(id);
            // The length is compared first so that a length already in range is not rewritten.
            if (BoundedLength(length) != length)
                format.setProperty(id, BoundedLength(length));
        }
    }
    // Point sizes are capped at a page in points and pixel sizes at a page in pixels.
    BoundDouble(format, QTextFormat::FontPointSize, 0, PagePoints);
    BoundInt(format, QTextFormat::FontPixelSize, 0, int(PagePixels));
    BoundInt(format, QTextFormat::FontStretch, 0, MaxFontStretch);
    // Block and list indents are capped at as many indent steps as fill one page.
    BoundInt(format, QTextFormat::BlockIndent, 0, MaxIndentSteps(doc));
    BoundInt(format, QTextFormat::ListIndent, 0, MaxIndentSteps(doc));
    BoundLineHeight(format);
    BoundLetterSpacing(format);
    BoundTabs(format);
    BoundColumnWidths(format);
    BoundOutline(format);
    return format;
}

// The size a picture shows at: its own, taken from the picture where the text
// gives none, then brought to the page with its proportions.
void BoundPicture(QTextFormat& format, QTextDocument& doc) {
    QTextImageFormat picture = format.toImageFormat();
    const bool hasWidth = picture.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = picture.hasProperty(QTextFormat::ImageHeight);
    double width = picture.width();
    double height = picture.height();
    // A missing dimension comes from the image resource. When one dimension is given, the other
    // follows the image's proportions: a 400×200 image with width 100 gets height 200·100/400 =
    // 50.
    if (!hasWidth || !hasHeight) {
        const QImage image =
            doc.resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
        // Without a loadable image nothing is derived here; Bounded later clamps only the sizes
        // the text itself gives.
        if (image.isNull() || image.width() <= 0 || image.height() <= 0)
            return;
        if (!hasWidth && !hasHeight) {
            width = image.width();
            height = image.height();
        } else if (!hasWidth) {
            width = image.width() * height / image.height();
        } else {
            height = image.height() * width / image.width();
        }
    }
    const double larger = std::max(width, height);
    // The negated test also returns for NaN. Sizes derived from the picture are written only when
    // the picture is scaled down.
    if (!(larger > PagePixels))
        return;
    // The larger side is brought to the page and the other keeps the ratio: 2P×P at a page of P
    // pixels scales by 0.5 to P×P/2.
    const double scale = PagePixels / larger;
    format.setProperty(QTextFormat::ImageWidth, width * scale);
    format.setProperty(QTextFormat::ImageHeight, height * scale);
}

// A missing or negative value counts as 0, so negative margins never shrink the extent.
double FormatDouble(const QTextFormat& format, int id) {
    return format.hasProperty(id) ? std::max(0.0, format.doubleProperty(id)) : 0;
}

// The height of a line of the block whose text reaches line pixels down.
double LineHeight(const QTextBlockFormat& format, double line) {
    if (!format.hasProperty(QTextFormat::LineHeight))
        return line;
    if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        return line * std::max(1.0, format.lineHeight() / 100);
    return line + FormatDouble(format, QTextFormat::LineHeight);
}

// How far a text of the format reaches down (pixels): its tallest line.
double LineExtent(const QTextCharFormat& format) {
    double size = DefaultFontPixels;
    if (format.hasProperty(QTextFormat::FontPixelSize))
        size = format.intProperty(QTextFormat::FontPixelSize);
    else if (format.hasProperty(QTextFormat::FontPointSize))
        size = format.doubleProperty(QTextFormat::FontPointSize) * PixelsPerInch / PointsPerInch;
    double extent = size * LineSpread;
    if (format.isImageFormat())
        extent = std::max(extent, FormatDouble(format, QTextFormat::ImageHeight));
    return extent;
}

// What the text's parts add up to, and how they nest; a text beyond the
// bounds is refused at once.
class TExtent {
public:
    // Each addition is checked at once, so the pass stops at the first part that goes past the
    // bound, before any further layout work.
    void AddDown(double pixels) { Add(FDown, pixels); }
    void AddAcross(double pixels) { Add(FAcross, pixels); }
    // A maximum and not a sum: blocks stack downward, so across the page only the widest line
    // counts.
    void WidestLine(double pixels) {
        FWidestLine = std::max(FWidestLine, pixels);
        Check(FWidestLine);
    }
    void AddCells(int cells) {
        // Cells are counted over all the tables of the document together.
        FCells += cells;
        if (FCells > TTextBounds::MaxCells)
            throw ETextControlError(Format(STextTooManyCells, {TTextBounds::MaxCells}));
    }
    // Depth 0 is the root frame.
    static void CheckNesting(int depth) {
        if (depth > TTextBounds::MaxNesting)
            throw ETextControlError(Format(STextNestedTooDeep, {TTextBounds::MaxNesting}));
    }

private:
    void Add(double& total, double pixels) {
        // Negative contributions are ignored.
        total += std::max(0.0, pixels);
        Check(total);
    }
    void Check(double total) const {
        if (total + FWidestLine > TTextBounds::MaxExtentPixels || FDown > TTextBounds::MaxExtentPixels ||
            FAcross + FWidestLine > TTextBounds::MaxExtentPixels)
            throw ETextControlError(STextTooLargeToLayOut);
    }

    // The sum of frame edges, fixed frame heights, table rows and blocks.
    double FDown = 0;
    // The sum of frame edges, fixed frame and column widths, and the widest cell edges of each
    // column.
    double FAcross = 0;
    double FWidestLine = 0;
    int FCells = 0;
};

// The room a frame's own edges take on each axis: margins, border and padding
// on both sides.
double FrameEdges(const QTextFrameFormat& format) {
    // The border, padding and general margin count twice, once for each side, and each side margin
    // counts once. The same sum serves both axes: border 1 and padding 2 give 6.
    return 2 * (FormatDouble(format, QTextFormat::FrameBorder) + FormatDouble(format, QTextFormat::FramePadding) +
                FormatDouble(format, QTextFormat::FrameMargin)) +
           FormatDouble(format, QTextFormat::FrameTopMargin) + FormatDouble(format, QTextFormat::FrameBottomMargin) +
           FormatDouble(format, QTextFormat::FrameLeftMargin) + FormatDouble(format, QTextFormat::FrameRightMargin);
}

// The room a cell's own edges take on each axis, with the table's spacing.
double CellEdges(const QTextTableFormat& table, const QTextTableCellFormat& cell) {
    // If the cell has its own top or left padding, its largest side padding is used; otherwise the
    // table's cell padding is used.
    const double padding = cell.hasProperty(QTextFormat::TableCellTopPadding) ||
                                   cell.hasProperty(QTextFormat::TableCellLeftPadding)
                               ? std::max({FormatDouble(cell, QTextFormat::TableCellTopPadding),
                                           FormatDouble(cell, QTextFormat::TableCellBottomPadding),
                                           FormatDouble(cell, QTextFormat::TableCellLeftPadding),
                                           FormatDouble(cell, QTextFormat::TableCellRightPadding)})
                               : FormatDouble(table, QTextFormat::TableCellPadding);
    // The thickest of the cell's side borders and the table's border.
    const double border = std::max({FormatDouble(cell, QTextFormat::TableCellTopBorder),
                                    FormatDouble(cell, QTextFormat::TableCellBottomBorder),
                                    FormatDouble(cell, QTextFormat::TableCellLeftBorder),
                                    FormatDouble(cell, QTextFormat::TableCellRightBorder),
                                    FormatDouble(table, QTextFormat::FrameBorder)});
    // Padding 4, border 1 and spacing 2 give 2·(4+1)+2 = 12.
    return 2 * (padding + border) + FormatDouble(table, QTextFormat::TableCellSpacing);
}

// The pass over the document: frames (tables among them), their cells, the
// blocks with their lists and the character formats of their fragments.
class TBoundingPass {
public:
    // The document must outlive the pass, which keeps only a reference to it.
    explicit TBoundingPass(QTextDocument& doc) : FDoc(doc) {}

    // Frames come before blocks. Blocks then walks every block in document order, those inside
    // table cells included.
    void Run() {
        Frame(*FDoc.rootFrame(), 0);
        Blocks();
    }

private:
    void Frame(QTextFrame& frame, int depth) {
        // The depth is checked before this frame's format is touched.
        TExtent::CheckNesting(depth);
        const QTextFrameFormat format = Bounded(frame.frameFormat(), FDoc).toFrameFormat();
        if (format != frame.frameFormat())
            frame.setFrameFormat(format);
        FExtent.AddDown(FrameEdges(format));
        FExtent.AddAcross(FrameEdges(format));
        // Only fixed heights and widths add; a percentage adds nothing.
        if (format.height().type() == QTextLength::FixedLength)
            FExtent.AddDown(format.height().rawValue());
        if (format.width().type() == QTextLength::FixedLength)
            FExtent.AddAcross(format.width().rawValue());
        if (auto* table = qobject_cast<QTextTable*>(&frame))
            Cells(*table);
        for (QTextFrame* child : frame.childFrames())
            Frame(*child, depth + 1);
    }

    void Cells(QTextTable& table) {
        // Every grid position counts, including those covered by spans.
        FExtent.AddCells(table.rows() * table.columns());
        const QTextTableFormat format = table.format();
        for (const QTextLength& width : format.columnWidthConstraints())
            if (width.type() == QTextLength::FixedLength)
                FExtent.AddAcross(width.rawValue());
        std::vector<double> columns(size_t(table.columns()), 0.0);
        for (int row = 0; row < table.rows(); ++row) {
            double rowEdges = 0;
            for (int column = 0; column < table.columns(); ++column) {
                QTextTableCell cell = table.cellAt(row, column);
                // A position covered by a spanning cell returns that cell, whose origin differs,
                // so each cell is bounded once.
                if (cell.row() != row || cell.column() != column)
                    continue;
                const QTextTableCellFormat original = cell.format().toTableCellFormat();
                const QTextTableCellFormat bounded = Bounded(original, FDoc).toTableCellFormat();
                if (bounded != original)
                    cell.setFormat(bounded);
                const double edges = CellEdges(format, bounded);
                // A row adds the edges of its thickest cell, and each column keeps its thickest
                // cell's edges.
                rowEdges = std::max(rowEdges, edges);
                columns[size_t(column)] = std::max(columns[size_t(column)], edges);
            }
            FExtent.AddDown(rowEdges);
        }
        for (double column : columns)
            FExtent.AddAcross(column);
    }

    void Blocks() {
        for (QTextBlock block = FDoc.begin(); block.isValid(); block = block.next())
            Block(block);
    }

    void Block(const QTextBlock& block) {
        QTextCursor cursor(&FDoc);
        cursor.setPosition(block.position());
        const QTextBlockFormat format = Bounded(block.blockFormat(), FDoc).toBlockFormat();
        if (format != block.blockFormat())
            cursor.setBlockFormat(format);
        const QTextCharFormat blockChars = Bounded(block.charFormat(), FDoc).toCharFormat();
        if (blockChars != block.charFormat())
            cursor.setBlockCharFormat(blockChars);
        // Every item of a list bounds the same list format; after the first item there is nothing
        // left to change.
        if (QTextList* list = block.textList()) {
            const QTextListFormat listFormat = Bounded(list->format(), FDoc).toListFormat();
            if (listFormat != list->format())
                list->setFormat(listFormat);
        }
        // The line starts from the block's character format. Across sums the side margins, the
        // text indent and the indent steps times the indent width.
        double line = LineExtent(blockChars);
        double across = FormatDouble(format, QTextFormat::BlockLeftMargin) +
                        FormatDouble(format, QTextFormat::BlockRightMargin) +
                        FormatDouble(format, QTextFormat::TextIndent) +
                        format.indent() * std::max(0.0, FDoc.indentWidth());
        // The fragments change once the walk over them has ended: a new format
        // may join or split them.
        struct TChange {
            int Start;
            int End;
            QTextCharFormat Format;
        };
        std::vector<TChange> changes;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextFormat chars = fragment.charFormat();
            // A picture is brought to the page as a whole, before its width and
            // height would each be on their own.
            if (chars.isImageFormat())
                BoundPicture(chars, FDoc);
            chars = Bounded(chars, FDoc);
            if (chars.isImageFormat())
                across = std::max(across, FormatDouble(chars, QTextFormat::ImageWidth));
            if (chars != fragment.charFormat())
                changes.push_back({fragment.position(), fragment.position() + fragment.length(), chars.toCharFormat()});
            // The block's line is as tall as its tallest fragment.
            line = std::max(line, LineExtent(chars.toCharFormat()));
        }
        for (const TChange& change : changes) {
            cursor.setPosition(change.Start);
            cursor.setPosition(change.End, QTextCursor::KeepAnchor);
            cursor.setCharFormat(change.Format);
        }
        // A block adds its margins and a single line height, whatever the number of lines it wraps
        // into.
        FExtent.AddDown(FormatDouble(format, QTextFormat::BlockTopMargin) +
                        FormatDouble(format, QTextFormat::BlockBottomMargin) + LineHeight(format, line));
        FExtent.WidestLine(across);
    }

    QTextDocument& FDoc;
    TExtent FExtent;
};

} // namespace

// The order matters: the inert layout must be in place before setHtml, so that no size is laid out
// until Limit has bounded it.
void TTextBounds::ReadHtml(QTextDocument& doc, const QString& html) {
    doc.setDocumentLayout(new TInertLayout(&doc));
    doc.setHtml(html);
    // Limit may throw ETextControlError, which propagates to the caller.
    Limit(doc);
    // The document makes its own layout when next asked for one.
    doc.setDocumentLayout(nullptr);
}

// Limit runs the same pass on a document already read, under whatever layout the document has.
void TTextBounds::Limit(QTextDocument& doc) {
    TBoundingPass(doc).Run();
}
