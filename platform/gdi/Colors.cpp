#include "platform/gdi/Colors.h"

#include <iterator>

#include <QGuiApplication>
#include <QPalette>

namespace {

struct SystemColor {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// The palette entry that plays the part of each system colour, by index.
constexpr SystemColor SystemColors[] = {
    {QPalette::Active, QPalette::Mid},             // scroll bar
    {QPalette::Active, QPalette::Window},          // desktop
    {QPalette::Active, QPalette::Highlight},       // active caption
    {QPalette::Inactive, QPalette::Mid},           // inactive caption
    {QPalette::Active, QPalette::Window},          // menu
    {QPalette::Active, QPalette::Base},            // window
    {QPalette::Active, QPalette::Shadow},          // window frame
    {QPalette::Active, QPalette::WindowText},      // menu text
    {QPalette::Active, QPalette::Text},            // window text
    {QPalette::Active, QPalette::HighlightedText}, // caption text
    {QPalette::Active, QPalette::Window},          // active border
    {QPalette::Inactive, QPalette::Window},        // inactive border
    {QPalette::Active, QPalette::Dark},            // application work space
    {QPalette::Active, QPalette::Highlight},       // highlight
    {QPalette::Active, QPalette::HighlightedText}, // highlight text
    {QPalette::Active, QPalette::Button},          // button face
    {QPalette::Active, QPalette::Dark},            // button shadow
    {QPalette::Disabled, QPalette::Text},          // grey text
    {QPalette::Active, QPalette::ButtonText},      // button text
    {QPalette::Inactive, QPalette::WindowText},    // inactive caption text
    {QPalette::Active, QPalette::Light},           // button highlight
    {QPalette::Active, QPalette::Shadow},          // 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 3D light
    {QPalette::Active, QPalette::ToolTipText},     // tool tip text
    {QPalette::Active, QPalette::ToolTipBase},     // tool tip background
};

bool IsSystemColor(TColor color) {
    return (uint32_t(color) & 0xFF000000u) == uint32_t(clSystemColor);
}

QColor SystemQColor(uint32_t index) {
    if (index >= std::size(SystemColors))
        index = 5; // an unknown element takes the window colour
    const SystemColor entry = SystemColors[index];
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    return palette.color(entry.Group, entry.Role);
}

} // namespace

QColor ColorToQColor(TColor color) {
    if (IsSystemColor(color))
        return SystemQColor(uint32_t(color) & 0xFFFFFFu);
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

TColor ColorToRGB(TColor color) {
    return QColorToColor(ColorToQColor(color));
}

TColor QColorToColor(const QColor& color) {
    const QRgb rgb = color.rgb();
    return RGB(uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb)));
}
