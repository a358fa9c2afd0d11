/*
 * Keeps the outline and the holes turned opposite ways and answers measurements and queries over
 * them. Notify does the turning whenever the list reports a change, so Add has side effects on the
 * loops. Area takes absolute values and does not depend on those directions, while Gravity uses
 * the signed sums and does. RelationWithPoint and IsCrossWith consult the outline first and look
 * at the holes only when it leaves the answer open.
 */
#include "vornalgo/algorithms/TaloType/polygons/VHPolygon.h"

#include <cmath>

#include "vornalgo/algorithms/TaloType/polygons/LoopCentroid.h"
#include "vornalgo/algorithms/TaloType/values/ShapeRelation.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeTolerance.h"

namespace vornalgo {

namespace {

// One tolerance decides both whether a loop counts as closed and whether IsEqualTo finds two
// points equal; changing it moves both.
constexpr double kClosedTol = kDefaultTolerance;

}  // namespace

std::unique_ptr<TVGeometry2DList<TVPolyline2D>> TVHPolygon::New(bool) const {
    auto polygon = std::make_unique<TVHPolygon>(FIsClockwise);
    polygon->SetOwnsObjects(OwnsObjects());
    return polygon;
}

std::unique_ptr<IVGeometry2D> TVHPolygon::Clone() const {
    if (OwnsObjects()) return TVPolyline2DList::Clone();
    std::unique_ptr<TVGeometry2DList<TVPolyline2D>> fresh = New(false);
    // New returns the general list type, so a cast is needed to reach FSharesLoops; an override of
    // New must still return a TVHPolygon.
    auto* copy = dynamic_cast<TVHPolygon*>(fresh.get());
    VORNALGO_ASSERT(copy != nullptr);
    // Add notifies the copy, and without this flag Notify would reverse loops that the source is
    // still using.
    copy->FSharesLoops = true;
    for (TVPolyline2D* loop : *this) copy->Add(*loop);
    copy->FSharesLoops = false;
    return fresh;
}

void TVHPolygon::Notify(TVPolyline2D& item, TCollectionNotification action) {
    if (FSharesLoops) return;
    switch (action) {
        case cnAdded:
            // The item is already in the list at this point, so a count of 1 means the polygon was
            // empty before.
            if (Count() == 1) {
                if (item.IsClosed(kClosedTol)) item.SetIsClockwise(FIsClockwise);
            } else if (&First() == &item) {
                item.SetIsClockwise(FIsClockwise);
                (*this)[1].SetIsClockwise(!FIsClockwise);
            } else if (item.IsClosed(kClosedTol)) {
                item.SetIsClockwise(!FIsClockwise);
            }
            break;
        case cnRemoved:
            // When the outline itself goes, the first hole moves up to index 0 and has to turn
            // round; the loops behind it remain holes.
            if (!IsEmpty()) First().SetIsClockwise(FIsClockwise);
            break;
        case cnExtracted:
            break;
    }
}

void TVHPolygon::SetIsClockwise(bool isClockwise) {
    if (IsEmpty() || isClockwise == FIsClockwise) return;
    FIsClockwise = isClockwise;
    First().SetIsClockwise(isClockwise);
    for (int i = 1; i < Count(); ++i) (*this)[i].SetIsClockwise(!isClockwise);
}

int TVHPolygon::PtCount() const {
    int count = 0;
    for (const TVPolyline2D* loop : *this) count += loop->Count();
    return count;
}

bool TVHPolygon::CheckClosed() const {
    for (const TVPolyline2D* loop : *this)
        if (!loop->IsClosed(kClosedTol)) return false;
    return true;
}

double TVHPolygon::Area() const {
    if (IsEmpty()) return 0.0;
    // An outline of 100 with holes of 10 and 20 gives 70, whichever way the loops run.
    double area = std::fabs(First().Area());
    for (int i = 1; i < Count(); ++i) area -= std::fabs((*this)[i].Area());
    return area;
}

TVRect2D TVHPolygon::BoundBox() const { return IsEmpty() ? TVRect2D::InvalidRect : First().BoundBox(); }

TPoint2D TVHPolygon::Gravity() const {
    loop_centroid::TSums sums;
    for (const TVPolyline2D* loop : *this) sums.AddLoop(*loop);
    return sums.Centroid(BoundBox());
}

bool TVHPolygon::IsEqualTo(const TVHPolygon& polygon) const {
    if (Count() != polygon.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (!(*this)[i].IsEqualTo(polygon[i], kClosedTol)) return false;
    return true;
}

int TVHPolygon::RelationWithPoint(const TPoint2D& point, double tol) const {
    if (IsEmpty()) return srOut;
    const int outline = First().RelationWithPoint(point, tol);
    if (outline != srIn) return outline;
    for (int i = 1; i < Count(); ++i) {
        const int hole = (*this)[i].RelationWithPoint(point, tol);
        if (hole == srOn) return srOn;
        // With a 10 x 10 outline at the origin and a hole from (4, 4) to (6, 6), the point (5, 5)
        // is in both loops and so outside the region, while (4, 5) is on the boundary.
        if (hole == srIn) return srOut;
    }
    return srIn;
}

bool TVHPolygon::IsCrossWith(const TVPolyline2D& polyline) const {
    // The outline's box alone is enough as long as the holes lie inside the outline.
    if (BoundBox().RelationWithRectangle(polyline.BoundBox(), 1e-6) == rgDeviate) return false;
    for (const TVPolyline2D* loop : *this)
        if (loop->IsCrossWith(polyline)) return true;
    return false;
}

}  // namespace vornalgo
