// The main window's update handler: the state of every command, the page and
// zoom labels, the panel selector and status panel 0, derived at each idle moment
// from the active document window.
#include "carddoc/Card.h"
#include "carddoc/CardObjectTable.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/LinkedFrame.h"
#include "carddoc/controls/InplaceEdit.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "editor/document/ObjectClipboard.h"
#include "editor/document/ToolMode.h"
#include "editor/tools/SpeechTextSink.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStackedWidget>

namespace brevanto {

namespace {

using enum TCommand;

// The tool of each add command.
constexpr std::pair<TCommand, int> ToolCommands[] = {
    {AAddHeadlineObjects, tmHeadline},   {AAddTextObjects, tmText},
    {AAddPictureObjects, tmPicture},     {AAddLineObjects, tmLine},
    {AAddRectangleObjects, tmRectangle}, {AAddRoundedRectangleObjects, tmRRectangle},
    {AAddEllipseObjects, tmEllipse},     {AAddBarCodeObjects, tmBarCode},
    {AAddCombObjects, tmComb},           {AAddGridObjects, tmGrid},
    {AAddFieldObjects, tmField}};

void ApplyFlag(TFlag flag, const std::function<void(bool)>& set) {
    if (flag != TFlag::Unchanged)
        set(flag == TFlag::On);
}

void SetLabelText(QLabel* label, const QString& text) {
    if (label && label->text() != text)
        label->setText(text);
}

void ReadSelection(const TCardForm& form, TCommandInputs& in) {
    in.SelectionCount = form.Selection().Count();
    if (in.SelectionCount != 1)
        return;
    const TCardObject* obj = form.Selection().GetItem(0);
    const TCardPanel* panel = obj->GetPanel();
    const int32_t index = panel ? panel->IndexOf(obj) : -1;
    in.SelectedIsFirst = index <= 0;
    in.SelectedIsLast = !panel || index == panel->Count() - 1;
    in.SelectedIsLocked = obj->Locked();
    in.SelectedIsTextFrame = dynamic_cast<const TLinkedFrame*>(obj) != nullptr;
}

void ReadFieldObjects(const TCardPage& page, TCommandInputs& in) {
    const TFieldObjectTable& fields = page.FieldObjects();
    in.HasFieldObjects = fields.Count() > 0;
    for (int32_t i = 0; i < fields.Count() && !in.HasFieldWithoutFormula; ++i)
        in.HasFieldWithoutFormula = fields.GetItem(i)->Formula().isEmpty();
}

} // namespace

// Every action that carries a command's name answers for the command: those
// made here and those other parts of the window add under that name. The
// actions made before commands had names get theirs here, the menus stand for
// their headers, the tools for the add commands.
void TMainForm::BindCommandActions() {
    using C = TCommand;
    const std::pair<QAction*, TCommand> named[] = {{ANew, C::ANew},
                                                   {AOpen, C::AOpen},
                                                   {AClose, C::AClose},
                                                   {ASave, C::ASave},
                                                   {ASaveAs, C::ASaveAs},
                                                   {ASaveAsTemplate, C::ASaveAsTemplate},
                                                   {APrint, C::APrint},
                                                   {APrintSetup, C::APrintSetup},
                                                   {AExit, C::AExit},
                                                   {AZoomIn, C::AZoomIn},
                                                   {AZoomOut, C::AZoomOut},
                                                   {AShowGrid, C::AShowGrid},
                                                   {ASnapToGrid, C::ASnapToGrid},
                                                   {AShowRulers, C::AShowRulers},
                                                   {AEventDatabase, C::AEventDatabase},
                                                   {AMessages, C::AMessages},
                                                   {ACascade, C::ACascade},
                                                   {ATile, C::ATile},
                                                   {AArrangeIcons, C::AArrangeIcons},
                                                   {AMinimizeAll, C::AMinimizeAll},
                                                   {AEditObjects, C::AEditObjects},
                                                   {AAutoSave0, C::AAutoSave0},
                                                   {AAutoSave1, C::AAutoSave1},
                                                   {AAutoSave2, C::AAutoSave2},
                                                   {AAutoSave5, C::AAutoSave5},
                                                   {AAutoSave10, C::AAutoSave10}};
    for (const auto& [item, command] : named) {
        if (item && item->objectName().isEmpty())
            item->setObjectName(QString::fromLatin1(CommandName(command)));
    }
    for (QAction* item : findChildren<QAction*>()) {
        if (const std::optional<TCommand> command = CommandNamed(item->objectName()))
            FCommands[size_t(*command)] = item;
    }
    for (const auto& [command, tool] : ToolCommands)
        FCommands[size_t(command)] = ToolAction(tool);
    const std::pair<QMenu*, TCommand> menus[] = {
        {MFile, C::AFile},         {MEdit, C::AEdit},     {MView, C::AView},     {MGridSize, C::AGridSize},
        {MPage, C::APage},         {MObject, C::AObject}, {MEvents, C::AEvents}, {MTools, C::ATools},
        {MAutoSave, C::AAutoSave}, {MWindow, C::AWindow}, {MHelp, C::AHelp}};
    for (const auto& [menu, command] : menus) {
        if (menu)
            FCommands[size_t(command)] = menu->menuAction();
    }
}

// The update runs when the application has nothing else to do, as the form's
// action manager updates its actions: after every batch of events.
void TMainForm::WatchIdle() {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { RunEventHandler(this, [this] { ActionManagerUpdate(); }); });
}

