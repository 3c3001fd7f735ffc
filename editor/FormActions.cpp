/*
 * Creates the form commands as QActions and keeps their enabled states in step with the active
 * card window. Each action comes from MakeCommandAction with two callbacks: one calls a member
 * Execute method, the other runs UpdateActions. Each Execute method looks up the active TCardForm
 * through MainForm when it runs. It then passes the form to FillInForm, ClearForm,
 * EditFieldInputOrder or PersonalizeCard, or shows the About dialog.
 */
#include "editor/FormActions.h"

#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/MainFormServices.h"
#include "editor/AboutForm.h"
#include "editor/CardWin.h"
#include "editor/CommandAction.h"
#include "editor/FormCommands.h"

#include <QAction>

namespace brevanto {

namespace {

// Null when there is no MainForm, no active form, or the active form is no TCardForm.
TCardForm* ActiveWindow() {
    return MainForm ? dynamic_cast<TCardForm*>(MainForm->ActiveCardForm()) : nullptr;
}

TCardPage* CurrentPage(TCardForm* form) {
    return form ? form->CurrentCardPage() : nullptr;
}

// A fill-in field is a field object without a formula; null entries are skipped, and one such
// field is enough.
bool HasFillInField(const TCardPage& page) {
    const TFieldObjectTable& fields = page.FieldObjects();
    for (int32_t i = 0; i < fields.Count(); ++i) {
        if (fields.GetItem(i) && !fields.GetItem(i)->FieldHasFormula())
            return true;
    }
    return false;
}

} // namespace

// The window is the QObject parent, so the actions go with it; FWindow may be null.
TFormActions::TFormActions(QWidget* window) : QObject(window), FWindow(window) {
    AFillInForm = AddAction("&Fill In Form...", &TFormActions::AFillInFormExecute);
    AFillInForm->setShortcut(QKeySequence(Qt::Key_F9));
    AClearForm = AddAction("C&lear Form", &TFormActions::AClearFormExecute);
    AClearForm->setShortcut(QKeySequence(Qt::Key_F2));
    AFieldObjectInputOrder =
        AddAction("Field Object &Input Order...", &TFormActions::AFieldObjectInputOrderExecute);
    AFieldObjectInputOrder->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    APersonalize = AddAction("&Personalize...", &TFormActions::APersonalizeExecute);
    AAbout = AddAction("&About...", &TFormActions::AAboutExecute);
    // Sets the first states before any update callback has run.
    UpdateActions();
}

// MakeCommandAction gets FWindow as its second argument, or this object when FWindow is null.
QAction* TFormActions::AddAction(const char* caption, void (TFormActions::*execute)()) {
    return MakeCommandAction(
        this, FWindow ? static_cast<QObject*>(FWindow) : this, caption,
        [this, execute] { (this->*execute)(); }, [this] { UpdateActions(); });
}

void TFormActions::UpdateActions() {
    TCardForm* form = ActiveWindow();
    const TCardPage* page = CurrentPage(form);
    // Input order needs a field object, Clear and Fill In need a fill-in field, and Personalize
    // needs only an active window; About is always enabled.
    AFieldObjectInputOrder->setEnabled(page && page->FieldObjects().Count() > 0);
    const bool fillIn = page && HasFillInField(*page);
    AClearForm->setEnabled(fillIn);
    AFillInForm->setEnabled(fillIn);
    APersonalize->setEnabled(form != nullptr);
}

void TFormActions::AFillInFormExecute() {
    if (MainForm)
        FillInForm(*MainForm);
}

void TFormActions::AClearFormExecute() {
    // The form is looked up again here, since the window may have changed since the last update.
    if (TCardForm* form = ActiveWindow(); form && form->Card())
        ClearForm(*form->Card(), form);
}

void TFormActions::AFieldObjectInputOrderExecute() {
    if (TCardForm* form = ActiveWindow(); form && MainForm)
        EditFieldInputOrder(*MainForm, form->CurrentPage());
}

void TFormActions::APersonalizeExecute() {
    if (TCardForm* form = ActiveWindow(); form && form->Card())
        PersonalizeCard(*form->Card(), *form, form->ShownPanels());
}

void TFormActions::AAboutExecute() {
    // Modal and on the stack, with FWindow as its parent.
    TAboutForm dialog(FWindow);
    dialog.exec();
}

} // namespace brevanto
