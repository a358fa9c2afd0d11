#pragma once
// Polygons held as y-monotone chains (TMChain, MChain.h), for fast point and overlap questions.
//
// TMPolygon splits a closed outline once into chains. After its outline constructor: every chain stores its
// points in ascending Y; a chain's FPositive says in which direction the outline runs through it (True upwards,
// the stored order; False downwards, stored reversed); the FNext links form one ring in running order, rising
// and falling chains alternating; the list is sorted by Compare (left bound, then first Y). Point questions
// look only at chains whose Y range covers the point and find the segment by binary search; overlap questions
// between two polygons compare only chains whose X ranges meet.
//
// TMPolygonList is a list of such polygons with the grouping Merge (MPolygonMerge.cpp); TMHPolygon is an
// outline (item 0) with its holes; TMHPolygonList a list of those. The transforms inherited from the geometry
// list (Rotate, RotateBy90, RotateBy_90, YMirror, RoundTo) move the chains but update neither the stored box
// nor the chain order and directions; Translate keeps everything valid. Tolerances are 1e-6 drawing units.

#include <memory>
#include <ostream>
#include <string_view>

#include "vornalgo/algorithms/GeometryExtend/MChain.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygon.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygonList.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/values/VGeometry2DList.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TMPolygonList;

class TMPolygon : public TVGeometry2DList<TMChain> {
public:
    /// An empty polygon (no chains, a zero box).
    explicit TMPolygon(bool ownsObjects = true) : TVGeometry2DList<TMChain>(ownsObjects) {}
    /// The chains of an outline. The outline is meant to be closed (its last point repeating its first within
    /// 1e-6): an open polyline gives no chain for the segment from its last point back to its first, so it
    /// stays an open path. A level step counts as falling. `oriInf` is stored for the host and never read.
    TMPolygon(const TVPolyline2D& polyline, const void* oriInf, bool ownsObjects = true);

    /// A new, empty TMPolygon.
    [[nodiscard]] std::unique_ptr<TVGeometry2DList<TMChain>> New(bool ownsObjects) const override;
    /// A copy with the box; an owning polygon copies its chains and rebuilds the FNext ring among the copies, a
    /// borrowing one shares them. OriInf and Plug of the copy are null.
    [[nodiscard]] std::unique_ptr<IVGeometry2D> Clone() const override;

    /// The chain order: empty chains first; then by the left bounds (CompareValue within 1e-6), then by the
    /// Y of the first points (within 1e-6).
    [[nodiscard]] static int Compare(const TMChain& left, const TMChain& right);

    /// 0 outside, 1 inside, 2 on the boundary (within 1e-6), by counting the chains to the right of pt with
    /// half-open Y ranges: a point at the height of a vertex where the outline turns toggles for the chain
    /// that starts there and not for the one that ends there. Throws Exception
    /// "[Error] TMPolygon.PointIsIn.CheckPtIsOnOrLeft: 计算错误" when a sloped segment has no X at pt's height.
    [[nodiscard]] std::uint8_t PointIsIn(const TPoint2D& pt) const;
    /// Some chain of this polygon and some chain of `polygon` touch or cross (TMChain::IsOverlap). A polygon
    /// lying wholly inside the other without touching it does not overlap.
    [[nodiscard]] bool TestOverlap(const TMPolygon& polygon) const;
    /// Always 0: containment of chain polygons is not decided here.
    [[nodiscard]] std::uint8_t PolyIsIn(const TMPolygon& polygon) const;
    /// The orientation, measured at a lowest vertex of the outline (a convex corner). Needs a ring with a
    /// falling chain of two points or more; an empty polygon throws ERangeError.
    [[nodiscard]] bool IsClockwise() const;
    /// The signed area, positive for a counter-clockwise outline; 0 without chains.
    [[nodiscard]] double Area() const override;
    /// The stored box.
    [[nodiscard]] TVRect2D BoundBox() const override { return FBoundBox; }
    void SetBoundBox(const TVRect2D& rect) { FBoundBox = rect; }
    /// Every chain and the stored box moved by `vector`.
    void Translate(const TPoint2D& vector) override;
    /// A new closed polyline of the outline in running order. An empty polygon throws ERangeError.
    [[nodiscard]] std::unique_ptr<TVPolyline2D> ToVPolyline2D() const;
    /// Every chain as the polyline dump (16 decimals when highPrecision), an empty line between two chains;
    /// the colour "#000000" is written as the empty text. A failing stream throws EInOutError.
    void WriteToFile(std::ostream& f, std::string_view color, bool highPrecision) const;

