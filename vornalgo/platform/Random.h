#pragma once
// The library's one pseudo-random generator. It starts from a fixed seed, so every run of a host draws the
// same sequence unless the host sets another seed; nothing in the library seeds it from the clock.
// Like every setting of the library it is shared by all callers and not synchronised.

#include <cstdint>

namespace vornalgo {

class TRandom {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x5DEECE66DULL;

    /// Restarts the sequence from `seed`.
    static void SetSeed(std::uint64_t seed);
    [[nodiscard]] static std::uint64_t Seed();
    /// A Double uniformly in [0, 1).
    [[nodiscard]] static double NextDouble();
    /// An integer uniformly in [0, range); 0 when range <= 0.
    [[nodiscard]] static std::int64_t NextInt(std::int64_t range);
    /// 64 random bits.
    [[nodiscard]] static std::uint64_t NextBits();
};

}  // namespace vornalgo
