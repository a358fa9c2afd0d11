#include "vornalgo/platform/PolynomialRoots.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vornalgo::polynomial {

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
// A guard only: the splits pin any bracket of doubles within a few hundred steps, Newton steps far sooner.
constexpr int kMaxSolveSteps = 1000;

// Bound of the rounding error of Horner's evaluation at x (2n units of roundoff on the sum of the absolute
// terms, doubled for the error already in the coefficients and in x).
double EvaluationError(const TPolynomial& polynomial, double x) {
    const double magnitude = std::fabs(x);
    double sum = 0.0;
    for (int k = polynomial.Degree; k >= 0; --k) sum = sum * magnitude + std::fabs(polynomial.Coefficients[k]);
    return 4.0 * (polynomial.Degree + 1) * kEpsilon * sum;
}

bool IsZeroAt(const TPolynomial& polynomial, double x, double value) {
    return std::isfinite(value) && std::fabs(value) <= EvaluationError(polynomial, x);
}

TPolynomial Derivative(const TPolynomial& polynomial) {
    TPolynomial derivative;
    derivative.Degree = polynomial.Degree - 1;
    for (int k = 1; k <= polynomial.Degree; ++k) derivative.Coefficients[k - 1] = k * polynomial.Coefficients[k];
    return derivative;
}

// Scaled by a power of two so that the largest coefficient lies in [0.5, 1): exact, the same roots, and
// squares of coefficients cannot overflow.
TPolynomial Normalised(const TPolynomial& polynomial) {
    double largest = 0.0;
    for (int k = 0; k <= polynomial.Degree; ++k) largest = std::max(largest, std::fabs(polynomial.Coefficients[k]));
    int exponent = 0;
    std::frexp(largest, &exponent);
    TPolynomial scaled = polynomial;
    for (int k = 0; k <= polynomial.Degree; ++k) scaled.Coefficients[k] = std::ldexp(polynomial.Coefficients[k], -exponent);
    return scaled;
}

// b^2 - a*c with one rounding (Kahan): the sign of a discriminant decides between two roots and none.
double AccurateDiscriminant(double a, double b, double c) {
    const double product = a * c;
    const double productError = std::fma(-a, c, product);
    return std::fma(b, b, -product) + productError;
}

int KeepInRange(const double* candidates, int count, double lo, double hi, std::array<double, kMaxDegree>& roots) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const double root = candidates[i];
        if (!std::isfinite(root) || root < lo || root > hi) continue;
        if (kept > 0 && roots[kept - 1] == root) continue;
        roots[kept++] = root;
    }
    return kept;
}

int LinearRoot(const TPolynomial& polynomial, double lo, double hi, std::array<double, kMaxDegree>& roots) {
    const double root = -polynomial.Coefficients[0] / polynomial.Coefficients[1];
    return KeepInRange(&root, 1, lo, hi, roots);
}

int QuadraticRoots(const TPolynomial& polynomial, double lo, double hi, std::array<double, kMaxDegree>& roots) {
    const double c0 = polynomial.Coefficients[0];
    const double c1 = polynomial.Coefficients[1];
    const double c2 = polynomial.Coefficients[2];
    const double vertex = -c1 / (2.0 * c2);
    if (IsZeroAt(polynomial, vertex, polynomial.Evaluate(vertex))) return KeepInRange(&vertex, 1, lo, hi, roots);
    const double discriminant = AccurateDiscriminant(4.0 * c2, c1, c0);
    if (discriminant < 0.0) return 0;
    if (discriminant == 0.0) return KeepInRange(&vertex, 1, lo, hi, roots);
    // The root of larger magnitude from the sum without cancellation, the other from the product of the roots.
    const double q = -0.5 * (c1 + std::copysign(std::sqrt(discriminant), c1));
    double candidates[2] = {q / c2, c0 / q};
    if (candidates[0] > candidates[1]) std::swap(candidates[0], candidates[1]);
    return KeepInRange(candidates, 2, lo, hi, roots);
}

// The point at which a bracket is halved: zero when it lies inside, else the middle, or the geometric middle
// while one end is more than four times as far from zero as the other, so that a bracket spanning many orders
// of magnitude (up to a wide root bound) shrinks by orders of magnitude at each step.
double SplitPoint(double left, double right) {
    if (left < 0.0 && right > 0.0) return 0.0;
    const double near = std::max(std::min(std::fabs(left), std::fabs(right)), std::numeric_limits<double>::min());
    const double far = std::max(std::fabs(left), std::fabs(right));
    if (far <= 4.0 * near) return 0.5 * left + 0.5 * right;
    const double middle = std::sqrt(near) * std::sqrt(far);
    return right > 0.0 ? middle : -middle;
}

