#pragma once

#include <QString>

class QTextDocument;

// Formatted text from files and the clipboard is outside input: a table border
// of a million pixels, or ten thousand paragraphs a page apart, keep the text
// engine laying out for minutes (its coordinates run past what it can count).
// Such text is read into a document that has no layout yet, and every size in
// it larger than a page can hold is brought to the page before anything is laid
// out: table borders, cell spacing and padding, frame margins, widths, heights,
// block margins and indents, line heights, font sizes, letter and word spacing,
// and pictures (their proportions kept). The text itself is kept. Text whose
// structure still reaches further than a layout can count (tables nested too
// deep, too many cells, everything added up longer than the budget) is refused
// with ETextControlError, so that its frame shows as damaged.
class TTextBounds {
public:
    // The largest page a frame stands on (a poster's panel is two sheets each
    // way), in inches.
    static constexpr int PageInches = 24;
    // Tables and frames within each other.
    static constexpr int MaxNesting = 8;
    static constexpr int MaxCells = 20000;
    // The most that the text's parts add up to across and down, in pixels of
    // the formats (96 per inch): well within what the layout counts.
    static constexpr double MaxExtentPixels = 300000;

    // Reads html into doc, bounded as said above, with a layout that lays
    // nothing out in place of doc's own; doc is left without a layout, for its
    // owner to prepare again.
    static void ReadHtml(QTextDocument& doc, const QString& html);
    // Brings every size of doc to the page and checks its structure. doc must
    // not be laid out while this runs (ReadHtml sees to it).
    static void Limit(QTextDocument& doc);
};
