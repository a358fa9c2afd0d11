/*
 * Checks an accuracy and flips its sign, so that 2 decimals become the digits argument -2.
 */
#include "vornalgo/algorithms/TaloType/values/Geometry2D.h"

#include <string>

namespace vornalgo {

int RoundingDigits(int accuracy) {
    if (accuracy < -37 || accuracy > 37) throw ERangeError("RoundTo: accuracy " + std::to_string(accuracy) + " out of range");
    return -accuracy;
}

}  // namespace vornalgo
