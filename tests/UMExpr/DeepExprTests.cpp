// Deep expressions: every walk and the destruction use explicit stacks, so depth is limited by memory only.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/UMExpr/TestParams.h"

namespace vornalgo {
namespace {

using testing::C;
using testing::NewParam;
using testing::P;

// Grows expressions by wrapping the previous root about kTerms times, then runs evaluation,
// derivatives, text, copies, comparison and folds on them. A walk that recursed once per level
// could exhaust the call stack at this depth. Most expected values come from plain arithmetic done
// beside or after the building loop, so they do not depend on the expressions.
constexpr int kTerms = 100000;

TEST(MExprDeep, ASumOfManyTerms) {
    std::vector<std::shared_ptr<testing::TTestParam>> params;
    for (int i = 0; i < 10; ++i) params.push_back(NewParam(i + 1, 0.25 * (i + 1)));
    // x1 + 2 - (-x2) + x3 - 2 ... : every third term a constant, every other one subtracted.
    TMExprPtr sum = P(params[0]);
    double expected = params[0]->GetValue();
    double coefficientOfX1 = 1.0;
    for (int i = 1; i < kTerms; ++i) {
        const bool subtract = i % 2 == 0;
        TMExprPtr term;
        double value = 0.0;
        if (i % 3 == 0) {
            term = C(2.0);
            value = 2.0;
        } else {
            const auto& param = params[static_cast<std::size_t>(i % 10)];
            term = i % 3 == 1 ? P(param) : P(param)->ENegate();
            value = i % 3 == 1 ? param->GetValue() : -param->GetValue();
            // Tracks the signs with which X[1] enters: at i = 10 it is subtracted (-1), at i = 20
            // its negation is subtracted (+1), and i = 30 is a constant, so the pattern repeats
            // and the coefficient ends at 1.
            if (i % 10 == 0) coefficientOfX1 += (subtract ? -1.0 : 1.0) * (i % 3 == 1 ? 1.0 : -1.0);
        }
        sum = subtract ? sum->EMinus(term) : sum->EPlus(term);
        expected += subtract ? -value : value;
    }
    EXPECT_NEAR(sum->Eval(), expected, 1e-6);
    EXPECT_FALSE(sum->IsConstant());
    // There are kTerms leaves joined by kTerms - 1 binary nodes, and the negations come on top.
    EXPECT_GT(sum->NodesCount(), 2 * kTerms - 1);
    EXPECT_NEAR(sum->PartialWrt(params[0])->Eval(), coefficientOfX1, 1e-9);
    const std::string text = sum->PrintStr();
    EXPECT_EQ(text.substr(0, 4), "((((");
    // Even the shortest term, the constant 2, adds six characters: two parentheses, an operator
    // between two spaces and the digit.
    EXPECT_GT(text.size(), static_cast<std::size_t>(6 * kTerms));

    // Taken before folding, because folds such as FoldConstants can rewrite nodes in place while
    // `sum` is still needed below.
    const TMExprPtr copy = sum->DeepCopy();
    EXPECT_TRUE(sum->Equals(copy));
    EXPECT_NEAR(sum->FoldConstantsNonAdjacent()->Eval(), expected, 1e-6);
    EXPECT_NEAR(sum->DeepCopy()->FoldParamNonAdjacent()->Eval(), expected, 1e-6);
    EXPECT_NEAR(copy->FoldNegate()->Eval(), expected, 1e-6);
    EXPECT_NEAR(copy->FoldConstants()->Eval(), expected, 1e-6);
    TIParamList used;
    sum->ParamsUsed(used);
    // Occurrences are counted, not distinct parameters: about two thirds of the terms hold one.
    EXPECT_GT(used.Count(), kTerms / 2);
    std::shared_ptr<IParam> ref;
    EXPECT_EQ(sum->ReferencedParams(TIParamList{params[3]}, ref), psSingleParam);
    sum->Substitute(params[0], 0.0);
    EXPECT_FALSE(sum->DependsOn(params[0]));
}

TEST(MExprDeep, NestedFunctionsAndNegations) {
    auto x = NewParam(1, 0.5);
    TMExprPtr sines = P(x);
    TMExprPtr negations = P(x);
    TMExprPtr angles = P(x);
    for (int i = 0; i < kTerms; ++i) {
        sines = sines->ESin();
        negations = negations->ENegate();
        // -(Atan2(-(Atan2(...)), 1)): folding pushes every negation through the next angle.
        angles = angles->EAtan2(C(1.0))->ENegate();
    }
    double expected = 0.5;
    for (int i = 0; i < kTerms; ++i) expected = std::sin(expected);
    EXPECT_DOUBLE_EQ(sines->Eval(), expected);
    EXPECT_EQ(sines->DeepCopy()->PrintStr().size(), sines->PrintStr().size());
    EXPECT_TRUE(sines->DeepCopy()->FoldConstants()->Equals(sines));
    EXPECT_EQ(sines->PartialWrt(x)->Op(), opTimes);

    // kTerms is even, so the negations cancel; one more leaves a single one.
    EXPECT_EQ(negations->FoldNegate()->PrintStr(), "X[1]");
    EXPECT_EQ(negations->ENegate()->FoldConstants()->PrintStr(), "(-X[1])");

    const double angle = angles->Eval();
    EXPECT_NEAR(angles->FoldNegate()->Eval(), angle, 1e-12);
    EXPECT_NEAR(angles->FoldConstants()->Eval(), angle, 1e-12);
    EXPECT_NEAR(angles->FoldConstantsNonAdjacent()->Eval(), angle, 1e-12);
    EXPECT_NEAR(angles->FoldParamNonAdjacent()->Eval(), angle, 1e-12);
}

}  // namespace
}  // namespace vornalgo
