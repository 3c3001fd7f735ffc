/*
 * Creates the four form actions, each named after its command so the main window's command state
 * can match it. AddAction captures a pointer to member, and each trigger calls that member. The
 * Execute methods find the active card window through MainForm at call time and do nothing when
 * what they need is missing. Otherwise they hand off to the free functions of FormCommands.
 */
#include "editor/forms/FormActions.h"

#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/MainFormServices.h"
#include "editor/common/CommandAction.h"
#include "editor/document/CardWin.h"
#include "editor/forms/FormCommands.h"

#include <QAction>

namespace brevanto {

namespace {

TCardForm* ActiveWindow() {
    // The dynamic_cast yields null when the active form is not a TCardForm, and a missing MainForm
    // also yields null.
    return MainForm ? dynamic_cast<TCardForm*>(MainForm->ActiveCardForm()) : nullptr;
}

} // namespace

// The window is the QObject parent, so these actions are destroyed along with it.
TFormActions::TFormActions(QWidget* window) : QObject(window), FWindow(window) {
    AFillInForm = AddAction(TCommand::AFillInForm, "&Fill In Form...", &TFormActions::AFillInFormExecute);
    AFillInForm->setShortcut(QKeySequence(Qt::Key_F9));
    AClearForm = AddAction(TCommand::AClearForm, "C&lear Form", &TFormActions::AClearFormExecute);
    AClearForm->setShortcut(QKeySequence(Qt::Key_F2));
    AFieldObjectInputOrder = AddAction(TCommand::AFieldObjectInputOrder, "Field Object &Input Order...",
                                       &TFormActions::AFieldObjectInputOrderExecute);
    AFieldObjectInputOrder->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    APersonalize = AddAction(TCommand::APersonalize, "&Personalize...", &TFormActions::APersonalizeExecute);
}

QAction* TFormActions::AddAction(TCommand command, const char* caption, void (TFormActions::*execute)()) {
    // The window is passed when one was given; without a window, this object stands in.
    QAction* item = MakeCommandAction(
        this, FWindow ? static_cast<QObject*>(FWindow) : this, caption,
        [this, execute] { (this->*execute)(); }, nullptr);
    // The Latin-1 command name becomes the object name, which is how command state finds the
    // action.
    item->setObjectName(QString::fromLatin1(CommandName(command)));
    return item;
}

void TFormActions::AFillInFormExecute() {
    if (MainForm)
        FillInForm(*MainForm);
}

void TFormActions::AClearFormExecute() {
    // Clearing needs a card; ClearForm also takes the window so it can repaint the cleared fields.
    if (TCardForm* form = ActiveWindow(); form && form->Card())
        ClearForm(*form->Card(), form);
}

void TFormActions::AFieldObjectInputOrderExecute() {
    // Only the current page's index is passed; EditFieldInputOrder looks that page up again on the
    // active card.
    if (TCardForm* form = ActiveWindow(); form && MainForm)
        EditFieldInputOrder(*MainForm, form->CurrentPage());
}

void TFormActions::APersonalizeExecute() {
    // The window's shown panels decide whether the page view is repainted afterwards.
    if (TCardForm* form = ActiveWindow(); form && form->Card())
        PersonalizeCard(*form->Card(), *form, form->ShownPanels());
}

} // namespace brevanto
