#pragma once
// TPoint2D: a plane point or vector of two Doubles, drawing units, Y up. Angles are radians, counter-clockwise
// positive.
//
// Choices of this package: `=` and `<>` (operator== and operator!=) compare exactly; Equals compares each
// coordinate within its tolerance (not the Euclidean distance); AngleBetween lies in [0, pi]; IsParallelTo
// counts opposite directions as parallel; a zero vector has no direction: Normal gives it back unchanged,
// Angle and AngleFrom give 0 for it and it is parallel to nothing. Division by a Double is plain IEEE
// arithmetic (a zero divisor gives infinities or NaN).

#include <cmath>
#include <vector>

#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

struct TPoint2D {
    double X = 0.0;
    double Y = 0.0;

    constexpr TPoint2D() = default;
    constexpr TPoint2D(double x, double y) : X(x), Y(y) {}

    /// (0, 0).
    static const TPoint2D FZero;

    /// Both coordinates differ by at most tol.
    [[nodiscard]] constexpr bool Equals(const TPoint2D& p, double tol) const {
        return fEqual(X, p.X, tol) && fEqual(Y, p.Y, tol);
    }
    /// Length of the vector.
    [[nodiscard]] double Mag() const { return std::sqrt(X * X + Y * Y); }
    /// Euclidean distance to p.
    [[nodiscard]] double DistanceTo(const TPoint2D& p) const { return TPoint2D(p.X - X, p.Y - Y).Mag(); }
    /// The unit vector of the same direction; the zero vector stays zero.
    [[nodiscard]] TPoint2D Normal() const {
        const double length = Mag();
        return length == 0.0 ? *this : TPoint2D(X / length, Y / length);
    }
    [[nodiscard]] constexpr double DotMul(const TPoint2D& p) const { return X * p.X + Y * p.Y; }
    /// X * p.Y - Y * p.X: positive when p lies counter-clockwise of this vector.
    [[nodiscard]] constexpr double CrossMul(const TPoint2D& p) const { return X * p.Y - Y * p.X; }

    /// Direction from +X, in [0, 2*pi) (never 2*pi itself; callers fold values within 1e-6 of 2*pi to 0).
    [[nodiscard]] double Angle() const { return TurnIntoFullCircle(std::atan2(Y, X)); }
    /// Counter-clockwise turn from p's direction to this one's, in [0, 2*pi): a counter-clockwise arc sweeps
    /// (End - Center).AngleFrom(Start - Center).
    [[nodiscard]] double AngleFrom(const TPoint2D& p) const { return TurnIntoFullCircle(std::atan2(p.CrossMul(*this), p.DotMul(*this))); }
    /// The unsigned angle between the two directions, in [0, pi].
    [[nodiscard]] double AngleBetween(const TPoint2D& p) const { return std::atan2(std::fabs(CrossMul(p)), DotMul(p)); }

    /// Turned by `angle` about the origin.
    [[nodiscard]] TPoint2D RotateBy(double angle) const { return RotateBy(std::cos(angle), std::sin(angle)); }
    /// Turned about the origin by the angle whose cosine and sine are given: many points turned by one
    /// angle give the same results as RotateBy(angle) without a cosine and sine for each.
    [[nodiscard]] constexpr TPoint2D RotateBy(double cosAngle, double sinAngle) const {
        return {X * cosAngle - Y * sinAngle, X * sinAngle + Y * cosAngle};
    }
    /// (-Y, X): a quarter turn counter-clockwise.
    [[nodiscard]] constexpr TPoint2D RotateCcw90() const { return {-Y, X}; }
    /// (Y, -X): a quarter turn clockwise.
    [[nodiscard]] constexpr TPoint2D RotateCw90() const { return {Y, -X}; }
    /// Each coordinate rounded, ties to even, to a multiple of 10^digits (digits -7 keeps seven decimals).
    /// Throws EConvertError for a NaN coordinate and ERangeError for digits outside [-37, 37].
    [[nodiscard]] TPoint2D RoundTo(int digits) const { return {RoundToDigits(X, digits), RoundToDigits(Y, digits)}; }
    /// The directions agree or are opposite within tol: |sin| of the angle between them at most tol.
    [[nodiscard]] bool IsParallelTo(const TPoint2D& v, double tol) const {
        const double lengths = Mag() * v.Mag();
        return lengths > 0.0 && std::fabs(CrossMul(v)) <= tol * lengths;
    }

    friend constexpr TPoint2D operator+(TPoint2D a, TPoint2D b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr TPoint2D operator-(TPoint2D a, TPoint2D b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr TPoint2D operator-(TPoint2D a) { return {-a.X, -a.Y}; }
    friend constexpr TPoint2D operator*(TPoint2D a, double d) { return {a.X * d, a.Y * d}; }
    friend constexpr TPoint2D operator*(double d, TPoint2D a) { return {d * a.X, d * a.Y}; }
    friend constexpr TPoint2D operator/(TPoint2D a, double d) { return {a.X / d, a.Y / d}; }
    constexpr TPoint2D& operator+=(TPoint2D b) { return *this = *this + b; }
    constexpr TPoint2D& operator-=(TPoint2D b) { return *this = *this - b; }
    friend constexpr bool operator==(TPoint2D a, TPoint2D b) { return a.X == b.X && a.Y == b.Y; }

private:
    // An angle of (-pi, pi] as [0, 2*pi); the sum can round up to 2*pi itself, which is 0.
    static double TurnIntoFullCircle(double angle) {
        if (angle < 0.0) {
            angle += kTwoPi;
            if (angle >= kTwoPi) angle = 0.0;
        }
        return angle + 0.0;  // no negative zero
    }
};

inline constexpr TPoint2D TPoint2D::FZero{0.0, 0.0};

/// The origin, as a constant of its own.
inline constexpr TPoint2D Org2D{0.0, 0.0};
/// The unit vector along +X.
inline constexpr TPoint2D DcsX{1.0, 0.0};

/// The point (x, y).
[[nodiscard]] constexpr TPoint2D Point2D(double x, double y) { return {x, y}; }

/// A growable array of points.
using TDynPoints2D = std::vector<TPoint2D>;

}  // namespace vornalgo
