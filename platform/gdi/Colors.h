/*
 * Packs and unpacks the platform's colour values and names the standard and system colours.
 * ColorToQColor turns a system colour into the application palette's entry at call time, and any
 * other colour into its red, green and blue bytes.
 */
#pragma once

#include "platform/rtl/Types.h"

#include <QColor>

// Colours as the platform writes them: $00BBGGRR, or a system colour ($80000000 plus
// the system colour's index), which takes the desktop's colour of that element.

constexpr TColor RGB(uint8_t red, uint8_t green, uint8_t blue) {
    // Red goes in the low byte and blue in the third, so RGB(255, 128, 0) is 0x000080FF.
    return static_cast<TColor>(uint32_t(red) | (uint32_t(green) << 8) | (uint32_t(blue) << 16));
}
// The top byte is ignored, so on a system colour these return bytes of its index; for example,
// GetRValue(clWindow) is 5.
constexpr uint8_t GetRValue(TColor color) {
    return uint32_t(color) & 0xFF;
}
constexpr uint8_t GetGValue(TColor color) {
    return (uint32_t(color) >> 8) & 0xFF;
}
constexpr uint8_t GetBValue(TColor color) {
    return (uint32_t(color) >> 16) & 0xFF;
}

inline constexpr TColor clBlack = RGB(0, 0, 0);
inline constexpr TColor clMaroon = RGB(128, 0, 0);
inline constexpr TColor clGreen = RGB(0, 128, 0);
inline constexpr TColor clOlive = RGB(128, 128, 0);
inline constexpr TColor clNavy = RGB(0, 0, 128);
inline constexpr TColor clPurple = RGB(128, 0, 128);
inline constexpr TColor clTeal = RGB(0, 128, 128);
inline constexpr TColor clGray = RGB(128, 128, 128);
inline constexpr TColor clSilver = RGB(192, 192, 192);
inline constexpr TColor clRed = RGB(255, 0, 0);
inline constexpr TColor clLime = RGB(0, 255, 0);
inline constexpr TColor clYellow = RGB(255, 255, 0);
inline constexpr TColor clBlue = RGB(0, 0, 255);
inline constexpr TColor clFuchsia = RGB(255, 0, 255);
inline constexpr TColor clAqua = RGB(0, 255, 255);
inline constexpr TColor clWhite = RGB(255, 255, 255);

// A system colour is this top byte plus an index in the low 24 bits, so clWindow is 0x80000005.
// Only a top byte of exactly 0x80 counts as a system colour.
inline constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;

// A system colour as the $00BBGGRR colour the desktop gives it now (the
// application's palette); any other colour with its top byte cleared.
TColor ColorToRGB(TColor color);
// An index past the palette table takes the window's entry, and without a running Qt GUI
// application a default palette is used. Other colours ignore their top byte.
QColor ColorToQColor(TColor color);
// Alpha is dropped, and the result's top byte is 0.
TColor QColorToColor(const QColor& color);
