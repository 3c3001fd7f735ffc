// The main window's document windows: adding them to the MDI area, the active
// one with its card, page and panel, and what reaches every window at once (the
// repaint, the tool's cursor, closing).
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/app/Main.h"
#include "editor/app/MdiCascade.h"
#include "editor/document/CardWin.h"
#include "editor/document/ToolMode.h"
#include "foundation/winutil/ThemeIcons.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace brevanto {

QList<TCardForm*> TMainForm::CardFormList() const {
    QList<TCardForm*> forms;
    for (QMdiSubWindow* window : FMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* form = qobject_cast<TCardForm*>(window->widget()))
            forms.append(form);
    }
    return forms;
}

QMdiSubWindow* TMainForm::AddCardForm(TCardForm* form) {
    QMdiSubWindow* window = FMdiArea->addSubWindow(form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(ThemeIcon(QStringLiteral("x-office-document"), QStyle::SP_FileIcon));
    // Document windows open maximized; restored (Qt restores the one before when
    // the next opens maximized), each takes its place in a cascade.
    window->setGeometry(CascadePlace(*FMdiArea, int(FMdiArea->subWindowList().size()) - 1));
    window->showMaximized();
    FMdiArea->setActiveSubWindow(window);
    // Minimized or shown again, the zoom label and commands follow.
    connect(window, &QMdiSubWindow::windowStateChanged, this,
            [this] { RunEventHandler(this, [this] { UpdateWindowActions(); }); });
    UpdateWindowActions();
    return window;
}

TCardForm* TMainForm::ActiveCardFormWindow() const {
    QMdiSubWindow* window = FMdiArea->activeSubWindow();
    if (!window) {
        // An inactive frame (another program has the focus) keeps its current window.
        window = FMdiArea->currentSubWindow();
    }
    return window ? qobject_cast<TCardForm*>(window->widget()) : nullptr;
}

TCardFormServices* TMainForm::ActiveCardForm() const {
    return ActiveCardFormWindow();
}

TCard* TMainForm::ActiveCard() const {
    TCardForm* form = ActiveCardFormWindow();
    return form ? form->Card() : nullptr;
}

int TMainForm::CurrentPageIndex() const {
    TCardForm* form = ActiveCardFormWindow();
    return form ? form->CurrentPage() : -1;
}

TCardPage* TMainForm::CurrentPage() const {
    TCardForm* form = ActiveCardFormWindow();
    return form ? form->CurrentCardPage() : nullptr;
}

int TMainForm::PageCount() const {
    const TCard* card = ActiveCard();
    if (!card)
        return 0;
    if (!IsFoldedLayout(card->Layout()))
        return card->Count();
    const TCardPage* page = CurrentPage();
    return page ? page->Count() : 0;
}

int TMainForm::CurrentPanel() const {
    const TCard* card = ActiveCard();
    const TCardPage* page = CurrentPage();
    if (!card || !page || !IsFoldedLayout(card->Layout()))
        return 0;
    const int count = std::min(PageCount(), int(page->Count()));
    for (int panel = 0; panel < count; ++panel) {
        if (page->GetPanel(panel)->Shown)
            return panel;
    }
    return 0;
}

void TMainForm::GoToPage(int index) {
    TCardForm* form = ActiveCardFormWindow();
    if (!form || index == form->CurrentPage())
        return;
    form->ClearSelection();
    form->SetCurrentPage(index);
    form->RepaintPageView();
}

void TMainForm::RepaintAllWindows() {
    for (TCardForm* form : CardFormList())
        form->RepaintPageView();
}

void TMainForm::Repaint() {
    update();
}

void TMainForm::SetToolMode(int mode) {
    if (mode == FToolMode || mode < 0 || mode >= int(std::size(ToolCursors)))
        return;
    FToolMode = mode;
    for (TCardForm* form : CardFormList())
        form->SetCursorFor(ToolCursors[mode]);
    // The link tools keep the pointer's button down.
    if (QAction* item = ToolAction(mode))
        item->setChecked(true);
    else if (IsLinkTool(mode))
        AEditObjects->setChecked(true);
}

bool TMainForm::CloseCardForms() {
    for (QMdiSubWindow* window : FMdiArea->subWindowList(QMdiArea::StackingOrder)) {
        if (!window->close())
            return false;
    }
    return true;
}

} // namespace brevanto
