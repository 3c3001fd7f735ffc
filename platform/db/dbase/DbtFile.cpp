#include "platform/db/dbase/DbtFile.h"

#include "platform/ansi/AnsiStrings.h"

#include <vector>

#include <QtEndian>

namespace {

constexpr uint32_t DbtBlockSize = 512;
constexpr char ValueMark[] = {'\xFF', '\xFF', '\x08', '\x00'};
constexpr int DbtValueHeader = 8;
constexpr char TextEnd = 0x1A;

} // namespace

TDbtFile::TDbtFile(std::unique_ptr<TBinaryFile> file, bool dBase3)
    : TMemoFile(std::move(file)), FDBase3(dBase3) {
    Reload();
}

QByteArray TDbtFile::EmptyFile(const QString& tableName) {
    QByteArray bytes(DbtBlockSize, '\0');
    qToLittleEndian<quint32>(1, bytes.data());
    const QByteArray name = ToAnsi(tableName).left(8);
    bytes.replace(8, name.size(), name);
    qToLittleEndian<quint16>(DbtBlockSize, bytes.data() + 20);
    return bytes;
}

uint32_t TDbtFile::ReadBlockSize() {
    const QByteArray header = File().ReadAt(0, 22);
    // dBASE III leaves the block size out; dBASE IV writes 0 there for 512 too.
    const uint32_t written = qFromLittleEndian<quint16>(header.constData() + 20);
    return FDBase3 || written == 0 ? DbtBlockSize : written;
}

void TDbtFile::WriteNextFree(uint64_t nextFree) {
    char bytes[4];
    qToLittleEndian<quint32>(static_cast<quint32>(nextFree), bytes);
    File().WriteAt(0, bytes, 4);
}

QByteArray TDbtFile::ReadValue(int64_t offset, int64_t available) {
    char head[DbtValueHeader];
    if (FDBase3 || available < DbtValueHeader)
        return ReadText(offset, available);
    File().ReadAt(offset, head, DbtValueHeader);
    if (!std::equal(head, head + 4, ValueMark))
        return ReadText(offset, available);
    const int64_t length = qFromLittleEndian<quint32>(head + 4);
    if (length < DbtValueHeader || length > available)
        Corrupt();
    return File().ReadAt(offset + DbtValueHeader, length - DbtValueHeader);
}

QByteArray TDbtFile::ReadText(int64_t offset, int64_t available) {
    return File().ReadAt(offset, TextLength(offset, available));
}

// A text runs up to its end mark, or up to the end of the file when it has none;
// one that runs on past available (MaxValueSize) is damaged. Measured before it
// is read, so that a damaged one is never pulled into memory.
int64_t TDbtFile::TextLength(int64_t offset, int64_t available) {
    std::vector<char> buffer(64 * 1024);
    int64_t length = 0;
    while (length < available) {
        const int64_t count =
            File().ReadSome(offset + length, buffer.data(),
                            std::min<int64_t>(static_cast<int64_t>(buffer.size()), available - length));
        if (count <= 0)
            return length;
        const char* end = std::find(buffer.data(), buffer.data() + count, TextEnd);
        length += end - buffer.data();
        if (end != buffer.data() + count)
            return length;
    }
    if (offset + length < File().Size())
        Corrupt();
    return length;
}

QByteArray TDbtFile::Framed(const QByteArray& data, TFieldType) const {
    if (FDBase3)
        return data + QByteArray(2, TextEnd);
    QByteArray framed(DbtValueHeader, '\0');
    std::copy(ValueMark, ValueMark + 4, framed.data());
    qToLittleEndian<quint32>(static_cast<quint32>(data.size() + DbtValueHeader), framed.data() + 4);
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
    const int64_t lastBlock = std::max<int64_t>(HeaderSize, (size - 1) / DbtBlockSize * DbtBlockSize);
    if (!File().ReadAt(lastBlock, size - lastBlock).contains(TextEnd))
        File().WriteAt(size, &TextEnd, 1);
}
