#pragma once

class QWidget;

// Defaults of the forms the programs' dialogs and the document window derive from:
// a client area of 406 x 289 to start with, a fixed dialog border and a place in
// the middle of the screen. Forms keep the desktop's font (the application's), as
// the message boxes do, so a form grows to what its layout needs with that font.
// True-colour displays have no palettes, so the forms answer no palette query.

inline constexpr int PaletteFormClientWidth = 406;
inline constexpr int PaletteFormClientHeight = 289;

// Client size of a new form.
void SetPaletteFormDefaults(QWidget* form);
// A dialog frame: title bar with a close box only; the size is fixed when shown,
// at least what the form's layout needs.
void SetDialogBorder(QWidget* form);
// A dialog frame without any box in the title bar.
void RemoveBorderIcons(QWidget* form);
// Moves form to the middle of its screen's available area.
void CenterOnScreen(QWidget* form);
