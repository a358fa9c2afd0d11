/*
 * Reduces an angle to one turn, then fits it to the half-open range asked for.
 */
#include "vornalgo/platform/FloatCompare.h"

#include <cmath>
#include <limits>

#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {

double NormalAngle(double angle, bool positive, double tol) {
    if (!std::isfinite(angle)) return std::numeric_limits<double>::quiet_NaN();
    double turned = TMathUtils::CycInc(angle, 0.0, kTwoPi);  // [0, 2*pi)
    if (positive) return turned >= kTwoPi - tol ? 0.0 : turned;
    // For example, 3*pi/2 becomes -pi/2, while pi itself stays.
    if (turned > kPi) turned -= kTwoPi;  // (-pi, pi]
    return turned <= -kPi + tol ? kPi : turned;
}

}  // namespace vornalgo
