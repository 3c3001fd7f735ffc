#include "carddoc/dialogs/HeadlineSample.h"

#include "carddoc/HeadlineText.h"
#include "platform/gdi/Canvas.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

THeadlineSample::THeadlineSample(const THeadlineText& look, QWidget* parent) : QWidget(parent), FLook(look) {}

QRect THeadlineSample::LookRect() const {
    const QSize natural = FLook.size();
    const QRect box = rect();
    if (natural.isEmpty() || box.isEmpty())
        return QRect();
    const double scale =
        std::min({1.0, double(box.width()) / natural.width(), double(box.height()) / natural.height()});
    // Rounded down, so that the reduced look never reaches beyond the box.
    const QSize shown(std::max(1, int(std::floor(natural.width() * scale))),
                      std::max(1, int(std::floor(natural.height() * scale))));
    QRect place(QPoint(0, 0), shown);
    place.moveCenter(box.center());
    return place;
}

void THeadlineSample::paintEvent(QPaintEvent*) {
    RunEventHandler(this, [this] {
        const QRect place = LookRect();
        if (place.isEmpty())
            return;
        QPainter painter(this);
        TCanvas canvas(painter);
        const QSize natural = FLook.size();
        // The look is drawn at its own size in logical units; a reduced one
        // through an isotropic mapping, whose zoom makes the font shrink to fit.
        if (place.width() < natural.width()) {
            canvas.SetMapMode(MM_ISOTROPIC);
            canvas.SetWindowExt(natural.width(), natural.width());
            canvas.SetViewportExt(place.width(), place.width());
        }
        canvas.SetViewportOrg(place.x(), place.y());
        FLook.DrawTo(canvas, TRect{0, 0, natural.width(), natural.height()});
    });
}
