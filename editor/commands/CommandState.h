#pragma once

#include "carddoc/CardLayout.h"

#include <array>
#include <cstdint>
#include <optional>

#include <QString>

namespace brevanto {

// New and Open are refused from this many document windows on.
inline constexpr int MaxDocumentWindows = 100;
// The document type of label sheets.
inline constexpr TCardCategory LabelCategory = 10;

// Every command of the main window, by the name of its action. The menu headers
// (AFile ... ASpeech) stand for their menus: disabling one disables its menu.
#define BREVANTO_COMMANDS(X)                                                                                 \
    X(ANew)                                                                                                  \
    X(AOpen) X(AClose) X(ASave) X(ASaveAs) X(ASaveAsTemplate) X(AChangeCardType) X(AChangeLabelType) X(      \
        AChangeBannerWidth) X(AChangeBusinessCardType) X(APrintPreview) X(APrint) X(APrintSetup) X(AAcquire) \
        X(ASelectSource) X(ASend) X(AExit) X(ACut) X(ACopy) X(APaste) X(ADelete) X(ASelectAll) X(            \
            AClearForm) X(AFillInForm) X(AZoomOut) X(AZoomIn) X(APreviousObject) X(ANextObject)              \
            X(APreviousPage) X(ANextPage) X(AShowGrid) X(ASnapToGrid) X(AShowRulers) X(                      \
                AShowFieldObjectAreas) X(AGrid32) X(AGrid16) X(AGrid8) X(AGrid4) X(AGrid2) X(AGrid1)         \
                X(AInsertNewPage) X(AAppendNewPage) X(ADeleteCurrentPage) X(AGoToPage) X(ABringToFront) X(   \
                    ASendToBack) X(AUpOneLevel) X(ADownOneLevel) X(ALocked) X(AFieldObjectInputOrder)        \
                    X(ACenterHorizontally) X(ACenterVertically) X(AProperties) X(AEditObjects) X(            \
                        AAddTextObjects) X(AAddHeadlineObjects) X(AAddPictureObjects) X(AAddLineObjects)     \
                        X(AAddRectangleObjects) X(AAddRoundedRectangleObjects) X(AAddEllipseObjects) X(      \
                            AAddBarCodeObjects) X(AAddCombObjects) X(AAddGridObjects) X(AAddFieldObjects)    \
                            X(ALinkTextObjects) X(AWebPublish) X(AWebPreview) X(AWebName) X(AWebLinkProps)   \
                                X(APersonalize) X(AEventDatabase) X(AMessages) X(ADatabaseCreate) X(         \
                                    ADatabaseConnect) X(ADatabaseConnectAddressBook) X(ADatabaseDisconnect)  \
                                    X(ADatabaseEdit) X(ADatabaseFirst) X(ADatabasePrior) X(ADatabaseNext)    \
                                        X(ADatabaseLast) X(ASpelling) X(AEditCustomDictionary) X(AAutoSave0) \
                                            X(AAutoSave1) X(AAutoSave2) X(AAutoSave5) X(AAutoSave10)         \
                                                X(ASpeechStartStop) X(ASpeechUser) X(ASpeechTrain)           \
                                                    X(ASpeechSetup) X(ACascade)                              \
                                                        X(ATile) X(AArrangeIcons) X(AMinimizeAll)            \
                                                            X(AContents) X(ATopicSearch) X(AHowToUseHelp)    \
                                                                X(AAbout) X(AFile) X(AEdit) X(AView)         \
                                                                    X(AGridSize) X(APage) X(AObject)         \
                                                                        X(AEvents) X(ADatabase) X(ATools)    \
                                                                            X(AAutoSave) X(AWindow) X(AHelp) \
                                                                                X(ASpeech) X(MWeb)           \
                                                                                    X(BSpeechStartStop)

enum class TCommand : uint8_t {
#define BREVANTO_COMMAND_ENUM(name) name,
    BREVANTO_COMMANDS(BREVANTO_COMMAND_ENUM)
#undef BREVANTO_COMMAND_ENUM
};

inline constexpr int CommandCount = 0
#define BREVANTO_COMMAND_COUNT(name) +1
    BREVANTO_COMMANDS(BREVANTO_COMMAND_COUNT)
#undef BREVANTO_COMMAND_COUNT
    ;

// The action's name ("ACut"); the main window's actions carry it as their object name.
const char* CommandName(TCommand command);
// The command of an action's name; none for another name.
std::optional<TCommand> CommandNamed(const QString& name);

// What the commands' states depend on: the active document window, its selection
// and card, gathered by the main window at each update.
struct TCommandInputs {
    int WindowCount = 0;
    // A document window is active (W) and not minimized (V).
    bool Window = false;
    bool Shown = false;
    bool HasCard = false;
    TCardLayout Layout = TCardLayout::BifoldVertical;
    TCardCategory Category = 0;
    int SelectionCount = 0;
    // With one object selected: it is the first (last) of its panel, and a text
    // frame of a chain.
    bool SelectedIsFirst = false;
    bool SelectedIsLast = false;
    bool SelectedIsTextFrame = false;
    bool SelectedIsLocked = false;
    // Dictation is on, and a dialog takes the dictated text (its own dictation
    // button shows the start/stop command).
    bool DictationOn = false;
    bool DialogTakesDictation = false;
    bool ClipboardEmpty = true;
    // A table's cell is being edited (its editor has the window's focus), and
    // the editor has text selected.
    bool EditingCell = false;
    bool CellHasSelection = false;
    // The current page, its fill-in order, and a field without a formula on it.
    bool HasCurrentPage = false;
    bool HasFieldObjects = false;
    bool HasFieldWithoutFormula = false;
    // The card names a merge table.
    bool HasDatabaseFile = false;
    bool TwainAvailable = false;
    int CurrentPage = 0;
    int PageCount = 0;
    bool HasNextObject = false;
    bool HasPreviousObject = false;
    int ZoomIndex = 0;
    uint32_t ShownPanels = 0;
};

// A state a rule sets, or leaves as it is.
enum class TFlag : int8_t { Unchanged = -1, Off = 0, On = 1 };

// What the update derives from TCommandInputs: each command's enabled, visible
// and checked state, and the texts and panel selector the window shows.
struct TCommandStates {
    std::array<TFlag, CommandCount> Enabled;
    std::array<TFlag, CommandCount> Visible;
    std::array<TFlag, CommandCount> Checked;
    // The separator before the label, banner and business-card commands.
    bool ChangeSeparatorVisible = false;
    // "Page %d of %d" and the zoom percent; empty without a shown card.
    QString PageLabel;
    QString ZoomLabel;
    // The panel selector: shown, its page (the layout) and the button to press
    // (the layout's bitmap name and number, "Vert7").
    bool PanelPagesVisible = false;
    int PanelPage = -1;
    QString PanelButton;
    int PanelButtonNumber = 0;
    // Status panel 0 is emptied (no shown window or card).
    bool ClearPanelStatus = false;
    bool AutoSaveTimerEnabled = false;

    TCommandStates();
    TFlag EnabledOf(TCommand command) const { return Enabled[size_t(command)]; }
    bool IsEnabled(TCommand command) const { return EnabledOf(command) == TFlag::On; }
    void SetEnabled(TCommand command, bool on) { Enabled[size_t(command)] = on ? TFlag::On : TFlag::Off; }
    void SetVisible(TCommand command, bool on) { Visible[size_t(command)] = on ? TFlag::On : TFlag::Off; }
    void SetChecked(TCommand command, bool on) { Checked[size_t(command)] = on ? TFlag::On : TFlag::Off; }
};

// The panel selector's buttons are numbered page by page, this many a page.
inline constexpr int PanelButtonsPerPage = 8;

// The name of a layout's panel selector buttons, before their number ("TVert").
const char* LayoutButtonName(TCardLayout layout);

// The number of the panel selector button that shows a set of panels (a
// document window's ShownPanels); 0 for a set no button shows.
int PanelButtonNumber(uint32_t shownPanels);

// The rules of the update, in their order (a later rule for a command wins).
// Pure: the same inputs give the same states.
TCommandStates DeriveCommandStates(const TCommandInputs& in);

} // namespace brevanto
