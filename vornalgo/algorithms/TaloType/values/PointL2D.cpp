#include "vornalgo/algorithms/TaloType/values/PointL2D.h"

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

// The conversion of a coordinate that has no 64-bit value is a floating-point fault of the point, not a
// conversion error of a number the caller handed in.
std::int64_t RoundCoordinate(double value) {
    try {
        return RoundToInt64(value);
    } catch (const EConvertError&) {
        FailInvalidOp();
    }
}

}  // namespace

TPointL2D::TPointL2D(const TPoint2D& p) : X(RoundCoordinate(p.X)), Y(RoundCoordinate(p.Y)) {}

}  // namespace vornalgo
