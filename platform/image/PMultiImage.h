#pragma once

#include "platform/gdi/Bitmap.h"

#include <exception>
#include <functional>

#include <QImage>
#include <QString>
#include <QWidget>

// The multi-format image control: shows one picture, loaded by file name through
// Qt's image readers (BMP, GIF, JPEG, PNG, TIFF, TGA, ICO and the other formats of
// the installed plug-ins) or assigned as a bitmap, stretched into the control with
// its aspect ratio kept and centred.
class TPMultiImage : public QWidget {
    Q_OBJECT

public:
    explicit TPMultiImage(QWidget* parent = nullptr);

    // Loads the named file. Raises EInvalidGraphic when it cannot be read as a
    // picture; the control is empty then.
    void SetImageName(const QString& fileName);
    const QString& ImageName() const { return FImageName; }
    // Shows a picture already read from the named file (ReadImage).
    void SetImage(const QString& fileName, const QImage& image);
    // Reads the named file as SetImageName does. Raises EInvalidGraphic when it
    // cannot be read as a picture. Touches no control: any thread may call it.
    static QImage ReadImage(const QString& fileName);
    // Shows bitmap; it is decoded when painted.
    void SetPicture(const TBitmap& bitmap);
    // The picture as a bitmap (empty when there is none). Raises EInvalidGraphic
    // for a picture that cannot be made into one.
    TBitmap Picture() const;
    void Clear();
    bool Empty() const;
    int32_t PictureWidth() const;
    int32_t PictureHeight() const;

    // Where a picture of size is drawn in area: as large as fits with its aspect
    // ratio kept, centred; empty when either has no area.
    static QRect FitRect(const QSize& size, const QRect& area);

    std::function<void(QObject* sender)> OnDblClick;
    // Called with what went wrong when the picture cannot be painted; without it
    // the error goes to the event exception handler.
    std::function<void(QObject* sender, const std::exception& e)> OnPaintError;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The picture decoded; raises EInvalidGraphic when it cannot be.
    QImage DecodedImage() const;

    QString FImageName;
    TBitmap FBitmap;
    // A picture loaded by name is held decoded.
    QImage FImage;
};
