/*
 * Orders, classifies, reflects, scales and measures plane points without keeping any state. Sign
 * supplies the exact three-way comparison behind both orderings and the quadrant test. Mirror
 * relies on the line intersection of TVLine2D, and WriteToFile on the text dump helpers.
 */
#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"

#include <cmath>
#include <string>

#include "vornalgo/algorithms/TaloType/values/TextDump.h"
#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

namespace {

// Gives 0 for -0.0 against 0.0, and also when an operand is NaN, since both comparisons are then
// false.
int Sign(double a, double b) { return (a > b) - (a < b); }

// The runtime's zero test for Extended values: within 1e-16.
constexpr long double kExtendedResolution = 1e-16L;

}  // namespace

int TPoint2DUtils::CompareByXY(const TPoint2D& left, const TPoint2D& right) {
    const int byX = Sign(left.X, right.X);
    return byX != 0 ? byX : Sign(left.Y, right.Y);
}

int TPoint2DUtils::CompareByYX(const TPoint2D& left, const TPoint2D& right) {
    const int byY = Sign(left.Y, right.Y);
    return byY != 0 ? byY : Sign(left.X, right.X);
}

int TPoint2DUtils::Quadrant(const TPoint2D& point) {
    const int x = Sign(point.X, 0.0);
    const int y = Sign(point.Y, 0.0);
    if (x > 0) return y > 0 ? 1 : (y < 0 ? 4 : -1);
    if (x < 0) return y > 0 ? 2 : (y < 0 ? 3 : -3);
    return y > 0 ? -2 : (y < 0 ? -4 : 0);
}

TPoint2D TPoint2DUtils::Mirror(const TPoint2D& p, const TPoint2D& a, const TPoint2D& b) {
    // The foot of the perpendicular from p; equal a and b leave the perpendicular without a direction, which
    // RelationWithLine refuses.
    const TVLine2D perpendicular(p, p + (b - a).RotateCcw90());
    TPoint2D foot;
    // Perpendicular lines always cross, unless the products underflow.
    if (perpendicular.RelationWithLine(TVLine2D(a, b), foot, 1e-6, 1e-6) != 1) FailInvalidOp();
    // The foot lies midway between p and its image: p = (0, 3) mirrored in the X axis has foot (0,
    // 0) and image (0, -3).
    return foot * 2 - p;
}

TPoint2D TPoint2DUtils::Stretch(const TPoint2D& vec, double len) {
    const double length = vec.Mag();
    // Guards the division below; only an exact zero is caught, so a tiny vector is still scaled.
    if (length == 0.0) return vec;
    return vec / length * len;
}

double TPoint2DUtils::AbsAngle(const TPoint2D& vec1, const TPoint2D& vec2) {
    const double angle = vec2.AngleFrom(vec1);
    // A turn beyond pi is replaced by the shorter one the other way round: 3*pi/2 becomes pi/2.
    return angle > kPi ? kTwoPi - angle : angle;
}

double TPoint2DUtils::TriangleArea(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p3, bool isAbs) {
    const double area = IsLeft(p1, p2, p3) * 0.5;
    return isAbs ? std::fabs(area) : area;
}

TPoint2D TPoint2DUtils::InCenter(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p3) {
    const double opposite1 = p2.DistanceTo(p3);
    const double opposite2 = p3.DistanceTo(p1);
    const double opposite3 = p1.DistanceTo(p2);
    // For (0, 0), (4, 0), (0, 3) the opposite sides are 5, 3 and 4, the weighted sum is (12, 12)
    // and the perimeter 12, so the centre is (1, 1).
    const TPoint2D weighted = p1 * opposite1 + p2 * opposite2 + p3 * opposite3;
    const double perimeter = opposite1 + opposite2 + opposite3;
    if (std::fabs(static_cast<long double>(perimeter)) <= kExtendedResolution) return p1;
    return weighted / perimeter;
}

void TPoint2DUtils::WriteToFile(const TPoint2D& pt, std::ostream& f, std::string_view color, bool highPrecision) {
    // The two writes are checked separately, so a failure in the second can leave the colour
    // already in the stream.
    WriteDumpText(f, DumpColor(color) + " ");
    WriteDumpText(f, FormatDumpPoint(pt, highPrecision));
}

}  // namespace vornalgo
