/*
 * Compares two pairs of doubles, applying one tolerance to each value separately.
 */
#include "vornalgo/platform/Tuple2.h"

#include "vornalgo/platform/FloatCompare.h"

namespace vornalgo {

bool Tuple2::Equals(const Tuple2& other, double err) const {
    // Value2 is compared only once Value1 agrees.
    return fEqual(Value1, other.Value1, err) && fEqual(Value2, other.Value2, err);
}

}  // namespace vornalgo
