#pragma once
// Cadtypes::TIntPoint: the value-type package's point of two 32-bit integers. It lives in a nested namespace
// because the clipping engine's 64-bit TIntPoint takes the plain name.

#include <cstdint>

namespace vornalgo::Cadtypes {

struct TIntPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    constexpr TIntPoint() = default;
    constexpr TIntPoint(std::int32_t x, std::int32_t y) : X(x), Y(y) {}

    friend constexpr bool operator==(const TIntPoint&, const TIntPoint&) = default;
};

}  // namespace vornalgo::Cadtypes
