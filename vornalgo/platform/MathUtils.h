#pragma once
// Tolerant number tests of the data-structure package (TMathUtils) and the runtime's three-way comparison of
// Doubles with an epsilon (CompareValue, SameValue, IsZero).
//
// Two numbers are equal when they differ by at most the tolerance, else one is less and the other greater;
// a difference of exactly the tolerance is equal. TMathUtils takes a tolerance of 0 as exact; the runtime's
// comparisons take an epsilon of 0 as max(min(|a|, |b|) * 1e-12, 1e-12) (1e-12 for IsZero). NaN equals nothing.

#include <type_traits>

#include "vornalgo/platform/FloatCompare.h"

namespace vornalgo {

class TMathUtils {
public:
    /// |a - b| <= tol.
    [[nodiscard]] static bool FloatEquals(double a, double b, double tol) { return fEqual(a, b, tol); }
    /// a lies below b by more than tol.
    [[nodiscard]] static bool FloatLess(double a, double b, double tol) { return fSmall(a, b, tol); }
    /// a lies above b by more than tol.
    [[nodiscard]] static bool FloatGreater(double a, double b, double tol) { return fGreat(a, b, tol); }
    /// a does not lie above b by more than tol.
    [[nodiscard]] static bool FloatLessEquals(double a, double b, double tol) { return !FloatGreater(a, b, tol); }
    /// a does not lie below b by more than tol.
    [[nodiscard]] static bool FloatGreaterEquals(double a, double b, double tol) { return !FloatLess(a, b, tol); }
    /// -1 when a lies below b by more than tol, +1 when it lies above (or either is NaN), 0 when FloatEquals.
    [[nodiscard]] static int CompareFloat(double a, double b, double tol) {
        if (FloatLess(a, b, tol)) return -1;
        return FloatEquals(a, b, tol) ? 0 : 1;
    }

    /// min <= value <= max, exactly; an end is excluded when its flag is False.
    [[nodiscard]] static bool IsInRange(double value, double min, double max, bool includeMin, bool includeMax);
    /// The same with ends widened by tol: an included end admits values down to (up to) tol beyond it; an
    /// excluded end needs the value to lie inside by more than tol.
    [[nodiscard]] static bool IsInFloatRange(double value, double min, double max, bool includeMin, bool includeMax,
                                             double tol);
    /// The angle lies, within tol (radians), on the counter-clockwise sweep from startAngle to endAngle, which
    /// may pass through 0; all three are taken modulo 2*pi. Equal start and end angles (after that) stand for
    /// the whole circle, as the start and end of a full-circle arc do.
    [[nodiscard]] static bool IsInFloatCircleRange(double angle, double startAngle, double endAngle, double tol);

    /// index + step modulo count, in 0 .. count - 1, for any index and step. Throws EParamError when count is
    /// not above 0.
    [[nodiscard]] static int CycInc(int index, int step, int count);
    /// value + step brought by whole periods into [0, period). Throws EParamError when period is not above 0
    /// (or NaN); a non-finite value + step gives NaN. Chosen over the integer form as soon as one argument is
    /// a floating-point number.
    template <typename V, typename S, typename P>
        requires(std::is_arithmetic_v<V> && std::is_arithmetic_v<S> && std::is_arithmetic_v<P> &&
                 (std::is_floating_point_v<V> || std::is_floating_point_v<S> || std::is_floating_point_v<P>))
    [[nodiscard]] static double CycInc(V value, S step, P period) {
        return CycIncReal(static_cast<double>(value), static_cast<double>(step), static_cast<double>(period));
    }
    /// The cyclic distance of a and b on the period [min, max): the shorter way round, in [0, (max - min) / 2].
    /// Throws EParamError when max is not above min.
    [[nodiscard]] static double CycDist(double a, double b, double min, double max);
    /// Distance from value to the range between end1 and end2 (in either order); 0 inside the range or within
    /// tol of it.
    [[nodiscard]] static double DistToRange(double value, double end1, double end2, double tol);
    /// True when a*x^2 + b*x + c = 0 has a real root; then x1 <= x2 are the roots (equal for a double root).
    /// With a = 0 the linear equation is solved (x1 = x2 = -c / b); with a = b = 0 there is no root (also when
    /// c = 0: an equation without unknown names no root). False for a non-finite coefficient; x1, x2 are then
    /// untouched.
    static bool CalcQuadraticEquation(double a, double b, double c, double& x1, double& x2);

private:
    static double CycIncReal(double value, double step, double period);
};

/// The runtime's comparison: 0 when |a - b| <= epsilon (epsilon 0: max(min(|a|, |b|) * 1e-12, 1e-12)),
/// -1 when a < b, +1 otherwise (NaN included).
[[nodiscard]] int CompareValue(double a, double b, double epsilon = 0.0);
/// CompareValue(a, b, epsilon) = 0.
[[nodiscard]] bool SameValue(double a, double b, double epsilon = 0.0);
/// |a| <= epsilon (epsilon 0: 1e-12). NaN is not zero.
[[nodiscard]] bool IsZero(double a, double epsilon = 0.0);

}  // namespace vornalgo
