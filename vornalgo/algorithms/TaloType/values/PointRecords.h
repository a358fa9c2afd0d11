#pragma once
// Small point records: an optional point, a polyline vertex with its bulge, a list of such vertices, and an
// end point of a polyline paired with that polyline's index in its list.

#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

/// An optional point: Value means something only when HasValue is True.
struct TNullablePoint2D {
    bool HasValue = false;
    TPoint2D Value;

    constexpr TNullablePoint2D() = default;
    /// Value is (0, 0).
    constexpr explicit TNullablePoint2D(bool hasValue) : HasValue(hasValue) {}
    /// The point is stored even when hasValue is False.
    constexpr TNullablePoint2D(bool hasValue, const TPoint2D& value) : HasValue(hasValue), Value(value) {}

    friend constexpr bool operator==(const TNullablePoint2D&, const TNullablePoint2D&) = default;
};

/// A polyline vertex and the bulge of the segment that leaves it (0 for a straight segment; the bulge is
/// tan(sweep / 4) of the arc, negative for a clockwise arc).
struct TLWPoint2D {
    TPoint2D Pt;
    double Bulge = 0.0;

    constexpr TLWPoint2D() = default;
    constexpr TLWPoint2D(const TPoint2D& pt, double bulge) : Pt(pt), Bulge(bulge) {}

    friend constexpr bool operator==(const TLWPoint2D&, const TLWPoint2D&) = default;
};

/// A growable list of polyline vertices with their bulges.
class TLWPolyline : public TList<TLWPoint2D> {
public:
    using TList<TLWPoint2D>::TList;
};

/// An end point of a polyline and the index of that polyline in its list.
struct TPointLink {
    TPoint2D FPoint;
    int FIdx = 0;

    constexpr TPointLink() = default;
    constexpr TPointLink(const TPoint2D& pt, int idx) : FPoint(pt), FIdx(idx) {}

    friend constexpr bool operator==(const TPointLink&, const TPointLink&) = default;
};

}  // namespace vornalgo
