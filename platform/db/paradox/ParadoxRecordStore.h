#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The records of an open Paradox table, each under its Place: their bytes (all
// of the table's record size) side by side in one buffer, in the order their
// places were given, and the position in the chain of the block holding each
// (-1: none yet). A table of many records thus costs no allocation per record.
// Places are given in increasing order and never twice for one store; a removed
// record's room is only reclaimed by Clear. The records' bytes may be shared as
// they are (Shared): the store copies them before it changes any, so that what
// was shared never changes.
class TParadoxRecordStore {
public:
    explicit TParadoxRecordStore(int recordSize);

    // Keeps a copy of a record's bytes under the next place and answers it.
    uint64_t Add(const char* bytes, int block);
    // Makes room for as many more records without moving the bytes kept.
    void Reserve(std::size_t records);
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

    // The bytes of every record as they are now, which never change: those of
    // place p start at (p - the first place) times the record size.
    std::shared_ptr<const std::vector<char>> Shared() const { return FBytes; }
    uint64_t FirstPlace() const { return FFirstPlace; }

private:
    // The Block of a removed record.
    static constexpr int Removed = -2;

    std::size_t Slot(uint64_t place) const { return static_cast<std::size_t>(place - FFirstPlace); }
    // The bytes, to change: a copy of their own when they are shared.
    std::vector<char>& OwnBytes();

    std::size_t FRecordSize;
    // The place of the first slot.
    uint64_t FFirstPlace = 1;
    std::shared_ptr<std::vector<char>> FBytes;
    std::vector<int> FBlocks;
    std::size_t FCount = 0;
};
