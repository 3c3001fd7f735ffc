#include "editor/app/Main.h"

#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardTypeQuestion.h"
#include "carddoc/EditingAids.h"
#include "carddoc/TemplateTable.h"
#include "editor/app/MdiCascade.h"
#include "editor/common/DamagedFile.h"
#include "editor/document/CardWin.h"
#include "editor/document/Cursors.h"
#include "editor/document/TextFrameTools.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ToolMode.h"
#include "editor/events/EventFile.h"
#include "editor/events/EventMsg.h"
#include "editor/events/EventsForm.h"
#include "editor/events/ReminderSchedule.h"
#include "editor/newdoc/Wizard.h"
#include "editor/tools/ToolsCommands.h"
#include "editor/web/WebCommands.h"
#include "foundation/canvas/DTPWin.h"
#include "foundation/database/Address.h"
#include "foundation/dialogs/LastUsed.h"
#include "foundation/dialogs/WaitDialog.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/utilities/FileNameRoutines.h"
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/Application.h"
#include "foundation/winutil/ComponentTexts.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "foundation/winutil/ThemeIcons.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/gdi/Bitmap.h"
#include "platform/image/LazyIconEngine.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/PrinterSetupDialog.h"
#include "platform/richtext/TXButtonBar.h"
#include "platform/richtext/TXRuler.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/UserFolders.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

namespace brevanto {

namespace {

// The editor's part in editing text frames, served while a main window is.
TTextFrameTools MainTextFrameTools;

// The height of each tool bar.
constexpr int ToolBarHeight = 33;
// The main window's size when it is not maximized.
constexpr int MainFormWidth = 640;
constexpr int MainFormHeight = 452;
// The Window menu numbers its first nine windows with their mnemonics.
constexpr int NumberedWindowItems = 9;
// The add tools in the order of their buttons.
constexpr int AddToolOrder[] = {tmText,    tmHeadline, tmPicture, tmLine, tmRectangle, tmRRectangle,
                                tmEllipse, tmBarCode,  tmComb,    tmGrid, tmField};

} // namespace

// The required-files check of the main window: a missing file makes the form end
// the program instead of its event loop.
class TMainForm::TMainFileList : public TFileList {
public:
    explicit TMainFileList(TMainForm& form) : TFileList(&form), FForm(form) {}

protected:
    void RequestTerminate() override { FForm.FTerminateRequested = true; }

private:
    TMainForm& FForm;
};

// ---- Life ----

TMainForm::TMainForm(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), FArguments(arguments) {
    PlaceOnScreen();
    FMdiArea = new QMdiArea(this);
    setCentralWidget(FMdiArea);
    FHiddenCanvas = new TZoomableCanvas(this);
    FHiddenCanvas->hide();
    FLastUsed = new TLastUsed(this);
    FFileList = new TMainFileList(*this);
    FWaitDialog = new TWaitDialog(this);
    FWaitDialog->SetMessage(QString::fromUtf8(SCheckingTemplates));
    FWaitDialog->SetNoCancel(true);
    FPrintDialog = std::make_unique<TPrintDialog>(this);
    SetNewDocumentWizardFactory(MakeWizardForm);
    MainForm = this;
    SetTextFrameEditing(&MainTextFrameTools);
    try {
        FormCreate();
    } catch (...) {
        MainForm = nullptr;
        SetTextFrameEditing(nullptr);
        throw;
    }
}

TMainForm::~TMainForm() {
    // The document windows go first, while the card model can still reach the
    // main window through MainForm.
    qDeleteAll(FMdiArea->subWindowList());
    FormDestroy();
    // A halted start-up leaves the settings file as it was.
    if (!FHalted)
        RunEventHandler(this, [this] { FLastUsed->SaveToIni(); });
    if (MainForm == this) {
        MainForm = nullptr;
        SetEditingAids(TEditingAids());
        SetTextFrameEditing(nullptr);
    }
}

// The window starts maximized; its normal size, 640 x 452 or the screen's
// available area when that is smaller, lies in the middle of that area.
void TMainForm::PlaceOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, MainFormWidth, MainFormHeight);
    const QSize size = QSize(MainFormWidth, MainFormHeight).boundedTo(area.size());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
    setWindowState(windowState() | Qt::WindowMaximized);
}

