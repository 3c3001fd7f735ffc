/*
 * Keeps the editor's per-object defaults in the settings file by listing each group's fields once,
 * as calls on a TSettingsSection. ObjectDefaultsSections pairs each group of TObjectDefaults with
 * its section name and runs that group's list on a section made by the factory it is given.
 * ReadObjectDefaults passes reading sections over a default-constructed TObjectDefaults, so absent
 * or rejected keys leave the built-in defaults. WriteObjectDefaults passes writing sections, so
 * both directions use the same keys in the same order. The upper bounds handed to Byte and Integer
 * make the reader drop stored values outside an enumeration or range.
 */
#include "editor/settings/ObjectDefaultsSettings.h"

#include "carddoc/Alignment.h"
#include "carddoc/EsCustomSettings.h"
#include "carddoc/HeadlineText.h"
#include "editor/settings/SettingsSection.h"
#include "platform/gdi/Pen.h"

#include <functional>

namespace brevanto {

namespace {

// The last values of the enumerations the groups' bytes hold.
constexpr uint8_t LastPaletteIndex = 15;
// Bounds the Bar Code Type byte on reading: a stored value above this keeps the group's current
// value.
constexpr uint8_t LastBarCodeType = 5; // Postnet
constexpr uint8_t LastCombStyle = 3;   // Right

// Each group's fields, in declaration order, under their keys: one list serves
// both the reader and the writer.

void HeadlineFields(TSettingsSection& s, THeadlineDefaults& d) {
    // The Byte calls pass the last member of each enumeration as the upper bound, so a stored Text
    // Direction, Justification, Style or Direction past it leaves the field as it was; Integer
    // fields such as the depths take any 32-bit value. Headline writes the two centering keys
    // itself rather than through CenteringFields, under the same key names.
    s.Boolean(QStringLiteral("Center Horizontally"), d.CenterHorizontally);
    s.Boolean(QStringLiteral("Center Vertically"), d.CenterVertically);
    s.Byte(QStringLiteral("Text Direction"), d.TextDirection, tdUp);
    s.String(QStringLiteral("Font Name"), d.FontName);
    s.SmallInt(QStringLiteral("Font Size"), d.FontSize);
    s.Color(QStringLiteral("Font Color"), d.FontColor);
    s.FontStyle(QStringLiteral("Font Style"), d.FontStyle);
    s.Byte(QStringLiteral("Justification"), d.Justification, taCenter);
    s.Color(QStringLiteral("Graduate From Color"), d.GraduateFromColor);
    s.Color(QStringLiteral("Graduate To Color"), d.GraduateToColor);
    s.Byte(QStringLiteral("Graduate Style"), d.GraduateStyle, gsVertical);
    s.String(QStringLiteral("Texture File"), d.TextureFile);
    s.Boolean(QStringLiteral("Texture"), d.Texture);
    s.Integer(QStringLiteral("Highlight Depth"), d.HighlightDepth);
    s.Byte(QStringLiteral("Highlight Style"), d.HighlightStyle, ssGraduated);
    s.Color(QStringLiteral("Highlight Color"), d.HighlightColor);
    s.Byte(QStringLiteral("Highlight Direction"), d.HighlightDirection, sdUpLeft);
    s.Byte(QStringLiteral("Shadow Style"), d.ShadowStyle, ssGraduated);
    s.Integer(QStringLiteral("Shadow Depth"), d.ShadowDepth);
    s.Color(QStringLiteral("Shadow Color"), d.ShadowColor);
    s.Byte(QStringLiteral("Shadow Direction"), d.ShadowDirection, sdUpLeft);
    s.Color(QStringLiteral("Background Color"), d.BackgroundColor);
    s.Color(QStringLiteral("Background From Color"), d.BackgroundFromColor);
    s.Color(QStringLiteral("Background To Color"), d.BackgroundToColor);
    s.Byte(QStringLiteral("Background Direction"), d.BackgroundDirection, dVertical);
    s.String(QStringLiteral("Background Texture File"), d.BackgroundTextureFile);
    s.Byte(QStringLiteral("Background Style"), d.BackgroundStyle, basTexture);
    s.Integer(QStringLiteral("Border Size"), d.BorderSize);
    s.Color(QStringLiteral("Border Color"), d.BorderColor);
    s.Boolean(QStringLiteral("Delete Blank Lines"), d.DeleteBlankLines);
}

// Every group but Headline stores its centering through this, so the two keys are named the same
// in each section.
void CenteringFields(TSettingsSection& s, bool& centerHorizontally, bool& centerVertically) {
    s.Boolean(QStringLiteral("Center Horizontally"), centerHorizontally);
    s.Boolean(QStringLiteral("Center Vertically"), centerVertically);
}

void TextFields(TSettingsSection& s, TTextDefaults& d) {
    CenteringFields(s, d.CenterHorizontally, d.CenterVertically);
    s.Boolean(QStringLiteral("Transparent"), d.Transparent);
}

// Color here is a palette index bounded by LastPaletteIndex, while Grid stores a Color key as a
// TColor integer; they live in different sections, so the shared key name does not clash. Size
// accepts any byte.
void LineFields(TSettingsSection& s, TLineDefaults& d) {
    s.Byte(QStringLiteral("Color"), d.Color, LastPaletteIndex);
    s.Byte(QStringLiteral("Style"), d.Style, psDashDotDot);
    s.Byte(QStringLiteral("Size"), d.Size);
    CenteringFields(s, d.CenterHorizontally, d.CenterVertically);
}

// The fill and border fields that shapes, combs and fields share.
void FillAndBorderFields(TSettingsSection& s, uint8_t& color, bool& clear, uint8_t& borderColor,
                         uint8_t& borderSize) {
    s.Byte(QStringLiteral("Color"), color, LastPaletteIndex);
    s.Boolean(QStringLiteral("Clear"), clear);
    s.Byte(QStringLiteral("Border Color"), borderColor, LastPaletteIndex);
    s.Byte(QStringLiteral("Border Size"), borderSize);
}

// Shapes write fill and border keys before centering, while Comb and Field write centering first,
// so the order of keys inside a section differs between groups; only the writer sees that order.
void ShapeFields(TSettingsSection& s, TShapeDefaults& d) {
    FillAndBorderFields(s, d.Color, d.Clear, d.BorderColor, d.BorderSize);
    CenteringFields(s, d.CenterHorizontally, d.CenterVertically);
}

void BarCodeFields(TSettingsSection& s, TBarCodeDefaults& d) {
    CenteringFields(s, d.CenterHorizontally, d.CenterVertically);
    s.Byte(QStringLiteral("Bar Code Type"), d.BarCodeType, LastBarCodeType);
    s.Boolean(QStringLiteral("Show Text"), d.ShowText);
}

void CombFields(TSettingsSection& s, TCombDefaults& d) {
    CenteringFields(s, d.CenterHorizontally, d.CenterVertically);
    FillAndBorderFields(s, d.Color, d.Clear, d.BorderColor, d.BorderSize);
    s.Boolean(QStringLiteral("Comb Edge"), d.CombEdge);
    s.Byte(QStringLiteral("Comb Style"), d.CombStyle, LastCombStyle);
    s.Byte(QStringLiteral("Spaces"), d.Spaces);
}

// A table needs at least one column, one row and a visible line.
constexpr int32_t FewestGridCells = 1;
// Columns and Rows read as 0 or 51, for example, are rejected and the defaults kept.
constexpr int32_t MostGridCells = 50;

void GridFields(TSettingsSection& s, TGridDefaults& d) {
    CenteringFields(s, d.CenterHorizontally, d.CenterVertically);
    s.Color(QStringLiteral("Color"), d.Color);
    s.Color(QStringLiteral("Line Color"), d.LineColor);
    // Line Width has no bound on reading, unlike Columns and Rows.
    s.Integer(QStringLiteral("Line Width"), d.LineWidth);
    s.Integer(QStringLiteral("Columns"), d.Columns, FewestGridCells, MostGridCells);
    s.Integer(QStringLiteral("Rows"), d.Rows, FewestGridCells, MostGridCells);
    s.String(QStringLiteral("Font Name"), d.FontName);
    s.Integer(QStringLiteral("Font Size"), d.FontSize);
    s.Color(QStringLiteral("Font Color"), d.FontColor);
    s.FontStyle(QStringLiteral("Font Style"), d.FontStyle);
    s.Byte(QStringLiteral("Justification"), d.Justification, taCenter);
}

void FieldFields(TSettingsSection& s, TFieldDefaults& d) {
    CenteringFields(s, d.CenterHorizontally, d.CenterVertically);
    FillAndBorderFields(s, d.Color, d.Clear, d.BorderColor, d.BorderSize);
    s.Byte(QStringLiteral("Justification"), d.Justification);
    s.String(QStringLiteral("Font Name"), d.FontName);
    // Font Size is a 16-bit field here but a 32-bit Integer in Grid, so the reader bounds them by
    // different ranges: a stored 40000 is dropped here and accepted there.
    s.SmallInt(QStringLiteral("Font Size"), d.FontSize);
    s.Color(QStringLiteral("Font Color"), d.FontColor);
    s.FontStyle(QStringLiteral("Font Style"), d.FontStyle);
    s.Byte(QStringLiteral("Decimal Places"), d.DecimalPlaces);
    s.Boolean(QStringLiteral("Required"), d.Required);
}

// A picture's defaults are only its two centering keys.
void PictureFields(TSettingsSection& s, TPictureDefaults& d) {
    CenteringFields(s, d.CenterHorizontally, d.CenterVertically);
}

// Every group with its section, in file order.
void ObjectDefaultsSections(const std::function<TSettingsSection(const QString&)>& section,
                            TObjectDefaults& d) {
    // Builds the section for name through the factory and hands it, with the group, to that
    // group's list; the generic lambda lets each list take its own group type, and the section
    // lives only for that one call.
    auto fields = [&](const char* name, auto list, auto& group) {
        TSettingsSection s = section(QString::fromLatin1(name));
        list(s, group);
    };
    // The call order here is the order of sections in a written file; the rectangle, rounded
    // rectangle and ellipse reuse ShapeFields, each in its own section.
    fields("Default Headline", HeadlineFields, d.Headline);
    fields("Default Text", TextFields, d.Text);
    fields("Default Line", LineFields, d.Line);
    fields("Default Rectangle", ShapeFields, d.Rectangle);
    fields("Default Rounded Rectangle", ShapeFields, d.RoundedRectangle);
    fields("Default Ellipse", ShapeFields, d.Ellipse);
    fields("Default Bar Code", BarCodeFields, d.BarCode);
    fields("Default Comb", CombFields, d.Comb);
    fields("Default Grid", GridFields, d.Grid);
    fields("Default Field", FieldFields, d.Field);
    fields("Default Picture", PictureFields, d.Picture);
}

} // namespace

TObjectDefaults ReadObjectDefaults(const TCustomIniFile& ini) {
    // The default-constructed groups supply the values each read keeps when its key is absent or
    // out of range.
    TObjectDefaults defaults;
    ObjectDefaultsSections([&](const QString& name) { return TSettingsSection::Reader(ini, name); },
                           defaults);
    return defaults;
}

void WriteObjectDefaults(TCustomIniFile& ini, const TObjectDefaults& defaults) {
    // The field lists take the groups by reference; the writer only reads them.
    TObjectDefaults written = defaults;
    // The copy is dropped after writing; the caller's defaults are left as they were.
    ObjectDefaultsSections([&](const QString& name) { return TSettingsSection::Writer(ini, name); }, written);
}

} // namespace brevanto
