#pragma once

#include "platform/db/dbase/MemoFile.h"

// A dBASE memo file (.DBT). The header keeps the next free block (little-endian
// at 0) and, from dBASE IV on, the block size (at 20). dBASE III ends a text
// with 0x1A 0x1A in 512-byte blocks; dBASE IV/5 starts a value with FF FF 08 00
// and its length (the 8 bytes included), so it can hold binary data. Both are
// read; a table's version byte says which is written.
class TDbtFile : public TMemoFile {
public:
    TDbtFile(std::unique_ptr<TBinaryFile> file, bool dBase3);

    // The bytes of a new, empty dBASE IV memo file of the table tableName.
    static QByteArray EmptyFile(const QString& tableName);

protected:
    uint32_t ReadBlockSize() override;
    void WriteNextFree(uint64_t nextFree) override;
    QByteArray ReadValue(int64_t offset, int64_t available) override;
    QByteArray Framed(const QByteArray& data, TFieldType type) const override;
    void PrepareAppend() override;

private:
    QByteArray ReadText(int64_t offset, int64_t available);
    int64_t TextLength(int64_t offset, int64_t available);

    bool FDBase3;
};
