#pragma once

class QWidget;

// The palette size of the screen: 0, as every display the programs run on shows
// true colour without a palette.
int GetPaletteSize();

// The form's frame takes the work area (the screen without panels and docks) of the
// screen it is on. Nothing for null.
void MaximizeToWorkArea(QWidget* form);
