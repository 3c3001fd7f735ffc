#pragma once

#include "platform/gdi/Colors.h"
#include "platform/rtl/Types.h"

#include <cstdint>

// The effect settings of a headline's label: the start of the glyph gradient and
// the two shades (shadow and highlight), each a copy of the text offset in one of
// eight directions. Values are those documents and presets store.

enum TEsGraduateStyle : uint8_t { gsNone = 0, gsHorizontal = 1, gsVertical = 2 };
// Plain: one copy at full depth; extrude: a copy at every depth; graduated: the
// same copies shading from the shade colour to the font colour.
enum TEsShadeStyle : uint8_t { ssPlain = 0, ssExtrude = 1, ssGraduated = 2 };
enum TEsShadeDirection : uint8_t {
    sdNone = 0,
    sdUp = 1,
    sdUpRight = 2,
    sdRight = 3,
    sdDownRight = 4,
    sdDown = 5,
    sdDownLeft = 6,
    sdLeft = 7,
    sdUpLeft = 8
};
// The depth of a shade in pixels, 0..255.
using TEsDepth = uint8_t;

// The pixel step of one unit of depth in a direction: sdDownRight is (1, 1).
TPoint ShadeOffset(TEsShadeDirection direction);

class TEsCustomSettings {
public:
    TColor GraduateFromColor() const { return FGraduateFromColor; }
    void SetGraduateFromColor(TColor color) { FGraduateFromColor = color; }
    TEsGraduateStyle GraduateStyle() const { return FGraduateStyle; }
    void SetGraduateStyle(TEsGraduateStyle style) { FGraduateStyle = style; }

    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor color) { FHighlightColor = color; }
    TEsDepth HighlightDepth() const { return FHighlightDepth; }
    void SetHighlightDepth(TEsDepth depth) { FHighlightDepth = depth; }
    TEsShadeDirection HighlightDirection() const { return FHighlightDirection; }
    void SetHighlightDirection(TEsShadeDirection direction) { FHighlightDirection = direction; }
    TEsShadeStyle HighlightStyle() const { return FHighlightStyle; }
    void SetHighlightStyle(TEsShadeStyle style) { FHighlightStyle = style; }

    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor color) { FShadowColor = color; }
    TEsDepth ShadowDepth() const { return FShadowDepth; }
    void SetShadowDepth(TEsDepth depth) { FShadowDepth = depth; }
    TEsShadeDirection ShadowDirection() const { return FShadowDirection; }
    void SetShadowDirection(TEsShadeDirection direction) { FShadowDirection = direction; }
    TEsShadeStyle ShadowStyle() const { return FShadowStyle; }
    void SetShadowStyle(TEsShadeStyle style) { FShadowStyle = style; }

    friend bool operator==(const TEsCustomSettings&, const TEsCustomSettings&) = default;

private:
    TColor FGraduateFromColor = clBlack;
    TEsGraduateStyle FGraduateStyle = gsNone;
    TColor FHighlightColor = clWhite;
    TEsDepth FHighlightDepth = 0;
    TEsShadeDirection FHighlightDirection = sdNone;
    TEsShadeStyle FHighlightStyle = ssPlain;
    TColor FShadowColor = clGray;
    TEsDepth FShadowDepth = 0;
    TEsShadeDirection FShadowDirection = sdNone;
    TEsShadeStyle FShadowStyle = ssPlain;
};