// No hourglass while the window is made: no window of the program shows yet, and
// the platform would read the cursor theme for it before the window can appear.
void TMainForm::FormCreate() {
    setWindowTitle(QGuiApplication::applicationDisplayName());
    CheckRequiredFiles();
    SetUpFileNames();
    CreateStatusBar();
    CreateActions();
    CreateDocumentDialogs();
    CreateMenus();
    CreateTypeCommands();
    CreateToolBars();
    CreateMergeCommands();
    FWebCommands = new TWebCommands(*this);
    BindCommandActions();
    FDueReminders.clear();
    FPictureFolder = FClipArtFolder;
    LoadSettings();
    // The tool commands' link items come from the settings.
    FTools->AddToMenus(MFile, MTools, MHelp);
    FTools->AddToToolBar(ButtonBar);
    FEventTable = LoadEventFile(FEventFileName);
    FReminderSchedule = new TReminderSchedule([this] { CheckEventReminders(); }, this);
    LoadTemplates();
    EnableButtonBar(TXButtonBar, false);
    FSettingsLoaded = true;
    AAutoSaveChange(nullptr);
    WatchIdle();
    UpdateWindowActions();
    connect(FMdiArea, &QMdiArea::subWindowActivated, this,
            [this] { RunEventHandler(this, [this] { UpdateWindowActions(); }); });
    connect(FMdiArea, &QMdiArea::subWindowActivated, this,
            [this] { RunEventHandler(this, [this] { UpdateMergeCommands(); }); });
}

void TMainForm::Halt() {
    FHalted = true;
    FTerminateRequested = true;
}

void TMainForm::CheckRequiredFiles() {
    FFileList->SetDirectory(ProgramDir);
    FFileList->SetFiles(RequiredEditorFiles);
    FFileList->Check();
}

void TMainForm::SetUpFileNames() {
    FIniFileName = EditorIniFileName();
    FLastUsed->SetIniFile(FIniFileName);
    // What the user changes lives in the user's own folders, which start as
    // copies of what ships in the program folder; the program folder is only read.
    const QString userData = UserDataFolder();
    FEventFileName = SeededUserFile(userData, QString::fromUtf8(EventFileBaseName), ProgramDir);
    const bool templatesSeeded = QFileInfo::exists(QDir(userData).filePath(QStringLiteral("Template")));
    FTemplateFolder = SeededUserFolder(userData, QStringLiteral("Template"), ProgramDir);
    // The shipped catalogue describes the shipped templates: it is taken only
    // with them.
    FTemplateFileName = templatesSeeded
                            ? QDir(userData).filePath(QStringLiteral("Template.dat"))
                            : SeededUserFile(userData, QStringLiteral("Template.dat"), ProgramDir);
    FClipArtFolder = ForcePath(QStringLiteral("ClipArt"), ProgramDir);
}

void TMainForm::CreateStatusBar() {
    auto* bar = new QStatusBar(this);
    setStatusBar(bar);
    for (int i = 0; i < 2; ++i) {
        FStatusPanels[i] = new QLabel(bar);
        FStatusPanels[i]->setAlignment(Qt::AlignCenter);
        FStatusPanels[i]->setFrameShape(QFrame::Panel);
        FStatusPanels[i]->setFrameShadow(QFrame::Sunken);
    }
    FStatusPanels[0]->setFixedWidth(96);
    bar->addWidget(FStatusPanels[0]);
    bar->addWidget(FStatusPanels[1], 1);
}

void TMainForm::LoadSettings() {
    FSettings = LoadEditorSettings(FIniFileName, *FLastUsed);
    SetAddressBookLocation(FSettings.AddressBook);
    FAutoSaveTimer->setInterval(FSettings.AutoSaveInterval);
    ApplyViewSettings();
    UpdateGridMetrics();
}

void TMainForm::ApplyViewSettings() {
    AShowGrid->setChecked(FSettings.View.GridOn);
    ASnapToGrid->setChecked(FSettings.View.GridSnapTo);
    AShowRulers->setChecked(FSettings.View.RulersOn);
    Action(TCommand::AShowFieldObjectAreas)->setChecked(FSettings.View.FieldObjectAreasOn);
    PublishEditingAids();
}

