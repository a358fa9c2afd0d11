#pragma once
// RoundToInt64 for hot loops: the same result, inline. Values whose rounding the fast path cannot decide
// alone (NaN, magnitudes from 2^52 up) go to the out-of-line helper, which also throws for them.

#include <cmath>
#include <cstdint>

#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

/// `value` rounded to the nearest integer, a tie to the even neighbour; exactly RoundToInt64(value),
/// independent of the floating-point rounding mode. Throws EConvertError for NaN or a value outside 64 bits.
[[nodiscard]] inline std::int64_t RoundToInt64Inline(double value) {
    constexpr double kAllIntegral = 4503599627370496.0;  // 2^52: from here on every Double is whole
    if (!(std::fabs(value) < kAllIntegral)) return RoundToInt64(value);
    const auto whole = static_cast<std::int64_t>(value);  // towards zero
    const double fraction = value - static_cast<double>(whole);  // exact, in (-1, 1)
    if (std::fabs(fraction) == 0.5) [[unlikely]]
        return fraction > 0.0 ? whole + (whole & 1) : whole - (whole & 1);
    // Without branches: the fraction of a computed coordinate is unpredictable.
    return whole + static_cast<std::int64_t>(fraction > 0.5) - static_cast<std::int64_t>(fraction < -0.5);
}

}  // namespace vornalgo
