#pragma once

#include <cstdint>

#include <QString>

// The state of one spelling walk over the text of page objects. The spelling
// command makes it and hands it to each object's walk in turn: a kind's
// SpellBegin fills Text with a copy of the text to check, SpellEnd makes it null
// again.
struct TSpellWalk {
    QString Text;
    // Where the scan goes on in Text.
    int32_t Pos = 0;
    // The word found last.
    int32_t WordStart = 0;
    int32_t WordLength = 0;
    // Merge placeholders ("<...>", "[...]") are skipped; a text without them
    // (a rich text frame's) clears it.
    bool SkipPlaceholders = true;

    // The next word of Text from Pos, empty at the end of the text. Words inside
    // "<...>" and "[...]" are merge placeholders and are skipped (with
    // SkipPlaceholders). Pos is left on
    // the separator that ended the word, so the next scan starts there.
    QString ScanWord();
    // Replaces the current word of Text by newWord and moves Pos by the
    // difference in length.
    void ReplaceWord(const QString& newWord);
    // Ends the walk: Text becomes null and the positions 0.
    void Clear();
};
