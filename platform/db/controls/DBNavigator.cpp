/*
 * Builds the navigator's ten tool buttons and keeps their enabled state, tooltips and geometry in
 * step with the data set, turning clicks into data set calls. A TNavDataLink forwards each active,
 * data, scroll and editing change to UpdateButtons, and SetDataSource refreshes at once as well. A
 * click passes through RunEventHandler to BtnClick, which runs DoAction under RunReportingErrors
 * and calls OnClick only when the action ran through. LayoutButtons places the visible buttons by
 * hand on each resize and each change of the visible set, since no Qt layout holds them.
 */
#include "platform/db/controls/DBNavigator.h"

#include "platform/db/controls/DBGlyphs.h"
#include "platform/db/controls/DBMessages.h"
#include "platform/db/core/DBConsts.h"
#include "platform/rtl/EventBoundary.h"

#include <QToolButton>

namespace {

// Indexed by the TNavigateBtn value; Hint falls back to these when FHints has no non-empty entry
// for a button.
const std::array<const char*, NavigateButtonCount> DefaultHints = {
    "First record",  "Prior record", "Next record", "Last record", "Insert record",
    "Delete record", "Edit record",  "Post edit",   "Cancel edit", "Refresh data"};

// In TNavigateBtn order, so the constructor's loop index picks each button's glyph.
const std::array<TDBGlyph, NavigateButtonCount> ButtonGlyphs = {
    TDBGlyph::First,  TDBGlyph::Prior, TDBGlyph::Next, TDBGlyph::Last,   TDBGlyph::Insert,
    TDBGlyph::Delete, TDBGlyph::Edit,  TDBGlyph::Post, TDBGlyph::Cancel, TDBGlyph::Refresh};

// With all ten buttons shown, sizeHint is 240 by 25 and minimumSizeHint 160 by 25.
constexpr int PreferredButtonWidth = 24;
constexpr int MinimumButtonWidth = 16;
constexpr int ButtonHeight = 25;

// Loop indexes run from 0 to NavigateButtonCount - 1, which are the enum's values in declaration
// order.
TNavigateBtn ButtonAt(int index) {
    return static_cast<TNavigateBtn>(index);
}

} // namespace

// Tells the navigator of every change that can enable or disable a button.
class TDBNavigator::TNavDataLink : public TDataLink {
public:
    // The link only points back at the navigator; the navigator owns the link through FDataLink.
    explicit TNavDataLink(TDBNavigator* navigator) : FNavigator(navigator) {}

protected:
    // Each change that can move Bof, Eof, edit state or activity re-evaluates every button.
    void ActiveChanged() override { FNavigator->UpdateButtons(); }
    void DataSetChanged() override { FNavigator->UpdateButtons(); }
    void DataSetScrolled(int) override { FNavigator->UpdateButtons(); }
    void EditingChanged() override { FNavigator->UpdateButtons(); }

private:
    TDBNavigator* FNavigator;
};

// FDataLink exists before the buttons, but it has no data source yet, so the first UpdateButtons
// disables every button.
TDBNavigator::TDBNavigator(QWidget* parent)
    : QWidget(parent), FDataLink(std::make_unique<TNavDataLink>(this)) {
    for (int i = 0; i < NavigateButtonCount; ++i) {
        auto* button = new QToolButton(this);
        button->setIcon(DBGlyphIcon(ButtonGlyphs[static_cast<std::size_t>(i)]));
        button->setFocusPolicy(Qt::NoFocus);
        // i is captured by value, so each button reports its own index.
        connect(button, &QToolButton::clicked, this,
                [this, i] { RunEventHandler(this, [this, i] { BtnClick(ButtonAt(i)); }); });
        FButtons[static_cast<std::size_t>(i)] = button;
    }
    // Fixed vertical policy keeps the row at the hinted ButtonHeight.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    UpdateHints();
    UpdateButtons();
    LayoutButtons();
}

TDBNavigator::~TDBNavigator() {
    // Ends the link while every other member of the navigator is still in place, before member and
    // base destruction begin.
    FDataLink.reset();
}

TDataSource* TDBNavigator::DataSource() const {
    return FDataLink->DataSource();
}

// Buttons are re-evaluated at once for the new source, or for none.
void TDBNavigator::SetDataSource(TDataSource* dataSource) {
    FDataLink->SetDataSource(dataSource);
    UpdateButtons();
}

void TDBNavigator::SetVisibleButtons(TNavigateButtons buttons) {
    FVisibleButtons = buttons;
    LayoutButtons();
    // updateGeometry because both size hints depend on the number of shown buttons.
    updateGeometry();
}

void TDBNavigator::SetHints(const QStringList& hints) {
    FHints = hints;
    UpdateHints();
}

// Example: hints {"", "Back"} give "First record" for nbFirst (empty entry), "Back" for nbPrior,
// and "Next record" for nbNext (index 2 is past the list).
QString TDBNavigator::Hint(TNavigateBtn button) const {
    const auto index = static_cast<int>(button);
    if (index < FHints.size() && !FHints[index].isEmpty()) {
        return FHints[index];
    }
    return QString::fromLatin1(DefaultHints[static_cast<std::size_t>(index)]);
}

void TDBNavigator::SetShowHint(bool showHint) {
    FShowHint = showHint;
    UpdateHints();
}

