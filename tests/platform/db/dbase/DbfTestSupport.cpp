/*
 * Builds dBASE test data in two ways. Through the shared driver, it creates a table, appends rows
 * and flushes, then reopens the table to read the records back. Byte by byte, it assembles .DBF
 * and memo images that tests write with WriteBytes and inspect with FileBytes. Each memo maker
 * frames its values and passes them to MemoFile, which places them in whole blocks after a
 * 512-byte header. MemoBlocks works out each value's first block from its length.
 */
#include "tests/platform/db/dbase/DbfTestSupport.h"

#include "platform/db/dbase/DBaseDriver.h"

#include <QFile>
#include <QtEndian>

const TTableDriver& DBaseDriver() {
    // A function-local static, so every call returns the same driver, built on first use.
    static const TDBaseDriver driver;
    return driver;
}

TFieldDefData Field(const QString& name, TFieldType type, int size) {
    TFieldDefData field;
    field.Name = name;
    field.DataType = type;
    field.Size = size;
    return field;
}

TTableStructure Structure(TTableType type, std::vector<TFieldDefData> fields) {
    TTableStructure structure;
    structure.Type = type;
    structure.Fields = std::move(fields);
    return structure;
}

void CreateWithRows(const QString& dataFile, const TTableStructure& structure, const TRows& rows) {
    DBaseDriver().CreateTable(dataFile, structure);
    auto table = DBaseDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    for (const auto& values : rows) {
        TRecord record;
        record.Values = values;
        table->AppendRecord(record);
    }
    // Flushes the appended records while the table handle is still alive; the handle is released
    // when the function returns.
    table->Flush({});
}

std::vector<TRecord> ReadAll(const QString& dataFile) {
    return DBaseDriver().Open(dataFile, TOpenMode::omRead, {})->ReadRecords();
}

TRows ValuesOf(const std::vector<TRecord>& records) {
    TRows rows;
    for (const TRecord& record : records)
        rows.push_back(record.Values);
    return rows;
}

QByteArray FileBytes(const QString& fileName) {
    QFile file(fileName);
    // Only an EXPECT, so the test goes on; an unopened file makes readAll return an empty array.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

void WriteBytes(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    // ASSERT_* inside a void function returns early on failure, so nothing is written after a
    // failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << fileName.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Only EDBEngineError is caught; any other exception leaves this call and fails the test through
// gtest.
EDBEngineError EngineErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EDBEngineError& error) {
        return error;
    }
    // A non-fatal failure is recorded, and a placeholder error is returned so the caller's checks
    // can still run.
    ADD_FAILURE() << "no EDBEngineError raised";
    return EDBEngineError(TDBErrorCode::OSError, QStringLiteral("none"), QString());
}

QByteArray Padded(const QByteArray& text, int width, bool right) {
    // A text longer than width is returned unpadded, never cut. For example, ("ab", 5, true) gives
    // three blanks then "ab".
    const QByteArray pad(std::max<qsizetype>(0, width - text.size()), ' ');
    return right ? pad + text : text + pad;
}

QByteArray HandMadeDbf(uint8_t version, const std::vector<THandField>& fields,
                       const std::vector<QByteArray>& records, uint8_t languageDriver) {
    QByteArray header(32, '\0');
    header[0] = char(version);
    header[1] = char(96);
    header[2] = 5;
    header[3] = 4;
    // Starts at 1 for the deletion flag byte, then adds each field's width. Widths 10 and 5 give
    // 16.
    int recordSize = 1;
    QByteArray descriptors;
    for (const THandField& field : fields) {
        QByteArray descriptor(32, '\0');
        // The name overwrites the leading zero bytes and must fit in 11 bytes, because byte 11
        // holds the type letter.
        descriptor.replace(0, field.Name.size(), field.Name);
        descriptor[11] = field.Letter;
        // Width and decimals each take one byte, so only 0–255 is kept.
        descriptor[16] = char(field.Width);
        descriptor[17] = char(field.Decimals);
        descriptors += descriptor;
        recordSize += field.Width;
    }
    qToLittleEndian<quint32>(quint32(records.size()), header.data() + 4);
    // Header length is the 32-byte header, plus 32 bytes per field, plus the 0x0D terminator. Two
    // fields give 97.
    qToLittleEndian<quint16>(quint16(32 + descriptors.size() + 1), header.data() + 8);
    qToLittleEndian<quint16>(quint16(recordSize), header.data() + 10);
    header[29] = char(languageDriver);
    QByteArray bytes = header + descriptors + '\x0D';
    // Records are appended exactly as given; their lengths are not checked against recordSize.
    for (const QByteArray& record : records)
        bytes += record;
    return bytes + '\x1A';
}

