#pragma once

#include <cstdint>

#include <QString>

// The state of the spelling walk, shared by the walks of every kind of page
// object; one walk runs at a time. A kind's SpellBegin fills SpellText with a copy
// of the text to check; SpellEnd makes it null again.
extern QString SpellText;
// Where the scan goes on in SpellText.
extern int32_t SpellPos;
// The word found last.
extern int32_t SpellWordStart;
extern int32_t SpellWordLength;

// The next word of SpellText from SpellPos, empty at the end of the text. Words
// inside "<...>" and "[...]" are merge placeholders and are skipped. SpellPos is
// left on the separator that ended the word, so the next scan starts there.
QString ScanSpellWord();
// Replaces the current word of SpellText by newWord and moves SpellPos by the
// difference in length.
void ReplaceSpellWord(const QString& newWord);
// Ends the walk: SpellText becomes null and the positions 0.
void ClearSpellWalk();
