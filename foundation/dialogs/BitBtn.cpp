/*
 * Gives the icon push button its preset kinds, a content-based size and its click behaviour.
 * SetKind copies one row of the settings table into the caption, icon, modal result and default
 * and cancel flags. A click runs Click, which opens help and then ends or closes the window, and
 * calls OnClick last.
 */
#include "foundation/dialogs/BitBtn.h"

#include "foundation/dialogs/Dialog.h"
#include "foundation/winutil/HelpCommands.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>

#include <QStyle>
#include <QStyleOptionButton>

namespace {

// One row per preset kind. Default goes to QPushButton's own default flag, and Cancel goes to the
// button's FCancel.
struct TKindSettings {
    const char* Caption;
    QStyle::StandardPixmap Icon;
    int ModalResult;
    bool Default;
    bool Cancel;
};

// Indexed by TBitBtnKind from bkOK on.
const TKindSettings KindSettings[] = {
    {"OK", QStyle::SP_DialogOkButton, mrOk, true, false},
    {"Cancel", QStyle::SP_DialogCancelButton, mrCancel, false, true},
    {"&Help", QStyle::SP_DialogHelpButton, mrNone, false, false},
    {"&Yes", QStyle::SP_DialogYesButton, mrYes, true, false},
    {"&No", QStyle::SP_DialogNoButton, mrNo, false, true},
    {"&Close", QStyle::SP_DialogCloseButton, mrNone, false, false},
    {"Abort", QStyle::SP_DialogAbortButton, mrAbort, false, false},
    {"&Retry", QStyle::SP_DialogRetryButton, mrRetry, false, false},
    {"&Ignore", QStyle::SP_DialogIgnoreButton, mrIgnore, false, false},
    {"&All", QStyle::SP_DialogYesToAllButton, mrAll, false, false},
};

// Between a button's icon and caption, and around its content inside the frame.
constexpr int IconSpacing = 4;
constexpr int ContentPadding = 2;

} // namespace

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {
    setMinimumSize(ButtonWidth, ButtonHeight);
    resize(ButtonWidth, ButtonHeight);
    connect(this, &QPushButton::clicked, this, [this] { RunEventHandler(this, [this] { Click(); }); });
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    FKind = kind;
    if (kind == bkCustom)
        return;
    // bkOK is 1, so bkOK reads row 0 and bkAll (10) reads row 9, the table's last row. bkCustom
    // returned above and keeps whatever was set by hand.
    const TKindSettings& settings = KindSettings[kind - bkOK];
    setText(QString::fromUtf8(settings.Caption));
    setIcon(style()->standardIcon(settings.Icon, nullptr, this));
    // A ModalResult set before SetKind is overwritten here, so a custom result has to be set after
    // the kind.
    FModalResult = settings.ModalResult;
    setDefault(settings.Default);
    FCancel = settings.Cancel;
}

QSize TBitBtn::FittedSize() const {
    // Qt's size hint also holds the style's own smallest width for a captioned
    // button, wider than these buttons are meant to be: only what the content needs counts.
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    int width = caption.width();
    int height = caption.height();
    if (!icon().isNull()) {
        width += iconSize().width() + IconSpacing;
        height = std::max(height, iconSize().height());
    }
    const int border =
        2 * (style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) + ContentPadding);
    // Example: a 40x16 caption with a 16x16 icon and a frame width of 1 gives 60x16. Adding
    // 2*(1+2)=6 on each axis makes 66x22, which the minimum size raises to 75x25.
    return QSize(width + border, height + border).expandedTo(minimumSize());
}

void TBitBtn::Click() {
    if (FKind == bkHelp)
        ShowHelp();
    // Help runs first and does not keep a non-mrNone result from ending the dialog. A window that
    // is neither dialog type stays open. Close shuts the window only when the result is mrNone.
    if (FModalResult != mrNone) {
        if (auto* dialog = qobject_cast<TDialog*>(window()))
            dialog->SetModalResult(FModalResult);
        else if (auto* plain = qobject_cast<QDialog*>(window()))
            plain->done(FModalResult);
    } else if (FKind == bkClose) {
        window()->close();
    }
    if (OnClick)
        OnClick(this);
}

void TBitBtn::ShowHelp() {
    int context = FHelpContext;
    // Without a context of its own, the button uses its dialog's. Outside a TDialog, 0 is passed
    // on.
    if (context == 0) {
        if (const auto* dialog = qobject_cast<const TDialog*>(window()))
            context = dialog->HelpContext();
    }
    ShowHelpContext(context);
}
