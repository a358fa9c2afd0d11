#include "vornalgo/algorithms/GeometryExtend/CadBasicAlgo.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/Line2D.h"

namespace vornalgo {

namespace {

/// A biarc of one piece: the two arcs with their circles' centres and radii.
struct TBiarc {
    TArc2D First;
    TArc2D Second;
};

TPoint2D Perpendicular(const TPoint2D& v) { return {-v.Y, v.X}; }

/// The direction of travel at P0: towards P1, or P2 when P1 lies on P0.
TPoint2D StartDirection(const TBezierSegment2D& b) { return (b.P1 - b.P0).Mag() < 1e-8 ? b.P2 - b.P0 : b.P1 - b.P0; }
/// The direction back from P3: towards P2, or P1 when P2 lies on P3.
TPoint2D EndDirection(const TBezierSegment2D& b) { return (b.P2 - b.P3).Mag() < 1e-8 ? b.P1 - b.P3 : b.P2 - b.P3; }

/// The centre of the circle through `at` and `join` that is tangent to `direction` at `at`.
std::optional<TPoint2D> TangentCircleCentre(const TPoint2D& at, const TPoint2D& direction, const TPoint2D& join) {
    const TPoint2D middle = (at + join) / 2.0;
    const TLine2D normal(at, at + Perpendicular(direction));
    const TLine2D bisector(middle, middle + Perpendicular(join - at));
    TPoint2D centre;
    if (normal.Cross(bisector, centre) != 1) return std::nullopt;
    return centre;
}

/// The biarc of one piece; none when the tangents are parallel or a centre does not exist.
std::optional<TBiarc> FitBiarc(const TBezierSegment2D& b) {
    const TPoint2D startDirection = StartDirection(b);
    const TPoint2D endDirection = EndDirection(b);
    TPoint2D apex;
    if (TLine2D(b.P0, b.P0 + startDirection).Cross(TLine2D(b.P3, b.P3 + endDirection), apex) != 1) return std::nullopt;
    const TPoint2D join = TPoint2DUtils::InCenter(b.P0, b.P3, apex);
    const std::optional<TPoint2D> c1 = TangentCircleCentre(b.P0, startDirection, join);
    const std::optional<TPoint2D> c2 = TangentCircleCentre(b.P3, endDirection, join);
    if (!c1 || !c2) return std::nullopt;
    return TBiarc{TArc2D::CreateCenter(*c1, b.P0, join, TPoint2DUtils::IsLeft(b.P0, join, *c1) > 0.0),
                  TArc2D::CreateCenter(*c2, join, b.P3, TPoint2DUtils::IsLeft(join, b.P3, *c2) > 0.0)};
}

/// The distance from p to the arc: to its circle where p's direction from the centre lies within the sweep,
/// else to the nearer end.
double DistanceToArc(const TArc2D& arc, const TPoint2D& p) {
    const TPoint2D start = arc.StartPoint();
    const TPoint2D end = arc.EndPoint();
    const TPoint2D fromCentre = p - arc.Center;
    const TPoint2D startDirection = start - arc.Center;
    const double sweep = arc.GetSweepAngle();
    const double turned = sweep > 0.0 ? fromCentre.AngleFrom(startDirection) : startDirection.AngleFrom(fromCentre);
    if (turned <= std::fabs(sweep)) return std::fabs(fromCentre.Mag() - arc.Radius);
    return std::min(p.DistanceTo(start), p.DistanceTo(end));
}

/// The biarc strays from the curve by more than tol at one of the samples t = 0.50, 0.51, 0.49, ..., 0.99,
/// 0.01; the first sample beyond tol ends the search. A sample's error is its distance to the nearer arc:
/// the full circles would pass a curve that loops or turns back while an arc lies elsewhere.
bool StraysBeyond(const TBezierSegment2D& b, const TBiarc& biarc, double tol) {
    auto error = [&](double t) {
        const TPoint2D q = b.EvalPoint(t);
        return std::min(DistanceToArc(biarc.First, q), DistanceToArc(biarc.Second, q));
    };
    if (error(0.5) > tol) return true;
    for (int step = 1; step <= 49; ++step)
        if (error(0.5 + step / 100.0) > tol || error(0.5 - step / 100.0) > tol) return true;
    return false;
}

/// Arc1 and Arc2, or one arc about their mean centre when the radii agree and both turn the same way.
void AppendBiarc(const TBezierSegment2D& b, const TBiarc& biarc, TList<TArc2D>& result) {
    const double r1 = biarc.First.Radius;
    const double r2 = biarc.Second.Radius;
    const bool left1 = biarc.First.GetSweepAngle() > 0.0;
    const bool left2 = biarc.Second.GetSweepAngle() > 0.0;
    if (std::fabs(r1 - r2) < 0.01 && std::fabs(r1 - r2) / std::max(r1, r2) < 0.0001 && left1 == left2) {
        result.Add(TArc2D::CreateCenter((biarc.First.Center + biarc.Second.Center) / 2.0, b.P0, b.P3, left1));
        return;
    }
    result.Add(biarc.First);
    result.Add(biarc.Second);
}

void AppendFit(const TBezierSegment2D& b, double tol, TList<TArc2D>& result) { result.AddRange(TCadBasicAlgo::BiarcFit(b, tol)); }

void AppendHalvesFit(const TBezierSegment2D& b, double t, double tol, TList<TArc2D>& result) {
    TBezierSegment2D first;
    TBezierSegment2D second;
    b.Split(t, first, second);
    AppendFit(first, tol, result);
    AppendFit(second, tol, result);
}

/// An arc so flat that five sagittas stay below tol becomes its chord.
TArc2D Flattened(const TArc2D& arc, double tol) {
    if (arc.IsLine) return arc;
    const double sweep = arc.GetSweepAngle();
    if (std::fabs(sweep) < 0.003 && arc.Radius > 50.0 && arc.Radius * (1.0 - std::cos(sweep / 2.0)) * 5.0 < tol)
        return TArc2D::CreateLine(arc.StartPoint(), arc.EndPoint());
    return arc;
}

}  // namespace

TList<TArc2D> TCadBasicAlgo::Bezier2Arcs(const TBezierSegment2D& bezier, double tol) {
    if (!(tol > 0.0)) throw EParamError("[Error] TCadBasicAlgo.Bezier2Arcs: Tol must be a positive number");
    TLine2D chord;
    if (bezier.IsLinear(chord, 1e-4)) return {Degenerate2Line(bezier)};
    TList<double> inflections;
    for (double t : bezier.CurvatureChangedPlaces())
        if (t > 1e-7 && t < 0.9999999) inflections.Add(t);
    TList<TArc2D> result;
    if (inflections.IsEmpty()) {
        const double turn = std::fabs(bezier.TangentEnd().AngleFrom(bezier.TangentStart()));
        const bool closed = bezier.P0.Equals(bezier.P3, 1e-6);
        if ((turn > kPi / 2.0 && turn < 3.0 * kPi / 2.0) || (turn > kPi / 4.0 && closed))
            AppendHalvesFit(bezier, 0.5, tol, result);
        else
            AppendFit(bezier, tol, result);
    } else {
        const double t1 = inflections[0];
        TBezierSegment2D first;
        TBezierSegment2D second;
        bezier.Split(t1, first, second);
        AppendFit(first, tol, result);
        if (inflections.Count() == 1)
            AppendFit(second, tol, result);
        else
            AppendHalvesFit(second, (inflections[1] - t1) / (1.0 - t1), tol, result);
    }
    for (TArc2D& arc : result) arc = Flattened(arc, tol);
    return result;
}

// Depth first, first half first, so that the elements come out in curve order.
TList<TArc2D> TCadBasicAlgo::BiarcFit(const TBezierSegment2D& bezier, double tol) {
    TList<TArc2D> result;
    std::vector<std::pair<TBezierSegment2D, int>> pending{{bezier, 0}};
    while (!pending.empty()) {
        const auto [piece, depth] = pending.back();
        pending.pop_back();
        const std::optional<TBiarc> biarc = FitBiarc(piece);
        if (!biarc) {
            result.Add(Degenerate2Line(piece));
            continue;
        }
        if (depth < kMaxSplitDepth && StraysBeyond(piece, *biarc, tol)) {
            TBezierSegment2D first;
            TBezierSegment2D second;
            piece.SplitMiddle(first, second);
            pending.emplace_back(second, depth + 1);
            pending.emplace_back(first, depth + 1);
            continue;
        }
        AppendBiarc(piece, *biarc, result);
    }
    return result;
}

TArc2D TCadBasicAlgo::Degenerate2Line(const TBezierSegment2D& bezier) { return TArc2D::CreateLine(bezier.P0, bezier.P3); }

}  // namespace vornalgo
