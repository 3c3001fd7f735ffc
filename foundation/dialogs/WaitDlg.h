#pragma once

#include "foundation/dialogs/Dialog.h"

#include <exception>
#include <functional>

class QLabel;
class QTimer;
class TCancelButton;

// The small modal box that shows a message while a long job runs. It has a dialog
// frame with the application's name as its title and no box in the title bar: the
// Cancel button is the one way to stop the job. The job (OnWait)
// starts when the form is first activated, and runs once; while it runs, a modal
// result (Cancel, or the job's own Close) is only recorded. When the job returns
// the form ends with mrCancel when that was recorded, else with mrOk.
class TWaitDlg : public TDialog {
    Q_OBJECT
public:
    explicit TWaitDlg(QWidget* parent = nullptr);

    QLabel* WLabel = nullptr;
    TCancelButton* Cancel = nullptr;
    QTimer* Timer = nullptr;

    std::function<void(QObject* sender)> OnWait;

    // Moves the label down to top, for a box without a Cancel button.
    void SetLabelTop(int top);
    // What the job raised, to be raised again once the form is gone.
    std::exception_ptr Error() const { return FError; }

    void done(int result) override;

protected:
    void FormActivate();
    void TimerTimer();

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormActivateLater();

    bool FStarted = false;
    bool FRunning = false;
    int FResult = 0;
    std::exception_ptr FError;
};
