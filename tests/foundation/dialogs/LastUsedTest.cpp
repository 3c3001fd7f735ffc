/*
 * Tests TLastUsed, a list of recently used file names that it mirrors as actions on a QMenu. After
 * the owner's items (or before a chosen insert point) the list adds a separator, one numbered
 * action per name, another separator and a Clear command. The tests cover how Add and Remove order
 * and match names, caption building, hints and help context, what happens when the menu changes or
 * is destroyed, and handlers that remove or move their own item while it is being triggered.
 * LastUsedIniTest covers saving to and loading from the "Last Files Used" section of an INI file,
 * under keys "File 0", "File 1" and so on.
 */
#include "foundation/dialogs/LastUsed.h"

#include "platform/ini/IniFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>

namespace {

// A menu with one command of its owner's, as the File menu has, and the list on it.
class LastUsedTest : public testing::Test {
protected:
    // The owner's "E&xit" is added before SetMenu, so the list's items go after it.
    LastUsedTest() {
        Menu.addAction(QStringLiteral("E&xit"));
        LastUsed.SetMenu(&Menu);
    }

    // Adds the names so that the list holds them in the given order.
    void AddInOrder(const QStringList& names) {
        // Add puts each name first, so the names are added back to front: for {"a", "b"} it adds
        // "b" and then "a", leaving the list as a, b.
        for (auto it = names.rbegin(); it != names.rend(); ++it)
            LastUsed.Add(*it);
    }

