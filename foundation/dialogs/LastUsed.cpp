/*
 * Keeps a list of recently used file names, newest first, and mirrors it as items in a menu. The
 * setters, Add and Remove go through ChangeShown, which removes the old items, applies the change
 * and rebuilds them, so FItems lines up with FFileNames by index. SetFileNames and Clear only
 * remove the items. LoadFromIni and SaveToIni keep the names under numbered keys of one ini
 * section, and a click passes the item and its full name to OnClick.
 */
#include "foundation/dialogs/LastUsed.h"

#include "foundation/utilities/StringRoutines.h"
#include "platform/ini/IniFile.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Format.h"

#include <algorithm>

#include <QAction>
#include <QFontMetrics>
#include <QMenu>

namespace {

// The placeholder that ends LoadFromIni: no stored name reads as it.
const QString NoFileValue = QStringLiteral("***");
// Entries 0 to 8 carry the accelerators 1 to 9, entry 9 the accelerator 0.
constexpr int NumberedItems = 10;
// The widest name an item shows, in average characters of the menu's font.
constexpr int LongestShownName = 60;

char16_t AsciiUpper(char16_t ch) {
    return ch >= u'a' && ch <= u'z' ? char16_t(ch - u'a' + u'A') : ch;
}

// Equal without regard to the case of the letters A to Z only, as the list has
// always compared names; other letters must match exactly.
bool SameTextAscii(const QString& a, const QString& b) {
    // Compares UTF-16 units one by one, so lengths must match first.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i].unicode()) != AsciiUpper(b[i].unicode()))
            return false;
    return true;
}

} // namespace

TLastUsed::TLastUsed(QObject* owner)
    : QObject(owner), FClearCaption(SClearFileList), FClearCaptionHint(SClearFileListHint) {}

// The items are children of this object; QAction takes itself off the menu when
// it is destroyed.
TLastUsed::~TLastUsed() = default;

template <class Change>
void TLastUsed::ChangeShown(Change change) {
    RemoveMenuItems();
    change();
    RebuildMenu();
}

void TLastUsed::SetClearCaption(const QString& value) {
    if (value != FClearCaption)
        ChangeShown([&] { FClearCaption = value; });
}

void TLastUsed::SetClearCaptionHint(const QString& value) {
    if (value != FClearCaptionHint)
        ChangeShown([&] { FClearCaptionHint = value; });
}

void TLastUsed::SetRemovePathNames(bool value) {
    if (value != FRemovePathNames)
        ChangeShown([&] { FRemovePathNames = value; });
}

void TLastUsed::SetUseNumbers(bool value) {
    if (value != FUseNumbers)
        ChangeShown([&] { FUseNumbers = value; });
}

QMenu* TLastUsed::Menu() const {
    return FMenu;
}

void TLastUsed::SetMenu(QMenu* value) {
    if (value != FMenu)
        ChangeShown([&] { FMenu = value; });
}

void TLastUsed::SetInsertBefore(QAction* value) {
    if (value != FInsertBefore)
        ChangeShown([&] { FInsertBefore = value; });
}

void TLastUsed::SetSavedCount(int32_t value) {
    // Negative counts become 0; a smaller count drops at most one name, and only on the next Add
    // of a new name.
    FSavedCount = std::max<int32_t>(0, value);
}

// The items belong to the old names; left in the menu, nothing could find them
// again to remove them.
void TLastUsed::SetFileNames(const QStringList& value) {
    RemoveMenuItems();
    FFileNames = value;
}

int TLastUsed::IndexOf(const QString& fileName) const {
    for (int i = 0; i < FFileNames.size(); ++i)
        if (SameTextAscii(FFileNames[i], fileName))
            return i;
    return -1;
}

void TLastUsed::Add(const QString& fileName) {
    ChangeShown([&] {
        const int index = IndexOf(fileName);
        if (index >= 0) {
            // A name already listed moves to the front with its stored spelling, not fileName's.
            FFileNames.move(index, 0);
            return;
        }
        FFileNames.prepend(fileName);
        // Only one name is dropped: at SavedCount 5 with 5 names the oldest goes, and at
        // SavedCount 0 the new name itself is dropped.
        if (FFileNames.size() > FSavedCount)
            FFileNames.removeLast();
    });
}

void TLastUsed::Remove(const QString& fileName) {
    const int index = IndexOf(fileName);
    if (index < 0)
        return;
    ChangeShown([&] { FFileNames.removeAt(index); });
}

void TLastUsed::Clear() {
    RemoveMenuItems();
    FFileNames.clear();
}

