/*
 * Checks the Paradox cipher's own properties with deterministic data. Data blocks and blob bytes
 * must decrypt back to their plain bytes under many keys, block numbers and sizes. Data blocks
 * must change with key and block number, and blob bytes must be scrambled per 256-byte piece.
 * Password checksums must be repeatable and distinct, with a non-zero high half.
 */
#include "platform/db/paradox/ParadoxCipher.h"

#include "platform/db/paradox/ParadoxCipherTables.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>

// The scrambling of protected tables. Whether it matches the format is shown by
// an independent reader opening protected tables (ParadoxPxlibTest); these tests
// hold its own properties.

namespace {

QByteArray RandomBytes(int size, uint32_t seed) {
    // Seeding makes each run produce the same bytes; only the low byte of each draw is kept.
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random() & 0xFF);
    return bytes;
}

TEST(ParadoxCipher, TableCIsAPermutation) {
    // A set of 256 distinct uint8_t values means every byte value occurs in the table.
    std::set<uint8_t> values(std::begin(ParadoxCipherTableC), std::end(ParadoxCipherTableC));
    EXPECT_EQ(values.size(), 256u);
}

TEST(ParadoxCipher, DataBlocksComeBackAsTheyWere) {
    const uint32_t keys[] = {1, 0x12345678, 0xFFFFFFFF};
    // 255/256 and 65535 cross the low byte's boundary.
    const uint32_t blocks[] = {1, 2, 255, 256, 65535};
    for (uint32_t key : keys) {
        for (uint32_t number : blocks) {
            for (int size : {1024, 2048, 4096, 32768}) {
                // The seed depends only on key and block, so the four sizes share a seed but
                // differ in length.
                const QByteArray plain = RandomBytes(size, key ^ number);
                QByteArray block = plain;
                EncryptParadoxDataBlock(block.data(), size, key, number);
                // Guards against a cipher that leaves the block unchanged, which would also pass
                // the round trip.
                EXPECT_NE(block, plain);
                DecryptParadoxDataBlock(block.data(), size, key, number);
                EXPECT_EQ(block, plain) << key << " " << number << " " << size;
            }
        }
    }
}

TEST(ParadoxCipher, DataBlocksDependOnKeyAndBlockNumber) {
    const QByteArray plain(2048, 'x');
    const auto scrambled = [&](uint32_t key, uint32_t number) {
        QByteArray block = plain;
        EncryptParadoxDataBlock(block.data(), int(block.size()), key, number);
        return block;
    };
    EXPECT_NE(scrambled(0x1234, 1), scrambled(0x1234, 2));
    EXPECT_NE(scrambled(0x1234, 1), scrambled(0x1235, 1));
    // Only the key's low two bytes and the block number's low byte take part.
    EXPECT_EQ(scrambled(0x00011234, 1), scrambled(0xFFFF1234, 1));
    // 257 is 0x101, whose low byte equals that of block 1.
    EXPECT_EQ(scrambled(0x1234, 1), scrambled(0x1234, 257));
}

TEST(ParadoxCipher, BlobBytesComeBackAsTheyWere) {
    const QByteArray plain = RandomBytes(3 * 4096, 7);
    QByteArray bytes = plain;
    EncryptParadoxBlobBytes(bytes.data(), bytes.size(), 0xBEEF1234);
    EXPECT_NE(bytes, plain);
    // Every 256-byte piece is scrambled alike, wherever it lies.
    QByteArray piece = plain.mid(512, 256);
    // The piece starts at offset 512, a multiple of 256, and must scramble exactly as it did
    // inside the whole buffer.
    EncryptParadoxBlobBytes(piece.data(), piece.size(), 0xBEEF1234);
    EXPECT_EQ(piece, bytes.mid(512, 256));
    DecryptParadoxBlobBytes(bytes.data(), bytes.size(), 0xBEEF1234);
    EXPECT_EQ(bytes, plain);
}

TEST(ParadoxCipher, ChecksumsOfPasswords) {
    // An empty password gives 0, a value the loop below requires no real password to match in its
    // high half.
    EXPECT_EQ(ParadoxPasswordChecksum(QByteArray()), 0u);
    std::set<uint32_t> checksums;
    const QByteArray passwords[] = {"a",
                                    "b",
                                    "A",
                                    "tulvor",
                                    "Tulvor",
                                    "secret",
                                    "s3cret",
                                    "\xE9t\xE9",
                                    QByteArray(15, 'x'),
                                    QByteArray(255, 'y'),
                                    QByteArray(256, 'y'),
                                    QByteArray(300, 'z')};
    for (const QByteArray& password : passwords) {
        const uint32_t checksum = ParadoxPasswordChecksum(password);
        EXPECT_EQ(checksum, ParadoxPasswordChecksum(password)) << "the same every time";
        EXPECT_NE(checksum >> 16, 0u) << "the high half is never zero";
        checksums.insert(checksum);
    }
    // Equal sizes mean none of the 12 passwords share a checksum.
    EXPECT_EQ(checksums.size(), std::size(passwords)) << "different passwords, different keys";
}

} // namespace
