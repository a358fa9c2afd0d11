/*
 * Drives TDiscRoller from preparation to finished outline. The constructor settles the radius and
 * prepares the input, and for small outlines its result can be read at once. Run, RunSimple or
 * RunSimpleAndDecimate then produce the precise outline, and the rough one is derived from it. The
 * target count and the rough tolerance are static, shared by every roller, so the tests that
 * change them hold a SettingsGuard. The closing tests measure containment with winding and
 * distance helpers on turned, mirrored and shifted parts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "tests/NestOptimizeAlgo/OutlineBuilders.h"
#include "tests/support/FuzzRounds.h"
#include "vornalgo/algorithms/NestOptimizeAlgo.h"
#include "vornalgo/algorithms/TaloType/values/CADExtendUtils.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::Comb;
using testing::RandomStar;
using testing::Wavy;

// Sets the roller's shared settings for one test and puts them back.
struct SettingsGuard {
    // The values are saved when the guard is constructed, so it has to be declared before a
    // setting is changed. Its destructor also runs when an ASSERT leaves the test early.
    int target = TDiscRoller::FTargetPoints;
    double rough = TDiscRoller::MAX_ROUGHTOL;
    ~SettingsGuard() {
        TDiscRoller::FTargetPoints = target;
        TDiscRoller::MAX_ROUGHTOL = rough;
    }
};

// Opens the preparation to the tests.
class PreparationProbe : public TDiscRoller {
public:
    using TDiscRoller::TDiscRoller;
    using TDiscRoller::Preprocessing;
};

TDynPoints2D Transformed(TDynPoints2D points, double angle, bool mirror, TPoint2D shift) {
    for (TPoint2D& p : points) {
        // Mirroring comes before the turn and the shift, and it reverses the sense in which the
        // outline runs. The points were passed by value, so the caller's part is unchanged.
        if (mirror) p.X = -p.X;
        p = p.RotateBy(angle) + shift;
    }
    return points;
}

// The count is tested first: an empty list has no first point, and a single point would equal
// itself and pass as closed.
bool IsClosed(const TList<TPoint2D>& list) { return list.Count() > 1 && list.First() == list.Last(); }

TEST(DiscRoller, RadiusIsHeldWithinItsRange) {
    const TDynPoints2D square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The radius is held between 0.5 and 20, so 0.3 is raised, 25 is lowered, and 7 and the limit
    // 0.5 itself pass unchanged.
    for (const auto& [given, used] : {std::pair{0.3, 0.5}, std::pair{25.0, 20.0}, std::pair{7.0, 7.0}, std::pair{0.5, 0.5}}) {
        const TDiscRoller roller(square, given);
        EXPECT_DOUBLE_EQ(roller.Radius(), used) << given;
    }
}

TEST(DiscRoller, LevelsScaleTheDerivedRadius) {
    const TDynPoints2D wavy = Wavy(400);
    // The type of the second argument picks the constructor: a double is a radius, a std::uint8_t
    // a level. Only ratios are compared, so the test does not depend on the radius derived from
    // this outline.
    EXPECT_DOUBLE_EQ(TDiscRoller(wavy, std::uint8_t{3}).Radius(), 2.0 * TDiscRoller(wavy, std::uint8_t{0}).Radius());
    EXPECT_DOUBLE_EQ(TDiscRoller(wavy, std::uint8_t{9}).Radius(), 5.0 * TDiscRoller(wavy, std::uint8_t{0}).Radius());
    const TVPolyline2D polyline(wavy);
    // A polyline has its own scale, 2.16 at level 3 where a plain point array has 2.0, and a level
    // as high as 200 is still accepted.
    EXPECT_DOUBLE_EQ(TDiscRoller(polyline, std::uint8_t{3}).Radius(), 2.16 * TDiscRoller(polyline, std::uint8_t{0}).Radius());
    EXPECT_DOUBLE_EQ(TDiscRoller(polyline, std::uint8_t{200}).Radius(), 4.76 * TDiscRoller(polyline, std::uint8_t{0}).Radius());
}

TEST(DiscRoller, PreparationInsertsPointsAlongEdgesLongerThanTheStep) {
    PreparationProbe probe(TDynPoints2D{{0, 0}, {1, 0}, {0, 1}}, 2.0);  // small: the ring starts empty
    const TList<TPoint2D> outline{{0, 0}, {10, 0}, {10, 2}, {12.0000001, 2}, {0, 0}};
    probe.Preprocessing(outline);
    const TList<TPoint2D>& ring = probe.PrePoly();
    // Eight points lead up to (12.0000001, 2). The last edge, about 12.17 long, adds six more at
    // 2, 4, 6, 8, 10 and 12, and the closing point is not repeated.
    ASSERT_EQ(ring.Count(), 14);
    // The edge of 10 gains 2, 4, 6, 8; the edge of exactly the step none; the one of 2.0000001 loses the point
    // it gained again, as it lies within 1e-5 of the next vertex.
    const std::vector<TPoint2D> head{{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}, {10, 2}, {12.0000001, 2}};
    EXPECT_EQ(std::vector<TPoint2D>(ring.begin(), ring.begin() + 8), head);
    // The flags run parallel to the ring. Inserted points carry the number of their edge, counted
    // from 1: four on edge 1, six on edge 4. Both ends of edge 1 hold -1 and the start of edge 4
    // holds -4.
    EXPECT_EQ(probe.InsertFlags(), (TList<int>{-1, 1, 1, 1, 1, -1, 3, -4, 4, 4, 4, 4, 4, 4}));
}

TEST(DiscRoller, SmallOutlinesAreTheResultAsPrepared) {
    TDynPoints2D thirty;
    for (int i = 0; i < 30; ++i) thirty.emplace_back(std::cos(i * 2 * kPi / 30), std::sin(i * 2 * kPi / 30));
    TDiscRoller roller(thirty, std::uint8_t{2});
    // Below the rolling size the constructor already leaves the input as the result, still open;
    // RunSimple adds the closing point, which makes 31.
    EXPECT_FALSE(roller.Rolling());
    EXPECT_EQ(roller.PrecisePoints().Items(), thirty);
    roller.RunSimple(false);
    const TList<TPoint2D>& result = roller.PrecisePoints();
    EXPECT_EQ(result.Count(), 31);
    EXPECT_TRUE(IsClosed(result));
    EXPECT_EQ(roller.Omited(), nullptr);

    // Fifty points on a circle reduce at 0.0029 to fewer points.
    TDynPoints2D fifty;
    // On a radius of 0.2 a point lies 0.2 * (1 - cos 7.2°), about 0.0016, off the chord of its
    // neighbours, so a tolerance of 0.0029 can drop it.
    for (int i = 0; i < 50; ++i) fifty.emplace_back(0.2 * std::cos(i * 2 * kPi / 50), 0.2 * std::sin(i * 2 * kPi / 50));
    fifty.emplace_back(0.5, 0.0);  // a point that no reduction can drop
    const TDiscRoller reduced(fifty, 3.0);
    EXPECT_LT(reduced.PrecisePoints().Count(), 51);
    EXPECT_TRUE(reduced.PrecisePoints().Contains(TPoint2D(0.5, 0.0)));
}

TEST(DiscRoller, VanishingOutlinesBecomeASmallSquareWhereThePartLies) {
    const TDynPoints2D speck{{100.01, 200}, {100.02, 200}, {100.015, 200.01}};
    const TDiscRoller roller(speck, std::uint8_t{1});
    EXPECT_EQ(roller.PrecisePoints(), (TList<TPoint2D>{{100.01, 200}, {100.03, 200}, {100.03, 200.02}, {100.01, 200.02}}));
    const TDiscRoller empty(TDynPoints2D{}, std::uint8_t{0});
    EXPECT_EQ(empty.PrecisePoints(), (TList<TPoint2D>{{0, 0}, {0.02, 0}, {0.02, 0.02}, {0, 0.02}}));
}

TEST(DiscRoller, ClassOperations) {
    // Three points share the lowest Y, and the largest X among them, 5 at index 2, wins. An empty
    // list also answers 0, so a caller must check the count before using the index.
    EXPECT_EQ(TDiscRoller::GetYExtrema(TList<TPoint2D>{{0, 1}, {3, 0}, {5, 0}, {4, 0}, {9, 1}}), 2);
    EXPECT_EQ(TDiscRoller::GetYExtrema(TList<TPoint2D>{{0, 0}, {1, -1e-10}, {2, 0}}), 2);  // ties within 1e-9
    EXPECT_EQ(TDiscRoller::GetYExtrema(TList<TPoint2D>{}), 0);

    TList<int> list{0, 1, 2, 3, 4};
    // A shift of 7 wraps round the five entries to a shift of 2.
    TDiscRoller::LeftShift(list, 7);
    EXPECT_EQ(list, (TList<int>{2, 3, 4, 0, 1}));
    // The end index is exclusive: entries 1 to 3 are turned round and the 1 at index 4 stays.
    TDiscRoller::Reverse(list, 1, 4);
    EXPECT_EQ(list, (TList<int>{2, 0, 4, 3, 1}));

    // Flag False always reverses after the first; flag True only where the start turns clockwise.
    const TList<TPoint2D> ccw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const TList<TPoint2D> cw{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    TList<TPoint2D> copy = ccw;
    EXPECT_FALSE(TDiscRoller::ChangeDirection(copy, true));
    EXPECT_EQ(copy, ccw);
    EXPECT_TRUE(TDiscRoller::ChangeDirection(copy, false));
    EXPECT_EQ(copy, cw);
    EXPECT_TRUE(TDiscRoller::ChangeDirection(copy, true));
    EXPECT_EQ(copy, ccw);
    // This square runs clockwise too, but its closing point repeats the start and it is left as it
    // is; the sense is only corrected on an open ring.
    TList<TPoint2D> closed{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    EXPECT_FALSE(TDiscRoller::ChangeDirection(closed, true));
}

TEST(DiscRoller, RollingModePreparesACounterClockwiseRingFromItsLowestPoint) {
    TDynPoints2D clockwise = Wavy(600);
    std::reverse(clockwise.begin(), clockwise.end());
    const TDiscRoller roller(clockwise, 3.0);
    EXPECT_TRUE(roller.Rolling());
    // This reports how the input ran, not how it is stored: the kept outline has positive area, so
    // it runs counter-clockwise.
    EXPECT_TRUE(roller.CWDirection());
    EXPECT_TRUE(IsClosed(roller.OriginalPoly()));
    EXPECT_GT(TCADExtendUtils::CalcArea(roller.OriginalPoly()), 0);
    EXPECT_EQ(TDiscRoller::GetYExtrema(roller.PrePoly()), 0);
    EXPECT_EQ(roller.InsertFlags().Count(), roller.PrePoly().Count());
}

TEST(DiscRoller, DecimatedOutlinesOfClockwisePartsRunCounterClockwise) {
    // A 100-gon with its first corner dented in: nearly convex, so the reduced outline itself is decimated,
    // and that comes back open, starting at the concave corner.
    TDynPoints2D part;
    for (int i = 0; i < 100; ++i) {
        // The negative angle makes the part clockwise. Reversing from the second point on turns
        // the sense but leaves the dented corner at index 0, so both rounds start at the concave
        // corner.
        const double a = -2 * kPi * i / 100;
        const double r = i == 0 ? 60 : 100;
        part.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    for (const bool reversed : {false, true}) {
        TDynPoints2D input = part;
        if (reversed) std::reverse(input.begin() + 1, input.end());
        TDiscRoller roller(input, 5.0);
        roller.RunSimpleAndDecimate(false);
        // These bounds pin the nearly convex case; a larger ratio could take another path and
        // leave the open, decimated list untested.
        EXPECT_GT(roller.ConcaveRatio(), 0.003);
        EXPECT_LT(roller.ConcaveRatio(), 0.05);
        EXPECT_GT(TCADExtendUtils::CalcArea(roller.PrecisePoints()), 0) << reversed;
        EXPECT_TRUE(IsClosed(roller.PrecisePoints()));
    }
}

TEST(DiscRoller, NotchesNarrowerThanTheDiscAreBridgedAndAtMostNineRecorded) {
    const TDynPoints2D comb = Comb(13);
    TDiscRoller roller(comb, 15.0);
    roller.RunSimple(false);
    const TList<TPoint2D>& outline = roller.PrecisePoints();
    EXPECT_TRUE(IsClosed(outline));
    // Each point has to lie on the border of the 760 by 300 box. A point farther inside would
    // belong to a notch the disc should have bridged.
    for (const TPoint2D& p : outline) EXPECT_TRUE(p.Y < 1e-9 || p.Y > 300 - 1e-9 || p.X < 1e-9 || p.X > 760 - 1e-9) << p.X << " " << p.Y;
    EXPECT_EQ(roller.OmitedHoles().Count(), 9);
    ASSERT_NE(roller.Omited(), nullptr);
    EXPECT_EQ(roller.Omited()->Items(), roller.OmitedHoles()[0].Items());
    EXPECT_NEAR(std::fabs(roller.OmitedHoles()[0].Area()), 4000, 1e-6);

    // A disc that fits enters every notch.
    TDiscRoller small(comb, 5.0);
    small.RunSimple(false);
    EXPECT_EQ(small.OmitedHoles().Count(), 0);
    // Leaving out a single notch would change the area by 4000, so a margin of 500 still notices
    // it.
    EXPECT_NEAR(TCADExtendUtils::CalcArea(small.PrecisePoints()), TCADExtendUtils::CalcArea(comb), 500);
}

TEST(DiscRoller, KeepCornerPutsBackTheCornersOfLongEdges) {
    // A square of side 100 with one notch: the disc cuts no corner of the square, and with keepCorner the
    // outline holds the square's corners and no pivot inside a straight run.
    TDynPoints2D outline;
    for (int i = 0; i < 100; ++i) outline.emplace_back(i, 0);
    // The notch is 10 wide and a disc of radius 10 needs 20, so it is bridged.
    outline.insert(outline.end(), {{100, 0}, {100, 100}, {55, 100}, {55, 90}, {45, 90}, {45, 100}, {0, 100}});
    TDiscRoller roller(outline, 10.0);
    roller.RunSimple(true);
    const TList<TPoint2D>& result = roller.PrecisePoints();
    for (const TPoint2D corner : {TPoint2D(0, 0), TPoint2D(100, 0), TPoint2D(100, 100), TPoint2D(0, 100)})
        EXPECT_TRUE(result.Contains(corner)) << corner.X << " " << corner.Y;
    // Four corners, the two ends of the notch's mouth and the closing point make 7. The limit of 9
    // leaves little room for the 99 points inside the bottom edge.
    EXPECT_LE(result.Count(), 9);
}

TEST(DiscRoller, RoughOutlineFollowsThePreciseOneWithinItsTolerance) {
    SettingsGuard guard;
    TDiscRoller::FTargetPoints = 50;
    for (const double maxTol : {0.035, 0.005}) {
        TDiscRoller::MAX_ROUGHTOL = maxTol;
        TDiscRoller roller(Wavy(3000), 2.0);
        roller.RunSimpleAndDecimate(false);
        ASSERT_GE(roller.ConcaveRatio(), 0.01);
        const TList<TPoint2D>& precise = roller.PrecisePoints();
        const TList<TPoint2D>& rough = roller.RoughPoints();
        ASSERT_GT(precise.Count(), 50);
        // Fewer points are demanded only at the wide tolerance; at 0.005 the tolerance may keep
        // points that the target of 50 would drop.
        if (maxTol > 0.02) {
            EXPECT_LT(rough.Count(), precise.Count());
        }
        EXPECT_TRUE(IsClosed(rough));
        for (const TPoint2D& p : precise) EXPECT_LE(testing::DistanceToRing(rough.Items(), p), maxTol + 1e-9);
        EXPECT_EQ(&roller.RoughPoints(), &rough);  // built once
    }
    // With the target far above the number of precise points there is nothing to reduce, and the
    // rough outline equals the precise one.
    TDiscRoller::FTargetPoints = 100000;
    TDiscRoller roller(Wavy(3000), 2.0);
    roller.RunSimpleAndDecimate(false);
    EXPECT_EQ(roller.RoughHull(), roller.PreciseHull());
}

TEST(DiscRoller, DecimationCopiesSmallOrTinyLists) {
    TDiscRoller roller(Wavy(400), 3.0);
    // Three of these points could go without any deviation, yet so short a list is copied whole.
    TList<TPoint2D> five{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 3}};
    EXPECT_EQ(roller.DecimatePoints(five, false), five);
}

TEST(DiscRoller, AllNeighbourRollEndsAndListsOnlyRingPoints) {
    std::mt19937 random(2222);
    const int rounds = testing::FuzzRounds(12);
    for (int round = 0; round < rounds; ++round) {
        const TDynPoints2D star = RandomStar(random, 100 + round * 20, 60, 100, TPoint2D(1000, -500));
        TDiscRoller roller(star, 4.0 + round % 5);
        roller.Run();
        const TList<TPoint2D>& outline = roller.PrecisePoints();
        const TList<TPoint2D>& ring = roller.PrePoly();
        EXPECT_TRUE(IsClosed(outline));
        // The one extra point is the closing one. A roll that went round more than once would
        // exceed this bound.
        EXPECT_LE(outline.Count(), ring.Count() + 1);
        // The comparison with the ring shows that the roll picks existing ring points and computes
        // no new ones.
        for (const TPoint2D& p : outline) EXPECT_TRUE(ring.Contains(p)) << round;
    }
}

TEST(DiscRoller, OutlinesTooLongForTheDiscAreRefused) {
    // The ring's length depends on the outline's size against the disc, not on its vertex count:
    // 100 vertices already give over 100000 ring points at 300, and at 1e7 the constructor throws.
    EXPECT_THROW(TDiscRoller(Wavy(100, 1e7), 0.5), ERangeError);
    const TDiscRoller fits(Wavy(100, 300), 0.5);
    EXPECT_GT(fits.PrePoly().Count(), 100000);
}

TEST(DiscRoller, DegenerateOutlinesEndCleanly) {
    // Every point equal: no hull can be built, and the simple runs say so.
    const TDynPoints2D same(100, TPoint2D(3, 4));
    TDiscRoller simple(same, 5.0);
    EXPECT_THROW(simple.RunSimple(false), Exception);
    TDiscRoller all(same, 5.0);
    all.Run();
    // The full roll has no hull to build and ends on one point, so its result is not always a
    // closed ring.
    EXPECT_EQ(all.PrecisePoints().Count(), 1);
    // A straight run of points folds back on itself.
    TDynPoints2D line;
    for (int i = 0; i < 200; ++i) line.emplace_back(i, 2 * i);
    TDiscRoller straight(line, 5.0);
    straight.RunSimpleAndDecimate(false);
    EXPECT_TRUE(IsClosed(straight.PrecisePoints()));
}

TEST(DiscRoller, HeldThroughTheInterface) {
    const std::shared_ptr<IPolyConcave> outline = std::make_shared<TDiscRoller>(Wavy(500), 5.0);
    outline->RunSimpleAndDecimate(false);
    const TList<TPoint2D> first = outline->PreciseHull();
    TList<TPoint2D> second = outline->PreciseHull();
    // PreciseHull hands out a copy, so clearing it must leave the roller's own outline alone.
    second.Clear();
    EXPECT_EQ(outline->PreciseHull(), first);
    EXPECT_FALSE(outline->RoughHull().IsEmpty());
}

// Every input point inside the precise outline or within the reductions' tolerance of it, every outline point
// inside the input's hull grown by that tolerance, and the rough outline within MAX_ROUGHTOL of the precise one.
void ExpectSoundOutlines(IPolyConcave& outline, TDiscRoller& roller, const TDynPoints2D& input, double tol, const char* what) {
    const TList<TPoint2D> precise = outline.PreciseHull();
    // A closed ring needs at least a triangle and its repeated first point. The assertion leaves
    // only this helper; the calling test goes on.
    ASSERT_GE(precise.Count(), 4) << what;
    EXPECT_EQ(testing::WorstOutside(precise.Items(), input, tol), 0.0) << what;
    TList<TPoint2D> inputList(input);
    TList<int> hullIds;
    MelkmanAlg64(inputList, hullIds);
    std::vector<TPoint2D> hull;
    // The last hull index repeats the first, so the loop stops one short to give an open ring.
    for (int i = 0; i + 1 < hullIds.Count(); ++i) hull.push_back(input[static_cast<std::size_t>(hullIds[i])]);
    EXPECT_EQ(testing::WorstOutside(hull, precise.Items(), tol), 0.0) << what;
    const TList<TPoint2D> rough = outline.RoughHull();
    for (const TPoint2D& p : precise) EXPECT_LE(testing::DistanceToRing(rough.Items(), p), TDiscRoller::MAX_ROUGHTOL + 1e-9) << what;
    (void)roller;
}

TEST(DiscRoller, OutlinesOfRotatedAndMirroredPartsContainThem) {
    SettingsGuard guard;
    TDiscRoller::FTargetPoints = 120;
    std::mt19937 random(1234);
    const int rounds = testing::FuzzRounds(6);
    for (int round = 0; round < rounds; ++round) {
        const TDynPoints2D base = round % 2 == 0 ? Wavy(600 + 300 * round) : testing::RandomBlob(random, 300 + 100 * round);
        // Rounds 1 and 4 are mirrored, one a blob and one a wavy outline, so both kinds also
        // arrive with the opposite sense.
        const TDynPoints2D part = Transformed(base, 0.7 * round, round % 3 == 1, TPoint2D(50 * round, -20 * round));
        for (const bool decimate : {false, true}) {
            TDiscRoller roller(part, std::uint8_t{2});
            if (decimate) roller.RunSimpleAndDecimate(false);
            else roller.RunSimple(false);
            // The first reduction (0.002) and the decimation (0.1 at most, radial 0.00035).
            ExpectSoundOutlines(roller, roller, part, decimate ? 0.025 : 0.0025, decimate ? "decimate" : "simple");
        }
    }
}

}  // namespace
}  // namespace vornalgo