    // The captions of the menu's actions, "-" for a separator.
    QStringList MenuTexts() const {
        QStringList texts;
        for (const QAction* action : Menu.actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    // Frees what deleteLater left, as the event loop would.
    static void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QMenu Menu;
    TLastUsed LastUsed;
};

TEST_F(LastUsedTest, DefaultsAreThoseOfTheComponent) {
    // A fresh instance, not tied to the fixture's menu, so the defaults are unaffected by SetMenu.
    const TLastUsed lastUsed;
    EXPECT_EQ(lastUsed.ClearCaption(), "Clear File List");
    EXPECT_EQ(lastUsed.ClearCaptionHint(), "Clear the last files used list");
    EXPECT_TRUE(lastUsed.FileNames().isEmpty());
    EXPECT_EQ(lastUsed.HelpContext(), 0);
    EXPECT_EQ(lastUsed.Hint(), "");
    EXPECT_EQ(lastUsed.IniFile(), "");
    EXPECT_EQ(lastUsed.Menu(), nullptr);
    EXPECT_FALSE(lastUsed.RemovePathNames());
    EXPECT_EQ(lastUsed.SavedCount(), 5);
    EXPECT_TRUE(lastUsed.UseNumbers());
}

TEST_F(LastUsedTest, EmptyListAddsNothingToTheMenu) {
    LastUsed.RebuildMenu();
    EXPECT_EQ(MenuTexts(), QStringList{"E&xit"});
}

TEST_F(LastUsedTest, MenuShowsTheListAfterTheOwnersItems) {
    LastUsed.Add("/home/ann/a.dtp");
    LastUsed.Add("/home/ann/b.dtp");
    EXPECT_EQ(LastUsed.FileNames(), (QStringList{"/home/ann/b.dtp", "/home/ann/a.dtp"}));
    // Captions take the form "&n", two spaces, then the name; the list's block is a separator, the
    // items, a separator and Clear.
    EXPECT_EQ(MenuTexts(), (QStringList{"E&xit", "-", "&1  /home/ann/b.dtp", "&2  /home/ann/a.dtp", "-",
                                        "Clear File List"}));
    // Item(i) is the action for the i-th name, which sits at menu index i + 2, after Exit and the
    // leading separator.
    EXPECT_EQ(LastUsed.Item(0), Menu.actions()[2]);
    EXPECT_EQ(LastUsed.Item(1), Menu.actions()[3]);
}

// The list may stand in front of one of the owner's items (Exit); it goes to the
// end again when that item is gone.
TEST_F(LastUsedTest, MenuShowsTheListInFrontOfTheInsertPoint) {
    auto* exit = Menu.actions()[0];
    auto* separator = Menu.insertSeparator(exit);
    LastUsed.SetInsertBefore(separator);
    AddInOrder({"/home/ann/b.dtp", "/home/ann/a.dtp"});
    // The first "-" is the list's own separator; the last one is the inserted separator, which
    // stays in the menu when the list is cleared.
    EXPECT_EQ(MenuTexts(), (QStringList{"-", "&1  /home/ann/b.dtp", "&2  /home/ann/a.dtp", "-",
                                        "Clear File List", "-", "E&xit"}));
    LastUsed.Clear();
    EXPECT_EQ(MenuTexts(), (QStringList{"-", "E&xit"}));
    delete separator;
    // With the insert point deleted, the block is placed at the end again, after Exit.
    LastUsed.Add("/home/ann/c.dtp");
    EXPECT_EQ(MenuTexts(), (QStringList{"E&xit", "-", "&1  /home/ann/c.dtp", "-", "Clear File List"}));
}

// A name too wide for the menu is shortened in its middle; its tool tip holds it whole.
TEST_F(LastUsedTest, ALongNameIsShortenedAndWholeInItsToolTip) {
    LastUsed.SetHint("Open a recent file");
    // 120 repeated letters make the name too wide for the menu.
    const QString longName = QStringLiteral("/home/ann/") + QString(120, u'x') + QStringLiteral("/Party.dtp");
    AddInOrder({"/home/ann/a.dtp", longName});
    const QString caption = LastUsed.Item(1)->text();
    EXPECT_LT(caption.size(), longName.size());
    EXPECT_TRUE(caption.startsWith(QStringLiteral("&2  /home/ann/"))) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith(QStringLiteral("/Party.dtp"))) << caption.toStdString();
    // U+2026 is the ellipsis that marks where the middle was cut.
    EXPECT_TRUE(caption.contains(QChar(0x2026))) << caption.toStdString();
    EXPECT_EQ(LastUsed.Item(1)->toolTip(), longName);
    EXPECT_EQ(LastUsed.Item(1)->statusTip(), "Open a recent file");
    // An entry that is not shortened uses the hint as its tool tip; only a shortened entry gets
    // its full name instead.
    EXPECT_EQ(LastUsed.Item(0)->toolTip(), "Open a recent file");
}

// Each row: the list before Add (most recent first), the added name, the list after.
TEST_F(LastUsedTest, AddKeepsTheMostRecentFirst) {
    struct Case {
        QStringList before;
        QString added;
        QStringList after;
    };
    const std::vector<Case> cases = {
        {{}, "a", {"a"}},
        {{"a", "b"}, "c", {"c", "a", "b"}},
        {{"a", "b", "c"}, "b", {"b", "a", "c"}},
        {{"a", "/Home/Card.DTP"}, "/home/CARD.dtp", {"/Home/Card.DTP", "a"}},
        {{"1", "2", "3", "4", "5"}, "6", {"6", "1", "2", "3", "4"}},
        {{"1", "2", "3", "4", "5"}, "5", {"5", "1", "2", "3", "4"}},
        // Only A to Z are matched without regard to case.
        {{"/tmp/\u00e9t\u00e9"}, "/tmp/\u00c9T\u00c9", {"/tmp/\u00c9T\u00c9", "/tmp/\u00e9t\u00e9"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        LastUsed.Clear();
        AddInOrder(cases[i].before);
        LastUsed.Add(cases[i].added);
        EXPECT_EQ(LastUsed.FileNames(), cases[i].after);
        // Exit, the leading separator, one action per name, then the trailing separator and Clear.
        EXPECT_EQ(Menu.actions().size(), 1 + 1 + cases[i].after.size() + 2);
    }
}

TEST_F(LastUsedTest, SavedCountIsNotNegativeAndDoesNotShortenTheList) {
    AddInOrder({"a", "b", "c", "d"});
    // Lowering SavedCount to 2 does not trim the four names, and the next Add still keeps four by
    // dropping the oldest, "d".
    LastUsed.SetSavedCount(2);
    EXPECT_EQ(LastUsed.FileNames().size(), 4);
    LastUsed.Add("e");
    EXPECT_EQ(LastUsed.FileNames(), (QStringList{"e", "a", "b", "c"}));
    LastUsed.SetSavedCount(-3);
    // A negative count is clamped to 0.
    EXPECT_EQ(LastUsed.SavedCount(), 0);
}

TEST_F(LastUsedTest, RemoveDeletesTheFirstEntryOfThatNameInAnyCase) {
    LastUsed.SetFileNames({"a", "/x/B", "c", "/X/b"});
    LastUsed.RebuildMenu();
    // Only "/x/B", the first case-insensitive match, is removed; "/X/b" stays and the remaining
    // items are renumbered.
    LastUsed.Remove("/x/b");
    EXPECT_EQ(LastUsed.FileNames(), (QStringList{"a", "c", "/X/b"}));
    EXPECT_EQ(MenuTexts(), (QStringList{"E&xit", "-", "&1  a", "&2  c", "&3  /X/b", "-", "Clear File List"}));
    // Removing a name that is not in the list changes nothing.
    LastUsed.Remove("missing");
    EXPECT_EQ(LastUsed.FileNames().size(), 3);
}

TEST_F(LastUsedTest, RemovingTheLastEntryRemovesEveryItem) {
    LastUsed.Add("a");
    LastUsed.Remove("A");
    // With no names left, the separators and Clear go too.
    EXPECT_EQ(MenuTexts(), QStringList{"E&xit"});
}

// Each row: the file name, RemovePathNames, UseNumbers, the caption of the entry at position.
TEST_F(LastUsedTest, CaptionsCarryNumbersAndDoubledAmpersands) {
    struct Case {
        int position;
        QString fileName;
        bool removePathNames;
        bool useNumbers;
        QString caption;
    };
    // Positions 0 to 8 get &1 to &9, position 9 gets &0, and later positions get no number.
    // RemovePathNames leaves only the file name, each "&" in a name is doubled so it is shown
    // rather than read as a mnemonic, and "%s" in a name is left as it is.
    const std::vector<Case> cases = {
        {0, "/docs/a.dtp", false, true, "&1  /docs/a.dtp"},
        {8, "/docs/a.dtp", false, true, "&9  /docs/a.dtp"},
        {9, "/docs/a.dtp", false, true, "&0  /docs/a.dtp"},
        {10, "/docs/a.dtp", false, true, "/docs/a.dtp"},
        {0, "/docs/a.dtp", true, true, "&1  a.dtp"},
        {0, "/docs/a.dtp", false, false, "/docs/a.dtp"},
        {0, "/R&D/Tom & Jerry.dtp", false, true, "&1  /R&&D/Tom && Jerry.dtp"},
        {0, "/R&D/Tom & Jerry.dtp", true, false, "Tom && Jerry.dtp"},
        {0, "/docs/100%s.dtp", false, true, "&1  /docs/100%s.dtp"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        const Case& c = cases[i];
        QStringList names;
        // Eleven names, so that position 10 exists.
        for (int n = 0; n < 11; ++n)
            names << (n == c.position ? c.fileName : QString("/other/%1").arg(n));
        LastUsed.SetFileNames(names);
        LastUsed.SetRemovePathNames(c.removePathNames);
        LastUsed.SetUseNumbers(c.useNumbers);
        LastUsed.RebuildMenu();
        ASSERT_NE(LastUsed.Item(c.position), nullptr);
        EXPECT_EQ(LastUsed.Item(c.position)->text(), c.caption);
    }
}

TEST_F(LastUsedTest, AnAmpersandInANameGivesNoAccelerator) {
    LastUsed.SetUseNumbers(false);
    LastUsed.Add("Tom & Jerry");
    EXPECT_TRUE(LastUsed.Item(0)->shortcut().isEmpty());
    // The doubled ampersands leave the caption with no mnemonic key.
    EXPECT_EQ(QKeySequence::mnemonic(LastUsed.Item(0)->text()), QKeySequence());
}

TEST_F(LastUsedTest, ItemsCarryHintsAndHelpContext) {
    LastUsed.SetHelpContext(120);
    LastUsed.SetHint("Open %s");
    LastUsed.Add("/docs/a.dtp");
    LastUsed.SetHint("Open a recent file");
    LastUsed.Add("/docs/b.dtp");

    const QAction* b = LastUsed.Item(0);
    EXPECT_EQ(b->statusTip(), "Open a recent file");
    EXPECT_EQ(b->toolTip(), "Open a recent file");
    EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(b->shortcut().isEmpty());
    // The help context is carried as a dynamic property named "HelpContext".
    EXPECT_EQ(b->property("HelpContext").toInt(), 120);

    // The hint is applied when items are built, so it is changed and then the menu rebuilt; a "%s"
    // in it becomes the item's file name in the status tip.
    LastUsed.SetHint("Open %s");
    LastUsed.RebuildMenu();
    EXPECT_EQ(LastUsed.Item(1)->statusTip(), "Open /docs/a.dtp");
    const QAction* clear = Menu.actions().last();
    // The Clear command takes ClearCaptionHint as its status tip and the same help context.
    EXPECT_EQ(clear->statusTip(), "Clear the last files used list");
    EXPECT_EQ(clear->property("HelpContext").toInt(), 120);
}

TEST_F(LastUsedTest, EmptyClearCaptionLeavesOutTheCommandAndItsSeparator) {
    LastUsed.Add("a");
    // Setting an empty caption rebuilds at once, without the Clear command or the separator before
    // it.
    LastUsed.SetClearCaption("");
    EXPECT_EQ(MenuTexts(), (QStringList{"E&xit", "-", "&1  a"}));
    LastUsed.SetClearCaption("Clear File &List");
    LastUsed.SetClearCaptionHint("Empty it");
    EXPECT_EQ(MenuTexts(), (QStringList{"E&xit", "-", "&1  a", "-", "Clear File &List"}));
    EXPECT_EQ(Menu.actions().last()->statusTip(), "Empty it");
}

TEST_F(LastUsedTest, ChangingTheMenuMovesTheItems) {
    LastUsed.Add("a");
    QMenu other;
    // SetMenu moves the block: the old menu keeps only its Exit, and the new one gets four actions
    // (separator, item, separator, Clear).
    LastUsed.SetMenu(&other);
    EXPECT_EQ(MenuTexts(), QStringList{"E&xit"});
    EXPECT_EQ(other.actions().size(), 4);
    // With no menu the items are removed and Item returns nullptr.
    LastUsed.SetMenu(nullptr);
    EXPECT_TRUE(other.actions().isEmpty());
    EXPECT_EQ(LastUsed.Item(0), nullptr);
}

TEST_F(LastUsedTest, SettingFileNamesRemovesTheOldItemsWithoutBuildingNewOnes) {
    LastUsed.Add("a");
    // SetFileNames removes the old items but builds none; RebuildMenu must be called to show the
    // new names.
    LastUsed.SetFileNames({"x", "y"});
    EXPECT_EQ(MenuTexts(), QStringList{"E&xit"});
    LastUsed.RebuildMenu();
    EXPECT_EQ(MenuTexts(), (QStringList{"E&xit", "-", "&1  x", "&2  y", "-", "Clear File List"}));
}

TEST_F(LastUsedTest, ChoosingAnItemReportsItsFullName) {
    LastUsed.SetRemovePathNames(true);
    AddInOrder({"/docs/a.dtp", "/docs/b.dtp"});
    QObject* sender = nullptr;
    QString chosen;
    // The handler receives the triggered action and the full name, not the shortened caption shown
    // when RemovePathNames is on.
    LastUsed.OnClick = [&](QObject* s, const QString& fileName) {
        sender = s;
        chosen = fileName;
    };
    LastUsed.Item(1)->trigger();
    EXPECT_EQ(sender, LastUsed.Item(1));
    EXPECT_EQ(chosen, "/docs/b.dtp");
}

TEST_F(LastUsedTest, ChoosingAnItemWithoutHandlerDoesNothing) {
    LastUsed.Add("a");
    LastUsed.Item(0)->trigger();
    // Without OnClick, triggering leaves the list unchanged.
    EXPECT_EQ(LastUsed.FileNames(), QStringList{"a"});
}

TEST_F(LastUsedTest, ClearCommandEmptiesTheList) {
    AddInOrder({"a", "b"});
    // The Clear action is removed from the menu during its own trigger, so a QPointer is used to
    // watch when it is actually deleted.
    QPointer<QAction> clear = Menu.actions().last();
    clear->trigger();
    EXPECT_TRUE(LastUsed.FileNames().isEmpty());
    EXPECT_EQ(MenuTexts(), QStringList{"E&xit"});
    RunDeferredDeletes();
    // Only once deferred deletes have run is the action gone.
    EXPECT_TRUE(clear.isNull());
}

// Opening a file takes it off the list from inside its item's click handler: the
// item must live until Qt has finished delivering the click.
TEST_F(LastUsedTest, HandlerMayRemoveItsOwnFile) {
    AddInOrder({"/docs/a.dtp", "/docs/b.dtp"});
    QPointer<QAction> item = LastUsed.Item(0);
    bool aliveAfterRemove = false;
    QString chosen;
    LastUsed.OnClick = [&](QObject* sender, const QString& fileName) {
        LastUsed.Remove(fileName);
        LastUsed.OnClick = nullptr;
        // Still alive after Remove, because removal only schedules the deletion.
        aliveAfterRemove = !item.isNull() && sender == item;
        chosen = fileName;
    };
    item->trigger();
    EXPECT_TRUE(aliveAfterRemove);
    EXPECT_EQ(chosen, "/docs/a.dtp");
    EXPECT_EQ(LastUsed.FileNames(), QStringList{"/docs/b.dtp"});
    EXPECT_EQ(MenuTexts(), (QStringList{"E&xit", "-", "&1  /docs/b.dtp", "-", "Clear File List"}));
    RunDeferredDeletes();
    EXPECT_TRUE(item.isNull());
}

// The same through the open menu, where QMenu itself goes on using the chosen
// item after the handler has returned.
TEST_F(LastUsedTest, HandlerChosenFromTheOpenMenuMayRemoveItsOwnFile) {
    AddInOrder({"/docs/a.dtp", "/docs/b.dtp"});
    QPointer<QAction> item = LastUsed.Item(1);
    QString chosen;
    LastUsed.OnClick = [&](QObject*, const QString& fileName) {
        chosen = fileName;
        LastUsed.Remove(fileName);
    };
    // The menu is opened for real and "2" chooses the second item through its "&2" mnemonic.
    Menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Menu));
    QTest::keyClick(&Menu, Qt::Key_2);
    EXPECT_EQ(chosen, "/docs/b.dtp");
    EXPECT_EQ(LastUsed.FileNames(), QStringList{"/docs/a.dtp"});
    RunDeferredDeletes();
    EXPECT_TRUE(item.isNull());
}

TEST_F(LastUsedTest, HandlerMayMoveItsOwnFileToTheTop) {
    AddInOrder({"a", "b"});
    // Add from inside the handler moves the clicked name to the top and rebuilds the items while
    // the triggered one is still in use.
    LastUsed.OnClick = [&](QObject*, const QString& fileName) { LastUsed.Add(fileName); };
    LastUsed.Item(1)->trigger();
    RunDeferredDeletes();
    EXPECT_EQ(LastUsed.FileNames(), (QStringList{"b", "a"}));
    // Exit, separator, two items, separator and Clear.
    EXPECT_EQ(Menu.actions().size(), 6);
}

TEST_F(LastUsedTest, MenuDestroyedFirstLeavesTheListWorking) {
    auto menu = std::make_unique<QMenu>();
    LastUsed.SetMenu(menu.get());
    LastUsed.Add("a");
    // Destroying the menu first leaves Menu() returning nullptr; later Adds still update the names
    // but build no items.
    menu.reset();
    EXPECT_EQ(LastUsed.Menu(), nullptr);
    LastUsed.Add("b");
    EXPECT_EQ(LastUsed.FileNames(), (QStringList{"b", "a"}));
    EXPECT_EQ(LastUsed.Item(0), nullptr);
}

class LastUsedIniTest : public LastUsedTest {
protected:
    LastUsedIniTest() { LastUsed.SetIniFile(IniName); }

    TempDir Dir;
    // Declared after Dir, so Dir already exists when its File is used here.
    QString IniName = Dir.File("brevanto.ini");
};

TEST_F(LastUsedIniTest, SavedListLoadsInTheSameOrder) {
    // A name of any letters comes back as it was.
    AddInOrder({"/docs/a.dtp", "/docs/B & C.dtp", "/docs/a.DTP", QString::fromUtf8("/docs/Grüße an Łukasz ★.dtp")});
    LastUsed.SaveToIni();
    TLastUsed loaded;
    loaded.SetIniFile(IniName);
    loaded.LoadFromIni();
    EXPECT_EQ(loaded.FileNames(), LastUsed.FileNames());
}

TEST_F(LastUsedIniTest, LoadReplacesTheListAndBuildsTheMenu) {
    // Names that differ only in case are both loaded, and "old" is replaced rather than kept.
    Dir.WriteFile("brevanto.ini", "[Last Files Used]\nFile 0=/x/one\nFile 1=/x/ONE\n");
    LastUsed.Add("old");
    LastUsed.LoadFromIni();
    EXPECT_EQ(LastUsed.FileNames(), (QStringList{"/x/one", "/x/ONE"}));
    EXPECT_EQ(MenuTexts(), (QStringList{"E&xit", "-", "&1  /x/one", "&2  /x/ONE", "-", "Clear File List"}));
}

// Each row: the INI text, the list it loads.
TEST_F(LastUsedIniTest, LoadStopsAtTheFirstMissingKey) {
    struct Case {
        QByteArray ini;
        QStringList loaded;
    };
    // Keys are read from "File 0" upward and loading ends at the first missing key: a gap at "File
    // 1" hides "File 2", and a missing "File 0" loads nothing. Section and key names match in any
    // case and in any order in the file; a value of *** also ends the load at that key.
    const std::vector<Case> cases = {
        {"[Last Files Used]\nFile 0=/a\nFile 2=/c\n", {"/a"}},
        {"[Last Files Used]\nFile 1=/b\n", {}},
        {"[last files used]\nfile 1=/b\nFILE 0=/a\n", {"/a", "/b"}},
        {"[Last Files Used]\nFile 0=/a\nFile 1=***\nFile 2=/c\n", {"/a"}},
        {"[Other]\nFile 0=/a\n", {}},
        {"", {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        Dir.WriteFile("brevanto.ini", cases[i].ini);
        LastUsed.LoadFromIni();
        EXPECT_EQ(LastUsed.FileNames(), cases[i].loaded);
    }
}

TEST_F(LastUsedIniTest, LoadKeepsMoreThanSavedCountAndDuplicates) {
    QByteArray ini = "[Last Files Used]\n";
    for (int n = 0; n < 7; ++n)
        ini += QByteArray("File ") + QByteArray::number(n) + "=/same\n";
    Dir.WriteFile("brevanto.ini", ini);
    LastUsed.LoadFromIni();
    // Loading keeps all seven entries, more than SavedCount allows and all with the same name.
    EXPECT_EQ(LastUsed.FileNames().size(), 7);
}

TEST_F(LastUsedIniTest, SaveReplacesTheWholeSection) {
    // The "Stale" key in the section must disappear after saving, while the Settings section stays
    // untouched.
    Dir.WriteFile("brevanto.ini", "[Last Files Used]\nFile 0=/a\nFile 1=/b\nFile 2=/c\nStale=1\n"
                                  "[Settings]\nZoom=100\n");
    LastUsed.Add("/new");
    LastUsed.SaveToIni();
    const TIniFile ini(IniName);
    EXPECT_EQ(ini.ReadSectionValues("Last Files Used"), QStringList{"File 0=/new"});
    EXPECT_EQ(ini.ReadString("Settings", "Zoom", ""), "100");
}

TEST_F(LastUsedIniTest, SavingAnEmptyListLeavesTheSectionErased) {
    // With no names the section is erased and not rewritten, while other sections stay.
    Dir.WriteFile("brevanto.ini", "[Last Files Used]\nFile 0=/a\n[Settings]\nZoom=100\n");
    LastUsed.SaveToIni();
    const TIniFile ini(IniName);
    EXPECT_FALSE(ini.SectionExists("Last Files Used"));
    EXPECT_TRUE(ini.SectionExists("Settings"));
}

TEST_F(LastUsedIniTest, NoIniFileMeansNoPersistence) {
    LastUsed.SetIniFile("");
    LastUsed.Add("a");
    LastUsed.SaveToIni();
    LastUsed.LoadFromIni();
    EXPECT_EQ(LastUsed.FileNames(), QStringList{"a"});
    // With no INI name, saving and loading do nothing: the list keeps "a" and no file is created.
    EXPECT_TRUE(QDir(Dir.Path()).isEmpty());
}

} // namespace
