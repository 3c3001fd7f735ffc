/*
 * Decides how much the damage tests do: which lengths a file is cut to, how many rounds of random
 * byte changes run and with which seed, reading BREVANTO_FUZZ_ROUNDS and BREVANTO_FUZZ_SEED when
 * set. TruncationLengths samples unless FullDamageSweep finds a rounds number, and
 * WithRandomByteChanges damages a copy of a valid file.
 */
#include "tests/support/DamageRounds.h"

#include <algorithm>
#include <iterator>
#include <random>

#include <QDir>

namespace {

constexpr qsizetype HeaderBytes = 256;
constexpr qsizetype Boundary = 256;
constexpr int SpreadLengths = 64;

// The fallback is used when the variable is unset or does not parse as a number, so a set value of
// 0 is still taken.
int EnvironmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

// Only whether the rounds variable parses matters here, so BREVANTO_FUZZ_ROUNDS=0 also asks for
// the full sweep.
bool FullDamageSweep() {
    bool ok = false;
    qEnvironmentVariableIntValue("BREVANTO_FUZZ_ROUNDS", &ok);
    return ok;
}

std::vector<qsizetype> TruncationLengths(qsizetype size) {
    std::vector<qsizetype> lengths;
    const bool full = FullDamageSweep();
    for (qsizetype length = 0; length < size; ++length) {
        // fromBoundary <= 2 keeps the cuts just before, at and just after each multiple of 256,
        // for example 511, 512 and 513.
        const qsizetype fromBoundary = (length + 1) % Boundary;
        if (full || length < HeaderBytes || fromBoundary <= 2 || length == size - 1)
            lengths.push_back(length);
    }
    // A file of at most 256 bytes already has every length from the header rule, so no spread is
    // added and the list is ascending as built.
    if (full || size <= HeaderBytes)
        return lengths;
    // Mixing in the size gives each file size its own spread, repeatable for one seed.
    std::mt19937 random(DamageSeed() ^ uint32_t(size));
    std::uniform_int_distribution<qsizetype> spread(HeaderBytes, size - 1);
    for (int i = 0; i < SpreadLengths; ++i)
        lengths.push_back(spread(random));
    // Spread draws can repeat or match lengths already kept; sorting and unique give an ascending
    // list without duplicates.
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    return lengths;
}

int RandomDamageRounds(int sampled) {
    return EnvironmentNumber("BREVANTO_FUZZ_ROUNDS", sampled);
}

uint32_t DamageSeed() {
    // Without BREVANTO_FUZZ_SEED the seed is fixed, so sampled runs repeat exactly.
    return uint32_t(EnvironmentNumber("BREVANTO_FUZZ_SEED", 20261214));
}

QString DamageFolderTemplate(const QString& name) {
    const QString folder =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return folder + QLatin1Char('/') + name + QStringLiteral("-XXXXXX");
}

QByteArray WithRandomByteChanges(const QByteArray& valid, std::mt19937& random) {
    // valid must hold at least one byte, since positions range from 0 to size - 1.
    std::uniform_int_distribution<qsizetype> position(0, valid.size() - 1);
    std::uniform_int_distribution<int> changes(1, 4);
    const uint8_t boundaries[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    QByteArray damaged = valid;
    for (int c = changes(random); c > 0; --c) {
        // Two draws in three give a fully random byte, the rest an edge value; positions may
        // repeat and a new value may equal the old one, so fewer bytes than drawn may differ.
        const uint8_t value = random() % 3 ? uint8_t(random()) : boundaries[random() % std::size(boundaries)];
        damaged[position(random)] = char(value);
    }
    return damaged;
}
