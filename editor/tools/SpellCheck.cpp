/*
 * Runs one spelling pass over a card, page by page, panel by panel and object by object, and stops
 * as soon as the user cancels. Each text object is walked word by word through a TSpellWalk. Words
 * of digits only are skipped, and words on the change-all list are replaced at once. Unknown words
 * not ignored for the card go to the speller's dialog, and Apply carries out the choice. The
 * change-all lists are cleared at each Run, while ignore-all words are stored on the card.
 */
#include "editor/tools/SpellCheck.h"

#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/MainFormServices.h"
#include "carddoc/SpellWalk.h"
#include "editor/tools/ToolLibraries.h"
#include "foundation/storage/StringTable.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/spell/SpellWordDialog.h"

#include <algorithm>

namespace brevanto {

namespace {

// A number (a year, say) is never offered to the speller.
bool HasNonDigit(const QString& word) {
    // Example: "1234" has only digits and is skipped; "2nd" has a non-digit and is checked.
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c < u'0' || c > u'9'; });
}

// The selection of the active document window, around the spelling dialog.
void ClearActiveSelection() {
    if (TCardFormServices* form = MainForm ? MainForm->ActiveCardForm() : nullptr)
        form->ClearSelection();
}

void SelectInActiveWindow(TCardObject* obj) {
    if (TCardFormServices* form = MainForm ? MainForm->ActiveCardForm() : nullptr)
        form->SelectSingle(obj);
}

} // namespace

bool TSpellCheck::Run(TCard& card) {
    // Change-all pairs from an earlier run do not carry over.
    FCancelled = false;
    FChangeFrom.clear();
    FChangeTo.clear();
    // The cancel flag is tested in every loop header, so a cancel ends all three loops at once.
    for (int32_t p = 0; p < card.Count() && !FCancelled; ++p) {
        TCardPage* page = card.GetPage(p);
        for (int32_t n = 0; n < page->Count() && !FCancelled; ++n) {
            TCardPanel* panel = page->GetPanel(n);
            for (int32_t i = 0; i < panel->Count() && !FCancelled; ++i)
                CheckObject(card, *panel->GetItem(i));
        }
    }
    return !FCancelled;
}

void TSpellCheck::CheckObject(TCard& card, TCardObject& obj) {
    if (!obj.HasText())
        return;
    TSpellWalk walk;
    QString word;
    try {
        obj.SpellBegin(walk, word);
        while (!FCancelled && !word.isEmpty()) {
            if (HasNonDigit(word))
                CheckWord(card, obj, walk, word);
            obj.SpellNextWord(walk, word);
        }
    } catch (...) {
        // SpellEnd follows SpellBegin on both paths, including when a step throws.
        obj.SpellEnd(walk);
        throw;
    }
    obj.SpellEnd(walk);
}

void TSpellCheck::CheckWord(TCard& card, TCardObject& obj, TSpellWalk& walk, QString& word) {
    // Change-all matches are exact and case-sensitive, and need no dialog.
    const qsizetype changed = FChangeFrom.indexOf(word);
    if (changed >= 0) {
        card.SetModified(true);
        obj.SpellReplaceWord(walk, FChangeTo[changed]);
        return;
    }
    // Ignored words are stored in upper case, so the ignore-all check disregards case.
    if (card.IgnoredWords().IndexOfString(word.toUpper()) >= 0 || FSpeller.IsKnownWord(word))
        return;
    obj.SpellShowWord();
    // The dialog may edit word, so the word as found is kept for the change-all list and for
    // asking again after a refused replacement.
    const QString original = word;
    int result = AskUser(obj, word);
    // A replacement with letters the object's document cannot keep is refused,
    // naming them, and the word asked about again.
    while (result == srChange || result == srChangeAll) {
        const QString refused = obj.TypedTextRefusal(word);
        if (refused.isEmpty())
            break;
        InformationBox(refused);
        word = original;
        result = AskUser(obj, word);
    }
    Apply(result, card, obj, walk, original, word);
}

int TSpellCheck::AskUser(TCardObject& obj, QString& word) {
    SelectInActiveWindow(&obj);
    int result = srIgnore;
    try {
        result = FSpeller.ShowWordDialog(word);
    } catch (...) {
        // The selection is cleared on the exception path too, so the object does not stay
        // selected.
        ClearActiveSelection();
        throw;
    }
    ClearActiveSelection();
    return result;
}

void TSpellCheck::Apply(int result, TCard& card, TCardObject& obj, TSpellWalk& walk, const QString& original,
                        const QString& word) {
    switch (result) {
    case srCancel:
        FCancelled = true;
        break;
    case srChangeAll:
        FChangeFrom.append(original);
        FChangeTo.append(word);
        // Change All also replaces the word at hand.
        [[fallthrough]];
    case srChange:
        card.SetModified(true);
        obj.SpellReplaceWord(walk, word);
        break;
    case srAdd:
        FSpeller.AddWord(word);
        break;
    case srIgnoreAll:
        // Upper-cased to match the lookup in CheckWord.
        card.IgnoredWords().Add(original.toUpper());
        break;
    // Ignore and any other result leave the word as it is.
    default:
        break;
    }
}

} // namespace brevanto
