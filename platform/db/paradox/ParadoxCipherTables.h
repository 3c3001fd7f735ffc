#pragma once

#include <cstdint>

// The three 256-byte substitution tables of the Paradox table scrambling. They
// are constants of the file format (published with the public descriptions of
// it), not code; ParadoxCipherTables.cpp holds them.
extern const uint8_t ParadoxCipherTableA[256];
extern const uint8_t ParadoxCipherTableB[256];
extern const uint8_t ParadoxCipherTableC[256]; // a permutation of 0..255
