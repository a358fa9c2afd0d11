/*
 * Tests two closed intervals for overlap and derives their shared part from the inner ends.
 */
#include "vornalgo/platform/GeInterval.h"

#include <algorithm>

namespace vornalgo {

bool TGeInterval::IntersectWith(const TGeInterval& other) const {
    // Swapping the operands can change the answer, since other.Tolerance is not read.
    return other.LowerBound <= UpperBound + Tolerance && LowerBound <= other.UpperBound + Tolerance;
}

bool TGeInterval::IntersectWith(const TGeInterval& other, TGeInterval& common) const {
    if (!IntersectWith(other)) return false;
    const double lower = std::max(LowerBound, other.LowerBound);
    const double upper = std::min(UpperBound, other.UpperBound);
    const double middle = 0.5 * (lower + upper);
    // The constructor would reorder crossed ends into the gap itself: [0, 1] and [1.5, 2] at
    // tolerance 1 give lower 1.5, upper 1, so 1.25 serves as both ends.
    common = lower <= upper ? TGeInterval(lower, upper, Tolerance) : TGeInterval(middle, middle, Tolerance);
    return true;
}

}  // namespace vornalgo
