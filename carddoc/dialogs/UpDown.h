#pragma once

#include <cstdint>

#include <QWidget>

class QToolButton;
class TEditNumber;

// Two arrow buttons beside a number edit that step its value within a range.
// The position is the edit's value kept within the range (the low end while
// the edit holds no number).
class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(TEditNumber& associate, int32_t low, int32_t high, QWidget* parent = nullptr);

    int32_t Position() const;
    void SetPosition(int32_t position);
    int32_t Min() const { return FLow; }
    int32_t Max() const { return FHigh; }
    QToolButton* UpButton() const { return FUp; }
    QToolButton* DownButton() const { return FDown; }

private:
    void Step(int32_t delta);

    TEditNumber& FAssociate;
    int32_t FLow;
    int32_t FHigh;
    QToolButton* FUp = nullptr;
    QToolButton* FDown = nullptr;
};
