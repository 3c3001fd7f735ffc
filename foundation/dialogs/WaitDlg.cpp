#include "foundation/dialogs/WaitDlg.h"

#include "foundation/dialogs/PalForm.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/EventBoundary.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TWaitDlg::TWaitDlg(QWidget* parent) : TDialog(parent) {
    RemoveBorderIcons(this);
    setWindowTitle(QApplication::applicationDisplayName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(9);
    WLabel = new QLabel(this);
    WLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    WLabel->setWordWrap(true);
    WLabel->setMinimumHeight(39);
    layout->addWidget(WLabel);
    Cancel = new TCancelButton(this);
    layout->addWidget(Cancel, 0, Qt::AlignHCenter);
    layout->addStretch();
    Timer = new QTimer(this);
    Timer->setInterval(1);
    connect(Timer, &QTimer::timeout, this, [this] { RunEventHandler(this, [this] { TimerTimer(); }); });
    resize(232, 89);
}

void TWaitDlg::SetLabelTop(int top) {
    QMargins margins = layout()->contentsMargins();
    margins.setTop(top);
    layout()->setContentsMargins(margins);
}

void TWaitDlg::done(int result) {
    // The job runs inside the modal loop; ending the loop waits until it returns.
    if (FRunning) {
        StoreModalResult(result);
        return;
    }
    TDialog::done(result);
}

void TWaitDlg::FormActivate() {
    // A window is activated again after every message box the job shows; the job
    // runs on the first activation only.
    if (!OnWait || FStarted)
        return;
    FStarted = true;
    repaint();
    FRunning = true;
    try {
        OnWait(this);
    } catch (...) {
        FError = std::current_exception();
        StoreModalResult(mrCancel);
    }
    FRunning = false;
    FResult = ModalResult() == mrCancel ? mrCancel : mrOk;
    Timer->start();
}

void TWaitDlg::TimerTimer() {
    Timer->stop();
    SetModalResult(FResult);
}

void TWaitDlg::changeEvent(QEvent* event) {
    TDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivateLater();
}

void TWaitDlg::showEvent(QShowEvent* event) {
    TDialog::showEvent(event);
    // A window manager may decline to activate a new window: start the job once
    // it shows in any case.
    FormActivateLater();
}

void TWaitDlg::FormActivateLater() {
    QTimer::singleShot(0, this, [this] { RunEventHandler(this, [this] { FormActivate(); }); });
}
