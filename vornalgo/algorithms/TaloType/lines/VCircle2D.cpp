/*
 * Classifies a circle against lines, segments, points and other circles, and turns it into points
 * and polylines. Each relation test compares distances with the radius through the tolerant
 * helpers below; the segment test starts from the infinite line's code and narrows it by where the
 * ends and the centre's projection fall. Crossings and points by angle come from a temporary
 * TCircle2D with the same centre and radius.
 */
#include "vornalgo/algorithms/TaloType/lines/VCircle2D.h"

#include <cmath>

#include "vornalgo/algorithms/TaloType/lines/ArcSampling.h"
#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/platform/Circle2D.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {

namespace {

// The tolerance of every relation test of a circle.
constexpr double kRelationTol = kDefaultTolerance;

bool Less(double a, double b) { return TMathUtils::FloatLess(a, b, kRelationTol); }
bool Greater(double a, double b) { return TMathUtils::FloatGreater(a, b, kRelationTol); }
bool Equal(double a, double b) { return TMathUtils::FloatEquals(a, b, kRelationTol); }

// The projection of `p` falls on the segment, its ends widened by the relation tolerance.
bool ProjectsOnSegment(const TVLine2D& line, const TPoint2D& p) {
    // t is a fraction of the segment's length, so the tolerance scales with it: about 0.001 units
    // at each end of a 1000 unit segment.
    const double t = line.CalcParamByPointProjection(p);
    return !Less(t, 0.0) && !Greater(t, 1.0);
}

}  // namespace

std::uint8_t TVCircle2D::RelationWithLine(const TVLine2D& line) const {
    const double distance = line.LineDistanceTo(Center);
    if (Greater(distance, Radius)) return 0;
    return Less(distance, Radius) ? 2 : 1;
}

std::uint8_t TVCircle2D::RelationWithSegLine(const TVLine2D& line) const {
    switch (RelationWithLine(line)) {
        case 0:
            return 0;
        case 1:
            return ProjectsOnSegment(line, Center) ? 1 : 0;
        default:
            break;
    }
    // Only a line that cuts the circle twice gets here. An end on the circle counts as not inside.
    const bool startInside = Less(Center.DistanceTo(line.StartPoint), Radius);
    const bool endInside = Less(Center.DistanceTo(line.EndPoint), Radius);
    if (startInside && endInside) return 0;
    if (startInside != endInside) return 1;
    // With radius 5 at the origin, (-10, 3) to (10, 3) projects the centre at t = 0.5 and gives 2;
    // (6, 0) to (10, 0) projects it at -1.5 and gives 0.
    return ProjectsOnSegment(line, Center) ? 2 : 0;
}

std::uint8_t TVCircle2D::RelationWithPoint(const TPoint2D& p) const {
    // Every comparison with NaN is false, which would read as inside.
    if (!TPoint2DUtils::IsFinite(p) || !TPoint2DUtils::IsFinite(Center) || !std::isfinite(Radius))
        throw EParamError("[Error] TVCircle2D.RelationWithPoint: 参数错误");
    const double dx = std::fabs(Center.X - p.X);
    if (Greater(dx, Radius)) return 2;
    const double dy = std::fabs(Center.Y - p.Y);
    if (Greater(dy, Radius)) return 2;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (Greater(distance, Radius)) return 2;
    return Equal(distance, Radius) ? 1 : 0;
}

std::uint8_t TVCircle2D::RelationWithCircle(const TVCircle2D& circle) const {
    const double distance = Center.DistanceTo(circle.Center);
    // Must come first: equal circles have distance and radius difference both 0 and would
    // otherwise read as touching from inside.
    if (Equal(distance, 0.0)) return Equal(Radius, circle.Radius) ? 0 : 1;
    const double radiusDifference = std::fabs(Radius - circle.Radius);
    const double radiusSum = Radius + circle.Radius;
    // The order matters, as each test relies on the earlier ones failing. Radii 5 and 3 give the
    // bounds 2 and 8: distance 1 returns 1, 2 returns 2, 5 returns 3, 8 returns 4 and 9 returns 5.
    if (Less(distance, radiusDifference)) return 1;
    if (Equal(distance, radiusDifference)) return 2;
    if (Less(distance, radiusSum)) return 3;
    if (Equal(distance, radiusSum)) return 4;
    return 5;
}

int TVCircle2D::CrossWithCircle(const TVCircle2D& circle, TPoint2D& p1, TPoint2D& p2) const {
    TIntersectPoint2D first;
    TIntersectPoint2D second;
    const int count = TCircle2D(Center, Radius).Intersect(TCircle2D(circle.Center, circle.Radius), first, second);
    if (count == 1 || count == 2) p1 = first.Point;
    if (count == 2) p2 = second.Point;
    return count;
}

TPoint2D TVCircle2D::CalcPointByRadian(double a) const { return TCircle2D(Center, Radius).PointAtAngle(a); }

std::unique_ptr<TVPolyline2D> TVCircle2D::SampleToPolyline(int mode, double value, double /*unused*/) const {
    constexpr const char* kOwner = "TVCircle2D";
    arc_sampling::RequireFinite({Center}, Radius, kOwner);
    const int pieces = mode == 0 ? arc_sampling::ChordPieces(kTwoPi, Radius, value, kOwner)
                                 : arc_sampling::StepPieces(value, rdCeil, kOwner);
    auto polyline = std::make_unique<TVPolyline2D>();
    polyline->SetCapacity(pieces + 1);
    // Stops before t = 1, whose rounded point might differ from the first; the closing call
    // repeats the first point exactly. Four pieces use t = 0, 0.25, 0.5 and 0.75.
    for (int i = 0; i < pieces; ++i) polyline->Add(CalcPointByParam(static_cast<double>(i) / pieces));
    polyline->ConnectHeadTail();
    return polyline;
}

}  // namespace vornalgo