std::vector<int> MemoBlocks(const std::vector<QByteArray>& values, int blockSize, int overhead, int first) {
    std::vector<int> blocks;
    int block = first;
    for (const QByteArray& value : values) {
        blocks.push_back(block);
        // Rounds up to whole blocks. With blockSize 512, overhead 2 and first 1, values of 510 and
        // 600 bytes start at blocks 1 and 2, and the next free block is 4.
        block += int((value.size() + overhead + blockSize - 1) / blockSize);
    }
    return blocks;
}

namespace {

// Values each in whole blocks after a header of headerBlocks blocks.
QByteArray MemoFile(QByteArray header, const std::vector<QByteArray>& framed, int blockSize) {
    QByteArray bytes = header;
    for (const QByteArray& value : framed) {
        bytes += value;
        // Pads after each value so the next one starts on a block boundary. The first value starts
        // right after the header, so the header size should be a multiple of blockSize.
        const qsizetype rest = bytes.size() % blockSize;
        if (rest != 0)
            bytes += QByteArray(blockSize - rest, '\0');
    }
    return bytes;
}

} // namespace

QByteArray DBase3Memo(const std::vector<QByteArray>& texts) {
    std::vector<QByteArray> framed;
    for (const QByteArray& text : texts)
        framed.push_back(text + "\x1A\x1A");
    QByteArray header(512, '\0');
    const std::vector<int> blocks = MemoBlocks(texts, 512, 2, 1);
    // Offset 0 gets one past the last value's first block, or 1 when there are no texts.
    qToLittleEndian<quint32>(quint32(blocks.empty() ? 1 : blocks.back() + 1), header.data());
    header[16] = 3;
    return MemoFile(header, framed, 512);
}

QByteArray DBase4Memo(const std::vector<QByteArray>& values) {
    std::vector<QByteArray> framed;
    for (const QByteArray& value : values) {
        QByteArray head("\xFF\xFF\x08\x00\0\0\0\0", 8);
        // The stored length counts the 8-byte head as well as the value.
        qToLittleEndian<quint32>(quint32(value.size() + 8), head.data() + 4);
        framed.push_back(head + value);
    }
    QByteArray header(512, '\0');
    // The file is built once just to count its blocks. The header's size stays 512, so the second
    // build below has the same layout with the count filled in.
    qToLittleEndian<quint32>(quint32(MemoFile(header, framed, 512).size() / 512), header.data());
    qToLittleEndian<quint16>(512, header.data() + 20);
    return MemoFile(header, framed, 512);
}

QByteArray FoxProMemo(const std::vector<QByteArray>& values, uint16_t blockSize) {
    std::vector<QByteArray> framed;
    for (const QByteArray& value : values) {
        QByteArray head(8, '\0');
        qToBigEndian<quint32>(1, head.data());
        qToBigEndian<quint32>(quint32(value.size()), head.data() + 4);
        framed.push_back(head + value);
    }
    QByteArray header(512, '\0');
    // A blockSize of 0 is laid out with 64-byte blocks, but 0 itself is stored at offset 6. With
    // 64-byte blocks, a 10-byte value (18 bytes framed) fills one block, giving 576 bytes, so 9 is
    // stored.
    const int size = blockSize == 0 ? 64 : blockSize;
    qToBigEndian<quint32>(quint32(MemoFile(header, framed, size).size() / size), header.data());
    qToBigEndian<quint16>(blockSize, header.data() + 6);
    return MemoFile(header, framed, size);
}
