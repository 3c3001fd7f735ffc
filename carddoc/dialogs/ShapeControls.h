#pragma once

#include <cstdint>

#include <QString>

class QCheckBox;
class QGridLayout;
class QLabel;
class QWidget;
class TColorGrid;
class TEditNumber;
class TShapeObject;

// The controls the dialogs of shapes, combs and fields share: the fill colour
// with "Clear", the border colour and the border size. The fill colour is
// enabled only while "Clear" is unchecked, the border colour only while the size
// is above 0.
class TShapeControls {
public:
    struct TCaptions {
        QString Color;
        QString BorderColor;
        QString BorderSize;
        int32_t LowestSize;
    };

    // Makes the controls on parent and places them in grid from row on.
    TShapeControls(QWidget* parent, QGridLayout* grid, int row, const TCaptions& captions);

    QLabel* LColor = nullptr;
    TColorGrid* CColor = nullptr;
    QCheckBox* CClear = nullptr;
    QLabel* LBorder = nullptr;
    TColorGrid* CBorder = nullptr;
    QLabel* LBSize = nullptr;
    TEditNumber* EBSize = nullptr;

    void CClearClick();
    void EBSizeChange();
    // Both rules at once, as the dialogs apply them when shown.
    void ApplyRules();

    // The shape's colours and border into the controls, and back.
    void Fill(const TShapeObject& shape);
    void Apply(TShapeObject& shape) const;
    // The border size typed, 0 while the field holds no number.
    uint8_t BorderSize() const;
};
