#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "tests/NestOptimizeAlgo/OutlineBuilders.h"
#include "tests/support/FuzzRounds.h"
#include "vornalgo/algorithms/NestOptimizeAlgo.h"
#include "vornalgo/algorithms/PolylineSimplify.h"
#include "vornalgo/algorithms/TaloType/values/CADExtendUtils.h"

namespace vornalgo {
namespace {


// An ellipse with semi-axes a (X) and b (Y) and n points, with bumps of amplitude `bump` along its sides that
// fade out towards the ends of the X axis; counter-clockwise, open.
TDynPoints2D BumpyEllipse(int n, double a, double b, double bump) {
    TDynPoints2D points;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * kPi * i / n;
        const TPoint2D normal = TPoint2D(b * std::cos(t), a * std::sin(t)).Normal();
        const double offset = bump * std::sin(24 * t) * std::sin(t) * std::sin(t);
        points.push_back(TPoint2D(a * std::cos(t), b * std::sin(t)) + normal * offset);
    }
    return points;
}

TDynPoints2D Square(int perSide, double side) {
    TDynPoints2D points;
    const TPoint2D corners[4] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < perSide; ++i) points.push_back(corners[c] + (corners[(c + 1) % 4] - corners[c]) * (i / double(perSide)));
    return points;
}

TEST(PolyInterProfile, UndividedOutlinesKeepTheirPreparedPoints) {
    // Fewer than 81 points, or an area below 900.
    for (const TDynPoints2D& small : {Square(10, 100), Square(30, 20)}) {
        TDynPoints2D closed = small;
        closed.push_back(small.front());
        TPolyInterProfile open(small, 5.0);
        EXPECT_FALSE(open.Divided());
        open.RunSimple(false);
        EXPECT_NE(open.PrecisePoints().First(), open.PrecisePoints().Last());
        TPolyInterProfile shut(closed, 5.0);
        shut.RunSimple(false);
        EXPECT_EQ(shut.PrecisePoints().First(), shut.PrecisePoints().Last());
        TPolyInterProfile decimated(closed, 5.0);
        const TList<TPoint2D> before = decimated.PrecisePoints();
        decimated.RunSimpleAndDecimate(false);
        EXPECT_EQ(decimated.PrecisePoints(), before);
    }
}

TEST(PolyInterProfile, WidePartsAreTurnedAQuarterTurnBeforeTheDivision) {
    TPolyInterProfile wide(BumpyEllipse(400, 150, 100, 3), 4.0);
    EXPECT_TRUE(wide.Divided());
    EXPECT_DOUBLE_EQ(wide.Rotation(), kPi / 2);
    // In the turned frame the long axis is vertical.
    EXPECT_GT(wide.BoxBound().Top - wide.BoxBound().Bottom, wide.BoxBound().Right - wide.BoxBound().Left);
    TPolyInterProfile tall(BumpyEllipse(400, 100, 150, 3), 4.0);
    EXPECT_DOUBLE_EQ(tall.Rotation(), 0.0);
}

TEST(PolyInterProfile, LowPartsGetADiscOfAQuarterOfTheirHeight) {
    TPolyInterProfile low(Square(25, 31), 20.0);
    ASSERT_TRUE(low.Divided());
    EXPECT_DOUBLE_EQ(low.Radius(), 31.0 / 4);
}

TEST(PolyInterProfile, RingRadiusGrowsWithTheRingsArea) {
    TPolyInterProfile profile(BumpyEllipse(400, 150, 100, 3), 20.0);
    const double base = 0.04 - 0.042 + 2;  // 300 points
    for (const auto& [area, factor] : {std::pair{80000.0, 3.0}, std::pair{20000.0, 3 / 7.25}}) {
        TList<TPoint2D> ring(Square(75, std::sqrt(area)));
        double r = 0;
        profile.CorrectionFR(r, ring);
        EXPECT_NEAR(r, base * factor, 1e-12) << area;
    }
}

TEST(PolyInterProfile, ChangeDirection2) {
    TList<TPoint2D> cw{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 0}, {0, 0}};
    TPolyInterProfile::ChangeDirection2(cw);
    EXPECT_EQ(cw, (TList<TPoint2D>{{0, 0}, {0, 0}, {1, 0}, {1, 2}, {0, 2}, {0, 1}}));
    TList<TPoint2D> four{{0, 0}, {0, 1}, {1, 1}, {0, 0}};
    TPolyInterProfile::ChangeDirection2(four);
    EXPECT_EQ(four, (TList<TPoint2D>{{0, 0}, {0, 1}, {1, 1}, {0, 0}}));
}

TEST(PolyInterProfile, CornerKeepingDecimationReducesTheOutlineShrunkBy0015) {
    TPolyInterProfile profile(BumpyEllipse(400, 150, 100, 3), 4.0);
    const TList<TPoint2D> outline(testing::Wavy(6000));
    for (const bool keepCorner : {false, true}) {
        TList<TPoint2D> points = outline;
        const TList<TPoint2D> reduced = profile.DecimatePoints(points, keepCorner);
        EXPECT_LT(reduced.Count(), outline.Count() / 2);
        for (const TPoint2D& p : reduced) EXPECT_LT(testing::DistanceToRing(outline.Items(), p), keepCorner ? 0.04 : 0.0151);
    }
    // Fewer than 250 points never keep corners.
    TList<TPoint2D> few(testing::Wavy(200));
    TList<TPoint2D> copy = few;
    EXPECT_EQ(profile.DecimatePoints(few, true), profile.DecimatePoints(copy, false));
}

