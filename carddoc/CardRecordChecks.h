#pragma once

class TCardPage;
class TObjectTable;
struct TStoredClass;

// The checks of what a document file gives the card model. A file is outside
// input: a value the model cannot hold is reported as a damaged file
// (EInvalidImage "Invalid stream format") rather than used.

// A table of the card read from a file is an owning, plain table (neither sorted
// nor static, so every slot holds an object) of the item class the card's record
// names (none: objects stored with their class names), without an empty slot.
void CheckCardTable(const TObjectTable& table, const TStoredClass* itemClass);

// A page read from a file: a known layout with as many panels as the layout has,
// each a plain table of objects, and no two form fields of the same name.
void CheckLoadedPage(const TCardPage& page);

// Appends to the page's fill-in order, in panel and object order, every form field
// of the page that it does not hold yet, so each stands there exactly once.
void CompleteFieldOrder(TCardPage& page);
