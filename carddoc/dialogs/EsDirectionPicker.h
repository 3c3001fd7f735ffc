#pragma once

#include <functional>

#include <QWidget>

// Picks one of the eight directions of a headline's shade: the points of a
// compass around the text, chosen by a click or moved with the arrow keys.
// Direction 0 is up, then clockwise to 7, up-left, which is a shade direction
// less one (sdUp .. sdUpLeft); -1 is none chosen.
class TEsDirectionPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int NoDirection = -1;
    static constexpr int DirectionCount = 8;

    explicit TEsDirectionPicker(QWidget* parent = nullptr);

    int Direction() const { return FDirection; }
    // A direction outside -1..7 is ignored.
    void SetDirection(int direction);
    // The centre of direction's point in the control.
    QPoint DirectionPoint(int direction) const;

    QSize sizeHint() const override;

    // The chosen direction changed.
    std::function<void(QObject* sender)> OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect CellRect(int column, int row) const;

    int FDirection = NoDirection;
};
