#pragma once
// The exact signed area of an integer ring, shared by the area of paths and of output rings.

#include <cmath>
#include <cstdint>

#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/platform/IntArith.h"

namespace vornalgo {

/// Sums the cross products of a ring's edges exactly. Coordinates are taken relative to `origin` (any vertex
/// of the ring), so the result does not depend on where the ring lies; each edge's cross product is an exact
/// 128-bit value, and the sum is kept in 192 bits, so no cancellation or overflow loses a digit.
class TRingArea {
public:
    explicit TRingArea(const TIntPoint& origin) : FOrigin(origin) {}

    /// Adds the edge from -> to. Throws EIntOverflow when a difference to the origin leaves 64 bits.
    void AddEdge(const TIntPoint& from, const TIntPoint& to) {
        const std::int64_t fromX = CheckedSub(from.X, FOrigin.X);
        const std::int64_t fromY = CheckedSub(from.Y, FOrigin.Y);
        const std::int64_t toX = CheckedSub(to.X, FOrigin.X);
        const std::int64_t toY = CheckedSub(to.Y, FOrigin.Y);
        // Each product lies in [-2^126 + 2^63, 2^126], so their difference fits in 128 bits.
        Add(Int128Mul(fromX, toY) - Int128Mul(toX, fromY));
    }

    /// Half the sum, rounded to the nearest Double: positive for a counter-clockwise ring when Y points up.
    /// Its sign is always exact.
    [[nodiscard]] double Area() const {
        const long double sum = std::ldexp(static_cast<long double>(FHigh), 64) + static_cast<long double>(FLow);
        return static_cast<double>(sum * 0.5L);
    }

private:
    // The sum is FHigh × 2^64 + FLow; every term is below 2^127 in magnitude, so FHigh cannot overflow.
    void Add(Int128 term) {
        const auto low = static_cast<std::uint64_t>(term);
        const std::uint64_t sumLow = FLow + low;
        FHigh += (term >> 64) + (sumLow < FLow ? 1 : 0);
        FLow = sumLow;
    }

    TIntPoint FOrigin;
    Int128 FHigh = 0;
    std::uint64_t FLow = 0;
};

}  // namespace vornalgo
