#pragma once

#include <cstdint>
#include <initializer_list>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of font styles, kept as the platform keeps it: bit 0 bold, 1 italic,
// 2 underline, 3 strikeout (the byte stored in documents).
class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
        for (TFontStyle style : styles)
            FBits |= Bit(style);
    }
    static constexpr TFontStyles FromByte(uint8_t bits) {
        TFontStyles styles;
        styles.FBits = bits & 0x0F;
        return styles;
    }

    constexpr uint8_t ToByte() const { return FBits; }
    constexpr bool Contains(TFontStyle style) const { return (FBits & Bit(style)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr void Include(TFontStyle style) { FBits |= Bit(style); }
    constexpr void Exclude(TFontStyle style) { FBits &= uint8_t(~Bit(style)); }

    friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

private:
    static constexpr uint8_t Bit(TFontStyle style) { return uint8_t(1u << style); }

    uint8_t FBits = 0;
};
