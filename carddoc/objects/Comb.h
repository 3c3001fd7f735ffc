#pragma once

#include "carddoc/objects/CombGrid.h"

// The direction of a comb's dividers from its base line.
enum TCombStyle : uint8_t {
    // Base line along the bottom, dividers rising.
    csUp,
    // Base line along the top.
    csDown,
    // Base line along the right edge, dividers pointing left.
    csLeft,
    // Base line along the left edge.
    csRight,
};

// A row of character boxes for hand-written forms: a base line divided into
// Spaces boxes, closed with end ticks when CombEdge is set.
class TCombObject : public TCombGridObject {
    STORED_CLASS(TCombObject)
public:
    // The number of boxes a comb may have; a file with another is damaged.
    static constexpr uint8_t FewestSpaces = 1;
    static constexpr uint8_t MostSpaces = 100;

    TCombObject(bool centerH, bool centerV, TPaletteIndex fillColor, bool clear, uint16_t border,
                bool combEdge, TCombStyle combStyle, uint8_t spaces);

    // A comb with the comb defaults.
    static std::unique_ptr<TCombObject> MakeDefault();

    bool CombEdge() const { return FCombEdge; }
    void SetCombEdge(bool edge) { FCombEdge = edge; }
    TCombStyle CombStyle() const { return FCombStyle; }
    void SetCombStyle(TCombStyle style) { FCombStyle = style; }
    uint8_t Spaces() const { return FSpaces; }
    // A number outside FewestSpaces..MostSpaces becomes the nearest of them.
    void SetSpaces(int32_t spaces);

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;
    std::unique_ptr<TCardObject> CreateDefault() const override;
    QString GetTypeName() const override { return QStringLiteral("Comb"); }
    void DrawShape(TCanvas& canvas, const TRect& r, TRenderMode mode) override;

private:
    void DrawBaseLine(TCanvas& canvas, const TRect& r) const;
    void DrawDividers(TCanvas& canvas, const TRect& r) const;

    bool FCombEdge = false;
    TCombStyle FCombStyle = csUp;
    uint8_t FSpaces = FewestSpaces;
};
