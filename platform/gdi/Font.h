#pragma once

#include "platform/gdi/Colors.h"
#include "platform/gdi/FontStyles.h"
#include "platform/rtl/Types.h"

#include <QFont>
#include <QString>

// The canvas's font, kept as the platform keeps it: by its height in logical
// units. A negative height is the character height (the em, without internal
// leading) in units; a positive height is the cell height (ascent plus descent),
// from which the em follows; 0 asks for the default size of 12 points. The size
// in points is derived with PixelsPerInch, the resolution the font is meant for:
// a canvas gives its own font the device's resolution, so the same point size is
// the same physical size on screen and paper.
class TFont {
public:
    static constexpr int32_t DefaultPixelsPerInch = 96;

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t height) { FHeight = height; }
    // -MulDiv(Height, 72, PixelsPerInch).
    int32_t Size() const;
    // Height := -MulDiv(points, PixelsPerInch, 72).
    void SetSize(int32_t points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style) { FStyle = style; }
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }

    int32_t PixelsPerInch() const { return FPixelsPerInch; }
    // Changes the resolution only; the height stays (use Assign to keep the size).
    void SetPixelsPerInch(int32_t pixelsPerInch);

    // Takes name, style, colour and height of another font; when the two are meant
    // for different resolutions, the point size is kept instead of the height.
    void Assign(const TFont& source);

    // The font for drawing with a given em height in device pixels (at least 1).
    // Kerning and shaping are off, as text measures and draws character by
    // character on the platform.
    QFont ToQFont(int32_t emPixels) const;

private:
    QString FName = QStringLiteral("MS Sans Serif");
    int32_t FHeight = -11;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    int32_t FPixelsPerInch = DefaultPixelsPerInch;
};
