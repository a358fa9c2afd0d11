/*
 * Folds angles, indices and values into a period, tests numbers against ranges and each other, and
 * solves quadratics through the polynomial root finder. The cyclic functions on doubles share
 * WrapIntoPeriod, so their later comparisons work on values already in [0, period). The tolerant
 * range tests build on the header's FloatLess and FloatGreater, while CompareValue and IsZero
 * bring their own resolution for an epsilon of 0. No state is kept between calls.
 */
#include "vornalgo/platform/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/PolynomialRoots.h"

namespace vornalgo {

namespace {

// The runtime's resolution for an epsilon of 0.
constexpr double kDefaultResolution = 1e-12;

// value brought into [0, period) by whole periods; period > 0.
double WrapIntoPeriod(double value, double period) {
    double wrapped = std::fmod(value, period);  // exact, in (-period, period)
    // fmod keeps the sign of value: -1 with period 4 leaves -1, which becomes 3 here.
    if (wrapped < 0.0) wrapped += period;
    // A tiny negative remainder rounds up to the period itself, which stands for 0.
    if (wrapped >= period) wrapped = 0.0;
    return wrapped + 0.0;  // no negative zero
}

}  // namespace

bool TMathUtils::IsInRange(double value, double min, double max, bool includeMin, bool includeMax) {
    const bool aboveMin = includeMin ? value >= min : value > min;
    const bool belowMax = includeMax ? value <= max : value < max;
    return aboveMin && belowMax;
}

bool TMathUtils::IsInFloatRange(double value, double min, double max, bool includeMin, bool includeMax, double tol) {
    const bool aboveMin = includeMin ? FloatGreaterEquals(value, min, tol) : FloatGreater(value, min, tol);
    const bool belowMax = includeMax ? FloatLessEquals(value, max, tol) : FloatLess(value, max, tol);
    return aboveMin && belowMax;
}

bool TMathUtils::IsInFloatCircleRange(double angle, double startAngle, double endAngle, double tol) {
    const double start = WrapIntoPeriod(startAngle, kTwoPi);
    const double end = WrapIntoPeriod(endAngle, kTwoPi);
    if (start == end) return true;
    // Measuring from start removes the special case of a sweep through 0: from 3*pi/2 to pi/2 the
    // sweep is pi, and angle 0 has offset pi/2, inside it.
    const double sweep = WrapIntoPeriod(end - start, kTwoPi);
    const double offset = WrapIntoPeriod(WrapIntoPeriod(angle, kTwoPi) - start, kTwoPi);
    // An angle just short of start has an offset near 2*pi, not a small negative one, so the
    // second test supplies the tolerance on that side.
    return offset <= sweep + tol || offset >= kTwoPi - tol;
}

int TMathUtils::CycInc(int index, int step, int count) {
    if (count <= 0) throw EParamError("[Error] TMathUtils.CycInc: 参数错误");
    // Added in 64 bits because index + step can overflow int. The remainder keeps the sum's sign:
    // 0 - 1 with count 5 gives -1, then 4.
    const std::int64_t sum = (static_cast<std::int64_t>(index) + step) % count;
    return static_cast<int>(sum < 0 ? sum + count : sum);
}

double TMathUtils::CycIncReal(double value, double step, double period) {
    if (!(period > 0.0)) throw EParamError("[Error] TMathUtils.CycInc: 参数错误");
    const double sum = value + step;
    if (!std::isfinite(sum)) return std::nan("");
    return WrapIntoPeriod(sum, period);
}

double TMathUtils::CycDist(double a, double b, double min, double max) {
    const double period = max - min;
    if (!(period > 0.0)) throw EParamError("[Error] TMathUtils.CycDist: 参数错误");
    const double apart = WrapIntoPeriod(std::fabs(a - b), period);
    // With period 10, the values 1 and 9 are 8 apart directly but 2 apart across the end.
    return std::min(apart, period - apart);
}

double TMathUtils::DistToRange(double value, double end1, double end2, double tol) {
    const double low = std::min(end1, end2);
    const double high = std::max(end1, end2);
    if (FloatLess(value, low, tol)) return low - value;
    if (FloatGreater(value, high, tol)) return value - high;
    return 0.0;
}

bool TMathUtils::CalcQuadraticEquation(double a, double b, double c, double& x1, double& x2) {
    // Lowest power first; the degree follows the last non-zero coefficient, so a = 0 leads to the
    // linear solver.
    const double coefficients[] = {c, b, a};
    const auto polynomial = polynomial::TPolynomial::FromCoefficients(coefficients, 3);
    std::array<double, polynomial::kMaxDegree> roots{};
    const double infinity = std::numeric_limits<double>::infinity();
    const int count = polynomial::RealRoots(polynomial, -infinity, infinity, roots);
    if (count == 0) return false;
    x1 = roots[0];
    // A double root comes back once, so count is 1 and both outputs get roots[0].
    x2 = roots[count - 1];
    return true;
}

int CompareValue(double a, double b, double epsilon) {
    if (epsilon == 0.0) epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * kDefaultResolution, kDefaultResolution);
    if (std::fabs(a - b) <= epsilon) return 0;
    return a < b ? -1 : 1;
}

bool SameValue(double a, double b, double epsilon) { return CompareValue(a, b, epsilon) == 0; }

bool IsZero(double a, double epsilon) { return std::fabs(a) <= (epsilon == 0.0 ? kDefaultResolution : epsilon); }

}  // namespace vornalgo