    /// The host object the outline came from; stored, never read.
    const void* OriInf = nullptr;
    /// The group that TMPolygonList::Merge put this polygon in; null otherwise.
    TMPolygonList* Plug = nullptr;

private:
    /// The points of the ring in running order, each junction once, the first not repeated at the end.
    [[nodiscard]] TList<TPoint2D> RunningPoints() const;
    /// Chain c of the ring walked from chain 0, at most Count chains; a broken ring fails an assertion.
    [[nodiscard]] const TMChain& RingNext(const TMChain& chain) const;

    TVRect2D FBoundBox{};
};

/// The groups that Merge makes: each item a borrowing TMPolygonList of polygons that overlap transitively.
using TMPolyline2DsList = TObjectList<TMPolygonList>;

class TMPolygonList : public TVGeometry2DList<TMPolygon> {
public:
    explicit TMPolygonList(bool ownsObjects = true) : TVGeometry2DList<TMPolygon>(ownsObjects) {}

    /// A new, empty TMPolygonList.
    [[nodiscard]] std::unique_ptr<TVGeometry2DList<TMPolygon>> New(bool ownsObjects) const override;
    /// By the left edges of the boxes, exactly: -1, 0 or 1.
    [[nodiscard]] static int Compare(const TMPolygon& left, const TMPolygon& right);
    /// A new TVHPolygon (IsClockwise True) holding ToVPolyline2D of every member in list order; the polygon
    /// orients them as it takes them (outline first, then holes).
    [[nodiscard]] std::unique_ptr<TVHPolygon> TransToTVGSPolygon() const;
    /// Appends to `heaps` (not cleared) the groups of this list's polygons: polygons whose boundaries touch
    /// or cross (TMPolygon::TestOverlap) are in one group, transitively. Each group borrows its polygons from
    /// this list and must not outlive it. Groups of two or more come first, in the order they were formed, then
    /// one group for each polygon left alone, in list order. Afterwards Plug is set on every polygon of a group
    /// of two or more and null on the others (Merge clears every Plug before it starts).
    /// The polygons are spread over horizontal bands about four times their mean height, and within a band
    /// only pairs whose boxes meet are tested: close to linear for spread-out layouts.
    void Merge(TMPolyline2DsList& heaps);
};

class TMHPolygon : public TMPolygonList {
public:
    /// An empty polygon with holes.
    TMHPolygon(bool isClockwise, bool ownsObjects) : TMPolygonList(ownsObjects), FIsClockwise(isClockwise) {}
    /// One owning chain polygon for every loop of `polygon` with more than one point, in order; the flag stays
    /// False.
    explicit TMHPolygon(const TVHPolygon& polygon);

    /// TMHPolygon(True, ownsObjects).
    [[nodiscard]] std::unique_ptr<TVGeometry2DList<TMPolygon>> New(bool ownsObjects) const override;
    /// The list copy with the flag.
    [[nodiscard]] std::unique_ptr<IVGeometry2D> Clone() const override;
    /// The union of the members' boxes; InvalidRect without members.
    [[nodiscard]] TVRect2D BoundBox() const override;

    [[nodiscard]] bool IsClockwise() const { return FIsClockwise; }

    /// Inside the region or on any of its boundaries; False strictly inside a hole or outside. False without
    /// members.
    [[nodiscard]] bool PointIsIn(const TPoint2D& point) const;
    /// Some member of this polygon and some member of `polygons` overlap (TMPolygon::TestOverlap).
    [[nodiscard]] bool ClipTest(const TMPolygonList& polygons) const;
    /// The two regions share area or boundary: their boundaries touch or cross, or one lies in the other's
    /// solid part (not in a hole). False when either has no members.
    [[nodiscard]] bool IsCrossWith(const TMHPolygon& polygon) const;

private:
    bool FIsClockwise = false;
};

class TMHPolygonList : public TVGeometry2DList<TMHPolygon> {
public:
    explicit TMHPolygonList(bool ownsObjects = true) : TVGeometry2DList<TMHPolygon>(ownsObjects) {}
    /// An owning list with one TMHPolygon for every polygon, in order.
    explicit TMHPolygonList(const TVHPolygonList& polygons);

    [[nodiscard]] std::unique_ptr<TVGeometry2DList<TMHPolygon>> New(bool ownsObjects) const override;
    /// Some member A of this list and some member B of `polygons` with A.ClipTest(B).
    [[nodiscard]] bool TestOverlap(const TMHPolygonList& polygons) const;
};

}  // namespace vornalgo
