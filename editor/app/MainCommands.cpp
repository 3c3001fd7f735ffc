// The main window's object, page and view commands: their actions, menus, the
// pop-up menu, the panel selector and page buttons, and their handlers.
#include "carddoc/Card.h"
#include "carddoc/CardObjectTable.h"
#include "carddoc/controls/InplaceEdit.h"
#include "editor/app/AboutForm.h"
#include "editor/app/Main.h"
#include "editor/common/DocumentWord.h"
#include "editor/document/CardWin.h"
#include "editor/document/ObjectClipboard.h"
#include "editor/document/ObjectCommands.h"
#include "editor/document/PageCommands.h"
#include "editor/document/ToolMode.h"
#include "foundation/canvas/DTPWin.h"
#include "foundation/dialogs/NumberDialog.h"
#include "foundation/winutil/BusyCursor.h"
#include "foundation/winutil/ComponentTexts.h"
#include "foundation/winutil/HelpCommands.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/ThemeIcons.h"
#include "platform/gdi/Colors.h"
#include "platform/richtext/TXTextControl.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <functional>

#include <QActionGroup>
#include <QButtonGroup>
#include <QColorDialog>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>

namespace brevanto {

namespace {

using enum TCommand;

// One command's action as the form defines it.
struct TCommandSpec {
    TCommand Command;
    const char* Caption;
    QKeyCombination Shortcut;
    const char* Hint;
    void (TMainForm::*Execute)();
    bool Checkable = false;
};

const TCommandSpec CommandSpecs[] = {
    {ACut, "Cu&t", Qt::CTRL | Qt::Key_X, "Cut the selected objects", &TMainForm::ACutExecute},
    {ACopy, "&Copy", Qt::CTRL | Qt::Key_C, "Copy the selected objects", &TMainForm::ACopyExecute},
    {APaste, "&Paste", Qt::CTRL | Qt::Key_V, "Paste the copied objects", &TMainForm::APasteExecute},
    {ADelete, "&Delete", Qt::CTRL | Qt::Key_Delete, "Delete the selected objects",
     &TMainForm::ADeleteExecute},
    {ASelectAll, "Select &All", Qt::CTRL | Qt::Key_A, "Select every object of the shown panels",
     &TMainForm::ASelectAllExecute},
    {APreviousObject,
     "&Previous Object",
     {},
     "Select the previous object",
     &TMainForm::APreviousObjectExecute},
    {ANextObject, "&Next Object", {}, "Select the next object", &TMainForm::ANextObjectExecute},
    {APreviousPage, "Previous P&age", {}, "Show the previous page", &TMainForm::APreviousPageExecute},
    {ANextPage, "Next Pag&e", {}, "Show the next page", &TMainForm::ANextPageExecute},
    {AShowFieldObjectAreas,
     "Show &Field Object Areas",
     {},
     "Show the areas of the form fields",
     &TMainForm::AShowFieldObjectAreasExecute,
     true},
    {AInsertNewPage,
     "&Insert New Page",
     {},
     "Insert a new page before the current page",
     &TMainForm::AInsertNewPageExecute},
    {AAppendNewPage,
     "&Append New Page",
     {},
     "Add a new page after the current page",
     &TMainForm::AAppendNewPageExecute},
    {ADeleteCurrentPage,
     "&Delete Current Page",
     {},
     "Delete the current page",
     &TMainForm::ADeleteCurrentPageExecute},
    {AGoToPage, "&Go To Page...", Qt::CTRL | Qt::Key_G, "Show a page by its number",
     &TMainForm::AGoToPageExecute},
    {ABringToFront, "Bring to &Front", Qt::CTRL | Qt::Key_F, "Put the object on top of the others",
     &TMainForm::ABringToFrontExecute},
    {ASendToBack, "Send to &Back", Qt::CTRL | Qt::Key_B, "Put the object under the others",
     &TMainForm::ASendToBackExecute},
    {AUpOneLevel, "&Up One Level", Qt::CTRL | Qt::Key_U, "Move the object up one level",
     &TMainForm::AUpOneLevelExecute},
    {ADownOneLevel, "&Down One Level", Qt::CTRL | Qt::Key_D, "Move the object down one level",
     &TMainForm::ADownOneLevelExecute},
    {ALocked, "&Locked", Qt::CTRL | Qt::Key_L, "Lock the object in its place", &TMainForm::ALockedExecute,
     true},
    {ACenterHorizontally, "Center &Horizontally", Qt::CTRL | Qt::Key_H,
     "Center the objects across their panel", &TMainForm::ACenterHorizontallyExecute},
    {ACenterVertically, "Center &Vertically", Qt::CTRL | Qt::Key_T, "Center the objects down their panel",
     &TMainForm::ACenterVerticallyExecute},
    {AProperties, "&Properties...", Qt::CTRL | Qt::Key_R, "Change the properties of the object",
     &TMainForm::APropertiesExecute},
    {ALinkTextObjects,
     "Lin&k Text Objects",
     {},
     "Link a text frame to the frame its text flows into",
     &TMainForm::ALinkTextObjectsExecute},
    {AContents, "&Contents", Qt::ALT | Qt::Key_F1, "Show the help's contents", &TMainForm::AContentsExecute},
    {ATopicSearch, "&Topic Search", Qt::CTRL | Qt::Key_F1, "Search the help for a topic",
     &TMainForm::ATopicSearchExecute},
    {AHowToUseHelp, "&How to Use Help", Qt::SHIFT | Qt::Key_F1, "How to use the help",
     &TMainForm::AHowToUseHelpExecute},
    {AAbout, "&About...", {}, "Show the program's name and version", &TMainForm::AAboutExecute},
    {AChangeLabelType,
     "Chan&ge Label Type...",
     {},
     "Change the label stock of the document",
     &TMainForm::AChangeLabelTypeExecute},
};

// The grid sizes, by grid size index, in inches and in millimetres.
const char* const InchGridCaptions[GridSizeCount] = {"1/&32 inch", "1/1&6 inch", "1/&8 inch",
                                                     "1/&4 inch",  "1/&2 inch",  "&1 inch"};
const char* const MetricGridCaptions[GridSizeCount] = {"&2 mm",  "&5 mm",  "1&0 mm",
                                                       "&15 mm", "20 &mm", "25 mm"};
constexpr TCommand GridCommands[GridSizeCount] = {AGrid32, AGrid16, AGrid8, AGrid4, AGrid2, AGrid1};

// A panel selector button: the panels it shows and their name.
struct TPanelButtonSpec {
    uint32_t Panels;
    const char* Hint;
};

// The buttons of each panel selector page (page = layout 0..14).
std::vector<TPanelButtonSpec> PanelButtonsOf(TCardLayout layout) {
    switch (layout) {
    case TCardLayout::BifoldVertical:
    case TCardLayout::BifoldHorizontal: {
        const bool across = layout == TCardLayout::BifoldVertical;
        return {{1, "Front cover"},
                {2, across ? "Inside left" : "Inside top"},
                {4, across ? "Inside right" : "Inside bottom"},
                {8, "Back cover"},
                {9, "Outside"},
                {6, "Inside"}};
    }
    case TCardLayout::TrifoldVertical:
    case TCardLayout::TrifoldHorizontal: {
        const bool across = layout == TCardLayout::TrifoldVertical;
        return {{1, "Front cover"},   {2, across ? "Inside left" : "Inside top"},
                {4, "Inside middle"}, {8, across ? "Inside right" : "Inside bottom"},
                {16, "Inside flap"},  {32, "Back cover"},
                {49, "Outside"},      {14, "Inside"}};
    }
    case TCardLayout::QuadfoldVertical:
    case TCardLayout::QuadfoldHorizontal:
        return {{1, "Front cover"}, {2, "Inside left"}, {4, "Inside right"}, {8, "Back cover"},
                {9, "Outside"},     {6, "Inside"},      {15, "Entire card"}};
    case TCardLayout::CertificateLandscape:
    case TCardLayout::CertificatePortrait:
    case TCardLayout::Poster:
        return {{1, "Full page"}};
    case TCardLayout::BusinessCardConnected:
    case TCardLayout::BusinessCardSeparated10:
    case TCardLayout::BusinessCardSeparated8:
        return {{1, "Front of card"}};
    case TCardLayout::Envelope:
        return {{1, "Full envelope"}};
    default:
        return {};
    }
}

// A button shows the initials of the panels it names ("IL" for "Inside left"),
// the name itself in its tool tip and the status bar.
QString ButtonInitials(const QString& hint) {
    QString initials;
    for (const QString& word : hint.split(u' ', Qt::SkipEmptyParts))
        initials += word.front().toUpper();
    return initials;
}

// The id of a panel selector button in its group: its page and number.
int PanelButtonId(int page, int number) {
    return page * PanelButtonsPerPage + number;
}

// Tells of each release of the mouse on a tool button, with the keys held,
// before the button's click runs its action.
class TToolButtonWatch : public QObject {
public:
    TToolButtonWatch(QObject* parent, std::function<void(Qt::KeyboardModifiers)> onRelease)
        : QObject(parent), FOnRelease(std::move(onRelease)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                RunEventHandler(watched, [&] { FOnRelease(mouse->modifiers()); });
        }
        return false;
    }

private:
    std::function<void(Qt::KeyboardModifiers)> FOnRelease;
};

} // namespace

