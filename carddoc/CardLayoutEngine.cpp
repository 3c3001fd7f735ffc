/*
 * Holds a table with the name, panel count and orientation of each fold layout, and works out the
 * panels each layout puts on a page. The panels are built from the printable size p and the
 * printer margins m. Where a length is odd, it is split into a floor half and a ceiling half so
 * that the panels tile it exactly. Outer edges keep the printer's margin and fold edges get 0.
 * Business card sheets and the number of sheets a banner spans are also worked out here.
 */
#include "carddoc/CardLayoutEngine.h"

#include <array>

namespace {

struct TLayoutInfo {
    const char* Name;
    int32_t Panels;
    bool Portrait;
};

// The entries follow the enum's order, because FindLayoutInfo indexes this table by the layout's
// value.
constexpr std::array<TLayoutInfo, CardLayoutCount> LayoutInfos{{
    {"Bifold (Vertical)", 4, false},
    {"Bifold (Horizontal)", 4, true},
    {"Trifold (Vertical)", 6, false},
    {"Trifold (Horizontal)", 6, true},
    {"Quadfold (Vertical)", 4, true},
    {"Quadfold (Horizontal)", 4, false},
    {"Certificate (Landscape)", 1, false},
    {"Certificate (Portrait)", 1, true},
    {"Poster", 1, true},
    {"Business Card (Connected)", 1, true},
    {"Business Card (Separated, 10)", 1, true},
    {"Business Card (Separated, 8)", 1, true},
    {"Label", 1, true},
    {"Banner", 1, true},
    {"Envelope", 1, false},
    {"NCR Quarter-Fold (Vertical)", 4, false},
    {"NCR Quarter-Fold (Horizontal)", 4, false},
}};

const TLayoutInfo* FindLayoutInfo(TCardLayout layout) {
    // A byte beyond the table, such as one from a damaged file, gives null. The callers then
    // answer 0 panels, an empty name, or not portrait.
    const auto index = static_cast<size_t>(layout);
    return index < LayoutInfos.size() ? &LayoutInfos[index] : nullptr;
}

// Margins of a panel: each strip is the printer's or 0 on a fold edge.
TRect PanelMargins(const TRect& m, bool left, bool top, bool right, bool bottom) {
    // For example, a panel on the right half of a vertical bifold keeps the top, right and bottom
    // strips and gets 0 on its left fold edge.
    return TRect{left ? m.Left : 0, top ? m.Top : 0, right ? m.Right : 0, bottom ? m.Bottom : 0};
}

// The arguments follow TPanelGeometry's field order; turned defaults to false.
TPanelGeometry Panel(TPoint size, bool inside, TPoint position, TPoint flipped, TPoint foldGap, TRect margins,
                     bool turned = false) {
    return TPanelGeometry{size, inside, position, flipped, foldGap, margins, turned};
}

// Bifold (Vertical), and the vertical NCR quarter-fold with panels of height.
std::vector<TPanelGeometry> VerticalBifoldPanels(TPoint p, const TRect& m, int32_t height) {
    // For example, with p.X=851: half=425 and upper=426. The panel of width half at x=426 and the
    // panel of width upper at x=425 both end at 851, so each row covers the width exactly.
    const int32_t half = p.X / 2, upper = (p.X + 1) / 2;
    return {
        Panel({half, height}, false, {upper, 0}, {}, {1, 0}, PanelMargins(m, false, true, true, true)),
        Panel({half, height}, true, {0, 0}, {}, {}, PanelMargins(m, true, true, false, true)),
        Panel({upper, height}, true, {half, 0}, {}, {1, 0}, PanelMargins(m, false, true, true, true)),
        Panel({upper, height}, false, {0, 0}, {}, {}, PanelMargins(m, true, true, false, true)),
    };
}

// Bifold (Horizontal), and the horizontal NCR quarter-fold with panels of width.
// The turned front cover is printed from the page's far corner back, so it starts
// the rest of the page's width in from there: over its own panel, also when the
// panels are narrower than the page.
std::vector<TPanelGeometry> HorizontalBifoldPanels(TPoint p, const TRect& m, int32_t width) {
    // Same split as the vertical bifold, but along the height. The first panel is turned, and its
    // flipped offset is measured from the far corner.
    const int32_t half = p.Y / 2, upper = (p.Y + 1) / 2;
    return {
        Panel({width, half}, false, {0, 0}, {p.X - width, half}, {}, PanelMargins(m, true, false, true, true), true),
        Panel({width, half}, true, {0, 0}, {}, {}, PanelMargins(m, true, true, true, false)),
        Panel({width, upper}, true, {0, half}, {}, {0, 1}, PanelMargins(m, true, false, true, true)),
        Panel({width, upper}, false, {0, upper}, {}, {0, 1}, PanelMargins(m, true, false, true, true)),
    };
}

std::vector<TPanelGeometry> VerticalTrifoldPanels(TPoint p, const TRect& m) {
    // a+b+c always equals p.X; for example, 11 gives 3, 4, 4. The outside row (b at 0, c at b, a
    // at b+c) and the inside row (a at 0, c at a, b at a+c) each tile the width exactly.
    const int32_t a = p.X / 3, b = (p.X + 1) / 3, c = (p.X + 2) / 3, h = p.Y;
    return {
        Panel({a, h}, false, {b + c, 0}, {}, {2, 0}, PanelMargins(m, false, true, true, true)),
        Panel({a, h}, true, {0, 0}, {}, {}, PanelMargins(m, true, true, false, true)),
        Panel({c, h}, true, {a, 0}, {}, {1, 0}, PanelMargins(m, false, true, false, true)),
        Panel({b, h}, true, {a + c, 0}, {}, {2, 0}, PanelMargins(m, false, true, true, true)),
        Panel({b, h}, false, {0, 0}, {}, {}, PanelMargins(m, true, true, false, true)),
        Panel({c, h}, false, {b, 0}, {}, {1, 0}, PanelMargins(m, false, true, false, true)),
    };
}

std::vector<TPanelGeometry> HorizontalTrifoldPanels(TPoint p, const TRect& m) {
    // Same thirds along the height. The first and fifth panels are turned, with their flipped
    // offsets a+c and b+c.
    const int32_t a = p.Y / 3, b = (p.Y + 1) / 3, c = (p.Y + 2) / 3, w = p.X;
    return {
        Panel({w, a}, false, {0, 0}, {0, a + c}, {}, PanelMargins(m, true, false, true, true), true),
        Panel({w, a}, true, {0, 0}, {}, {}, PanelMargins(m, true, true, true, false)),
        Panel({w, c}, true, {0, a}, {}, {0, 1}, PanelMargins(m, true, false, true, false)),
        Panel({w, b}, true, {0, a + c}, {}, {0, 2}, PanelMargins(m, true, false, true, true)),
        Panel({w, b}, false, {0, b + c}, {}, {0, 2}, PanelMargins(m, true, true, true, false), true),
        Panel({w, c}, false, {0, b}, {}, {0, 1}, PanelMargins(m, true, false, true, false)),
    };
}

// Both quadfolds: the orientation differs through the paper.
std::vector<TPanelGeometry> QuadfoldPanels(TPoint p, const TRect& m) {
    // Four quarters split by floor and ceiling halves on both axes; the second and third panels
    // are turned.
    const int32_t halfX = p.X / 2, upperX = (p.X + 1) / 2, halfY = p.Y / 2, upperY = (p.Y + 1) / 2;
    return {
        Panel({upperX, upperY}, false, {halfX, halfY}, {}, {1, 1}, PanelMargins(m, false, false, true, true)),
        Panel({halfX, halfY}, false, {0, 0}, {0, upperY}, {}, PanelMargins(m, true, false, false, true),
              true),
        Panel({upperX, halfY}, false, {halfX, 0}, {upperX, upperY}, {1, 0},
              PanelMargins(m, false, false, true, true), true),
        Panel({halfX, upperY}, false, {0, halfY}, {}, {0, 1}, PanelMargins(m, true, false, false, true)),
    };
}

// A single panel at the origin with no fold gap, so it keeps every margin given.
std::vector<TPanelGeometry> OnePanel(TPoint size, const TRect& margins) {
    return {Panel(size, false, {}, {}, {}, margins)};
}

// Lengths of the sheet are read as unsigned 16-bit values.
int32_t SheetLength(int16_t value) {
    // A negative stored value reads as a large length; for example, -1 becomes 65535.
    return static_cast<uint16_t>(value);
}

} // namespace

