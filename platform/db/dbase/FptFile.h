#pragma once

#include "platform/db/dbase/MemoFile.h"

// A FoxPro memo file (.FPT). Big-endian throughout: the header keeps the next
// free block (at 0) and the block size (at 6); each value starts with its type
// (0 picture, 1 text, 2 object) and its length.
class TFptFile : public TMemoFile {
public:
    explicit TFptFile(std::unique_ptr<TBinaryFile> file);

    // The bytes of a new, empty memo file (64-byte blocks).
    static QByteArray EmptyFile();

protected:
    uint32_t ReadBlockSize() override;
    void WriteNextFree(uint64_t nextFree) override;
    QByteArray ReadValue(int64_t offset, int64_t available) override;
    QByteArray Framed(const QByteArray& data, TFieldType type) const override;
};
