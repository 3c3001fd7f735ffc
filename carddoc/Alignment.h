#pragma once

#include <cstdint>

// Horizontal alignment of a control's text, with the values documents store.
enum TAlignment : uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
