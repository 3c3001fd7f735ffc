#pragma once

// What a drawing is for. The screen shows the editing aids (field areas, a
// refused bar code's cross); a print and an export draw the page as it prints.
// The export (web pages, mailed pictures) draws as the print does; it is named
// apart so a drawing can tell a file from paper where the two must differ.
enum class TRenderMode { Screen, Print, Export };

// The page as it prints: no editing aids.
constexpr bool DrawsAsPrinted(TRenderMode mode) {
    return mode != TRenderMode::Screen;
}
