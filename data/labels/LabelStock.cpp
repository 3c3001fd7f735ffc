/*
 * Checks a label stock description and reports its first fault as text; an empty result means
 * there is none. LabelStockFault checks the five text fields in a fixed order, then the shape
 * name, then the geometry. GeometryFault gets the sheet's size in inches from SheetSize, then
 * checks the label counts, the sizes and margins, the overlap between labels and whether the last
 * label ends on the sheet.
 */
#include "data/labels/LabelStock.h"

#include <QStringList>

namespace {

// Lengths are given to 1/10000 inch.
constexpr double LengthTolerance = 1e-4;

// The extent from the sheet's edge to the far edge of the last label.
double Extent(double margin, int count, double pitch, double size) {
    // Example: margin 0.5, 3 labels, pitch 2.75 and size 2.625 give 0.5 + 2 × 2.75 + 2.625 =
    // 8.625.
    return margin + (count - 1) * pitch + size;
}

QString TextFault(const QString& name, const QString& value, int size) {
    if (value.isEmpty())
        return name + QStringLiteral(" is empty");
    // Plain ASCII has as many Windows-1252 bytes as characters.
    if (value.size() > size || value.toLatin1() != value.toUtf8())
        return QStringLiteral("%1 \"%2\" is not ASCII of at most %3 characters").arg(name, value).arg(size);
    return QString();
}

QString TextFaults(const TLabelStock& stock) {
    // All five checks run before the loop, and the first non-empty fault in this order is
    // returned.
    for (const QString& fault : {TextFault(QStringLiteral("CatNum"), stock.CatNum, CatNumSize),
                                 TextFault(QStringLiteral("LabelType"), stock.LabelType, LabelTypeSize),
                                 TextFault(QStringLiteral("Color"), stock.Color, ColorSize),
                                 TextFault(QStringLiteral("LabelShape"), stock.LabelShape, LabelShapeSize),
                                 TextFault(QStringLiteral("LabelFeed"), stock.LabelFeed, LabelFeedSize)}) {
        if (!fault.isEmpty())
            return fault;
    }
    return QString();
}

QString GeometryFault(const TLabelStock& s) {
    double width = 0, height = 0;
    if (!SheetSize(s.Sheet, width, height))
        return QStringLiteral("unknown sheet \"%1\"").arg(s.Sheet);
    // Each direction allows 1 to 100 labels.
    if (s.NumAcross < 1 || s.NumDown < 1 || s.NumAcross > 100 || s.NumDown > 100)
        return QStringLiteral("label counts out of range");
    if (s.LabelWidth <= 0 || s.LabelHeight <= 0 || s.SpacingLeft < 0 || s.SpacingTop < 0)
        return QStringLiteral("label size or margin out of range");
    // Overlap only matters where there is a second label. The tolerance lets a pitch of 2.6249
    // pass against a width of 2.625.
    if ((s.NumAcross > 1 && s.SpacingWidth + LengthTolerance < s.LabelWidth) ||
        (s.NumDown > 1 && s.SpacingHeight + LengthTolerance < s.LabelHeight))
        return QStringLiteral("labels overlap");
    // With the numbers at Extent, 8.625 exceeds Letter's 8.5 plus the tolerance, so those labels
    // leave the sheet.
    if (Extent(s.SpacingLeft, s.NumAcross, s.SpacingWidth, s.LabelWidth) > width + LengthTolerance ||
        Extent(s.SpacingTop, s.NumDown, s.SpacingHeight, s.LabelHeight) > height + LengthTolerance)
        return QStringLiteral("labels leave the sheet");
    return QString();
}

} // namespace

bool SheetSize(const QString& sheet, double& width, double& height) {
    if (sheet == QStringLiteral("Letter")) {
        width = 8.5;
        height = 11;
        return true;
    }
    if (sheet == QStringLiteral("A4")) {
        // A4 is given in millimetres and converted to inches, about 8.27 by 11.69.
        width = 210 / 25.4;
        height = 297 / 25.4;
        return true;
    }
    // Any other name is unknown, lowercase spellings included, and width and height are then left
    // unchanged.
    return false;
}

QString LabelStockFault(const TLabelStock& stock) {
    const QString textFault = TextFaults(stock);
    if (!textFault.isEmpty())
        return textFault;
    // The shape is checked after the text faults, so an empty or too long LabelShape is reported
    // as that first.
    static const QStringList shapes = {QStringLiteral("Rect"), QStringLiteral("RRect"),
                                       QStringLiteral("Round"), QStringLiteral("SHAPE")};
    if (!shapes.contains(stock.LabelShape))
        return QStringLiteral("unknown shape \"%1\"").arg(stock.LabelShape);
    return GeometryFault(stock);
}
