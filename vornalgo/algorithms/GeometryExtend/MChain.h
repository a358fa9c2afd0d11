#pragma once
// TMChain: a y-monotone chain, a polyline whose points are stored in ascending Y (equal Y allowed for level
// runs), with the X extent of its points kept up to date as points are added. Polygons held as sorted lists of
// chains (MPolygon.h) answer point and overlap questions by looking only at the chains whose Y range covers the
// question. The chain does not check its Y order: every producer of chains keeps it.
//
// Bounds. FLeft and FRight follow every point added through the chain's own Add, Insert and AddRange (the first
// point sets both, later ones widen them). Removals leave them as they were, so they may be wider than the
// points; so do the inherited transforms (Rotate, RotateBy90, RotateBy_90, YMirror, RoundTo, Negative) and
// changes made through the TVPolyline2D or TList interface: call ResetBound afterwards. Translate moves them.
//
// Tolerances are 1e-6 drawing units throughout.

#include <memory>
#include <utility>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TMChain : public TVPolyline2D {
public:
    TMChain() = default;

    /// A new, empty TMChain, so that Clone keeps the class.
    [[nodiscard]] std::unique_ptr<TVPoint2DList> New() const override;
    /// A new chain with every point and the direction flag; FNext is not copied (nullptr).
    [[nodiscard]] std::unique_ptr<IVGeometry2D> Clone() const override;

    /// Appends a point and widens the bounds by it; returns its index.
    int Add(const TPoint2D& point);
    /// Inserts a point before `index` (Count appends) and widens the bounds by it.
    void Insert(int index, const TPoint2D& point);
    /// Appends every point of `points` in order.
    template <typename Range>
    void AddRange(const Range& points) {
        // Copies of whole chains fill an empty one: its room is taken at once. A chain that grows by several
        // ranges keeps the vector's own doubling.
        if constexpr (requires { points.Count(); })
            if (IsEmpty()) SetCapacity(points.Count());
        for (const TPoint2D& point : points) Add(point);
    }

    /// Recomputes FLeft and FRight from the points; both 0 for an empty chain.
    void ResetBound();
    /// Top and Bottom from the first and last points only (the chain rises), Left and Right from the bounds.
    /// An empty chain throws ERangeError.
    [[nodiscard]] TVRect2D BoundBox() const override;
    /// Moves every point and both bounds.
    void Translate(const TPoint2D& vector) override;

    [[nodiscard]] double Left() const { return FLeft; }
    [[nodiscard]] double Right() const { return FRight; }
    [[nodiscard]] bool Positive() const { return FPositive; }

    /// The indices (low, high) of the points that bracket pt's height: the segment around it when pt lies
    /// strictly between two point heights, else the first and last points at pt's height (within 1e-6).
    /// (-1, -1) when pt lies outside the chain: below its first point, above its last, or at the height of the
    /// last point but beyond the X of every point of that top level run; also for an empty chain.
    [[nodiscard]] std::pair<int, int> GetRangeIdsByPt(const TPoint2D& pt) const;
    /// The two chains touch or cross within their common Y range (1e-6): one merge walk from the bottom up
    /// that tracks on which side of `chain` this one lies; a side change or a point on the other chain is an
    /// overlap. False when either chain is empty or their Y ranges lie apart.
    [[nodiscard]] bool IsOverlap(const TMChain& chain) const;

    // Public: the polygons that own chains, and part extraction's working chains, set them.
    double FLeft = 0.0;
    double FRight = 0.0;
    /// The direction in which the owner's outline runs through the chain: True upwards (the stored order).
    bool FPositive = true;
    /// The next chain of the same polygon, not owned.
    TMChain* FNext = nullptr;

private:
    void Widen(double x);
    /// pt lies exactly at the top height, to the right of every point there.
    [[nodiscard]] bool AfterTopRun(const TPoint2D& pt) const;
};

}  // namespace vornalgo
