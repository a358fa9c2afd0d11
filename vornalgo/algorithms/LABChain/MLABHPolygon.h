#pragma once
// Regions of line-arc chain polygons (TMLABPolygon): TMLABHPolygon is one region, item 0 its outline and the
// further items its holes in the order of the source; its region is the inside of the outline less the
// insides of the holes. TMLABHPolygonList is a list of regions.
//
// The region tests locate a whole member by one point, the start of its first chain, so they rely on
// outlines and holes that do not cross one another. They need closed members: a point test on a member
// built from an open outline throws Exception "Polygon is not closed!". Pair scans run in list order and
// stop at the first pair that decides the answer; regions are compared pairwise without an index.

#include <memory>

#include "vornalgo/algorithms/LABChain/MLABPolygon.h"
#include "vornalgo/algorithms/TaloType/polygons/LABHPolygon.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygonList.h"
#include "vornalgo/algorithms/TaloType/values/VGeometry2DList.h"

namespace vornalgo {

class TMLABHPolygon : public TVGeometry2DList<TMLABPolygon> {
public:
    /// An empty region.
    explicit TMLABHPolygon(bool ownsObjects = true) : TVGeometry2DList<TMLABPolygon>(ownsObjects) {}
    /// An owning region with one TMLABPolygon(loop, tol) for every loop of `polygon` that has a segment, in
    /// order; `polygon` is only read.
    TMLABHPolygon(const TLABHPolygon& polygon, double tol);

    /// A new, empty TMLABHPolygon.
    [[nodiscard]] std::unique_ptr<TVGeometry2DList<TMLABPolygon>> New(bool ownsObjects) const override;

    /// Some member of this region (outline or hole) and some member of `polygon` touch or cross within
    /// `tol` (TMLABPolygon::IsCrossWith). Needs no closed members.
    [[nodiscard]] bool IsCrossWith(const TMLABHPolygon& polygon, double tol) const;
    /// The two regions share area or boundary (within `tol` for the boundaries). False when either region has
    /// no members.
    [[nodiscard]] bool Overlap(const TMLABHPolygon& polygon, double tol) const;
    /// The region of `polygon` lies within this region without touching its boundary (contact tests with
    /// tolerance 0): inside the outline, in no hole, and every hole of this region that lies inside
    /// `polygon`'s outline lies inside one of `polygon`'s holes. True for a `polygon` without members, False
    /// for this region without members.
    [[nodiscard]] bool Contains(const TMLABHPolygon& polygon) const;
};

class TMLABHPolygonList : public TVGeometry2DList<TMLABHPolygon> {
public:
    /// An empty list.
    explicit TMLABHPolygonList(bool ownsObjects = true) : TVGeometry2DList<TMLABHPolygon>(ownsObjects) {}
    /// An owning list with one TMLABHPolygon(polygon, tol) for every polygon of `polygons` that has a loop,
    /// in order; `polygons` is only read.
    TMLABHPolygonList(const TLABHPolygonList& polygons, double tol);
    /// The same from point polygons: every loop becomes the line segments between its points, closed by a
    /// line back to its first point when its last point does not repeat it (within 1e-6), so that every
    /// member is a closed chain polygon. `polygons` is only read.
    TMLABHPolygonList(const TVHPolygonList& polygons, double tol);

    /// A new, empty TMLABHPolygonList.
    [[nodiscard]] std::unique_ptr<TVGeometry2DList<TMLABHPolygon>> New(bool ownsObjects) const override;

    /// Some region A of this list and some region B of `polygons` with A.IsCrossWith(B, tol).
    [[nodiscard]] bool IsCrossWith(const TMLABHPolygonList& polygons, double tol) const;
    /// Some region A of this list and some region B of `polygons` with A.Overlap(B, tol).
    [[nodiscard]] bool Overlap(const TMLABHPolygonList& polygons, double tol) const;
    /// Every region of `polygons` is contained (TMLABHPolygon::Contains) by some region of this list; True
    /// when `polygons` is empty.
    [[nodiscard]] bool Contains(const TMLABHPolygonList& polygons) const;
};

}  // namespace vornalgo
