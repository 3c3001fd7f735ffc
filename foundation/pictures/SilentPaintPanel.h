#pragma once

#include <QFrame>
#include <QString>

inline constexpr const char* SInvalidImageCaption = "Invalid image";

// A panel with a raised inner and a lowered outer bevel and a centred caption,
// whose painting never fails: what goes wrong while it or the picture in it is
// painted shows as the caption "Invalid image".
class TSilentPaintPanel : public QFrame {
    Q_OBJECT

public:
    explicit TSilentPaintPanel(QWidget* parent = nullptr);

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    // Painting failed: the caption says so.
    void PaintFailed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintPanel();

    QString FCaption;
};
