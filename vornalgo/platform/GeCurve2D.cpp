/*
 * Supplies the behaviour shared by all curves, built on the virtual Nearest, AreaTerm,
 * AppendSamples and HasPoints, and then the straight segment. The public queries check their
 * arguments or the presence of points first and then hand over to those virtuals. Parameters found
 * by ParamOf and IsOn pass through SnapToEnds, so a point close to an end reports exactly that
 * end's parameter.
 */
#include "vornalgo/platform/GeCurve2D.h"

#include <algorithm>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeCurveShared.h"

namespace vornalgo {

namespace {

// t, or the parameter of the end it lies on within tol (the start first, so a closed curve gives 0).
double SnapToEnds(const TGeCurve2D& curve, double t, const TGeTolerance& tol) {
    const TPoint2D foot = curve.PointAt(t);
    if (foot.DistanceTo(curve.StartPoint()) <= tol.EqualPoint) return 0.0;
    if (foot.DistanceTo(curve.EndPoint()) <= tol.EqualPoint) return curve.EndParam();
    return t;
}

}  // namespace

std::unique_ptr<TGeCurve2D> TGeCurve2D::CloneCurve() const {
    std::unique_ptr<TGeObject> copy = Clone();
    auto* curve = dynamic_cast<TGeCurve2D*>(copy.get());
    VORNALGO_ASSERT(curve != nullptr);
    // Ownership is released only after the cast has been checked, so the copy has an owner until
    // then.
    copy.release();
    return std::unique_ptr<TGeCurve2D>(curve);
}

double TGeCurve2D::ParamOf(const TPoint2D& p, const TGeTolerance& tol) const {
    (void)StartPoint();  // a curve without points throws here
    double param = 0.0;
    // Nearest may only run on a curve with points, which the call to StartPoint has ensured.
    Nearest(p, param);
    return SnapToEnds(*this, param, tol);
}

bool TGeCurve2D::IsOn(const TPoint2D& p, double& param, const TGeTolerance& tol) const {
    if (!HasPoints()) return false;
    double nearest = 0.0;
    // The negated comparison also rejects a NaN distance, and param is still untouched at this
    // point.
    if (!(Nearest(p, nearest) <= tol.EqualPoint)) return false;
    param = SnapToEnds(*this, nearest, tol);
    return true;
}

int TGeCurve2D::GetSamplePoints(double chordTol, TDynPoints2D& points) const {
    // Written as a negation so that NaN fails too, and placed before the clear so that a throw
    // leaves the caller's points intact.
    if (!(chordTol > 0.0)) throw EParamError("[Error] TGeCurve2D.GetSamplePoints: 弦高容差必须大于0");
    points.clear();
    AppendSamples(chordTol, points, nullptr);
    return static_cast<int>(points.size());
}

int TGeCurve2D::GetSamplePoints(double chordTol, TDynPoints2D& points, std::vector<double>& params) const {
    if (!(chordTol > 0.0)) throw EParamError("[Error] TGeCurve2D.GetSamplePoints: 弦高容差必须大于0");
    points.clear();
    params.clear();
    AppendSamples(chordTol, points, &params);
    return static_cast<int>(points.size());
}

bool TGeCurve2D::IsClockwise() const {
    if (!HasPoints()) return false;
    // The cross product adds the closing chord from end to start. For a line the two terms cancel
    // to 0, so it is not clockwise.
    return AreaTerm() + 0.5 * EndPoint().CrossMul(StartPoint()) < 0.0;
}

bool TGeCurve2D::GetIsClosed(const TGeTolerance& tol) const {
    return HasPoints() && StartPoint().Equals(EndPoint(), tol.EqualPoint);
}

TPoint2D TPointOnCurve2D::Point() const {
    VORNALGO_ASSERT(Curve != nullptr);
    return Curve->PointAt(Param);
}

double TGeLine2D::Length() const { return GetDirection().Mag(); }

TPoint2D TGeLine2D::PointAt(double t) const { return ToLine2D().EvalPoint(t); }

double TGeLine2D::ParamOf(const TPoint2D& p, const TGeTolerance& tol) const {
    // The foot is taken on the unbounded line, so the result may lie outside [0, 1]; only a foot
    // near an end is snapped.
    return SnapToEnds(*this, ToLine2D().ParamOfPoint(p), tol);
}

std::unique_ptr<TGeCurve2D> TGeLine2D::GetSubCurve(double from, double to) const {
    ge_curve_detail::ClampSubRange(from, to, 1);
    return std::make_unique<TGeLine2D>(PointAt(from), PointAt(to));
}

void TGeLine2D::Reverse() { std::swap(FStart, FEnd); }

double TGeLine2D::Nearest(const TPoint2D& p, double& param) const {
    return ge_curve_detail::SegmentNearest(FStart, FEnd, p, param);
}

double TGeLine2D::AreaTerm() const { return 0.5 * FStart.CrossMul(FEnd); }

void TGeLine2D::AppendSamples(double, TDynPoints2D& points, std::vector<double>* params) const {
    points.push_back(FStart);
    points.push_back(FEnd);
    if (params != nullptr) params->insert(params->end(), {0.0, 1.0});
}

}  // namespace vornalgo
