/*
 * Shows a scan's progress and turns every request to close into a single request to cancel; only
 * Finish closes the dialog.
 */
#include "platform/scan/ScanProgressDialog.h"

#include "platform/rtl/EventBoundary.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TScanProgressDialog::TScanProgressDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Scanning"));
    Message = new QLabel(QStringLiteral("Acquiring the image..."), this);
    Progress = new QProgressBar(this);
    Progress->setRange(0, 100);
    Progress->setValue(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    CancelButton = buttons->button(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { RunEventHandler(this, [&] { reject(); }); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Message);
    layout->addWidget(Progress);
    layout->addWidget(buttons);
    resize(320, sizeHint().height());
}

void TScanProgressDialog::SetProgress(int percent) {
    if (percent < 0)
        Progress->setRange(0, 0); // a busy bar
    else {
        // The range is restored on each call, since an earlier -1 may have left the bar busy: 40
        // after -1 shows 40 of 100.
        Progress->setRange(0, 100);
        Progress->setValue(percent);
    }
}

void TScanProgressDialog::Finish() {
    // Set before accept, so any later reject, such as a late Escape, does nothing.
    FFinished = true;
    accept();
}

// The scan goes on until the device stops; only then may the dialog close.
void TScanProgressDialog::reject() {
    // A disabled button marks a cancel already asked for, so OnCancel runs at most once.
    // QDialog::reject is never called, so Escape and closing the window only ask.
    if (FFinished || !CancelButton->isEnabled())
        return;
    CancelButton->setEnabled(false);
    Message->setText(QStringLiteral("Cancelling..."));
    if (OnCancel)
        OnCancel();
}
