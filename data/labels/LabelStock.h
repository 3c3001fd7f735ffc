#pragma once

#include <QString>

// The widths of the text columns of the label stock table.
inline constexpr int CatNumSize = 24;
inline constexpr int LabelTypeSize = 24;
inline constexpr int ColorSize = 6;
inline constexpr int LabelShapeSize = 8;
inline constexpr int LabelFeedSize = 5;

// One stock of labels: a row of the label stock table, and the sheet it is made on.
// Lengths are inches; the spacings are the margins to the first label (top, left)
// and the pitch from one label to the next (height, width).
struct TLabelStock {
    QString CatNum;
    QString LabelType;
    QString Color;
    QString LabelShape;
    QString LabelFeed;
    double SpacingTop = 0;
    double SpacingLeft = 0;
    double SpacingHeight = 0;
    double SpacingWidth = 0;
    double LabelHeight = 0;
    double LabelWidth = 0;
    int NumAcross = 0;
    int NumDown = 0;
    // "Letter" or "A4"; not a column of the table.
    QString Sheet;
};

// The size of a named sheet in inches; false for a name that is none of them.
bool SheetSize(const QString& sheet, double& width, double& height);

// Why the stock cannot be printed as it says: labels that overlap, leave the
// sheet or have no size, an unknown shape or sheet, a text too long for its
// column; empty when it is sound.
QString LabelStockFault(const TLabelStock& stock);
