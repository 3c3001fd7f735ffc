#pragma once

#include <cstdint>

// The fold layout of a card, one byte in the card and in each page.
enum class TCardLayout : uint8_t {
    BifoldVertical = 0,
    BifoldHorizontal = 1,
    TrifoldVertical = 2,
    TrifoldHorizontal = 3,
    QuadfoldVertical = 4,
    QuadfoldHorizontal = 5,
    CertificateLandscape = 6,
    CertificatePortrait = 7,
    Poster = 8,
    BusinessCardConnected = 9,
    BusinessCardSeparated10 = 10,
    BusinessCardSeparated8 = 11,
    Label = 12,
    Banner = 13,
    Envelope = 14,
    NcrQuarterFoldVertical = 15,
    NcrQuarterFoldHorizontal = 16,
};

inline constexpr int CardLayoutCount = 17;

// The folded layouts 0..5 show one page's panels one set at a time; the others
// show whole pages.
inline constexpr bool IsFoldedLayout(TCardLayout layout) {
    return layout <= TCardLayout::QuadfoldHorizontal;
}

// The three arrangements of business cards on their sheet (layouts 9 to 11).
inline constexpr bool IsBusinessCardLayout(TCardLayout layout) {
    return layout >= TCardLayout::BusinessCardConnected && layout <= TCardLayout::BusinessCardSeparated8;
}
// The business card layout of an arrangement: 0 connected, 1 separated (10),
// 2 separated (8); out of range the nearest.
inline constexpr TCardLayout BusinessCardLayout(int arrangement) {
    return TCardLayout(int(TCardLayout::BusinessCardConnected) +
                       (arrangement < 0 ? 0 : arrangement > 2 ? 2 : arrangement));
}

// The document type of a card: 0 to 13 the standard types, 14 to 18 the NCR
// paper types, 19 to 31 the photo-paper sheets.
using TCardCategory = uint8_t;
inline constexpr int CardCategoryCount = 32;
