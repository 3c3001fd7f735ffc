#pragma once

#include <QWidget>

class THeadlineText;

// The headline dialog's sample: a headline's look drawn whole into the box,
// whatever its font size. A look larger than the box is drawn reduced to fit it,
// as the print preview reduces a page (the font shrinks until every line fits);
// a smaller one is drawn at its own size, centred.
class THeadlineSample : public QWidget {
    Q_OBJECT
public:
    // look sizes itself to its lines (THeadlineText::FitBounds); it is not shown
    // itself, and must outlive the sample.
    explicit THeadlineSample(const THeadlineText& look, QWidget* parent = nullptr);

    // Where the look is drawn, in the sample's pixels: the look's own size, or
    // that size reduced to fit the box, keeping its proportions, centred.
    QRect LookRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const THeadlineText& FLook;
};
