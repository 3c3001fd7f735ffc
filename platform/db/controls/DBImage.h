#pragma once

#include "platform/db/controls/FieldControl.h"

#include <QFrame>
#include <QImage>

// Shows the picture of a graphic field of the current record: a BMP file, with
// or without the class library's graphic header. At its own size from the top
// left corner, centred (Center, the default) or stretched over the control
// (Stretch). A value that is no readable picture shows nothing; it is no error.
class TDBImage : public QFrame, public TFieldControl {
    Q_OBJECT
public:
    explicit TDBImage(QWidget* parent = nullptr);

    bool Stretch() const { return FStretch; }
    void SetStretch(bool stretch);
    bool Center() const { return FCenter; }
    void SetCenter(bool center);

    // The picture shown; a null image when there is none.
    const QImage& Picture() const { return FPicture; }

    // The picture held by a graphic or blob value's bytes; a null image when they
    // are no picture.
    static QImage PictureOf(const QByteArray& stored);

protected:
    void DataChange() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage FPicture;
    bool FStretch = false;
    bool FCenter = true;
};