// ---- Actions and menus ----

void TMainForm::CreateCommandActions() {
    FObjectClipboard = std::make_unique<TObjectClipboard>();
    for (const TCommandSpec& spec : CommandSpecs) {
        auto* item = new QAction(QString::fromUtf8(spec.Caption), this);
        item->setObjectName(QString::fromLatin1(CommandName(spec.Command)));
        item->setCheckable(spec.Checkable);
        if (spec.Shortcut != QKeyCombination())
            item->setShortcut(QKeySequence(spec.Shortcut));
        item->setStatusTip(QString::fromUtf8(spec.Hint));
        connect(item, &QAction::triggered, this, [this, execute = spec.Execute] {
            RunEventHandler(this, [this, execute] { (this->*execute)(); });
        });
    }
    auto* gridGroup = new QActionGroup(this);
    for (int i = 0; i < GridSizeCount; ++i) {
        const char* caption = MetricMeasure ? MetricGridCaptions[i] : InchGridCaptions[i];
        auto* item = new QAction(QString::fromUtf8(caption), gridGroup);
        item->setObjectName(QString::fromLatin1(CommandName(GridCommands[i])));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this,
                [this, i] { RunEventHandler(this, [this, i] { AGridSizeExecute(i); }); });
    }
}

// Edit after File; Page and Object after View; Help last. The pop-up menu holds
// the object commands.
void TMainForm::CreateCommandMenus() {
    const auto command = [this](TCommand c) {
        return findChild<QAction*>(QString::fromLatin1(CommandName(c)));
    };
    MEdit = new QMenu(QStringLiteral("&Edit"), this);
    menuBar()->insertMenu(MView->menuAction(), MEdit);
    for (TCommand c : {ACut, ACopy, APaste, ADelete})
        MEdit->addAction(command(c));
    MEdit->addSeparator();
    MEdit->addAction(command(ASelectAll));

    MView->addSeparator();
    for (TCommand c : {APreviousObject, ANextObject, APreviousPage, ANextPage})
        MView->addAction(command(c));
    MView->addSeparator();
    MView->addAction(command(AShowFieldObjectAreas));
    CreateGridMenu();

    MPage = new QMenu(QStringLiteral("&Page"), this);
    menuBar()->insertMenu(MEvents->menuAction(), MPage);
    for (TCommand c : {AInsertNewPage, AAppendNewPage, ADeleteCurrentPage})
        MPage->addAction(command(c));
    MPage->addSeparator();
    MPage->addAction(command(AGoToPage));

    MObject = new QMenu(QStringLiteral("&Object"), this);
    menuBar()->insertMenu(MEvents->menuAction(), MObject);
    for (TCommand c : {ABringToFront, ASendToBack, AUpOneLevel, ADownOneLevel})
        MObject->addAction(command(c));
    MObject->addSeparator();
    for (TCommand c : {ALocked, ACenterHorizontally, ACenterVertically})
        MObject->addAction(command(c));
    MObject->addSeparator();
    MObject->addAction(command(ALinkTextObjects));
    MObject->addAction(command(AProperties));
    CreateToolMenu();

    MHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    for (TCommand c : {AContents, ATopicSearch, AHowToUseHelp})
        MHelp->addAction(command(c));
    // The help link items are put before this separator.
    MHelp->addSeparator()->setObjectName(QStringLiteral("MAboutSeparator"));
    MHelp->addAction(command(AAbout));

    for (TCommand c : {ACut, ACopy, APaste, ADelete})
        PopupMenu->addAction(command(c));
    PopupMenu->addSeparator();
    for (TCommand c : {ABringToFront, ASendToBack, AUpOneLevel, ADownOneLevel})
        PopupMenu->addAction(command(c));
    PopupMenu->addSeparator();
    for (TCommand c : {ALocked, ACenterHorizontally, ACenterVertically, AProperties})
        PopupMenu->addAction(command(c));
}

