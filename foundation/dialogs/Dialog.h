#pragma once

#include <functional>

#include <QDialog>
#include <QList>

// The base of the programs' dialog windows. exec() and ShowModal() answer the
// modal results of foundation/winutil/MessageBoxes.h (mrOk, mrCancel, ...), never
// QDialog's Rejected (0): reject() and the close box end in mrCancel, accept() in
// mrOk. Enter clicks the default button; Escape clicks the visible, enabled
// button whose Cancel is set and, without one, does nothing unless EscapeCloses
// is set (then it ends in mrCancel as the close box does).
//
// Ending with mrOk first checks the validating edits (TEditVerify) in tab order:
// the first invalid one takes the focus, its message is shown and the dialog stays
// open; then the text controls marked with where their text goes (TypedLetters.h),
// so that a letter their file or table cannot hold is refused; then OnCloseQuery
// may refuse. Any other result closes at once, without checks and without
// OnCloseQuery.
class TDialog : public QDialog {
    Q_OBJECT
public:
    explicit TDialog(QWidget* parent = nullptr);

    // BeforeShowModal; focus on the first control when none has it, all text of a
    // focused edit selected; the modal loop; AfterModalOK after mrOk. Returns the
    // modal result.
    int ShowModal();

    // The result the dialog is ending with (mrNone while it runs). Setting a result
    // other than mrNone ends the dialog once the current event is handled, so a
    // button's click handler can still set it back to mrNone to keep it open.
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int result);

    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int context) { FHelpContext = context; }

    // Escape closes a dialog that shows no cancel button (one left only by its
    // close box otherwise).
    bool EscapeCloses() const { return FEscapeCloses; }
    void SetEscapeCloses(bool on) { FEscapeCloses = on; }

    // A resizable dialog starts at its fitted size and may be made larger, or
    // smaller down to what its layout needs; others keep their fitted size. Off
    // at first.
    bool Resizable() const { return FResizable; }
    void SetResizable(bool on) { FResizable = on; }

    // The width the title bar needs to show the whole title beside its buttons.
    int TitleWidth() const;

    // Asked before the dialog ends with mrOk, after the edits were checked.
    std::function<void(QObject* sender, bool& canClose)> OnCloseQuery;

    // Whether the dialog may end with ModalResult.
    virtual bool CloseQuery();

    // Ends the dialog with result when CloseQuery allows it.
    void done(int result) override;
    void accept() override;
    void reject() override;

    // The dialog's enabled, visible controls in tab order.
    QList<QWidget*> TabOrderControls() const;

protected:
    // Records result without ending the dialog.
    void StoreModalResult(int result) { FModalResult = result; }
    virtual void BeforeShowModal() {}
    virtual void AfterModalOK() {}

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FocusFirstControl();
    void SelectFocusedEditText();
    void EndWithModalResult();

    int FModalResult = 0;
    int FHelpContext = 0;
    bool FEscapeCloses = false;
    bool FResizable = false;
};