TCommandInputs TMainForm::CommandInputs() const {
    TCommandInputs in;
    in.WindowCount = int(FMdiArea->subWindowList().size());
    in.ClipboardEmpty = !FObjectClipboard || FObjectClipboard->IsEmpty();
    in.DictationOn = DictationOn();
    in.DialogTakesDictation = DialogTakesDictation();
    TCardForm* form = ActiveCardFormWindow();
    if (!form)
        return in;
    in.Window = true;
    in.Shown = !(form->parentWidget() && form->parentWidget()->isMinimized());
    ReadSelection(*form, in);
    if (const TInplaceEdit* editor = ActiveCellEditor()) {
        in.EditingCell = true;
        in.CellHasSelection = editor->textCursor().hasSelection();
    }
    in.ZoomIndex = form->ZoomIndex();
    in.ShownPanels = form->ShownPanels();
    const TCard* card = form->Card();
    if (!card)
        return in;
    in.HasCard = true;
    in.Layout = card->Layout();
    in.Category = card->Category;
    in.HasDatabaseFile = !card->DatabaseFile().isEmpty();
    in.CurrentPage = form->CurrentPage();
    in.PageCount = card->Count();
    if (const TCardPage* page = form->CurrentCardPage()) {
        in.HasCurrentPage = true;
        ReadFieldObjects(*page, in);
    }
    if (in.Shown) {
        in.HasNextObject = form->NextObject() != nullptr;
        in.HasPreviousObject = form->PreviousObject() != nullptr;
    }
    return in;
}

void TMainForm::ActionManagerUpdate() {
    // A dialog an update opened (none does) or an event loop run from inside one
    // would bring the update back while it runs.
    if (FUpdatingCommands || !FObjectClipboard)
        return;
    FUpdatingCommands = true;
    try {
        ApplyCommandStates(DeriveCommandStates(CommandInputs()));
    } catch (...) {
        FUpdatingCommands = false;
        throw;
    }
    FUpdatingCommands = false;
}

