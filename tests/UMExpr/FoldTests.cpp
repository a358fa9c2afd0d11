// The four folds.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/UMExpr/TestParams.h"

namespace vornalgo {
namespace {

using testing::C;
using testing::NewParam;
using testing::P;

struct TFoldCase {
    TMExprPtr Expr;
    std::string Folded;
};

// Each case folds to its text, and both the result and the expression folded keep the value (to `tolerance`,
// the 1e-6 of the rules where they drop small constants). `unchanged`: the expression folded prints as before.
void ExpectFolds(const std::vector<TFoldCase>& cases, const std::function<TMExprPtr(TMExpr&)>& fold, double tolerance,
                 bool unchanged) {
    for (const TFoldCase& c : cases) {
        const std::string before = c.Expr->PrintStr();
        const double value = c.Expr->Eval();
        const TMExprPtr folded = fold(*c.Expr);
        EXPECT_EQ(folded->PrintStr(), c.Folded) << before;
        EXPECT_NEAR(folded->Eval(), value, tolerance) << before;
        EXPECT_NEAR(c.Expr->Eval(), value, tolerance) << before;
        if (unchanged) {
            EXPECT_EQ(c.Expr->PrintStr(), before);
        }
    }
}

TEST(MExprFold, FoldConstantsRules) {
    auto x = NewParam(1, 0.75);
    auto y = NewParam(2, -1.25);
    auto a = NewParam(3, 2.0);
    auto b = NewParam(4, 5.0);
    auto known = NewParam(5, 4.0, true);
    auto twinOfX = NewParam(1, 0.75);
    const TMExprPtr xNode = P(x);
    const std::vector<TFoldCase> cases = {
        {P(x)->EPlus(C(0.0000005)), "X[1]"},
        {P(x)->EPlus(C(0.000001)), "(X[1] + 1e-06)"},
        {C(-0.0000005)->EPlus(P(x)), "X[1]"},
        {P(x)->EMinus(C(0.0)), "X[1]"},
        {C(0.0)->EMinus(P(x)), "(-X[1])"},
        {C(0.0)->EMinus(P(a)->EMinus(P(b))), "(X[4] - X[3])"},
        {P(x)->ETimes(C(-1.0)), "(-X[1])"},
        {C(-1.0)->ETimes(P(x)->ENegate()), "X[1]"},
        {P(x)->ETimes(C(1.0))->EPlus(C(1.0)->ETimes(P(y))), "(X[1] + X[2])"},
        {P(x)->ESin()->ETimes(C(0.0)), "0"},
        {C(0.0)->EDiv(P(x)), "0"},
        {P(x)->ENegate()->ENegate(), "X[1]"},
        {P(a)->EMinus(P(b))->ENegate(), "(X[4] - X[3])"},
        {xNode->EMinus(xNode), "0"},
        {P(x)->EMinus(P(x)), "0"},
        {P(x)->EMinus(P(twinOfX)), "(X[1] - X[1])"},
        {P(known)->ESqrt()->ETimes(P(x)), "(2 * X[1])"},
        {C(2.0)->ESquare()->ESin()->EPlus(P(x)), std::string(1, '(').append(C(std::sin(4.0))->PrintStr()).append(" + X[1])")},
        {P(x)->EAtan2(C(1.0))->ENegate(), "Atan2((-X[1]) , 1)"},
        {C(3.0)->EDiv(C(0.0))->EPlus(P(x)), "(1000000000000 + X[1])"},
    };
    ExpectFolds(cases, [](TMExpr& e) { return e.FoldConstants(); }, 1e-6, false);
}

TEST(MExprFold, ConstantSubExpressionsTurnIntoConstantsInPlace) {
    auto y = NewParam(2, 1.0);
    const TMExprPtr product = C(2.0)->ETimes(C(3.0));
    const TMExprPtr e = product->EPlus(P(y));
    EXPECT_EQ(e->FoldConstants(), e);
    EXPECT_EQ(e->PrintStr(), "(6 + X[2])");
    EXPECT_EQ(e->OperandA(), product);
    EXPECT_EQ(product->Op(), opConstant);
    EXPECT_EQ(product->EValue(), 6.0);
}

TEST(MExprFold, FoldNegateOnlyOneLevelBelow) {
    auto x = NewParam(1);
    auto y = NewParam(2);
    const TMExprPtr e = P(x)->ENegate()->ENegate()->ENegate()->EPlus(P(y)->ENegate()->ENegate());
    EXPECT_EQ(e->FoldNegate()->PrintStr(), "((-X[1]) + X[2])");
    const TMExprPtr deeper = P(x)->ENegate()->ENegate()->ESin()->ESin();
    EXPECT_EQ(deeper->FoldNegate()->PrintStr(), "(Sin((Sin((-(-X[1]))))))");
}

TEST(MExprFold, FoldConstantsNonAdjacentGathersTheConstantsOfAChain) {
    auto x = NewParam(1, 0.5);
    auto y = NewParam(2, 2.0);
    const std::vector<TFoldCase> cases = {
        {C(1.0)->EPlus(P(x))->EPlus(C(2.0)), "(X[1] + 3)"},
        {C(5.0)->EMinus(P(x)->EPlus(C(2.0))), "(3 - X[1])"},
        {P(x)->EMinus(C(2.0))->EMinus(C(1.0)->ENegate()), "(X[1] - 1)"},
        // A sum inside a function gathers its own constants.
        {C(4.0)->EPlus(C(1.0)->EPlus(P(x))->EPlus(C(1.0))->ESin()), "(4 + (Sin((X[1] + 2))))"},
        {C(1.0)->EPlus(P(x))->ETimes(P(y))->EPlus(C(2.0)), "(((1 + X[1]) * X[2]) + 2)"},
        // Folding the product by -1 first swaps the difference: 2 enters the sum with a plus (found by the
        // fold oracle).
        {C(1.0)->EPlus(C(-1.0)->ETimes(P(y)->EMinus(C(2.0)))), "(3 + (-X[2]))"},
    };
    ExpectFolds(cases, [](TMExpr& e) { return e.FoldConstantsNonAdjacent(); }, 1e-12, true);
}

TEST(MExprFold, FoldParamNonAdjacentGathersTheTermsOfAParameter) {
    auto x = NewParam(1, 0.5);
    auto y = NewParam(2, 2.0);
    auto twinOfX = NewParam(1, 0.5);
    const std::vector<TFoldCase> cases = {
        {P(x)->EPlus(P(y))->EMinus(P(x)), "X[2]"},
        {P(x)->EPlus(P(x))->EPlus(P(x)), "(3 * X[1])"},
        {P(x)->EPlus(P(x))->ESin(), "(Sin((2 * X[1])))"},
        {P(x)->EMinus(P(y)->ENegate()->EMinus(P(x)))->ETimes(P(y)), "(((2 * X[1]) - (-X[2])) * X[2])"},
        {P(x)->EPlus(P(twinOfX)), "(X[1] + X[1])"},
        {P(x), "X[1]"},
    };
    ExpectFolds(cases, [](TMExpr& e) { return e.FoldParamNonAdjacent(); }, 1e-12, false);
}

// Gathering the terms of x in x + S, with S = x - y, must not rewrite S itself: Sin(S) shares it.
TEST(MExprFold, FoldParamNonAdjacentLeavesSharedSubExpressionsAlone) {
    auto x = NewParam(1, 0.7);
    auto y = NewParam(2, 0.2);
    const TMExprPtr s = P(x)->EMinus(P(y));
    const TMExprPtr sum = P(x)->EPlus(s);
    const TMExprPtr sine = s->ESin();
    const TMExprPtr folded = sum->FoldParamNonAdjacent();
    EXPECT_EQ(folded->PrintStr(), "((2 * X[1]) + (-X[2]))");
    EXPECT_DOUBLE_EQ(folded->Eval(), 1.2);
    EXPECT_DOUBLE_EQ(sine->Eval(), std::sin(0.5));
    EXPECT_EQ(sine->PrintStr(), "(Sin((X[1] - X[2])))");
    EXPECT_DOUBLE_EQ(sum->Eval(), 1.2);

    // A chain whose shared part is gathered through another parent first, into 2 * x, is no chain any more
    // when its own turn comes (found by the fold oracle).
    const TMExprPtr twice = P(x)->EPlus(P(x));
    const TMExprPtr angle = P(x)->EMinus(twice)->EAtan2(twice->ESin());
    const double value = angle->Eval();
    EXPECT_DOUBLE_EQ(angle->FoldParamNonAdjacent()->Eval(), value);
    EXPECT_DOUBLE_EQ(angle->Eval(), value);

    // Also where the shared chain is an operand of the folded expression.
    const TMExprPtr product = P(x)->EPlus(s)->ETimes(s);
    static_cast<void>(product->FoldParamNonAdjacent());
    EXPECT_DOUBLE_EQ(product->Eval(), 1.2 * 0.5);
    EXPECT_DOUBLE_EQ(sine->Eval(), std::sin(0.5));
}

}  // namespace
}  // namespace vornalgo
