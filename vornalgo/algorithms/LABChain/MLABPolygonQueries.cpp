#include <algorithm>

#include "vornalgo/algorithms/LABChain/LineHeight.h"
#include "vornalgo/algorithms/LABChain/MLABPolygon.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {

namespace {

constexpr double kOnTol = 1e-8;

/// A point tested against one segment of a chain at the point's height: on it, or else whether the point
/// lies left of it.
struct TBoundarySide {
    bool On = false;
    bool PointIsLeft = false;
};

TBoundarySide BoundaryAndSide(const TPoint2D& p, const TLABSegline& seg) {
    if (seg.SegType != stArc) {
        const double lo = std::min(seg.P1.X, seg.P4.X);
        const double hi = std::max(seg.P1.X, seg.P4.X);
        if (seg.P1.Y == seg.P4.Y || TMathUtils::FloatEquals(seg.P1.Y, seg.P4.Y, kOnTol)) {
            const bool on = TMathUtils::FloatGreaterEquals(p.X, lo, kOnTol) && TMathUtils::FloatLessEquals(p.X, hi, kOnTol);
            return {on, p.X < lo};
        }
        const double x = LABChainDetail::XAtHeight(seg.P1, seg.P4, p.Y);
        if (TMathUtils::FloatEquals(p.X, x, kOnTol)) return {true, false};
        return {false, x > p.X};
    }
    const TPoint2D& centre = seg.P2;
    const TPoint2D toPoint = p - centre;
    const TPoint2D toStart = seg.P1 - centre;
    const double pointDistance2 = toPoint.X * toPoint.X + toPoint.Y * toPoint.Y;
    const double radius2 = toStart.X * toStart.X + toStart.Y * toStart.Y;
    const bool right = TMLABPolygon::IsRightArc(seg);
    const int inside = TMathUtils::CompareFloat(radius2, pointDistance2, kOnTol);  // +1 inside, 0 on, -1 outside
    const int leftOfCentre = TMathUtils::CompareFloat(centre.X, p.X, 0.0);       // +1 left, 0 level, -1 right
    if (inside == 0 && (right ? leftOfCentre <= 0 : leftOfCentre >= 0)) return {true, false};
    if (right) return {false, leftOfCentre >= 0 || inside > 0};
    return {false, leftOfCentre > 0 && inside < 0};
}

bool IsLevelAt(const TLABSegline& seg, double y) { return seg.P1.Y == y && seg.P4.Y == y; }

}  // namespace

bool TMLABPolygon::IsCrossWith(const TMLABPolygon& polygon, double tol) const {
    for (const TMLABChain* a : *this) {
        for (const TMLABChain* b : polygon) {
            // The other polygon's chains are sorted by FLeft: the rest lie wholly right of a.
            if (TMathUtils::FloatLess(a->FRight, b->FLeft, tol)) break;
            if (TMathUtils::FloatGreater(a->FLeft, b->FRight, tol)) continue;
            if (a->IsOverlap(*b, tol)) return true;
        }
    }
    return false;
}

// A chain counts when its segment at the point's height passes right of the point. The first segment that
// reaches the height counts, so a vertex inside a chain counts once, while the lowest and highest points of
// the outline, where two chains meet, count twice or not at all.
TShapeRelation TMLABPolygon::RelationWithPoint(const TPoint2D& pnt) const {
    if (!FIsClosed) throw Exception("Polygon is not closed!");
    bool inside = false;
    for (const TMLABChain* chain : *this) {
        if (chain->IsEmpty() || !(chain->First().P1.Y <= pnt.Y && pnt.Y <= chain->Last().P4.Y)) continue;
        const int count = chain->Count();
        // The segments' ends rise, so the first one that reaches the height is found by bisection.
        int k = static_cast<int>(std::partition_point(chain->begin(), chain->end(),
                                                      [&](const TLABSegline& seg) { return seg.P4.Y < pnt.Y; }) -
                                 chain->begin());
        TBoundarySide last;
        while (k < count && IsLevelAt((*chain)[k], pnt.Y)) {
            last = BoundaryAndSide(pnt, (*chain)[k]);
            if (last.On) return srOn;
            ++k;
        }
        if (k < count) {
            last = BoundaryAndSide(pnt, (*chain)[k]);
            if (last.On) return srOn;
        }
        if (last.PointIsLeft) inside = !inside;
        for (++k; k < count && IsLevelAt((*chain)[k], pnt.Y); ++k)
            if (BoundaryAndSide(pnt, (*chain)[k]).On) return srOn;
    }
    return inside ? srIn : srOut;
}

}  // namespace vornalgo
