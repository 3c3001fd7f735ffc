#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// How far the damage tests (truncated files, random byte changes) go.
//
// By default they sample, so that the whole suite stays quick under the
// sanitizers: every truncation within a file's first 256 bytes (its headers and
// descriptors), every one beside a 256-byte boundary (blocks of every format we
// read are multiples of it), and a seeded spread between; and a reduced number of
// random changes. BREVANTO_FUZZ_ROUNDS=N asks for the full sweep: every truncation
// and N rounds of random changes. BREVANTO_FUZZ_SEED gives other random changes.
// These tests carry the CTest label "damage":
//   BREVANTO_FUZZ_ROUNDS=20000 ctest -L damage
bool FullDamageSweep();

// The lengths to cut a file of `size` bytes to, ascending, each below `size`.
std::vector<qsizetype> TruncationLengths(qsizetype size);

// BREVANTO_FUZZ_ROUNDS when it is set, otherwise `sampled`.
int RandomDamageRounds(int sampled);

uint32_t DamageSeed();

// valid with one to four of its bytes changed at random places, a third of the
// new values taken from the edges of the signed and unsigned byte ranges.
QByteArray WithRandomByteChanges(const QByteArray& valid, std::mt19937& random);

// The template of a QTemporaryDir for the files of damage tests named name: in
// memory where the system has a memory file system, since the thousands of
// rounds would otherwise wait for the disk at every flush.
QString DamageFolderTemplate(const QString& name);