// The editing tools of the speed bar, for the keyboard as well: the pointer and
// the add tools, once there is an add tool to choose. Chosen here, a tool makes
// one object, as after a plain click on its button.
void TMainForm::CreateToolMenu() {
    if (FToolGroup->actions().size() <= 1)
        return;
    MObject->addSeparator();
    QMenu* tools = MObject->addMenu(QStringLiteral("&Add Objects"));
    tools->addActions(FToolGroup->actions());
    connect(tools, &QMenu::triggered, this, [this] { FStickyTool = false; });
}

void TMainForm::CreateGridMenu() {
    MGridSize = MView->addMenu(QStringLiteral("Grid Si&ze"));
    for (TCommand c : GridCommands)
        MGridSize->addAction(findChild<QAction*>(QString::fromLatin1(CommandName(c))));
}

// The panel selector (one page of buttons per layout), the page buttons and the
// page label, on a tool bar of their own under the speed bar; the clipboard
// commands join the speed bar.
void TMainForm::CreateViewPanel() {
    const auto command = [this](TCommand c) {
        return findChild<QAction*>(QString::fromLatin1(CommandName(c)));
    };
    command(ACut)->setIcon(ThemeIcon(QStringLiteral("edit-cut")));
    command(ACopy)->setIcon(ThemeIcon(QStringLiteral("edit-copy")));
    command(APaste)->setIcon(ThemeIcon(QStringLiteral("edit-paste")));
    command(ADelete)->setIcon(ThemeIcon(QStringLiteral("edit-delete")));
    SpeedBar->insertActions(AZoomOut, {command(ACut), command(ACopy), command(APaste), command(ADelete)});
    SpeedBar->insertSeparator(AZoomOut);

    addToolBarBreak();
    ViewPanel = addToolBar(QStringLiteral("ViewPanel"));
    ViewPanel->setObjectName(QStringLiteral("ViewPanel"));
    ViewPanel->setMovable(false);
    ViewPanel->setFloatable(false);
    PanelPages = new QStackedWidget(ViewPanel);
    PanelPages->setObjectName(QStringLiteral("PanelPages"));
    FPanelButtons = new QButtonGroup(this);
    FPanelButtons->setExclusive(true);
    // Only a click runs the handler: the update presses buttons without one.
    connect(FPanelButtons, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* button) {
        RunEventHandler(this, [this, button] { PanelClick(button); });
    });
    PanelPagesAction = ViewPanel->addWidget(PanelPages);
    ViewPanel->addSeparator();
    command(APreviousPage)->setIcon(ThemeIcon(QStringLiteral("go-previous")));
    command(ANextPage)->setIcon(ThemeIcon(QStringLiteral("go-next")));
    command(AGoToPage)->setIcon(ThemeIcon(QStringLiteral("go-jump")));
    ViewPanel->addActions({command(APreviousPage), command(ANextPage), command(AGoToPage)});
    LPage = new QLabel(ViewPanel);
    LPage->setObjectName(QStringLiteral("LPage"));
    LPage->setMinimumWidth(LPage->fontMetrics().horizontalAdvance(QStringLiteral("Page 000 of 000")));
    ViewPanel->addWidget(LPage);
    CreateColorButtons();
}

