#pragma once
// The shared ground of part extraction (module UPolygonGetter): the 1/1000 grid on which every step compares
// and keys points, the enumerations, the placement tolerance, and the result types a host receives.
//
// Grid. A drawing coordinate c becomes the integer Ceil(RoundTo(c, -5) * 1000), the product formed exactly: c is
// first rounded to five decimals (ties to even), then rounded up to the next thousandth, so a Double lying a
// hair above an exact thousandth goes to the next grid value (0.002 gives 3, 0.009 gives 9, -0.002 gives -2).
// The arithmetic is 64-bit throughout; a NaN or a value whose grid value leaves the signed 64-bit range throws
// EConvertError.

#include <cstdint>
#include <memory>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"
#include "vornalgo/algorithms/TaloType/rtree/RTree.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/containers/OwnValueDic.h"
#include "vornalgo/platform/FlagSet.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

namespace UPolygonGetter {
/// The kind of a node on a segment: a cut found by noding, or one of the segment's own two ends.
enum TNodeType : std::uint8_t { ntLineCutNode, ntLineEndNote };
}  // namespace UPolygonGetter

/// What a part polygon was made from or found to be.
enum TPolygonType : std::uint8_t {
    ptNormal,
    ptDangling,
    ptBridge,
    ptCommon,
    ptIntersectSelf,
    ptTouchOut,
    ptUnNormal,
    ptRepeat
};

/// How a part polygon's outline was formed: a walked closed face, the convex hull of open chains, or a band
/// around open chains.
enum TOutPolygonType : std::uint8_t { optClose, optConvex, optOffset };

/// The flags of a part.
enum TPartStatusType : std::uint8_t {
    pstPartNormal,
    pstPartUnNormal,
    pstPartOutSideOpen,
    pstPartInSideOpen,
    pstPartExInIntersect,
    pstPartCommon,
    pstPartIntersectSelf,
    pstNested,
    pstPartRepeat,
    pstPartInSideIntersect,
    PstPartForceSet
};

/// Declared for hosts; part extraction produces none of these.
enum TPolygonPositonType : std::uint8_t {
    pptContained,
    pptCross,
    pptContain,
    pptDiviation,
    pptContainedAndIntersect,
    pptContainAndIntersect
};

/// A set of part flags, member n at bit n; every member fits the low 16 bits (Bits()).
using TPartStatus = TFlagSet<TPartStatusType>;

using TIntPointList = TList<TIntPoint>;
using PVPoint2D = TPoint2D*;

/// The tolerance of the point-in-outline tests that place polygons into parts, in drawing units. Read at each
/// test, so a change takes effect on the next call.
extern double MinPolyRelationTol;

/// The grid point of `point` (see the head of this file). Throws EConvertError for NaN or a coordinate whose
/// grid value does not fit 64 bits.
[[nodiscard]] TIntPoint TransToInt(const TPoint2D& point);
/// The drawing point of a grid point: (X / 1000, Y / 1000).
[[nodiscard]] TPoint2D TransToTVPoint(const TIntPoint& point);
/// Both points have the same grid point.
[[nodiscard]] bool SameGridPoint(const TPoint2D& a, const TPoint2D& b);

/// The host's drawing: entity key (an opaque pointer, never dereferenced) to the entity's polylines.
using TPointerPolyline2Ds = TOwnValueDic<const void*, TVPolyline2DList>;

/// One polygon of a part: its outline, what it is, and copies of the host pieces it was made of.
class TPartPolygon {
public:
    /// The outline is a copy of `polygon`; the piece dictionary, the grid path and the self-touch points
    /// start empty, FIsUsed False, FIndex 0, FArea 0.
    TPartPolygon(const TVPolyline2D& polygon, TPolygonType status, TOutPolygonType outStatus);
    TPartPolygon(const TPartPolygon&) = delete;
    TPartPolygon& operator=(const TPartPolygon&) = delete;

    /// |outline area| for optClose and optConvex polygons, 0 for optOffset ones; also stored in FArea.
    double Area();
    /// The box of all piece copies together; InvalidRect when there are none.
    [[nodiscard]] TVRect2D ActualBox() const;
    /// Joins the pieces of each entity end to end (TVPolyline2DList::ConnectPolylines with tolerance 0).
    void DoConnect();
    [[nodiscard]] const TList<TPoint2D>& IntersectSelfPoint() const { return FIntersectSelfPoint; }

    TVPolyline2D FPolygon;
    TPolygonType FStatus;
    /// Host entity key -> copies of that entity's pieces that form this polygon.
    TPointerPolyline2Ds FShapesInf;
    TOutPolygonType FOutStatus;
    bool FIsUsed = false;
    /// Position in the working polygon list.
    int FIndex = 0;
    /// The outline's grid points in walk order (faces only).
    TIntPointList FPath;
    double FArea = 0.0;
    /// Where a self-touching face touches itself.
    TList<TPoint2D> FIntersectSelfPoint;
};

/// A list of part polygons, owning or borrowing as chosen at creation.
class TPartPolygons : public TObjectList<TPartPolygon> {
public:
    explicit TPartPolygons(bool ownsObjects = true) : TObjectList<TPartPolygon>(ownsObjects) {}
    /// A new R-tree (capacity 8) holding every polygon under the box of its outline, not inflated.
    [[nodiscard]] std::unique_ptr<TRTree<TPartPolygon*>> CreateARtree() const;
};

/// One part: item 0 its outer polygon, then the polygons placed into it (holes, touching and open polygons) in
/// placement order. It owns its polygons.
class TPartExtend : public TPartPolygons {
public:
    TPartExtend() : TPartPolygons(true) {}

    TPartStatus FStatus{pstPartNormal};
    /// The polygons forming the part's outside: item 0 and every open polygon attached outside it (borrowed).
    TPartPolygons FOutPartPolygons{false};
    /// The outline later polygons are tested against.
    TVPolyline2D FOutPolygon;
};

/// The parts of a drawing; the list GetParts hands over owns them.
class TPartExtends : public TObjectList<TPartExtend> {
public:
    explicit TPartExtends(bool ownsObjects = true) : TObjectList<TPartExtend>(ownsObjects) {}
};

}  // namespace vornalgo
