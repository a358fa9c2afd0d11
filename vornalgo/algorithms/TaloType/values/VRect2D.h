#pragma once
// TVRect2D: the library's axis-parallel rectangle, the bounding box of every geometry object and the key of
// every R-tree. Y points up, so Top is the larger Y.
//
// A rectangle is valid when Left <= Right and Bottom <= Top (zero width or height, a single point, included);
// any other rectangle stands for the absence of a box. InvalidRect is the empty box that bounding boxes grow
// from: Expand and ExpandInPlace take every invalid rectangle as empty. Operations do not normalise their
// results: a rectangle built from four numbers, intersected, offset or scaled may be invalid.
//
// A NaN coordinate is never dropped: a box built from or grown by a point or box with a NaN coordinate has a
// NaN side, so it is not finite (the R-tree refuses it) and growing it further keeps it so.

#include <algorithm>
#include <cmath>

#include "vornalgo/algorithms/TaloType/values/Dir.h"
#include "vornalgo/algorithms/TaloType/values/ShapeRelation.h"
#include "vornalgo/platform/Point2D.h"
#include "vornalgo/platform/Rect2D.h"

namespace vornalgo {

struct TVRect2D {
    double Left = 0.0;    // smallest X
    double Right = 0.0;   // largest X
    double Top = 0.0;     // largest Y
    double Bottom = 0.0;  // smallest Y

    constexpr TVRect2D() = default;
    /// The rectangle of one point.
    constexpr explicit TVRect2D(const TPoint2D& p) : Left(p.X), Right(p.X), Top(p.Y), Bottom(p.Y) {}
    /// The box of two points, in either order; a NaN coordinate of either gives NaN sides on its axis.
    constexpr TVRect2D(const TPoint2D& p1, const TPoint2D& p2)
        : Left(Lower(p1.X, p2.X)), Right(Higher(p1.X, p2.X)), Top(Higher(p1.Y, p2.Y)), Bottom(Lower(p1.Y, p2.Y)) {}
    /// Note the order of the arguments: top, left, bottom, right, not the order of the fields. Not normalised.
    constexpr TVRect2D(double top, double left, double bottom, double right)
        : Left(left), Right(right), Top(top), Bottom(bottom) {}
    /// The value-type package's rectangle, side by side.
    constexpr explicit TVRect2D(const TRect2D& r) : Left(r.Left), Right(r.Right), Top(r.Top), Bottom(r.Bottom) {}

    /// The empty box: Left = Bottom = +1.7e308, Right = Top = -1.7e308. Constant: nothing writes it.
    static const TVRect2D InvalidRect;

    /// Left for drLeft, Right for drRight, Bottom for drDown, Top for drUp; any other direction throws
    /// Exception "[Error] TVRect2D.GetCoor: 参数错误".
    [[nodiscard]] double GetCoor(TDir dir) const;

    [[nodiscard]] constexpr TPoint2D Center() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
    [[nodiscard]] constexpr TPoint2D GetTopLeft() const { return {Left, Top}; }
    [[nodiscard]] constexpr TPoint2D GetBottomLeft() const { return {Left, Bottom}; }
    [[nodiscard]] constexpr TPoint2D GetTopRight() const { return {Right, Top}; }
    [[nodiscard]] constexpr TPoint2D GetBottomRight() const { return {Right, Bottom}; }
    [[nodiscard]] constexpr TPoint2D GetLeftCenter() const { return {Left, (Bottom + Top) / 2}; }
    [[nodiscard]] constexpr TPoint2D GetRightCenter() const { return {Right, (Bottom + Top) / 2}; }
    [[nodiscard]] constexpr TPoint2D GetTopCenter() const { return {(Left + Right) / 2, Top}; }
    [[nodiscard]] constexpr TPoint2D GetBottomCenter() const { return {(Left + Right) / 2, Bottom}; }
    /// Left := p.X, Top := p.Y.
    constexpr void SetTopLeft(const TPoint2D& p) {
        Left = p.X;
        Top = p.Y;
    }
    /// Right := p.X, Bottom := p.Y.
    constexpr void SetBottomRight(const TPoint2D& p) {
        Right = p.X;
        Bottom = p.Y;
    }

    [[nodiscard]] constexpr bool IsValid() const { return Left <= Right && Bottom <= Top; }
    /// Right - Left and Top - Bottom, negative for an inverted side.
    [[nodiscard]] constexpr double Width() const { return Right - Left; }
    [[nodiscard]] constexpr double Height() const { return Top - Bottom; }
    /// The diagonal.
    [[nodiscard]] double HypotLength() const { return std::sqrt(Width() * Width() + Height() * Height()); }
    /// Width >= Height.
    [[nodiscard]] constexpr bool LengthIsX() const { return Width() >= Height(); }
    /// The longer side over the shorter one. A shorter side of 0 throws EFloatingPoint.
    [[nodiscard]] double Ratio() const;
    /// Width * Height; -1 for an invalid rectangle.
    [[nodiscard]] constexpr double Area() const { return IsValid() ? Width() * Height() : -1.0; }
    /// Width * Height without the validity test.
    [[nodiscard]] constexpr double GeneralArea() const { return Width() * Height(); }
    [[nodiscard]] constexpr double GeneralPerimeter() const { return (Width() + Height()) * 2; }

