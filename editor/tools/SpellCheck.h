#pragma once

#include <QString>
#include <QStringList>

class TCard;
class TCardObject;
class TSpeller;
struct TSpellWalk;

namespace brevanto {

inline constexpr const char* SSpellingComplete = "Spelling check complete.";

// One run of the spelling command over every text of a card: each object of
// each panel of each page walks its words; a word the speller does not know (and
// the user has not ignored for the document) is shown in the speller's dialog
// with its object selected. The words changed everywhere live for the run, the
// words ignored everywhere with the document.
class TSpellCheck {
public:
    explicit TSpellCheck(TSpeller& speller) : FSpeller(speller) {}

    // False when the user cancelled.
    bool Run(TCard& card);
    bool Cancelled() const { return FCancelled; }

private:
    void CheckObject(TCard& card, TCardObject& obj);
    void CheckWord(TCard& card, TCardObject& obj, TSpellWalk& walk, QString& word);
    // The speller's dialog about word, its object the only selection meanwhile;
    // returns the user's choice.
    int AskUser(TCardObject& obj, QString& word);
    void Apply(int result, TCard& card, TCardObject& obj, TSpellWalk& walk, const QString& original,
               const QString& word);

    TSpeller& FSpeller;
    bool FCancelled = false;
    // Words to change everywhere and their replacements, index by index.
    QStringList FChangeFrom;
    QStringList FChangeTo;
};

} // namespace brevanto
