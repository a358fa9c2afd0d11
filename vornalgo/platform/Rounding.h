#pragma once
// The one way a Double becomes an integer. Every conversion in the library goes through ToInt64 or its
// named forms, so that ties, NaN and out-of-range values are treated alike everywhere.

#include <cmath>
#include <cstdint>

namespace vornalgo {

enum TRounding : std::uint8_t {
    rdNearestEven,  // to the nearest integer, a tie to the even neighbour (2.5 -> 2, -2.5 -> -2, 3.5 -> 4)
    rdFloor,        // towards -infinity
    rdCeil,         // towards +infinity
    rdTrunc         // towards zero
};

/// `value` rounded as `mode` says. Throws EConvertError when `value` is NaN or the rounded value lies outside
/// the signed 64-bit range.
[[nodiscard]] std::int64_t ToInt64(double value, TRounding mode = rdNearestEven);

/// The same, into the signed 32-bit range.
[[nodiscard]] std::int32_t ToInt32(double value, TRounding mode = rdNearestEven);

/// To the nearest integer, a tie to the even neighbour, independent of the floating-point rounding mode. This
/// is the library's one tie rule: every other rounding to nearest goes through it. Inline because coordinate
/// conversion sits in the clipping engine's inner loops; NaN and magnitudes from 2^52 up (which are whole
/// already) take the checked path, which throws when they don't fit.
[[nodiscard]] inline std::int64_t RoundToInt64(double value) {
    constexpr double kAllIntegral = 4503599627370496.0;  // 2^52
    if (!(std::fabs(value) < kAllIntegral)) return ToInt64(value, rdNearestEven);
    const auto whole = static_cast<std::int64_t>(value);         // towards zero
    const double fraction = value - static_cast<double>(whole);  // exact, in (-1, 1)
    if (std::fabs(fraction) == 0.5) [[unlikely]]
        return fraction > 0.0 ? whole + (whole & 1) : whole - (whole & 1);
    // Without branches: the fraction of a computed coordinate is unpredictable.
    return whole + static_cast<std::int64_t>(fraction > 0.5) - static_cast<std::int64_t>(fraction < -0.5);
}
[[nodiscard]] inline std::int64_t FloorToInt64(double value) { return ToInt64(value, rdFloor); }
[[nodiscard]] inline std::int64_t CeilToInt64(double value) { return ToInt64(value, rdCeil); }
[[nodiscard]] inline std::int32_t RoundToInt32(double value) { return ToInt32(value, rdNearestEven); }

/// `value` rounded, ties to even, to a whole multiple of 10^digits: digits -5 keeps five decimals, digits 2
/// rounds to hundreds. `digits` must lie in [-37, 37]. A value whose magnitude already allows no finer
/// step is returned unchanged; NaN throws EConvertError; infinities are returned as they are.
[[nodiscard]] double RoundToDigits(double value, int digits);

/// The nearest whole number to `value` as a Double, ties to even; NaN and infinities are returned unchanged.
[[nodiscard]] double RoundHalfEven(double value);

}  // namespace vornalgo
