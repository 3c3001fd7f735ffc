/*
 * Widens dialogs as they are shown. A filter on the whole application catches each Show event. For
 * top-level dialogs that are not message boxes, it raises the minimum width and the current width
 * to what the title needs. That width is the title measured in a bold font, plus room for four
 * buttons as wide as the bar is high, plus fixed margins.
 */
#include "catalogs/common/DialogTitleFit.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QStyle>
#include <QWidget>

namespace catalogs {

namespace {

// The title bar's icon and its minimize, maximize and close buttons, each about
// as wide as the bar is high, and the bar's own margins.
constexpr int TitleBarButtons = 4;
constexpr int TitleBarMargins = 24;

} // namespace

TDialogTitleFit::TDialogTitleFit(QObject* parent) : QObject(parent) {}

int TDialogTitleFit::TitleWidth(const QWidget& window) {
    QFont font = window.font();
    font.setBold(true);
    // The bar counts as at least as high as one line of the bold font, even when the style reports
    // a lower title bar.
    const int barHeight = std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window),
                                   QFontMetrics(font).height());
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + TitleBarButtons * barHeight +
           TitleBarMargins;
}

void TDialogTitleFit::FitToTitle(QWidget& window) {
    const int width = TitleWidth(window);
    // Minimum width and width only ever grow; a dialog that is already wider keeps its size.
    if (window.minimumWidth() < width) {
        window.setMinimumWidth(width);
    }
    if (window.width() < width) {
        window.resize(width, window.height());
    }
}

bool TDialogTitleFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog != nullptr && dialog->isWindow() && qobject_cast<QMessageBox*>(dialog) == nullptr) {
            FitToTitle(*dialog);
        }
    }
    return QObject::eventFilter(watched, event);
}

void FitDialogsToTheirTitles(QApplication& application) {
    application.installEventFilter(new TDialogTitleFit(&application));
}

} // namespace catalogs
