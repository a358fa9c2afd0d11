#include "vornalgo/platform/Random.h"

#include "vornalgo/platform/IntArith.h"

namespace vornalgo {

namespace {

// splitmix64: one 64-bit state word, a full-period sequence, fast and well mixed.
std::uint64_t gSeed = TRandom::kDefaultSeed;
std::uint64_t gState = TRandom::kDefaultSeed;

}  // namespace

void TRandom::SetSeed(std::uint64_t seed) {
    gSeed = seed;
    gState = seed;
}

std::uint64_t TRandom::Seed() { return gSeed; }

std::uint64_t TRandom::NextBits() {
    std::uint64_t z = (gState += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double TRandom::NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

std::int64_t TRandom::NextInt(std::int64_t range) {
    if (range <= 0) return 0;
    // Multiply-shift keeps the draw unbiased enough for the library's perturbations and is division-free.
    return static_cast<std::int64_t>((static_cast<UInt128>(NextBits()) * static_cast<std::uint64_t>(range)) >> 64);
}

}  // namespace vornalgo
