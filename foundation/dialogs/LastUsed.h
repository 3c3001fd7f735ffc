#pragma once

#include <cstdint>
#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

// The section of the INI file that holds the list, and its keys ("File 0", ...).
inline constexpr const char* SLastFilesUsed = "Last Files Used";
inline constexpr const char* SLastFileKey = "File %d";
// The default caption and hint of the command that empties the list.
inline constexpr const char* SClearFileList = "Clear File List";
inline constexpr const char* SClearFileListHint = "Clear the last files used list";

// A short list of recently used file names, most recent first, shown as numbered
// commands at the end of a menu (or in front of one of its items) and kept in an
// INI file.
//
// Each name has its menu item (a QAction owned by this component) while the menu
// is built. The items exist only while the list has entries: every change of the
// list removes them first and builds them again afterwards. Removed items are
// freed with deleteLater, because the change is often made by the item's own
// click handler (opening a file takes it off the list) while Qt is still
// delivering that item's triggered signal.
class TLastUsed : public QObject {
    Q_OBJECT

public:
    // A file item was chosen: sender is its menu item, fileName the full name.
    using TLastUsedClickEvent = std::function<void(QObject* sender, const QString& fileName)>;

    explicit TLastUsed(QObject* owner = nullptr);
    ~TLastUsed() override;

    // Caption of the command that empties the list; empty = no such command.
    const QString& ClearCaption() const { return FClearCaption; }
    void SetClearCaption(const QString& value);
    const QString& ClearCaptionHint() const { return FClearCaptionHint; }
    void SetClearCaptionHint(const QString& value);
    // The names, most recent first.
    const QStringList& FileNames() const { return FFileNames; }
    // Replaces the names without building the menu; the items of the old names
    // are removed with them.
    void SetFileNames(const QStringList& value);
    // The menu item that shows entry index, nullptr while the menu is not built.
    QAction* Item(int index) const { return FItems.value(index); }
    // Help context of every item added to the menu.
    int32_t HelpContext() const { return FHelpContext; }
    void SetHelpContext(int32_t value) { FHelpContext = value; }
    // Hint of each file item; a "%s" in it stands for the full file name.
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& value) { FHint = value; }
    // INI file of LoadFromIni and SaveToIni; empty = the list is not kept.
    const QString& IniFile() const { return FIniFile; }
    void SetIniFile(const QString& value) { FIniFile = value; }
    // The menu whose end receives the items.
    QMenu* Menu() const;
    void SetMenu(QMenu* value);
    // The item of Menu the list's items go in front of (a command that closes the
    // menu, such as Exit); null, or an item of another menu: the end of Menu.
    QAction* InsertBefore() const { return FInsertBefore; }
    void SetInsertBefore(QAction* value);
    // Items show only the name part of each file.
    bool RemovePathNames() const { return FRemovePathNames; }
    void SetRemovePathNames(bool value);
    // Longest list that Add keeps; changing it does not shorten the list.
    int32_t SavedCount() const { return FSavedCount; }
    void SetSavedCount(int32_t value);
    // Items carry the accelerators 1 to 9, then 0 for the tenth.
    bool UseNumbers() const { return FUseNumbers; }
    void SetUseNumbers(bool value);

    // Puts fileName at the top: a listed name (compared without regard to ASCII
    // letter case) moves up with its stored spelling; a new one is inserted and
    // the oldest entry dropped when the list grows beyond SavedCount.
    void Add(const QString& fileName);
    // Deletes the first entry equal to fileName without regard to case.
    void Remove(const QString& fileName);
    // Removes the menu items and empties the list.
    void Clear();
    // Replaces the list with the keys "File 0", "File 1", ... of the INI file,
    // up to the first missing one, and builds the menu.
    void LoadFromIni();
    // Replaces the INI file's section with the list.
    void SaveToIni() const;
    // Builds the menu items of the list at the end of Menu (after removing any
    // that are there).
    void RebuildMenu();
    // Removes the menu items from Menu and frees them once control is back in the
    // event loop.
    void RemoveMenuItems();

    TLastUsedClickEvent OnClick;

private:
    QAction* NewItem(const QString& caption, const QString& hint);
    QAction* AppendSeparator();
    // The name of entry index, without its folder when RemovePathNames is set.
    QString ItemName(int index) const;
    // That name as its item shows it: shortened in its middle when it is wider
    // than 60 average characters of the menu's font.
    QString ShownName(int index) const;
    QString ItemCaption(int index) const;
    QString ItemHint(const QString& fileName) const;
    void AppendFileItems();
    void AppendClearCommand();
    void FileItemClick(QAction* item);
    int IndexOf(const QString& fileName) const;
    // Removes the items, runs change, then builds the menu again.
    template <class Change>
    void ChangeShown(Change change);

    QString FClearCaption;
    QString FClearCaptionHint;
    QStringList FFileNames;
    int32_t FHelpContext = 0;
    QString FHint;
    QString FIniFile;
    QPointer<QMenu> FMenu;
    QPointer<QAction> FInsertBefore;
    bool FRemovePathNames = false;
    int32_t FSavedCount = 5;
    bool FUseNumbers = true;

    // The item of each entry while the menu is built (then as long as
    // FFileNames), otherwise empty.
    QList<QAction*> FItems;
    QAction* FSeparator = nullptr;
    QAction* FClearSeparator = nullptr;
    QAction* FClearItem = nullptr;
};
