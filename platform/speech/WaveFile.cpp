/*
 * Reads a RIFF WAVE file by splitting it into chunks, turning the "fmt " chunk into a QAudioFormat
 * and handing the "data" chunk's bytes to TAudioConverter, which yields the recognizer's samples.
 * Writes samples as a 16 kHz mono 16-bit file with the 44-byte header.
 */
#include "platform/speech/WaveFile.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Format.h"
#include "platform/speech/AudioConverter.h"
#include "platform/speech/ChantSR.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr quint16 WavePcm = 1;
constexpr quint16 WaveFloat = 3;

struct TWaveChunk {
    QByteArray Id;
    QByteArray Data;
};

// The chunks of a RIFF WAVE file, each checked against what the file holds.
std::vector<TWaveChunk> WaveChunks(const QByteArray& bytes, const QString& fileName) {
    const auto invalid = [&] { return ESpeechError(Format(SWaveFileInvalid, {fileName})); };
    // The 12-byte header is "RIFF", a size, then "WAVE"; that size field is not used, and the
    // chunks are read up to the end of the bytes.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        throw invalid();
    std::vector<TWaveChunk> chunks;
    qsizetype position = 12;
    // The loop goes on while a full 8-byte chunk header remains; a shorter tail is ignored.
    while (bytes.size() - position >= 8) {
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + position + 4);
        // Compared as a 64-bit value, so a size near 4 GiB cannot wrap past the end of the data.
        if (size > quint64(bytes.size() - position - 8))
            throw invalid();
        chunks.push_back({bytes.mid(position, 4), bytes.mid(position + 8, size)});
        // Chunks of odd size are followed by a pad byte: a 5-byte chunk at position 12 puts the
        // next one at 12 + 8 + 5 + 1 = 26.
        position += 8 + qsizetype(size) + (size & 1);
    }
    return chunks;
}

QAudioFormat WaveFormat(const QByteArray& fmt, const QString& fileName) {
    if (fmt.size() < 16)
        throw ESpeechError(Format(SWaveFileInvalid, {fileName}));
    // The tag is at offset 0, channels at 2, the rate at 4 and the bits per sample at 14; the byte
    // rate and block alignment are not read.
    const auto tag = qFromLittleEndian<quint16>(fmt.constData());
    const auto channels = qFromLittleEndian<quint16>(fmt.constData() + 2);
    const auto rate = qFromLittleEndian<quint32>(fmt.constData() + 4);
    const auto bits = qFromLittleEndian<quint16>(fmt.constData() + 14);
    QAudioFormat format;
    format.setChannelCount(channels);
    format.setSampleRate(int(rate));
    if (tag == WavePcm && bits == 8)
        format.setSampleFormat(QAudioFormat::UInt8);
    else if (tag == WavePcm && bits == 16)
        format.setSampleFormat(QAudioFormat::Int16);
    else if (tag == WavePcm && bits == 32)
        format.setSampleFormat(QAudioFormat::Int32);
    else if (tag == WaveFloat && bits == 32)
        format.setSampleFormat(QAudioFormat::Float);
    // Any other tag and bit depth leaves the format Unknown and is refused, as are zero channels
    // and rates of zero or above 384000.
    if (format.sampleFormat() == QAudioFormat::Unknown || channels == 0 || rate == 0 || rate > 384000)
        throw ESpeechError(Format(SWaveFileInvalid, {fileName}));
    return format;
}

} // namespace

TAudioSource::TSamples ReadWaveFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(Format(SFOpenError, {fileName}));
    const std::vector<TWaveChunk> chunks = WaveChunks(file.readAll(), fileName);
    // Finds the first chunk with that id; a file without it is refused.
    const auto find = [&](const char* id) {
        const auto chunk =
            std::find_if(chunks.begin(), chunks.end(), [&](const auto& c) { return c.Id == id; });
        if (chunk == chunks.end())
            throw ESpeechError(Format(SWaveFileInvalid, {fileName}));
        return chunk->Data;
    };
    TAudioConverter converter(WaveFormat(find("fmt "), fileName));
    const QByteArray data = find("data");
    return converter.Convert(data.constData(), data.size());
}

void WriteWaveFile(const QString& fileName, const TAudioSource::TSamples& samples) {
    // The data size is in bytes: 16000 samples give 32000.
    const auto dataSize = quint32(samples.size() * sizeof(std::int16_t));
    QByteArray bytes;
    const auto add32 = [&](quint32 value) { bytes.append(reinterpret_cast<const char*>(&value), 4); };
    const auto add16 = [&](quint16 value) { bytes.append(reinterpret_cast<const char*>(&value), 2); };
    // The header fields are appended in host byte order, which is only correct on a little-endian
    // machine.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "wave files are little-endian");
    bytes.append("RIFF");
    // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk and 8 for the data
    // chunk's header, plus the data.
    add32(36 + dataSize);
    bytes.append("WAVEfmt ");
    add32(16);
    add16(WavePcm);
    add16(1);
    add32(TAudioSource::SampleRate);
    // The byte rate is the rate times 2 bytes per mono 16-bit frame, followed by the block
    // alignment of 2.
    add32(TAudioSource::SampleRate * 2);
    add16(2);
    add16(16);
    bytes.append("data");
    add32(dataSize);
    bytes.append(reinterpret_cast<const char*>(samples.data()), dataSize);
    SaveFileAtomically(fileName, bytes);
}
