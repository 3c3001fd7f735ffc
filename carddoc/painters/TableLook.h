#pragma once

#include "carddoc/Alignment.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/FontStyles.h"

#include <cstdint>

#include <QString>

// What a table looks like, whatever the device.
struct TTableLook {
    TColor Color = clWhite;
    TColor LineColor = clBlack;
    QString FontName;
    // Points on the device drawn on.
    int32_t FontSize = 10;
    TColor FontColor = clBlack;
    TFontStyles FontStyle;
    TAlignment Alignment = taCenter;
};