// A catalogue of an old version (EAbort) is made anew from the folder. A damaged
// one is reported, kept beside under another name and made anew as well, so that
// it cannot stop every later start.
void TMainForm::LoadTemplates() {
    RegisterTemplateClasses();
    // The catalogue is checked against the folder once the window is up.
    FTemplateTable = ReadTemplateFile();
    if (!FTemplateTable)
        FTemplateTable = std::make_unique<TTemplateTable>(TTemplateTable::Unscanned);
}

std::unique_ptr<TTemplateTable> TMainForm::ReadTemplateFile() {
    if (!QFileInfo::exists(FTemplateFileName))
        return nullptr;
    try {
        return LoadObjectFileAs<TTemplateTable>(FTemplateFileName);
    } catch (const EAbort&) {
        return nullptr;
    } catch (const std::exception&) {
        ErrorBox(QString::fromUtf8(SErrorReadingTemplateFile));
        KeepDamagedFile(FTemplateFileName);
        return nullptr;
    }
}

void TMainForm::FormDestroy() {
    // A halted start-up leaves the settings file as it was.
    if (FSettingsLoaded && !FHalted)
        SaveSettings();
    if (FPrinterSetUp)
        RunEventHandler(this, [this] { Printer().SetOrientation(FSavedPrinterOrientation); });
    FDueReminders.clear();
}

void TMainForm::SaveSettings() {
    FSettings.View.GridOn = AShowGrid->isChecked();
    FSettings.View.GridSnapTo = ASnapToGrid->isChecked();
    FSettings.View.RulersOn = AShowRulers->isChecked();
    FSettings.View.FieldObjectAreasOn = Action(TCommand::AShowFieldObjectAreas)->isChecked();
    PublishEditingAids();
    FSettings.AutoSaveInterval = FAutoSaveTimer->interval();
    FSettings.AddressBook = AddressBookLocation();
    RunEventHandler(this, [this] { SaveEditorSettings(FIniFileName, FSettings); });
}

// ---- Actions and menus ----

void TMainForm::CreateActions() {
    auto action = [this](const char* caption, void (TMainForm::*execute)(), bool checkable = false) {
        auto* item = new QAction(QString::fromUtf8(caption), this);
        item->setCheckable(checkable);
        connect(item, &QAction::triggered, this,
                [this, execute] { RunEventHandler(this, [=, this] { (this->*execute)(); }); });
        return item;
    };
    AZoomIn = action("Zoom &In\t+", &TMainForm::AZoomInExecute);
    AZoomOut = action("Zoom &Out\t-", &TMainForm::AZoomOutExecute);
    AShowGrid = action("Show &Grid", &TMainForm::AShowGridExecute, true);
    ASnapToGrid = action("Snap &To Grid", &TMainForm::ASnapToGridExecute, true);
    connect(ASnapToGrid, &QAction::toggled, this, [this] { PublishEditingAids(); });
    AShowRulers = action("Show &Rulers", &TMainForm::AShowRulersExecute, true);
    AEventDatabase = action("Event &Database...", &TMainForm::AEventDatabaseExecute);
    AMessages = action("&Messages...", &TMainForm::AMessagesExecute);
    AMinimizeAll = action("&Minimize All", &TMainForm::AMinimizeAllExecute);
    CreateFileActions();
    AExit = new QAction(QStringLiteral("E&xit"), this);
    connect(AExit, &QAction::triggered, this, &QWidget::close);
    ACascade = action("&Cascade", &TMainForm::ACascadeExecute);
    ATile = new QAction(QStringLiteral("&Tile"), this);
    connect(ATile, &QAction::triggered, FMdiArea, &QMdiArea::tileSubWindows);
    AArrangeIcons = action("&Arrange Icons", &TMainForm::AArrangeIconsExecute);
    CreateToolActions();
    FTools = new TToolsCommands(*this);
    CreateCommandActions();
}