void TDBNavigator::BtnClick(TNavigateBtn button) {
    // An inactive link makes a click do nothing, and OnClick is not called; BtnClick is public, so
    // this holds even with enabled buttons.
    if (!FDataLink->Active()) {
        return;
    }
    // A delete answered No still counts as run through, since DoAction returns normally; only an
    // exception suppresses OnClick.
    if (RunReportingErrors([this, button] { DoAction(button); }) && OnClick) {
        OnClick(this, button);
    }
}

void TDBNavigator::DoAction(TNavigateBtn button) {
    TDataSet* dataSet = FDataLink->DataSet();
    switch (button) {
    case TNavigateBtn::nbFirst:
        dataSet->First();
        break;
    case TNavigateBtn::nbPrior:
        dataSet->Prior();
        break;
    case TNavigateBtn::nbNext:
        dataSet->Next();
        break;
    case TNavigateBtn::nbLast:
        dataSet->Last();
        break;
    case TNavigateBtn::nbInsert:
        dataSet->Insert();
        break;
    case TNavigateBtn::nbDelete:
        // With ConfirmDelete off no question is asked.
        if (!FConfirmDelete ||
            ShowDBMessage(TDBMessageKind::Confirmation, QString::fromLatin1(SDeleteRecordQuestion))) {
            dataSet->Delete();
        }
        break;
    case TNavigateBtn::nbEdit:
        dataSet->Edit();
        break;
    case TNavigateBtn::nbPost:
        dataSet->Post();
        break;
    case TNavigateBtn::nbCancel:
        dataSet->Cancel();
        break;
    case TNavigateBtn::nbRefresh:
        dataSet->Refresh();
        break;
    }
}

void TDBNavigator::UpdateButtons() {
    // dataSet is null whenever the link is inactive, and active guards every dereference below.
    const TDataSet* dataSet = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
    const bool active = dataSet != nullptr;
    const bool canModify = active && !FDataLink->ReadOnly() && dataSet->CanModify();
    const bool editing = active && FDataLink->Editing();
    const auto enable = [this](TNavigateBtn button, bool on) { Button(button)->setEnabled(on); };
    // Example: an open set on its first record has Bof set, so First and Prior are off; an empty
    // set has Bof and Eof both set and disables all four moves.
    enable(TNavigateBtn::nbFirst, active && !dataSet->Bof());
    enable(TNavigateBtn::nbPrior, active && !dataSet->Bof());
    enable(TNavigateBtn::nbNext, active && !dataSet->Eof());
    enable(TNavigateBtn::nbLast, active && !dataSet->Eof());
    enable(TNavigateBtn::nbInsert, canModify);
    enable(TNavigateBtn::nbDelete, canModify && !dataSet->IsEmpty());
    // While canModify holds, Edit and the Post/Cancel pair are never enabled together.
    enable(TNavigateBtn::nbEdit, canModify && !editing);
    enable(TNavigateBtn::nbPost, canModify && editing);
    enable(TNavigateBtn::nbCancel, canModify && editing);
    enable(TNavigateBtn::nbRefresh, active);
}

void TDBNavigator::UpdateHints() {
    for (int i = 0; i < NavigateButtonCount; ++i) {
        // An empty tooltip when ShowHint is off.
        FButtons[static_cast<std::size_t>(i)]->setToolTip(FShowHint ? Hint(ButtonAt(i)) : QString());
    }
}

// The visible buttons split the width; the pixels left over go one each to the
// first buttons, so the row ends flush with the navigator.
void TDBNavigator::LayoutButtons() {
    // Example: width 245 with ten shown gives width 24 and extra 5, so the first five visible
    // buttons are 25 wide and the rest 24: 125 + 120 = 245.
    const int shown = ShownButtonCount();
    const int width = shown > 0 ? this->width() / shown : 0;
    int extra = shown > 0 ? this->width() % shown : 0;
    int x = 0;
    for (int i = 0; i < NavigateButtonCount; ++i) {
        QToolButton* button = FButtons[static_cast<std::size_t>(i)];
        // Hidden buttons take neither width nor one of the extra pixels.
        const bool visible = FVisibleButtons.Contains(ButtonAt(i));
        button->setVisible(visible);
        if (!visible) {
            continue;
        }
        const int buttonWidth = width + (extra > 0 ? 1 : 0);
        extra -= extra > 0 ? 1 : 0;
        // Each button spans the navigator's full height.
        button->setGeometry(x, 0, buttonWidth, height());
        x += buttonWidth;
    }
}

int TDBNavigator::ShownButtonCount() const {
    int shown = 0;
    for (int i = 0; i < NavigateButtonCount; ++i) {
        shown += FVisibleButtons.Contains(ButtonAt(i)) ? 1 : 0;
    }
    return shown;
}

QSize TDBNavigator::sizeHint() const {
    return QSize(ShownButtonCount() * PreferredButtonWidth, ButtonHeight);
}

// A layout short of room must not squeeze the buttons away.
QSize TDBNavigator::minimumSizeHint() const {
    return QSize(ShownButtonCount() * MinimumButtonWidth, ButtonHeight);
}

void TDBNavigator::resizeEvent(QResizeEvent* event) {
    // Base handling first, then the buttons are laid out again for the new width.
    QWidget::resizeEvent(event);
    LayoutButtons();
}
