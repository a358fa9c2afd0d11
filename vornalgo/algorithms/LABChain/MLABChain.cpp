/*
 * Keeps the X bounds of a chain of lines and arcs in step with its segments. Changes arrive
 * through Notify, which recomputes both bounds from scratch, while AddRange holds that back until
 * the whole batch is in.
 */
#include "vornalgo/algorithms/LABChain/MLABChain.h"

#include <algorithm>

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

std::unique_ptr<TLABPolyline> TMLABChain::New() const { return std::make_unique<TMLABChain>(); }

std::unique_ptr<IVGeometry2D> TMLABChain::Clone() const {
    auto copy = std::make_unique<TMLABChain>();
    // The copy's bounds are recomputed here, so only the direction flag and the link need copying.
    copy->AddRange(*this);
    copy->FPositive = FPositive;
    copy->FNext = FNext;
    return copy;
}

void TMLABChain::Notify() {
    TLABPolyline::Notify();
    if (!FBoundsDeferred) ResetBound();
}

void TMLABChain::AddRange(const TLABPolyline& polyline) {
    FBoundsDeferred = true;
    try {
        TLABPolyline::AddRange(polyline);
    } catch (...) {
        // Segments may already have been appended, so the flag is cleared and the bounds refreshed
        // before rethrowing.
        FBoundsDeferred = false;
        ResetBound();
        throw;
    }
    FBoundsDeferred = false;
    ResetBound();
}

void TMLABChain::ResetBound() {
    FLeft = 1.7e308;
    FRight = -1.7e308;
    for (const TLABSegline& seg : *this) {
        FLeft = std::min({FLeft, seg.P1.X, seg.P4.X});
        FRight = std::max({FRight, seg.P1.X, seg.P4.X});
        if (seg.SegType != stArc) continue;
        const TPoint2D& centre = seg.P2;
        // Ends strictly on one side of the centre's height already hold the extremes. Centre (0,
        // 0) with ends (3, -4) and (3, 4) gives -16 and goes on: with a positive Bulge, FRight
        // becomes 5, not 3.
        if ((seg.P1.Y - centre.Y) * (seg.P4.Y - centre.Y) > 0.0) continue;
        const double radius = seg.P1.DistanceTo(centre);
        // Rising counter-clockwise, or falling clockwise, the arc passes its circle's rightmost point.
        if ((seg.P4.Y - seg.P1.Y) * seg.Bulge > 0.0)
            FRight = std::max(FRight, centre.X + radius);
        else
            FLeft = std::min(FLeft, centre.X - radius);
    }
}

TVRect2D TMLABChain::BoundBox() const {
    const double start = First().P1.Y;
    const double end = Last().P4.Y;
    TVRect2D box;
    // Max and min also cover a chain whose segments run downwards.
    box.Top = std::max(start, end);
    box.Bottom = std::min(start, end);
    box.Left = FLeft;
    box.Right = FRight;
    return box;
}

void TMLABChain::Rotate(double) { throw Exception("[Error] TMLABChain.Rotate: 禁止旋转"); }
void TMLABChain::RotateBy90() { throw Exception("[Error] TMLABChain.RotateBy90: 禁止旋转"); }
void TMLABChain::RotateBy_90() { throw Exception("[Error] TMLABChain.RotateBy_90: 禁止旋转"); }

}  // namespace vornalgo