// The pointer and the add tools of the kinds that have registered theirs: one of
// them is chosen at a time.
void TMainForm::CreateToolActions() {
    FToolGroup = new QActionGroup(this);
    AEditObjects = new QAction(QStringLiteral("&Stop Adding Objects"), FToolGroup);
    AEditObjects->setStatusTip(QStringLiteral("Stop adding objects: select, move and resize them"));
    AEditObjects->setCheckable(true);
    AEditObjects->setChecked(true);
    AEditObjects->setIcon(ThemeIcon(QStringLiteral("edit-select"), QStyle::SP_ArrowUp));
    connect(AEditObjects, &QAction::triggered, this,
            [this] { RunEventHandler(this, [this] { AEditObjectsExecute(); }); });
    for (int tool : AddToolOrder) {
        const TObjectClass* objectClass = ObjectClassOf(tool);
        if (!objectClass)
            continue;
        auto* item = new QAction(objectClass->Caption, FToolGroup);
        item->setCheckable(true);
        // The button shows the cursor the tool draws with, drawn when first shown.
        item->setIcon(LazyIcon(QString(), [tool] { return QIcon(ScreenCursor(ToolCursors[tool]).pixmap()); }));
        connect(item, &QAction::triggered, this,
                [this, tool] { RunEventHandler(this, [this, tool] { SetToolMode(tool); }); });
        FAddToolActions[tool] = item;
    }
}

QAction* TMainForm::ToolAction(int tool) const {
    if (tool == tmEdit)
        return AEditObjects;
    return IsAddTool(tool) ? FAddToolActions[tool] : nullptr;
}

// The pop-up menu holds the object commands; they join it as they are built, and
// an empty menu does not show.
void TMainForm::CreatePopupMenu() {
    PopupMenu = new TObjectPopupMenu(this);
}

void TMainForm::PopupObjectMenu(TCardForm& form, const QPoint& globalPos) {
    if (!PopupMenu->isEmpty())
        PopupMenu->PopupFor(form, globalPos);
}

void TMainForm::AEditObjectsExecute() {
    AEditObjects->setChecked(true);
    SetToolMode(tmEdit);
    FStickyTool = false;
}

void TMainForm::CreateMenus() {
    MFile = menuBar()->addMenu(QStringLiteral("&File"));
    // A recently used file too long for the menu shows whole in its tool tip.
    MFile->setToolTipsVisible(true);
    MFile->addAction(ANew);
    MFile->addAction(AOpen);
    MFile->addAction(AClose);
    MFile->addAction(ASave);
    MFile->addAction(ASaveAs);
    MFile->addAction(ASaveAsTemplate);
    MFile->addSeparator();
    MFile->addAction(APrint);
    MFile->addAction(APrintSetup);
    // The recently used files come after the commands, above Exit.
    FLastUsed->SetInsertBefore(MFile->addSeparator());
    MFile->addAction(AExit);
    FLastUsed->SetMenu(MFile);
    FLastUsed->OnClick = [this](QObject*, const QString& fileName) { LastUsedClick(fileName); };
    FLastUsed->SetClearCaption(QStringLiteral("Clear File &List"));
    FLastUsed->SetHint(QStringLiteral("Open a previously opened document"));
    FLastUsed->SetHelpContext(120);

    MView = menuBar()->addMenu(QStringLiteral("&View"));
    MView->addAction(AZoomOut);
    MView->addAction(AZoomIn);
    MView->addSeparator();
    MView->addAction(AShowGrid);
    MView->addAction(ASnapToGrid);
    MView->addAction(AShowRulers);

    MEvents = menuBar()->addMenu(QStringLiteral("Eve&nts"));
    MEvents->addAction(AEventDatabase);
    MEvents->addAction(AMessages);

    MTools = menuBar()->addMenu(QStringLiteral("&Tools"));
    MAutoSave = MTools->addMenu(QStringLiteral("&AutoSave"));
    MAutoSave->addActions(FAutoSaveGroup->actions());

    MWindow = menuBar()->addMenu(QStringLiteral("&Window"));
    MWindow->addAction(ACascade);
    MWindow->addAction(ATile);
    MWindow->addAction(AArrangeIcons);
    MWindow->addAction(AMinimizeAll);
    connect(MWindow, &QMenu::aboutToShow, this,
            [this] { RunEventHandler(this, [this] { UpdateWindowList(); }); });
    CreatePopupMenu();
    CreateCommandMenus();
}