// The one root in (a, b) of a polynomial that is monotone there and changes sign: Newton steps while they stay
// inside the bracket and the bracket keeps halving at least every second step, else a split of the bracket.
double SolveMonotone(const TPolynomial& polynomial, const TPolynomial& derivative, double a, double b, double valueAtA) {
    double below = valueAtA < 0.0 ? a : b;  // the bracket end where the value is negative
    double above = valueAtA < 0.0 ? b : a;
    double x = SplitPoint(std::min(a, b), std::max(a, b));
    double lastWidth = std::numeric_limits<double>::infinity();
    double widthBeforeLast = lastWidth;
    for (int i = 0; i < kMaxSolveSteps; ++i) {
        const double value = polynomial.Evaluate(x);
        if (value == 0.0) return x;
        (value < 0.0 ? below : above) = x;
        const double left = std::min(below, above);
        const double right = std::max(below, above);
        const double width = right - left;
        const double newton = x - value / derivative.Evaluate(x);
        double next = newton;
        if (!(newton > left && newton < right && width <= 0.5 * widthBeforeLast)) {
            next = SplitPoint(left, right);
            if (next <= left || next >= right) return x;
        }
        widthBeforeLast = lastWidth;
        lastWidth = width;
        if (std::fabs(next - x) <= 2.0 * kEpsilon * std::fabs(next)) return next;
        x = next;
    }
    return x;
}

// Degree 3 and above: the roots of the derivative split [lo, hi] into pieces on which the polynomial is
// monotone, so each piece holds at most one root, found where the sign changes; a piece end where the value is
// zero within rounding is a root (a multiple one at a turning point).
int HigherRoots(const TPolynomial& polynomial, double lo, double hi, std::array<double, kMaxDegree>& roots) {
    const TPolynomial derivative = Derivative(polynomial);
    std::array<double, kMaxDegree> turning{};
    const int turningCount = RealRoots(derivative, lo, hi, turning);

    std::array<double, kMaxDegree + 1> ends{};
    int endCount = 0;
    ends[endCount++] = lo;
    for (int i = 0; i < turningCount; ++i)
        if (turning[i] > lo && turning[i] < hi) ends[endCount++] = turning[i];
    ends[endCount++] = hi;

    std::array<double, kMaxDegree + 1> values{};
    std::array<bool, kMaxDegree + 1> isRoot{};
    for (int i = 0; i < endCount; ++i) {
        values[i] = polynomial.Evaluate(ends[i]);
        isRoot[i] = IsZeroAt(polynomial, ends[i], values[i]);
    }

    int count = 0;
    for (int i = 0; i < endCount; ++i) {
        if (isRoot[i]) {
            if (count == 0 || roots[count - 1] != ends[i]) roots[count++] = ends[i];
            continue;
        }
        if (i + 1 < endCount && !isRoot[i + 1] && (values[i] < 0.0) != (values[i + 1] < 0.0))
            roots[count++] = SolveMonotone(polynomial, derivative, ends[i], ends[i + 1], values[i]);
    }
    return count;
}

}  // namespace

TPolynomial TPolynomial::FromCoefficients(const double* coefficients, int count) {
    TPolynomial polynomial;
    for (int k = 0; k < count && k <= kMaxDegree; ++k) {
        polynomial.Coefficients[k] = coefficients[k];
        if (coefficients[k] != 0.0) polynomial.Degree = k;
    }
    return polynomial;
}

double TPolynomial::Evaluate(double x) const {
    double value = 0.0;
    for (int k = Degree; k >= 0; --k) value = value * x + Coefficients[k];
    return value;
}

int RealRoots(const TPolynomial& polynomial, double lo, double hi, std::array<double, kMaxDegree>& roots) {
    if (polynomial.Degree < 1 || !(lo <= hi)) return 0;
    for (int k = 0; k <= polynomial.Degree; ++k)
        if (!std::isfinite(polynomial.Coefficients[k])) return 0;
    const TPolynomial scaled = Normalised(polynomial);
    switch (scaled.Degree) {
        case 1: return LinearRoot(scaled, lo, hi, roots);
        case 2: return QuadraticRoots(scaled, lo, hi, roots);
        default: return HigherRoots(scaled, lo, hi, roots);
    }
}

double RootBound(const TPolynomial& polynomial) {
    const int degree = polynomial.Degree;
    const double leading = polynomial.Coefficients[degree];
    double largest = 0.0;
    for (int k = 1; k <= degree; ++k) {
        double ratio = std::fabs(polynomial.Coefficients[degree - k] / leading);
        if (k == degree) ratio *= 0.5;
        largest = std::max(largest, std::pow(ratio, 1.0 / k));
    }
    const double bound = 2.0 * largest * (1.0 + 1e-9);
    return std::isfinite(bound) ? std::max(bound, 1.0) : std::numeric_limits<double>::max();
}

}  // namespace vornalgo::polynomial
