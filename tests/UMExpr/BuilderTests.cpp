// The geometric formula builders and expression vectors.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/UMExpr/TestParams.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::C;
using testing::NewParam;
using testing::P;
using testing::TTestParam;

// Checks formulas built over parameters against coordinates simple enough to work out by hand.
// Segment supplies coordinate parameters, the builders turn them into expression trees, and Eval
// reads the parameters' current values, so a tree built once can be evaluated again after
// SetValue. Pointer comparisons of operands check that results built together share nodes. The
// later tests cover three-component vectors and lists that evaluate into a vector or a matrix.
struct TSegment {
    std::shared_ptr<TTestParam> SX, SY, EX, EY;
};

// Takes the identities firstId to firstId + 3 in the order SX, SY, EX, EY, so segments used
// together need starting values at least 4 apart.
TSegment Segment(int firstId, double sx, double sy, double ex, double ey) {
    return {NewParam(firstId, sx), NewParam(firstId + 1, sy), NewParam(firstId + 2, ex), NewParam(firstId + 3, ey)};
}

TEST(MExprBuilders, SignedDistanceFromALine) {
    auto x = NewParam(1, 0.0);
    auto y = NewParam(2, 1.0);
    const TSegment line = Segment(10, 0.0, 0.0, 1.0, 0.0);
    const TMExprPtr distance = TMExpr::PointToLineDis(x, y, line.SX, line.SY, line.EX, line.EY);
    EXPECT_DOUBLE_EQ(distance->Eval(), -1.0);
    y->SetValue(-1.0);
    EXPECT_DOUBLE_EQ(distance->Eval(), 1.0);
    // The direction is now (3, 4), of length 5. For the point (4, -3) the cross product is 3 * -3
    // - 4 * 4 = -25, and -25 / 5 with its sign turned gives 5.
    line.EX->SetValue(3.0);
    line.EY->SetValue(4.0);
    x->SetValue(4.0);
    y->SetValue(-3.0);
    EXPECT_DOUBLE_EQ(distance->Eval(), 5.0);
    // The start nodes are shared by the direction and by the offset of the point.
    EXPECT_EQ(distance->NodesCount(), 26);
}

TEST(MExprBuilders, ProductsLengthsAndAngles) {
    const TSegment a = Segment(1, 0.0, 0.0, 1.0, 0.0);
    const TSegment b = Segment(5, 0.0, 0.0, 0.0, 2.0);
    TMExprPtr sine;
    TMExprPtr cosine;
    TMExpr::SinCosExpr(a.SX, a.SY, a.EX, a.EY, b.SX, b.SY, b.EX, b.EY, sine, cosine);
    EXPECT_DOUBLE_EQ(sine->Eval(), 1.0);
    EXPECT_DOUBLE_EQ(cosine->Eval(), 0.0);
    // Compares node pointers: both quotients must divide by one shared node.
    EXPECT_EQ(sine->OperandB(), cosine->OperandB());

    // b becomes (-3, -3) against a = (1, 0): cross and dot are both -3 and the lengths multiply to
    // sqrt(18), so each quotient is -sqrt(0.5).
    b.EX->SetValue(-3.0);
    b.EY->SetValue(-3.0);
    EXPECT_DOUBLE_EQ(sine->Eval(), -std::sqrt(0.5));
    EXPECT_DOUBLE_EQ(cosine->Eval(), -std::sqrt(0.5));

    TMExprPtr dot;
    TMExprPtr cross;
    TMExprPtr lengths;
    TMExpr::DotCrossMolMulExpr(a.SX, a.SY, a.EX, a.EY, b.SX, b.SY, b.EX, b.EY, dot, cross, lengths);
    EXPECT_DOUBLE_EQ(dot->Eval(), -3.0);
    EXPECT_DOUBLE_EQ(cross->Eval(), -3.0);
    EXPECT_DOUBLE_EQ(lengths->Eval(), std::sqrt(18.0));
    TMExpr::DotCrossExpr(a.SX, a.SY, a.EX, a.EY, b.SX, b.SY, b.EX, b.EY, dot, cross);
    EXPECT_DOUBLE_EQ(dot->Eval(), -3.0);

    EXPECT_EQ(TMExpr::GetCrossMul(C(2.0), C(3.0), C(5.0), C(7.0))->Eval(), 2.0 * 7.0 - 3.0 * 5.0);
    EXPECT_EQ(TMExpr::GetDotMul(C(2.0), C(3.0), C(5.0), C(7.0))->Eval(), 2.0 * 5.0 + 3.0 * 7.0);
    const TSegment c = Segment(20, 1.0, 1.0, 4.0, 5.0);
    EXPECT_DOUBLE_EQ(TMExpr::PPDisSqr(c.SX, c.SY, c.EX, c.EY)->Eval(), 25.0);
    EXPECT_DOUBLE_EQ(TMExpr::PPDis(c.SX, c.SY, c.EX, c.EY)->Eval(), 5.0);
    TMExprPtr dx;
    TMExprPtr dy;
    TMExpr::GetVecExpr(c.SX, c.SY, c.EX, c.EY, dx, dy);
    EXPECT_EQ(dx->PrintStr(), "(X[22] - X[20])");
    EXPECT_EQ(dy->Eval(), 4.0);

    // A segment of length 0 gives the division replacement value.
    const TSegment point = Segment(30, 1.0, 1.0, 1.0, 1.0);
    // The cross product and the product of the lengths are both 0, and 0 / 0 is replaced by 0.
    TMExpr::SinCosExpr(point.SX, point.SY, point.EX, point.EY, b.SX, b.SY, b.EX, b.EY, sine, cosine);
    EXPECT_EQ(sine->Eval(), 0.0);
}

