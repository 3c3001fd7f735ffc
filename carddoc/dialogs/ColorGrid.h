#pragma once

#include "carddoc/objects/PaletteIndex.h"

#include <functional>

#include <QWidget>

// A grid of the sixteen palette colours, four by four, from which one colour is
// chosen (the foreground index): by a click, or by the arrow keys.
class TColorGrid : public QWidget {
    Q_OBJECT
public:
    explicit TColorGrid(QWidget* parent = nullptr);

    TPaletteIndex ForegroundIndex() const { return FForegroundIndex; }
    // An index outside the palette is ignored.
    void SetForegroundIndex(int index);

    QSize sizeHint() const override;

    // The chosen colour changed.
    std::function<void(QObject* sender)> OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect CellRect(int index) const;

    TPaletteIndex FForegroundIndex = 0;
};
