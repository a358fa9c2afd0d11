// Construction, evaluation, derivatives, text, queries, copies and substitution of expressions.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <locale>
#include <string>
#include <vector>

#include "tests/UMExpr/TestParams.h"
#include "tests/support/ExpectFailure.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::C;
using testing::ExpectFailure;
using testing::NewParam;
using testing::P;

// Builds small expressions by chaining calls on leaf nodes, then compares values, derivatives,
// text and node identity with results known beforehand. Evaluation reads each parameter's current
// value, so one tree can be checked at several points. A node may have several parents, and
// in-place changes such as Substitute therefore show through the other expressions that hold it.
// The range boundary, the locale and the collection handler are global, and the tests that change
// them reset them.
TEST(MExprEval, ReplacementValuesAtTheEdgesOfTheDomains) {
    auto x = NewParam(1);
    struct Case {
        const char* Name;
        double X;
        std::function<TMExprPtr()> Build;
        double Expected;
    };
    // The replacement for x / 0 takes the sign of x, and 0 / 0 gives 0. Sine is replaced by 0 at
    // 2e11 but computed as usual at -2e11, so these cases fix the limit on the upper side only.
    const std::vector<Case> cases = {
        {"3 / 0", 3.0, [&] { return P(x)->EDiv(C(0.0)); }, 1e12},
        {"-3 / 0", -3.0, [&] { return P(x)->EDiv(C(0.0)); }, -1e12},
        {"0 / 0", 0.0, [&] { return P(x)->EDiv(C(0.0)); }, 0.0},
        {"Sqrt(-4)", -4.0, [&] { return P(x)->ESqrt(); }, -1e12},
        {"Sin(2e11)", 2e11, [&] { return P(x)->ESin(); }, 0.0},
        {"Cos(2e11)", 2e11, [&] { return P(x)->ECos(); }, 0.0},
        {"Sin(-2e11)", -2e11, [&] { return P(x)->ESin(); }, std::sin(-2e11)},
        {"Atan2(0, 0)", 0.0, [&] { return P(x)->EAtan2(C(0.0)); }, 1e12},
        {"Atan2(1, -1)", 1.0, [&] { return P(x)->EAtan2(C(-1.0)); }, std::atan2(1.0, -1.0)},
        {"Log(e)", std::exp(1.0), [&] { return P(x)->ELog(); }, 1.0},
        {"ASin(1)", 1.0, [&] { return P(x)->EASin(); }, std::asin(1.0)},
        {"ACos(-1)", -1.0, [&] { return P(x)->EACos(); }, std::acos(-1.0)},
        {"Exp(709)", 709.0, [&] { return P(x)->EExp(); }, std::exp(709.0)},
        {"Square(-3) - -x", -3.0, [&] { return P(x)->ESquare()->EMinus(P(x)->ENegate()); }, 6.0},
    };
    for (const Case& c : cases) {
        x->SetValue(c.X);
        EXPECT_DOUBLE_EQ(c.Build()->Eval(), c.Expected) << c.Name;
    }
}

// A NaN numerator has no sign: over 0 it must stay NaN rather than pass as the value 0, also when folded.
TEST(MExprEval, NaNOverZeroStaysNaN) {
    auto x = NewParam(1, std::nan(""));
    EXPECT_TRUE(std::isnan(P(x)->EDiv(C(0.0))->Eval()));
    // EValue reads the constant stored in the folded node, so the NaN must survive folding itself.
    EXPECT_TRUE(std::isnan(C(std::nan(""))->EDiv(C(0.0))->FoldConstants()->EValue()));
}

TEST(MExprEval, TheBoundaryIsASetting) {
    // The boundary is shared by all evaluations, so it is put back at the end; EXPECT checks let a
    // failed comparison run on to that line.
    const double saved = NANRangeBoundary;
    NANRangeBoundary = 10.0;
    // The replacement is the square of the boundary here: 10 * 10 = 100.
    EXPECT_EQ(C(1.0)->EDiv(C(0.0))->Eval(), 100.0);
    EXPECT_EQ(C(10.0)->ESin()->Eval(), 0.0);
    NANRangeBoundary = saved;
}

