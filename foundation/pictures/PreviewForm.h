#pragma once

#include <QDialog>
#include <QSize>

class TBitmap;
class TPMultiImage;

// The preview window of the open-picture dialog: a tool window "Preview" showing
// a copy of a picture, at most three quarters of the monitor's width and height;
// Esc closes it.
class TPreviewForm : public QDialog {
    Q_OBJECT

public:
    TPreviewForm(QWidget* parent, const TBitmap& picture);

    TPMultiImage* Image() const { return FImage; }

    // The size a picture is shown at within limit: its own, or as large as fits
    // with its aspect ratio kept; limit itself for a picture without area.
    static QSize PreviewSize(const QSize& picture, const QSize& limit);

private:
    TPMultiImage* FImage = nullptr;
};
