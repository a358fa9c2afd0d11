/*
 * Tests the cubic and quadratic solvers by known equations and by independent checks. Cubic
 * results pass through Roots, which also verifies the returned count, and are then judged in three
 * ways: against a table, against bisection and the discriminant, and against roots from which the
 * coefficients were built. Expected roots are distinct and ascending for the cubic. The quadratic
 * reports two values in order, equal ones for a double or linear root.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/Numeric.h"

namespace vornalgo {
namespace {

// CubicRoot appends to the list it is given, so the count matches the list size just because the
// list starts empty.
TList<double> Roots(double a, double b, double c, double d) {
    TList<double> roots;
    const int count = TNumeric::CubicRoot(a, b, c, d, roots);
    EXPECT_EQ(count, roots.Count());
    return roots;
}

void ExpectRoots(const TList<double>& roots, std::vector<double> expected) {
    // The assertion leaves this helper before the loop could index past the shorter list; it does
    // not end the calling test.
    ASSERT_EQ(roots.Count(), static_cast<int>(expected.size()));
    // The bound is absolute near zero and relative for large roots: for 1e6 it allows about 1e-6.
    for (int i = 0; i < roots.Count(); ++i) { EXPECT_NEAR(roots[i], expected[i], 1e-12 * (1 + std::fabs(expected[i]))); }
}

TEST(CubicRoot, TableOfEquations) {
    ExpectRoots(Roots(0, 1, -3, 2), {1, 2});  // no cubic term: the quadratic is solved
    ExpectRoots(Roots(0, 0, 2, -1), {0.5});
    ExpectRoots(Roots(1, -6, 11, -6), {1, 2, 3});
    ExpectRoots(Roots(2, -12, 22, -12), {1, 2, 3});
    ExpectRoots(Roots(1, -4, 5, -2), {1, 2});  // (x - 1)^2 (x - 2): the double root once
    ExpectRoots(Roots(1, -3, 3, -1), {1});     // (x - 1)^3
    ExpectRoots(Roots(1, 0, 0, 0), {0});
    ExpectRoots(Roots(1, 0, 0, -8), {2});
    ExpectRoots(Roots(1, 0, 1, 0), {0});
    ExpectRoots(Roots(-1, 0, 0, 1e-30), {std::cbrt(1e-30)});
    // A leading coefficient of 1e-9 is still a cubic, because the other coefficients are equally
    // small; an absolute cut-off would drop the term.
    ExpectRoots(Roots(1e-9, -6e-9, 11e-9, -6e-9), {1, 2, 3});
    // This is (x - 1)(x + 1)(x - 1e6), so roots of very different size must all survive.
    ExpectRoots(Roots(1, -1e6, -1, 1e6), {-1, 1, 1e6});
    EXPECT_TRUE(Roots(0, 0, 0, 0).IsEmpty());  // every t solves it: no root is named
    EXPECT_TRUE(Roots(0, 0, 0, 3).IsEmpty());
    EXPECT_TRUE(Roots(0, 1, 0, 1).IsEmpty());
    // NaN or infinite coefficients give an empty list instead of NaN roots.
    EXPECT_TRUE(Roots(std::nan(""), 1, 2, 3).IsEmpty());
    EXPECT_TRUE(Roots(1, std::numeric_limits<double>::infinity(), 2, 3).IsEmpty());
    TList<double> roots({42.0});
    EXPECT_EQ(TNumeric::CubicRoot(1, -6, 11, -6, roots), 3);
    EXPECT_EQ(roots[0], 42.0);  // appended, not cleared
    EXPECT_EQ(roots.Count(), 4);
}

// The real roots found independently: sign changes on a fine grid, then bisection.
std::vector<double> BisectionRoots(double a, double b, double c, double d) {
    const auto f = [&](double x) { return ((a * x + b) * x + c) * x + d; };
    // Cauchy's bound: no root is larger in magnitude than this. For 1, -6, 11, -6 it is 1 + 11 =
    // 12, so the grid spans -12 to 12. The leading coefficient must not be zero.
    const double bound = 1 + std::max({std::fabs(b / a), std::fabs(c / a), std::fabs(d / a)});
    std::vector<double> roots;
    constexpr int kSteps = 20000;
    double previous = -bound;
    for (int i = 1; i <= kSteps; ++i) {
        const double x = -bound + 2 * bound * i / kSteps;
        // Two roots inside one grid step leave no sign change and go unnoticed, so this list may
        // be incomplete: a root found here must exist, but one missing here proves nothing. A
        // value of exactly 0 counts as not negative, so a root on a grid point is found once.
        if ((f(previous) < 0) != (f(x) < 0)) {
            double lo = previous, hi = x;
            // The half whose ends differ in sign is kept; 200 halvings are more than enough to
            // reach neighbouring doubles.
            for (int k = 0; k < 200; ++k) {
                const double mid = 0.5 * (lo + hi);
                ((f(mid) < 0) == (f(lo) < 0) ? lo : hi) = mid;
            }
            roots.push_back(0.5 * (lo + hi));
        }
        previous = x;
    }
    return roots;
}

TEST(CubicRoot, AgreesWithBisectionOracleAndDiscriminantOnRandomCubics) {
    std::mt19937 random(31);
    std::uniform_real_distribution<double> coefficient(-10, 10);
    int threeRoots = 0;
    for (int i = 0; i < 3000; ++i) {
        const double a = coefficient(random), b = coefficient(random), c = coefficient(random), d = coefficient(random);
        const TList<double> roots = Roots(a, b, c, d);
        for (int k = 1; k < roots.Count(); ++k) { EXPECT_LT(roots[k - 1], roots[k]); }
        for (double r : roots) {
            // The sum of the term sizes measures the rounding error of evaluating the cubic. For
            // 1, -6, 11, -6 at r = 1 it is 24, so a residual up to 2.4e-12 passes.
            const double scale = std::fabs(a * r * r * r) + std::fabs(b * r * r) + std::fabs(c * r) + std::fabs(d);
            EXPECT_LE(std::fabs(((a * r + b) * r + c) * r + d), 1e-13 * scale) << "case " << i;
        }
        for (double expected : BisectionRoots(a, b, c, d)) {
            // A root close to another is ill-conditioned: its error grows as the slope there shrinks.
            const double slope = std::fabs((3 * a * expected + 2 * b) * expected + c);
            const double allowed = 1e-9 * (1 + std::fabs(expected)) + 1e-13 * (std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d)) *
                                                                          std::pow(1 + std::fabs(expected), 3) / slope;
            const bool matched = std::any_of(roots.begin(), roots.end(), [&](double r) { return std::fabs(r - expected) <= allowed; });
            EXPECT_TRUE(matched) << "case " << i << " misses " << expected;
        }
        // Three distinct real roots exactly when the discriminant is positive.
        const double discriminant = 18 * a * b * c * d - 4 * b * b * b * d + b * b * c * c - 4 * a * c * c * c - 27 * a * a * d * d;
        // For 1, -6, 11, -6 the discriminant is 7128 - 5184 + 4356 - 5324 - 972 = 4, hence three
        // roots. Values near zero are skipped because rounding could decide their sign.
        if (std::fabs(discriminant) > 1e-6) { EXPECT_EQ(roots.Count(), discriminant > 0 ? 3 : 1) << "case " << i; }
        threeRoots += roots.Count() == 3;
    }
    // Guards against a sample in which the case of three roots hardly occurs.
    EXPECT_GT(threeRoots, 100);
}

TEST(CubicRoot, RecoversGivenRootsOverWideScales) {
    std::mt19937 random(77);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> exponent(-6, 6);
    for (int i = 0; i < 2000; ++i) {
        const double scale = std::pow(10.0, exponent(random));
        std::vector<double> given = {unit(random) * scale, unit(random) * scale, unit(random) * scale};
        std::sort(given.begin(), given.end());
        // Close roots are skipped: they move strongly with tiny coefficient errors, so the fixed
        // bound below would not hold for them.
        if (given[1] - given[0] < 1e-2 * scale || given[2] - given[1] < 1e-2 * scale) continue;
        const double lead = unit(random) * 100 + 0.5;
        // Vieta's formulas turn the roots into coefficients: 1, 2, 3 with lead 1 give -6, 11, -6.
        // The lead may be negative, which must not reverse the order of the result.
        const double b = -lead * (given[0] + given[1] + given[2]);
        const double c = lead * (given[0] * given[1] + given[1] * given[2] + given[0] * given[2]);
        const double d = -lead * given[0] * given[1] * given[2];
        const TList<double> roots = Roots(lead, b, c, d);
        ASSERT_EQ(roots.Count(), 3) << "case " << i;
        for (int k = 0; k < 3; ++k) { EXPECT_NEAR(roots[k], given[k], 1e-8 * scale) << "case " << i; }
    }
}

TEST(QuadraticEquation, RootsInOrderAndLowerDegrees) {
    struct Case {
        double a, b, c;
        bool solvable;
        double x1, x2;
    };
    // The rows with 1e200 and 1e-200 would overflow or underflow in b*b unless the coefficients
    // are scaled. For 1, 1e9, 1 the term b*b - 4 rounds to 1e18, so the textbook formula gives 0
    // for the small root instead of -1e-9.
    const Case cases[] = {
        {1, -3, 2, true, 1, 2},      {-1, 3, -2, true, 1, 2},   {0, 2, -1, true, 0.5, 0.5}, {1, 2, 1, true, -1, -1},
        {1, 0, 1, false, 0, 0},      {0, 0, 0, false, 0, 0},    {0, 0, 1, false, 0, 0},     {1, 0, 0, true, 0, 0},
        {1e200, -3e200, 2e200, true, 1, 2}, {1e-200, -3e-200, 2e-200, true, 1, 2},
        {1, 1e9, 1, true, -1e9, -1e-9},
    };
    for (const Case& c : cases) {
        double x1 = -99, x2 = -99;
        ASSERT_EQ(TMathUtils::CalcQuadraticEquation(c.a, c.b, c.c, x1, x2), c.solvable) << c.a << " " << c.b << " " << c.c;
        if (!c.solvable) {
            // An equation without an answer must leave the outputs as they were.
            EXPECT_EQ(x1, -99.0);
            continue;
        }
        EXPECT_NEAR(x1, c.x1, 1e-15 * (1 + std::fabs(c.x1)));
        EXPECT_NEAR(x2, c.x2, 1e-15 * (1 + std::fabs(c.x2)));
    }
    double x1 = -99, x2 = -99;
    EXPECT_FALSE(TMathUtils::CalcQuadraticEquation(std::nan(""), 1, 1, x1, x2));
    EXPECT_EQ(x1, -99.0);
}

}  // namespace
}  // namespace vornalgo
