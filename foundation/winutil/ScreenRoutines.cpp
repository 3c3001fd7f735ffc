/*
 * Screen helpers for forms: the palette size, fitting a form's frame to its screen's work area,
 * and the screen's pixels per inch.
 */
#include "foundation/winutil/ScreenRoutines.h"

#include <cmath>

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

int GetPaletteSize() {
    return 0;
}

void MaximizeToWorkArea(QWidget* form) {
    if (form == nullptr)
        return;
    QScreen* screen = form->screen() != nullptr ? form->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    // The work area holds the whole frame; geometry() is the part inside it.
    QRect frame = form->frameGeometry();
    QRect inside = form->geometry();
    // The frame's extra on each side, for example a 30-pixel title bar as the top margin; taking
    // it off the work area leaves room for the frame.
    QMargins border(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                    frame.bottom() - inside.bottom());
    form->setGeometry(screen->availableGeometry() - border);
}

int32_t ScreenPixelsPerInch() {
    constexpr int32_t WithoutScreen = 96;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return WithoutScreen;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return WithoutScreen;
    // The logical resolution is rounded; a reading of 0 or less falls back to 96.
    const auto dpi = static_cast<int32_t>(std::lround(screen->logicalDotsPerInch()));
    return dpi > 0 ? dpi : WithoutScreen;
}
