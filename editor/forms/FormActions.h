#pragma once

#include "editor/commands/CommandState.h"

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace brevanto {

// The main window's form commands (fill in, clear, field input order) and
// Personalize, each over the active document window. The actions carry their
// commands' names: the main window's command state enables them.
class TFormActions : public QObject {
public:
    explicit TFormActions(QWidget* window);

    QAction* AFillInForm = nullptr;
    QAction* AClearForm = nullptr;
    QAction* AFieldObjectInputOrder = nullptr;
    QAction* APersonalize = nullptr;

    void AFillInFormExecute();
    void AClearFormExecute();
    void AFieldObjectInputOrderExecute();
    void APersonalizeExecute();

private:
    QAction* AddAction(TCommand command, const char* caption, void (TFormActions::*execute)());

    QWidget* FWindow;
};

} // namespace brevanto
