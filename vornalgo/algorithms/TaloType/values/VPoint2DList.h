#pragma once
// TVPoint2DList: a growable list of plane points that is a transformable geometry object. It is the base of
// the polyline and so of every polygon type: descendants override New so that Clone yields their own class.
// The list operations are TList's (Count, indexing, Add, AddRange, Insert, First, Last, Delete, Clear,
// Reverse, Sort, Capacity); the point-wise operations visit the points from index 0 upward, write each result
// back in place and never change the count. Own it through IVGeometry2D or its own class, not through
// TList<TPoint2D>, whose destructor is not virtual.

#include <cstdint>
#include <memory>
#include <span>

#include "vornalgo/algorithms/TaloType/values/Geometry2D.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Matrix2D.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

/// The signed shoelace area of the points taken as a closed ring: positive counter-clockwise (Y up), 0 for
/// fewer than three points; a last point that repeats the first changes nothing, and a self-crossing ring
/// gives the algebraic sum of its lobes.
[[nodiscard]] double ShoelaceArea(std::span<const TPoint2D> points);

class TVPoint2DList : public IVGeometry2D, public TList<TPoint2D> {
public:
    TVPoint2DList() = default;
    using TList<TPoint2D>::TList;

    /// A new, empty list of this object's class.
    [[nodiscard]] virtual std::unique_ptr<TVPoint2DList> New() const;
    /// New, then every point appended in order.
    [[nodiscard]] std::unique_ptr<IVGeometry2D> Clone() const override;
    /// ShoelaceArea of the points.
    [[nodiscard]] double Area() const override;
    /// The box of every point; InvalidRect for an empty list.
    [[nodiscard]] TVRect2D BoundBox() const override;
    /// Both coordinates of every point rounded to `accuracy` decimals, ties to even. A bad accuracy or a
    /// NaN coordinate throws (see IVGeometry2D) before any point changes.
    void RoundTo(int accuracy) override;
    void Translate(const TPoint2D& vector) override;
    void Rotate(double radian) override;
    void RotateBy90() override;
    void RotateBy_90() override;
    void YMirror() override;
    /// Not overridable: this one serves every descendant.
    void Transform(const TMatrix2D& matrix) final;

    /// A new plain TVPoint2DList (whatever this object's class) of copies of the points s1 to s2 - 1;
    /// empty when s2 <= s1, s1 < 0 or s2 > Count.
    [[nodiscard]] std::unique_ptr<TVPoint2DList> Snip(int s1, int s2) const;
    /// Every point scaled by coeff about the origin.
    void Zoom(double coeff);
    /// In a list sorted by TPoint2DUtils::CompareByXY: the index of a point equal to pt within tol on both
    /// axes, or -1. A binary search, then a scan on each side of its last probe over the points whose X lies
    /// within tol of pt.X; the first point met that equals pt wins (the probe, then downward, then upward).
    [[nodiscard]] int IndexOfByXY(const TPoint2D& pt, double tol) const;
    /// The index of the point with the greatest (isMax) or least X (coordinate 0) or Y (any other value);
    /// of equal extremes the lowest index. Values beyond +-1.7e308 are never picked; -1 for an empty list.
    [[nodiscard]] int FindMostValueId(std::uint8_t coordinate, bool isMax) const;
};

}  // namespace vornalgo
