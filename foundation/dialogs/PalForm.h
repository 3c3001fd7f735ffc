#pragma once

class QFont;
class QWidget;

// Defaults of the forms the programs' dialogs and the document window derive from:
// the dialog font, a client area of 406 x 289, a fixed dialog border and a place in
// the middle of the screen. The original form also answered the palette query of
// 256-colour displays; true-colour displays have no palettes, so that part has no
// counterpart here.

inline constexpr int PaletteFormClientWidth = 406;
inline constexpr int PaletteFormClientHeight = 289;

// "MS Sans Serif" at 8 points (fontconfig resolves it to Liberation Sans).
QFont PaletteFormFont();
// Font and client size of a new form.
void SetPaletteFormDefaults(QWidget* form);
// A dialog frame: title bar with a close box only; the size is fixed when shown.
void SetDialogBorder(QWidget* form);
// A dialog frame without any box in the title bar.
void RemoveBorderIcons(QWidget* form);
// Moves form to the middle of its screen's available area.
void CenterOnScreen(QWidget* form);
