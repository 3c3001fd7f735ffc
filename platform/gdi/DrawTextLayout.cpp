/*
 * Turns DrawText's text into positioned lines in three passes. WithoutPrefixes strips prefix
 * ampersands and records which shown characters to underline. Paragraphs and Wrapped then split
 * that text into character ranges. Finally MakeLine lays out each range as tab-separated runs plus
 * underline spans, with every width coming from the measure function in the caller's units.
 */
#include "platform/gdi/DrawTextLayout.h"

#include "platform/gdi/GdiConstants.h"

#include <algorithm>
#include <utility>

#include <QStringList>

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool IsLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

// The end of the next word from position: blanks first, then the word's characters.
qsizetype EndOfNextWord(const QString& text, qsizetype position, qsizetype end) {
    // For example, in "ab  cd" starting from 2 it skips to 4 and returns 6.
    while (position < end && IsBlank(text[position]))
        ++position;
    while (position < end && !IsBlank(text[position]))
        ++position;
    return position;
}

} // namespace

// A tab width below 1 becomes 1, which keeps the tab-stop division in LaidOut from dividing by
// zero.
TDrawTextLayout::TDrawTextLayout(TMeasure measure, int32_t tabWidth)
    : FMeasure(std::move(measure)), FTabWidth(tabWidth > 0 ? tabWidth : 1) {}

std::vector<TTextLine> TDrawTextLayout::Lines(const QString& text, int32_t width, uint32_t format) const {
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const bool expandTabs = (format & DT_EXPANDTABS) != 0;
    const TShownText shown = WithoutPrefixes(text, (format & DT_NOPREFIX) == 0, singleLine);

    std::vector<TRange> ranges;
    if (singleLine) {
        ranges.push_back({0, shown.Text.size()});
    } else {
        for (TRange paragraph : Paragraphs(shown.Text)) {
            // Without DT_WORDBREAK, and for empty paragraphs, each paragraph is one line, so an
            // empty paragraph still yields an empty line.
            if ((format & DT_WORDBREAK) == 0 || paragraph.Start == paragraph.End) {
                ranges.push_back(paragraph);
                continue;
            }
            for (TRange line : Wrapped(shown.Text, paragraph, width, expandTabs))
                ranges.push_back(line);
        }
    }

    std::vector<TTextLine> lines;
    lines.reserve(ranges.size());
    for (TRange range : ranges)
        lines.push_back(MakeLine(shown, range, expandTabs));
    return lines;
}

TDrawTextLayout::TShownText TDrawTextLayout::WithoutPrefixes(const QString& text, bool prefixes,
                                                             bool singleLine) {
    TShownText shown;
    shown.Text.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (singleLine && IsLineBreak(c))
            continue;
        if (prefixes && c == u'&') {
            if (++i >= text.size())
                break; // a prefix at the very end marks nothing
            c = text[i];
            if (c != u'&')
                shown.Underlined.push_back(shown.Text.size());
        }
        shown.Text.append(c);
    }
    return shown;
}

std::vector<TDrawTextLayout::TRange> TDrawTextLayout::Paragraphs(const QString& text) {
    std::vector<TRange> paragraphs;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!IsLineBreak(text[i])) {
            ++i;
            continue;
        }
        paragraphs.push_back({start, i});
        // CR LF counts as one break, so "a\r\nb" gives [0,1) and [3,4). A break at the end adds no
        // range, and empty text gives one empty range.
        i += (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size() || paragraphs.empty())
        paragraphs.push_back({start, text.size()});
    return paragraphs;
}

std::vector<TDrawTextLayout::TRange> TDrawTextLayout::Wrapped(const QString& text, TRange paragraph,
                                                              int32_t width, bool expandTabs) const {
    std::vector<TRange> lines;
    qsizetype position = paragraph.Start;
    while (position < paragraph.End) {
        const qsizetype lineStart = position;
        // The first word is taken whatever its width, so a word wider than the line stays whole.
        // Further words join only while the measured line still fits, leading blanks included.
        qsizetype accepted = EndOfNextWord(text, lineStart, paragraph.End);
        while (accepted < paragraph.End) {
            const qsizetype candidate = EndOfNextWord(text, accepted, paragraph.End);
            if (LaidOut(text.mid(lineStart, candidate - lineStart), expandTabs).Width > width)
                break;
            accepted = candidate;
        }
        // When only "ab" fits, "ab cd" gives [0,2); the blank is then skipped and [3,5) follows.
        qsizetype next = accepted;
        while (next < paragraph.End && IsBlank(text[next]))
            ++next;
        // Blanks at a break belong to no line; those ending the paragraph stay.
        lines.push_back({lineStart, next < paragraph.End ? accepted : next});
        position = next;
    }
    return lines;
}

TTextLine TDrawTextLayout::LaidOut(const QString& line, bool expandTabs) const {
    TTextLine laidOut;
    const QStringList pieces = expandTabs ? line.split(u'\t') : QStringList{line};
    int32_t x = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            x = (x / FTabWidth + 1) * FTabWidth;
        if (!pieces[i].isEmpty()) {
            laidOut.Runs.push_back({pieces[i], x, start});
            x += FMeasure(pieces[i]);
        }
        // Skips the piece and the tab that split removed, so run starts stay indices into the
        // line.
        start += pieces[i].size() + 1;
    }
    laidOut.Width = x;
    return laidOut;
}

TTextLine TDrawTextLayout::MakeLine(const TShownText& shown, TRange range, bool expandTabs) const {
    TTextLine line = LaidOut(shown.Text.mid(range.Start, range.End - range.Start), expandTabs);
    for (qsizetype index : shown.Underlined) {
        // Marked characters outside every run give no underline. Examples are a tab, a blank
        // dropped at a break, or a character on another line.
        const qsizetype inLine = index - range.Start;
        for (const TTextRun& run : line.Runs) {
            const qsizetype offset = inLine - run.Start;
            if (offset < 0 || offset >= run.Text.size())
                continue;
            const int32_t before = offset > 0 ? FMeasure(run.Text.left(offset)) : 0;
            line.Underlines.push_back({run.X + before, FMeasure(run.Text.mid(offset, 1))});
        }
    }
    return line;
}
