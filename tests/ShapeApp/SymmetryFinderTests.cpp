#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/ShapeApp/SymmetryFixtures.h"
#include "vornalgo/algorithms/ShapeApp/SymmetryFinder.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

struct TSymmetryFinderAccess {
    static bool IsNearlySquare(const TVRect2D& box) { return TSymmetryFinder::IsNearlySquare(box); }
    static double Score(const TVHPolygonList& polygons, double angle, TPoint2D& centre) {
        return TSymmetryFinder::CalcAngleSymmetry(polygons, angle, centre, 0.01);
    }
};

namespace {

using testing::Outline;

std::unique_ptr<TVHPolygonList> MakePart(std::vector<TVPolyline2D> loops) {
    auto part = std::make_unique<TVHPolygonList>();
    auto polygon = std::make_unique<TVHPolygon>(false);
    for (TVPolyline2D& loop : loops) polygon->Add(std::make_unique<TVPolyline2D>(testing::Closed(loop).Items()));
    part->Add(std::move(polygon));
    return part;
}

TVPolyline2D Box(double left, double bottom, double width, double height) {
    return Outline({{left, bottom}, {left + width, bottom}, {left + width, bottom + height}, {left, bottom + height}});
}

TEST(SymmetryFinder, NothingToSearch) {
    const auto square = MakePart({Box(0, 0, 10, 10)});
    struct TCase {
        int Step;
        int MaxCnt;
    };
    for (const TCase c : {TCase{0, 3}, TCase{1, 3}, TCase{-2, 3}, TCase{2, 0}, TCase{3, -1}}) {
        TPoint2D centre(-1, -1);
        EXPECT_EQ(TSymmetryFinder::CalcSymmetry(*square, c.Step, c.MaxCnt, centre, 0.01), kTwoPi);
        EXPECT_EQ(centre, TPoint2D(-1, -1));
    }
    // A part without area scores 0 for every angle.
    TPoint2D centre(-1, -1);
    EXPECT_EQ(TSymmetryFinder::CalcSymmetry(*MakePart({Outline({{0, 0}, {10, 0}, {20, 0}})}), 2, 3, centre, 0.01), kTwoPi);
    EXPECT_EQ(TSymmetryFinder::CalcSymmetry(TVHPolygonList(), 2, 3, centre, 0.01), kTwoPi);
    EXPECT_EQ(centre, TPoint2D(-1, -1));
}

TEST(SymmetryFinder, SquaresAndRectangles) {
    // pi and pi / 2 score 1 at the box centre, pi / 4 is rejected: the square is found 4-fold.
    for (const TPoint2D corner : {TPoint2D(0, 0), TPoint2D(37.5, -120.25), TPoint2D(-5000, 3000)}) {
        TPoint2D centre;
        const auto square = MakePart({Box(corner.X, corner.Y, 20, 20)});
        EXPECT_NEAR(TSymmetryFinder::CalcSymmetry(*square, 2, 3, centre, 0.01), kPi / 2, 1e-15);
        EXPECT_NEAR(centre.X, corner.X + 10, 1e-9);
        EXPECT_NEAR(centre.Y, corner.Y + 10, 1e-9);
    }
    // The 100 by 60 rectangle: pi scores 1; pi / 2 leaves two strips of 20 by 60 centred on the centre, 0.6.
    TPoint2D centre;
    const auto rectangle = MakePart({Box(0, 0, 100, 60)});
    EXPECT_NEAR(TSymmetryFinder::CalcSymmetry(*rectangle, 2, 5, centre, 0.01), kPi, 1e-15);
    EXPECT_EQ(centre, TPoint2D(50, 30));
    EXPECT_NEAR(TSymmetryFinderAccess::Score(*rectangle, kPi / 2, centre), 0.6, 1e-9);
    // The caller's loops are read, not turned: a clockwise outline is found just the same and stays clockwise.
    TVHPolygonList clockwise;
    auto polygon = std::make_unique<TVHPolygon>(true);
    polygon->Add(std::make_unique<TVPolyline2D>(testing::Closed(Box(0, 0, 100, 60)).Items()));
    clockwise.Add(std::move(polygon));
    ASSERT_TRUE(clockwise[0][0].IsClockwise());
    EXPECT_NEAR(TSymmetryFinder::CalcSymmetry(clockwise, 2, 5, centre, 0.01), kPi, 1e-15);
    EXPECT_TRUE(clockwise[0][0].IsClockwise());
}

TEST(SymmetryFinder, NearlySquareBoxes) {
    struct TCase {
        double Width;
        double Height;
        bool Nearly;
    };
    for (const TCase c : {TCase{100, 101, true}, TCase{1000, 1030, true}, TCase{1030, 1000, true}, TCase{1000, 1040, false},
                          TCase{2000, 2060, false}, TCase{0, 0, false}, TCase{10, 10, true}}) {
        EXPECT_EQ(TSymmetryFinderAccess::IsNearlySquare(TVRect2D({0, 0}, {c.Width, c.Height})), c.Nearly)
            << c.Width << " x " << c.Height;
    }
}

// Oracle: squares and stars of an even fold k (so centred in their boxes), anywhere: with Step k the search
// finds 2 pi / k about the symmetry centre, also with a hole at the centre;
// cutting away one sector breaks it.
TEST(SymmetryFinderOracle, GeneratedSymmetricParts) {
    std::mt19937_64 random(4);
    for (int round = 0; round < 24; ++round) {
        const int fold = 2 * (1 + round % 4);
        const TPoint2D shift(std::uniform_real_distribution<double>(-500, 500)(random), 250);
        TVPolyline2D outline = round % 4 == 1 ? testing::RegularPolygon(fold, 80, {}, 0.3) : testing::SymmetricStar(random, fold, 3, false);
        outline.Translate(shift);
        SCOPED_TRACE(::testing::PrintToString(round));
        TPoint2D centre;
        EXPECT_NEAR(TSymmetryFinder::CalcSymmetry(*MakePart({outline}), fold, 1, centre, 0.001), kTwoPi / fold, 1e-12);
        EXPECT_NEAR(centre.X, shift.X, 0.5);
        EXPECT_NEAR(centre.Y, shift.Y, 0.5);

        TVPolyline2D hole = testing::Backwards(testing::RegularPolygon(fold, 10, shift, 0.3));
        EXPECT_NEAR(TSymmetryFinder::CalcSymmetry(*MakePart({outline, hole}), fold, 1, centre, 0.001), kTwoPi / fold, 1e-12);

        // Without one sector the part lacks an eighth of its area or more at every turn.
        const int perSector = outline.Count() / fold;
        TVPolyline2D cut;
        cut.Add(shift);
        for (int i = perSector; i < outline.Count(); ++i) cut.Add(outline[i]);
        EXPECT_EQ(TSymmetryFinder::CalcSymmetry(*MakePart({cut}), fold, 1, centre, 0.001), kTwoPi);
    }
}

TEST(SymmetryFinder, RefusesCoordinatesOffTheGrid) {
    TPoint2D centre;
    EXPECT_THROW((void)TSymmetryFinder::CalcSymmetry(*MakePart({Box(0, 0, 1e15, 1e15)}), 2, 2, centre, 0.01), EConvertError);
    EXPECT_THROW((void)TSymmetryFinder::CalcSymmetry(*MakePart({Outline({{0, 0}, {NAN, 0}, {1, 1}})}), 2, 2, centre, 0.01), EConvertError);
}

}  // namespace
}  // namespace vornalgo
