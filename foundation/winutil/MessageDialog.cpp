/*
 * Builds the modal message dialog: an optional style icon beside word-wrapped plain text above a
 * centred row of push buttons in ButtonKinds order. Each button ends the dialog with its modal
 * result, except Help, which opens the help topic of the stored help context. The constructor
 * makes the layout, then the text, then the buttons; SizeButtons runs once all buttons exist so
 * they can share one width. FocusButton and CentreOn act on the finished dialog, and reject sends
 * Escape and window closing to the cancel button when there is one.
 */
#include "foundation/winutil/MessageDialog.h"

#include "foundation/winutil/HelpCommands.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Floors for every button's size; wider captions raise the shared width in SizeButtons.
constexpr int MinimumButtonWidth = 75;
constexpr int MinimumButtonHeight = 25;
// The "to all" buttons are wider than the others by this much.
constexpr int ToAllExtraWidth = 4;

struct ButtonKind {
    TMsgDlgBtn Btn;
    const char* Name;
    const char* Caption;
    QStyle::StandardPixmap Icon;
};

// In the order the buttons are laid out.
constexpr ButtonKind ButtonKinds[] = {
    {TMsgDlgBtn::mbYes, "Yes", "&Yes", QStyle::SP_DialogYesButton},
    {TMsgDlgBtn::mbNo, "No", "&No", QStyle::SP_DialogNoButton},
    {TMsgDlgBtn::mbOK, "OK", "OK", QStyle::SP_DialogOkButton},
    {TMsgDlgBtn::mbCancel, "Cancel", "Cancel", QStyle::SP_DialogCancelButton},
    {TMsgDlgBtn::mbAbort, "Abort", "&Abort", QStyle::SP_DialogAbortButton},
    {TMsgDlgBtn::mbRetry, "Retry", "&Retry", QStyle::SP_DialogRetryButton},
    {TMsgDlgBtn::mbIgnore, "Ignore", "&Ignore", QStyle::SP_DialogIgnoreButton},
    {TMsgDlgBtn::mbAll, "All", "&All", QStyle::SP_DialogYesToAllButton},
    {TMsgDlgBtn::mbNoToAll, "NoToAll", "N&o to All", QStyle::SP_DialogNoButton},
    {TMsgDlgBtn::mbYesToAll, "YesToAll", "Yes to &All", QStyle::SP_DialogYesButton},
    {TMsgDlgBtn::mbHelp, "Help", "&Help", QStyle::SP_DialogHelpButton},
};

// Indexes ButtonKinds by enumerator value, e.g. mbCancel (3) gives the Cancel entry, so the table
// must list every TMsgDlgBtn in enum order.
const ButtonKind& KindOf(TMsgDlgBtn btn) {
    return ButtonKinds[static_cast<int>(btn)];
}

bool IsToAll(TMsgDlgBtn btn) {
    return btn == TMsgDlgBtn::mbNoToAll || btn == TMsgDlgBtn::mbYesToAll;
}

// mtConfirmation and mtCustom both map to the question icon; mtCustom never shows one because
// AddIconAndText skips the image.
QStyle::StandardPixmap IconOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QStyle::SP_MessageBoxWarning;
    case TMsgDlgType::mtError:
        return QStyle::SP_MessageBoxCritical;
    case TMsgDlgType::mtInformation:
        return QStyle::SP_MessageBoxInformation;
    default:
        return QStyle::SP_MessageBoxQuestion;
    }
}

// OK wins over Yes, then Retry is taken even when absent: for {No, Cancel} no button becomes the
// default and AddButtons focuses the first one, No.
TMsgDlgBtn DefaultButtonOf(TMsgDlgButtons buttons) {
    if (buttons.Contains(TMsgDlgBtn::mbOK))
        return TMsgDlgBtn::mbOK;
    if (buttons.Contains(TMsgDlgBtn::mbYes))
        return TMsgDlgBtn::mbYes;
    return TMsgDlgBtn::mbRetry;
}

// No and No to all would be the Escape button of a box without Cancel; they never
// are, so that Escape does not answer No.
bool HasCancelButton(TMsgDlgButtons buttons, TMsgDlgBtn* cancel) {
    // With Cancel the cancel is Cancel; with No but no Cancel there is none; otherwise it is OK,
    // and only if OK is in the set: {OK} gives OK, {Abort, Retry, Ignore} gives none.
    if (buttons.Contains(TMsgDlgBtn::mbCancel))
        *cancel = TMsgDlgBtn::mbCancel;
    else if (buttons.Contains(TMsgDlgBtn::mbNo))
        return false;
    else
        *cancel = TMsgDlgBtn::mbOK;
    return buttons.Contains(*cancel);
}

} // namespace

// A non-zero help context adds a Help button even when buttons lacks it. FLayout is made before
// AddIconAndText and AddButtons, which both add to it.
TMessageDialog::TMessageDialog(const QString& msg, const QString& caption, TMsgDlgType type,
                               TMsgDlgButtons buttons, THelpContext helpContext, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FHelpContext(helpContext) {
    setObjectName(QStringLiteral("MessageDialog"));
    setWindowTitle(caption);
    setModal(true);
    if (helpContext != 0)
        buttons.Include(TMsgDlgBtn::mbHelp);
    FLayout = new QVBoxLayout(this);
    // SetFixedSize makes the dialog take its layout's size hint and keeps the user from resizing
    // it.
    FLayout->setSizeConstraint(QLayout::SetFixedSize);
    AddIconAndText(msg, type);
    AddButtons(buttons);
}

void TMessageDialog::AddIconAndText(const QString& msg, TMsgDlgType type) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    if (type != TMsgDlgType::mtCustom) {
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image"));
        int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        image->setPixmap(style()->standardIcon(IconOf(type), nullptr, this).pixmap(size, size));
        image->setAlignment(Qt::AlignTop);
        row->addWidget(image);
    }
    // Plain text: an "&" shows as itself and makes no mnemonic.
    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);
    message->setText(msg);
    message->setWordWrap(true);
    // Wrapping is measured against half the primary screen's available width, or 640 with no
    // screen; on a 1920-pixel-wide area the text wraps at 960. The label's minimum width is the
    // wrapped text's width plus one.
    QScreen* screen = QGuiApplication::primaryScreen();
    int maxWidth = screen != nullptr ? screen->availableGeometry().width() / 2 : 640;
    QRect textRect = message->fontMetrics().boundingRect(QRect(0, 0, maxWidth, 0),
                                                         Qt::TextWordWrap | Qt::TextExpandTabs, msg);
    message->setMinimumWidth(textRect.width() + 1);
    row->addWidget(message, 1);
    FLayout->addLayout(row);
}

