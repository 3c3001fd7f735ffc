#pragma once

#include "data/labels/LabelStock.h"

#include <vector>

#include <QString>

// The label stock table the new-document wizard lists the stocks from.
inline constexpr const char* LabelStockTableName = "LABLIST.DB";
inline constexpr const char* LabelStockIndexName = "LABLIST.PX";

// Makes "LABLIST.DB" and "LABLIST.PX" in folder: a Paradox table keyed by
// CatNum with a row per stock, in place of any table there. Both files take
// their places only when complete, so a failure leaves the old table as it was.
void WriteLabelStockTable(const std::vector<TLabelStock>& stocks, const QString& folder);