// Reads keys 0, 1, 2 and on until the first missing one; a gap ends the list, so later keys are
// ignored.
void TLastUsed::LoadFromIni() {
    if (FIniFile.isEmpty())
        return;
    const TIniFile ini(FIniFile);
    Clear();
    for (int n = 0;; ++n) {
        const QString value = ini.ReadString(SLastFilesUsed, Format(SLastFileKey, {n}), NoFileValue);
        if (value == NoFileValue)
            break;
        FFileNames.append(value);
    }
    RebuildMenu();
}

void TLastUsed::SaveToIni() const {
    if (FIniFile.isEmpty())
        return;
    TIniFile ini(FIniFile);
    // Erasing first removes keys beyond the current count left by a longer list, which LoadFromIni
    // would otherwise read back.
    ini.EraseSection(SLastFilesUsed);
    for (int n = 0; n < FFileNames.size(); ++n)
        ini.WriteString(SLastFilesUsed, Format(SLastFileKey, {n}), FFileNames[n]);
}

// A null FInsertBefore appends, so the items appear in the order they are made.
QAction* TLastUsed::NewItem(const QString& caption, const QString& hint) {
    auto* item = new QAction(caption, this);
    item->setStatusTip(hint);
    item->setToolTip(hint);
    item->setProperty("HelpContext", FHelpContext);
    FMenu->insertAction(FInsertBefore, item);
    return item;
}

QAction* TLastUsed::AppendSeparator() {
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    FMenu->insertAction(FInsertBefore, separator);
    return separator;
}

QString TLastUsed::ItemName(int index) const {
    return FRemovePathNames ? ExtractFileName(FFileNames[index]) : FFileNames[index];
}

QString TLastUsed::ShownName(int index) const {
    const QFontMetrics metrics = FMenu->fontMetrics();
    // A name wider than 60 average characters is cut in the middle with an ellipsis.
    return metrics.elidedText(ItemName(index), Qt::ElideMiddle,
                              metrics.averageCharWidth() * LongestShownName);
}

// Ampersands are doubled so that they show; only the first ten get accelerators: index 0 gives
// "&1", 8 gives "&9" and 9 gives "&0".
QString TLastUsed::ItemCaption(int index) const {
    const QString caption = DoubleAmpersands(ShownName(index));
    if (!FUseNumbers || index >= NumberedItems)
        return caption;
    return Format("&%d  %s", {(index + 1) % NumberedItems, caption});
}

QString TLastUsed::ItemHint(const QString& fileName) const {
    // A hint with "%s" gets the full name; otherwise it is used as it is.
    return FHint.contains(QLatin1String("%s")) ? Format(FHint, {fileName}) : FHint;
}

void TLastUsed::AppendFileItems() {
    for (int i = 0; i < FFileNames.size(); ++i) {
        QAction* item = NewItem(ItemCaption(i), ItemHint(FFileNames[i]));
        // A name shortened in the menu shows whole in the item's tool tip.
        if (ShownName(i) != ItemName(i))
            item->setToolTip(FFileNames[i]);
        // The item is captured so that its index is looked up at click time.
        connect(item, &QAction::triggered, this,
                [this, item] { RunEventHandler(this, [this, item] { FileItemClick(item); }); });
        FItems.append(item);
    }
}

void TLastUsed::AppendClearCommand() {
    // An empty caption leaves out both the clear command and its separator.
    if (FClearCaption.isEmpty())
        return;
    FClearSeparator = AppendSeparator();
    FClearItem = NewItem(FClearCaption, FClearCaptionHint);
    connect(FClearItem, &QAction::triggered, this, [this] { RunEventHandler(this, [this] { Clear(); }); });
}

void TLastUsed::RebuildMenu() {
    RemoveMenuItems();
    // Without a menu or names nothing is shown, not even the separator.
    if (!FMenu || FFileNames.isEmpty())
        return;
    FSeparator = AppendSeparator();
    AppendFileItems();
    AppendClearCommand();
}

void TLastUsed::RemoveMenuItems() {
    QList<QAction*> items{FSeparator};
    items += FItems;
    items += {FClearSeparator, FClearItem};
    items.removeAll(nullptr);
    // deleteLater, not delete, because this can run inside an item's own triggered handler, as
    // Clear does from FClearItem; disconnecting stops the items from reaching this object before
    // they go.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        QAction* item = *it;
        if (FMenu)
            FMenu->removeAction(item);
        disconnect(item, nullptr, this, nullptr);
        item->deleteLater();
    }
    FItems.clear();
    FSeparator = FClearSeparator = FClearItem = nullptr;
}

void TLastUsed::FileItemClick(QAction* item) {
    const int index = FItems.indexOf(item);
    // An item no longer in FItems gives -1 and is ignored.
    if (!OnClick || index < 0)
        return;
    // Copies: the handler may change the list (and so free this entry's name) or
    // assign another handler while this one runs.
    const QString fileName = FFileNames[index];
    const TLastUsedClickEvent handler = OnClick;
    handler(item, fileName);
}
