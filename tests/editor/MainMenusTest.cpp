// The main window's menus: mnemonics, the "..." of commands that open a dialog,
// and where the recently used files stand.
#include "editor/app/Main.h"
#include "editor/app/ObjectKinds.h"
#include "editor/document/CardWin.h"
#include "editor/forms/FormActions.h"
#include "editor/merge/DatabaseCommands.h"
#include "editor/tools/SpeechCommands.h"
#include "editor/tools/ToolsCommands.h"
#include "editor/web/WebCommands.h"
#include "foundation/dialogs/LastUsed.h"
#include "platform/printer/PrinterSetupDialog.h"
#include "tests/editor/MainFormTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace brevanto {

namespace {

// A caption without its shortcut text ("Zoom &In\t+").
QString CaptionOf(const QAction* item) {
    return item->text().section(u'\t', 0, 0);
}

// The caption's mnemonic, upper case; none for a caption without one.
QChar MnemonicOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

class MainMenusTest : public MainFormTest {
protected:
    // The main window with ten document windows and three recent files, its
    // Window menu built as it is when it opens.
    TMainForm& StartWithEverything() {
        // Every kind offers its add tool.
        RegisterObjectKinds();
        TMainForm& form = Start();
        for (int i = 1; i <= 10; ++i)
            AddWindow().setWindowTitle(QStringLiteral("Card %1").arg(i));
        for (const char* name : {"a.DTP", "b.DTP", "c.DTP"})
            form.RecentFiles().Add(Dir.File(QString::fromUtf8(name)));
        Q_EMIT form.MWindow->aboutToShow();
        return form;
    }

