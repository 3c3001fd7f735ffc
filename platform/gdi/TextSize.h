#pragma once

#include <cstdint>

// The width (cx) and height (cy) of a text, as the platform's text extent gives them.
struct TSize {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};
