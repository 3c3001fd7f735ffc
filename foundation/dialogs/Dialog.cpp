#include "foundation/dialogs/Dialog.h"

#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/PalForm.h"
#include "foundation/dialogs/TypedLetters.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

namespace {

// The icon and the boxes of a title bar: close, maximize, minimize and the icon.
constexpr int TitleBarBoxes = 4;

} // namespace

TDialog::TDialog(QWidget* parent) : QDialog(parent) {
    SetPaletteFormDefaults(this);
    SetDialogBorder(this);
}

int TDialog::ShowModal() {
    BeforeShowModal();
    if (!focusWidget())
        FocusFirstControl();
    SelectFocusedEditText();
    FModalResult = mrNone;
    int result = exec();
    if (result == mrOk)
        AfterModalOK();
    return result;
}

void TDialog::SetModalResult(int result) {
    FModalResult = result;
    if (result != mrNone)
        QMetaObject::invokeMethod(this, &TDialog::EndWithModalResult, Qt::QueuedConnection);
}

void TDialog::EndWithModalResult() {
    if (FModalResult != mrNone && isVisible())
        done(FModalResult);
}

bool TDialog::CloseQuery() {
    if (FModalResult != mrOk)
        return true;
    for (QWidget* control : TabOrderControls()) {
        auto* edit = qobject_cast<TEditVerify*>(control);
        if (edit && !TEditVerify::Validate(edit))
            return false;
    }
    if (!CheckTypedLetters(TypedTextControls(this)))
        return false;
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TDialog::done(int result) {
    FModalResult = result;
    // Qt ends dialogs here too (the close box, Escape): a close query that fails
    // is shown and keeps the dialog open.
    bool canClose = false;
    RunEventHandler(this, [&] { canClose = CloseQuery(); });
    if (!canClose) {
        FModalResult = mrNone;
        return;
    }
    QDialog::done(result);
}

void TDialog::accept() {
    done(mrOk);
}

void TDialog::reject() {
    done(mrCancel);
}

QList<QWidget*> TDialog::TabOrderControls() const {
    QList<QWidget*> controls;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this))
            controls.append(w);
    }
    return controls;
}

void TDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Escape clicks the cancel button; without one it does nothing, or closes.
    event->accept();
    for (TBitBtn* button : findChildren<TBitBtn*>()) {
        if (button->Cancel() && button->isVisibleTo(this) && button->isEnabled()) {
            button->click();
            return;
        }
    }
    if (FEscapeCloses)
        reject();
}

int TDialog::TitleWidth() const {
    // Window managers draw titles in a bold font, beside the window's icon and
    // its boxes, each about as wide as the title bar is high.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int boxes = TitleBarBoxes * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + boxes;
}

void TDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The size given at construction is the size to start with: the form grows to
    // what its layout needs with the desktop's font, so that nothing clips.
    QSize fitted = size().expandedTo(minimumSizeHint());
    // Nor is the title cut.
    fitted.setWidth(std::max(fitted.width(), TitleWidth()));
    if (hasHeightForWidth())
        fitted.setHeight(std::max(fitted.height(), heightForWidth(fitted.width())));
    if (FResizable) {
        setMinimumSize(minimumSizeHint());
        resize(fitted);
    } else {
        setFixedSize(fitted);
    }
    CenterOnScreen(this);
}

void TDialog::FocusFirstControl() {
    for (QWidget* control : TabOrderControls()) {
        if (control->focusPolicy() & Qt::TabFocus) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TDialog::SelectFocusedEditText() {
    auto* edit = qobject_cast<QLineEdit*>(focusWidget());
    if (!edit)
        return;
    auto* verify = qobject_cast<TEditVerify*>(edit);
    if (!verify || verify->AutoSelect())
        edit->selectAll();
}
