#pragma once
// TSymmetryFinder: the smallest rotation of the form 2*pi / Step^k under which a part (polygons with holes)
// coincides with itself, measured by area. The part is turned about a centre and the clipping engine computes
// the part minus its turned copy; 1 - (uncovered area) / (part area) scores the angle. The centre starts at the
// middle of the part's box and moves towards the centroid of the uncovered region while that shrinks the
// uncovered area by more than a thousandth of the part's.
//
// The engine works on integer paths at 100000 per drawing unit, so centres and turned points lie on a grid of
// 1e-5 drawing units. Every score runs one engine difference per tested centre.

#include "vornalgo/algorithms/TaloType/polygons/VHPolygonList.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TSymmetryFinder {
public:
    TSymmetryFinder() = delete;

    /// Tests 2*pi / step, then each accepted angle divided by `step` again, at most `maxCnt` times, and returns
    /// the last accepted angle (radians); 2*pi when none is accepted, for a step below 2, for a maxCnt of 0 or
    /// less and for a part of area below 1e-6. Round i accepts a score above 0.98 - 0.01 * i; a first round
    /// scoring above 0.925 lets the second test the next smaller angle too, accepted on an average above 0.96
    /// (with one score above 0.988), or on an average above 0.938 when the part's box is nearly square.
    /// `aCenter` receives the rotation centre of the last accepted angle and stays as it was when none is.
    /// `tolerance` (a fraction of sqrt(area)) is how near the centroid of the uncovered region must come to
    /// the centre for the centre to settle. The polygons are read as outlines counter-clockwise and holes
    /// clockwise, whatever their own orientation; they are not changed. A coordinate that is NaN or too large
    /// for the integer grid throws EConvertError.
    static double CalcSymmetry(const TVHPolygonList& polygon, int step, int maxCnt, TPoint2D& aCenter, double tolerance);

private:
    friend struct TSymmetryFinderAccess;

    /// The score of one angle, in [0, 1]; 0 (centre untouched) for an area below 1e-6. `centre` receives the
    /// rotation centre the score was measured at.
    static double CalcAngleSymmetry(const TVHPolygonList& polygons, double angle, TPoint2D& centre, double tolerance);
    /// |width - height| below 50 and below 0.035 of the smaller side.
    [[nodiscard]] static bool IsNearlySquare(const TVRect2D& box);
};

}  // namespace vornalgo
