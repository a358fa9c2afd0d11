/*
 * Checks plane-geometry helpers against results that can be worked out independently. The split of
 * a cubic Bezier curve is compared with evaluation of the whole curve, and a merged rotation and
 * translation with the same steps applied one by one through ApplySteps. The angle bisector and
 * the signed area use small figures with known answers. Exact comparisons mark results expected
 * without rounding; ExpectNear allows for it on both coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "vornalgo/algorithms/TaloType/values/CADExtendUtils.h"
#include "vornalgo/algorithms/TaloType/curves/GeometryUtils.h"
#include "vornalgo/algorithms/TaloType/values/VPoint2DList.h"

namespace vornalgo {
namespace {

void ExpectNear(const TPoint2D& actual, const TPoint2D& expected, double tol) {
    EXPECT_NEAR(actual.X, expected.X, tol);
    EXPECT_NEAR(actual.Y, expected.Y, tol);
}

TEST(GeometryUtils, SplitBezierIsDeCasteljau) {
    const TBezierSegment2D curve({0, 0}, {1, 3}, {4, 3}, {5, 0});
    TPoint2D l1, l2, m, r1, r2;
    TGeometryUtils::SplitBezier(curve.P0, curve.P1, curve.P2, curve.P3, 0.25, l1, l2, m, r1, r2);
    ExpectNear(m, curve.EvalPoint(0.25), 1e-15);
    const TBezierSegment2D left(curve.P0, l1, l2, m);
    const TBezierSegment2D right(m, r1, r2, curve.P3);
    for (const double t : {0.1, 0.5, 0.9}) {
        // Both halves run over their own range 0 to 1, so t = 0.5 is 0.125 on the whole curve for
        // the left half and 0.625 for the right.
        ExpectNear(left.EvalPoint(t), curve.EvalPoint(0.25 * t), 1e-14);
        ExpectNear(right.EvalPoint(t), curve.EvalPoint(0.25 + 0.75 * t), 1e-14);
    }
    EXPECT_EQ(l1, TPoint2D(0.25, 0.75));
}

// The steps applied one after the other to p.
TPoint2D ApplySteps(const TList<double>& radians, const TList<TPoint2D>& trans, TPoint2D p) {
    // The rotation comes before the translation in each step, so a later rotation also turns the
    // earlier translations; the merged translation is therefore not a plain sum.
    for (int i = 0; i < radians.Count(); ++i) p = p.RotateBy(radians[i]) + trans[i];
    return p;
}

TEST(GeometryUtils, EqualRotateAndTransComposesTheSteps) {
    std::mt19937_64 engine(5);
    std::uniform_real_distribution<double> angle(-4, 4);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    for (int count = 1; count <= 6; ++count) {
        TList<double> radians;
        TVPoint2DList trans;
        for (int i = 0; i < count; ++i) {
            radians.Add(angle(engine));
            trans.Add({coordinate(engine), coordinate(engine)});
        }
        double equRadian = 0;
        TPoint2D equTrans;
        ASSERT_TRUE(TGeometryUtils::CalcEqualRotateAndTrans(radians, trans, equRadian, equTrans));
        for (int k = 0; k < 5; ++k) {
            const TPoint2D p(coordinate(engine), coordinate(engine));
            ExpectNear(p.RotateBy(equRadian) + equTrans, ApplySteps(radians, trans, p), 1e-10);
        }
        if (count == 1) {
            EXPECT_EQ(equRadian, radians[0]);
            EXPECT_EQ(equTrans, trans[0]);
        }
        if (count == 2) {
            double twoRadian = 0;
            TPoint2D twoTrans;
            ASSERT_TRUE(TGeometryUtils::CalcEqualRotateAndTrans(radians[0], trans[0], radians[1], trans[1], twoRadian, twoTrans));
            EXPECT_EQ(twoRadian, equRadian);
            EXPECT_EQ(twoTrans, equTrans);
        }
    }
    // The sevens make a skipped write visible: empty lists must succeed and store the identity.
    double equRadian = 7;
    TPoint2D equTrans(7, 7);
    ASSERT_TRUE(TGeometryUtils::CalcEqualRotateAndTrans(TList<double>(), TVPoint2DList(), equRadian, equTrans));
    EXPECT_EQ(equRadian, 0.0);
    EXPECT_EQ(equTrans, TPoint2D(0, 0));
    // Lists of unequal length must fail and leave the outputs alone; equTrans still holds (0, 0)
    // from the call before.
    equRadian = 7;
    EXPECT_FALSE(TGeometryUtils::CalcEqualRotateAndTrans(TList<double>{1.0}, TVPoint2DList(), equRadian, equTrans));
    EXPECT_EQ(equRadian, 7.0);
    EXPECT_EQ(equTrans, TPoint2D(0, 0));
}

TEST(GeometryUtils, AngleBisector) {
    const TVLine2D corner = TGeometryUtils::CalcAngleBisector({1, 0}, {0, 0}, {0, 1});
    EXPECT_EQ(corner.StartPoint, TPoint2D(0, 0));
    // Unit arms (1, 0) and (0, 1) have their midpoint at (0.5, 0.5), which is cos(45 degrees) from
    // the corner.
    ExpectNear(corner.EndPoint, {0.5, 0.5}, 1e-15);
    // The length is the cosine of half the angle, whatever the lengths of the arms.
    const TVLine2D wide = TGeometryUtils::CalcAngleBisector({10, 1}, {1, 1}, TPoint2D(1, 1) + TPoint2D(3, 0).RotateBy(2.0));
    EXPECT_NEAR(wide.Length(), std::cos(1.0), 1e-15);
    EXPECT_NEAR(wide.Vector().Angle(), 1.0, 1e-15);
    // Collinear arms, or an arm of length 0: the perpendicular at the corner, as long as the first arm.
    EXPECT_EQ(TGeometryUtils::CalcAngleBisector({0, 0}, {2, 0}, {5, 0}), TVLine2D({2, 0}, {2, -2}));
    EXPECT_EQ(TGeometryUtils::CalcAngleBisector({0, 0}, {2, 0}, {-1, 0}), TVLine2D({2, 0}, {2, -2}));
    EXPECT_EQ(TGeometryUtils::CalcAngleBisector({0, 0}, {2, 0}, {2, 0}), TVLine2D({2, 0}, {2, -2}));
}

TEST(CADExtendUtils, SignedArea) {
    const TDynPoints2D counterClockwise{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The repeated first point adds no area, so open and closed rings agree; the order of the
    // points sets the sign.
    const TDynPoints2D clockwise{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    EXPECT_EQ(TCADExtendUtils::CalcArea(counterClockwise), 1.0);
    EXPECT_EQ(TCADExtendUtils::CalcArea(clockwise), -1.0);
    EXPECT_EQ(TCADExtendUtils::CalcArea(TDynPoints2D{{0, 0}, {5, 5}}), 0.0);
    EXPECT_EQ(TCADExtendUtils::CalcArea(TList<TPoint2D>(counterClockwise)), 1.0);
    EXPECT_EQ(TCADExtendUtils::CalcArea(TVPoint2DList{{0, 0}, {4, 0}, {0, 3}}), 6.0);
}

}  // namespace
}  // namespace vornalgo
