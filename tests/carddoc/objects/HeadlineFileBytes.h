#pragma once

#include "platform/gdi/Colors.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <vector>

#include <QByteArray>

// Object files whose root is a headline, written by hand in every record version:
// the current layout (class "THeadlineObject", versions 0 to 3) and the former one
// (class "TTextObject", versions 1 to 5).

struct TPlaceholderSpec {
    bool Prompt = true;
    QByteArray Name;
    int16_t Position = 1;
    QByteArray Text;
};

struct THeadlineRecordSpec {
    bool Former = false;
    uint16_t Version = 3;
    TRect Bounds{100, 100, 900, 200};
    QByteArray FontName = "Arial";
    int32_t FontSize = 20;
    TColor FontColor = clNavy;
    bool Bold = true;
    QByteArray Text = "Hello";
    uint8_t Alignment = 2;
    TColor GraduateFrom = clRed;
    TColor GraduateTo = clBlue;
    uint8_t GraduateStyle = 1;
    QByteArray TextureFile;
    int32_t HighlightDepth = 0;
    int32_t ShadowDepth = 3;
    uint8_t ShadowStyle = 0;
    TColor ShadowColor = clGray;
    uint8_t ShadowDirection = 4;
    uint8_t HighlightDirection = 0;
    TColor BackColor = clYellow;
    uint8_t BackStyle = 1;
    int32_t BorderSize = 2;
    TColor BorderColor = clMaroon;
    bool DeleteBlankLines = false;
    uint8_t TextDirection = 0;
    // Former layout only.
    uint8_t FormerBackIndex = 4;
    bool FormerTransparent = false;
    uint8_t FormerBorderIndex = 1;
    uint8_t FormerShadowKind = 4;
    uint8_t FormerShadowColor = 128;
    uint8_t FormerShadowDepth = 2;
    // Version 1 of the former layout: 255 transparent, else a palette index.
    uint8_t FormerBackground = 255;
    std::vector<TPlaceholderSpec> Placeholders;
};

QByteArray HeadlineFileBytes(const THeadlineRecordSpec& spec);