// Reaches the joining of the two traces.
class MergeProbe : public TPolyInterProfile {
public:
    using TPolyInterProfile::TPolyInterProfile;
    // Joins the untraced rings, the left one with its detour corners taken out as a trace may lose them.
    void MergeWithoutLeftCorner() {
        FleftResult = FsrcPointsLeft;
        FleftResult.DeleteRange(FleftResult.Count() - 4, 4);
        FRightResult = FsrcPointsRight;
        FPoints.Clear();
        Merge();
    }
    [[nodiscard]] const TList<TPoint2D>& LeftChainAndDetour() const { return FsrcPointsLeft; }
};

TEST(PolyInterProfile, ATraceWithoutItsDetourCornerContributesItsOwnChain) {
    // A tall part of 84 points: its rings stay below 86 points and are joined untraced.
    MergeProbe probe(BumpyEllipse(84, 50, 100, 0), 5.0);
    ASSERT_TRUE(probe.Divided());
    ASSERT_LE(probe.LeftRing().Count(), 85);
    probe.MergeWithoutLeftCorner();
    const TList<TPoint2D>& joined = probe.PrecisePoints();
    // Every chain point of the left side is in the joined outline, which runs round the whole part.
    const TList<TPoint2D>& left = probe.LeftChainAndDetour();
    for (int i = 1; i + 5 < left.Count(); ++i) EXPECT_TRUE(joined.Contains(left[i])) << i;
    EXPECT_NEAR(std::fabs(TCADExtendUtils::CalcArea(joined)), kPi * 50 * 100, 0.02 * kPi * 50 * 100);
}

// Every input point inside the outline or within tol of it, the outline counter-clockwise and inside the
// part's hull grown by tol, and the rough outline within MAX_ROUGHTOL of it.
void ExpectSoundProfile(IPolyConcave& outline, const TDynPoints2D& part, double tol) {
    const TList<TPoint2D> precise = outline.PreciseHull();
    ASSERT_GE(precise.Count(), 4);
    EXPECT_GT(TCADExtendUtils::CalcArea(precise), 0);
    EXPECT_EQ(testing::WorstOutside(precise.Items(), part, tol), 0.0);
    TList<int> ids;
    MelkmanAlg64(TList<TPoint2D>(part), ids);
    std::vector<TPoint2D> hull;
    for (int i = 0; i + 1 < ids.Count(); ++i) hull.push_back(part[static_cast<std::size_t>(ids[i])]);
    EXPECT_EQ(testing::WorstOutside(hull, precise.Items(), tol), 0.0);
    const TList<TPoint2D> rough = outline.RoughHull();
    for (const TPoint2D& p : precise) EXPECT_LE(testing::DistanceToRing(rough.Items(), p), TDiscRoller::MAX_ROUGHTOL + 1e-9);
}

TEST(PolyInterProfile, OutlinesContainThePartInEitherDirection) {
    const int rounds = testing::FuzzRounds(4);
    for (int round = 0; round < rounds; ++round) {
        TDynPoints2D part = BumpyEllipse(300 + 150 * round, 150 + 20 * round, 100, 4);
        for (TPoint2D& p : part) p = p.RotateBy(0.3 * round) + TPoint2D(100.0 * round, -40.0);
        for (const bool reversed : {false, true}) {
            TDynPoints2D input = part;
            if (reversed) std::reverse(input.begin(), input.end());
            for (const bool decimate : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "round " << round << " reversed " << reversed << " decimate " << decimate);
                const std::shared_ptr<IPolyConcave> profile =
                    std::make_shared<TPolyInterProfile>(input, static_cast<std::uint8_t>(round % 3));
                if (decimate) profile->RunSimpleAndDecimate(false);
                else profile->RunSimple(false);
                ExpectSoundProfile(*profile, input, 0.1);
            }
        }
    }
}

// A w by h rectangle whose corners are rounded by radius r with arcPoints + 1 points each; its straight sides
// carry no points between the arcs. Counter-clockwise, open.
TDynPoints2D RoundedRectangle(double w, double h, double r, int arcPoints) {
    TDynPoints2D points;
    const TPoint2D centres[4] = {{w - r, r}, {w - r, h - r}, {r, h - r}, {r, r}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= arcPoints; ++i) {
            const double t = (c - 1) * kPi / 2 + (kPi / 2) * i / arcPoints;
            points.push_back(centres[c] + TPoint2D(std::cos(t), std::sin(t)) * r);
        }
    return points;
}

TEST(PolyInterProfile, JointsKeepTheRoundedStretchBesideTheExtremePoints) {
    // The lowest and highest points end a flat side, and a rounded corner rises beside each: joining such a
    // point straight to the first traced point beside it cut the corner off by up to 0.34 (tall, level 3).
    for (const double width : {120.0, 800.0}) {
        const TDynPoints2D part = RoundedRectangle(width, 800, 10, 40);
        for (const bool byLevel : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "width " << width << " by level " << byLevel);
            const std::shared_ptr<IPolyConcave> profile = byLevel ? std::make_shared<TPolyInterProfile>(part, std::uint8_t{3})
                                                                  : std::make_shared<TPolyInterProfile>(part, 5.0);
            profile->RunSimple(false);
            ExpectSoundProfile(*profile, part, 1e-3);
        }
    }
}

}  // namespace
}  // namespace vornalgo
