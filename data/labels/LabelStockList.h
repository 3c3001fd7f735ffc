#pragma once

#include "data/labels/LabelStock.h"

#include <vector>

#include <QString>

// The columns of the label stock list, a comma-separated text file: the table's
// columns in the table's order, then Sheet. Lines starting with "#" are comments.
inline constexpr const char* LabelStockListHeader =
    "CatNum,LabelType,Color,LabelShape,LabelFeed,SpacingTop,SpacingLeft,SpacingHeight,SpacingWidth,"
    "LabelHeight,LabelWidth,NumAcross,NumDown,Sheet";

// Reads the stocks of the list at path, each checked (LabelStockFault) and its
// CatNum unique. Raises Exception "path:line: reason" at the first fault.
std::vector<TLabelStock> ReadLabelStocks(const QString& path);