// Outside the domains of arcsine, arccosine and logarithm, and where the exponential overflows, evaluation
// fails as a floating-point error instead of returning NaN or infinity.
TEST(MExprEval, InvalidArgumentsThrowAFloatingPointError) {
    auto x = NewParam(1);
    struct Case {
        double X;
        std::function<TMExprPtr()> Build;
        const char* Message;
    };
    // Logarithm reports 0 and negative arguments differently, and 710 is just past the largest
    // argument whose exponential fits a double, about 709.78.
    const std::vector<Case> cases = {
        {2.0, [&] { return P(x)->EASin(); }, "Invalid floating point operation"},
        {-1.5, [&] { return P(x)->EACos(); }, "Invalid floating point operation"},
        {-1.0, [&] { return P(x)->ELog(); }, "Invalid floating point operation"},
        {0.0, [&] { return P(x)->ELog(); }, "Floating point division by zero"},
        {710.0, [&] { return P(x)->EExp(); }, "Floating point overflow"},
    };
    for (const Case& c : cases) {
        x->SetValue(c.X);
        // The sum puts the failing node below the root, so the error has to pass out through an
        // outer node; the text check shows that the tree is unchanged.
        const TMExprPtr e = c.Build()->EPlus(C(1.0));
        const std::string before = e->PrintStr();
        ExpectFailure<EFloatingPoint>([&] { static_cast<void>(e->Eval()); }, c.Message);
        EXPECT_EQ(e->PrintStr(), before);
    }
}

TEST(MExprEval, MalformedNodesFailAnAssertion) {
    auto x = NewParam(1, 2.0);
    const std::vector<TMExprPtr> malformed = {
        P(x)->EAnyOp(static_cast<TOpType>(55), nullptr),  // undefined kind
        P(x)->EAnyOp(opPlus, nullptr),                     // binary without B
        P(x)->EAnyOp(opParam, nullptr),                    // parameter node without parameter
    };
    for (const TMExprPtr& node : malformed) {
        const TMExprPtr e = C(1.0)->ETimes(node);
        EXPECT_THROW(static_cast<void>(e->Eval()), EAssertionFailed);
        EXPECT_THROW(static_cast<void>(e->PartialWrt(x)), EAssertionFailed);
        EXPECT_THROW(static_cast<void>(e->PrintStr()), EAssertionFailed);
        // ChildCount is -1 for the undefined kind, which folding passes over; the other two nodes
        // make it fail.
        if (node->ChildCount() >= 0) {
            EXPECT_THROW(static_cast<void>(e->FoldConstants()), EAssertionFailed);
        }
    }
    // Folding leaves a node of undefined kind as it is.
    const TMExprPtr undefined = C(2.0)->ETimes(malformed[0]);
    EXPECT_EQ(undefined->FoldConstants(), undefined);
    EXPECT_EQ(undefined->OperandB(), malformed[0]);
    EXPECT_EQ(malformed[0]->ChildCount(), -1);
    EXPECT_EQ(C(1.0)->EPlus(malformed[0])->NodesCount(), -1);
    EXPECT_FALSE(malformed[0]->IsConstant());
    EXPECT_THROW(static_cast<void>(TMExpr::From(std::shared_ptr<IParam>())), EAssertionFailed);
}

TEST(MExprDerivative, ProductAndKnownParameter) {
    auto x = NewParam(1, 3.0);
    const TMExprPtr square = P(x)->ETimes(P(x));
    const TMExprPtr derivative = square->PartialWrt(x);
    // The product rule is not simplified: x * x gives x * 1 + x * 1, which is 6 at x = 3.
    EXPECT_TRUE(derivative->Equals(P(x)->ETimes(C(1.0))->EPlus(P(x)->ETimes(C(1.0)))));
    EXPECT_EQ(derivative->Eval(), 6.0);

    // The third argument marks the parameter as known: IsConstant then treats it as a constant,
    // yet its derivative with respect to itself is still 1.
    auto known = NewParam(2, 5.0, true);
    EXPECT_TRUE(P(known)->IsConstant());
    EXPECT_TRUE(P(known)->ESin()->EPlus(C(1.0))->IsConstant());
    EXPECT_FALSE(P(known)->EPlus(P(x))->IsConstant());
    EXPECT_EQ(P(known)->PartialWrt(known)->PrintStr(), "1");
    EXPECT_EQ(P(known)->PartialWrt(x)->PrintStr(), "0");
}

