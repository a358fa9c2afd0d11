#pragma once
// TRect2D: an axis-parallel rectangle of the value-type package, stored as Left, Bottom, Right, Top (the
// smallest X and Y, then the largest). FNull is the empty rectangle: inverted, so that the union with any
// rectangle is that rectangle, and containing no point.

#include <algorithm>

#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

struct TRect2D {
    double Left = 0.0;
    double Bottom = 0.0;
    double Right = 0.0;
    double Top = 0.0;

    constexpr TRect2D() = default;
    constexpr TRect2D(double left, double bottom, double right, double top)
        : Left(left), Bottom(bottom), Right(right), Top(top) {}
    /// The box of two points, in either order.
    constexpr TRect2D(const TPoint2D& a, const TPoint2D& b)
        : Left(std::min(a.X, b.X)), Bottom(std::min(a.Y, b.Y)), Right(std::max(a.X, b.X)), Top(std::max(a.Y, b.Y)) {}

    /// Left = Bottom = +1.7e308, Right = Top = -1.7e308.
    static const TRect2D FNull;

    /// A copy grown by dx on the left and right and by dy at the bottom and top (negative values shrink it).
    [[nodiscard]] constexpr TRect2D Inflate(double dx, double dy) const {
        return {Left - dx, Bottom - dy, Right + dx, Top + dy};
    }
    /// The smallest rectangle holding both; FNull gives the other rectangle.
    [[nodiscard]] constexpr TRect2D Union(const TRect2D& r) const {
        return {std::min(Left, r.Left), std::min(Bottom, r.Bottom), std::max(Right, r.Right), std::max(Top, r.Top)};
    }
    /// The point lies inside or on the border, widened by tol.
    [[nodiscard]] constexpr bool Contains(const TPoint2D& p, double tol = 0.0) const {
        return p.X >= Left - tol && p.X <= Right + tol && p.Y >= Bottom - tol && p.Y <= Top + tol;
    }
    /// r lies inside this rectangle widened by tol (FNull, being empty, lies in every rectangle).
    [[nodiscard]] constexpr bool Contains(const TRect2D& r, double tol = 0.0) const {
        return r.Left >= Left - tol && r.Right <= Right + tol && r.Bottom >= Bottom - tol && r.Top <= Top + tol;
    }

    friend constexpr bool operator==(const TRect2D&, const TRect2D&) = default;
};

inline constexpr TRect2D TRect2D::FNull{1.7e308, 1.7e308, -1.7e308, -1.7e308};

}  // namespace vornalgo
