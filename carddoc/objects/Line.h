#pragma once

#include "carddoc/CardObject.h"
#include "carddoc/objects/PaletteIndex.h"

#include <algorithm>
#include <cstdint>
#include <functional>

// A straight line between two end points, kept unnormalised in the bounds: the
// first end at Left/Top, the second at Right/Bottom, so it runs in any direction.
// It is drawn with a palette colour, a pen style (solid, dash, dot, dash-dot,
// dash-dot-dot) and a width in points, has a handle at each end and is hit along
// the line itself.
class TLineObject : public TCardObject {
    STORED_CLASS(TLineObject)
public:
    static constexpr uint8_t MaxStyle = psDashDotDot;

    TLineObject(bool centerH, bool centerV, TPaletteIndex color, uint8_t style, uint8_t width);

    // A line with the line defaults.
    static std::unique_ptr<TLineObject> MakeDefault();

    TPaletteIndex Color() const { return FColor; }
    void SetColor(TPaletteIndex color) { FColor = ValidPaletteIndex(color); }
    uint8_t Style() const { return FStyle; }
    void SetStyle(uint8_t style) { FStyle = std::min(style, MaxStyle); }
    // In points.
    uint8_t Width() const { return FWidth; }
    void SetWidth(uint8_t width) { FWidth = width; }

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;
    TRect GetUpdateRect() const override;
    // The ends as given; only a line along an axis is kept at least 26 hundredths
    // long (a zero-length line becomes vertical).
    void SetBounds(const TRect& r) override;
    std::unique_ptr<TCardObject> CreateDefault() const override;
    bool EditProperties() override;
    TCursor GetHandleCursor(TPoint p, bool& movesLeft, bool& movesTop) const override;
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override;
    void DrawHandles(TCanvas& canvas, int32_t dx, int32_t dy) override;
    void DrawOutline(TCanvas& canvas, int32_t dx, int32_t dy) override;
    TPenStyle OutlinePenStyle() const override;
    bool ContainsPoint(TPoint p) const override;
    QString GetTypeName() const override { return QStringLiteral("Line"); }
    bool IsLine() const override { return true; }
    void SwapEnds() override;

private:
    TPaletteIndex FColor = 0;
    uint8_t FStyle = 0;
    uint8_t FWidth = 0;
};

// The points the platform's line DDA visits from `from` towards `to`, without the
// last point; calls visit for each until it answers true. True when it did.
bool LineDDAFind(TPoint from, TPoint to, const std::function<bool(TPoint)>& visit);