// The colour buttons of the text tool bar, after the text control's button bar.
void TMainForm::CreateColorButtons() {
    const auto button = [this](const char* name, const char* hint, void (TMainForm::*click)()) {
        auto* item = new QAction(QString::fromUtf8(hint), this);
        item->setObjectName(QString::fromLatin1(name));
        item->setStatusTip(QString::fromUtf8(hint));
        connect(item, &QAction::triggered, this,
                [this, click] { RunEventHandler(this, [this, click] { (this->*click)(); }); });
        return item;
    };
    BTextColor = button("BTextColor", "Text Color", &TMainForm::BTextColorClick);
    BTextColor->setIcon(ThemeIcon(QStringLiteral("format-text-color")));
    BBackgroundColor = button("BBackgroundColor", "Background Color", &TMainForm::BBackgroundColorClick);
    BBackgroundColor->setIcon(ThemeIcon(QStringLiteral("format-fill-color")));
}

// The tool buttons of the speed bar: released with Shift held, a tool stays
// chosen after it has made an object.
void TMainForm::WatchToolButtons() {
    for (int tool = tmEdit; tool <= tmField; ++tool) {
        QAction* item = ToolAction(tool);
        QWidget* button = item ? SpeedBar->widgetForAction(item) : nullptr;
        if (!button)
            continue;
        button->installEventFilter(new TToolButtonWatch(button, [this, tool](Qt::KeyboardModifiers keys) {
            BObjectMouseUp(tool, keys.testFlag(Qt::ShiftModifier));
        }));
    }
}