void TMainForm::CreateToolBars() {
    auto bar = [this](const char* name) {
        QToolBar* toolBar = addToolBar(QString::fromUtf8(name));
        toolBar->setObjectName(QString::fromUtf8(name));
        toolBar->setMovable(false);
        toolBar->setFloatable(false);
        toolBar->setMinimumHeight(ToolBarHeight);
        toolBar->setIconSize(QSize(24, 24));
        return toolBar;
    };
    ANew->setIcon(ThemeIcon(QStringLiteral("document-new"), QStyle::SP_FileIcon));
    AOpen->setIcon(ThemeIcon(QStringLiteral("document-open"), QStyle::SP_DialogOpenButton));
    ASave->setIcon(ThemeIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton));
    APrint->setIcon(ThemeIcon(QStringLiteral("document-print")));
    AZoomOut->setIcon(ThemeIcon(QStringLiteral("zoom-out")));
    AZoomIn->setIcon(ThemeIcon(QStringLiteral("zoom-in")));
    SpeedBar = bar("SpeedBar");
    SpeedBar->addActions({ANew, AOpen, ASave});
    SpeedBar->addSeparator();
    SpeedBar->addAction(APrint);
    SpeedBar->addSeparator();
    SpeedBar->addActions({AZoomOut, AZoomIn});
    Pct = new QLabel(SpeedBar);
    Pct->setObjectName(QStringLiteral("Pct"));
    Pct->setMinimumWidth(Pct->fontMetrics().horizontalAdvance(QStringLiteral("0000%")));
    Pct->setAlignment(Qt::AlignCenter);
    SpeedBar->addWidget(Pct);
    // The pointer has a button once there is an add tool to choose instead.
    if (FToolGroup->actions().size() > 1) {
        SpeedBar->addSeparator();
        SpeedBar->addActions(FToolGroup->actions());
        WatchToolButtons();
    }
    // The speed bar ends with its help button.
    if (QAction* help = findChild<QAction*>(QString::fromLatin1(CommandName(TCommand::AContents)))) {
        help->setIcon(ThemeIcon(QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton));
        SpeedBar->addSeparator();
        SpeedBar->addAction(help);
    }
    CreateViewPanel();

    addToolBarBreak();
    ButtonBar = bar("ButtonBar");
    TXButtonBar = new TTXButtonBar(ButtonBar);
    ButtonBar->addWidget(TXButtonBar);
    ButtonBar->addActions({BTextColor, BBackgroundColor});

    addToolBarBreak();
    RulerBar = bar("RulerBar");
    TXRuler = new TTXRuler(RulerBar);
    RulerBar->addWidget(TXRuler);
    RulerBar->hide();
}

void TMainForm::EnableTextButtons(bool enable) {
    EnableButtonBar(TXButtonBar, enable);
    RulerBar->setVisible(enable);
}

void TMainForm::EnableButtonBar(QWidget* bar, bool enable) {
    for (QWidget* child : bar->findChildren<QWidget*>())
        child->setEnabled(enable);
}

void TMainForm::UpdateWindowList() {
    for (QAction* item : FWindowListItems) {
        MWindow->removeAction(item);
        item->deleteLater();
    }
    FWindowListItems.clear();
    const QList<QMdiSubWindow*> windows = FMdiArea->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    FWindowListItems.append(MWindow->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        QString caption = window->widget()->windowTitle();
        caption.replace(u'&', QStringLiteral("&&"));
        // Mnemonics 1 to 9 only: a tenth window's "&1" would be the first one's again.
        const QString number =
            i < NumberedWindowItems ? QStringLiteral("&%1").arg(i + 1) : QString::number(i + 1);
        QAction* item = MWindow->addAction(QStringLiteral("%1 %2").arg(number, caption));
        item->setCheckable(true);
        item->setChecked(window == FMdiArea->activeSubWindow());
        connect(item, &QAction::triggered, FMdiArea, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (window)
                FMdiArea->setActiveSubWindow(window);
        });
        FWindowListItems.append(item);
    }
}

void TMainForm::UpdateWindowActions() {
    ActionManagerUpdate();
    if (FTools)
        FTools->UpdateActions();
}

void TMainForm::AZoomInExecute() {
    if (TCardForm* form = ActiveCardFormWindow())
        form->SetZoomIndex(form->ZoomIndex() + 1);
    UpdateWindowActions();
}

