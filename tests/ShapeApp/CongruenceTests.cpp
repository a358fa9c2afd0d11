#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/ShapeApp/SymmetryFixtures.h"
#include "vornalgo/algorithms/ShapeApp/Symmetry.h"

namespace vornalgo {
namespace {

using testing::Backwards;
using testing::Closed;
using testing::Outline;
using testing::StartedAt;
using testing::Turned;

// Rotation results compared as angles: 359.9999999 and 0 are the same turn.
void ExpectTurn(double degrees, double expected, double tol) {
    ASSERT_GE(degrees, 0.0);
    ASSERT_LT(degrees, 360.0);
    const double difference = std::remainder(degrees - expected, 360.0);
    EXPECT_NEAR(difference, 0.0, tol) << degrees << " against " << expected;
}

std::unique_ptr<TVHPolygon> Polygon(const std::vector<TVPolyline2D>& loops) {
    auto polygon = std::make_unique<TVHPolygon>(false);
    for (const TVPolyline2D& loop : loops) polygon->Add(std::make_unique<TVPolyline2D>(Closed(loop).Items()));
    return polygon;
}

TVPolyline2D Box(double left, double bottom, double width, double height) {
    return Outline({{left, bottom}, {left + width, bottom}, {left + width, bottom + height}, {left, bottom + height}});
}

TEST(PolyEqual, TableOfOutlines) {
    const TVPolyline2D square = Box(0, 0, 10, 10);
    const TVPolyline2D turned = Turned(square, 30, {5, 7});
    const TVPolyline2D ell = Outline({{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 15}, {0, 15}});
    const TVPolyline2D rectangle = Box(0, 0, 10, 4);
    struct TCase {
        std::string Name;
        TVPolyline2D First;
        TVPolyline2D Second;
        double Expected;
    };
    const std::vector<TCase> cases = {
        {"square turned 30 and moved", square, turned, 30},
        {"listed backwards", square, Backwards(turned), 30},
        {"closed against open", Closed(square), turned, 30},
        {"open against closed backwards", square, Closed(Backwards(turned)), 30},
        {"L against its mirror", ell, testing::Mirrored(ell), -1},
        {"L against its mirror backwards", ell, Backwards(testing::Mirrored(ell)), -1},
        {"L against itself turned", ell, Turned(StartedAt(ell, 4), 250, {-3, 1}), 250},
        {"rectangle from its second point", rectangle, StartedAt(rectangle, 1), 180},
        {"rectangle against a square", rectangle, square, -1},
        {"one point", Outline({{1, 1}, {1, 1.0005}}), Outline({{1, 1}}), -1},
        {"empty", TVPolyline2D(), square, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const double result = TSymmetry::PolyEqual(c.First, c.Second, 1e-6);
        if (c.Expected < 0)
            EXPECT_EQ(result, c.Expected);
        else
            ExpectTurn(result, c.Expected, 1e-9);
    }
}

// A repeated vertex is one vertex, wherever a copy happens to start.
TEST(PolyEqual, RepeatedVerticesChangeNothing) {
    const TVPolyline2D ell = Outline({{0, 0}, {20, 0}, {20, 5}, {20, 5}, {5, 5}, {5, 15}, {0, 15}});
    const TVPolyline2D copy = Turned(ell, 40, {3, 3});
    for (int start = 0; start < copy.Count(); ++start) ExpectTurn(TSymmetry::PolyEqual(ell, StartedAt(copy, start), 1e-6), 40, 1e-9);
    ExpectTurn(TSymmetry::PolyEqual(Outline({{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 15}, {0, 15}}), StartedAt(copy, 3), 1e-6), 40, 1e-9);
}

TEST(PosEqual, PointSets) {
    const TVPolyline2D corners = Box(0, 0, 10, 10);
    const TVPolyline2D turned = Turned(corners, 30, {-40, 12});
    ExpectTurn(TSymmetry::PosEqual(corners, turned, 1e-6), 30, 1e-9);
    // Order does not matter; a point on the centroid is left out of either set.
    TVPolyline2D shuffled = StartedAt(Backwards(turned), 2);
    shuffled.Add(turned[0] + (turned[2] - turned[0]) / 2);
    ExpectTurn(TSymmetry::PosEqual(corners, shuffled, 1e-6), 30, 1e-9);
    EXPECT_EQ(TSymmetry::PosEqual(corners, Outline({{0, 0}, {10, 0}, {10, 10}}), 1e-6), -1);
    EXPECT_EQ(TSymmetry::PosEqual(Outline({{2, 2}}), Outline({{3, 3}}), 1e-6), -1);
    EXPECT_EQ(TSymmetry::PosEqual(TVPolyline2D(), TVPolyline2D(), 1e-6), -1);
    EXPECT_EQ(TSymmetry::PosEqual(corners, Box(0, 0, 10, 11), 1e-6), -1);
}

TEST(VHEqual, HolesDecide) {
    const TVPolyline2D plate = Box(0, 0, 100, 50);
    const auto plain = Polygon({plate});
    const auto turnedPlain = Polygon({Turned(plate, 90, {10, 10})});
    ExpectTurn(TSymmetry::VHEqual(*plain, *turnedPlain, 1e-6), 90, 1e-9);

    const auto holed = Polygon({plate, Backwards(Box(10, 10, 5, 5))});
    EXPECT_EQ(TSymmetry::VHEqual(*plain, *holed, 1e-6), -1);
    const auto moved = Polygon({plate, Backwards(Box(60, 10, 5, 5))});
    EXPECT_EQ(TSymmetry::VHEqual(*holed, *moved, 1e-6), -2);
    const auto same = Polygon({Turned(plate, 180, {0, 0}), Turned(Backwards(Box(10, 10, 5, 5)), 180, {0, 0})});
    ExpectTurn(TSymmetry::VHEqual(*holed, *same, 1e-6), 180, 1e-9);
    EXPECT_EQ(TSymmetry::VHEqual(TVHPolygon(), TVHPolygon(), 1e-6), -1);

    // A round hole fits at any turn, a square one at quarter turns; a hole shape that differs never fits.
    const TVPolyline2D round = Backwards(testing::RegularPolygon(120, 4, {30, 25}));
    const auto roundHole = Polygon({plate, round});
    const auto roundTurned = Polygon({plate, Turned(round, 17, TPoint2D(30, 25) - TPoint2D(30, 25).RotateBy(17 * kPi / 180))});
    ExpectTurn(TSymmetry::VHEqual(*roundHole, *roundTurned, 1e-3), 0, 1e-9);
    const auto diamondHole = Polygon({plate, Backwards(Outline({{26, 25}, {30, 21}, {34, 25}, {30, 29}}))});
    EXPECT_EQ(TSymmetry::VHEqual(*diamondHole, *Polygon({plate, Backwards(Box(26, 21, 8, 8))}), 1e-6), -2);
}

// Each hole of the second part partners one hole of the first: two copies of one hole do not both match it.
TEST(VHEqual, EveryHoleHasItsOwnPartner) {
    const TVPolyline2D plate = Box(0, 0, 100, 50);
    const TVPolyline2D hole = Backwards(Box(10, 10, 2, 2));
    const TVPolyline2D other = Backwards(Box(10, 10, 2, 3));
    EXPECT_EQ(TSymmetry::VHEqual(*Polygon({plate, hole, hole}), *Polygon({plate, hole, other}), 1e-6), -2);
    ExpectTurn(TSymmetry::VHEqual(*Polygon({plate, hole, other}), *Polygon({plate, other, hole}), 1e-6), 0, 1e-9);
    ExpectTurn(TSymmetry::VHEqual(*Polygon({plate, hole, hole}), *Polygon({plate, hole, hole}), 1e-6), 0, 1e-9);
}

// A random star outline with no symmetry of its own.
TVPolyline2D RandomStar(std::mt19937_64& random, int count) { return testing::SymmetricStar(random, 1, count, false); }

// Oracle: a copy turned by a random angle, moved, restarted at a random vertex and maybe listed backwards is
// congruent at exactly that angle, and turning it back by the answer makes it coincide with the original; its
// mirror image is not congruent.
TEST(CongruenceOracle, TurnedCopiesOfRandomOutlines) {
    std::mt19937_64 random(116);
    std::uniform_real_distribution<double> degrees(0, 360);
    std::uniform_real_distribution<double> shift(-1e4, 1e4);
    for (int round = 0; round < 400; ++round) {
        const TVPolyline2D star = RandomStar(random, 3 + round % 40);
        const double angle = degrees(random);
        const TPoint2D move(shift(random), shift(random));
        TVPolyline2D copy = StartedAt(Turned(star, angle, move), static_cast<int>(random() % star.Count()));
        if (round % 3 == 0) copy = Backwards(copy);
        if (round % 5 == 0) copy = Closed(copy);
        SCOPED_TRACE(::testing::PrintToString(round));
        const double digit = 1e-6;
        const double result = TSymmetry::PolyEqual(star, copy, digit);
        ExpectTurn(result, angle, 1e-6);
        // Turned back, the copy is the original moved by `move` turned back.
        const TVPolyline2D back = Turned(copy, -result, {});
        const TPoint2D offset = move.RotateBy(-result * kPi / 180);
        for (const TPoint2D& p : star) {
            double nearest = 1e300;
            for (const TPoint2D& q : back) nearest = std::min(nearest, (q - offset).DistanceTo(p));
            EXPECT_LT(nearest, digit);
        }
        EXPECT_EQ(TSymmetry::PolyEqual(star, testing::Mirrored(copy), digit), -1);
        ExpectTurn(TSymmetry::PosEqual(star, StartedAt(Backwards(Turned(star, angle, move)), 1), digit), angle, 1e-6);
    }
}

// Oracle: polygons with holes (an outline without rotational symmetry, holes of random shapes and places)
// turned, moved, with the holes listed in another order and restarted: VHEqual gives the angle; a hole
// moved or replaced by another shape gives -2.
TEST(CongruenceOracle, TurnedCopiesOfPolygonsWithHoles) {
    std::mt19937_64 random(216);
    std::uniform_real_distribution<double> degrees(0, 360);
    std::uniform_real_distribution<double> place(-25, 25);
    for (int round = 0; round < 100; ++round) {
        const TVPolyline2D outline = RandomStar(random, 12 + round % 20);
        std::vector<TVPolyline2D> loops{outline};
        const int holes = 1 + round % 6;
        for (int h = 0; h < holes; ++h) {
            TVPolyline2D hole = testing::SymmetricStar(random, 1 + h % 3, 2 + h % 3, h % 2 == 0);
            hole.Zoom(0.06);
            hole.Translate({place(random), place(random)});
            loops.push_back(Backwards(hole));
        }
        const double angle = degrees(random);
        const TPoint2D move(place(random) * 100, place(random) * 100);
        std::vector<TVPolyline2D> turned;
        for (const TVPolyline2D& loop : loops) turned.push_back(Turned(loop, angle, move));
        std::shuffle(turned.begin() + 1, turned.end(), random);
        for (TVPolyline2D& loop : turned) loop = StartedAt(loop, static_cast<int>(random() % loop.Count()));
        SCOPED_TRACE(::testing::PrintToString(round));
        const auto original = Polygon(loops);
        ExpectTurn(TSymmetry::VHEqual(*original, *Polygon(turned), 1e-6), angle, 1e-6);

        turned[1].Translate({0.5, 0});
        EXPECT_EQ(TSymmetry::VHEqual(*original, *Polygon(turned), 1e-6), -2);
    }
}

}  // namespace
}  // namespace vornalgo
