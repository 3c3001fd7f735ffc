#pragma once

#include <QString>

// The strings a stream reads, kept in shared blocks of characters: a string then
// costs a share of a block instead of a heap block of its own, which is most of
// what reading a short string costs.
//
// Each string holds a reference to its block, as Qt's shared strings do, and the
// block is freed with the last string in it. A string that changes first gets
// characters of its own (Qt copies shared characters before writing to them), so
// the strings stay independent values; a block lives on only while one of its
// strings does, so a document keeps at most the characters it was read with.
class TStringBlocks {
public:
    // Strings longer than this are given characters of their own: they would take
    // much of a block, and one heap block is a small part of reading them.
    static constexpr qsizetype MaxShared = 1024;

    TStringBlocks() = default;
    ~TStringBlocks();
    TStringBlocks(const TStringBlocks&) = delete;
    TStringBlocks& operator=(const TStringBlocks&) = delete;

    // Room for room characters (1 to MaxShared) and a terminating zero, written by
    // the caller and then made a string by Take; valid until the next Reserve.
    char16_t* Reserve(qsizetype room);
    // The string of the first length characters (1 to the room) of the room
    // reserved last.
    QString Take(qsizetype length);

private:
    using TBlock = QTypedArrayData<char16_t>;
    // Gives up this reader's references to the block in use.
    void Release();

    TBlock* FBlock = nullptr;
    char16_t* FNext = nullptr;
    char16_t* FEnd = nullptr;
    // References to the block taken ahead for the strings not yet handed out, so
    // that handing one out is no atomic operation.
    int FAdvance = 0;
};
