/*
 * Walks Text word by word from Pos, skipping merge placeholders, and lets the checker swap the
 * found word in place.
 */
#include "carddoc/SpellWalk.h"

namespace {

bool IsSpellSeparator(char16_t c) {
    // Control characters and ASCII punctuation separate words; digits, letters and every code
    // above 127 count as word characters.
    return (c >= 1 && c <= 13) || (c >= 32 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
           (c >= 123 && c <= 127);
}

bool StartsPlaceholder(char16_t c) {
    return c == u'<' || c == u'[';
}

bool EndsPlaceholder(char16_t c) {
    return c == u'>' || c == u']';
}

} // namespace

QString TSpellWalk::ScanWord() {
    bool inWord = false;
    bool inPlaceholder = false;
    while (Pos >= 0 && Pos < Text.size()) {
        const char16_t c = Text.at(Pos).unicode();
        // A null character ends the text without advancing Pos, so later scans stay empty.
        if (c == 0)
            break;
        if (IsSpellSeparator(c)) {
            if (inWord)
                break;
            // For "Dear <Name>, hi" the first scan yields "Dear" (start 0, length 4) and the next
            // skips Name and yields "hi" at 13.
            if (StartsPlaceholder(c) && SkipPlaceholders)
                inPlaceholder = true;
            else if (EndsPlaceholder(c))
                inPlaceholder = false;
        } else if (!inPlaceholder) {
            if (inWord) {
                ++WordLength;
            } else {
                inWord = true;
                WordStart = Pos;
                WordLength = 1;
            }
        }
        ++Pos;
    }
    return inWord ? Text.mid(WordStart, WordLength) : QString();
}

void TSpellWalk::ReplaceWord(const QString& newWord) {
    Text.replace(WordStart, WordLength, newWord);
    // Pos sat right after the old word, so it stays right after the new one: "colour" to "color"
    // moves it back 1.
    Pos += int32_t(newWord.size()) - WordLength;
    WordLength = int32_t(newWord.size());
}

void TSpellWalk::Clear() {
    Text = QString();
    Pos = 0;
    WordStart = 0;
    WordLength = 0;
    SkipPlaceholders = true;
}
