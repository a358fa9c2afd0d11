/*
 * Accumulates the shoelace sums loop by loop and divides only at the end, so several loops yield
 * one area-weighted centroid.
 */
#include "vornalgo/algorithms/TaloType/polygons/LoopCentroid.h"

#include "vornalgo/platform/FloatCompare.h"

namespace vornalgo::loop_centroid {

void TSums::AddLoop(const TVPolyline2D& loop) {
    const int count = loop.Count();
    for (int k = 0; k < count; ++k) {
        const TPoint2D& a = loop[k];
        const TPoint2D& b = loop[k + 1 == count ? 0 : k + 1];
        const double cross = a.CrossMul(b);
        FDoubledArea += cross;
        FMoment += (a + b) * cross;
    }
}

TPoint2D TSums::Centroid(const TVRect2D& box) const {
    if (fEqual(FDoubledArea, 0.0, 1e-6)) return box.Center();
    // The unit square counter-clockwise from (0, 0) gives FDoubledArea 2 and FMoment (3, 3), hence
    // (0.5, 0.5).
    return (FMoment / FDoubledArea) / 3;
}

}  // namespace vornalgo::loop_centroid
