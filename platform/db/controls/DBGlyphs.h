#pragma once

#include <QIcon>

// The small pictures of the navigator's buttons and of the grid's indicator
// column, drawn in code so that they need no image files.
enum class TDBGlyph {
    First,   // a bar and a triangle pointing left
    Prior,   // a triangle pointing left
    Next,    // a triangle pointing right (also the indicator of the current row)
    Last,    // a triangle pointing right and a bar
    Insert,  // a plus
    Delete,  // a minus
    Edit,    // a triangle pointing up
    Post,    // a check mark
    Cancel,  // a cross
    Refresh, // a circular arrow
    Editing, // an I-beam: the current row is being edited
    Inserted // an asterisk: the current row is a new record
};

QIcon DBGlyphIcon(TDBGlyph glyph);
