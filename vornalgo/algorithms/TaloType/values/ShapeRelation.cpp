/*
 * Classifies two intervals by their lower ends first, then by the upper ends.
 */
#include "vornalgo/algorithms/TaloType/values/ShapeRelation.h"

#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {

TRangeRelation TShapeRelationUtils::CalcRegionRelation(double l1, double r1, double l2, double r2, double tol) {
    const int lowerEnds = CompareValue(l1, l2, tol);
    if (lowerEnds < 0) {
        if (CompareValue(r1, l2, tol) < 0) return rgDeviate;
        // [0, 5] against [5, 9] is not apart, and 5 < 9, so it is rgCross.
        return CompareValue(r1, r2, tol) >= 0 ? rgContain : rgCross;
    }
    if (lowerEnds > 0) {
        if (CompareValue(r2, l1, tol) < 0) return rgDeviate;
        return CompareValue(r2, r1, tol) >= 0 ? rgContained : rgCross;
    }
    // With equal lower ends one interval holds the other, so only containment remains.
    return CompareValue(r1, r2, tol) >= 0 ? rgContain : rgContained;
}

}  // namespace vornalgo
