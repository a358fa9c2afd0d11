#include "vornalgo/platform/GeCurve2D.h"

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

std::unique_ptr<TGeCurve2D> TGeCurve2D::CloneCurve() const {
    std::unique_ptr<TGeObject> copy = Clone();
    auto* curve = dynamic_cast<TGeCurve2D*>(copy.get());
    VORNALGO_ASSERT(curve != nullptr);
    copy.release();
    return std::unique_ptr<TGeCurve2D>(curve);
}

TGeCircularArc2D::TGeCircularArc2D(const TPoint2D& center, double radius, double startAngle, double sweepAngle)
    : FArc(center, radius, startAngle, sweepAngle) {}

TGeCircularArc2D::TGeCircularArc2D(const TPoint2D& center, const TPoint2D& startPoint, const TPoint2D& endPoint,
                                   bool isClockwise)
    : FArc(TArc2D::CreateCenter(center, startPoint, endPoint, !isClockwise)) {
    // A start on the centre has no direction; the value type then gives its straight form, which no arc has.
    if (FArc.IsLine) FArc = TArc2D(center, 0.0, 0.0, 0.0);
}

TGeCompositeCurve2D::TGeCompositeCurve2D(const TGeCompositeCurve2D& other) : TGeCurve2D(other) {
    for (const TGeCurve2D* curve : other.FCurves) FCurves.Add(curve->CloneCurve());
}

}  // namespace vornalgo