void TMainForm::ApplyCommandStates(const TCommandStates& states) {
    for (int i = 0; i < CommandCount; ++i) {
        QAction* item = FCommands[i];
        if (!item)
            continue;
        ApplyFlag(states.Enabled[i], [item](bool on) { item->setEnabled(on); });
        ApplyFlag(states.Visible[i], [item](bool on) { item->setVisible(on); });
        if (item->isCheckable())
            ApplyFlag(states.Checked[i], [item](bool on) { item->setChecked(on); });
    }
    if (MChangeSeparator)
        MChangeSeparator->setVisible(states.ChangeSeparatorVisible);
    SetLabelText(LPage, states.PageLabel);
    SetLabelText(Pct, states.ZoomLabel);
    if (states.ClearPanelStatus)
        SetLabelText(StatusPanel(0), QString());
    UpdateAutoSaveTimer();
    ApplyPanelSelector(states);
    // The colour buttons serve the text frame being edited.
    const bool editingText = ActiveTextControl() != nullptr;
    for (QAction* button : {BTextColor, BBackgroundColor}) {
        if (button)
            button->setEnabled(editingText);
    }
}

// The button that shows the window's panels is pressed: when it is not down it
// is set down and clicked, and status panel 0 names its panels. The update
// never changes what a window shows: a panel the page lacks shows nothing and
// counts for nothing (the button of the panels there are is set down without a
// click), and where no button of the layout shows the panels (the numbers give
// one of another set, such as the trifold's back cover for its two inner left
// panels), no button is down and the status names the panels one by one. A
// document without a selector shows no name.
void TMainForm::ApplyPanelSelector(const TCommandStates& states) {
    if (!PanelPages || !PanelPagesAction)
        return;
    if (states.PanelPagesVisible || states.PanelPage >= 0)
        MakePanelSelectorPages();
    if (PanelPagesAction->isVisible() != states.PanelPagesVisible)
        PanelPagesAction->setVisible(states.PanelPagesVisible);
    TCardForm* form = ActiveCardFormWindow();
    if (states.PanelPage < 0 || !form) {
        if (!states.ClearPanelStatus)
            SetLabelText(StatusPanel(0), QString());
        return;
    }
    if (PanelPages->currentIndex() != states.PanelPage)
        PanelPages->setCurrentIndex(states.PanelPage);
    const TCardPage* page = form->CurrentCardPage();
    const int panelCount = page ? std::min(int(page->Count()), 32) : 0;
    const uint32_t existing = panelCount >= 32 ? ~0u : (1u << panelCount) - 1;
    const uint32_t shown = form->ShownPanels() & existing;
    const int number = shown == form->ShownPanels() ? states.PanelButtonNumber : PanelButtonNumber(shown);
    QAbstractButton* button = FPanelButtons->button(states.PanelPage * PanelButtonsPerPage + number);
    if (button && button->property("Tag").toUInt() == shown) {
        if (!button->isChecked()) {
            button->setChecked(true);
            if (shown == form->ShownPanels())
                PanelClick(button);
        }
        SetLabelText(StatusPanel(0), button->toolTip());
        return;
    }
    ReleasePanelButtons();
    SetLabelText(StatusPanel(0), ShownPanelNames(states.PanelPage, shown, panelCount));
}

void TMainForm::ReleasePanelButtons() {
    QAbstractButton* checked = FPanelButtons->checkedButton();
    if (!checked)
        return;
    FPanelButtons->setExclusive(false);
    checked->setChecked(false);
    FPanelButtons->setExclusive(true);
}

// The names of the single panels of a selector page, in panel order.
QString TMainForm::ShownPanelNames(int panelPage, uint32_t shown, int panelCount) const {
    QStringList names;
    for (int panel = 0; panel < panelCount && panel < 32; ++panel) {
        const uint32_t single = 1u << panel;
        if ((shown & single) == 0)
            continue;
        const QAbstractButton* button =
            FPanelButtons->button(panelPage * PanelButtonsPerPage + PanelButtonNumber(single));
        if (button && button->property("Tag").toUInt() == single)
            names.append(button->toolTip());
    }
    return names.join(QStringLiteral(", "));
}

} // namespace brevanto
