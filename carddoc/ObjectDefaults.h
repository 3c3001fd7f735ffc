#pragma once

#include "platform/gdi/Colors.h"
#include "platform/gdi/FontStyles.h"
#include "platform/rtl/Types.h"

#include <cstdint>

#include <QString>

// The settings new page objects start with, one group per object kind. A kind's
// properties dialog changes its group when its "Default" box is checked; the
// kind's CreateDefault reads it. The main window keeps them in its settings file,
// each group in its own section, each field under its own key.
//
// Colour indexes are indexes into the sixteen-colour object palette; colours are
// the platform's 32-bit colour values.

// Section "Default Headline".
struct THeadlineDefaults {
    bool CenterHorizontally = false;
    bool CenterVertically = false;
    uint8_t TextDirection = 0; // TTextDirection
    QString FontName = QStringLiteral("Arial");
    int16_t FontSize = 20;
    TColor FontColor = clBlack;
    TFontStyles FontStyle;
    uint8_t Justification = 2; // TAlignment
    TColor GraduateFromColor = clBlack;
    TColor GraduateToColor = clBlack;
    uint8_t GraduateStyle = 0; // TEsGraduateStyle
    QString TextureFile;
    bool Texture = false;
    int32_t HighlightDepth = 0;
    uint8_t HighlightStyle = 0; // TEsShadeStyle
    TColor HighlightColor = clBlack;
    uint8_t HighlightDirection = 0; // TEsShadeDirection
    uint8_t ShadowStyle = 0;        // TEsShadeStyle
    int32_t ShadowDepth = 0;
    TColor ShadowColor = clBlack;
    uint8_t ShadowDirection = 0; // TEsShadeDirection
    TColor BackgroundColor = clBlack;
    TColor BackgroundFromColor = clBlack;
    TColor BackgroundToColor = clBlack;
    uint8_t BackgroundDirection = 0; // TGradDirection
    QString BackgroundTextureFile;
    uint8_t BackgroundStyle = 0; // TBackStyle
    int32_t BorderSize = 0;
    TColor BorderColor = clBlack;
    bool DeleteBlankLines = false;
};

// Section "Default Text": rich text frames.
struct TTextDefaults {
    bool CenterHorizontally = false;
    bool CenterVertically = false;
    bool Transparent = false;
};

// Section "Default Line".
struct TLineDefaults {
    uint8_t Color = 0; // colour index
    uint8_t Style = 0; // pen style, solid to dash-dot-dot
    uint8_t Size = 1;
    bool CenterHorizontally = false;
    bool CenterVertically = false;
};

// Sections "Default Rectangle", "Default Rounded Rectangle", "Default Ellipse".
struct TShapeDefaults {
    uint8_t Color = 15; // colour index
    bool Clear = false;
    // The border colour index and size, next to each other: the shape takes them
    // as one 16-bit border value (Border).
    uint8_t BorderColor = 0;
    uint8_t BorderSize = 1;
    bool CenterHorizontally = false;
    bool CenterVertically = false;

    // Size in the high byte, colour index in the low byte.
    uint16_t Border() const { return uint16_t(BorderSize << 8 | BorderColor); }
};

// Section "Default Bar Code".
struct TBarCodeDefaults {
    bool CenterHorizontally = false;
    bool CenterVertically = false;
    uint8_t BarCodeType = 0; // TBarCodeType
    bool ShowText = true;
};

// Section "Default Comb".
struct TCombDefaults {
    bool CenterHorizontally = false;
    bool CenterVertically = false;
    uint8_t Color = 15; // colour index
    bool Clear = true;
    uint8_t BorderColor = 0; // colour index
    uint8_t BorderSize = 1;
    bool CombEdge = true;
    uint8_t CombStyle = 0; // TCombStyle
    uint8_t Spaces = 5;

    // Size in the high byte, colour index in the low byte.
    uint16_t Border() const { return uint16_t(BorderSize << 8 | BorderColor); }
};

// Section "Default Grid": tables.
struct TGridDefaults {
    bool CenterHorizontally = false;
    bool CenterVertically = false;
    TColor Color = clWhite;
    TColor LineColor = clBlack;
    int32_t LineWidth = 1;
    int32_t Columns = 4;
    int32_t Rows = 4;
    QString FontName = QStringLiteral("Arial");
    int32_t FontSize = 10;
    TColor FontColor = clBlack;
    TFontStyles FontStyle;
    uint8_t Justification = 2; // TAlignment
};

// Section "Default Field".
struct TFieldDefaults {
    bool CenterHorizontally = false;
    bool CenterVertically = false;
    uint8_t Color = 15; // colour index
    bool Clear = true;
    uint8_t BorderColor = 0; // colour index
    uint8_t BorderSize = 0;
    // 0 left, 1 right, 2 centre; any other value draws at the box's left edge.
    uint8_t Justification = 3;
    QString FontName = QStringLiteral("Arial");
    int16_t FontSize = 12;
    TColor FontColor = clBlack;
    TFontStyles FontStyle;
    uint8_t DecimalPlaces = 2;
    bool Required = false;

    // Size in the high byte, colour index in the low byte.
    uint16_t Border() const { return uint16_t(BorderSize << 8 | BorderColor); }
};

// Section "Default Picture".
struct TPictureDefaults {
    bool CenterHorizontally = false;
    bool CenterVertically = false;
};

struct TObjectDefaults {
    THeadlineDefaults Headline;
    TTextDefaults Text;
    TLineDefaults Line;
    TShapeDefaults Rectangle;
    TShapeDefaults RoundedRectangle;
    TShapeDefaults Ellipse;
    TBarCodeDefaults BarCode;
    TCombDefaults Comb;
    TGridDefaults Grid;
    TFieldDefaults Field;
    TPictureDefaults Picture;
};
