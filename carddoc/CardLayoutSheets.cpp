/*
 * Builds the sheets of label stock and of banners. A label stock row is read column by column into
 * a TSheetGeometry: inch values become hundredths, and every value is clamped to 16 bits. A
 * banner's sheet is sized from the measured width of its text and from the printer's page.
 * BannerTextWidth gives the text width that BannerSheet takes.
 */
#include "carddoc/CardLayoutSheets.h"

#include "carddoc/CardLayoutEngine.h"
#include "carddoc/Hundredths.h"
#include "foundation/utilities/NumberRoutines.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"

#include <algorithm>
#include <limits>

namespace {

// Clamps rather than wraps, so 40000 becomes 32767 and -40000 becomes -32768.
int16_t ClampToSmallint(int64_t value) {
    return static_cast<int16_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// A value of the label stock table: inches in a floating-point column, else the
// column's whole number.
int16_t LabelStockLength(const QVariant& value) {
    // A floating-point column holds inches: 2.625 times 100 is 262.5 hundredths before
    // RoundHalfAway. Any other type is taken as its whole number, and an invalid value gives 0.
    const int type = value.typeId();
    if (type == QMetaType::Double || type == QMetaType::Float)
        return ClampToSmallint(RoundHalfAway(static_cast<long double>(value.toDouble()) * 100));
    return ClampToSmallint(value.toLongLong());
}

} // namespace

TSheetGeometry LabelStockSheet(const std::function<QVariant(const char* column)>& column) {
    auto value = [&column](const char* name) { return LabelStockLength(column(name)); };
    return TSheetGeometry{value("SpacingLeft"), value("SpacingTop"),   value("LabelWidth"),
                          value("LabelHeight"), value("SpacingWidth"), value("SpacingHeight"),
                          value("NumAcross"),   value("NumDown")};
}

int32_t BannerTextWidth(TCanvas& canvas, const QString& text) {
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.Font().SetSize(500);
    canvas.Font().SetStyle(TFontStyles());
    // The extra "l" adds one letter's width past the end of the text.
    return canvas.TextWidth(text + QStringLiteral("l"));
}

std::optional<TSheetGeometry> BannerSheet(int32_t textWidth, int32_t border, const TPrinterPage& page) {
    // Converts the page width from device pixels to screen pixels. A 4800-pixel page at 600 pixels
    // per inch, with 96 screen pixels per inch, gives 4800 * 96 / 600 = 768.
    const int32_t printableWidth =
        MulDiv(page.Device.PageSize.X, ScreenPixelsPerInch(), page.Device.PixelsPerInch.X);
    const int32_t across = BannerSheetsAcross(textWidth, border, printableWidth);
    if (across <= 0)
        return std::nullopt;
    const TRect margins = page.Margins();
    // Down stays 1 and every length but the width stays 0; only the count across and the width
    // depend on the text.
    TSheetGeometry sheet{0, 0, 0, 0, 0, 0, 1, 1};
    sheet.Across = static_cast<int16_t>(across);
    // The width is every sheet's printable width in hundredths, with the left and right margins
    // outside.
    sheet.LabelWidth =
        static_cast<int16_t>(margins.Left + across * ScreenToHundredthsX(printableWidth) + margins.Right);
    return sheet;
}
