#pragma once

#include "carddoc/CardObject.h"
#include "carddoc/MainFormServices.h"
#include "editor/commands/CommandState.h"
#include "editor/commands/EditorHost.h"
#include "editor/document/CardFormHost.h"
#include "editor/document/ObjectClipboard.h"
#include "editor/document/ObjectPopupMenu.h"
#include "editor/events/EventTable.h"
#include "editor/newdoc/NewDocumentWizard.h"
#include "editor/settings/EditorSettings.h"
#include "foundation/dialogs/FileList.h"
#include "platform/printer/Printer.h"

#include <array>
#include <memory>

#include <QMainWindow>
#include <QStringList>

class QAbstractButton;
class QAction;
class QActionGroup;
class QButtonGroup;
class QStackedWidget;
class QLabel;
class QTimer;
class QToolBar;
class TTXButtonBar;
class TTXRuler;
class TTXTextControl;
class TInplaceEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class TBitmap;
class TCardTypeQuestion;
struct TCardLoadOptions;
struct TCardLoadReport;
class TCardPage;
class TLastUsed;
class TLinkedFrame;
class TOpenDialog;
class TPrintDialog;
class TPrinterSetupDialog;
class TSaveDialog;
class TStringDialog;
class TTemplateTable;
class TWaitDialog;

