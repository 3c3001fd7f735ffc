#include "platform/db/dbase/DbtFile.h"

#include "platform/ansi/AnsiStrings.h"

#include <QtEndian>

namespace {

constexpr uint32_t DefaultBlockSize = 512;
constexpr char ValueMark[] = {'\xFF', '\xFF', '\x08', '\x00'};
constexpr int ValueHeader = 8;
constexpr char TextEnd = 0x1A;

} // namespace

TDbtFile::TDbtFile(std::unique_ptr<TBinaryFile> file, bool dBase3)
    : TMemoFile(std::move(file)), FDBase3(dBase3) {
    Reload();
}

QByteArray TDbtFile::EmptyFile(const QString& tableName) {
    QByteArray bytes(DefaultBlockSize, '\0');
    qToLittleEndian<quint32>(1, bytes.data());
    const QByteArray name = ToAnsi(tableName).left(8);
    bytes.replace(8, name.size(), name);
    qToLittleEndian<quint16>(DefaultBlockSize, bytes.data() + 20);
    return bytes;
}

void TDbtFile::ReadHeader(uint32_t& blockSize, uint64_t& nextFree) {
    const QByteArray header = File().ReadAt(0, 22);
    nextFree = qFromLittleEndian<quint32>(header.constData());
    // dBASE III leaves the block size out; dBASE IV writes 0 there for 512 too.
    const uint32_t written = qFromLittleEndian<quint16>(header.constData() + 20);
    blockSize = FDBase3 || written == 0 ? DefaultBlockSize : written;
}

void TDbtFile::WriteNextFree(uint64_t nextFree) {
    char bytes[4];
    qToLittleEndian<quint32>(static_cast<quint32>(nextFree), bytes);
    File().WriteAt(0, bytes, 4);
}

QByteArray TDbtFile::ReadValue(int64_t offset, int64_t available) {
    char head[ValueHeader];
    if (FDBase3 || available < ValueHeader)
        return ReadText(offset, available);
    File().ReadAt(offset, head, ValueHeader);
    if (!std::equal(head, head + 4, ValueMark))
        return ReadText(offset, available);
    const int64_t length = qFromLittleEndian<quint32>(head + 4);
    if (length < ValueHeader || length > available)
        Corrupt();
    return File().ReadAt(offset + ValueHeader, length - ValueHeader);
}

// A text up to its end mark, or up to the end of the file when it has none.
QByteArray TDbtFile::ReadText(int64_t offset, int64_t available) {
    QByteArray text;
    char chunk[4096];
    while (available > 0) {
        const int64_t count = File().ReadSome(offset, chunk, std::min<int64_t>(sizeof chunk, available));
        if (count <= 0)
            break;
        const char* end = std::find(chunk, chunk + count, TextEnd);
        text.append(chunk, end - chunk);
        if (end != chunk + count)
            break;
        offset += count;
        available -= count;
    }
    return text;
}

QByteArray TDbtFile::Framed(const QByteArray& data, TFieldType) const {
    if (FDBase3)
        return data + QByteArray(2, TextEnd);
    QByteArray framed(ValueHeader, '\0');
    std::copy(ValueMark, ValueMark + 4, framed.data());
    qToLittleEndian<quint32>(static_cast<quint32>(data.size() + ValueHeader), framed.data() + 4);
    return framed + data;
}

// A dBASE III text that reaches the end of the file without its end mark would
// run on into the value added after it; it gets its mark first.
void TDbtFile::PrepareAppend() {
    if (!FDBase3)
        return;
    const int64_t size = File().Size();
    if (size <= HeaderSize)
        return;
    // Texts start on block boundaries, so the last block holds only the last text.
    const int64_t lastBlock = std::max<int64_t>(HeaderSize, (size - 1) / DefaultBlockSize * DefaultBlockSize);
    if (!File().ReadAt(lastBlock, size - lastBlock).contains(TextEnd))
        File().WriteAt(size, &TextEnd, 1);
}