// The derivative of Exp(A) is Exp(A) * A', so it follows A when a parameter changes afterwards.
TEST(MExprDerivative, ExpFollowsItsParameter) {
    auto x = NewParam(1, 1.0);
    // Here A is 2 * x, so the derivative is Exp(2 * x) * 2: 2 * e^2 at x = 1 and 2 * e^4 at x = 2,
    // from the same tree.
    const TMExprPtr derivative = P(x)->ETimes(C(2.0))->EExp()->PartialWrt(x);
    EXPECT_DOUBLE_EQ(derivative->Eval(), 2.0 * std::exp(2.0));
    x->SetValue(2.0);
    EXPECT_DOUBLE_EQ(derivative->Eval(), 2.0 * std::exp(4.0));
}

TEST(MExprPrint, EveryKind) {
    auto x1 = NewParam(1, 0.5);
    auto x2 = NewParam(2);
    const auto a = [&] { return P(x1); };
    const auto b = [&] { return P(x2); };
    // The text keeps 15 significant digits, so 1 / 3 ends after fifteen threes, and a negative
    // constant gets no parentheses, unlike a negated node.
    const std::vector<std::pair<TMExprPtr, std::string>> cases = {
        {a()->EPlus(C(2.5))->ETimes(b()->ESin()), "((X[1] + 2.5) * (Sin(X[2])))"},
        {a()->EASin(), "(arcSin(X[1]))"},
        {a()->EACos(), "(arcCos(X[1]))"},
        {a()->EMinus(b())->EDiv(C(-0.125)), "((X[1] - X[2]) / -0.125)"},
        {a()->ENegate()->ESqrt(), "(Sqrt((-X[1])))"},
        {a()->ESquare()->ECos(), "(Cos((Square(X[1]))))"},
        {a()->ELog()->EExp(), "(Exp((Log(X[1]))))"},
        {a()->EAtan2(b()), "Atan2(X[1] , X[2])"},
        {C(1e12), "1000000000000"},
        {C(1.0 / 3.0), "0.333333333333333"},
        {C(1e-7), "1e-07"},
        {TMExpr::From(NewParam(-(std::int64_t{1} << 40))), "X[-1099511627776]"},
    };
    for (const auto& [e, text] : cases) EXPECT_EQ(e->PrintStr(), text);
}

// A global locale whose decimal separator is a comma must not reach the text of constants.
struct TCommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(MExprPrint, DecimalPointWhateverTheLocale) {
    // The new locale owns the facet and deletes it, and the call returns the previous global
    // locale for restoring.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new TCommaDecimal));
    const std::string text = P(NewParam(1))->ETimes(C(2.5))->PrintStr();
    std::locale::global(saved);
    EXPECT_EQ(text, "(X[1] * 2.5)");
}

TEST(MExprQueries, EqualsIsStructural) {
    auto a = NewParam(1);
    auto b = NewParam(2);
    auto twinOfA = NewParam(1);
    EXPECT_TRUE(P(a)->EPlus(P(b))->Equals(P(b)->EPlus(P(a))));
    EXPECT_TRUE(P(a)->ETimes(P(b))->Equals(P(b)->ETimes(P(a))));
    EXPECT_FALSE(P(a)->EMinus(P(b))->Equals(P(b)->EMinus(P(a))));
    EXPECT_FALSE(P(a)->EDiv(P(b))->Equals(P(b)->EDiv(P(a))));
    // Square and cosine are even, so a sign turned inside them does not matter: Cos(a - b) equals
    // Cos(b - a). Sine is odd and must tell them apart.
    EXPECT_TRUE(P(a)->ESquare()->Equals(P(a)->ENegate()->ESquare()));
    EXPECT_TRUE(P(a)->EMinus(P(b))->ECos()->Equals(P(b)->EMinus(P(a))->ECos()));
    EXPECT_FALSE(P(a)->ESin()->Equals(P(a)->ENegate()->ESin()));
    EXPECT_TRUE(C(1.0)->Equals(C(1.0 + 1e-13)));
    EXPECT_FALSE(C(1.0)->Equals(C(1.0 + 1e-11)));
    EXPECT_FALSE(P(a)->Equals(P(twinOfA)));
    EXPECT_FALSE(P(a)->Equals(nullptr));
    EXPECT_FALSE(P(a)->EPlus(P(b))->Equals(P(a)->ETimes(P(b))));
}