bool IsKnownLayout(TCardLayout layout) {
    return FindLayoutInfo(layout) != nullptr;
}

int32_t PanelsPerLayout(TCardLayout layout) {
    const TLayoutInfo* info = FindLayoutInfo(layout);
    return info ? info->Panels : 0;
}

QString LayoutName(TCardLayout layout) {
    const TLayoutInfo* info = FindLayoutInfo(layout);
    return info ? QString::fromLatin1(info->Name) : QString();
}

bool IsPortraitLayout(TCardLayout layout) {
    const TLayoutInfo* info = FindLayoutInfo(layout);
    return info && info->Portrait;
}

std::vector<TPanelGeometry> LayoutPanels(TCardLayout layout, TPoint p, const TRect& m,
                                         const TSheetGeometry& sheet) {
    // Each strip is the sum of both margins on its axis; for example, m={25,30,25,30} gives
    // {50,60,50,60}.
    const TRect poster{m.Left + m.Right, m.Top + m.Bottom, m.Left + m.Right, m.Top + m.Bottom};
    switch (layout) {
    case TCardLayout::BifoldVertical:
        return VerticalBifoldPanels(p, m, p.Y);
    case TCardLayout::NcrQuarterFoldVertical:
        // The NCR vertical quarter-fold uses the bifold panels at half the page height.
        return VerticalBifoldPanels(p, m, p.Y / 2);
    case TCardLayout::BifoldHorizontal:
        return HorizontalBifoldPanels(p, m, p.X);
    case TCardLayout::NcrQuarterFoldHorizontal:
        // The horizontal one uses the bifold panels at half the page width.
        return HorizontalBifoldPanels(p, m, p.X / 2);
    case TCardLayout::TrifoldVertical:
        return VerticalTrifoldPanels(p, m);
    case TCardLayout::TrifoldHorizontal:
        return HorizontalTrifoldPanels(p, m);
    case TCardLayout::QuadfoldVertical:
    case TCardLayout::QuadfoldHorizontal:
        return QuadfoldPanels(p, m);
    case TCardLayout::CertificateLandscape:
    case TCardLayout::CertificatePortrait:
        return OnePanel(p, m);
    case TCardLayout::Poster:
        // Two by two sheets.
        return OnePanel({2 * p.X, 2 * p.Y}, poster);
    case TCardLayout::BusinessCardConnected:
    case TCardLayout::BusinessCardSeparated10:
    case TCardLayout::BusinessCardSeparated8:
        // These three layouts share one fixed panel size, whatever p is.
        return OnePanel({350, 200}, m);
    case TCardLayout::Label:
        // A label panel takes its size from the chosen sheet, not from the page.
        return OnePanel({SheetLength(sheet.LabelWidth), SheetLength(sheet.LabelHeight)}, m);
    case TCardLayout::Banner:
        // A banner panel takes the sheet's label width and the page's height.
        return OnePanel({SheetLength(sheet.LabelWidth), p.Y}, m);
    case TCardLayout::Envelope:
        return OnePanel({950, 413}, m);
    }
    // A value outside the enum falls through to here and gets no panels.
    return {};
}