void TMainForm::BObjectMouseUp(int tool, bool shift) {
    // An object half made by a drag is dropped.
    if (DragObject()) {
        for (TCardForm* form : CardFormList())
            form->CancelDrag();
        SetDragObject(nullptr);
    }
    SetToolMode(tool);
    FStickyTool = shift;
}

// The selector's pages, one for each layout, are made when the panel is first
// wanted: their forty-odd buttons wait until a document needs them. All are made
// at once, so that the panel keeps the width of its widest page.
void TMainForm::MakePanelSelectorPages() {
    if (PanelPages->count() > 0)
        return;
    for (int layout = 0; layout <= int(TCardLayout::Envelope); ++layout)
        AddPanelSelectorPage(TCardLayout(layout));
}

void TMainForm::AddPanelSelectorPage(TCardLayout layout) {
    auto* page = new QWidget(PanelPages);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QString word = QString::fromUtf8(SDocumentWord).toLower();
    const std::vector<TPanelButtonSpec> buttons = PanelButtonsOf(layout);
    for (int number = 0; number < int(buttons.size()); ++number) {
        auto* button = new QToolButton(page);
        const QString name = QString::fromLatin1(LayoutButtonName(layout)) + QString::number(number);
        button->setObjectName(name);
        QString hint = QString::fromUtf8(buttons[number].Hint);
        // Every hint but the connected business cards' names the document by its word.
        if (layout != TCardLayout::BusinessCardConnected)
            hint.replace(QStringLiteral("card"), word);
        button->setText(ButtonInitials(hint));
        button->setToolTip(hint);
        button->setProperty("Tag", uint(buttons[number].Panels));
        button->setCheckable(true);
        button->setAutoRaise(true);
        FPanelButtons->addButton(button, PanelButtonId(int(layout), number));
        row->addWidget(button);
    }
    row->addStretch();
    PanelPages->addWidget(page);
}

QAbstractButton* TMainForm::PanelButton(const QString& name) {
    if (!PanelPages)
        return nullptr;
    MakePanelSelectorPages();
    return PanelPages->findChild<QAbstractButton*>(name);
}

void TMainForm::PanelClick(QAbstractButton* button) {
    TCardForm* form = CommandForm();
    if (!form || !button)
        return;
    form->SetShownPanels(button->property("Tag").toUInt());
    StatusPanel(0)->setText(button->toolTip());
}

