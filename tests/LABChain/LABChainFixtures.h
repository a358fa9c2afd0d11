#pragma once
// Builders shared by the line-arc chain tests: mixed outlines from segment lists, squares and full circles.

#include <initializer_list>
#include <memory>

#include "vornalgo/algorithms/LABChain/MLABHPolygon.h"
#include "vornalgo/algorithms/TaloType/curves/LABPolyline.h"
#include "vornalgo/algorithms/TaloType/polygons/LABHPolygon.h"

namespace vornalgo::testing {

inline std::unique_ptr<TLABPolyline> Outline(std::initializer_list<TLABSegline> segments) {
    auto outline = std::make_unique<TLABPolyline>();
    for (const TLABSegline& seg : segments) outline->Add(seg);
    return outline;
}

/// The closed counter-clockwise square of four lines with its lower left corner at (left, bottom).
inline std::unique_ptr<TLABPolyline> SquareOutline(double left, double bottom, double side) {
    const TPoint2D a(left, bottom), b(left + side, bottom), c(left + side, bottom + side), d(left, bottom + side);
    return Outline({{a, b}, {b, c}, {c, d}, {d, a}});
}

/// The full circle about `centre` from `start`, counter-clockwise unless `clockwise`.
inline TLABSegline Circle(const TPoint2D& centre, const TPoint2D& start, bool clockwise = false) {
    return {start, start, centre, clockwise ? -1e39 : 1e39};
}

/// A region of an outline and holes, each as given.
inline std::unique_ptr<TMLABHPolygon> Region(std::initializer_list<const TLABPolyline*> loops, double tol = 0.01) {
    auto region = std::make_unique<TMLABHPolygon>();
    for (const TLABPolyline* loop : loops) region->Add(std::make_unique<TMLABPolygon>(*loop, tol));
    return region;
}

}  // namespace vornalgo::testing
