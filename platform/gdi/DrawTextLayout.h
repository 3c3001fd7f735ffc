#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

// One piece of a laid-out line without tabs, at X units from the line's left edge;
// Start is the index of its first character in the shown line.
struct TTextRun {
    QString Text;
    int32_t X = 0;
    qsizetype Start = 0;
};

// A character marked by a prefix "&", to be underlined: X from the line's left edge.
struct TTextUnderline {
    int32_t X = 0;
    int32_t Width = 0;
};

struct TTextLine {
    std::vector<TTextRun> Runs;
    std::vector<TTextUnderline> Underlines;
    int32_t Width = 0;
};

// Breaks a text into the lines DrawText shows, following its format flags:
// - prefix characters (unless DT_NOPREFIX): "&x" shows x underlined, "&&" shows "&";
// - DT_SINGLELINE: one line, line breaks left out; otherwise each CR LF, CR or LF
//   ends a line (a break at the very end starts no further line);
// - DT_WORDBREAK: a line longer than the width breaks after the last word that
//   fits; the blanks at the break are dropped; a word longer than the width stays
//   whole on a line of its own;
// - DT_EXPANDTABS: a tab moves to the next multiple of the tab width from the
//   line's left edge; without it a tab is an ordinary character.
// Widths come from the measuring function, in the caller's units.
class TDrawTextLayout {
public:
    using TMeasure = std::function<int32_t(const QString&)>;

    TDrawTextLayout(TMeasure measure, int32_t tabWidth);

    std::vector<TTextLine> Lines(const QString& text, int32_t width, uint32_t format) const;

private:
    // The text as shown, with the positions of the underlined characters.
    struct TShownText {
        QString Text;
        std::vector<qsizetype> Underlined;
    };
    struct TRange {
        qsizetype Start = 0;
        qsizetype End = 0;
    };

    static TShownText WithoutPrefixes(const QString& text, bool prefixes, bool singleLine);
    static std::vector<TRange> Paragraphs(const QString& text);
    std::vector<TRange> Wrapped(const QString& text, TRange paragraph, int32_t width, bool expandTabs) const;
    // The runs of one line and its width.
    TTextLine LaidOut(const QString& line, bool expandTabs) const;
    TTextLine MakeLine(const TShownText& shown, TRange range, bool expandTabs) const;

    TMeasure FMeasure;
    int32_t FTabWidth;
};
