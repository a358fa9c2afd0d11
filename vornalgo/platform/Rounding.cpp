#include "vornalgo/platform/Rounding.h"

#include <cmath>
#include <limits>
#include <string>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/NumberFormat.h"

namespace vornalgo {

namespace {

// Doubles at or above 2^52 in magnitude are whole numbers already.
constexpr double kAllIntegral = 4503599627370496.0;

// 10^k, exact as Doubles up to 10^22; a table, as grid keys round millions of coordinates.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double PowerOfTen(int exponent) {
    constexpr int kExact = static_cast<int>(sizeof(kPowersOfTen) / sizeof(kPowersOfTen[0]));
    return exponent < kExact ? kPowersOfTen[exponent] : std::pow(10.0, exponent);
}

double RoundWhole(double value, TRounding mode) {
    switch (mode) {
        case rdFloor: return std::floor(value);
        case rdCeil: return std::ceil(value);
        case rdTrunc: return std::trunc(value);
        case rdNearestEven: break;
    }
    return RoundHalfEven(value);
}

[[noreturn]] void FailConversion(double value, const char* target) {
    throw EConvertError("Cannot convert " + FormatFloat(value) + " to " + target);
}

template <typename Int>
Int ToInteger(double value, TRounding mode, const char* target) {
    if (std::isnan(value)) FailConversion(value, target);
    const double whole = RoundWhole(value, mode);
    // Both bounds are powers of two, exact as Doubles: [-2^(n-1), 2^(n-1)).
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double beyond = -lowest;
    if (!(whole >= lowest && whole < beyond)) FailConversion(value, target);
    return static_cast<Int>(whole);
}

}  // namespace

double RoundHalfEven(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= kAllIntegral) return value;
    return static_cast<double>(RoundToInt64(value));
}

std::int64_t ToInt64(double value, TRounding mode) { return ToInteger<std::int64_t>(value, mode, "Int64"); }

std::int32_t ToInt32(double value, TRounding mode) { return ToInteger<std::int32_t>(value, mode, "Integer"); }

double RoundToDigits(double value, int digits) {
    if (digits < -37 || digits > 37) throw ERangeError("RoundToDigits: digits " + std::to_string(digits) + " out of range");
    if (std::isnan(value)) FailConversion(value, "a rounded Double");
    if (!std::isfinite(value)) return value;
    if (digits == 0) return RoundHalfEven(value);
    // Scaling by the exact power of ten (10^k is exact up to 10^22) keeps 0.125 at digits -2 a true tie.
    if (digits < 0) {
        const double scale = PowerOfTen(-digits);
        const double scaled = value * scale;
        if (std::fabs(scaled) >= kAllIntegral || !std::isfinite(scaled)) return value;
        return RoundHalfEven(scaled) / scale;
    }
    const double step = PowerOfTen(digits);
    return RoundHalfEven(value / step) * step;
}

}  // namespace vornalgo
