#include "platform/db/paradox/ParadoxCipher.h"

#include "platform/db/paradox/ParadoxCipherTables.h"

#include <array>
#include <cstring>

namespace {

using TChunk = std::array<uint8_t, ParadoxCipherChunk>;

// The mask byte x of a chunk is combined with when it moves to (or from) place
// y; a and b select the rotation of tables A and B, c that of table C.
uint8_t ChunkMask(int x, int y, uint8_t a, uint8_t b, uint8_t c) {
    return ParadoxCipherTableA[(x + a) & 0xFF] ^ ParadoxCipherTableB[(y + b) & 0xFF] ^
           ParadoxCipherTableC[(y + c) & 0xFF];
}

// Where byte x of a chunk goes for the shuffle parameter d.
int ChunkPlace(int x, uint8_t d) {
    return (ParadoxCipherTableC[x] - d) & 0xFF;
}

// Scrambles a chunk (forward) or unscrambles it: byte x moves to place y with
// the mask of both, or back.
void ScrambleChunk(uint8_t* chunk, uint8_t a, uint8_t b, uint8_t c, uint8_t d, bool forward) {
    TChunk out{};
    for (int x = 0; x < ParadoxCipherChunk; ++x) {
        const int y = ChunkPlace(x, d);
        if (forward)
            out[y] = chunk[x] ^ ChunkMask(x, y, a, b, c);
        else
            out[x] = chunk[y] ^ ChunkMask(x, y, a, b, c);
    }
    std::memcpy(chunk, out.data(), out.size());
}

uint8_t KeyLow(uint32_t key) {
    return static_cast<uint8_t>(key & 0xFF);
}

uint8_t KeyHigh(uint32_t key) {
    return static_cast<uint8_t>((key >> 8) & 0xFF);
}

uint8_t* Bytes(char* data) {
    return reinterpret_cast<uint8_t*>(data);
}

// The low half of the checksum: the password repeated over a chunk and
// scrambled with its own first four bytes; the result's first two bytes.
uint16_t ChecksumLowHalf(const QByteArray& password, TChunk& chunk) {
    for (int i = 0; i < ParadoxCipherChunk; ++i)
        chunk[i] = static_cast<uint8_t>(password[i % password.size()]);
    ScrambleChunk(chunk.data(), chunk[0], chunk[1], chunk[2], chunk[3], true);
    return static_cast<uint16_t>(chunk[0] | (chunk[1] << 8));
}

// The high half: the password over the start of the chunk left by the low
// half, each further byte derived from the one a password's length before
// it, scrambled again; the bytes at even and at odd places folded by XOR.
uint16_t ChecksumHighHalf(const QByteArray& password, TChunk& chunk) {
    const int length = static_cast<int>(std::min<qsizetype>(password.size(), ParadoxCipherChunk));
    std::memcpy(chunk.data(), password.constData(), static_cast<size_t>(length));
    for (int i = length; i < ParadoxCipherChunk; ++i)
        chunk[i] = static_cast<uint8_t>(ParadoxCipherTableA[chunk[i - length]] ^ i);
    ScrambleChunk(chunk.data(), chunk[0], chunk[20], chunk[40], chunk[255], true);
    uint8_t even = 0;
    uint8_t odd = 0;
    for (int i = 0; i < ParadoxCipherChunk; i += 2) {
        even ^= chunk[i];
        odd ^= chunk[i + 1];
    }
    const uint16_t half = static_cast<uint16_t>(odd << 8 | even);
    return half == 0 ? 1 : half;
}

// A data block's chunks are keyed by their place in the block and the block's number.
void ScrambleDataBlock(char* block, int size, uint32_t key, uint32_t blockNumber, bool forward) {
    for (int chunk = 0; chunk < size / ParadoxCipherChunk; ++chunk)
        ScrambleChunk(Bytes(block) + chunk * ParadoxCipherChunk, KeyLow(key), KeyHigh(key),
                      static_cast<uint8_t>(chunk), static_cast<uint8_t>(blockNumber), forward);
}

// The blob file's chunks are all keyed alike.
void ScrambleBlobBytes(char* bytes, int64_t size, uint32_t key, bool forward) {
    const uint8_t a = KeyLow(key);
    const uint8_t b = KeyHigh(key);
    for (int64_t at = 0; at + ParadoxCipherChunk <= size; at += ParadoxCipherChunk)
        ScrambleChunk(Bytes(bytes) + at, a, b, static_cast<uint8_t>(a + 1), static_cast<uint8_t>(b + 1),
                      forward);
}

} // namespace

uint32_t ParadoxPasswordChecksum(const QByteArray& password) {
    if (password.isEmpty())
        return 0;
    TChunk chunk{};
    const uint16_t low = ChecksumLowHalf(password, chunk);
    const uint16_t high = ChecksumHighHalf(password, chunk);
    return static_cast<uint32_t>(high) << 16 | low;
}

void EncryptParadoxDataBlock(char* block, int size, uint32_t key, uint32_t blockNumber) {
    ScrambleDataBlock(block, size, key, blockNumber, true);
}

void DecryptParadoxDataBlock(char* block, int size, uint32_t key, uint32_t blockNumber) {
    ScrambleDataBlock(block, size, key, blockNumber, false);
}

void EncryptParadoxBlobBytes(char* bytes, int64_t size, uint32_t key) {
    ScrambleBlobBytes(bytes, size, key, true);
}

void DecryptParadoxBlobBytes(char* bytes, int64_t size, uint32_t key) {
    ScrambleBlobBytes(bytes, size, key, false);
}
