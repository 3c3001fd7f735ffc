/*
 * Walks a Qt object tree and rewrites each object's user-visible texts through ReplaceList.
 * ReplaceComponentTexts builds a one-use TTextReplacer, whose Handle recurses in a fixed order.
 * First it marks the object done. Then it handles the object's children and, for a widget, its
 * actions. Then it changes the object's own texts unless the object is skipped, and last, for an
 * action, it handles the action's menu. FDone lasts for the whole walk, so an object reached both
 * as a child and as an action or menu is changed once.
 */
#include "foundation/winutil/ComponentTexts.h"

#include "foundation/utilities/StringRoutines.h"

#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

namespace {

// Holds the replacement lists, the objects to skip and the objects already handled for one walk.
class TTextReplacer {
public:
    TTextReplacer(const QStringList& olds, const QStringList& news, const QList<const QObject*>& skip)
        : FOlds(olds), FNews(news), FSkip(skip.begin(), skip.end()) {}

    void Handle(QObject* object);

private:
    QString Replaced(const QString& text) const { return ReplaceList(text, FOlds, FNews); }
    bool IsSkipped(QObject* object) const;
    void HandleBelow(QObject* object);
    void ReplaceOwnTexts(QObject* object);
    void ReplaceWidgetTexts(QWidget* widget);
    void ReplaceActionTexts(QAction* action);
    void ReplaceProperty(QObject* object, const char* name);
    void SetIfChanged(const QString& text, const std::function<void(const QString&)>& set) const;
    void ReplaceItems(QObject* object);

    // References, not copies: the replacer lives only for the call in ReplaceComponentTexts, so
    // the caller's lists outlive it.
    const QStringList& FOlds;
    const QStringList& FNews;
    QSet<const QObject*> FSkip;
    // Every object Handle has entered. It is filled before the recursion, so a cycle through
    // actions and menus ends.
    QSet<const QObject*> FDone;
};

void TTextReplacer::Handle(QObject* object) {
    if (object == nullptr || FDone.contains(object))
        return;
    // Marking before descending means a menu or action met again further down returns at once.
    FDone.insert(object);
    HandleBelow(object);
    if (!IsSkipped(object))
        ReplaceOwnTexts(object);
    // A menu item's sub-items follow the item itself.
    if (auto* action = qobject_cast<QAction*>(object)) {
        // The menu comes after the action's own text, so a skipped menu (IsSkipped) still has its
        // sub-items replaced.
        if (QMenu* menu = action->menu())
            Handle(menu);
    }
}

// A menu's title is the text of its menu action, which a skipped menu keeps too.
bool TTextReplacer::IsSkipped(QObject* object) const {
    // Besides a direct hit, an action counts as skipped when its menu is in FSkip.
    if (FSkip.contains(object))
        return true;
    auto* action = qobject_cast<QAction*>(object);
    return action != nullptr && action->menu() != nullptr && FSkip.contains(action->menu());
}

void TTextReplacer::HandleBelow(QObject* object) {
    const QObjectList children = object->children();
    for (QObject* child : children)
        Handle(child);
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        const QList<QAction*> actions = widget->actions();
        for (QAction* action : actions)
            Handle(action);
    }
}

void TTextReplacer::ReplaceOwnTexts(QObject* object) {
    if (auto* widget = qobject_cast<QWidget*>(object))
        ReplaceWidgetTexts(widget);
    else if (auto* action = qobject_cast<QAction*>(object))
        ReplaceActionTexts(action);
    // Both properties must be strings; an object with only one of them keeps it.
    if (object->property("Caption").userType() == QMetaType::QString &&
        object->property("Prompt").userType() == QMetaType::QString) {
        ReplaceProperty(object, "Caption");
        ReplaceProperty(object, "Prompt");
    }
    ReplaceItems(object);
}

void TTextReplacer::ReplaceWidgetTexts(QWidget* widget) {
    SetIfChanged(widget->toolTip(), [widget](const QString& t) { widget->setToolTip(t); });
    SetIfChanged(widget->statusTip(), [widget](const QString& t) { widget->setStatusTip(t); });
    // Forms: windows, and MDI documents whose frame shows their title.
    SetIfChanged(widget->windowTitle(), [widget](const QString& t) { widget->setWindowTitle(t); });
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        SetIfChanged(label->text(), [label](const QString& t) { label->setText(t); });
    } else if (qobject_cast<QPushButton*>(widget) != nullptr ||
               qobject_cast<QToolButton*>(widget) != nullptr) {
        // Both tested types derive from QAbstractButton, so the static cast reaches the common
        // text setter.
        auto* button = static_cast<QAbstractButton*>(widget);
        SetIfChanged(button->text(), [button](const QString& t) { button->setText(t); });
    }
}

// A tool tip the action makes from its text follows the text by itself; one set
// of its own is replaced like the other texts.
void TTextReplacer::ReplaceActionTexts(QAction* action) {
    SetIfChanged(action->text(), [action](const QString& t) { action->setText(t); });
    SetIfChanged(action->statusTip(), [action](const QString& t) { action->setStatusTip(t); });
    SetIfChanged(action->toolTip(), [action](const QString& t) { action->setToolTip(t); });
}

// Calls the setter only when the replacement changed the text; an unchanged text is never written
// back.
void TTextReplacer::SetIfChanged(const QString& text, const std::function<void(const QString&)>& set) const {
    QString replaced = Replaced(text);
    if (replaced != text)
        set(replaced);
}

void TTextReplacer::ReplaceProperty(QObject* object, const char* name) {
    SetIfChanged(object->property(name).toString(),
                 [object, name](const QString& t) { object->setProperty(name, t); });
}

void TTextReplacer::ReplaceItems(QObject* object) {
    // Objects without a string-list "Items" property, including those with no such property at
    // all, are left alone.
    QVariant items = object->property("Items");
    if (items.userType() != QMetaType::QStringList)
        return;
    QStringList replaced;
    for (const QString& item : items.toStringList())
        replaced.append(Replaced(item));
    // The list is written back whole, even when no item changed.
    object->setProperty("Items", replaced);
}

} // namespace

QString StripMenuChars(const QString& s) {
    // Every "&" and "." anywhere in s goes, not only trailing dots: "Save &As..." gives "Save As".
    return DeleteChars(s, QStringLiteral("&."));
}

void ReplaceComponentTexts(QObject* root, const QStringList& olds, const QStringList& news,
                           const QList<const QObject*>& skip) {
    // A temporary: its FDone set starts empty for each call.
    TTextReplacer(olds, news, skip).Handle(root);
}
