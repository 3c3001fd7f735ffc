#include "foundation/storage/StringBlocks.h"

namespace {

// The characters of one block: a few hundred short strings.
constexpr qsizetype BlockCharacters = 8192;

} // namespace

TStringBlocks::~TStringBlocks() {
    Release();
}

void TStringBlocks::Release() {
    if (!FBlock)
        return;
    // The block's own reference and those taken ahead go back at once; the block
    // is freed here only when none of its strings lives any more.
    const int held = FAdvance + 1;
    if (FBlock->ref_.fetchAndSubOrdered(held) == held)
        TBlock::deallocate(FBlock);
    FBlock = nullptr;
    FNext = FEnd = nullptr;
    FAdvance = 0;
}

char16_t* TStringBlocks::Reserve(qsizetype room) {
    if (FEnd - FNext > room)
        return FNext;
    Release();
    auto [block, characters] = TBlock::allocate(BlockCharacters);
    if (!block)
        qBadAlloc();
    // Every string takes at least two characters of the block (one and its zero).
    FAdvance = int(BlockCharacters / 2);
    block->ref_.fetchAndAddRelaxed(FAdvance);
    FBlock = block;
    FNext = characters;
    FEnd = characters + BlockCharacters;
    return FNext;
}

QString TStringBlocks::Take(qsizetype length) {
    FNext[length] = u'\0';
    QString text(QString::DataPointer(FBlock, FNext, length));
    FNext += length + 1;
    --FAdvance;
    return text;
}