void TMainForm::AZoomOutExecute() {
    if (TCardForm* form = ActiveCardFormWindow())
        form->SetZoomIndex(form->ZoomIndex() - 1);
    UpdateWindowActions();
}

void TMainForm::ZoomInIfEnabled() {
    UpdateWindowActions();
    if (AZoomIn->isEnabled())
        AZoomInExecute();
}

void TMainForm::ZoomOutIfEnabled() {
    UpdateWindowActions();
    if (AZoomOut->isEnabled())
        AZoomOutExecute();
}

void TMainForm::AShowGridExecute() {
    RepaintAllWindows();
}

void TMainForm::ASnapToGridExecute() {}

void TMainForm::AShowRulersExecute() {
    for (TCardForm* form : CardFormList())
        form->DTPWindow()->SetShowRulers(AShowRulers->isChecked());
}

// An event the calendar added or changed that is due shows in the reminders.
void TMainForm::AEventDatabaseExecute() {
    {
        TEventsForm form(*FEventTable, this);
        form.Clock = [this] { return FReminderSchedule->Today(); };
        form.exec();
    }
    CheckEventReminders();
}

void TMainForm::AMessagesExecute() {
    {
        const TReminderSchedule::TShowing showing(*FReminderSchedule);
        TMessagesForm form(*FEventTable, FDueReminders, this);
        form.exec();
        FReminderSchedule->MarkShown(FDueReminders);
    }
    // An event moved or deleted there changes when the next one falls due.
    FReminderSchedule->ScheduleNext(*FEventTable);
}

void TMainForm::ACascadeExecute() {
    CascadeSubWindows(*FMdiArea);
}

// The minimized document windows line up along the bottom of the area, left to right.
void TMainForm::AArrangeIconsExecute() {
    int left = 0;
    for (QMdiSubWindow* window : FMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized())
            continue;
        window->move(left, FMdiArea->viewport()->height() - window->height());
        left += window->width();
    }
}

void TMainForm::AMinimizeAllExecute() {
    const QList<QMdiSubWindow*> windows = FMdiArea->subWindowList();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->showMinimized();
}

// The grid menu checks the grid size and shows it after its caption.
void TMainForm::UpdateGridMetrics() {
    const int index = FSettings.View.GridSizeIndex;
    FGridSpacing = GridSpacingOf(index, ScreenPixelsPerInch(), MetricMeasure);
    const TCommand grids[GridSizeCount] = {TCommand::AGrid32, TCommand::AGrid16, TCommand::AGrid8,
                                           TCommand::AGrid4,  TCommand::AGrid2,  TCommand::AGrid1};
    for (int i = 0; i < GridSizeCount; ++i) {
        QAction* item = findChild<QAction*>(QString::fromLatin1(CommandName(grids[i])));
        if (!item)
            continue;
        item->setChecked(i == index);
        if (i == index && MGridSize)
            MGridSize->setTitle(Format(QStringLiteral("Grid Si&ze\t%s"), {StripMenuChars(item->text())}));
    }
    PublishEditingAids();
}

// The model snaps placed objects and shows form fields' areas as the View menu
// says.
void TMainForm::PublishEditingAids() {
    TEditingAids aids;
    aids.SnapStep = ASnapToGrid->isChecked() ? FGridSpacing : 0;
    aids.FieldObjectAreas = Action(TCommand::AShowFieldObjectAreas)->isChecked();
    SetEditingAids(aids);
}

bool TMainForm::ShowRulersChecked() const {
    return AShowRulers->isChecked();
}

bool TMainForm::ShowGridChecked() const {
    return AShowGrid->isChecked();
}

bool TMainForm::SnapToGridChecked() const {
    return ASnapToGrid->isChecked();
}

void TMainForm::SetLockedChecked(bool checked) {
    if (QAction* locked = Action(TCommand::ALocked))
        locked->setChecked(checked);
}

// ---- Services ----

QAction* TMainForm::LinkPropertiesAction() const {
    return FTools ? FTools->AWebLinkProps : nullptr;
}

QString TMainForm::GetTemplatePath(const QString& fileName) const {
    return ForcePath(fileName, FTemplateFolder);
}

