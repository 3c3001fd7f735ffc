#include "foundation/dialogs/WaitDialog.h"

#include "foundation/dialogs/StdBtns.h"
#include "foundation/dialogs/WaitDlg.h"
#include "foundation/winutil/MessageBoxes.h"

#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>

namespace {

// Top of the message when the box has no Cancel button.
constexpr int LabelTopWithoutCancel = 25;

// The wait box while one exists.
TWaitDlg* WaitForm = nullptr;

// Repaints the main window at once, where the wait box was.
void UpdateMainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) && window->isVisible())
            window->repaint();
    }
}

// The wait box of one Execute: when Execute leaves, also by an exception, the box
// is freed, the reference cleared and the main window repainted.
class TWaitSession {
public:
    TWaitSession() : Form(std::make_unique<TWaitDlg>()) { WaitForm = Form.get(); }
    ~TWaitSession() {
        Form.reset();
        WaitForm = nullptr;
        UpdateMainWindow();
    }
    TWaitSession(const TWaitSession&) = delete;
    TWaitSession& operator=(const TWaitSession&) = delete;

    std::unique_ptr<TWaitDlg> Form;
};

} // namespace

TWaitDialog::TWaitDialog(QObject* owner) : QObject(owner) {}

bool TWaitDialog::Execute() {
    int result = mrNone;
    std::exception_ptr error;
    {
        TWaitSession session;
        TWaitDlg& form = *session.Form;
        form.WLabel->setText(FMessage);
        if (FNoCancel) {
            form.Cancel->hide();
            form.SetLabelTop(LabelTopWithoutCancel);
        }
        form.OnWait = OnWait;
        result = form.ShowModal();
        error = form.Error();
    }
    if (error)
        std::rethrow_exception(error);
    return result == mrOk;
}

bool TWaitDialog::Cancelled() {
    QCoreApplication::processEvents();
    return WaitForm && WaitForm->ModalResult() == mrCancel;
}

void TWaitDialog::Close() {
    if (WaitForm)
        WaitForm->SetModalResult(mrOk);
}