namespace brevanto {

class TDatabaseCommands;
class TFormActions;
class TReminderSchedule;
class TToolsCommands;
class TWebCommands;

inline constexpr const char* SApplicationTitle = "Brevanto";
inline constexpr const char* SErrorReadingTemplateFile = "Error reading template file.";
// Under the report of a template that cannot be read: where it went.
inline constexpr const char* STemplateMovedAside = "It was moved to %s.";
inline constexpr const char* STemplateNotMoved =
    "It could not be moved aside and stays in the template folder.";
// After Save As Template.
inline constexpr const char* STemplateSaved = "The template was saved as %s.";
inline constexpr const char* SErrorWritingTemplateFile = "Error writing template file.";
inline constexpr const char* SInstallPrinter = "You must install a printer to use this program.";
inline constexpr const char* SExitWhilePrinting =
    "You cannot exit the program while the printer is printing.";
inline constexpr const char* SCheckingTemplates = "Checking templates...";
inline constexpr const char* SErrorOpeningFile = "Error opening the file %s.";
inline constexpr const char* SErrorWritingFile = "Error writing %s file %s.";
inline constexpr const char* SOverwriteTemplate = "Overwrite the existing template with the same name?";
inline constexpr const char* SDocumentExtension = ".DTP";
inline constexpr const char* SFileOpenInOtherWindow =
    "The file %s is open in another window. Close that window first, or choose another name.";
inline constexpr int MainFormHelpContext = 10009;

// The screen cursor of each tool mode 0..14: the pointer for editing, the cursors
// of the add tools, the drag hand (12) and the two link cursors.
inline constexpr TCursor ToolCursors[15] = {crDefault, 103, 104, 105, 106, 107, 108, 109,
                                            110,       111, 112, 113, 102, 114, 115};

// The data files the editor cannot run without, in the program folder.
inline const QStringList RequiredEditorFiles{QStringLiteral("LABLIST.DB"), QStringLiteral("LABLIST.PX"),
                                             QStringLiteral("ENGLISH.DCT")};

// The editor's main window: the frame whose MDI area holds the document windows
// (each a TCardForm in a QMdiSubWindow). Making it runs the start-up (FormCreate)
// and sets MainForm; freeing it runs the end of the shut-down (FormDestroy) and
// writes the settings. Closing it asks every document window first.
class TMainForm : public QMainWindow, public TMainFormServices, public TCardFormHost, public TEditorHost {
    Q_OBJECT
public:
    // arguments: the documents named on the command line.
    explicit TMainForm(const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Start-up found a missing required file or could not go on: the program
    // ends without running its event loop.
    bool TerminateRequested() const { return FTerminateRequested; }
    // The first activation's work (FormActivate: the documents of the command line,
    // the due reminders) has begun; it has ended unless a dialog of it is open.
    bool FirstActivationDone() const { return FActivationWorkBegun; }

    // The document windows (MainDocumentWindows.cpp), in the MDI area's creation order.
    QList<TCardForm*> CardFormList() const;
    // Puts form into the MDI area as a new document window, which becomes active.
    QMdiSubWindow* AddCardForm(TCardForm* form);
    TCardForm* ActiveCardFormWindow() const override;
    QMdiArea* MdiArea() const { return FMdiArea; }

    // TMainFormServices.
    TCardFormServices* ActiveCardForm() const override;
    TCard* ActiveCard() const override;
    void GoToPage(int index) override;
    QString TemplateFolder() const override { return FTemplateFolder; }
    QString GetTemplatePath(const QString& fileName) const override;
    // The templates catalogue; the form owns it.
    TTemplateTable* TemplateTable() const { return FTemplateTable.get(); }
    void Repaint() override;
    void RunWaitDialog(const std::function<void()>& work) override;
    void ReportUnreadableTemplate(const QString& fileName, const QString& movedTo) override;
    TZoomableCanvas* HiddenCanvas() const override { return FHiddenCanvas; }
    TTXRuler* TextRuler() const override { return TXRuler; }
    TTXButtonBar* TextButtonBar() const override { return TXButtonBar; }
    // The button bar's controls and the ruler's bar, while a text frame is edited.
    void EnableTextButtons(bool enable) override;
    void DeleteSelectedObjects() override { ADeleteExecute(); }

    // TEditorHost, beside what the sections around it declare.
    QMainWindow& MainWindow() override { return *this; }
    QMenu* FileMenu() const override { return MFile; }
    QAction* PrintSetupAction() const override { return APrintSetup; }
    QMenu* ObjectMenu() const override { return MObject; }
    QAction* LinkPropertiesAction() const override;
    void PrintActiveDocument() override { APrintExecute(); }

    // TCardFormHost.
    TCardLayout NewDocumentLayout() const override { return FNewDocumentLayout; }
    void SetNewDocumentLayout(TCardLayout layout) { FNewDocumentLayout = layout; }
    bool ShowRulersChecked() const override;
    bool ShowGridChecked() const override;
    int GridSpacing() const override { return FGridSpacing; }
    void SetLockedChecked(bool checked) override;
    int ToolMode() const override { return FToolMode; }
    void SetToolMode(int mode) override;
    bool StickyTool() const override { return FStickyTool; }
    void AEditObjectsExecute() override;
    TCardObject* DragObject() const override { return FDragObject; }
    void SetDragObject(TCardObject* obj) override { FDragObject = obj; }
    TLinkedFrame* LinkSource() const override { return FLinkSource; }
    void SetLinkSource(TLinkedFrame* frame) override { FLinkSource = frame; }
    // An empty menu is not shown.
    void PopupObjectMenu(TCardForm& form, const QPoint& globalPos) override;
    bool SaveCardForm(TCardForm& form) override;
    TLastUsed& RecentFiles() override { return *FLastUsed; }
    void ZoomInIfEnabled() override;
    void ZoomOutIfEnabled() override;
    TPrintDialog& PrintDialog() override { return *FPrintDialog; }

    // Documents. OpenDocument reads a document into a new window and returns its
    // card, which the window owns; null when reading failed (the error was shown).
    // A file that is open already has its window activated instead.
    TCard* OpenDocument(const QString& fileName);
    // Reads a document without a window (template previews and use): the records
    // only, with what the read found in report. The card belongs to the caller.
    // Null when reading failed (the error was shown).
    std::unique_ptr<TCard> OpenDocumentWindowless(const QString& fileName,
                                                  TCardLoadReport* report = nullptr) override;
    // What follows the read of a document that is to be worked on: its merge
    // table is connected (a failure is shown and the document goes on without
    // it) and, for a file of an old format, its type and description are asked,
    // with the preview picture the file carries (null for none).
    void PrepareReadDocument(TCard& card, const QString& fileName, bool oldFormat,
                             const TBitmap* preview = nullptr);
    // The question for the type and description of a document of an old format
    // (the type and description dialog unless a test puts in another); without
    // one such a document keeps what was derived from its file.
    void SetCardTypeQuestion(TCardTypeQuestion* question) { FCardTypeQuestion = question; }
    // The new-document wizard: how it is made (tests put in fakes), and the one
    // open now, which the card model reads the label stock and banner from.
    void SetNewDocumentWizardFactory(TNewDocumentWizardFactory factory) { FWizardFactory = std::move(factory); }
    std::unique_ptr<TNewDocumentWizard> CreateNewDocumentWizard(TCardCategory type, bool changeLabelType) override;
    // A wizard can be made (a factory is set).
    bool CreatesNewDocumentWizard() const override { return bool(FWizardFactory); }
    TNewDocumentWizardServices* NewDocumentWizard() const override { return FOpenWizard; }
    TNewDocumentWizard* OpenWizard() const override { return FOpenWizard; }
    void SetOpenWizard(TNewDocumentWizard* wizard) override { FOpenWizard = wizard; }
    // Writes the active window's card; a failure is shown and ends the command
    // (EAbort).
    void SaveDocument(const QString& fileName, bool withPreview);
    // The window whose document is the file, null when none.
    TCardForm* FindCardForm(const QString& fileName) const;
    // A document named on the command line or dropped: its name as given, with
    // ".DTP" when it has no extension and in the program folder when it has no folder.
    static QString DocumentFileName(const QString& name);
    QTimer* AutoSaveTimer() const { return FAutoSaveTimer; }
    // The printer changed: the documents are laid out on its paper again.
    void PrinterChanged();
    // The paper chosen in a printer dialog, for the window's document: it is laid
    // out anew for it, or a message says that it prints on its own paper.
    void TakeChosenPaper(TCardForm& form);

    // The active card's current page index, -1 without a window.
    int CurrentPageIndex() const;
    // The active card's current page; null without a window or card.
    TCardPage* CurrentPage() const;
    // Pages of a flat document; panels of the current page of a folded one.
    int PageCount() const;
    // The first shown panel of a folded document's current page, else 0.
    int CurrentPanel() const override;
    void RepaintAllWindows() override;
    // Collects the due reminders of the calendar and shows them when one of them
    // has not been shown since the program started.
    void CheckEventReminders();
    // When the reminders show by themselves, and the clock they go by.
    TReminderSchedule& ReminderSchedule() const { return *FReminderSchedule; }
    // Tries each orientation on the printer; leaves it in landscape when accepted.
    void ProbePrinterOrientations();
    bool OrientationSupported(TPrinterOrientation orientation) const {
        return FOrientationSupported[orientation];
    }
    void UpdateGridMetrics();
    void PublishEditingAids();

    // Files and folders of the program folder.
    QString IniFileName() const override { return FIniFileName; }
    QString EventFileName() const { return FEventFileName; }
    QString TemplateFileName() const { return FTemplateFileName; }
    QString ClipArtFolder() const { return FClipArtFolder; }
    QString PictureFolder() const override { return FPictureFolder; }
    QString CDDriveFolder() const override { return FSettings.CDDrive; }
    void SetPictureFolder(const QString& folder) override { FPictureFolder = folder; }

    TEditorSettings& Settings() override { return FSettings; }
    TObjectDefaults& Defaults() override { return FSettings.Defaults; }
    TEventTable* EventTable() const { return FEventTable.get(); }
    const TEventLines& DueRemindersList() const { return FDueReminders; }
    bool SettingsLoaded() const { return FSettingsLoaded; }
    // The start ended the program: a required file or the printer was missing.
    bool Halted() const { return FHalted; }
    // The check mark of "Snap &To Grid".
    bool SnapToGridChecked() const;
    QLabel* StatusPanel(int index) const { return FStatusPanels[index]; }

    QAction* ANew = nullptr;
    QAction* AOpen = nullptr;
    QAction* AClose = nullptr;
    QAction* ASave = nullptr;
    QAction* ASaveAs = nullptr;
    QAction* ASaveAsTemplate = nullptr;
    QAction* APrint = nullptr;
    QAction* APrintSetup = nullptr;
    // The commands that change the active document's type and description, its
    // banner's width and its business cards' arrangement, and the separator
    // before the commands shown for some documents only.
    QAction* AChangeCardType = nullptr;
    QAction* MChangeSeparator = nullptr;
    QAction* AChangeBannerWidth = nullptr;
    QAction* AChangeBusinessCardType = nullptr;
    // Print preview and the web commands, with the web generator.
    TWebCommands* WebCommands() const { return FWebCommands; }
    QAction* AAutoSave0 = nullptr;
    QAction* AAutoSave1 = nullptr;
    QAction* AAutoSave2 = nullptr;
    QAction* AAutoSave5 = nullptr;
    QAction* AAutoSave10 = nullptr;
    QAction* AZoomIn = nullptr;
    QAction* AZoomOut = nullptr;
    QAction* AShowGrid = nullptr;
    QAction* ASnapToGrid = nullptr;
    QAction* AShowRulers = nullptr;
    QAction* AEventDatabase = nullptr;
    QAction* AMessages = nullptr;
    QAction* ACascade = nullptr;
    QAction* ATile = nullptr;
    QAction* AArrangeIcons = nullptr;
    QAction* AMinimizeAll = nullptr;
    QAction* AExit = nullptr;
    // The pointer tool ("Stop adding objects"), and the add tool of each kind that
    // has registered one (ObjectClasses.h), else null; indexed by TToolMode.
    QAction* AEditObjects = nullptr;
    QAction* ToolAction(int tool) const;
    // The object commands the document window pops up on a right click.
    TObjectPopupMenu* PopupMenu = nullptr;
    QMenu* MFile = nullptr;
    QMenu* MView = nullptr;
    QMenu* MEvents = nullptr;
    QMenu* MWindow = nullptr;
    QMenu* MTools = nullptr;
    QMenu* MHelp = nullptr;
    // The tool commands: spelling, dictation, scanning, links and mail.
    TToolsCommands* Tools() const { return FTools; }
    // The tool bars: commands and the zoom percentage; the text control's button
    // bar; its ruler, hidden until a text frame is edited.
    QToolBar* SpeedBar = nullptr;
    QLabel* Pct = nullptr;
    QToolBar* ButtonBar = nullptr;
    TTXButtonBar* TXButtonBar = nullptr;
    QToolBar* RulerBar = nullptr;
    TTXRuler* TXRuler = nullptr;
    // Enables or disables every control of a button bar.
    static void EnableButtonBar(QWidget* bar, bool enable);
    QMenu* MAutoSave = nullptr;
    // The Database menu with the record navigator, and the form commands.
    TDatabaseCommands* DatabaseCommands = nullptr;
    TFormActions* FormActions = nullptr;
    TOpenDialog& OpenDialog() { return *FOpenDialog; }
    TSaveDialog& SaveDialog() { return *FSaveDialog; }
    TStringDialog* DescriptionDialog() const { return FDescriptionDialog; }

    // Event handlers.
    void FormCreate();
    void FormShow();
    void FormActivate();
    // The templates catalogue checked against its folder, the documents of the
    // command line, then the due reminders.
    void RunActivationWork();
    void FormCloseQuery(bool& canClose);
    void FormClose();
    void FormDestroy();

    // Command handlers.
    // A new document through the type picker, in a new window.
    void ANewExecute();
    void AOpenExecute();
    void LastUsedClick(const QString& fileName);
    // Dropped files open in drop order.
    void OpenDroppedFiles(const QStringList& fileNames);
    void ACloseExecute();
    // fromCommand: run as a command (or by AutoSave), so an unnamed document goes
    // through Save As.
    void ASaveExecute(bool fromCommand = true);
    void ASaveAsExecute();
    void ASaveAsTemplateExecute();
    void AChangeLabelTypeExecute();
    // sender: the AutoSave choice made; null to show the timer's interval.
    void AAutoSaveChange(QAction* sender);
    void AutoSaveTimerTimer();
    void APrintExecute();
    void APrintSetupExecute();
    void AChangeCardTypeExecute();
    void AChangeBannerWidthExecute();
    void AChangeBusinessCardTypeExecute();
    void AZoomInExecute();
    void AZoomOutExecute();
    void AShowGridExecute();
    void ASnapToGridExecute();
    void AShowRulersExecute();
    void AEventDatabaseExecute();
    void AMessagesExecute();
    void ACascadeExecute();
    void AArrangeIconsExecute();
    void AMinimizeAllExecute();
    // Brings every command's state up to date (ActionManagerUpdate).
    void UpdateWindowActions();

    // The object, page and view commands (MainCommands.cpp) and the state of every
    // command (MainCommandState.cpp).

    // The action of a command; null for a command the window does not offer.
    QAction* Action(TCommand command) const { return FCommands[size_t(command)]; }
    TObjectClipboard& ObjectClipboard() { return *FObjectClipboard; }
    // The update handler: every command's state, the page and zoom labels, the
    // panel selector and status panel 0 follow the active document window. It
    // runs whenever the application becomes idle; it never runs a command.
    void ActionManagerUpdate();
    // What the states depend on, from the active document window.
    TCommandInputs CommandInputs() const;
    // A panel selector button was clicked: the active window shows its panels.
    void PanelClick(QAbstractButton* button);
    // The panel selector button of that name ("TVert7"); null when there is none.
    QAbstractButton* PanelButton(const QString& name);
    QToolBar* ViewPanel = nullptr;
    QStackedWidget* PanelPages = nullptr;
    // The tool bar shows and hides PanelPages through its action only.
    QAction* PanelPagesAction = nullptr;
    QLabel* LPage = nullptr;
    QMenu* MEdit = nullptr;
    QMenu* MPage = nullptr;
    QMenu* MObject = nullptr;
    QMenu* MGridSize = nullptr;

    void ACutExecute();
    void ACopyExecute();
    void APasteExecute();
    void ADeleteExecute();
    void ASelectAllExecute();
    void ABringToFrontExecute();
    void ASendToBackExecute();
    void AUpOneLevelExecute();
    void ADownOneLevelExecute();
    void ALockedExecute();
    void ACenterHorizontallyExecute();
    void ACenterVerticallyExecute();
    void APropertiesExecute();
    void ANextObjectExecute();
    void APreviousObjectExecute();
    void ALinkTextObjectsExecute();
    void AInsertNewPageExecute();
    void AAppendNewPageExecute();
    void ADeleteCurrentPageExecute();
    void ANextPageExecute();
    void APreviousPageExecute();
    void AGoToPageExecute();
    // index: the grid size (0 = 1/32 inch .. 5 = 1 inch).
    void AGridSizeExecute(int index);
    void AShowFieldObjectAreasExecute();
    void AContentsExecute();
    void ATopicSearchExecute();
    void AHowToUseHelpExecute();
    void AAboutExecute();
    // The mouse was released on the button of tool (TToolMode): the tool is
    // chosen, and stays after its first object when shift was held.
    void BObjectMouseUp(int tool, bool shift);
    // The text colour and background colour of the selection of the text frame
    // being edited, chosen in the colour dialog; nothing while none is edited.
    void BTextColorClick();
    void BBackgroundColorClick();
    QAction* BTextColor = nullptr;
    QAction* BBackgroundColor = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class TMainFileList;

    // The window's place at start-up.
    void PlaceOnScreen();
    void CheckRequiredFiles();
    bool CheckPrinter();
    void SetUpFileNames();
    void CreateStatusBar();
    void CreateActions();
    void CreateMenus();
    void CreateFileActions();
    void CreateToolActions();
    void CreatePopupMenu();
    void CreateToolBars();
    // The Database, form and Personalize commands (MainMerge.cpp).
    void CreateMergeCommands();
    void UpdateMergeCommands();
    // The Window menu ends with an entry per document window.
    void UpdateWindowList();
    void CreateCommandActions();
    void CreateCommandMenus();
    void CreateGridMenu();
    void CreateToolMenu();
    void CreateViewPanel();
    void WatchToolButtons();
    void CreateColorButtons();
    TTXTextControl* ActiveTextControl() const;
    // The editor of the table cell being edited in the active window: the cell
    // editor that has the window's focus; null when none does, and while a
    // command chosen in the pop-up menu (which serves objects) runs.
    TInplaceEdit* ActiveCellEditor() const;
    void ChooseTextControlColor(bool background);
    void MakePanelSelectorPages();
    void AddPanelSelectorPage(TCardLayout layout);
    // Every action that carries a command's name answers for that command.
    void BindCommandActions();
    // The update runs whenever the application becomes idle.
    void WatchIdle();
    void ApplyCommandStates(const TCommandStates& states);
    void ApplyPanelSelector(const TCommandStates& states);
    // No panel selector button is down.
    void ReleasePanelButtons();
    QString ShownPanelNames(int panelPage, uint32_t shown, int panelCount) const;
    // The window a command works on: the active document window when it shows a
    // card, else null; for a command chosen in the pop-up menu, the window the
    // menu was opened for.
    TCardForm* CommandForm() const;
    // Runs command on the CommandForm, nothing without one.
    void WithCommandForm(const std::function<void(TCardForm&)>& command);
    void CreateAutoSaveActions();
    void CreateDocumentDialogs();
    // The type, banner width and business card commands in the File menu, and
    // the question for the type of an old document (MainTypeCommands.cpp).
    void CreateTypeCommands();
    void OpenCommandLineDocuments();
    // Shows a new document of the type in a new window, named as the first free
    // unnamed number; fromTemplate: it was read from a template (it is
    // personalized, and its text frames get no default text).
    void ShowNewDocument(std::unique_ptr<TCard> card, TCardCategory type, bool fromTemplate);
    // The first number 0..99 no unnamed window has; -1 when all are taken.
    int FreeNonameNumber() const;
    // The form's card is written under its own name (Save As first for an
    // unnamed document when fromCommand); EAbort when it was not.
    void SaveForm(TCardForm& form, bool fromCommand);
    void SaveFormAs(TCardForm& form);
    // Writes card to fileName (with a preview picture when withPreview); a failure
    // is shown and ends the command (EAbort).
    std::unique_ptr<TCard> ReadDocument(const QString& fileName, const TCardLoadOptions& options,
                                        TCardLoadReport& report);
    void SaveCard(TCard& card, const QString& fileName, bool withPreview);
    // Starts or stops the AutoSave timer: it runs while a document is open.
    void UpdateAutoSaveTimer();
    void LoadSettings();
    void LoadTemplates();
    // The catalogue read from its file; null when there is none to keep.
    std::unique_ptr<TTemplateTable> ReadTemplateFile();
    void ApplyViewSettings();
    void SaveTables();
    void SaveSettings();
    void Halt();
    bool SetUpPrinter();
    // Asks every document window to close; false when one stays open.
    bool CloseCardForms();

    QMdiArea* FMdiArea = nullptr;
    // Never shown: the controls of hosted objects whose card no window shows.
    TZoomableCanvas* FHiddenCanvas = nullptr;
    QLabel* FStatusPanels[2] = {nullptr, nullptr};
    TLastUsed* FLastUsed = nullptr;
    TMainFileList* FFileList = nullptr;
    TWaitDialog* FWaitDialog = nullptr;
    std::unique_ptr<TPrintDialog> FPrintDialog;
    std::unique_ptr<TPrinterSetupDialog> FPrinterSetupDialog;
    std::unique_ptr<TOpenDialog> FOpenDialog;
    std::unique_ptr<TSaveDialog> FSaveDialog;
    TStringDialog* FDescriptionDialog = nullptr;
    QTimer* FAutoSaveTimer = nullptr;
    QActionGroup* FAutoSaveGroup = nullptr;
    QList<QAction*> FWindowListItems;

    QStringList FArguments;
    bool FTerminateRequested = false;
    // Start-up stopped at an error: nothing is written at the end.
    bool FHalted = false;
    // The printer was checked and its orientations probed (the first activation).
    bool FPrinterSetUp = false;
    bool FActivated = false;
    // The window has painted itself once; the documents of the command line and
    // the reminders wait for that, and have begun.
    bool FPainted = false;
    bool FActivationWorkPending = false;
    bool FActivationWorkBegun = false;
    bool FSettingsLoaded = false;
    int FToolMode = 0;
    bool FStickyTool = false;
    TCardObject* FDragObject = nullptr;
    TLinkedFrame* FLinkSource = nullptr;
    QActionGroup* FToolGroup = nullptr;
    // The add tools' actions by tool; null for the tools no kind offers.
    std::array<QAction*, 12> FAddToolActions{};
    int FGridSpacing = 0;
    std::array<QAction*, CommandCount> FCommands{};
    std::unique_ptr<TObjectClipboard> FObjectClipboard;
    QButtonGroup* FPanelButtons = nullptr;
    // The update runs at most once at a time.
    bool FUpdatingCommands = false;
    TCardTypeQuestion* FCardTypeQuestion = nullptr;
    std::unique_ptr<TCardTypeQuestion> FOwnedCardTypeQuestion;
    TNewDocumentWizardFactory FWizardFactory;
    TNewDocumentWizard* FOpenWizard = nullptr;
    TWebCommands* FWebCommands = nullptr;
    TCardLayout FNewDocumentLayout = TCardLayout::BifoldVertical;
    TPrinterOrientation FSavedPrinterOrientation = poPortrait;
    bool FOrientationSupported[2] = {false, false};

    QString FIniFileName;
    QString FEventFileName;
    QString FTemplateFileName;
    QString FTemplateFolder;
    QString FClipArtFolder;
    QString FPictureFolder;

    TEditorSettings FSettings;
    TToolsCommands* FTools = nullptr;
    std::unique_ptr<TEventTable> FEventTable;
    TEventLines FDueReminders;
    TReminderSchedule* FReminderSchedule = nullptr;
    std::unique_ptr<TTemplateTable> FTemplateTable;
};

} // namespace brevanto
