#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The records of an open Paradox table, each under its Place: their bytes (all
// of the table's record size) side by side in one buffer, in the order their
// places were given, and the position in the chain of the block holding each
// (-1: none yet). A table of many records thus costs no allocation per record.
// Places are given in increasing order and never twice for one store; a removed
// record's room is only reclaimed by Clear.
class TParadoxRecordStore {
public:
    explicit TParadoxRecordStore(int recordSize);

    // Keeps a copy of a record's bytes under the next place and answers it.
    uint64_t Add(const char* bytes, int block);
    bool Contains(uint64_t place) const;
    // Of a record the store contains; valid until the next Add.
    const char* Bytes(uint64_t place) const;
    void SetBytes(uint64_t place, const char* bytes);
    int Block(uint64_t place) const;
    void SetBlock(uint64_t place, int block);
    void Remove(uint64_t place);
    // Forgets every record; the places given so far are not given again.
    void Clear();
    std::size_t Count() const { return FCount; }
    // The places of the records it contains, in the order they were given.
    std::vector<uint64_t> Places() const;

private:
    // The Block of a removed record.
    static constexpr int Removed = -2;

    std::size_t Slot(uint64_t place) const { return static_cast<std::size_t>(place - FFirstPlace); }

    std::size_t FRecordSize;
    // The place of the first slot.
    uint64_t FFirstPlace = 1;
    std::vector<char> FBytes;
    std::vector<int> FBlocks;
    std::size_t FCount = 0;
};
