/*
 * Drives dialogs by keyboard and checks menu mnemonics, reporting through GoogleTest assertions.
 * TypeIntoDialog shows and activates a dialog before sending a key, and ExpectKeyClosesDialog
 * builds on it. ExpectMnemonics walks the menu bar's actions and every submenu, and checks each
 * menu level against its own set of used letters.
 */
#include "tests/support/WindowChecks.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

namespace {

// The letter after the single "&" of text ("&&" is an ampersand); none when
// text has no mnemonic.
QChar Mnemonic(const QString& text) {
    // Stops one short of the end, because an ampersand in the last place has no letter after it;
    // "A&&B&c" skips the "&&" pair through the extra increment and returns 'c'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            continue;
        }
        if (text[i + 1] != QLatin1Char('&')) {
            // Lower-cased so that "&F" and "&f" count as the same mnemonic.
            return text[i + 1].toLower();
        }
        ++i;
    }
    return {};
}

void ExpectMnemonicsOf(const QList<QAction*>& actions, const QString& where) {
    // A new set on each call, so a letter may be used both in a menu and in one of its submenus.
    QSet<QChar> used;
    for (const QAction* action : actions) {
        if (action->isSeparator()) {
            continue;
        }
        const QChar mnemonic = Mnemonic(action->text());
        EXPECT_FALSE(mnemonic.isNull()) << where.toStdString() << ": " << action->text().toStdString();
        EXPECT_FALSE(used.contains(mnemonic)) << where.toStdString() << ": " << action->text().toStdString();
        used.insert(mnemonic);
        if (action->menu() != nullptr) {
            // The submenu's own text labels the failures found inside it.
            ExpectMnemonicsOf(action->menu()->actions(), action->text());
        }
    }
}

} // namespace

void TypeIntoDialog(QDialog& dialog, Qt::Key key) {
    dialog.show();
    dialog.activateWindow();
    // In this void helper a failed ASSERT returns only from the helper, so the key is not sent
    // when the dialog never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QWidget* focus = QApplication::focusWidget();
    // A focus widget outside the dialog, such as one in another window, is ignored; the key then
    // goes to the dialog itself.
    QTest::keyClick(focus != nullptr && dialog.isAncestorOf(focus) ? focus : &dialog, key);
}

void ExpectKeyClosesDialog(QDialog& dialog, Qt::Key key, int result) {
    // No result a dialog gives, so that the key's own shows.
    dialog.setResult(-1);
    TypeIntoDialog(dialog, key);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), result);
}

void ExpectMnemonics(const QMenuBar& menuBar) {
    ExpectMnemonicsOf(menuBar.actions(), QStringLiteral("menu bar"));
}
