#pragma once
// Real roots of small polynomials, shared by the cubic and quadratic solvers and by the Bezier nearest-point
// search. Internal to the platform layer: hosts use TNumeric::CubicRoot and TMathUtils::CalcQuadraticEquation.

#include <array>

namespace vornalgo::polynomial {

inline constexpr int kMaxDegree = 5;

/// c[0] + c[1]*x + ... + c[Degree]*x^Degree. Degree -1 is the zero polynomial.
struct TPolynomial {
    std::array<double, kMaxDegree + 1> Coefficients{};
    int Degree = -1;

    /// From `count` coefficients, constant term first; exact zero leading coefficients are dropped.
    static TPolynomial FromCoefficients(const double* coefficients, int count);
    [[nodiscard]] double Evaluate(double x) const;
};

/// The real roots in [lo, hi] (infinite ends allowed for degree 2 and less), ascending and distinct; returns
/// their number, at most Degree. A root where the polynomial only touches zero (a multiple root) is reported
/// once when the value there is within the rounding error of its evaluation. The zero polynomial and
/// polynomials with non-finite coefficients have no roots.
int RealRoots(const TPolynomial& polynomial, double lo, double hi, std::array<double, kMaxDegree>& roots);

/// A bound on the magnitude of the real roots: every real root of a polynomial of degree 1 or more lies in
/// (-bound, bound) (Fujiwara's bound, widened, at least 1).
[[nodiscard]] double RootBound(const TPolynomial& polynomial);

}  // namespace vornalgo::polynomial
