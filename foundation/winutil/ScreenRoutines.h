#pragma once

#include <cstdint>

class QWidget;

// The palette size of the screen: 0, as every display the programs run on shows
// true colour without a palette.
int GetPaletteSize();

// The form's frame takes the work area (the screen without panels and docks) of the
// screen it is on. Nothing for null.
void MaximizeToWorkArea(QWidget* form);

// The screen's pixels per logical inch (the platform's Screen.PixelsPerInch): the
// primary screen's logical resolution, rounded; 96 without a screen (a program
// without a graphical application, as the model tests are).
int32_t ScreenPixelsPerInch();
