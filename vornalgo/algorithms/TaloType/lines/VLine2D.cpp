#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"

#include <cmath>
#include <string>

#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/algorithms/TaloType/values/TextDump.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

// Ends closer than this along an axis make a segment vertical (X) or horizontal (Y) for the solvers.
constexpr double kAxisTol = kDefaultTolerance;

// The slope of a vertical segment.
constexpr double kVerticalSlope = 1.7e308;

// Coordinate 0 (X) or 1 (Y) of a point.
double Coor(const TPoint2D& p, int axis) { return TPoint2DUtils::GetCoor(p, axis); }

// The point whose coordinate on `axis` is `value` and whose other coordinate is `other`.
TPoint2D OnAxis(int axis, double value, double other) { return axis == 0 ? TPoint2D(value, other) : TPoint2D(other, value); }

// The infinite line where its coordinate on `axis` is `value`: the other coordinate and the parameter.
// False, outputs untouched, when the line runs across that axis (its ends agree on it within kAxisTol).
bool SolveAt(const TVLine2D& line, int axis, double value, double& other, double& t) {
    const double start = Coor(line.StartPoint, axis);
    const double end = Coor(line.EndPoint, axis);
    if (TMathUtils::FloatEquals(start, end, kAxisTol)) return false;
    const double param = (value - start) / (end - start);
    const double otherStart = Coor(line.StartPoint, 1 - axis);
    other = otherStart + (Coor(line.EndPoint, 1 - axis) - otherStart) * param;
    t = param;
    return true;
}

// The point of the line at p's coordinate on `axis`. A line across that axis has no single such point: the
// ratio of p's offset to the line's, both rounded to `digits` decimals, picks an end or p's own coordinate.
TPoint2D PointOfLineAt(const TVLine2D& line, const TPoint2D& p, double& t, int digits, int axis) {
    const double value = Coor(p, axis);
    double other = 0.0;
    if (SolveAt(line, axis, value, other, t)) return OnAxis(axis, value, other);
    const int along = 1 - axis;
    const double start = Coor(line.StartPoint, along);
    const double end = Coor(line.EndPoint, along);
    const double param = FloatDivide(RoundToDigits(Coor(p, along) - start, -digits), RoundToDigits(end - start, -digits));
    const double snapped = param < 1e-12 ? start : (param > 0.999999999999 ? end : Coor(p, along));
    t = param;
    return OnAxis(axis, Coor(line.StartPoint, axis), snapped);
}

}  // namespace

double TVLine2D::Slope() const {
    if (TMathUtils::FloatEquals(StartPoint.X, EndPoint.X, kAxisTol))
        return TMathUtils::FloatEquals(StartPoint.Y, EndPoint.Y, kAxisTol) ? 0.0 : kVerticalSlope;
    return (EndPoint.Y - StartPoint.Y) / (EndPoint.X - StartPoint.X);
}

TVLine2D TVLine2D::Stretch(double len, bool onHead) const {
    const TPoint2D step = TPoint2DUtils::Stretch(Vector(), len);
    return onHead ? TVLine2D(StartPoint, StartPoint + step) : TVLine2D(EndPoint - step, EndPoint);
}

TVLine2D TVLine2D::BiStretch(double dist) const {
    const TPoint2D step = TPoint2DUtils::Stretch(Vector(), dist);
    return {StartPoint - step, EndPoint + step};
}

TVLine2D TVLine2D::Offset(double d) const {
    if (CompareValue(d, 0.0, 0.0) == 0) return *this;
    const TPoint2D normal = d > 0 ? Vector().RotateCw90() : Vector().RotateCcw90();
    const TPoint2D shift = TPoint2DUtils::Stretch(normal, std::fabs(d));
    return {StartPoint + shift, EndPoint + shift};
}

double TVLine2D::CalcParamByPointProjection(const TPoint2D& p) const {
    const TPoint2D direction = Vector();
    // Also 0 for ends so close that the squared length underflows: such a segment is a point.
    const double lengthSquared = direction.DotMul(direction);
    return lengthSquared == 0.0 ? 0.0 : (p - StartPoint).DotMul(direction) / lengthSquared;
}

double TVLine2D::SegmentDistanceTo(const TPoint2D& p) const {
    double t = 0.0;
    return SegmentDistanceTo(p, t);
}

double TVLine2D::SegmentDistanceTo(const TPoint2D& p, double& t) const {
    const double param = CalcParamByPointProjection(p);
    if (param <= 0.0) {
        t = 0.0;
        return p.DistanceTo(StartPoint);
    }
    if (param >= 1.0) {
        t = 1.0;
        return p.DistanceTo(EndPoint);
    }
    t = param;
    return LineDistanceTo(p);
}

double TVLine2D::LineDistanceTo(const TPoint2D& p) const {
    const double length = Length();
    if (length == 0.0) return p.DistanceTo(StartPoint);
    return std::fabs(Vector().CrossMul(p - StartPoint)) / length;
}

double TVLine2D::LineDistanceTo(const TPoint2D& p, double& t) const {
    t = CalcParamByPointProjection(p);
    return p.DistanceTo(EvalPoint(t));
}

bool TVLine2D::IsPointOnSegLine(const TPoint2D& p, double tol) const {
    return TMathUtils::FloatEquals(SegmentDistanceTo(p), 0.0, tol);
}

bool TVLine2D::IsPointNearBySegment(const TPoint2D& p, double tol, double& dist, TPoint2D& nearPt) const {
    double t = 0.0;
    dist = SegmentDistanceTo(p, t);
    if (!(dist < tol)) return false;
    nearPt = t <= 0.0 ? StartPoint : (t >= 1.0 ? EndPoint : EvalPoint(t));
    return true;
}

bool TVLine2D::CalculateY(double x, double& y, double& t) const { return SolveAt(*this, 0, x, y, t); }

bool TVLine2D::CalculateX(double y, double& x, double& t) const { return SolveAt(*this, 1, y, x, t); }

TPoint2D TVLine2D::PointOfLineAtY(const TPoint2D& p, double& t, int digits) const {
    return PointOfLineAt(*this, p, t, digits, 1);
}

TPoint2D TVLine2D::PointOfLineAtX(const TPoint2D& p, double& t, int digits) const {
    return PointOfLineAt(*this, p, t, digits, 0);
}

void TVLine2D::WriteToFile(std::ostream& f, std::string_view color, bool highPrecision) const {
    WriteDumpText(f, DumpColor(color));
    WriteDumpText(f, " (" + FormatDumpPoint(StartPoint, highPrecision) + ", " + FormatDumpPoint(EndPoint, highPrecision) + ")");
}

}  // namespace vornalgo
