#pragma once
// TVCircle2D: the library's circle, a centre and a radius (drawing units; nothing checks the radius). Its
// relations with lines, points and circles, its crossings with circles and its points by parameter or angle.
// The circle parameter t is the fraction of a full counter-clockwise turn from +X: the point of t lies at the
// angle 2*pi*t.
//
// Relation tests compare within 1e-6 (TMathUtils): "less" and "greater" mean by more than 1e-6, "equal"
// within it. The codes are byte-sized, as each operation lists them.

#include <cstdint>
#include <memory>

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

struct TVCircle2D {
    TPoint2D Center;
    double Radius = 0.0;

    constexpr TVCircle2D() = default;
    constexpr TVCircle2D(const TPoint2D& center, double radius) : Center(center), Radius(radius) {}

    /// The centre grown by the radius on every side: Left X - R, Right X + R, Bottom Y - R, Top Y + R.
    [[nodiscard]] constexpr TVRect2D Boundbox() const { return TVRect2D(Center).Inflate(Radius); }

    /// Common points with the infinite line through `line`: 0 (the line's distance from the centre greater
    /// than the radius), 2 (less) or 1 (equal: a tangent).
    [[nodiscard]] std::uint8_t RelationWithLine(const TVLine2D& line) const;
    /// Crossing points with the segment `line`: 0, 1 or 2. A tangent counts when the foot of the perpendicular
    /// from the centre lies on the segment; a segment strictly inside the circle, or one that only starts on
    /// it and leads away, gives 0; a segment with exactly one end strictly inside gives 1.
    [[nodiscard]] std::uint8_t RelationWithSegLine(const TVLine2D& line) const;
    /// 0 inside, 1 on the circle (within 1e-6), 2 outside; a point whose X or Y alone lies farther from the
    /// centre's than the radius is outside without a square root. A point, centre or radius that is not
    /// finite throws EParamError "[Error] TVCircle2D.RelationWithPoint: 参数错误".
    [[nodiscard]] std::uint8_t RelationWithPoint(const TPoint2D& p) const;
    /// With d the distance of the centres: 0 the same circle (d and the radii's difference 0), 1 concentric
    /// with other radii or one inside the other apart, 2 touching from inside, 3 two crossings, 4 touching from
    /// outside, 5 apart.
    [[nodiscard]] std::uint8_t RelationWithCircle(const TVCircle2D& circle) const;
    /// The crossings of the two circles as the value-type package counts them (TCircle2D::Intersect with
    /// the default tolerance 1e-6): 0; 1 (p1); 2 (p1, p2, in ascending angle on this circle); or 3 when the
    /// circles coincide, p1 and p2 untouched.
    int CrossWithCircle(const TVCircle2D& circle, TPoint2D& p1, TPoint2D& p2) const;

    /// Center + Radius * (cos w, sin w) with w = 2*pi*t.
    [[nodiscard]] TPoint2D CalcPointByParam(double t) const { return CalcPointByRadian(kTwoPi * t); }
    /// Center + Radius * (cos a, sin a) for the absolute angle a (radians).
    [[nodiscard]] TPoint2D CalcPointByRadian(double a) const;

    /// The circle as a closed polyline of N pieces, counter-clockwise from the angle 0: the points of the
    /// parameters i / N (i = 0 to N - 1), then the first point again (ConnectHeadTail): N + 1 points. Mode 0:
    /// `value` is the chord height h (the most a piece may stray from the circle), N = Ceil(2*pi / (2 *
    /// acos(1 - h / Radius))); any other mode: `value` is the step of the parameter, N = Ceil(1 / value).
    /// `unused` is not read. At most 2^20 pieces: a finer height or step is coarsened to that count. Throws
    /// EParamError "[Error] TVCircle2D.SampleToPolyline: 参数错误" for a centre or radius that is not finite, in
    /// mode 0 for a radius that is not positive or a height outside (0, 2 * Radius], otherwise for a step that
    /// is not positive and finite.
    [[nodiscard]] std::unique_ptr<TVPolyline2D> SampleToPolyline(int mode, double value, double unused) const;

    friend constexpr bool operator==(const TVCircle2D&, const TVCircle2D&) = default;
};

}  // namespace vornalgo
