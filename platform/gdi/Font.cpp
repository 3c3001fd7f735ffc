/*
 * Converts between point size and the stored height at the font's pixels per inch, and builds the
 * matching Qt font.
 */
#include "platform/gdi/Font.h"

#include "platform/gdi/MulDiv.h"

// An FHeight of -16 at 96 ppi gives 12 points.
int32_t TFont::Size() const {
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(int32_t points) {
    FHeight = -MulDiv(points, FPixelsPerInch, 72);
}

void TFont::SetPixelsPerInch(int32_t pixelsPerInch) {
    if (pixelsPerInch > 0)
        FPixelsPerInch = pixelsPerInch;
}

void TFont::Assign(const TFont& source) {
    FName = source.FName;
    FStyle = source.FStyle;
    FColor = source.FColor;
    // When the pixels per inch differ, the point size is carried over rather than the height.
    if (FPixelsPerInch == source.FPixelsPerInch)
        FHeight = source.FHeight;
    else
        SetSize(source.Size());
}

QFont TFont::ToQFont(int32_t emPixels) const {
    QFont font(FName);
    // Pixel sizes below 1 become 1.
    font.setPixelSize(emPixels < 1 ? 1 : emPixels);
    font.setBold(FStyle.Contains(fsBold));
    font.setItalic(FStyle.Contains(fsItalic));
    font.setUnderline(FStyle.Contains(fsUnderline));
    font.setStrikeOut(FStyle.Contains(fsStrikeOut));
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}