TEST(MExprQueries, ReferencedParams) {
    auto x = NewParam(1);
    auto y = NewParam(2);
    const TMExprPtr sum = P(x)->EPlus(P(y)->ESin());
    // Starts as y so that the checks show it being overwritten: by the one parameter found, or by
    // null when there are several.
    std::shared_ptr<IParam> ref = y;
    EXPECT_EQ(sum->ReferencedParams(TIParamList{x}, ref), psSingleParam);
    EXPECT_EQ(ref, x);
    EXPECT_EQ(sum->ReferencedParams(TIParamList{x, y}, ref), psMultipleParams);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(sum->ReferencedParams(TIParamList{}, ref), psNoParams);
    EXPECT_EQ(P(x)->ETimes(P(x))->ReferencedParams(TIParamList{x, y}, ref), psSingleParam);
    EXPECT_EQ(ref, x);
    // Membership is by object: a twin of equal identity is not listed.
    EXPECT_EQ(P(x)->ReferencedParams(TIParamList{NewParam(1)}, ref), psNoParams);
}

// Identities are 64 bits wide; two parameters differing above bit 31 stay apart.
TEST(MExprQueries, ParamsUsedInPreOrderWith64BitIdentities) {
    auto low = NewParam(1);
    // Cut to 32 bits this identity would be 1, the same as that of `low`.
    auto high = NewParam((std::int64_t{1} << 32) + 1);
    const TMExprPtr e = P(high)->ESin()->EPlus(P(low)->ETimes(P(high)));
    TList<std::int64_t> ids;
    e->ParamsUsed(ids);
    EXPECT_EQ(ids, (TList<std::int64_t>{(std::int64_t{1} << 32) + 1, 1, (std::int64_t{1} << 32) + 1}));
    TIParamList params;
    e->ParamsUsed(params);
    EXPECT_EQ(params, (TIParamList{high, low, high}));
    // DependsOn goes by identity, so a new object with identity 1 matches, whereas
    // ReferencedParams goes by object.
    EXPECT_TRUE(e->DependsOn(NewParam(1)));
    EXPECT_FALSE(e->DependsOn(NewParam(2)));
}

TEST(MExprQueries, CountsFollowEveryPath) {
    auto x = NewParam(1);
    const TMExprPtr shared = P(x)->EPlus(C(1.0));
    const TMExprPtr e = shared->ETimes(shared)->ESin();
    // A shared node counts once for each path to it: 3 + 3 for the operands, then the product and
    // the sine.
    EXPECT_EQ(e->NodesCount(), 8);
    EXPECT_EQ(e->ChildCount(), 1);
    EXPECT_EQ(shared->ChildCount(), 2);
    EXPECT_EQ(P(x)->ChildCount(), 0);
    TMExprList leaves;
    e->AddMonoToList(leaves);
    ASSERT_EQ(leaves.Count(), 4);
    EXPECT_EQ(leaves[0]->Param(), x);
    EXPECT_EQ(leaves[1]->EValue(), 1.0);
    // The listed leaves are other nodes than those of the tree, though they refer to the same
    // parameter object.
    EXPECT_NE(leaves[0], shared->OperandA());
}

TEST(MExprQueries, SearchExprEqulStopsBelowAMatch) {
    auto x = NewParam(1);
    auto y = NewParam(2);
    const TMExprPtr target = P(x)->EPlus(P(y));
    const TMExprPtr negTarget = P(x)->EMinus(P(y));
    // The first and last sums match the target, one with its operands swapped, and the difference
    // inside the sine matches negTarget.
    const TMExprPtr e = P(y)->EPlus(P(x))->ETimes(P(x)->EMinus(P(y))->ESin())->EPlus(P(x)->EPlus(P(y)));
    TMExprList found;
    TMExprList negFound;
    e->SearchExprEqul(target, negTarget, found, negFound);
    EXPECT_EQ(found.Count(), 2);
    EXPECT_EQ(negFound.Count(), 1);
    EXPECT_EQ(negFound[0]->PrintStr(), "(X[1] - X[2])");
}

