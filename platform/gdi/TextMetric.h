#pragma once

#include <cstdint>

// The measures of the canvas's font in logical units, as the platform's text
// metrics give them. Height is Ascent + Descent, the height of a text line;
// InternalLeading is Height minus the character height (the em); AveCharWidth
// is the weighted average of the lower-case letters and the blank that classic
// fonts record in their header, which DrawText uses for its tab stops.
struct TTextMetric {
    int32_t Height = 0;
    int32_t Ascent = 0;
    int32_t Descent = 0;
    int32_t InternalLeading = 0;
    int32_t ExternalLeading = 0;
    int32_t AveCharWidth = 0;
    int32_t MaxCharWidth = 0;
};
