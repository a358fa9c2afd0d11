#pragma once
// The area centroid of a set of loops (rings of points), shared by the polygons with holes and their lists.

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo::loop_centroid {

/// The sums of the shoelace centroid over loops added one by one, each read as closed (its closing pair from
/// the last point back to the first adds nothing when it repeats the first). Signs are kept: a loop that runs
/// against the others subtracts.
class TSums {
public:
    void AddLoop(const TVPolyline2D& loop);
    /// The centroid of the loops added; the centre of `box` when their doubled signed area is 0 within 1e-6.
    [[nodiscard]] TPoint2D Centroid(const TVRect2D& box) const;

private:
    double FDoubledArea = 0.0;
    TPoint2D FMoment;  // the sum of (A + B) * (A x B) over the pairs
};

}  // namespace vornalgo::loop_centroid
