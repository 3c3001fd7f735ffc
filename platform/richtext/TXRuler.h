#pragma once

#include <cstdint>

#include <QPointer>
#include <QWidget>

class TTXTextControl;

// The ruler of the text control: the scale of the attached control's page in
// centimetres or inches at the control's zoom, with the indents of the
// paragraph at the caret (first line, left, right), which the user drags to
// change them. It is attached to one control at a time
// (TTXTextControl.SetRulerHandle) and follows the caret through that control's
// chain.
class TTXRuler : public QWidget {
    Q_OBJECT
public:
    static constexpr int16_t suCentimeters = 0;
    static constexpr int16_t suInches = 2;

    explicit TTXRuler(QWidget* parent = nullptr);
    ~TTXRuler() override;

    // suCentimeters, or inches for every other value.
    int16_t ScaleUnits() const { return FScaleUnits; }
    void SetScaleUnits(int16_t units);
    TTXTextControl* Control() const;

    // What the ruler shows, twips from the page's left edge: the first line's
    // start, the other lines' start, the lines' end, the page's width.
    int32_t FirstIndent() const { return FFirstIndent; }
    int32_t LeftIndent() const { return FLeftIndent; }
    int32_t RightIndent() const { return FRightIndent; }
    int32_t PageWidth() const { return FPageWidth; }
    // The ruler's pixel of a place on the page (twips).
    int XOf(double twips) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class TTXTextControl;
    enum TMarker { mkNone, mkFirst, mkLeft, mkRight };

    void SetControl(TTXTextControl* control);
    // The control of the attached one's chain that has the caret (null when
    // none is attached).
    TTXTextControl* Served() const;
    // Reads the paragraph at the control's caret again.
    void ControlChanged();
    // Screen pixels per twip.
    double Scale() const;
    double TwipsAt(int x) const;
    TMarker MarkerAt(QPoint point) const;
    void PaintScale(QPainter& painter) const;
    void PaintMarker(QPainter& painter, int32_t twips, bool pointsDown, int baseline) const;
    // Puts the dragged marker at pixel x and gives the paragraph its indents.
    void MoveMarker(int x);

    QPointer<TTXTextControl> FControl;
    int16_t FScaleUnits = suInches;
    int32_t FFirstIndent = 0;
    int32_t FLeftIndent = 0;
    int32_t FRightIndent = 0;
    int32_t FPageWidth = 0;
    TMarker FDragged = mkNone;
};
