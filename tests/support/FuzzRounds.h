#pragma once
// The number of rounds of a fixed-seed randomised test: the count given, so that ./run test takes seconds, or
// that count times VORNALGO_FUZZ_SCALE when the variable holds an integer above 1, for longer runs.

#include <cstdlib>

namespace vornalgo::testing {

inline int FuzzRounds(int rounds) {
    const char* scale = std::getenv("VORNALGO_FUZZ_SCALE");
    const long factor = scale == nullptr ? 1 : std::strtol(scale, nullptr, 10);
    return factor > 1 && factor < 100000 ? rounds * static_cast<int>(factor) : rounds;
}

}  // namespace vornalgo::testing
