/*
 * Checks how TFrameDocument and the text control treat pictures. Pictures named by a local file or
 * path leave no red on the printed page, whether they arrive in a content image or are pasted from
 * the clipboard. A picture carried in the text as a base64 data address is drawn. The fixture
 * writes a red 40 x 40 PNG into a temporary folder, and RedPixels prints page 1 of a control and
 * counts pure red pixels, so "shown" means some red and "not shown" means none. Resource lookups
 * are also asked of the document directly.
 */
#include "platform/gdi/Canvas.h"
#include "platform/richtext/ContentImage.h"
#include "platform/richtext/FrameDocument.h"
#include "tests/platform/richtext/TextControlTestSupport.h"
#include "tests/support/TempDir.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {

class FrameDocumentTest : public RichTextTest {
protected:
    // A red picture of 40 x 40 pixels as a PNG file in the test's folder.
    QString RedPictureFile() {
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString path = Dir.File(QStringLiteral("red.png"));
        EXPECT_TRUE(red.save(path));
        return path;
    }
    // The same red picture as RedPictureFile, kept as PNG bytes in memory so it can be put into a
    // data address without any file.
    static QByteArray RedPng() {
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        return bytes;
    }
    // Wraps the HTML in a TContentImage and encodes it, giving the bytes LoadFromMemory reads.
    static QByteArray Image(const QString& html) {
        TContentImage image;
        image.Html = html;
        return image.Encode();
    }
    // The red pixels of the control's page drawn at 96 pixels per inch.
    static int RedPixels(TTXTextControl& control) {
        // 300 x 200 pixels at 96 per inch is enough to cover the 280 x 180 controls the tests add.
        QImage picture = WhitePicture(300, 200, 96);
        {
            TCanvas canvas(picture);
            // The canvas is set as the device only for this one PrintPage and cleared again before
            // the inner scope ends the canvas, so the pixels are read after drawing is finished.
            control.SetPrintOffset(false);
            control.SetPrintDevice(&canvas);
            control.PrintPage(1);
            control.SetPrintDevice(nullptr);
        }
        int red = 0;
        // Only pixels exactly equal to Qt::red count, so edges blended with white add nothing.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                red += picture.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
        return red;
    }

    TempDir Dir;
};

TEST_F(FrameDocumentTest, PicturesNamedByFileAreNeverReadNorShown) {
    const QString picture = RedPictureFile();
    // Four ways of naming a file: the picture's plain path, its file URL, an absolute path to
    // another file and a device path. Each gets a fresh control.
    const QStringList sources{picture, QUrl::fromLocalFile(picture).toString(), QStringLiteral("/etc/hostname"),
                              QStringLiteral("/dev/zero")};
    for (const QString& source : sources) {
        TTXTextControl* control = AddControl(0, 0, 280, 180);
        control->LoadFromMemory(Image(QStringLiteral("<p>a<img src=\"%1\">b</p>").arg(source.toHtmlEscaped())));
        EXPECT_EQ(RedPixels(*control), 0) << source.toStdString();
        // "a", "b" and one character for the picture make three, so the text keeps its place even
        // though the picture draws nothing.
        EXPECT_EQ(control->Text().size(), 3) << "the picture keeps its place in the text";
    }
}

TEST_F(FrameDocumentTest, PicturesTheTextCarriesAreShown) {
    TTXTextControl* control = AddControl(0, 0, 280, 180);
    const QString address = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(RedPng().toBase64());
    control->LoadFromMemory(Image(QStringLiteral("<p><img src=\"%1\"></p>").arg(address)));
    // A 40 x 40 picture has 1600 pixels; more than 100 red ones shows it was drawn while leaving
    // room for scaling and edges.
    EXPECT_GT(RedPixels(*control), 100);
}

TEST_F(FrameDocumentTest, StyleSheetsAndPicturesNamedByFileAreNotFetched) {
    TFrameDocument doc;
    const QString picture = RedPictureFile();
    // A picture named by a file gets an empty stand-in of one pixel.
    const QSize standIn(1, 1);
    // Asked of the document itself, with no control involved, so the result depends on
    // TFrameDocument::resource alone.
    EXPECT_EQ(doc.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(picture)).value<QImage>().size(),
              standIn);
    EXPECT_EQ(doc.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("/etc/hostname"))).value<QImage>().size(),
              standIn);
    // A style sheet named by a file gets no value at all, not even an empty picture.
    EXPECT_FALSE(doc.resource(QTextDocument::StyleSheetResource, QUrl::fromLocalFile(picture)).isValid());
    // A resource registered through addResource is still returned, so the refusal does not reach
    // resources handed to the document.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("added")), QImage(2, 2, QImage::Format_RGB32));
    EXPECT_TRUE(doc.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("added"))).isValid());
}

TEST_F(FrameDocumentTest, PastedPicturesNamedByFileAreNotShown) {
    Activate();
    TTXTextControl* control = AddControl(0, 0, 280, 180);
    control->setFocus();
    // QClipboard::setMimeData takes ownership of the QMimeData, which is why it is created with
    // new and not deleted here.
    auto* mime = new QMimeData;
    mime->setHtml(QStringLiteral("<p>x<img src=\"%1\"></p>").arg(RedPictureFile()));
    QGuiApplication::clipboard()->setMimeData(mime);
    QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
    // Text arriving shows the paste happened, so zero red pixels means the picture is not drawn,
    // not that nothing was pasted.
    EXPECT_FALSE(control->Text().isEmpty());
    EXPECT_EQ(RedPixels(*control), 0);
}

} // namespace
