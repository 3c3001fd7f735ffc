#include "tests/support/DamageRounds.h"

#include <algorithm>
#include <random>

namespace {

constexpr qsizetype HeaderBytes = 256;
constexpr qsizetype Boundary = 256;
constexpr int SpreadLengths = 64;

int EnvironmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

bool FullDamageSweep() {
    bool ok = false;
    qEnvironmentVariableIntValue("BREVANTO_FUZZ_ROUNDS", &ok);
    return ok;
}

std::vector<qsizetype> TruncationLengths(qsizetype size) {
    std::vector<qsizetype> lengths;
    const bool full = FullDamageSweep();
    for (qsizetype length = 0; length < size; ++length) {
        const qsizetype fromBoundary = (length + 1) % Boundary;
        if (full || length < HeaderBytes || fromBoundary <= 2 || length == size - 1)
            lengths.push_back(length);
    }
    if (full || size <= HeaderBytes)
        return lengths;
    std::mt19937 random(DamageSeed() ^ uint32_t(size));
    std::uniform_int_distribution<qsizetype> spread(HeaderBytes, size - 1);
    for (int i = 0; i < SpreadLengths; ++i)
        lengths.push_back(spread(random));
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    return lengths;
}

int RandomDamageRounds(int sampled) {
    return EnvironmentNumber("BREVANTO_FUZZ_ROUNDS", sampled);
}

uint32_t DamageSeed() {
    return uint32_t(EnvironmentNumber("BREVANTO_FUZZ_SEED", 20261214));
}
