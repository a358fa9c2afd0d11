/*
 * Solves small hand-made problems with TLinearProgramMethod::Solve and checks status, value and
 * solution, and in some tests the row vector w and the global run counters. The table test builds
 * its input with the helpers of LPCase.h, where a row is {b, a_1, ..., a_n} and X has n + 1
 * entries. Further tests cover input that must be refused, by an assertion for a wrong shape and
 * by EParamError for entries that are not finite. The last test is about TIntegerVec alone: its
 * index checks and which changes its copies share.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "LPCase.h"
#include "vornalgo/algorithms/UDualSimplex.h"

namespace vornalgo {
namespace {

using testing::Rows;
using testing::Senses;
using testing::Values;
using testing::Vector;

using TLPCase = testing::TTableCase;

class LPTableTest : public ::testing::TestWithParam<TLPCase> {};

// In PrimalStart both rows bind at the optimum: 1.6 + 2 * 1.2 = 4 and 3 * 1.6 + 1.2 = 6, which
// gives the value 2.8.
TEST_P(LPTableTest, StatusValueAndSolution) {
    const TLPCase& lp = GetParam();
    const TFloatMatrix a = Rows(lp.rows);
    const TIntegerVec senses = Senses(lp.senses);
    const TFloatVector c = Vector(lp.c);
    // Taken before the call, so that a write by the solver into the caller's matrix shows up in
    // the comparison below.
    const TFloatMatrix aBefore = a.Clone();
    TFloatVector x;
    // Starts as success, so a case that expects a failure passes only if the solver really sets
    // the status.
    TSimSolveStatus status = tsstSucceed;
    const double value = TLinearProgramMethod::Solve(a, senses, c, lp.maximise, x, status, false, lp.maxIter);
    EXPECT_EQ(status, lp.status);
    EXPECT_TRUE(a == aBefore);
    // Without an optimum the solver must hand back an empty X and the value 0, whatever it had
    // reached, so a caller can't mistake a partial result for a solution.
    if (lp.status != tsstSucceed) {
        EXPECT_EQ(x.GetSize(), 0);
        EXPECT_EQ(value, 0.0);
        return;
    }
    EXPECT_NEAR(value, lp.value, 1e-9);
    // A successful case has to state its X; this stops the test before the empty optional is used.
    ASSERT_TRUE(lp.x.has_value());
    ASSERT_EQ(x.GetSize(), static_cast<int>(lp.x->size()));
    // Entry 0 belongs to the b column and is 0 in the successful cases of the table; the variables
    // start at index 1.
    for (int j = 0; j < x.GetSize(); ++j) EXPECT_NEAR(x[j], (*lp.x)[static_cast<std::size_t>(j)], 1e-9) << "x" << j;
}

// Senses: -1 <=, +1 >=, 0 =.
INSTANTIATE_TEST_SUITE_P(
    Cases, LPTableTest,
    ::testing::Values(
        TLPCase{"PrimalStart", {{4, 1, 2}, {6, 3, 1}}, {-1, -1}, {1, 1}, true, tsstSucceed,
                std::vector<double>{0, 1.6, 1.2}, 2.8},
        TLPCase{"DualStart", {{1, 1}}, {1}, {1}, false, tsstSucceed, std::vector<double>{0, 1}, 1},
        TLPCase{"ZeroIsOptimal", {{3, 1, 1}, {2, 1, 0}}, {-1, -1}, {1, 1}, false, tsstSucceed,
                std::vector<double>{0, 0, 0}, 0},
        TLPCase{"Unbounded", {{1, 1, -1}}, {-1}, {1}, true, tsstUnSolved, std::nullopt, 0},
        TLPCase{"Equality", {{4, 2}}, {0}, {1}, false, tsstSucceed, std::vector<double>{0, 2}, 2},
        TLPCase{"EqualityMaximised", {{5, 1, 1}, {1, 1, -1}}, {0, 0}, {1, 2}, true, tsstSucceed,
                std::vector<double>{0, 3, 2}, 7},
        TLPCase{"TinyCoefficientIsZero", {{4, 1, 1e-11}}, {-1}, {1, 1e-11}, true, tsstSucceed,
                std::vector<double>{0, 4, 0}, 4},
        TLPCase{"OtherSenseIsAtMost", {{2, 1}}, {7}, {1}, true, tsstSucceed, std::vector<double>{0, 2}, 2},
        TLPCase{"MissingObjectiveEntries", {{2, 1, 1}}, {-1}, {1}, true, tsstSucceed, std::vector<double>{0, 2, 0}, 2},
        TLPCase{"Infeasible", {{1, 1}, {2, 1}}, {-1, 1}, {1}, true, tsstUnSolved, std::nullopt, 0},
        // The artificial bound is 70 here and binds; the true optimum lies beyond it.
        TLPCase{"BoundBeyondArtificial", {{1, 1, 0}, {60, 1, 0}, {60, 0, 1}}, {1, -1, -1}, {1, 1}, true, tsstSucceed,
                std::vector<double>{0, 60, 60}, 120},
        // Primal feasible once the artificial row has pivoted, but unbounded all the same.
        TLPCase{"UnboundedAfterArtificial", {{1, 1}}, {1}, {-1}, false, tsstUnSolved, std::nullopt, 0},
        TLPCase{"UnboundedMixedSigns", {{1, 1, 0}, {1, 1, -1}}, {1, -1}, {1, 1}, true, tsstUnSolved, std::nullopt, 0},
        // Bounded, but only at a sum of the variables far above the first artificial bound.
        TLPCase{"LargeOptimumThroughArtificial", {{1, 1, 0}, {5000, 1, 0}, {8000, 0, 1}}, {1, -1, -1}, {1, 1}, true,
                tsstSucceed, std::vector<double>{0, 5000, 8000}, 13000},
        TLPCase{"MinimiseWithGreaterRows", {{2, 1, 1}, {1, 1, -1}}, {1, 1}, {2, 1}, false, tsstSucceed,
                std::vector<double>{0, 1.5, 0.5},
                3.5},
        TLPCase{"NoPivotAllowedBeyondOne", {{4, 1, 2}, {6, 3, 1}}, {-1, -1}, {1, 1}, true, tsstMaxIter,
                std::nullopt, 0, 0},
        TLPCase{"OnePivotWithLimitZero", {{4, 1}}, {-1}, {1}, true, tsstSucceed, std::vector<double>{0, 4}, 4, 0},
        TLPCase{"TwoPivotsWithLimitOne", {{4, 1, 2}, {6, 3, 1}}, {-1, -1}, {1, 1}, true, tsstSucceed,
                std::vector<double>{0, 1.6, 1.2},
                2.8, 1}),
    [](const ::testing::TestParamInfo<TLPCase>& info) { return info.param.name; });

// The counters are global and keep growing over the tests of a process, so the checks compare them
// with their values from before the call.
TEST(LPStatisticsTest, PrimalAndDualRunsAreCounted) {
    TFloatVector x, w;
    TSimSolveStatus status = tsstUnSolved;
    const int primalRuns = SMCnt;
    const int dualRuns = DSMCnt;
    const double value = TLinearProgramMethod::Solve(Rows({{4, 1, 2}, {6, 3, 1}}), Senses({-1, -1}), Vector({1, 1}),
                                                     true, x, w, status, false, 1000);
    EXPECT_EQ(status, tsstSucceed);
    EXPECT_NEAR(value, 2.8, 1e-12);
    ASSERT_EQ(w.GetSize(), 2);
    // w has one entry for each row and none in front, unlike X. It prices the right-hand sides: 4
    // * 0.4 + 6 * 0.2 = 2.8, the same as the objective.
    EXPECT_NEAR(w[0], 0.4, 1e-12);
    EXPECT_NEAR(w[1], 0.2, 1e-12);
    // Both right-hand sides are positive on <= rows, so x = 0 is a feasible start and only the
    // primal count goes up.
    EXPECT_EQ(SMCnt, primalRuns + 1);
    EXPECT_EQ(DSMCnt, dualRuns);

    // x1 >= 1 rules out x = 0, while minimising a positive cost suits the dual method, so this
    // time only the dual count goes up.
    TLinearProgramMethod::Solve(Rows({{1, 1}}), Senses({1}), Vector({1}), false, x, w, status, false, 1000);
    EXPECT_EQ(status, tsstSucceed);
    EXPECT_EQ(DSMCnt, dualRuns + 1);
    EXPECT_EQ(SMCnt, primalRuns + 1);
    EXPECT_EQ(Time2, 0.0);
}

TEST(LPStatisticsTest, ZeroSolutionHasEmptyW) {
    // w starts with two entries to show that the solver empties it and doesn't just leave it
    // alone.
    TFloatVector x, w{1, 2};
    TSimSolveStatus status = tsstUnSolved;
    // With positive costs to minimise and a <= row with b = 3, x = 0 is already the optimum. X
    // still comes back in full length, three zeros for two variables.
    TLinearProgramMethod::Solve(Rows({{3, 1, 1}}), Senses({-1}), Vector({1, 1}), false, x, w, status, false, 1000);
    EXPECT_EQ(status, tsstSucceed);
    EXPECT_EQ(Values(x), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(w.GetSize(), 0);
}

TEST(LPInputTest, MalformedInputIsAnAssertion) {
    TFloatVector x;
    TSimSolveStatus status = tsstSucceed;
    // No rows at all.
    EXPECT_THROW(TLinearProgramMethod::Solve(TFloatMatrix(), TIntegerVec(), TFloatVector(), true, x, status, false, 10),
                 EAssertionFailed);
    // Two senses for a single row.
    EXPECT_THROW(TLinearProgramMethod::Solve(Rows({{1, 1}}), Senses({-1, -1}), Vector({1}), true, x, status, false, 10),
                 EAssertionFailed);
    // More objective entries than variables. Fewer are allowed and count as 0, as the table case
    // MissingObjectiveEntries shows.
    EXPECT_THROW(TLinearProgramMethod::Solve(Rows({{1, 1}}), Senses({-1}), Vector({1, 2}), true, x, status, false, 10),
                 EAssertionFailed);
    // The row has only its b, so there is no variable.
    EXPECT_THROW(TLinearProgramMethod::Solve(Rows({{1}}), Senses({-1}), Vector({}), true, x, status, false, 10),
                 EAssertionFailed);
}

// A NaN or an infinity anywhere in the problem used to come back "solved" with a NaN or infinite value, or with a
// plausible answer that ignored the poisoned variable; the problem is refused instead.
TEST(LPInputTest, NonFiniteEntriesAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct TCase {
        std::vector<std::vector<double>> rows;
        std::vector<int> senses;
        std::vector<double> c;
        bool integer;
    };
    // The bad entry sits in turn in b, in a coefficient and in the objective, as NaN or as an
    // infinity; the last case takes the integer path.
    for (const TCase& lp : {TCase{{{nan, 1}}, {-1}, {1}, false}, TCase{{{4, nan, 1}}, {-1}, {1, 1}, false},
                            TCase{{{4, 1, 1}}, {-1}, {nan, 1}, false}, TCase{{{inf, 1}}, {-1}, {1}, false},
                            TCase{{{1, 1}}, {1}, {-inf}, false}, TCase{{{nan, 1}}, {-1}, {1}, true}}) {
        const TFloatMatrix a = Rows(lp.rows);
        TFloatVector x;
        TFloatVector w;
        // A value the call should not touch: the refusal has to come before any output is written,
        // so status and x are checked for being unchanged.
        TSimSolveStatus status = tsstMaxIter;
        EXPECT_THROW(TLinearProgramMethod::Solve(a, Senses(lp.senses), Vector(lp.c), true, x, w, status, lp.integer,
                                                 100),
                     EParamError);
        EXPECT_EQ(status, tsstMaxIter);
        EXPECT_EQ(x.GetSize(), 0);
    }
}

// Copying shares the elements, Clone doesn't: the 9 written through shared is seen in vec but not
// in clone.
TEST(IntegerVecTest, IndicesAreCheckedAndCopiesShare) {
    TIntegerVec vec{1, 2, 3};
    // Valid indices are 0 to 2, so 3 is the first one refused.
    EXPECT_THROW(static_cast<void>(vec.GetItem(3)), ERangeError);
    EXPECT_THROW(vec.SetItem(-1, 0), ERangeError);
    EXPECT_THROW(vec.SetSize(-1), EAssertionFailed);
    TIntegerVec shared = vec;
    TIntegerVec clone = vec.Clone();
    shared.SetItem(0, 9);
    EXPECT_EQ(vec.GetItem(0), 9);
    EXPECT_EQ(clone.GetItem(0), 1);
    // The size is not shared: growing one copy to 5 leaves the other at 3, and the added entries
    // are 0.
    shared.SetSize(5);
    EXPECT_EQ(vec.GetSize(), 3);
    EXPECT_EQ(shared.GetItem(4), 0);
    vec.FreeData();
    EXPECT_EQ(vec.GetSize(), 0);
}

}  // namespace
}  // namespace vornalgo
