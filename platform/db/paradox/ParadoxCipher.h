#pragma once

#include <cstdint>

#include <QByteArray>

// The scrambling of password-protected Paradox tables. It is a keyed byte
// shuffle, not encryption in any modern sense: the key is the password's
// checksum, which the table header stores in the clear, so anyone holding the
// files can read them. It is kept only so that protected tables open and stay
// readable by the programs that made them.

// The size of the pieces every block is scrambled in.
inline constexpr int ParadoxCipherChunk = 256;

// The 32-bit key of password (its Windows-1252 bytes); 0 for an empty password,
// which means "not protected".
uint32_t ParadoxPasswordChecksum(const QByteArray& password);

// Data blocks of the .DB file: size is a multiple of ParadoxCipherChunk,
// blockNumber the block's 1-based number in the file.
void EncryptParadoxDataBlock(char* block, int size, uint32_t key, uint32_t blockNumber);
void DecryptParadoxDataBlock(char* block, int size, uint32_t key, uint32_t blockNumber);

// Bytes of the .MB file, which is scrambled as a whole, header included:
// size is a multiple of ParadoxCipherChunk and bytes start on a chunk boundary.
void EncryptParadoxBlobBytes(char* bytes, int64_t size, uint32_t key);
void DecryptParadoxBlobBytes(char* bytes, int64_t size, uint32_t key);
