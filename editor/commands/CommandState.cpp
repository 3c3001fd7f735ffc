/*
 * Derives the main window's command states from a snapshot of inputs, as a pure function. Command
 * names come from the same X-macro list as the TCommand enum, so a command's enum value indexes
 * its name. DeriveCommandStates first applies the document rules, then either the shown-card rules
 * or the no-card rules. Because each setter overwrites the one before, the order of calls decides
 * which rule wins. Any state no rule sets stays Unchanged.
 */
#include "editor/commands/CommandState.h"

#include "editor/document/CardWin.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <initializer_list>

namespace brevanto {

namespace {

using enum TCommand;

// Stringizes each command in enum order; the static_assert below stops the table and the enum from
// differing in length.
constexpr const char* CommandNames[] = {
#define BREVANTO_COMMAND_NAME(name) #name,
    BREVANTO_COMMANDS(BREVANTO_COMMAND_NAME)
#undef BREVANTO_COMMAND_NAME
};
static_assert(std::size(CommandNames) == CommandCount);

// The bitmap names of the layouts 0..16, which name their panel selector buttons.
constexpr const char* LayoutButtonNames[CardLayoutCount] = {
    "Vert", "Horz", "TVert", "THorz", "QVert", "QHorz", "CHorz", "CVert", "Poster",
    "Bus",  "BusS", "BusS8", "Lab",   "Ban",   "Env",   "Vert",  "Horz"};

// The highest zoom index, and that of a banner (150 %).
constexpr int MaxZoomIndex = 8;
constexpr int MaxBannerZoomIndex = 6;

void Enable(TCommandStates& states, std::initializer_list<TCommand> commands, bool on) {
    for (TCommand command : commands)
        states.SetEnabled(command, on);
}


// Only Label and Banner lack a selector; this gates both the panel button state and
// PanelPagesVisible.
bool HasPanelSelector(TCardLayout layout) {
    return layout != TCardLayout::Label && layout != TCardLayout::Banner;
}

// The two NCR quarter-fold layouts reuse selector pages 0 and 1; every other layout's page is its
// own enum value.
int PanelPageOf(TCardLayout layout) {
    if (layout == TCardLayout::NcrQuarterFoldVertical)
        return 0;
    if (layout == TCardLayout::NcrQuarterFoldHorizontal)
        return 1;
    return int(layout);
}

// Rules 1 to 12: the document, its window and selection.
void DeriveDocumentStates(const TCommandInputs& in, TCommandStates& s) {
    const bool w = in.Window;
    const bool v = in.Shown;
    const bool selection = v && in.SelectionCount > 0;
    // With 99 windows open New and Open stay enabled; at 100 they are disabled.
    Enable(s, {ANew, AOpen}, in.WindowCount < MaxDocumentWindows);
    Enable(s,
           {AClose, ASave, ASaveAs, ASaveAsTemplate, APrintPreview, ASend, AEdit, AObject, AWindow,
            ASelectAll, ASpelling, APrint, ADatabase, APersonalize, ACascade, ATile, AArrangeIcons,
            AMinimizeAll},
           w);
    // Labels are recognised by category, banners and business cards by layout.
    const bool labels = w && in.HasCard && in.Category == LabelCategory;
    const bool banner = w && in.HasCard && in.Layout == TCardLayout::Banner;
    const bool business = w && in.HasCard && IsBusinessCardLayout(in.Layout);
    s.SetVisible(AChangeLabelType, labels);
    s.SetVisible(AChangeCardType, in.HasCard);
    s.SetVisible(AChangeBannerWidth, banner);
    s.SetVisible(AChangeBusinessCardType, business);
    // The separator shows when any of the three conditional commands shows; AChangeCardType does
    // not count.
    s.ChangeSeparatorVisible = labels || banner || business;
    s.SetEnabled(AAcquire, w && in.TwainAvailable);
    Enable(s, {ACut, ACopy, ADelete}, selection);
    s.SetEnabled(APaste, v && !in.ClipboardEmpty);
    // While a cell is edited, cutting, copying, pasting and deleting serve its
    // editor: the selected text goes to the clipboard (or away) and the
    // clipboard's text comes in.
    if (v && in.EditingCell) {
        // These run after the general cut, copy, delete and paste rules, so they override them;
        // Paste is on even when ClipboardEmpty is true.
        Enable(s, {ACut, ACopy, ADelete}, in.CellHasSelection);
        s.SetEnabled(APaste, true);
    }
    // AEdit is also in the window list above; this later setting wins, so a minimized active
    // window disables the Edit menu.
    Enable(s,
           {AEditObjects, AAddTextObjects, AAddHeadlineObjects, AAddPictureObjects, AAddLineObjects,
            AAddRectangleObjects, AAddRoundedRectangleObjects, AAddEllipseObjects, AAddBarCodeObjects,
            AAddCombObjects, AAddGridObjects, AAddFieldObjects, ALinkTextObjects, APage, AEdit, MWeb},
           v);
    s.SetEnabled(ALocked, v && in.SelectionCount == 1);
    s.SetChecked(ALocked, v && in.SelectionCount == 1 && in.SelectedIsLocked);
    s.SetEnabled(AFieldObjectInputOrder, in.HasCurrentPage && in.HasFieldObjects);
    Enable(s, {AClearForm, AFillInForm}, in.HasCurrentPage && in.HasFieldWithoutFormula);
    // A window whose card names no merge table can connect or create one.
    const bool connect = w && in.HasCard && !in.HasDatabaseFile;
    Enable(s, {ADatabaseConnect, ADatabaseConnectAddressBook, ADatabaseCreate}, connect);
    Enable(s, {ADatabaseDisconnect, ADatabaseEdit}, w && !connect);
    // Without an active window the record navigation commands keep their previous state.
    if (w)
        Enable(s, {ADatabaseFirst, ADatabasePrior, ADatabaseNext, ADatabaseLast}, !connect);
    const bool dictationTarget = v && in.SelectionCount == 1 && in.SelectedIsTextFrame;
    s.SetEnabled(BSpeechStartStop, dictationTarget);
    // The start/stop command can always stop dictation that is on, and serves
    // the dictation button of a dialog that takes the text.
    s.SetEnabled(ASpeechStartStop, dictationTarget || in.DictationOn || in.DialogTakesDictation);
}

// Rule 13: a shown window with a card.
void DeriveShownCardStates(const TCommandInputs& in, TCommandStates& s) {
    // CurrentPage counts from zero: index 2 of 5 pages shows "Page 3 of 5".
    s.PageLabel = Format(QStringLiteral("Page %d of %d"), {in.CurrentPage + 1, in.PageCount});
    s.SetEnabled(APreviousPage, in.CurrentPage > 0);
    s.SetEnabled(ANextPage, in.CurrentPage < in.PageCount - 1);
    s.SetEnabled(AGoToPage, in.PageCount > 1);
    s.SetEnabled(ANextObject, in.HasNextObject);
    s.SetEnabled(APreviousObject, in.HasPreviousObject);
    // The clamp only guards the label; the zoom-in and zoom-out rules below test the raw index.
    const int zoomIndex = std::clamp(in.ZoomIndex, 0, int(ZoomSteps.size()) - 1);
    s.ZoomLabel = Format(QStringLiteral("%d%%"), {int(ZoomSteps[zoomIndex])});
    if (HasPanelSelector(in.Layout)) {
        s.PanelPage = PanelPageOf(in.Layout);
        s.PanelButtonNumber = PanelButtonNumber(in.ShownPanels);
        // For example, layout name "TVert" with ShownPanels 14 gives button number 7 and "TVert7".
        s.PanelButton =
            QString::fromLatin1(LayoutButtonName(in.Layout)) + QString::number(s.PanelButtonNumber);
    }
    // A banner at index 6 cannot zoom in further, while other layouts go up to 8.
    const int zoomLimit = in.Layout == TCardLayout::Banner ? MaxBannerZoomIndex : MaxZoomIndex;
    s.SetEnabled(AZoomIn, in.ZoomIndex < zoomLimit);
    s.SetEnabled(AZoomOut, in.ZoomIndex > 0);
    const bool single = in.SelectionCount == 1;
    s.SetEnabled(AProperties, single);
    // Moving up needs a single selected object that is not last; moving down needs one that is not
    // first.
    Enable(s, {AUpOneLevel, ABringToFront}, single && !in.SelectedIsLast);
    Enable(s, {ADownOneLevel, ASendToBack}, single && !in.SelectedIsFirst);
    Enable(s, {ACenterHorizontally, ACenterVertically}, in.SelectionCount > 0);
    s.SetEnabled(AWebLinkProps, single);
}

// Rule 14: no shown window, or no card.
void DeriveNoCardStates(TCommandStates& s) {
    s.PageLabel.clear();
    s.ZoomLabel.clear();
    // The panel page, button and number are left at their defaults here.
    s.ClearPanelStatus = true;
    Enable(s,
           {APreviousObject, ANextObject, APreviousPage, ANextPage, AGoToPage, ABringToFront, ASendToBack,
            AUpOneLevel, ADownOneLevel, AProperties, AWebLinkProps, AZoomOut, AZoomIn, ACenterHorizontally,
            ACenterVertically},
           false);
}

} // namespace

const char* CommandName(TCommand command) {
    // No range check is made; the value is expected to come from the enum.
    return CommandNames[size_t(command)];
}

std::optional<TCommand> CommandNamed(const QString& name) {
    // Linear, case-sensitive search; the first exact match wins.
    for (int i = 0; i < CommandCount; ++i) {
        if (name == QLatin1String(CommandNames[i]))
            return TCommand(i);
    }
    return std::nullopt;
}

const char* LayoutButtonName(TCardLayout layout) {
    const int index = int(layout);
    // An out-of-range layout falls back to the first name, "Vert".
    return index >= 0 && index < CardLayoutCount ? LayoutButtonNames[index] : LayoutButtonNames[0];
}

int PanelButtonNumber(uint32_t shownPanels) {
    // Values 1, 2, 4 and 8 map to buttons 0 to 3; listed pairs share a number (9 and 16 both give
    // 4); an unlisted set such as 3 gives 0, like 1.
    switch (shownPanels) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    case 9:
    case 16:
        return 4;
    case 6:
    case 32:
        return 5;
    case 15:
    case 49:
        return 6;
    case 14:
        return 7;
    default:
        return 0;
    }
}

TCommandStates::TCommandStates() {
    // Starting from Unchanged lets a rule that never touches a command leave that command's state
    // alone.
    Enabled.fill(TFlag::Unchanged);
    Visible.fill(TFlag::Unchanged);
    Checked.fill(TFlag::Unchanged);
}

TCommandStates DeriveCommandStates(const TCommandInputs& in) {
    TCommandStates states;
    DeriveDocumentStates(in, states);
    // Exactly one of these runs, always after the document rules.
    if (in.Shown && in.HasCard)
        DeriveShownCardStates(in, states);
    else
        DeriveNoCardStates(states);
    // The auto-save timer runs whenever a window is active, even a minimized one.
    states.AutoSaveTimerEnabled = in.Window;
    states.PanelPagesVisible = in.Shown && in.HasCard && HasPanelSelector(in.Layout);
    return states;
}

} // namespace brevanto
