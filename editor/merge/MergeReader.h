#pragma once

#include <cstdint>
#include <memory>

class TCard;
class TTable;

namespace brevanto {

// Reads the merge records of a card through a cursor of its own on the card's
// merge table, so that the card's table, and the data controls that show it,
// stay on their record. While the reader lives the card's objects show the
// reader's record; when it goes they are bound to the card's table again and
// show its record.
class TMergeReader {
public:
    // Opens the cursor on the card's merge table and shows its first record.
    explicit TMergeReader(TCard& card);
    ~TMergeReader();
    TMergeReader(const TMergeReader&) = delete;
    TMergeReader& operator=(const TMergeReader&) = delete;

    // Shows the record at index (from 0); at the end when there is none.
    void GoTo(int32_t index);
    // Shows the next record.
    void Next();
    bool Eof() const;

private:
    void Refresh();

    TCard& FCard;
    std::unique_ptr<TTable> FTable;
};

} // namespace brevanto