TEST(MExprVector, Arithmetic) {
    const TMExprVector ex(1.0, 0.0, 0.0);
    const TMExprVector ey(TPoint3D(0.0, 1.0, 0.0));
    EXPECT_EQ(ex.Cross(ey).Eval(), TPoint3D(0.0, 0.0, 1.0));
    EXPECT_EQ(ey.Cross(ex).Eval(), TPoint3D(0.0, 0.0, -1.0));
    auto x = NewParam(1, 3.0);
    auto y = NewParam(2, 4.0);
    auto z = NewParam(3, 12.0);
    const TMExprVector v(x, y, z);
    EXPECT_EQ(v.Magnitude()->Eval(), 13.0);
    EXPECT_EQ(v.Dot(ex)->Eval(), 3.0);
    EXPECT_EQ(v.Plus(ey).Eval(), TPoint3D(3.0, 5.0, 12.0));
    EXPECT_EQ(v.Minus(ex).Eval(), TPoint3D(2.0, 4.0, 12.0));
    const TMExprVector scaled = v.ScaledBy(C(2.0));
    EXPECT_EQ(scaled.Eval(), TPoint3D(6.0, 8.0, 24.0));
    EXPECT_EQ(scaled.X()->OperandB(), scaled.Z()->OperandB());
    const TPoint3D unit = v.WithMagnitude(C(26.0)).Eval();
    EXPECT_DOUBLE_EQ(unit.X, 6.0);
    EXPECT_DOUBLE_EQ(unit.Z, 24.0);
    x->SetValue(0.0);
    EXPECT_EQ(v.Eval(), TPoint3D(0.0, 4.0, 12.0));

    // A default vector holds null components, so evaluating it or using it as an operand fails an
    // assertion.
    const TMExprVector empty;
    EXPECT_EQ(empty.X(), nullptr);
    EXPECT_THROW(static_cast<void>(empty.Eval()), EAssertionFailed);
    EXPECT_THROW(static_cast<void>(empty.Plus(v)), EAssertionFailed);
}

TEST(MExprLists, EvaluateIntoVectorsAndMatrices) {
    auto x = NewParam(1, 2.0);
    auto lists = std::make_unique<TMExprLists>();
    EXPECT_EQ(lists->Eval().GetRowCnt(), 0);
    EXPECT_EQ(lists->Eval().GetColCnt(), 0);
    for (int row = 0; row < 2; ++row) {
        auto list = std::make_unique<TMExprList>();
        // Entry (row, col) is x * (10 * row + col); with x = 2, entry (1, 2) is 2 * 12 = 24.
        for (int col = 0; col < 3; ++col) list->Add(P(x)->ETimes(C(10.0 * row + col)));
        lists->Add(std::move(list));
    }
    EXPECT_EQ(lists->First().Eval()[2], 4.0);
    const TFloatMatrix values = lists->Eval();
    ASSERT_EQ(values.GetRowCnt(), 2);
    ASSERT_EQ(values.GetColCnt(), 3);
    EXPECT_EQ(values(1, 2), 24.0);
    EXPECT_EQ(values(0, 1), 2.0);
    EXPECT_EQ(TMExprList().Eval().GetSize(), 0);

    // The rows now hold 3 and 2 entries, which cannot form a matrix.
    lists->Last().Delete(0);
    EXPECT_THROW(static_cast<void>(lists->Eval()), EAssertionFailed);
    // A null entry makes the evaluation of its own list fail.
    lists->Last().Add(nullptr);
    lists->Last().Add(C(1.0));
    EXPECT_THROW(static_cast<void>(lists->Last().Eval()), EAssertionFailed);
}

}  // namespace
}  // namespace vornalgo