// ---- Handlers ----

TCardForm* TMainForm::CommandForm() const {
    TCardForm* form = PopupMenu && PopupMenu->Choosing() ? PopupMenu->Form() : ActiveCardFormWindow();
    return form && form->Card() ? form : nullptr;
}

void TMainForm::WithCommandForm(const std::function<void(TCardForm&)>& command) {
    if (TCardForm* form = CommandForm())
        command(*form);
}

// While a table's cell is edited, Cut, Copy and Paste work on the cell's text
// through the clipboard; otherwise on the selected objects.
void TMainForm::ACutExecute() {
    if (TInplaceEdit* editor = ActiveCellEditor()) {
        editor->cut();
        return;
    }
    ACopyExecute();
    ADeleteExecute();
}

void TMainForm::ACopyExecute() {
    if (TInplaceEdit* editor = ActiveCellEditor()) {
        editor->copy();
        return;
    }
    WithCommandForm([&](TCardForm& form) { FObjectClipboard->Copy(form); });
}

void TMainForm::APasteExecute() {
    if (TInplaceEdit* editor = ActiveCellEditor()) {
        editor->paste();
        return;
    }
    WithCommandForm([&](TCardForm& form) { FObjectClipboard->Paste(form); });
}

// While a table's cell is edited, Delete removes the cell's selected text, as
// Cut does, and never the table the user is typing in.
void TMainForm::ADeleteExecute() {
    if (TInplaceEdit* editor = ActiveCellEditor()) {
        editor->textCursor().removeSelectedText();
        return;
    }
    WithCommandForm([&](TCardForm& form) { DeleteSelection(form, *this); });
}

void TMainForm::ASelectAllExecute() {
    WithCommandForm([&](TCardForm& form) { SelectAll(form); });
}

void TMainForm::ABringToFrontExecute() {
    WithCommandForm([&](TCardForm& form) { BringToFront(form); });
}

void TMainForm::ASendToBackExecute() {
    WithCommandForm([&](TCardForm& form) { SendToBack(form); });
}

void TMainForm::AUpOneLevelExecute() {
    WithCommandForm([&](TCardForm& form) { UpOneLevel(form); });
}

void TMainForm::ADownOneLevelExecute() {
    WithCommandForm([&](TCardForm& form) { DownOneLevel(form); });
}

// The cursor follows the new lock at once: the window handles the pointer's
// place as a move without keys.
void TMainForm::ALockedExecute() {
    TCardForm* form = CommandForm();
    if (!form || form->Selection().Count() == 0)
        return;
    SetLockedChecked(ToggleLocked(*form));
    QWidget* surface = form->DTPWindow()->Canvas()->Surface();
    const QPoint at = surface->mapFromGlobal(QCursor::pos());
    const TPoint p = form->DTPWindow()->Canvas()->DeviceToLogical(TPoint{at.x(), at.y()});
    form->DTPWindowMouseMove(nullptr, 0, p.X, p.Y);
}

void TMainForm::ACenterHorizontallyExecute() {
    WithCommandForm([&](TCardForm& form) { CenterSelection(form, true); });
}

void TMainForm::ACenterVerticallyExecute() {
    WithCommandForm([&](TCardForm& form) { CenterSelection(form, false); });
}

// The dialog may outlive the window (it closes meanwhile): the object is touched
// afterwards only while its window still selects it.
void TMainForm::APropertiesExecute() {
    QPointer<TCardForm> form = CommandForm();
    if (!form || form->Selection().Count() == 0)
        return;
    TCardObject* obj = form->Selection().GetItem(0);
    if (obj->EditProperties() && form && form->Selection().IndexOf(obj) >= 0)
        obj->BeginEdit();
}

void TMainForm::ANextObjectExecute() {
    WithCommandForm([&](TCardForm& form) { SelectNextObject(form, true); });
}

void TMainForm::APreviousObjectExecute() {
    WithCommandForm([&](TCardForm& form) { SelectNextObject(form, false); });
}

void TMainForm::ALinkTextObjectsExecute() {
    SetToolMode(tmLinkSource);
}

