#pragma once

#include "platform/rtl/Types.h"

#include <cstdint>

class TCanvas;

// Millimetres to inches, as the measurements of the programs convert them.
inline constexpr double InchesPerMillimetre = 0.03937;

// Conversions of the document unit, hundredths of an inch, to and from screen
// pixels (the screen's pixels per inch, the page view at 100 percent), device
// pixels of a canvas (its own pixels per inch) and twips. All round as MulDiv does.

int32_t HundredthsToScreenX(int32_t v);
int32_t HundredthsToScreenY(int32_t v);
TPoint HundredthsToScreenPoint(TPoint p);
TRect HundredthsToScreenRect(const TRect& r);

int32_t ScreenToHundredthsX(int32_t v);
int32_t ScreenToHundredthsY(int32_t v);
TRect ScreenToHundredthsRect(const TRect& r);

int32_t HundredthsToDeviceX(const TCanvas& canvas, int32_t v);
int32_t HundredthsToDeviceY(const TCanvas& canvas, int32_t v);
TPoint HundredthsToDevicePoint(const TCanvas& canvas, TPoint p);
TRect HundredthsToDeviceRect(const TCanvas& canvas, const TRect& r);

int32_t DeviceToHundredthsX(const TCanvas& canvas, int32_t v);
int32_t DeviceToHundredthsY(const TCanvas& canvas, int32_t v);
TPoint DeviceToHundredthsPoint(const TCanvas& canvas, TPoint p);
// The same for a device known by its pixels per inch (the printer outside a job,
// when it has no canvas).
TPoint DeviceToHundredthsPoint(TPoint dpi, TPoint p);

// Twips are the unit of the rich text control.
int32_t DeviceToTwipsX(const TCanvas& canvas, int32_t v);
int32_t DeviceToTwipsY(const TCanvas& canvas, int32_t v);
int32_t ScreenToTwipsX(int32_t v);
int32_t ScreenToTwipsY(int32_t v);

// v in hundredths of a millimetre.
int32_t MetricToScreenX(int32_t v);
int32_t MetricToScreenY(int32_t v);
// v in the user's measurement system: hundredths of a millimetre when it is
// metric, else hundredths of an inch.
int32_t MeasureToScreenX(int32_t v);
int32_t MeasureToScreenY(int32_t v);
