/*
 * Builds the preview window around one image control that fills it without margins. It then sizes
 * the window from the picture and a limit of three quarters of the screen: the parent's screen, or
 * the window's own when there is no parent. PreviewSize is static, so the sizing can be checked
 * without a window.
 */
#include "foundation/pictures/PreviewForm.h"

#include "platform/image/PMultiImage.h"

#include <QScreen>
#include <QVBoxLayout>

namespace {
// Of the monitor's size, the preview takes at most numerator / denominator.
constexpr int PreviewShareNumerator = 3;
constexpr int PreviewShareDenominator = 4;
} // namespace

TPreviewForm::TPreviewForm(QWidget* parent, const TBitmap& picture) : QDialog(parent) {
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Preview"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FImage = new TPMultiImage(this);
    layout->addWidget(FImage);
    FImage->SetPicture(picture);
    const QScreen* monitor = parent ? parent->screen() : screen();
    const QSize screenSize = monitor ? monitor->size() : QSize();
    // A 1920x1080 screen gives a 1440x810 limit, and a 4000x100 picture then shows at 1440x36.
    const QSize limit = screenSize * PreviewShareNumerator / PreviewShareDenominator;
    resize(PreviewSize(QSize(FImage->PictureWidth(), FImage->PictureHeight()), limit));
}

QSize TPreviewForm::PreviewSize(const QSize& picture, const QSize& limit) {
    if (picture.isEmpty())
        return limit;
    if (picture.width() <= limit.width() && picture.height() <= limit.height())
        return picture;
    // Scaled down; never below one pixel, so a thin picture still shows.
    return picture.scaled(limit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}