void TMainForm::RunWaitDialog(const std::function<void()>& work) {
    FWaitDialog->OnWait = [&work](QObject*) { work(); };
    FWaitDialog->Execute();
    FWaitDialog->OnWait = nullptr;
}

void TMainForm::ReportUnreadableTemplate(const QString& fileName, const QString& movedTo) {
    const QString where = movedTo.isEmpty() ? QString::fromUtf8(STemplateNotMoved)
                                            : Format(QString::fromUtf8(STemplateMovedAside), {movedTo});
    WarningBox(Format(QString::fromUtf8(SErrorReadingTemplate), {fileName}) + u'\n' + where);
}

// ---- Events calendar ----

// Reminders the user closed stay quiet until the next start; an event that
// falls due later, or that the calendar added or changed, opens the box again.
void TMainForm::CheckEventReminders() {
    // After the shut-down wrote the calendar there is none to remind of.
    if (!FEventTable)
        return;
    FDueReminders = DueReminders(*FEventTable, FReminderSchedule->Today());
    if (FReminderSchedule->HasUnshown(FDueReminders))
        AMessagesExecute();
    else
        FReminderSchedule->ScheduleNext(*FEventTable);
}

// ---- Window events ----

void TMainForm::FormShow() {
    UpdateGridMetrics();
}

// The documents of the command line open and the due reminders show once per
// start, the first time the main window becomes active; later activations (the
// focus coming back from another program or a dialog) do nothing more.
void TMainForm::FormActivate() {
    if (FTerminateRequested || FActivated)
        return;
    FActivated = true;
    // A document that fails to open, and the reminders, show over a window that
    // has painted itself: a shown window that has not yet done so does the work
    // after its first paint.
    if (isVisible() && !FPainted)
        FActivationWorkPending = true;
    else
        RunActivationWork();
}

void TMainForm::RunActivationWork() {
    FActivationWorkPending = false;
    FActivationWorkBegun = true;
    if (!SetUpPrinter())
        return;
    if (FTemplateTable)
        FTemplateTable->Refresh();
    OpenCommandLineDocuments();
    CheckEventReminders();
}

void TMainForm::FormCloseQuery(bool& canClose) {
    canClose = !Printer().Printing();
    if (!canClose)
        InformationBox(QString::fromUtf8(SExitWhilePrinting));
}

void TMainForm::FormClose() {
    SaveTables();
}

// A table that cannot be written is reported; the shut-down goes on.
void TMainForm::SaveTables() {
    if (FEventTable) {
        SaveEventFile(FEventFileName, *FEventTable);
        FEventTable.reset();
    }
    if (FTemplateTable) {
        if (FTemplateTable->Modified()) {
            try {
                SaveObjectFile(FTemplateFileName, FTemplateTable.get());
            } catch (const std::exception& e) {
                ErrorBox(MessageWithReason(QString::fromUtf8(SErrorWritingTemplateFile), e));
            }
        }
        FTemplateTable.reset();
    }
}

bool TMainForm::event(QEvent* event) {
    if (event->type() == QEvent::Paint && !FPainted) {
        FPainted = true;
        if (FActivationWorkPending)
            QTimer::singleShot(0, this, [this] { RunEventHandler(this, [this] { RunActivationWork(); }); });
    }
    if (event->type() == QEvent::WindowActivate)
        RunEventHandler(this, [this] { FormActivate(); });
    else if (event->type() == QEvent::StatusTip)
        FStatusPanels[1]->setText(static_cast<QStatusTipEvent*>(event)->tip());
    return QMainWindow::event(event);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    RunEventHandler(this, [this] { FormShow(); });
    // Without a window manager (a bare X server, the offscreen platform) the
    // window may never be activated; the first activation's work then runs once
    // the window is up.
    QTimer::singleShot(0, this, [this] { RunEventHandler(this, [this] { FormActivate(); }); });
}

// The document windows are asked first; then the main window's own question.
void TMainForm::closeEvent(QCloseEvent* event) {
    bool canClose = false;
    RunEventHandler(this, [&] { canClose = CloseCardForms(); });
    if (canClose)
        RunEventHandler(this, [&] { FormCloseQuery(canClose); });
    if (!canClose) {
        event->ignore();
        return;
    }
    RunEventHandler(this, [this] { FormClose(); });
    event->accept();
}

} // namespace brevanto