    // Every menu of the menu bar and their submenus, with the bar's own entries.
    std::vector<QMenu*> Menus() const {
        std::vector<QMenu*> menus;
        std::function<void(QMenu*)> add = [&](QMenu* menu) {
            menus.push_back(menu);
            for (QAction* item : menu->actions()) {
                if (item->menu())
                    add(item->menu());
            }
        };
        for (QAction* item : Form->menuBar()->actions())
            add(item->menu());
        return menus;
    }
};

// Each entry of the menu bar and each item of a menu has its mnemonic, which no
// other item of the same menu shares. Only windows from the tenth on are listed
// without one.
TEST_F(MainMenusTest, EveryMenuItemHasAMnemonicOfItsOwn) {
    TMainForm& form = StartWithEverything();
    std::vector<const QAction*> bars;
    for (const QAction* item : form.menuBar()->actions())
        bars.push_back(item);
    std::vector<std::vector<const QAction*>> menus{bars};
    for (const QMenu* menu : Menus()) {
        const QList<QAction*> items = menu->actions();
        menus.emplace_back(items.begin(), items.end());
    }
    int windowItems = 0;
    for (const auto& items : menus) {
        std::set<QChar> taken;
        for (const QAction* item : items) {
            if (item->isSeparator())
                continue;
            const QString caption = CaptionOf(item);
            SCOPED_TRACE(caption.toStdString());
            const QChar mnemonic = MnemonicOf(caption);
            if (caption.startsWith(QStringLiteral("10 "))) {
                EXPECT_TRUE(mnemonic.isNull());
                ++windowItems;
                continue;
            }
            EXPECT_FALSE(mnemonic.isNull());
            EXPECT_TRUE(taken.insert(mnemonic).second);
        }
    }
    EXPECT_EQ(windowItems, 1);
}

// Exactly the commands that open a dialog end with "..."; the Print Setup command
// and its dialog have the same name.
TEST_F(MainMenusTest, CommandsThatOpenADialogEndWithAnEllipsis) {
    TMainForm& form = StartWithEverything();
    std::set<const QAction*> dialogs{form.ANew,
                                     form.AOpen,
                                     form.ASaveAs,
                                     form.ASaveAsTemplate,
                                     form.AChangeCardType,
                                     form.AChangeBannerWidth,
                                     form.AChangeBusinessCardType,
                                     form.APrint,
                                     form.APrintSetup,
                                     form.AEventDatabase,
                                     form.AMessages,
                                     form.Tools()->ASpelling,
                                     form.Tools()->AEditCustomDictionary,
                                     form.Tools()->AAcquire,
                                     form.Tools()->ASelectSource,
                                     form.Tools()->ASend,
                                     form.Tools()->AWebLinkProps,
                                     form.Tools()->Speech()->ASpeechUser,
                                     form.Tools()->Speech()->ASpeechTrain,
                                     form.Tools()->Speech()->ASpeechSetup,
                                     form.Action(TCommand::AGoToPage),
                                     form.Action(TCommand::AChangeLabelType),
                                     form.Action(TCommand::AProperties),
                                     form.WebCommands()->APublishToFolder,
                                     form.WebCommands()->APageNameProperties};
    dialogs.insert({form.DatabaseCommands->ADatabaseCreate, form.DatabaseCommands->ADatabaseConnect,
                    form.DatabaseCommands->ADatabaseEdit, form.DatabaseCommands->ADatabaseChooseAddressBook,
                    form.FormActions->AFillInForm,
                    form.FormActions->AFieldObjectInputOrder, form.FormActions->APersonalize,
                    form.Action(TCommand::AAbout)});
    int found = 0;
    for (const QMenu* menu : Menus()) {
        for (const QAction* item : menu->actions()) {
            if (item->isSeparator() || item->menu())
                continue;
            const QString caption = CaptionOf(item);
            SCOPED_TRACE(caption.toStdString());
            const bool dialog = dialogs.count(item) > 0;
            found += dialog ? 1 : 0;
            EXPECT_EQ(caption.endsWith(QStringLiteral("...")), dialog);
        }
    }
    EXPECT_EQ(found, int(dialogs.size()));
    EXPECT_EQ(CaptionOf(form.APrintSetup).remove(u'&').chopped(3), QString::fromUtf8(SPrintSetupTitle));
}

// The speed bar ends with its help button, which shows the help's contents.
TEST_F(MainMenusTest, TheSpeedBarEndsWithItsHelpButton) {
    TMainForm& form = StartWithEverything();
    const QList<QAction*> buttons = form.SpeedBar->actions();
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_EQ(buttons.last(), form.Action(TCommand::AContents));
    EXPECT_FALSE(buttons.last()->icon().isNull());
    EXPECT_TRUE(buttons.contains(form.AEditObjects));
}

// The recently used files follow the File commands and stand above Exit.
TEST_F(MainMenusTest, TheRecentFilesStandAboveExit) {
    TMainForm& form = Start();
    const auto texts = [&] {
        QStringList shown;
        for (const QAction* item : form.MFile->actions())
            shown.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return shown;
    };
    const QStringList commands{"&New...",
                               "&Open...",
                               "&Close",
                               "&Save",
                               "Save &As...",
                               "Save As &Template...",
                               "-",
                               "Change Document T&ype/Description...",
                               "-",
                               "Chan&ge Label Type...",
                               "Change &Banner Width...",
                               "Change B&usiness Card Type...",
                               "-",
                               "&Print...",
                               "Print Pre&view",
                               "P&rint Setup...",
                               "-",
                               "Ac&quire Image...",
                               "S&elect Source...",
                               "Sen&d..."};
    EXPECT_EQ(texts(), commands + QStringList({"-", "E&xit"}));

    form.RecentFiles().Add(Dir.File(QStringLiteral("a.DTP")));
    form.RecentFiles().Add(Dir.File(QStringLiteral("b.DTP")));
    EXPECT_EQ(texts(), commands + QStringList({"-", "&1  " + Dir.File(QStringLiteral("b.DTP")),
                                               "&2  " + Dir.File(QStringLiteral("a.DTP")), "-",
                                               "Clear File &List", "-", "E&xit"}));
}

} // namespace

} // namespace brevanto