void TMainForm::AInsertNewPageExecute() {
    WithCommandForm([&](TCardForm& form) { InsertNewPage(form, false); });
}

void TMainForm::AAppendNewPageExecute() {
    WithCommandForm([&](TCardForm& form) { InsertNewPage(form, true); });
}

// The question is asked about the window active now; should that window close
// while it is open, the answer changes nothing, in no other window either.
void TMainForm::ADeleteCurrentPageExecute() {
    QPointer<TCardForm> form = CommandForm();
    if (!form || !Confirm(QString::fromUtf8(SDeleteCurrentPage)) || !form)
        return;
    DeleteCurrentPage(*form, *this);
}

void TMainForm::ANextPageExecute() {
    WithCommandForm([&](TCardForm& form) { StepPage(form, 1); });
}

void TMainForm::APreviousPageExecute() {
    WithCommandForm([&](TCardForm& form) { StepPage(form, -1); });
}

void TMainForm::AGoToPageExecute() {
    QPointer<TCardForm> form = CommandForm();
    if (!form)
        return;
    TNumberDialog dialog;
    dialog.SetCaption(QStringLiteral("Go To Page"));
    dialog.SetPrompt(QStringLiteral("Page number to go to:"));
    dialog.SetLow(1);
    dialog.SetHigh(form->Card()->Count());
    dialog.SetValue(form->CurrentPage() + 1);
    dialog.SetUseDefault(true);
    if (!dialog.Execute() || !form || !form->Card())
        return;
    const int index = dialog.Value() - 1;
    if (index == form->CurrentPage() || index < 0 || index >= form->Card()->Count())
        return;
    form->ClearSelection();
    form->SetCurrentPage(index);
    form->RepaintPageView();
}

void TMainForm::AGridSizeExecute(int index) {
    FSettings.View.GridSizeIndex = std::clamp(index, 0, GridSizeCount - 1);
    UpdateGridMetrics();
    RepaintAllWindows();
}

void TMainForm::AShowFieldObjectAreasExecute() {
    PublishEditingAids();
    RepaintAllWindows();
}

// The text control of the frame being edited in the active window: the control
// that has the window's focus; null when none does.
TTXTextControl* TMainForm::ActiveTextControl() const {
    TCardForm* form = CommandForm();
    return form ? qobject_cast<TTXTextControl*>(form->focusWidget()) : nullptr;
}

TInplaceEdit* TMainForm::ActiveCellEditor() const {
    if (PopupMenu && PopupMenu->Choosing())
        return nullptr;
    TCardForm* form = CommandForm();
    auto* editor = form ? qobject_cast<TInplaceEdit*>(form->focusWidget()) : nullptr;
    return editor && editor->isVisible() ? editor : nullptr;
}

void TMainForm::BTextColorClick() {
    ChooseTextControlColor(false);
}

void TMainForm::BBackgroundColorClick() {
    ChooseTextControlColor(true);
}

// The colour dialog starts at the selection's colour, or at black text (a white
// background) where the selection has several. The control may go while the
// dialog is open.
void TMainForm::ChooseTextControlColor(bool background) {
    QPointer<TTXTextControl> control = ActiveTextControl();
    if (!control)
        return;
    TColor color = background ? control->TextBkColor() : control->ForeColor();
    if (color == TTXTextControl::NoSingleColor)
        color = background ? clWhite : clBlack;
    const QColor chosen = QColorDialog::getColor(ColorToQColor(color), this);
    if (!chosen.isValid() || !control)
        return;
    control->hide();
    if (background)
        control->SetTextBkColor(QColorToColor(chosen));
    else
        control->SetForeColor(QColorToColor(chosen));
    control->show();
    control->setFocus();
}

void TMainForm::AContentsExecute() {
    ShowHelpContents();
}

void TMainForm::ATopicSearchExecute() {
    ShowHelpContents();
}

void TMainForm::AHowToUseHelpExecute() {
    ShowHelpOnHelp();
}

void TMainForm::AAboutExecute() {
    TAboutForm dialog(this);
    dialog.exec();
}

} // namespace brevanto
