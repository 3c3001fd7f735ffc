/*
 * Plays metafile bytes onto a fresh white image through a TCanvas, treats EInvalidGraphic as a
 * clean refusal, and reads fixture files from the folder named by METAFILE_FIXTURES.
 */
#include "tests/platform/metafile/RenderSupport.h"

#include "platform/gdi/Canvas.h"
#include "platform/metafile/Metafile.h"

#include <QFile>

QImage Render(const QByteArray& bytes, QRect target, int size) {
    QImage image = WhiteImage(size, size);
    {
        // The canvas lives in an inner block so that it is destroyed before the image is returned.
        TCanvas canvas(image);
        const TMetafile metafile(bytes);
        // QRect's right() is inclusive, so the exclusive right and bottom of TRect are built as
        // left plus width and top plus height.
        canvas.StretchDraw(TRect{target.left(), target.top(), target.left() + target.width(),
                                 target.top() + target.height()},
                           metafile);
    }
    return image;
}

bool PlaysOrFailsCleanly(const QByteArray& bytes) {
    try {
        Render(bytes, QRect(0, 0, 64, 64), 64);
        return true;
    } catch (const EInvalidGraphic&) {
        return false;
    }
}

QByteArray Fixture(const QString& name) {
    QFile file(QStringLiteral(METAFILE_FIXTURES "/") + name);
    // A missing fixture fails the test, but the function still returns, with empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}
