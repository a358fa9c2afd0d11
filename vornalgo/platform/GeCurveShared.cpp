#include "vornalgo/platform/GeCurveShared.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeCurve2D.h"
#include "vornalgo/platform/Line2D.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo::ge_curve_detail {

namespace {

// The derivative of the Bezier at t.
TPoint2D Derivative(const TBezierSegment2D& b, double t) {
    const double s = 1.0 - t;
    return ((b.P1 - b.P0) * (s * s) + (b.P2 - b.P1) * (2.0 * s * t) + (b.P3 - b.P2) * (t * t)) * 3.0;
}

// A piece count, rounded up, within 1 .. kMaxSamplePieces; NaN (no bend at an infinite tolerance) is 1.
int BoundedPieces(double pieces) {
    if (!(pieces >= 1.0)) return 1;
    return pieces >= TGeCurve2D::kMaxSamplePieces ? TGeCurve2D::kMaxSamplePieces : ToInt32(pieces, rdCeil);
}

}  // namespace

int PieceAt(double t, int count, double& local) {
    const double clamped = std::clamp(std::floor(t), 0.0, count - 1.0);
    const int index = ToInt32(clamped, rdFloor);
    local = t - index;
    return index;
}

void ClampSubRange(double& from, double& to, int endParam) {
    if (std::isnan(from) || std::isnan(to) || from > to)
        throw EParamError("[Error] TGeCurve2D.GetSubCurve: 参数错误");
    from = std::clamp(from, 0.0, static_cast<double>(endParam));
    to = std::clamp(to, 0.0, static_cast<double>(endParam));
}

void PiecesOfRange(double from, double to, int count, int& first, int& last) {
    double local = 0.0;
    first = PieceAt(from, count, local);
    last = std::clamp(ToInt32(std::ceil(to), rdCeil) - 1, first, count - 1);
}

double SegmentNearest(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p, double& param) {
    const TLine2D segment(a, b);
    param = std::clamp(segment.ParamOfPoint(p), 0.0, 1.0);
    return p.DistanceTo(segment.EvalPoint(param));
}

int BezierPieces(const TBezierSegment2D& bezier, double chordTol) {
    // A chord over a parameter step h strays at most h^2 / 8 * max|B''| from the curve, and |B''| is at most
    // 6 times the larger second difference of the control points.
    const double bend =
        std::max((bezier.P0 - bezier.P1 * 2.0 + bezier.P2).Mag(), (bezier.P1 - bezier.P2 * 2.0 + bezier.P3).Mag());
    return BoundedPieces(std::sqrt(0.75 * bend / chordTol));
}

int ArcPieces(double sweep, double radius, double chordTol) {
    // A tolerance of the diameter or more asks for nothing finer than one chord; one far below the radius
    // rounds the angle step to 0, and the count is then bounded.
    const double height = std::min(chordTol, 2.0 * radius);
    return BoundedPieces(std::fabs(sweep) / (2.0 * std::acos(1.0 - height / radius)));
}

double BezierLength(const TBezierSegment2D& bezier) {
    // Five-point Gauss-Legendre on each of 16 equal steps.
    constexpr std::array<double, 5> kNodes{-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                           0.9061798459386640};
    constexpr std::array<double, 5> kWeights{0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                             0.4786286704993665, 0.2369268850561891};
    constexpr int kSteps = 16;
    double length = 0.0;
    for (int step = 0; step < kSteps; ++step) {
        const double middle = (step + 0.5) / kSteps;
        for (std::size_t k = 0; k < kNodes.size(); ++k)
            length += kWeights[k] * Derivative(bezier, middle + kNodes[k] * 0.5 / kSteps).Mag();
    }
    return length * 0.5 / kSteps;
}

double BezierAreaTerm(const TBezierSegment2D& bezier) {
    // B x B' has degree 5, which three-point Gauss-Legendre integrates exactly.
    const double offset = 0.5 * std::sqrt(0.6);
    const std::array<double, 3> nodes{0.5 - offset, 0.5, 0.5 + offset};
    const std::array<double, 3> weights{5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};
    double area = 0.0;
    for (std::size_t k = 0; k < nodes.size(); ++k)
        area += weights[k] * bezier.EvalPoint(nodes[k]).CrossMul(Derivative(bezier, nodes[k]));
    return 0.5 * area;
}

TRect2D BezierBox(const TBezierSegment2D& bezier) {
    TRect2D box(bezier.P0, bezier.P3);
    // The turning points in X and in Y: roots of the derivative's quadratic a t^2 + b t + c (divided by 3).
    const TPoint2D a = bezier.P3 - bezier.P0 + (bezier.P1 - bezier.P2) * 3.0;
    const TPoint2D b = (bezier.P0 - bezier.P1 * 2.0 + bezier.P2) * 2.0;
    const TPoint2D c = bezier.P1 - bezier.P0;
    const std::array<double, 3> axes[] = {{a.X, b.X, c.X}, {a.Y, b.Y, c.Y}};
    for (const std::array<double, 3>& axis : axes) {
        double root1 = 0.0;
        double root2 = 0.0;
        if (!TMathUtils::CalcQuadraticEquation(axis[0], axis[1], axis[2], root1, root2)) continue;
        for (const double t : {root1, root2}) {
            if (t <= 0.0 || t >= 1.0) continue;
            const TPoint2D p = bezier.EvalPoint(t);
            box = box.Union(TRect2D(p, p));
        }
    }
    return box;
}

TBezierSegment2D BezierPart(const TBezierSegment2D& bezier, double from, double to) {
    if (to <= 0.0) return {bezier.P0, bezier.P0, bezier.P0, bezier.P0};
    if (from >= 1.0) return {bezier.P3, bezier.P3, bezier.P3, bezier.P3};
    TBezierSegment2D before;
    TBezierSegment2D tail = bezier;
    if (from > 0.0) bezier.Split(from, before, tail);
    if (to >= 1.0) return tail;
    TBezierSegment2D part;
    TBezierSegment2D after;
    tail.Split((to - from) / (1.0 - from), part, after);
    return part;
}

}  // namespace vornalgo::ge_curve_detail