void TMessageDialog::AddButtons(TMsgDlgButtons buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    // The default goes only to the button of DefaultButtonOf; FCancelButton stays unset when
    // HasCancelButton finds none.
    TMsgDlgBtn defaultBtn = DefaultButtonOf(buttons);
    TMsgDlgBtn cancelBtn = TMsgDlgBtn::mbCancel;
    bool hasCancel = HasCancelButton(buttons, &cancelBtn);
    for (const ButtonKind& kind : ButtonKinds) {
        if (!buttons.Contains(kind.Btn))
            continue;
        QPushButton* button = MakeButton(kind.Btn);
        button->setDefault(kind.Btn == defaultBtn);
        if (hasCancel && kind.Btn == cancelBtn)
            FCancelButton = button;
        row->addWidget(button);
    }
    row->addStretch();
    FLayout->addLayout(row);
    SizeButtons();
    // Focus goes to the default button if it exists, else to the first button made.
    if (QPushButton* first = Button(defaultBtn))
        first->setFocus();
    else if (!FButtons.isEmpty())
        FButtons.first().Button->setFocus();
}

// The modal result is captured by value, so each button's clicked ends the dialog with its own
// result; Help leaves the dialog open.
QPushButton* TMessageDialog::MakeButton(TMsgDlgBtn btn) {
    const ButtonKind& kind = KindOf(btn);
    auto* button = new QPushButton(style()->standardIcon(kind.Icon, nullptr, this),
                                   QString::fromUtf8(kind.Caption), this);
    button->setObjectName(QString::fromUtf8(kind.Name));
    if (btn == TMsgDlgBtn::mbHelp) {
        connect(button, &QPushButton::clicked, this,
                [this] { RunEventHandler(this, [this] { HelpClick(); }); });
    } else {
        int result = ModalResultOf(btn);
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    }
    FButtons.append(Entry{btn, button});
    return button;
}

// All buttons get the width of the widest, the "to all" buttons a little more.
void TMessageDialog::SizeButtons() {
    // With size hints 60 and 88 pixels wide, every button becomes 88 wide and Yes to All 92;
    // height takes the tallest hint, at least 25.
    int width = MinimumButtonWidth;
    int height = MinimumButtonHeight;
    for (const Entry& entry : FButtons) {
        width = std::max(width, entry.Button->sizeHint().width());
        height = std::max(height, entry.Button->sizeHint().height());
    }
    for (const Entry& entry : FButtons)
        entry.Button->setFixedSize(width + (IsToAll(entry.Kind) ? ToAllExtraWidth : 0), height);
}

// Returns the first button of that kind, or null when the dialog has none.
QPushButton* TMessageDialog::Button(TMsgDlgBtn btn) const {
    for (const Entry& entry : FButtons) {
        if (entry.Kind == btn)
            return entry.Button;
    }
    return nullptr;
}

// Matches by modal result, not kind; when no button has that result the focus stays where
// AddButtons put it.
void TMessageDialog::FocusButton(TMsgDlgBtn btn) {
    int wanted = ModalResultOf(btn);
    for (const Entry& entry : FButtons) {
        if (ModalResultOf(entry.Kind) == wanted) {
            entry.Button->setFocus();
            return;
        }
    }
}

// adjustSize comes first so rect() has the final size; centring uses the screen's full geometry,
// and a null screen leaves the position alone.
void TMessageDialog::CentreOn(QScreen* screen) {
    if (screen == nullptr)
        return;
    adjustSize();
    QRect area = screen->geometry();
    move(area.center() - rect().center());
}

// mbHelp falls to the default and gives mrNone.
int TMessageDialog::ModalResultOf(TMsgDlgBtn btn) {
    switch (btn) {
    case TMsgDlgBtn::mbYes:
        return mrYes;
    case TMsgDlgBtn::mbNo:
        return mrNo;
    case TMsgDlgBtn::mbOK:
        return mrOk;
    case TMsgDlgBtn::mbCancel:
        return mrCancel;
    case TMsgDlgBtn::mbAbort:
        return mrAbort;
    case TMsgDlgBtn::mbRetry:
        return mrRetry;
    case TMsgDlgBtn::mbIgnore:
        return mrIgnore;
    case TMsgDlgBtn::mbAll:
        return mrAll;
    case TMsgDlgBtn::mbNoToAll:
        return mrNoToAll;
    case TMsgDlgBtn::mbYesToAll:
        return mrYesToAll;
    default:
        return mrNone;
    }
}

// Escape (and closing the window, which QDialog routes here) answers with the
// cancel button; without one the dialog stays open.
void TMessageDialog::reject() {
    if (FCancelButton != nullptr)
        FCancelButton->click();
}

// Opens the stored help context; the dialog stays open.
void TMessageDialog::HelpClick() {
    ShowHelpContext(FHelpContext);
}
