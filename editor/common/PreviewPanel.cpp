/*
 * Builds a fixed-size preview panel with three children laid over one centred image square: the
 * picture label, a thin frame and the "No Preview" text. SetPreview decides which of them show and
 * records the result in FHasPreview.
 */
#include "editor/common/PreviewPanel.h"

#include "platform/gdi/Bitmap.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace brevanto {

namespace {

constexpr const char* SNoPreview = "No Preview Available";

// The image area lies in the middle of the panel.
constexpr int PreviewImageOffset = (TPreviewPanel::PanelSize - TPreviewPanel::ImageSize) / 2;

} // namespace

TPreviewPanel::TPreviewPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PPreview"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFixedSize(PanelSize, PanelSize);
    PreviewImage = new QLabel(this);
    PreviewImage->setObjectName(QStringLiteral("PreviewImage"));
    // The offset is (177 − 162) / 2 = 7 by integer division, so the image square runs from 7 to
    // 169 and leaves 8 pixels on the far sides.
    PreviewImage->setGeometry(PreviewImageOffset, PreviewImageOffset, ImageSize, ImageSize);
    PreviewImage->setAlignment(Qt::AlignCenter);
    // The frame lies over the image's edge, one pixel outside the picture.
    Shape = new QFrame(this);
    Shape->setObjectName(QStringLiteral("Shape"));
    Shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape->setLineWidth(1);
    Shape->hide();
    NoPreview = new QLabel(QString::fromUtf8(SNoPreview), this);
    NoPreview->setObjectName(QStringLiteral("NoPreview"));
    NoPreview->setGeometry(PreviewImageOffset, PreviewImageOffset, ImageSize, ImageSize);
    NoPreview->setAlignment(Qt::AlignCenter);
    NoPreview->setWordWrap(true);
    NoPreview->hide();
}

void TPreviewPanel::SetPreview(const TBitmap* bitmap) {
    QImage image = bitmap ? bitmap->ToImage() : QImage();
    // Only larger pictures are scaled: 300×150 becomes 162×81, while 100×50 keeps its size.
    if (!image.isNull() && (image.width() > ImageSize || image.height() > ImageSize))
        image = image.scaled(ImageSize, ImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    FHasPreview = !image.isNull();
    NoPreview->setVisible(!FHasPreview);
    Shape->setVisible(FHasPreview);
    // Without a picture, the old pixmap is removed so it cannot show through, and the frame stays
    // hidden.
    if (!FHasPreview) {
        PreviewImage->clear();
        return;
    }
    PreviewImage->setPixmap(QPixmap::fromImage(image));
    const QRect area = PreviewImage->geometry();
    // Centres the frame on the picture and grows it one pixel on each side. For 162×81 in the
    // square at (7, 7) it lands at (6, 46) with size 164×83.
    Shape->setGeometry(area.left() + (area.width() - image.width()) / 2 - 1,
                       area.top() + (area.height() - image.height()) / 2 - 1, image.width() + 2,
                       image.height() + 2);
    Shape->raise();
}

} // namespace brevanto
