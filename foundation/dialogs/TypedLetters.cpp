#include "foundation/dialogs/TypedLetters.h"

#include "foundation/dialogs/EVerify.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/db/core/TypedText.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QVariant>

namespace {

// The code page a marked control's text goes to (0: not marked), and whether it
// goes to a table.
constexpr const char* TextCodePageProperty = "brevantoTextCodePage";
constexpr const char* TextForTableProperty = "brevantoTextForTable";
constexpr int WindowsWestern = 1252;

int TextCodePage(const QWidget* control) {
    return control->property(TextCodePageProperty).toInt();
}

// The tab widget whose page behind another holds page; null when page is no
// such page.
QTabWidget* TabWidgetBehind(const QWidget* page) {
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    return stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

// Whether control shows when window shows, or would once the tab pages it is on
// were made current.
bool ShownOrOnTabPage(const QWidget* control, const QWidget* window) {
    for (const QWidget* w = control; w != window && w != nullptr; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (parent != nullptr && !w->isVisibleTo(parent) && TabWidgetBehind(w) == nullptr)
            return false;
    }
    return true;
}

// Makes current each tab page control is on.
void BringForward(QWidget* control) {
    for (QWidget* w = control; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        if (QTabWidget* tabs = TabWidgetBehind(w))
            tabs->setCurrentWidget(w);
    }
}

} // namespace

void SetTextForFile(QWidget* control) {
    control->setProperty(TextCodePageProperty, WindowsWestern);
    control->setProperty(TextForTableProperty, false);
}

void SetTextForTable(QWidget* control, int codePage) {
    control->setProperty(TextCodePageProperty, codePage);
    control->setProperty(TextForTableProperty, true);
}

void SetTextUnlimited(QWidget* control) {
    control->setProperty(TextCodePageProperty, QVariant());
    control->setProperty(TextForTableProperty, QVariant());
}

bool TextGoesToFile(const QWidget* control) {
    return TextLimited(control) && !control->property(TextForTableProperty).toBool();
}

bool TextLimited(const QWidget* control) {
    return TextCodePage(control) != 0;
}

QString TypedText(const QWidget* control) {
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(control))
        return rich->toPlainText();
    // A font combo's text may be a family being typed; the family chosen is what is kept.
    if (const auto* fonts = qobject_cast<const QFontComboBox*>(control))
        return fonts->currentFont().family();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    return QString();
}

QString LettersRefusal(const QWidget* control) {
    if (!TextLimited(control))
        return QString();
    const QString text = TypedText(control);
    return TextGoesToFile(control) ? LettersNotKeptMessage(text)
                                   : LettersNotStoredMessage(text, TextCodePage(control));
}

bool CheckTypedLetters(const QList<QWidget*>& controls) {
    for (QWidget* control : controls) {
        const QString refused = LettersRefusal(control);
        if (refused.isEmpty())
            continue;
        BringForward(control);
        control->setFocus(Qt::OtherFocusReason);
        InformationBox(refused);
        return false;
    }
    return true;
}

bool CheckTypedLetters(QWidget* control) {
    return CheckTypedLetters(QList<QWidget*>{control});
}

QList<QWidget*> TypedTextControls(const QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w = window->nextInFocusChain(); w != nullptr && w != window; w = w->nextInFocusChain()) {
        if (window->isAncestorOf(w) && TextLimited(w) && w->isEnabled() && ShownOrOnTabPage(w, window))
            controls.append(w);
    }
    return controls;
}
