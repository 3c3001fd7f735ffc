/*
 * Checks the spelling dialog through its public widgets: which replacement it offers, how picking
 * a suggestion or editing the field changes the result, when the change buttons are enabled, and
 * which word each choice hands back.
 */
#include "platform/spell/SpellWordDialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

TEST(SpellWordDialogTest, OffersTheFirstSuggestionAsTheReplacement) {
    TSpellWordDialog dialog("helo", {"hello", "help", "hero"});
    EXPECT_EQ(dialog.NotFound->text(), "helo");
    EXPECT_EQ(dialog.ChangeTo->text(), "hello");
    EXPECT_EQ(dialog.Suggestions->count(), 3);
    EXPECT_EQ(dialog.Suggestions->currentRow(), 0);

    // Picking a later row rewrites the replacement field, and Change All then ends the dialog with
    // that text as Word().
    dialog.Suggestions->setCurrentRow(2);
    EXPECT_EQ(dialog.ChangeTo->text(), "hero");
    dialog.ChangeAllButton->click();
    EXPECT_EQ(dialog.result(), srChangeAll);
    EXPECT_EQ(dialog.Word(), "hero");
}

TEST(SpellWordDialogTest, WithoutSuggestionsTheWordItselfIsTheReplacementToEdit) {
    // An empty suggestion list leaves the unknown word itself in the field, to be edited by hand.
    TSpellWordDialog dialog("qzxv", {});
    EXPECT_EQ(dialog.ChangeTo->text(), "qzxv");
    dialog.ChangeTo->setText("quiz");
    dialog.ChangeButton->click();
    EXPECT_EQ(dialog.result(), srChange);
    EXPECT_EQ(dialog.Word(), "quiz");
}

TEST(SpellWordDialogTest, ABlankReplacementCannotBeChosen) {
    TSpellWordDialog dialog("helo", {"hello"});
    // Whitespace alone counts as blank: both change buttons disable while Ignore stays usable, and
    // a real word enables them again.
    dialog.ChangeTo->setText("  ");
    EXPECT_FALSE(dialog.ChangeButton->isEnabled());
    EXPECT_FALSE(dialog.ChangeAllButton->isEnabled());
    EXPECT_TRUE(dialog.IgnoreButton->isEnabled());
    dialog.ChangeTo->setText("help");
    EXPECT_TRUE(dialog.ChangeButton->isEnabled());
    EXPECT_TRUE(dialog.ChangeAllButton->isEnabled());
}

TEST(SpellWordDialogTest, IgnoringKeepsTheWordShownWhateverTheReplacementSays) {
    TSpellWordDialog dialog("helo", {"hello"});
    dialog.ChangeTo->setText("help");
    // Even after the field was edited, Ignore All reports the word that was not found, not the
    // field's text.
    dialog.IgnoreAllButton->click();
    EXPECT_EQ(dialog.result(), srIgnoreAll);
    EXPECT_EQ(dialog.Word(), "helo");
}

} // namespace
