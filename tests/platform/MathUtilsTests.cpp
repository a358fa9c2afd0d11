/*
 * Pins the edge behaviour of the scalar helpers: tolerant comparison, ranges, ranges on a circle,
 * cyclic stepping and the runtime-style CompareValue family. The tables put values just inside and
 * just outside a tolerance, since that boundary is where the helpers could disagree. NaN, infinity
 * and periods that are not positive are checked beside the ordinary values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {
namespace {

TEST(MathUtils, ComparisonsSplitIntoLessEqualGreater) {
    struct Case {
        double a, b, tol;
        int order;
    };
    // order is the expected sign of a - b, with a difference up to tol counting as 0. In the last
    // row the difference is exactly the tolerance of 1, which is still equal; a tolerance of 0
    // separates even 0 and 1e-300.
    const Case cases[] = {
        {1.0, 1.0 + 1e-6, 1e-6, 0}, {1.0, 1.0 + 2e-6, 1e-6, -1}, {3.0, 2.0, 0.5, 1},
        {0.0, 0.0, 0.0, 0},         {0.0, 1e-300, 0.0, -1},      {-1.0, -2.0, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.tol);
        EXPECT_EQ(TMathUtils::CompareFloat(c.a, c.b, c.tol), c.order);
        EXPECT_EQ(TMathUtils::FloatEquals(c.a, c.b, c.tol), c.order == 0);
        EXPECT_EQ(TMathUtils::FloatLess(c.a, c.b, c.tol), c.order < 0);
        EXPECT_EQ(TMathUtils::FloatGreater(c.a, c.b, c.tol), c.order > 0);
        EXPECT_EQ(TMathUtils::FloatLessEquals(c.a, c.b, c.tol), c.order <= 0);
        EXPECT_EQ(TMathUtils::FloatGreaterEquals(c.a, c.b, c.tol), c.order >= 0);
    }
    EXPECT_FALSE(TMathUtils::FloatEquals(std::nan(""), 0.0, 1.0));
    // NaN is equal to nothing, yet the three-way result must be some number: it is ranked as
    // greater.
    EXPECT_EQ(TMathUtils::CompareFloat(std::nan(""), 0.0, 1.0), 1);
}

TEST(MathUtils, RangesWithAndWithoutTolerance) {
    // The two flags say whether the lower and the upper end belong to the range.
    EXPECT_TRUE(TMathUtils::IsInRange(1, 1, 2, true, true));
    EXPECT_FALSE(TMathUtils::IsInRange(1, 1, 2, false, true));
    EXPECT_FALSE(TMathUtils::IsInRange(2, 1, 2, true, false));
    // The tolerance widens a range at an included end but narrows it at an excluded one: with 0
    // excluded, 1e-7 is still taken as the end itself and 2e-6 is the first value tested that is
    // inside.
    EXPECT_TRUE(TMathUtils::IsInFloatRange(-1e-7, 0, 1, true, true, 1e-6));
    EXPECT_TRUE(TMathUtils::IsInFloatRange(1 + 1e-6, 0, 1, true, true, 1e-6));
    EXPECT_FALSE(TMathUtils::IsInFloatRange(1 + 2e-6, 0, 1, true, true, 1e-6));
    EXPECT_FALSE(TMathUtils::IsInFloatRange(1e-7, 0, 1, false, true, 1e-6));  // within tol of an excluded end
    EXPECT_TRUE(TMathUtils::IsInFloatRange(2e-6, 0, 1, false, true, 1e-6));
    // The ends may come in either order: 5 lies 2 beyond the range 1 to 3. Less than the tolerance
    // outside gives exactly 0.
    EXPECT_EQ(TMathUtils::DistToRange(5, 3, 1, 1e-6), 2.0);
    EXPECT_EQ(TMathUtils::DistToRange(-1, 1, 3, 1e-6), 2.0);
    EXPECT_EQ(TMathUtils::DistToRange(2, 3, 1, 1e-6), 0.0);
    EXPECT_EQ(TMathUtils::DistToRange(3 + 1e-7, 1, 3, 1e-6), 0.0);
}

TEST(MathUtils, CircleRangesPassThroughZero) {
    struct Case {
        double angle, start, end;
        bool inside;
    };
    // A range runs from start upwards to end, through zero if start is larger: from 1.5 pi to 0.5
    // it holds 6.0 and 0.1 but not 3.0. Angles and ends are taken modulo a full turn, and the
    // tolerance also reaches across zero, so 2 pi - 1e-7 belongs to 0 to 1.
    const Case cases[] = {
        {1.0, 0.5, 2.0, true},         {3.0, 0.5, 2.0, false},
        {0.1, 1.5 * kPi, 0.5, true},   {6.0, 1.5 * kPi, 0.5, true},   {3.0, 1.5 * kPi, 0.5, false},
        {0.5 - 1e-7, 0.5, 2.0, true},  {2.0 + 1e-7, 0.5, 2.0, true},  {0.5 - 1e-5, 0.5, 2.0, false},
        {-kTwoPi + 1.0, 0.5, 2.0, true}, {1.0, 0.5 + kTwoPi, 2.0, true}, {kTwoPi - 1e-7, 0.0, 1.0, true},
        {4.0, 1.0, 1.0, true},  // equal ends: the whole circle
        {4.0, 0.0, kTwoPi, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMathUtils::IsInFloatCircleRange(c.angle, c.start, c.end, 1e-6), c.inside) << c.angle << " " << c.start << " " << c.end;
}

TEST(MathUtils, CyclicStepsAndDistances) {
    EXPECT_EQ(TMathUtils::CycInc(4, 1, 5), 0);
    EXPECT_EQ(TMathUtils::CycInc(0, -1, 5), 4);
    // The result is folded into 0 to period - 1 for negative sums too: -7 + 1 = -6, and -6 + 2*5 =
    // 4.
    EXPECT_EQ(TMathUtils::CycInc(-7, 1, 5), 4);
    EXPECT_EQ(TMathUtils::CycInc(2147483647, 1, 3), 2);  // no overflow: 2^31 mod 3
    EXPECT_EQ(TMathUtils::CycInc(0, 0, 1), 0);
    EXPECT_THROW((void)TMathUtils::CycInc(1, 1, 0), EParamError);
    EXPECT_THROW((void)TMathUtils::CycInc(1, 1, -3), EParamError);

    EXPECT_NEAR(TMathUtils::CycInc(1.5 * kPi, kPi, kTwoPi), kPi / 2, 1e-15);
    EXPECT_NEAR(TMathUtils::CycInc(0.25, -1, 3), 2.25, 1e-15);  // a polyline parameter, period = points - 1
    EXPECT_EQ(TMathUtils::CycInc(2.0, 1, 3), 0.0);
    EXPECT_EQ(TMathUtils::CycInc(-1e-20, 0.0, kTwoPi), 0.0);  // rounds to the period, which is 0
    // std::fmod of a negative multiple of the period gives -0.0; the result here must carry no
    // sign.
    EXPECT_FALSE(std::signbit(TMathUtils::CycInc(-kTwoPi, 0.0, kTwoPi)));
    EXPECT_TRUE(std::isnan(TMathUtils::CycInc(INFINITY, 0.0, 1.0)));
    EXPECT_THROW((void)TMathUtils::CycInc(1.0, 1.0, 0.0), EParamError);
    // NaN fails every ordered comparison, so a period test written as "period <= 0" would let it
    // through.
    EXPECT_THROW((void)TMathUtils::CycInc(1.0, 1.0, std::nan("")), EParamError);

    // The distance is taken the shorter way round: directly the two are pi - 0.2 apart, across the
    // period 0.2.
    EXPECT_NEAR(TMathUtils::CycDist(0.1, kPi - 0.1, 0, kPi), 0.2, 1e-15);  // parallel directions
    EXPECT_NEAR(TMathUtils::CycDist(1.0, 2.0, 0, kPi), 1.0, 1e-15);
    EXPECT_NEAR(TMathUtils::CycDist(5.0, 5.0 + 3 * kPi, 0, kPi), 0.0, 1e-14);
    EXPECT_THROW((void)TMathUtils::CycDist(1.0, 2.0, 1.0, 1.0), EParamError);
}

TEST(MathUtils, RuntimeComparisonWithDefaultResolution) {
    EXPECT_EQ(CompareValue(1.0, 1.0 + 5e-13), 0);
    EXPECT_EQ(CompareValue(1e6, 1e6 + 1e-7), 0);  // epsilon 0 scales with the smaller magnitude
    EXPECT_EQ(CompareValue(1e6, 1e6 + 1e-5), -1);
    // Near zero a purely relative tolerance would shrink to nothing, so an absolute floor applies:
    // 1e-12 still equals 0, 2e-12 does not.
    EXPECT_EQ(CompareValue(0.0, 2e-12), -1);
    EXPECT_EQ(CompareValue(2.0, 1.0, 0.5), 1);
    EXPECT_EQ(CompareValue(2.0, 1.5, 0.5), 0);
    EXPECT_TRUE(SameValue(0.0, 1e-12));
    EXPECT_FALSE(SameValue(std::nan(""), std::nan("")));
    EXPECT_TRUE(IsZero(-1e-12));
    EXPECT_FALSE(IsZero(2e-12));
    EXPECT_TRUE(IsZero(5e-11, 1e-10));
    EXPECT_FALSE(IsZero(std::nan("")));
}

}  // namespace
}  // namespace vornalgo
