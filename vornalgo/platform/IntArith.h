#pragma once
// Guarded integer arithmetic and exact 128-bit products. The compiler built-ins that these rest on
// (__int128, __builtin_*_overflow) appear in this header only.

#include <cstdint>

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

/// Signed 128-bit integer: exact for any product of two 64-bit values.
/// (__extension__ keeps -Wpedantic quiet in every library source that includes this header.)
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

/// a + b, a - b, a * b and -a in 64 and 32 bits; each throws EIntOverflow when the exact result does not fit.
[[nodiscard]] inline std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t result;
    if (__builtin_add_overflow(a, b, &result)) throw EIntOverflow();
    return result;
}
[[nodiscard]] inline std::int64_t CheckedSub(std::int64_t a, std::int64_t b) {
    std::int64_t result;
    if (__builtin_sub_overflow(a, b, &result)) throw EIntOverflow();
    return result;
}
[[nodiscard]] inline std::int64_t CheckedMul(std::int64_t a, std::int64_t b) {
    std::int64_t result;
    if (__builtin_mul_overflow(a, b, &result)) throw EIntOverflow();
    return result;
}
[[nodiscard]] inline std::int64_t CheckedNeg(std::int64_t a) { return CheckedSub(0, a); }

[[nodiscard]] inline std::int32_t CheckedAdd32(std::int32_t a, std::int32_t b) {
    std::int32_t result;
    if (__builtin_add_overflow(a, b, &result)) throw EIntOverflow();
    return result;
}
[[nodiscard]] inline std::int32_t CheckedSub32(std::int32_t a, std::int32_t b) {
    std::int32_t result;
    if (__builtin_sub_overflow(a, b, &result)) throw EIntOverflow();
    return result;
}
[[nodiscard]] inline std::int32_t CheckedMul32(std::int32_t a, std::int32_t b) {
    std::int32_t result;
    if (__builtin_mul_overflow(a, b, &result)) throw EIntOverflow();
    return result;
}

/// Integer operations that the geometry defines "without overflow check": two's-complement wrap-around,
/// computed on unsigned values so that no overflow is undefined behaviour.
[[nodiscard]] constexpr std::int64_t WrappingAdd(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
[[nodiscard]] constexpr std::int64_t WrappingSub(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
[[nodiscard]] constexpr std::int64_t WrappingMul(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}
[[nodiscard]] constexpr std::int64_t WrappingNeg(std::int64_t a) {
    return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(a));
}

/// The exact product a * b.
[[nodiscard]] constexpr Int128 Int128Mul(std::int64_t a, std::int64_t b) {
    return static_cast<Int128>(a) * static_cast<Int128>(b);
}

/// Three-way comparison of a * b with c * d, exact for all 64-bit operands: -1, 0 or +1.
[[nodiscard]] constexpr int CompareProducts(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    const Int128 left = Int128Mul(a, b);
    const Int128 right = Int128Mul(c, d);
    return (left > right) - (left < right);
}

/// The 128-bit value as a Double (rounded to nearest).
[[nodiscard]] constexpr double Int128ToDouble(Int128 value) { return static_cast<double>(value); }

}  // namespace vornalgo
