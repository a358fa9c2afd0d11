#include "vornalgo/algorithms/TaloType/lines/ArcSampling.h"

#include <cmath>
#include <string>

#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo::arc_sampling {

namespace {

void Require(bool sound, const char* owner) {
    if (!sound) throw EParamError(std::string("[Error] ") + owner + ".SampleToPolyline: 参数错误");
}

// A piece count as an integer; more than kMaxPieces (or an infinite count) is kMaxPieces. NaN comes only from
// a sweep of 0 at a step of 0, which needs no piece.
int Bounded(double pieces, TRounding rounding) {
    if (std::isnan(pieces)) return 0;
    return pieces <= kMaxPieces ? ToInt32(pieces, rounding) : kMaxPieces;
}

}  // namespace

int ChordPieces(double sweep, double radius, double chordHeight, const char* owner) {
    Require(radius > 0.0 && std::isfinite(radius) && chordHeight > 0.0 && chordHeight <= 2 * radius, owner);
    // A chord height far below the radius rounds the step to 0: the count is then infinite, so bounded.
    const double angleStep = 2 * std::acos(1 - chordHeight / radius);
    return Bounded(std::fabs(sweep) / angleStep, rdCeil);
}

void RequireFinite(std::initializer_list<TPoint2D> points, double radius, const char* owner) {
    bool finite = std::isfinite(radius);
    for (const TPoint2D& p : points) finite = finite && TPoint2DUtils::IsFinite(p);
    Require(finite, owner);
}

int StepPieces(double step, TRounding rounding, const char* owner) {
    Require(step > 0.0 && std::isfinite(step), owner);
    return Bounded(1 / step, rounding);
}

}  // namespace vornalgo::arc_sampling
