/*
 * Covers the geometric value types: points and vectors, tolerant comparisons, angle folding,
 * rectangles, matrices, triangles, intervals and tolerances. The tests fix conventions that other
 * geometry depends on: angles turn counter-clockwise and are folded into a half-open range, matrix
 * steps act in the order they are added, and a difference equal to the tolerance still counts as
 * equal. Degenerate values such as zero vectors, the null rectangle and collinear triangles have
 * defined results, checked beside the regular ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <random>

#include "vornalgo/platform/Cadtypes.h"

namespace vornalgo {
namespace {

constexpr double kPi4 = kPi / 4.0;

TEST(Point2D, AnglesStayInTheirRanges) {
    struct Case {
        TPoint2D v;
        double angle;
    };
    // Angle lies in 0 to 2 pi with the upper end excluded. The rows with -0.0 matter because
    // atan2(-0.0, 1) is -0.0 and atan2(-0.0, -1) is -pi, which have to become 0 and pi.
    const Case cases[] = {
        {{1, 0}, 0.0},           {{0, 1}, kPi / 2},  {{-1, 0}, kPi},          {{0, -1}, 1.5 * kPi},
        {{1, -1}, 7 * kPi4},     {{1, -0.0}, 0.0},   {{-1, -0.0}, kPi},       {{0, 0}, 0.0},
        {{1, -1e-300}, 0.0},  // atan2 gives -1e-300: 2*pi - 1e-300 rounds to 2*pi, which is 0
    };
    for (const Case& c : cases) {
        const double angle = c.v.Angle();
        EXPECT_NEAR(angle, c.angle, 1e-15) << c.v.X << ", " << c.v.Y;
        EXPECT_TRUE(angle >= 0.0 && angle < kTwoPi);
        // The comparisons above treat -0.0 like 0, so the sign bit is tested on its own.
        EXPECT_FALSE(std::signbit(angle));
    }
    // AngleFrom: the counter-clockwise turn from the argument to the subject.
    EXPECT_NEAR(TPoint2D(0, 1).AngleFrom({1, 0}), kPi / 2, 1e-15);
    // The turn is directed: from (0, 1) to (1, 0) counter-clockwise takes three quarters, not one.
    EXPECT_NEAR(TPoint2D(1, 0).AngleFrom({0, 1}), 1.5 * kPi, 1e-15);
    EXPECT_EQ(TPoint2D(2, 2).AngleFrom({1, 1}), 0.0);
    EXPECT_NEAR(TPoint2D(-1, 0).AngleFrom({1, 0}), kPi, 1e-15);
    // AngleBetween is the undirected angle, at most pi; AngleFrom would give 1.5 pi for this pair.
    EXPECT_NEAR(TPoint2D(1, -1).AngleBetween({1, 1}), kPi / 2, 1e-15);
    EXPECT_NEAR(TPoint2D(-1, 0).AngleBetween({1, 0}), kPi, 1e-15);
    // A counter-clockwise arc from (1, 0) to (0, -1) about the origin sweeps three quarters.
    EXPECT_NEAR(TPoint2D(0, -1).AngleFrom({1, 0}), 1.5 * kPi, 1e-15);
}

TEST(Point2D, ProductsRotationsAndRounding) {
    const TPoint2D a(3, 4);
    EXPECT_EQ(a.Mag(), 5.0);
    EXPECT_EQ(a.DistanceTo({0, 0}), 5.0);
    EXPECT_EQ(a.Normal(), TPoint2D(0.6, 0.8));
    // A zero vector has no direction and stays zero instead of becoming NaN through 0/0.
    EXPECT_EQ(TPoint2D::FZero.Normal(), TPoint2D::FZero);
    EXPECT_EQ(a.DotMul({1, 2}), 11.0);
    EXPECT_EQ(a.CrossMul({1, 2}), 2.0);  // 3*2 - 4*1
    EXPECT_EQ(a.RotateCcw90(), TPoint2D(-4, 3));
    EXPECT_EQ(a.RotateCw90(), TPoint2D(4, -3));
    const TPoint2D turned = a.RotateBy(kPi / 2);
    // cos(pi/2) is not exactly 0 in double, so this turn needs a tolerance, unlike the quarter
    // turns above that just swap and negate coordinates.
    EXPECT_NEAR(turned.X, -4.0, 1e-14);
    EXPECT_NEAR(turned.Y, 3.0, 1e-14);
    EXPECT_EQ(TPoint2D(1.23456785, -0.125).RoundTo(-7), TPoint2D(1.2345678, -0.125));
    // The argument is a power of ten, so -2 keeps two decimals. Both values are exact in binary
    // and lie halfway; ties go to the even digit: 0.125 to 0.12 and 0.375 to 0.38.
    EXPECT_EQ(TPoint2D(0.125, 0.375).RoundTo(-2), TPoint2D(0.12, 0.38));
    EXPECT_THROW((void)TPoint2D(std::nan(""), 0).RoundTo(-3), EConvertError);
    EXPECT_EQ(-a + a * 2.0 - 0.5 * a, a / 2.0);
    EXPECT_TRUE(a != TPoint2D(3, 4.0000000001));
}

TEST(Point2D, EqualsIsPerCoordinateAndParallelCountsBothSenses) {
    EXPECT_TRUE(TPoint2D(0, 0).Equals({1e-6, -1e-6}, 1e-6));  // Euclidean distance 1.41e-6
    EXPECT_FALSE(TPoint2D(0, 0).Equals({1.1e-6, 0}, 1e-6));
    EXPECT_FALSE(TPoint2D(std::nan(""), 0).Equals({0, 0}, 1.0));
    // Opposite directions count as parallel.
    EXPECT_TRUE(TPoint2D(2, 0).IsParallelTo({-5, 1e-6}, 1e-6));
    EXPECT_TRUE(TPoint2D(1, 1).IsParallelTo({3, 3}, 0.0));
    EXPECT_FALSE(TPoint2D(1, 0).IsParallelTo({1, 1e-3}, 1e-4));
    // A zero vector is not parallel to (1, 0), although their cross product is 0; a test on the
    // product alone would accept it.
    EXPECT_FALSE(TPoint2D(0, 0).IsParallelTo({1, 0}, 1e-6));
    EXPECT_EQ(DcsX, TPoint2D(1, 0));
    EXPECT_EQ(Org2D, TPoint2D::FZero);
}

TEST(Comparisons, ToleranceBoundaryIsEqualInDoubleAndExtended) {
    struct Case {
        double a, b, tol;
        bool equal, great, small;
    };
    // Exactly one of equal, great and small holds in each row. 1.0, 1.5 and 0.5 are exact in
    // binary, so the first row really hits the boundary, and nextafter gives the smallest
    // difference a zero tolerance must notice.
    const Case cases[] = {
        {1.0, 1.5, 0.5, true, false, false},   {1.0, 1.5, 0.25, false, false, true},
        {2.0, 1.0, 0.5, false, true, false},   {1.0, 1.0, 0.0, true, false, false},
        {1.0, std::nextafter(1.0, 2.0), 0.0, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fEqual(c.a, c.b, c.tol), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(fGreat(c.a, c.b, c.tol), c.great) << c.a << " " << c.b;
        EXPECT_EQ(fSmall(c.a, c.b, c.tol), c.small) << c.a << " " << c.b;
        const long double la = c.a;
        // Here a long double meets a double; the next call passes two long doubles.
        EXPECT_EQ(fEqual(la, c.b, c.tol), c.equal);
        EXPECT_EQ(fSmall(la, static_cast<long double>(c.b), c.tol), c.small);
    }
    // Mixed integer and floating operands compare in Double.
    EXPECT_TRUE(fEqual(0, 1e-7, 1e-6));
}

TEST(NormalAngle, FoldsIntoRangeWithTolerance) {
    struct Case {
        double angle;
        bool positive;
        double tol, expected;
    };
    // With positive set the result lies from 0 up to 2 pi, otherwise above -pi and up to pi. The
    // tolerance snaps values next to the excluded end onto its equivalent: 2 pi - 1e-9 becomes 0,
    // and -pi + 1e-9 becomes pi. With tolerance 0 the first stays as it is.
    const Case cases[] = {
        {-kPi / 2, true, 1e-6, 1.5 * kPi}, {5 * kPi, true, 1e-6, kPi},     {kTwoPi - 1e-9, true, 1e-6, 0.0},
        {kTwoPi - 1e-9, true, 0.0, kTwoPi - 1e-9}, {kTwoPi, true, 1e-6, 0.0}, {1.5 * kPi, false, 1e-6, -kPi / 2},
        {-kPi, false, 1e-6, kPi},          {-kPi + 1e-9, false, 1e-6, kPi}, {kPi, false, 1e-6, kPi},
        {-3 * kPi / 4, false, 1e-6, -3 * kPi / 4},
    };
    for (const Case& c : cases) { EXPECT_NEAR(NormalAngle(c.angle, c.positive, c.tol), c.expected, 1e-14) << c.angle; }
    // An infinite angle has no place on the circle and gives NaN instead of looping or throwing.
    EXPECT_TRUE(std::isnan(NormalAngle(INFINITY, true, 1e-6)));
}

TEST(Rect2D, NullIsReplacedByUnionAndContainsNothing) {
    // The corners may be given in any order; the constructor sorts each coordinate, here into -1,
    // 1, 3, 4.
    const TRect2D box({3, 1}, {-1, 4});
    EXPECT_EQ(box, TRect2D(-1, 1, 3, 4));
    // FNull is the neutral element of Union, so a bounding box can be gathered starting from it.
    EXPECT_EQ(TRect2D::FNull.Union(box), box);
    EXPECT_EQ(box.Union(TRect2D::FNull), box);
    // Even a large tolerance does not make the null rectangle contain a point, while a real box
    // contains the null rectangle.
    EXPECT_FALSE(TRect2D::FNull.Contains(TPoint2D(0, 0), 1.0));
    EXPECT_TRUE(box.Contains(TRect2D::FNull));
    EXPECT_TRUE(box.Contains(TPoint2D(3, 4)));
    EXPECT_FALSE(box.Contains(TPoint2D(3.0001, 4)));
    EXPECT_TRUE(box.Contains(TPoint2D(3.0001, 4), 1e-3));
    // Inflate moves both sides outwards by the given amounts: -1 - 0.5, 1 - 1, 3 + 0.5 and 4 + 1
    // match the rectangle exactly, and shared edges count as contained.
    EXPECT_TRUE(box.Inflate(0.5, 1).Contains(TRect2D(-1.5, 0, 3.5, 5)));
    EXPECT_FALSE(box.Contains(box.Inflate(1e-3, 0)));
    EXPECT_TRUE(box.Contains(box.Inflate(1e-7, 1e-7), 1e-6));
    // The package record stores Left, Bottom, Right, Top in this order.
    static_assert(offsetof(TRect2D, Left) == 0 && offsetof(TRect2D, Bottom) == sizeof(double) &&
                  offsetof(TRect2D, Right) == 2 * sizeof(double) && offsetof(TRect2D, Top) == 3 * sizeof(double));
}

TEST(Matrix2D, StepsApplyInTheOrderAdded) {
    TMatrix2D m;
    // A new matrix is the identity.
    EXPECT_EQ(m.Transform({2, 3}), TPoint2D(2, 3));
    // (1, 0) turns to (0, 1) and then moves to (10, 1). In the reverse order below it moves to
    // (11, 0) and turns to (0, 11).
    m.Rotate(kPi / 2).Translate(10, 0);  // turn first, then move
    const TPoint2D p = m.Transform({1, 0});
    EXPECT_NEAR(p.X, 10.0, 1e-15);
    EXPECT_NEAR(p.Y, 1.0, 1e-15);
    m.Reset().Translate(10, 0).Rotate(kPi / 2);  // move first, then turn
    const TPoint2D q = m.Transform({1, 0});
    EXPECT_NEAR(q.X, 0.0, 1e-14);
    EXPECT_NEAR(q.Y, 11.0, 1e-14);
    // A turn about a point keeps that point.
    TMatrix2D about;
    about.Rotate(0.7, {5, -2});
    const TPoint2D fixed = about.Transform({5, -2});
    EXPECT_NEAR(fixed.X, 5.0, 1e-14);
    EXPECT_NEAR(fixed.Y, -2.0, 1e-14);
    // The frame change of a segment: rotate by -angle, then move its turned start to the origin.
    const TPoint2D start(3, 4);
    const double alpha = TPoint2D(1, 2).Angle();
    const TPoint2D turnedStart = start.RotateBy(-alpha);
    TMatrix2D frame;
    // The translation must use the turned start, because it acts after the rotation; the original
    // start would not land on the origin. A point two direction vectors from the start then lies
    // on the X axis at 2 * sqrt(5).
    frame.Rotate(-alpha).Translate(-turnedStart.X, -turnedStart.Y);
    const TPoint2D onAxis = frame.Transform(start + TPoint2D(1, 2) * 2.0);
    EXPECT_NEAR(onAxis.X, 2.0 * std::sqrt(5.0), 1e-14);
    EXPECT_NEAR(onAxis.Y, 0.0, 1e-14);
}

TEST(Triangle2D, CircumCenterIsEquidistantAndCollinearGivesLongestSideMiddle) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(-1e3, 1e3);
    for (int i = 0; i < 200; ++i) {
        const TTriangle2D t({coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)},
                            {coordinate(random), coordinate(random)});
        const TPoint2D c = t.CircumCenter();
        const double r = c.DistanceTo(t.P1);
        // Nearly collinear corners give a very large radius, so the allowed error grows with r.
        EXPECT_NEAR(c.DistanceTo(t.P2), r, 1e-9 * (1 + r));
        EXPECT_NEAR(c.DistanceTo(t.P3), r, 1e-9 * (1 + r));
    }
    // Collinear corners have no circumcircle; the longest side runs from (0, 0) to (4, 4), so its
    // middle is (2, 2), whatever the order of the corners.
    EXPECT_EQ(TTriangle2D({0, 0}, {1, 1}, {4, 4}).CircumCenter(), TPoint2D(2, 2));
    EXPECT_EQ(TTriangle2D({1, 1}, {4, 4}, {0, 0}).CircumCenter(), TPoint2D(2, 2));
    EXPECT_EQ(TTriangle2D({7, 7}, {7, 7}, {7, 7}).CircumCenter(), TPoint2D(7, 7));
    // In a right triangle the centre is the middle of the hypotenuse.
    EXPECT_EQ(TTriangle2D({0, 0}, {2, 0}, {0, 2}).CircumCenter(), TPoint2D(1, 1));
}

TEST(GeInterval, MeetsWhenOverlappingOrTouchingWithinTolerance) {
    struct Case {
        TGeInterval a, b;
        bool meet;
    };
    // Bounds may be reversed, as in 2 to 0. A gap of 5e-7 still touches at tolerance 1e-6, a gap
    // of 2e-6 does not, and containing the other interval counts as meeting.
    const Case cases[] = {
        {{0, 2, 1e-6}, {1, 3, 1e-6}, true},         {{2, 0, 1e-6}, {2 + 5e-7, 4, 1e-6}, true},
        {{0, 2, 1e-6}, {2 + 2e-6, 4, 1e-6}, false}, {{0, 10, 1e-6}, {4, 5, 1e-6}, true},
        {{5, 6, 0}, {0, 4.999, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.IntersectWith(c.b), c.meet) << c.a.LowerBound << " " << c.b.LowerBound;
        // The relation must be symmetric, so each pair is also asked the other way round.
        EXPECT_EQ(c.b.IntersectWith(c.a), c.meet);
    }
    TGeInterval common;
    // The reversed interval 3 to 1 is read as 1 to 3, leaving 1 to 2 in common.
    ASSERT_TRUE(TGeInterval(0, 2, 1e-6).IntersectWith({3, 1, 1e-6}, common));
    EXPECT_EQ(common, TGeInterval(1, 2, 1e-6));
}

TEST(GeTolerance, DefaultsAndSetters) {
    EXPECT_EQ(DefTol.EqualPoint, 1e-6);
    EXPECT_EQ(DefTol.EqualVector, 1e-6);
    TGeTolerance tol(1e-3, 1e-9);
    // The tolerance applies to each coordinate, so (1e-3, 1e-3) passes although its distance is
    // 1.41e-3.
    EXPECT_TRUE(tol.PointEquals({0, 0}, {1e-3, 1e-3}));
    tol.SetEqualPoint(1e-4);
    tol.SetEqualVector(0.5);
    // With the point tolerance lowered to 1e-4, the same offset in X is too large.
    EXPECT_FALSE(tol.PointEquals({0, 0}, {1e-3, 0}));
    EXPECT_EQ(tol.EqualVector, 0.5);
    EXPECT_EQ(Cadtypes::TIntPoint(-3, 4), Cadtypes::TIntPoint(-3, 4));
    EXPECT_EQ(TPoint3D(1, 2, 3).Z, 3.0);
}

}  // namespace
}  // namespace vornalgo
