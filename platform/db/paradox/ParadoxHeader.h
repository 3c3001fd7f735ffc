#pragma once

#include "platform/db/paradox/ParadoxField.h"

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

class TParadoxFile;

// File types of the header's byte 4.
namespace ParadoxFileType {
inline constexpr uint8_t KeyedTable = 0;
inline constexpr uint8_t PrimaryIndex = 1;
inline constexpr uint8_t Table = 2;
} // namespace ParadoxFileType

// The size of the fixed part of a table header, before the field descriptions.
inline constexpr int ParadoxTableHeaderFixed = 0x78;
// The size of a data block's own header: next and previous block, data size.
inline constexpr int ParadoxBlockHeaderSize = 6;

// The header of a .DB file (levels 4 to 7): what the driver uses of it, and its
// bytes as they are in the file.
struct TParadoxHeader {
    int RecordSize = 0;
    int HeaderSize = 0;
    uint8_t FileType = ParadoxFileType::Table;
    // The data block size in kilobytes (the format's "maximum table size").
    int BlockSizeCode = 2;
    uint32_t NumRecords = 0;
    int FileBlocks = 0;
    int FirstBlock = 0;
    int LastBlock = 0;
    int KeyFields = 0;
    uint8_t VersionId = 0x0B;
    // 0, or the password checksum the data blocks are scrambled with.
    uint32_t Key = 0;
    int CodePage = 1252;
    bool WriteProtected = false;
    // The last number given to an AutoInc field.
    uint32_t AutoInc = 0;
    std::vector<TParadoxField> Fields;
    // The whole header, HeaderSize bytes.
    QByteArray Bytes;

    int BlockSize() const { return BlockSizeCode * 1024; }
    // 4, 5 or 7.
    int Level() const;
    bool Keyed() const { return FileType == ParadoxFileType::KeyedTable && KeyFields > 0; }
    // The bytes of the key fields at the start of every record.
    int KeySize() const;
    int RecordsPerBlock() const { return (BlockSize() - ParadoxBlockHeaderSize) / RecordSize; }
    // Writes the counts (records, blocks, AutoInc) into Bytes.
    void StoreCounts();
};

// The header version byte of a level (4, 5, 7), and the level of a version byte
// (0 for one this driver does not read).
uint8_t ParadoxVersionId(int level);
int ParadoxLevelOf(uint8_t versionId);
// The length of the table name in headers of the level.
int ParadoxTableNameLength(int level);

// Reads and checks the header of file: everything it claims must lie inside the
// file. Raises EDBEngineError naming the file: UnknownTableType for index files
// and Paradox 3 tables, CorruptHeader for anything else it cannot use.
TParadoxHeader ReadParadoxHeader(const TParadoxFile& file);

// The bytes of a new table's header for header's fields, level, key, code page
// and counts; sets header.HeaderSize and header.Bytes. tableName is the file
// name recorded in the header.
void BuildParadoxHeader(TParadoxHeader& header, const QString& tableName);
