#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace brevanto {

// The main window's form commands (fill in, clear, field input order),
// Personalize and About, each over the active document window.
class TFormActions : public QObject {
public:
    explicit TFormActions(QWidget* window);

    QAction* AFillInForm = nullptr;
    QAction* AClearForm = nullptr;
    QAction* AFieldObjectInputOrder = nullptr;
    QAction* APersonalize = nullptr;
    QAction* AAbout = nullptr;

    // Fill In and Clear need a fill-in field on the current page, the input
    // order a field; Personalize a document window.
    void UpdateActions();

    void AFillInFormExecute();
    void AClearFormExecute();
    void AFieldObjectInputOrderExecute();
    void APersonalizeExecute();
    void AAboutExecute();

private:
    QAction* AddAction(const char* caption, void (TFormActions::*execute)());

    QWidget* FWindow;
};

} // namespace brevanto