TEST(MExprCopies, DeepCopiesAreIndependent) {
    auto x = NewParam(1, 2.0);
    auto y = NewParam(2, 3.0);
    auto known = NewParam(3, 4.0, true);
    const TMExprPtr shared = P(x)->ETimes(P(y));
    const TMExprPtr e = shared->EPlus(shared->ESin())->EMinus(P(known));
    const TMExprPtr copy = e->DeepCopy();
    EXPECT_EQ(copy->PrintStr(), e->PrintStr());
    EXPECT_EQ(copy->NodesCount(), e->NodesCount());
    copy->Substitute(x, 10.0);
    EXPECT_EQ(e->Eval(), 6.0 + std::sin(6.0) - 4.0);
    EXPECT_EQ(copy->Eval(), 30.0 + std::sin(30.0) - 4.0);

    // x is not listed and turns into its value 2; y is listed and stays; known becomes 4 although
    // it is listed.
    const TMExprPtr partial = e->DeepCopyExceptKnownParam(TIParamList{y, known});
    EXPECT_EQ(partial->PrintStr(), "(((2 * X[2]) + (Sin((2 * X[2])))) - 4)");
}

TEST(MExprCopies, AssignToSharesOperandsAndRefusesACycle) {
    auto x = NewParam(1, 2.0);
    const TMExprPtr inner = P(x)->ESquare();
    const TMExprPtr outer = inner->EPlus(C(1.0));
    const TMExprPtr dest = C(7.0);
    // Copies the fields only: dest becomes a second sum over the same operand nodes.
    outer->AssignTo(*dest);
    EXPECT_EQ(dest->Op(), opPlus);
    EXPECT_EQ(dest->OperandA(), inner);
    EXPECT_EQ(dest->Eval(), 5.0);
    // inner is an operand of outer, so taking over outer's fields would make it its own operand;
    // the refusal leaves it unchanged.
    EXPECT_THROW(outer->AssignTo(*inner), EParamError);
    EXPECT_EQ(inner->PrintStr(), "(Square(X[1]))");
    // An operand may take over its parent's fields.
    outer->OperandA()->AssignTo(*outer);
    EXPECT_EQ(outer->PrintStr(), "(Square(X[1]))");
    // A square uses operand A alone, so the swap leaves A null and puts the operand in B.
    outer->ReverseEletAB();
    EXPECT_EQ(outer->OperandA(), nullptr);
    EXPECT_NE(outer->OperandB(), nullptr);
}

TEST(MExprCopies, SubstituteReachesSharedSubExpressions) {
    auto x = NewParam(1, 1.0);
    auto y = NewParam(2, 2.0);
    auto twinOfX = NewParam(1, 5.0);
    const TMExprPtr shared = P(x)->EPlus(P(y));
    const TMExprPtr e = shared->ETimes(P(x));
    const TMExprPtr other = shared->ESin();
    // The match is by identity, and the number passed is used, not the twin's value 5. The shared
    // sum is rewritten in place, so `other` becomes Sin(3 + 2) too.
    e->Substitute(twinOfX, 3.0);
    EXPECT_EQ(e->PrintStr(), "((3 + X[2]) * 3)");
    EXPECT_EQ(other->Eval(), std::sin(5.0));

    auto z = NewParam(3, 10.0);
    bool succeed = false;
    e->Substitute(x, z, succeed);
    EXPECT_FALSE(succeed);
    e->Substitute(y, z, succeed);
    EXPECT_TRUE(succeed);
    EXPECT_EQ(other->PrintStr(), "(Sin((3 + X[3])))");
}

TEST(MExprCollection, EveryNewNodeReachesTheHandler) {
    TMExprs nodes;
    // The handler is global and refers to the local `nodes`, so it is cleared before the test
    // ends.
    TMExpr::FOnCollection() = [&nodes](const TMExprPtr& node) { nodes.Add(node); };
    auto x = NewParam(1, 2.0);
    const TMExprPtr e = P(x)->ESin()->EPlus(C(1.0));
    EXPECT_EQ(nodes.Count(), 4);
    static_cast<void>(e->PartialWrt(x));
    // The derivative creates five nodes; the copy below creates four, one for each node of e.
    EXPECT_EQ(nodes.Count(), 4 + 5);
    static_cast<void>(e->DeepCopy());
    EXPECT_EQ(nodes.Count(), 9 + 4);
    TMExpr::FOnCollection() = nullptr;
    static_cast<void>(C(1.0));
    EXPECT_EQ(nodes.Count(), 13);
    EXPECT_EQ(nodes[3], e);
}

}  // namespace
}  // namespace vornalgo
