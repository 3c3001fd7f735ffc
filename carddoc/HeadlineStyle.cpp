/*
 * Converts a headline's whole look between the THeadlineText label that holds it, the stored
 * defaults of new headlines, and THeadlineStyle in between. ApplyTo writes a style into a label
 * and Of reads one back. FromDefaults and ToDefaults do the same against THeadlineDefaults,
 * checking enumeration values and depths on the way in. ApplyShadowKind and RestrictToBanner edit
 * a style in place before it is applied, and font size is clamped wherever it enters a font or the
 * defaults.
 */
#include "carddoc/HeadlineStyle.h"

#include "carddoc/ObjectDefaults.h"
#include "foundation/winutil/ScreenRoutines.h"

#include <algorithm>

namespace {

// An enumeration value of the settings file; one no setting has is the first.
template <class T>
T HeadlineSettingOf(int value, T last) {
    // Any value outside 0..last, negative ones included, becomes T(0); for example, a stored 7
    // with last at taCenter gives T(0).
    return value >= 0 && value <= int(last) ? T(value) : T(0);
}

// The depth is clamped before the cast, so 300 gives 255 and -4 gives 0.
TEsDepth HeadlineDepthOf(int32_t depth) {
    return TEsDepth(std::clamp(depth, 0, 255));
}

} // namespace

// For example, 0 gives 1, 1000 gives 800 and 20 stays 20.
int32_t ClampHeadlineFontSize(int32_t points) {
    return std::clamp(points, MinHeadlineFontSize, MaxHeadlineFontSize);
}

void THeadlineStyle::ApplyTo(THeadlineText& label) const {
    TFont font;
    font.SetPixelsPerInch(ScreenPixelsPerInch());
    font.SetName(FontName);
    font.SetSize(ClampHeadlineFontSize(FontSize));
    font.SetColor(FontColor);
    font.SetStyle(FontStyle);
    label.SetFont(font);
    label.SetAlignment(Alignment);
    // The settings are copied out, edited and handed back in one SetCustomSettings call. That call
    // also sets the label's appearance to shadow exactly when ShadowDirection is not sdNone.
    TEsCustomSettings settings = label.CustomSettings();
    settings.SetGraduateFromColor(GraduateFromColor);
    settings.SetGraduateStyle(GraduateStyle);
    settings.SetHighlightDepth(HighlightDepth);
    settings.SetHighlightStyle(HighlightStyle);
    settings.SetHighlightColor(HighlightColor);
    settings.SetHighlightDirection(HighlightDirection);
    settings.SetShadowStyle(ShadowStyle);
    settings.SetShadowDepth(ShadowDepth);
    settings.SetShadowColor(ShadowColor);
    settings.SetShadowDirection(ShadowDirection);
    label.SetCustomSettings(settings);
    // GraduateToColor lives on the label itself, not in the custom settings with
    // GraduateFromColor.
    label.SetGraduateToColor(GraduateToColor);
    // SetTextureFile reloads the picture only when the name differs from the stored one, and it
    // stores a name in the Textures folder bare.
    label.SetTextureFile(TextureFile);
    label.SetTexture(Texture);
    label.SetColor(BackColor);
    label.SetBackFromColor(BackFromColor);
    label.SetBackToColor(BackToColor);
    label.SetBackDirection(BackDirection);
    label.SetBackTextureFile(BackTextureFile);
    // SetBackStyle also makes the label transparent exactly when the style is basTransparent.
    label.SetBackStyle(BackStyle);
    label.SetBorderSize(BorderSize);
    label.SetBorderColor(BorderColor);
    // SetDeleteBlankLines refits the label's bounds. Coming last, it measures with the font, shade
    // depths and border size already set.
    label.SetDeleteBlankLines(DeleteBlankLines);
}

// FontSize is not clamped here, so the label's size goes into the style as it is. Texture names
// come back in their stored form, bare for Textures pictures.
THeadlineStyle THeadlineStyle::Of(const THeadlineText& label) {
    const TEsCustomSettings& s = label.CustomSettings();
    THeadlineStyle style;
    style.FontName = label.Font().Name();
    style.FontSize = label.Font().Size();
    style.FontColor = label.Font().Color();
    style.FontStyle = label.Font().Style();
    style.Alignment = label.Alignment();
    style.GraduateFromColor = s.GraduateFromColor();
    style.GraduateToColor = label.GraduateToColor();
    style.GraduateStyle = s.GraduateStyle();
    style.TextureFile = label.TextureFile();
    style.Texture = label.Texture();
    style.HighlightDepth = s.HighlightDepth();
    style.HighlightStyle = s.HighlightStyle();
    style.HighlightColor = s.HighlightColor();
    style.HighlightDirection = s.HighlightDirection();
    style.ShadowStyle = s.ShadowStyle();
    style.ShadowDepth = s.ShadowDepth();
    style.ShadowColor = s.ShadowColor();
    style.ShadowDirection = s.ShadowDirection();
    style.BackColor = label.Color();
    style.BackFromColor = label.BackFromColor();
    style.BackToColor = label.BackToColor();
    style.BackDirection = label.BackDirection();
    style.BackTextureFile = label.BackTextureFile();
    style.BackStyle = label.BackStyle();
    style.BorderSize = label.BorderSize();
    style.BorderColor = label.BorderColor();
    style.DeleteBlankLines = label.DeleteBlankLines();
    return style;
}

