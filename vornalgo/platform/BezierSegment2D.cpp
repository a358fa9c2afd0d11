/*
 * Works on the cubic in two forms: de Casteljau points give evaluation and splitting, while power
 * coefficients turn the nearest-point and inflection searches into polynomials solved over [0, 1].
 * DistanceTo feeds the roots back through EvalPoint, so it compares distances to points on the
 * curve. Nothing is cached between calls, so changing the four points needs no further update.
 */
#include "vornalgo/platform/BezierSegment2D.h"

#include <array>

#include "vornalgo/platform/PolynomialRoots.h"

namespace vornalgo {

namespace {

// The points of the de Casteljau construction at t.
struct TCasteljau {
    TPoint2D Left1, Left2, Middle, Right1, Right2;
};

// Three rounds of interpolation. P0, Left1, Left2 and Middle control the part before t; Middle,
// Right1, Right2 and P3 control the part after it.
TCasteljau Casteljau(const TBezierSegment2D& curve, double t) {
    const double s = 1.0 - t;
    const TPoint2D left1 = curve.P0 * s + curve.P1 * t;
    const TPoint2D inner = curve.P1 * s + curve.P2 * t;
    const TPoint2D right2 = curve.P2 * s + curve.P3 * t;
    const TPoint2D left2 = left1 * s + inner * t;
    const TPoint2D right1 = inner * s + right2 * t;
    return {left1, left2, left2 * s + right1 * t, right1, right2};
}

// B(t) - origin = A0 + A1*t + A2*t^2 + A3*t^3.
struct TPowerForm {
    TPoint2D A0, A1, A2, A3;
};

TPowerForm PowerForm(const TBezierSegment2D& curve, const TPoint2D& origin) {
    // Only A0 depends on the origin; in the other coefficients a shift of all four points cancels
    // out.
    return {curve.P0 - origin, (curve.P1 - curve.P0) * 3.0, (curve.P2 - curve.P1 * 2.0 + curve.P0) * 3.0,
            curve.P3 - curve.P0 + (curve.P1 - curve.P2) * 3.0};
}

TPoint2D FirstDirection(const TPoint2D& from, const TPoint2D& a, const TPoint2D& b, const TPoint2D& c) {
    for (const TPoint2D& to : {a, b, c})
        if (to != from) return (to - from).Normal();
    return {};
}

}  // namespace

TPoint2D TBezierSegment2D::EvalPoint(double t) const {
    if (t == 0.0) return P0;
    if (t == 1.0) return P3;
    return Casteljau(*this, t).Middle;
}

void TBezierSegment2D::Split(double t, TBezierSegment2D& first, TBezierSegment2D& second) const {
    const TCasteljau points = Casteljau(*this, t);
    // Both pieces take the same Middle, so they join without a gap, and the outer ends keep P0 and
    // P3 unchanged.
    const TBezierSegment2D left(P0, points.Left1, points.Left2, points.Middle);
    const TBezierSegment2D right(points.Middle, points.Right1, points.Right2, P3);
    first = left;  // both built before either is written: `first` may be this segment
    second = right;
}

void TBezierSegment2D::SplitMiddle(TBezierSegment2D& first, TBezierSegment2D& second) const { Split(0.5, first, second); }

TPoint2D TBezierSegment2D::TangentStart() const { return FirstDirection(P0, P1, P2, P3); }

// The search walks backwards from P3, so its result is negated to point along the travel.
TPoint2D TBezierSegment2D::TangentEnd() const { return -FirstDirection(P3, P2, P1, P0); }

bool TBezierSegment2D::IsLinear(TLine2D& line, double tol) const {
    line = TLine2D(P0, P3);
    return line.DistanceDirect(P1) <= tol && line.DistanceDirect(P2) <= tol;
}

double TBezierSegment2D::DistanceTo(const TPoint2D& p, const TGeTolerance& tol, double& param, TPoint2D& foot) const {
    // (B(t) - p) . B'(t) = 0 at every interior stationary point of |B(t) - p|^2.
    const TPowerForm f = PowerForm(*this, p);
    // Ascending powers of t. The t^2 term, for example, gets 3*A0.A3 from one product and A1.A2
    // three times, twice from A1*t with 2*A2*t and once from A2*t^2 with A1.
    const double coefficients[] = {f.A0.DotMul(f.A1),
                                   f.A1.DotMul(f.A1) + 2.0 * f.A0.DotMul(f.A2),
                                   3.0 * f.A0.DotMul(f.A3) + 3.0 * f.A1.DotMul(f.A2),
                                   4.0 * f.A1.DotMul(f.A3) + 2.0 * f.A2.DotMul(f.A2),
                                   5.0 * f.A2.DotMul(f.A3),
                                   3.0 * f.A3.DotMul(f.A3)};
    const auto polynomial = polynomial::TPolynomial::FromCoefficients(coefficients, 6);
    std::array<double, polynomial::kMaxDegree> stationary{};
    const int stationaryCount = polynomial::RealRoots(polynomial, 0.0, 1.0, stationary);

    // P0 is the first candidate, so there is a result even when no stationary point is found.
    double bestParam = 0.0;
    TPoint2D bestPoint = P0;
    double best = p.DistanceTo(P0);
    const auto consider = [&](double t) {
        const TPoint2D point = EvalPoint(t);
        const double distance = p.DistanceTo(point);
        // The strict comparison keeps the earlier candidate on a tie. The smallest parameter
        // therefore wins only while candidates arrive in ascending order: 0, the roots, then 1.
        if (distance < best) {
            best = distance;
            bestParam = t;
            bestPoint = point;
        }
    };
    for (int i = 0; i < stationaryCount; ++i) consider(stationary[i]);
    consider(1.0);

    // P0 is tested first, so a place near both ends of a closed curve is reported at parameter 0.
    if (bestPoint.DistanceTo(P0) <= tol.EqualPoint) {
        bestParam = 0.0;
        bestPoint = P0;
    } else if (bestPoint.DistanceTo(P3) <= tol.EqualPoint) {
        bestParam = 1.0;
        bestPoint = P3;
    }
    param = bestParam;
    foot = bestPoint;
    // Measured again because the snap may have moved the foot; the distance then still belongs to
    // the reported point.
    return p.DistanceTo(bestPoint);
}

TBezierSegment2D& TBezierSegment2D::TransformBy(const TMatrix2D& m) {
    P0 = m.Transform(P0);
    P1 = m.Transform(P1);
    P2 = m.Transform(P2);
    P3 = m.Transform(P3);
    return *this;
}

TList<double> TBezierSegment2D::CurvatureChangedPlaces() const {
    // The curvature has the sign of B'(t) x B''(t), a quadratic (the cubic terms cancel).
    const TPowerForm f = PowerForm(*this, TPoint2D::FZero);
    // A0 does not enter, so the origin passed above has no influence. For (0,0), (1,1), (2,-1),
    // (3,0) the coefficients are -54, 108 and 0, which puts the inflection at t = 0.5.
    const double coefficients[] = {2.0 * f.A1.CrossMul(f.A2), 6.0 * f.A1.CrossMul(f.A3), 6.0 * f.A2.CrossMul(f.A3)};
    const auto polynomial = polynomial::TPolynomial::FromCoefficients(coefficients, 3);
    std::array<double, polynomial::kMaxDegree> roots{};
    const int count = polynomial::RealRoots(polynomial, 0.0, 1.0, roots);
    // A quadratic's root at its vertex is the one where it only touches zero: no change of sign there.
    const double vertex = polynomial.Degree == 2 ? -coefficients[1] / (2.0 * coefficients[2]) : -1.0;
    TList<double> places;
    for (int i = 0; i < count; ++i)
        if (roots[i] > 0.0 && roots[i] < 1.0 && roots[i] != vertex) places.Add(roots[i]);
    return places;
}

}  // namespace vornalgo
