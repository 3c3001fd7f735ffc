/*
 * Turns a shade direction into its one-pixel step; values past sdUpLeft give no offset.
 */
#include "carddoc/EsCustomSettings.h"

TPoint ShadeOffset(TEsShadeDirection direction) {
    static constexpr TPoint Offsets[] = {{0, 0}, {0, -1}, {1, -1}, {1, 0},  {1, 1},
                                         {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    return direction <= sdUpLeft ? Offsets[direction] : TPoint{0, 0};
}
