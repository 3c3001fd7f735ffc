#pragma once

#include "carddoc/Alignment.h"
#include "carddoc/EsCustomSettings.h"
#include "carddoc/HeadlineText.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/FontStyles.h"

#include <cstdint>

#include <QString>

struct THeadlineDefaults;

// The font sizes a headline takes, in points: the properties dialog offers up to
// 800, and a size below 1 would draw nothing.
inline constexpr int32_t MinHeadlineFontSize = 1;
inline constexpr int32_t MaxHeadlineFontSize = 800;
int32_t ClampHeadlineFontSize(int32_t points);

// Every setting of a headline's look at once, as the defaults, the properties
// dialog and new headlines pass it on; the label (THeadlineText) is where the
// look lives.
struct THeadlineStyle {
    QString FontName = QStringLiteral("Arial");
    int32_t FontSize = 20;
    TColor FontColor = clBlack;
    TFontStyles FontStyle;
    TAlignment Alignment = taCenter;
    TColor GraduateFromColor = clBlack;
    TColor GraduateToColor = clBlack;
    TEsGraduateStyle GraduateStyle = gsNone;
    QString TextureFile;
    bool Texture = false;
    TEsDepth HighlightDepth = 0;
    TEsShadeStyle HighlightStyle = ssPlain;
    TColor HighlightColor = clBlack;
    TEsShadeDirection HighlightDirection = sdNone;
    TEsShadeStyle ShadowStyle = ssPlain;
    TEsDepth ShadowDepth = 0;
    TColor ShadowColor = clBlack;
    TEsShadeDirection ShadowDirection = sdNone;
    TColor BackColor = clBlack;
    TColor BackFromColor = clBlack;
    TColor BackToColor = clBlack;
    TGradDirection BackDirection = dHorizontal;
    QString BackTextureFile;
    TBackStyle BackStyle = basTransparent;
    int32_t BorderSize = 0;
    TColor BorderColor = clBlack;
    bool DeleteBlankLines = false;

    // Gives the label every setting; its lines and direction stay.
    void ApplyTo(THeadlineText& label) const;
    static THeadlineStyle Of(const THeadlineText& label);

    // The defaults of new headlines (a value no setting has reads as the first
    // one), and back.
    static THeadlineStyle FromDefaults(const THeadlineDefaults& defaults);
    void ToDefaults(THeadlineDefaults& defaults) const;

    // The shadow of the wizard's headlines and of former records: kind 0 none, 1
    // up-left, 2 up-right, 3 down-left, 4 down-right, plain, at depth in the
    // colour value color; no highlight.
    void ApplyShadowKind(uint8_t kind, uint8_t color, uint8_t depth);

    // The plain look a banner allows: glyphs of one colour, a background of one
    // colour or none.
    void RestrictToBanner();

    friend bool operator==(const THeadlineStyle&, const THeadlineStyle&) = default;
};