    /// Every side moved by v.
    [[nodiscard]] constexpr TVRect2D Translate(const TPoint2D& v) const {
        return {Top + v.Y, Left + v.X, Bottom + v.Y, Right + v.X};
    }
    /// The bounding box of the four corners, each turned by `angle` radians about the origin (not the centre).
    [[nodiscard]] TVRect2D Rotate(double angle) const;
    /// Grown by d on every side; no validity test (a negative d may leave an invalid rectangle).
    [[nodiscard]] constexpr TVRect2D Inflate(double d) const { return {Top + d, Left - d, Bottom - d, Right + d}; }
    /// Grown by dx left and right and by dy at the bottom and top. An invalid rectangle comes back unchanged;
    /// shrinking by more than half the width or height gives InvalidRect (by exactly half: a valid rectangle
    /// of zero width or height).
    [[nodiscard]] TVRect2D Inflate(double dx, double dy) const;
    /// Every side scaled about Center by factor. A factor not above 0, or NaN, throws Exception "Error Input".
    [[nodiscard]] TVRect2D Zoom(double factor) const;
    /// Each field plus its own delta, the deltas in field order.
    [[nodiscard]] constexpr TVRect2D Offset(double dLeft, double dRight, double dTop, double dBottom) const {
        return {Top + dTop, Left + dLeft, Bottom + dBottom, Right + dRight};
    }
    /// Every field times k: scaling about the origin (a negative k leaves an invalid rectangle).
    friend constexpr TVRect2D operator*(const TVRect2D& r, double k) {
        return {r.Top * k, r.Left * k, r.Bottom * k, r.Right * k};
    }
    /// The smallest rectangle holding this one and p; an invalid rectangle gives the rectangle of p alone. A
    /// rectangle with a NaN side stays as it is.
    [[nodiscard]] constexpr TVRect2D Expand(const TPoint2D& p) const {
        if (!IsValid()) return HasNaN() ? *this : TVRect2D(p);
        return {Higher(Top, p.Y), Lower(Left, p.X), Lower(Bottom, p.Y), Higher(Right, p.X)};
    }
    /// The smallest rectangle holding both; an invalid one counts as empty (both invalid: InvalidRect), but
    /// one with a NaN side is the result.
    [[nodiscard]] constexpr TVRect2D Expand(const TVRect2D& r) const;
    constexpr void ExpandInPlace(const TPoint2D& p) { *this = Expand(p); }
    /// Grows this rectangle to hold r; an invalid r leaves it as it is (invalid too, if it was), unless r
    /// has a NaN side, which it takes.
    constexpr void ExpandInPlace(const TVRect2D& r) {
        if (r.IsValid() || r.HasNaN()) *this = Expand(r);
    }
    /// The common rectangle, not tested: rectangles that do not meet give an invalid one.
    [[nodiscard]] constexpr TVRect2D Intersect(const TVRect2D& r) const {
        return {std::min(Top, r.Top), std::max(Left, r.Left), std::max(Bottom, r.Bottom), std::min(Right, r.Right)};
    }

    /// False for an invalid rectangle; else p lies inside or on the border, each side widened by tol
    /// (CompareValue: tol 0 is the runtime's default resolution).
    [[nodiscard]] bool IsPointIn(const TPoint2D& p, double tol) const;
    /// -2 for an invalid rectangle, -1 outside, 0 on the border, 1 inside, within 1e-6.
    [[nodiscard]] int RelationWith(const TPoint2D& p) const;
    /// This rectangle against r, axis by axis with CalcRegionRelation and tol: rgDeviate when either is
    /// invalid or they are apart on an axis; rgContained or rgContain when both axes say so; else rgCross
    /// (rectangles that only touch included).
    [[nodiscard]] TRangeRelation RelationWithRectangle(const TVRect2D& r, double tol) const;
    /// 0 when both sizes agree within 1e-14, 1 when this one is at least as wide and as high as r, else -1.
    [[nodiscard]] int Holds(const TVRect2D& r) const;
    /// Like Holds, but r may also be turned by a quarter turn (a turned copy of this rectangle gives 1).
    [[nodiscard]] int Holds90(const TVRect2D& r) const;
    /// The width and height differ by less than tol relative to this rectangle's. A side of 0 of this
    /// rectangle throws EFloatingPoint.
    [[nodiscard]] bool SameAs(const TVRect2D& r, double tol) const;
    /// Both valid and the same size, long side against long side: relative to this rectangle's side when it
    /// exceeds 1e-12, else absolute, each difference less than tol.
    [[nodiscard]] bool SizeEquals(const TVRect2D& r, double tol) const;

    friend constexpr bool operator==(const TVRect2D&, const TVRect2D&) = default;

private:
    // x != x is the test for NaN that a constant expression allows.
    [[nodiscard]] constexpr bool HasNaN() const { return Left != Left || Right != Right || Top != Top || Bottom != Bottom; }
    // The smaller (larger) of a and b, NaN when either is: std::min and std::max drop a NaN second argument.
    [[nodiscard]] static constexpr double Lower(double a, double b) { return b < a || b != b ? b : a; }
    [[nodiscard]] static constexpr double Higher(double a, double b) { return a < b || b != b ? b : a; }
};

inline constexpr TVRect2D TVRect2D::InvalidRect{-1.7e308, 1.7e308, 1.7e308, -1.7e308};

constexpr TVRect2D TVRect2D::Expand(const TVRect2D& r) const {
    // A rectangle with a NaN side is invalid too: the tests for NaN cost nothing while both are valid.
    if (!IsValid() && HasNaN()) return *this;
    if (!r.IsValid()) {
        if (r.HasNaN()) return r;
        return IsValid() ? *this : InvalidRect;
    }
    if (!IsValid()) return r;
    return {std::max(Top, r.Top), std::min(Left, r.Left), std::min(Bottom, r.Bottom), std::max(Right, r.Right)};
}

}  // namespace vornalgo
