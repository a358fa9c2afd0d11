/*
 * Checks whole-number solving by TLinearProgramMethod::Solve on small programs, and the list of
 * variable bounds that can be appended to a program as rows. Each row holds its right-hand side
 * first and then the coefficients, with sense 1 for at least, 0 for equal and -1 for at most.
 * Table cases pass through one shared test body; the separate tests cover the node limit, a very
 * deep search and a branch value too large to convert.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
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

using TIntegerCase = testing::TTableCase;

// Adds nothing to the base class; it ties the parameter type to the suite name used by TEST_P and
// the instantiation.
class IntegerTableTest : public ::testing::TestWithParam<TIntegerCase> {};

TEST_P(IntegerTableTest, StatusValueAndSolution) {
    const TIntegerCase& lp = GetParam();
    TFloatVector x;
    TSimSolveStatus status = tsstSucceed;
    const double value =
        TLinearProgramMethod::Solve(Rows(lp.rows), Senses(lp.senses), Vector(lp.c), lp.maximise, x, status, true,
                                    lp.maxIter);
    EXPECT_EQ(status, lp.status);
    // Without a solution the caller must get an empty vector and value 0, not leftovers from some
    // node.
    if (lp.status == tsstUnSolved) {
        EXPECT_EQ(x.GetSize(), 0);
        EXPECT_EQ(value, 0.0);
        return;
    }
    // A search cut short by a limit promises nothing about x or the value, so only its status is
    // compared.
    if (lp.status != tsstSucceed) return;
    EXPECT_NEAR(value, lp.value, 1e-9);
    // The solution is left out where several points tie, as in Minimise, where (2, 0), (1, 1) and
    // (0, 2) all cost 2. The checks further down still apply to whichever one was found.
    if (lp.x) {
        // A fatal check, because the loop below indexes the expected vector by the size of x.
        ASSERT_EQ(x.GetSize(), static_cast<int>(lp.x->size()));
        for (int j = 0; j < x.GetSize(); ++j) EXPECT_NEAR(x[j], (*lp.x)[static_cast<std::size_t>(j)], 1e-9) << "x" << j;
    }
    // Whatever optimum was found is integral and feasible.
    for (int j = 1; j < x.GetSize(); ++j) EXPECT_NEAR(x[j], std::round(x[j]), 1e-6);
    for (std::size_t i = 0; i < lp.rows.size(); ++i) {
        double lhs = 0.0;
        // Variables start at index 1, since index 0 of a row is its right-hand side.
        for (int j = 1; j < x.GetSize(); ++j) lhs += lp.rows[i][static_cast<std::size_t>(j)] * x[j];
        const double rhs = lp.rows[i][0];
        if (lp.senses[i] == 1)
            EXPECT_GE(lhs, rhs - 1e-9);
        else if (lp.senses[i] == 0)
            EXPECT_NEAR(lhs, rhs, 1e-9);
        else
            EXPECT_LE(lhs, rhs + 1e-9);
    }
}

// In Knapsack the relaxed optimum is x1 = 3, x2 = 1.5 with value 21; rounding down gives only 19,
// while the search must find (4, 0) with 20. NearlyWholeCountsAsWhole is 1e-7 away from 3 and is
// returned as it is, without rounding.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerTableTest,
    ::testing::Values(
        // Of the nodes of value 1 the first found stands.
        TIntegerCase{"SplitTwice", {{3, 2, 2}}, {-1}, {1, 1}, true, tsstSucceed, std::vector<double>{0, 1, 0}, 1},
        TIntegerCase{"IntegralAtTheRoot", {{2, 1, 0}, {3, 0, 1}}, {-1, -1}, {1, 1}, true, tsstSucceed,
                     std::vector<double>{0, 2, 3}, 5},
        TIntegerCase{"Knapsack", {{24, 6, 4}, {6, 1, 2}}, {-1, -1}, {5, 4}, true, tsstSucceed,
                     std::vector<double>{0, 4, 0}, 20},
        TIntegerCase{"Minimise", {{3, 2, 2}}, {1}, {1, 1}, false, tsstSucceed, std::nullopt, 2},
        TIntegerCase{"NearlyWholeCountsAsWhole", {{2.9999999, 1}}, {-1}, {1}, true, tsstSucceed,
                     std::vector<double>{0, 2.9999999}, 2.9999999},
        TIntegerCase{"HalfIsFractional", {{2.5, 1}}, {-1}, {1}, true, tsstSucceed, std::vector<double>{0, 2}, 2},
        // Both children of the root are infeasible: there is no integral solution.
        TIntegerCase{"NoIntegralPoint", {{3, 2}}, {0}, {1}, false, tsstUnSolved, std::nullopt, 0},
        // The root needs one pivot, the node x1 <= 1 two: that node is lost, so the search is incomplete.
        TIntegerCase{"NodeStoppedByPivotLimit", {{3, 2, 2}}, {-1}, {1, 1}, true, tsstMaxIter, std::nullopt, 0, 0},
        TIntegerCase{"UnboundedRoot", {{1, 1, -1}}, {-1}, {1}, true, tsstUnSolved, std::nullopt, 0}),
    [](const ::testing::TestParamInfo<TIntegerCase>& info) { return info.param.name; });

TEST(BranchAndBoundTest, NodeLimitReportsMaxIter) {
    // The limit is a global, so it is put back before the check to keep later tests unaffected.
    // The program is that of SplitTwice, which is solved when the limit is not lowered.
    const int saved = MaxBranchAndBoundNodes;
    MaxBranchAndBoundNodes = 2;
    TFloatVector x;
    TSimSolveStatus status = tsstSucceed;
    TLinearProgramMethod::Solve(Rows({{3, 2, 2}}), Senses({-1}), Vector({1, 1}), true, x, status, true, 1000);
    MaxBranchAndBoundNodes = saved;
    EXPECT_EQ(status, tsstMaxIter);
}

// x1 - x2 = 0.5 has no integral point, and the search walks x1 down one level at a time from 500. With one new
// row a level the thousandth node solved a tableau of a thousand rows, and the search ran for many minutes.
TEST(BranchAndBoundTest, DeepChainOfBoundsStaysSmall) {
    TFloatVector x;
    TSimSolveStatus status = tsstSucceed;
    // The second row is x1 - x2 = 0.5 doubled. The relaxed optimum is x1 = 500.25, x2 = 499.75.
    // The expected status is tsstUnSolved and not tsstMaxIter, so the search has to run to its
    // end.
    TLinearProgramMethod::Solve(Rows({{1000, 1, 1}, {1, 2, -2}}), Senses({-1, 0}), Vector({1, 0}), true, x, status,
                                true, 1000);
    EXPECT_EQ(status, tsstUnSolved);
    EXPECT_EQ(x.GetSize(), 0);
}

TEST(BranchAndBoundTest, BranchValueBeyond32BitsThrows) {
    TFloatVector x;
    TSimSolveStatus status = tsstSucceed;
    // The relaxed x1 is (1e10 + 1) / 2 = 5000000000.5. It is fractional, so it must be branched
    // on, and its whole part exceeds 2147483647; the conversion has to throw instead of wrapping.
    EXPECT_THROW(TLinearProgramMethod::Solve(Rows({{1e10 + 1, 2}}), Senses({-1}), Vector({1}), true, x, status, true,
                                             1000),
                 EConvertError);
}

TEST(InequalityDataTest, AddDatatoAppendsBoundRows) {
    TInequalityDataList bounds;
    bounds.AddData(2, 5, -1);
    bounds.AddData(1, 3, +1);
    // The clone must own its entries: the bound added to the original afterwards may not show up
    // in it.
    const TInequalityDataList copy = bounds.Clone();
    bounds.AddData(1, 9, -1);
    EXPECT_EQ(copy.Count(), 2);

    TFloatMatrix matrix = Rows({{4, 1, 1}});
    TIntegerVec senses = Senses({-1});
    copy.AddDatato(matrix, senses);
    // Each bound becomes a row with a single coefficient 1, in the order added: variable 2 at most
    // 5 gives {5, 0, 1}, and variable 1 at least 3 gives {3, 1, 0}.
    EXPECT_TRUE(matrix == Rows({{4, 1, 1}, {5, 0, 1}, {3, 1, 0}}));
    EXPECT_EQ(senses.GetSize(), 3);
    EXPECT_EQ(senses[1], -1);
    EXPECT_EQ(senses[2], 1);

    // An empty matrix has no columns to place a coefficient in.
    TFloatMatrix empty;
    EXPECT_THROW(copy.AddDatato(empty, senses), EAssertionFailed);
    TInequalityDataList outside;
    // The matrix has columns for two variables only, so a bound on variable 3 must be refused.
    outside.AddData(3, 1, -1);
    EXPECT_THROW(outside.AddDatato(matrix, senses), EAssertionFailed);
}

}  // namespace
}  // namespace vornalgo
