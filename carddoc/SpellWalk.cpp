#include "carddoc/SpellWalk.h"

QString SpellText;
int32_t SpellPos = 0;
int32_t SpellWordStart = 0;
int32_t SpellWordLength = 0;

namespace {

bool IsSpellSeparator(char16_t c) {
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

QString ScanSpellWord() {
    bool inWord = false;
    bool inPlaceholder = false;
    while (SpellPos >= 0 && SpellPos < SpellText.size()) {
        const char16_t c = SpellText.at(SpellPos).unicode();
        if (c == 0)
            break;
        if (IsSpellSeparator(c)) {
            if (inWord)
                break;
            if (StartsPlaceholder(c))
                inPlaceholder = true;
            else if (EndsPlaceholder(c))
                inPlaceholder = false;
        } else if (!inPlaceholder) {
            if (inWord) {
                ++SpellWordLength;
            } else {
                inWord = true;
                SpellWordStart = SpellPos;
                SpellWordLength = 1;
            }
        }
        ++SpellPos;
    }
    return inWord ? SpellText.mid(SpellWordStart, SpellWordLength) : QString();
}

void ReplaceSpellWord(const QString& newWord) {
    SpellText.replace(SpellWordStart, SpellWordLength, newWord);
    SpellPos += int32_t(newWord.size()) - SpellWordLength;
    SpellWordLength = int32_t(newWord.size());
}

void ClearSpellWalk() {
    SpellText = QString();
    SpellPos = 0;
    SpellWordStart = 0;
    SpellWordLength = 0;
}
