#pragma once

#include "carddoc/CardObject.h"

#include <memory>

#include <QImage>
#include <QSize>

// Page objects of every kind the card model has, made as the editor's add tools
// make them (the kinds' defaults), each with content of its own that differs
// with a number: for the benchmarks that draw what the editor draws.

enum class TSampleKind {
    Headline,
    TextFrame,
    Picture,
    Line,
    Rectangle,
    RoundedRectangle,
    Ellipse,
    BarCode,
    Comb,
    Grid,
    Field,
};
inline constexpr int SampleKindCount = 11;

// An object of the kind standing at bounds (hundredths of an inch on its panel),
// whose text, picture, cells, value, data or colour differ with variant. A picture
// holds a photograph of two pixels a hundredth.
std::unique_ptr<TCardObject> MakeSampleObject(TSampleKind kind, int variant, const TRect& bounds);

// Smooth colour with grain, as a photograph compresses; its hues differ with
// variant.
QImage SamplePhoto(QSize size, int variant);
