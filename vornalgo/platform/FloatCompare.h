#pragma once
// Tolerant number comparisons and angle normalisation of the value-type package.

#include <numbers>
#include <type_traits>

namespace vornalgo {

/// pi and a whole turn in radians.
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

namespace numeric_detail {
template <typename... T>
concept Arithmetic = (std::is_arithmetic_v<T> && ...);
// Double unless an operand is an Extended (long double): the comparison then runs in Extended.
template <typename... T>
using Common = std::common_type_t<T..., double>;
}  // namespace numeric_detail

/// |a - b| <= tol. Runs in long double when any operand is one. NaN is equal to nothing.
template <typename A, typename B, typename Tol>
    requires numeric_detail::Arithmetic<A, B, Tol>
[[nodiscard]] constexpr bool fEqual(A a, B b, Tol tol) {
    using T = numeric_detail::Common<A, B, Tol>;
    const T difference = static_cast<T>(a) - static_cast<T>(b);
    return (difference < 0 ? -difference : difference) <= static_cast<T>(tol);
}

/// a - b > tol: a lies above b by more than tol.
template <typename A, typename B, typename Tol>
    requires numeric_detail::Arithmetic<A, B, Tol>
[[nodiscard]] constexpr bool fGreat(A a, B b, Tol tol) {
    using T = numeric_detail::Common<A, B, Tol>;
    return static_cast<T>(a) - static_cast<T>(b) > static_cast<T>(tol);
}

/// b - a > tol: a lies below b by more than tol. For numbers that are not NaN exactly one of fSmall, fEqual
/// and fGreat holds.
template <typename A, typename B, typename Tol>
    requires numeric_detail::Arithmetic<A, B, Tol>
[[nodiscard]] constexpr bool fSmall(A a, B b, Tol tol) {
    using T = numeric_detail::Common<A, B, Tol>;
    return static_cast<T>(b) - static_cast<T>(a) > static_cast<T>(tol);
}

/// `angle` (radians) brought by whole turns into [0, 2*pi) when `positive`, else into (-pi, pi].
/// A result within `tol` below the upper end of the range is folded onto the lower end (so 2*pi - 1e-9 gives
/// 0 with tol 1e-6), a result within `tol` above -pi onto pi. A non-finite angle gives NaN.
[[nodiscard]] double NormalAngle(double angle, bool positive, double tol);

}  // namespace vornalgo
