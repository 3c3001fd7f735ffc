/*
 * Keeps records in slots numbered from FFirstPlace, with FBlocks running parallel to the byte
 * buffer and Removed marking deleted slots. Every change to the bytes goes through OwnBytes, so a
 * buffer already handed out by Shared is never altered.
 */
#include "platform/db/paradox/ParadoxRecordStore.h"

#include <algorithm>

TParadoxRecordStore::TParadoxRecordStore(int recordSize)
    : FRecordSize(static_cast<std::size_t>(recordSize)), FBytes(std::make_shared<std::vector<char>>()) {}

std::vector<char>& TParadoxRecordStore::OwnBytes() {
    // A use count above one means a Shared copy is alive. The copy keeps the old capacity so that
    // room made by Reserve still holds.
    if (FBytes.use_count() > 1) {
        auto own = std::make_shared<std::vector<char>>();
        own->reserve(FBytes->capacity());
        own->assign(FBytes->begin(), FBytes->end());
        FBytes = std::move(own);
    }
    return *FBytes;
}

uint64_t TParadoxRecordStore::Add(const char* bytes, int block) {
    std::vector<char>& own = OwnBytes();
    own.insert(own.end(), bytes, bytes + FRecordSize);
    FBlocks.push_back(block);
    ++FCount;
    // The place is the first place plus the new slot's index, and removed slots still count. With
    // first place 1 and three earlier slots, the new record gets place 4.
    return FFirstPlace + FBlocks.size() - 1;
}

bool TParadoxRecordStore::Contains(uint64_t place) const {
    return place >= FFirstPlace && Slot(place) < FBlocks.size() && FBlocks[Slot(place)] != Removed;
}

void TParadoxRecordStore::Reserve(std::size_t records) {
    OwnBytes().reserve(FBytes->size() + records * FRecordSize);
    FBlocks.reserve(FBlocks.size() + records);
}

const char* TParadoxRecordStore::Bytes(uint64_t place) const {
    return FBytes->data() + Slot(place) * FRecordSize;
}

void TParadoxRecordStore::SetBytes(uint64_t place, const char* bytes) {
    std::copy_n(bytes, FRecordSize,
                OwnBytes().begin() + static_cast<std::ptrdiff_t>(Slot(place) * FRecordSize));
}

int TParadoxRecordStore::Block(uint64_t place) const {
    return FBlocks[Slot(place)];
}

void TParadoxRecordStore::SetBlock(uint64_t place, int block) {
    FBlocks[Slot(place)] = block;
}

void TParadoxRecordStore::Remove(uint64_t place) {
    // The slot and its bytes stay in place; only the marker changes, so Contains answers false
    // from now on.
    FBlocks[Slot(place)] = Removed;
    --FCount;
}

void TParadoxRecordStore::Clear() {
    // Advancing FFirstPlace past every slot keeps later places from repeating earlier ones. A
    // shared buffer is replaced rather than cleared, so its holders keep their bytes.
    FFirstPlace += FBlocks.size();
    if (FBytes.use_count() > 1)
        FBytes = std::make_shared<std::vector<char>>();
    FBytes->clear();
    FBlocks.clear();
    FCount = 0;
}

std::vector<uint64_t> TParadoxRecordStore::Places() const {
    std::vector<uint64_t> places;
    places.reserve(FCount);
    for (std::size_t slot = 0; slot < FBlocks.size(); ++slot) {
        if (FBlocks[slot] != Removed)
            places.push_back(FFirstPlace + slot);
    }
    return places;
}
