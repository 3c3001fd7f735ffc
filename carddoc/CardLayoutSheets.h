#pragma once

#include "carddoc/PrinterPage.h"
#include "carddoc/SheetGeometry.h"

#include <cstdint>
#include <functional>
#include <optional>

#include <QString>
#include <QVariant>

class TCanvas;

// The sheets of the layouts whose sheet is chosen rather than fixed: labels take
// theirs from a label stock, a banner from its text. Each is a function of what
// was chosen; the wizard and the type commands give the result to their card
// (TCard::Sheet).

// The sheet of the label stock whose row column answers ("SpacingLeft",
// "SpacingTop", "LabelWidth", "LabelHeight", "SpacingWidth", "SpacingHeight",
// "NumAcross", "NumDown"): lengths in inches in a floating-point column, else the
// column's whole number; a missing column gives 0.
TSheetGeometry LabelStockSheet(const std::function<QVariant(const char* column)>& column);

// The width of a banner's text in screen pixels, measured on canvas in the font
// the banner is printed in (Arial, 500 points), with room for one more letter.
int32_t BannerTextWidth(TCanvas& canvas, const QString& text);

// The sheet of a banner whose text is textWidth screen pixels wide inside a
// border of border pixels, on the printer's page for the banner's paper in
// portrait: as many sheets across as the text needs (BannerSheetsAcross), and as
// wide as those sheets' printable widths with the margins outside; none when the
// printer gives no printable width.
std::optional<TSheetGeometry> BannerSheet(int32_t textWidth, int32_t border, const TPrinterPage& page);
