#pragma once

#include "carddoc/CardLayout.h"

#include <QString>
#include <QStringList>

namespace brevanto {

// The label categories of the wizard's category page, in order.
enum TLabelCategory { lcAddress = 0, lcMedia = 1, lcOffice = 2, lcMiscellaneous = 3 };
inline constexpr int LabelCategoryCount = 4;

// The captions of the categories and the sub-categories (label types) of one;
// none for a category outside the list.
QStringList LabelCategoryNames();
QStringList LabelSubCategoryNames(int category);

// The stock table's "LabelType" values a sub-category lists; empty for every stock.
QStringList StockLabelTypes(int category, int subCategory);

// The name of the bitmap resource that pictures a sub-category.
QString StockPictureName(int category, int subCategory);

// The lines of the stock query. Without a category (-1) it answers the stock the
// label document type is made on: Avery 5160 for type 17, else Avery 5167.
QStringList StockQueryLines(int category, int subCategory, TCardCategory type);

} // namespace brevanto