// Each enumeration field passes HeadlineSettingOf with its own last valid value, and depths are
// clamped to 0..255, so out-of-range settings still give a usable style.
THeadlineStyle THeadlineStyle::FromDefaults(const THeadlineDefaults& d) {
    THeadlineStyle style;
    style.FontName = d.FontName;
    style.FontSize = ClampHeadlineFontSize(d.FontSize);
    style.FontColor = d.FontColor;
    style.FontStyle = d.FontStyle;
    style.Alignment = HeadlineSettingOf(d.Justification, taCenter);
    style.GraduateFromColor = d.GraduateFromColor;
    style.GraduateToColor = d.GraduateToColor;
    style.GraduateStyle = HeadlineSettingOf(d.GraduateStyle, gsVertical);
    style.TextureFile = d.TextureFile;
    style.Texture = d.Texture;
    style.HighlightDepth = HeadlineDepthOf(d.HighlightDepth);
    style.HighlightStyle = HeadlineSettingOf(d.HighlightStyle, ssGraduated);
    style.HighlightColor = d.HighlightColor;
    style.HighlightDirection = HeadlineSettingOf(d.HighlightDirection, sdUpLeft);
    style.ShadowStyle = HeadlineSettingOf(d.ShadowStyle, ssGraduated);
    style.ShadowDepth = HeadlineDepthOf(d.ShadowDepth);
    style.ShadowColor = d.ShadowColor;
    style.ShadowDirection = HeadlineSettingOf(d.ShadowDirection, sdUpLeft);
    style.BackColor = d.BackgroundColor;
    style.BackFromColor = d.BackgroundFromColor;
    style.BackToColor = d.BackgroundToColor;
    style.BackDirection = HeadlineSettingOf(d.BackgroundDirection, dVertical);
    style.BackTextureFile = d.BackgroundTextureFile;
    style.BackStyle = HeadlineSettingOf(d.BackgroundStyle, basTexture);
    style.BorderSize = d.BorderSize;
    style.BorderColor = d.BorderColor;
    style.DeleteBlankLines = d.DeleteBlankLines;
    return style;
}

void THeadlineStyle::ToDefaults(THeadlineDefaults& d) const {
    d.FontName = FontName;
    // The size is clamped to 1..800 before narrowing to int16_t, so it always fits.
    d.FontSize = int16_t(ClampHeadlineFontSize(FontSize));
    d.FontColor = FontColor;
    d.FontStyle = FontStyle;
    d.Justification = Alignment;
    d.GraduateFromColor = GraduateFromColor;
    d.GraduateToColor = GraduateToColor;
    d.GraduateStyle = GraduateStyle;
    d.TextureFile = TextureFile;
    d.Texture = Texture;
    d.HighlightDepth = HighlightDepth;
    d.HighlightStyle = HighlightStyle;
    d.HighlightColor = HighlightColor;
    d.HighlightDirection = HighlightDirection;
    d.ShadowStyle = ShadowStyle;
    d.ShadowDepth = ShadowDepth;
    d.ShadowColor = ShadowColor;
    d.ShadowDirection = ShadowDirection;
    d.BackgroundColor = BackColor;
    d.BackgroundFromColor = BackFromColor;
    d.BackgroundToColor = BackToColor;
    d.BackgroundDirection = BackDirection;
    d.BackgroundTextureFile = BackTextureFile;
    d.BackgroundStyle = BackStyle;
    d.BorderSize = BorderSize;
    d.BorderColor = BorderColor;
    d.DeleteBlankLines = DeleteBlankLines;
}

// The highlight is always cleared, whatever the kind.
void THeadlineStyle::ApplyShadowKind(uint8_t kind, uint8_t color, uint8_t depth) {
    static constexpr TEsShadeDirection Directions[] = {sdNone, sdUpLeft, sdUpRight, sdDownLeft, sdDownRight};
    HighlightDirection = sdNone;
    HighlightDepth = 0;
    // Kinds 5 and above count as none. For example, kind 3 gives sdDownLeft, while kind 9 gives
    // sdNone, depth 0, and leaves colour and style as they were.
    ShadowDirection = kind < 5 ? Directions[kind] : sdNone;
    if (ShadowDirection == sdNone) {
        ShadowDepth = 0;
        return;
    }
    ShadowColor = TColor(color);
    ShadowStyle = ssPlain;
    ShadowDepth = depth;
}

// Gradients and textures are cleared; BackColor, the font and the border are kept.
void THeadlineStyle::RestrictToBanner() {
    GraduateStyle = gsNone;
    GraduateFromColor = clWhite;
    GraduateToColor = clWhite;
    TextureFile.clear();
    Texture = false;
    BackFromColor = clWhite;
    BackToColor = clWhite;
    BackDirection = dHorizontal;
    BackTextureFile.clear();
    // A gradient or texture background becomes transparent; any other background style is kept as
    // it is.
    if (BackStyle == basGradient || BackStyle == basTexture)
        BackStyle = basTransparent;
}
