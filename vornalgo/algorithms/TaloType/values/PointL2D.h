#pragma once
// TPointL2D: a point of two signed 64-bit integers, the library's exact and hashable grid key. Callers make a
// key by dividing a point by a grid step (for example 1e-6) and rounding it with the TPoint2D constructor, so
// that points closer than about the step share a key. std::hash is specialised for it.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "vornalgo/platform/CadIntPoint.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/IntArith.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

struct TPointL2D {
    std::int64_t X = 0;
    std::int64_t Y = 0;

    constexpr TPointL2D() = default;
    constexpr TPointL2D(std::int64_t x, std::int64_t y) : X(x), Y(y) {}
    /// Each coordinate rounded to the nearest integer, a tie to the even one (2.5 -> 2, -3.5 -> -4). A
    /// coordinate that is not finite or rounds beyond the signed 64-bit range throws EFloatingPoint.
    explicit TPointL2D(const TPoint2D& p);
    /// The 32-bit coordinates, sign-extended.
    constexpr explicit TPointL2D(const Cadtypes::TIntPoint& p) : X(p.X), Y(p.Y) {}

    /// (0, 0).
    static const TPointL2D Zero;

    /// (X, Y) as Doubles (rounded to the nearest Double beyond 2^53).
    [[nodiscard]] constexpr TPoint2D ToPoint2D() const { return {static_cast<double>(X), static_cast<double>(Y)}; }
    /// The low 32 bits of X and of Y; callers keep coordinates within the 32-bit range.
    [[nodiscard]] constexpr Cadtypes::TIntPoint ToCADIntPoint() const {
        return {static_cast<std::int32_t>(X), static_cast<std::int32_t>(Y)};
    }
    /// Length of ToPoint2D.
    [[nodiscard]] double Length() const { return ToPoint2D().Mag(); }
    /// Direction of ToPoint2D from +X, in [0, 2*pi); 0 for the origin.
    [[nodiscard]] double Angle() const { return ToPoint2D().Angle(); }
    /// Euclidean distance between the two points taken as Doubles.
    [[nodiscard]] double DistanceTo(const TPointL2D& p) const { return ToPoint2D().DistanceTo(p.ToPoint2D()); }
    /// (-Y, X): a counter-clockwise quarter turn (wrapping like the operators).
    [[nodiscard]] constexpr TPointL2D RotateBy90() const { return {WrappingNeg(Y), X}; }
    /// (Y, -X): a clockwise quarter turn.
    [[nodiscard]] constexpr TPointL2D RotateBy270() const { return {Y, WrappingNeg(X)}; }

    friend constexpr bool operator==(const TPointL2D&, const TPointL2D&) = default;
    /// The operators wrap in two's complement, without overflow check.
    friend constexpr TPointL2D operator-(const TPointL2D& a) { return {WrappingNeg(a.X), WrappingNeg(a.Y)}; }
    friend constexpr TPointL2D operator+(const TPointL2D& a, const TPointL2D& b) {
        return {WrappingAdd(a.X, b.X), WrappingAdd(a.Y, b.Y)};
    }
    friend constexpr TPointL2D operator-(const TPointL2D& a, const TPointL2D& b) {
        return {WrappingSub(a.X, b.X), WrappingSub(a.Y, b.Y)};
    }
};

inline constexpr TPointL2D TPointL2D::Zero{0, 0};

}  // namespace vornalgo

template <>
struct std::hash<vornalgo::TPointL2D> {
    std::size_t operator()(const vornalgo::TPointL2D& p) const noexcept {
        return static_cast<std::size_t>(
            vornalgo::CombineHash(vornalgo::MixHash(static_cast<std::uint64_t>(p.X)), static_cast<std::uint64_t>(p.Y)));
    }
};