// Each business card arrangement has one fixed geometry per measurement system. Every other layout
// gets a default-constructed geometry.
TSheetGeometry BusinessCardSheet(TCardLayout layout, bool metric) {
    switch (layout) {
    case TCardLayout::BusinessCardConnected:
        return metric ? TSheetGeometry{59, 85, 354, 200, 354, 200, 2, 5}
                      : TSheetGeometry{75, 50, 350, 200, 350, 200, 2, 5};
    case TCardLayout::BusinessCardSeparated10:
        return metric ? TSheetGeometry{59, 85, 343, 200, 366, 200, 2, 5}
                      : TSheetGeometry{50, 50, 350, 200, 400, 200, 2, 5};
    case TCardLayout::BusinessCardSeparated8:
        return metric ? TSheetGeometry{67, 124, 335, 213, 358, 236, 2, 4}
                      : TSheetGeometry{50, 75, 350, 200, 400, 250, 2, 4};
    default:
        return TSheetGeometry{};
    }
}

// Rounds up the width of the text plus spacing and border on both sides to whole printable widths.
int32_t BannerSheetsAcross(int32_t textWidth, int32_t border, int32_t printableWidth) {
    // Room for 5 pixels on each side of the text, beside the border.
    constexpr int32_t Spacing = 5;
    // A printable width of zero or less gives 0 and avoids dividing by it.
    if (printableWidth <= 0)
        return 0;
    // For example, text 1000, border 20 and printable 400: (1000 + 50 + 399) / 400 = 3 sheets.
    return (textWidth + (border + Spacing) * 2 + printableWidth - 1) / printableWidth;
}
