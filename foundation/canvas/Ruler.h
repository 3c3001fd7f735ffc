#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QWidget>

class TCanvas;

enum TRulerAlignment { raTop, raLeft };
enum TRulerMeasurement { rmInches, rmCentimeters };

// One mark of a ruler: its value, where it lies along the ruler (pixels), its
// length and its label (empty for none).
struct TRulerMark {
    int32_t Value = 0;
    int32_t Position = 0;
    int32_t Length = 0;
    QString Label;
    friend bool operator==(const TRulerMark&, const TRulerMark&) = default;
};

// A ruler along the top or the left of a document window, in inches or
// centimetres, following the canvas's zoom and scroll position. Values are
// thousandths of the measurement (1/1000 inch or 1/1000 cm); pixels are screen
// pixels. The mouse-position line is state: moving it asks for the strips at
// its old and new places to be painted again, and painting draws it last, in
// XOR, over the marks.
class TCustomRuler : public QWidget {
    Q_OBJECT
public:
    // Thickness of a ruler, and the width of the corner block a top ruler starts
    // with (over the left ruler's column).
    static constexpr int RulerSize = 33;

    explicit TCustomRuler(QWidget* parent = nullptr);
    ~TCustomRuler() override;

    bool Corner() const { return FCorner; }
    // Ignored by a left ruler.
    void SetCorner(bool corner);
    int32_t CurrentPosition() const { return FCurrentPosition; }
    void SetCurrentPosition(int32_t value);
    TRulerAlignment RulerAlignment() const { return FRulerAlignment; }
    void SetRulerAlignment(TRulerAlignment alignment);
    TRulerMeasurement RulerMeasurement() const { return FRulerMeasurement; }
    // Rescales both offsets to the new measurement.
    void SetRulerMeasurement(TRulerMeasurement measurement);
    int32_t RulerOffset() const { return FRulerOffset; }
    void SetRulerOffset(int32_t offset);
    int32_t RulerStartingOffset() const { return FRulerStartingOffset; }
    void SetRulerStartingOffset(int32_t offset);
    bool ShowCurrentPosition() const { return FShowCurrentPosition; }
    void SetShowCurrentPosition(bool show);
    uint16_t ZoomFactor() const { return FZoomFactor; }
    void SetZoomFactor(uint16_t zoom);

    // Screen pixels at the ruler's zoom to a ruler value, and back.
    int32_t PixelsToUnits(int32_t pixels) const;
    int32_t UnitsToPixels(int32_t units) const;
    // Where value lies along the ruler, in the ruler's pixels.
    int32_t PositionOf(int32_t value) const;
    // The marks a paint draws, in order. Whole inches or centimetres are labelled
    // every 1, 2, 5, 10, 20, ... of them, the smallest step at which each label
    // ends a few pixels before the next begins (at least every 2 centimetres below
    // half size).
    std::vector<TRulerMark> Marks() const;
    // The room a label takes along the ruler in pixels: its width on a top
    // ruler, its height on a left one.
    int32_t LabelExtent(const QString& label) const;
    // The strip the mouse-position line covers.
    QRect CurrentPositionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintFace(TCanvas& canvas) const;
    void PaintMark(TCanvas& canvas, const TRulerMark& mark) const;
    void DrawCurrentPosition(TCanvas& canvas) const;
    void UpdateCurrentPosition();
    // The length and label of the mark of value (length 0: no mark); whole
    // measures that are multiples of labelInterval carry their label.
    TRulerMark MarkOf(int32_t value, int32_t labelInterval) const;
    static QString LabelOf(int32_t value);
    // The step between labels for the values first to last.
    int32_t LabelInterval(int32_t first, int32_t last) const;
    bool LabelsKeepApart(const TCanvas& canvas, int32_t interval, int32_t first, int32_t last) const;
    int32_t LabelExtentOn(const TCanvas& canvas, const QString& label) const;
    int32_t PixelsPerInch() const;

    bool FCorner = false;
    int32_t FCurrentPosition = 0;
    TRulerAlignment FRulerAlignment = raTop;
    TRulerMeasurement FRulerMeasurement = rmInches;
    int32_t FRulerOffset = 0;
    int32_t FRulerStartingOffset = 0;
    bool FShowCurrentPosition = false;
    uint16_t FZoomFactor = 100;
};

class TRuler : public TCustomRuler {
    Q_OBJECT
public:
    using TCustomRuler::TCustomRuler;
};
