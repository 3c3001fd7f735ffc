#pragma once

#include <cstdint>
#include <functional>

#include <QWidget>

class QLineEdit;
class QToolButton;
class TEditNumber;

// Two arrow buttons beside a number edit that step its value within a range;
// the Up and Down keys in the edit step it too. The position is the edit's value
// kept within the range (the low end while the edit holds no number).
class TUpDown : public QWidget {
    Q_OBJECT
public:
    // The edit may hold numbers outside the range (typed); a step brings them in.
    TUpDown(QLineEdit& associate, int32_t low, int32_t high, QWidget* parent = nullptr);
    // The edit takes the range as the numbers it accepts.
    TUpDown(TEditNumber& associate, int32_t low, int32_t high, QWidget* parent = nullptr);

    int32_t Position() const;
    void SetPosition(int32_t position);
    int32_t Min() const { return FLow; }
    int32_t Max() const { return FHigh; }
    QToolButton* UpButton() const { return FUp; }
    QToolButton* DownButton() const { return FDown; }

    // The user stepped the value (an arrow clicked or its key pressed).
    std::function<void(QObject* sender)> OnClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int32_t delta);

    QLineEdit& FAssociate;
    int32_t FLow;
    int32_t FHigh;
    QToolButton* FUp = nullptr;
    QToolButton* FDown = nullptr;
};
