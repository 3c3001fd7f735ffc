#include "platform/db/paradox/ParadoxPrimaryIndex.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/paradox/ParadoxBytes.h"

#include <cstring>

namespace {

inline constexpr int IndexHeaderSize = 0x800;
inline constexpr int IndexFieldInfoAt = 0x58;
// Beside the key, every index record holds the block number, the number of
// records below it and a word that is zero.
inline constexpr int IndexRecordExtra = 6;
inline constexpr int MaxIndexBlocks = 0xFFFF;

// A 16-bit unsigned number as index records keep it: big-endian, top bit inverted.
void PutIndexNumber(char* bytes, int value) {
    const auto stored = static_cast<uint16_t>(std::min(value, 0xFFFF) ^ 0x8000);
    bytes[0] = static_cast<char>(stored >> 8);
    bytes[1] = static_cast<char>(stored & 0xFF);
}

// The levels of the tree, bottom up: level 0 holds the entries for the data
// blocks; each level above holds one entry per block of the level below (its
// Block still the block's position in that level). The last level fits a block.
std::vector<std::vector<TParadoxIndexEntry>> BuildLevels(const std::vector<TParadoxIndexEntry>& dataBlocks,
                                                         int perBlock) {
    std::vector<std::vector<TParadoxIndexEntry>> levels{dataBlocks};
    while (static_cast<int>(levels.back().size()) > perBlock) {
        const std::vector<TParadoxIndexEntry>& below = levels.back();
        std::vector<TParadoxIndexEntry> above;
        for (std::size_t first = 0; first < below.size(); first += static_cast<std::size_t>(perBlock)) {
            TParadoxIndexEntry entry{below[first].Key, static_cast<int>(above.size()), 0};
            for (std::size_t i = first; i < std::min(below.size(), first + perBlock); ++i)
                entry.Count += below[i].Count;
            above.push_back(entry);
        }
        levels.push_back(std::move(above));
    }
    return levels;
}

// One index block: the chain links (blocks are chained in number order), the
// data size and the records of entries from first on. Entries above level 1
// name blocks of the level below, numbered from below.
void PutIndexBlock(char* block, int number, int blocks, const std::vector<TParadoxIndexEntry>& entries,
                   std::size_t first, int perBlock, int keySize, int below) {
    const std::size_t end = std::min(entries.size(), first + static_cast<std::size_t>(perBlock));
    const int recordSize = keySize + IndexRecordExtra;
    PutLE16(block, static_cast<uint16_t>(number < blocks ? number + 1 : 0));
    PutLE16(block + 2, static_cast<uint16_t>(number - 1));
    PutLE16(block + 4, static_cast<uint16_t>((static_cast<int>(end - first) - 1) * recordSize));
    char* record = block + ParadoxBlockHeaderSize;
    for (std::size_t i = first; i < end; ++i, record += recordSize) {
        const TParadoxIndexEntry& entry = entries[i];
        std::memcpy(record, entry.Key.constData(),
                    static_cast<size_t>(std::min<qsizetype>(entry.Key.size(), keySize)));
        PutIndexNumber(record + keySize, below + entry.Block);
        PutIndexNumber(record + keySize + 2, entry.Count);
    }
}

int BlocksOf(const std::vector<TParadoxIndexEntry>& level, int perBlock) {
    return (static_cast<int>(level.size()) + perBlock - 1) / perBlock;
}

QByteArray BuildHeader(const TParadoxHeader& table, int recordSize, int entries, int blocks, int levels,
                       const QString& tableName) {
    QByteArray header(IndexHeaderSize, '\0');
    char* b = header.data();
    PutLE16(b + 0x00, static_cast<uint16_t>(recordSize));
    PutLE16(b + 0x02, IndexHeaderSize);
    b[0x04] = static_cast<char>(ParadoxFileType::PrimaryIndex);
    b[0x05] = static_cast<char>(table.BlockSizeCode);
    PutLE32(b + 0x06, static_cast<uint32_t>(entries));
    PutLE16(b + 0x0A, static_cast<uint16_t>(blocks));
    PutLE16(b + 0x0C, static_cast<uint16_t>(blocks));
    PutLE16(b + 0x0E, blocks > 0 ? 1 : 0);
    PutLE16(b + 0x10, static_cast<uint16_t>(blocks));
    PutLE16(b + 0x12, 17);
    PutLE16(b + 0x1E, blocks > 0 ? 1 : 0);
    b[0x20] = static_cast<char>(levels);
    PutLE16(b + 0x21, static_cast<uint16_t>(table.KeyFields));
    b[0x29] = 0x62;
    b[0x2C] = 102;
    b[0x39] = static_cast<char>(table.VersionId);
    PutLE16(b + 0x3A, static_cast<uint16_t>(blocks));
    int at = IndexFieldInfoAt;
    for (int i = 0; i < table.KeyFields; ++i) {
        b[at++] = static_cast<char>(table.Fields[static_cast<std::size_t>(i)].Type);
        b[at++] = static_cast<char>(table.Fields[static_cast<std::size_t>(i)].SizeByte);
    }
    PutLE32(b + at, static_cast<uint32_t>(at + 4));
    at += 4;
    const QByteArray name = ToAnsi(tableName).left(ParadoxTableNameLength(table.Level()) - 1);
    std::memcpy(b + at, name.constData(), static_cast<size_t>(name.size()));
    return header;
}

} // namespace

QByteArray BuildParadoxPrimaryIndex(const TParadoxHeader& table,
                                    const std::vector<TParadoxIndexEntry>& dataBlocks,
                                    const QString& tableName) {
    const int keySize = table.KeySize();
    const int recordSize = keySize + IndexRecordExtra;
    const int blockSize = table.BlockSize();
    const int perBlock = (blockSize - ParadoxBlockHeaderSize) / recordSize;
    if (perBlock < 2)
        throw EDBEngineError(TDBErrorCode::NotSupported, QString());
    const auto levels = dataBlocks.empty() ? std::vector<std::vector<TParadoxIndexEntry>>{}
                                           : BuildLevels(dataBlocks, perBlock);
    // Block numbers: the root first, then each level down.
    std::vector<int> firstNumber(levels.size());
    int blocks = 0;
    int entries = 0;
    for (std::size_t level = levels.size(); level-- > 0;) {
        firstNumber[level] = blocks + 1;
        blocks += BlocksOf(levels[level], perBlock);
        entries += static_cast<int>(levels[level].size());
    }
    if (blocks > MaxIndexBlocks)
        throw EDBEngineError(TDBErrorCode::TableFull, QString());
    QByteArray file =
        BuildHeader(table, recordSize, entries, blocks, static_cast<int>(levels.size()), tableName);
    file.resize(IndexHeaderSize + static_cast<qsizetype>(blocks) * blockSize, '\0');
    for (std::size_t level = levels.size(); level-- > 0;) {
        const int below = level == 0 ? 0 : firstNumber[level - 1];
        for (std::size_t first = 0; first < levels[level].size();
             first += static_cast<std::size_t>(perBlock)) {
            const int number = firstNumber[level] + static_cast<int>(first) / perBlock;
            PutIndexBlock(file.data() + IndexHeaderSize + static_cast<qsizetype>(number - 1) * blockSize,
                          number, blocks, levels[level], first, perBlock, keySize, below);
        }
    }
    return file;
}
