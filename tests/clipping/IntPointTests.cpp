/*
 * Pins down the integer geometry that clipping rests on: rounding, checked arithmetic, areas,
 * bounds, slopes, the coordinate range and the X of an edge at a given height. Hand-worked values
 * cover the limits and the degenerate inputs. Two tests draw random input instead and compare with
 * a slower reference, WindingOracle for PointInPolygon and TopXExtended for TopXInLowRange and
 * TopX. Both set the seed of the shared generator first, so their cases do not depend on which
 * tests ran before.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "ClipTestShapes.h"
#include "vornalgo/algorithms/clipping.h"
#include "vornalgo/algorithms/clipping/Edge.h"
#include "vornalgo/platform/IntArith.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {
namespace {

TEST(IntPoint, ConstructionRoundsTiesToEven) {
    // Rounding half up would turn 2.5 into 3, and rounding half away from zero would turn -2.5
    // into -3; ties to even gives 2 and -2, but 4 for 3.5.
    EXPECT_EQ(IntPoint(2.5, -2.5), (TIntPoint{2, -2}));
    EXPECT_EQ(IntPoint(3.5, 0.49999), (TIntPoint{4, 0}));
    EXPECT_EQ(IntPoint(7, -8), (TIntPoint{7, -8}));
    EXPECT_THROW((void)IntPoint(std::numeric_limits<double>::quiet_NaN(), 0.0), EConvertError);
    EXPECT_THROW((void)IntPoint(1e30, 0.0), EConvertError);
}

TEST(IntPoint, ArithmeticIsCheckedAndDistanceExact) {
    EXPECT_EQ((TIntPoint{5, 7} - TIntPoint{2, 9}), (TIntPoint{3, -2}));
    EXPECT_EQ((TIntPoint{5, 7} + TIntPoint{2, 9}), (TIntPoint{7, 16}));
    const std::int64_t big = std::numeric_limits<std::int64_t>::max();
    EXPECT_THROW((void)(TIntPoint{big, 0} + TIntPoint{1, 0}), EIntOverflow);
    // -big is one above the lowest 64-bit value, so subtracting 2 goes one below it. The sum above
    // overflows in X and this difference in Y, so both coordinates are covered.
    EXPECT_THROW((void)(TIntPoint{0, -big} - TIntPoint{0, 2}), EIntOverflow);
    EXPECT_EQ((TIntPoint{0, 0}).DistanceTo(TIntPoint{3, 4}), 5.0);
    EXPECT_EQ((TIntPoint{-HiRange, 0}).DistanceTo(TIntPoint{HiRange, 0}), 2.0 * double(HiRange));
}

TEST(Paths, AreaOrientationReversalAndBounds) {
    const TPath square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_EQ(Area(square), 1.0);
    EXPECT_EQ(Area(ReversePath(square)), -1.0);
    EXPECT_TRUE(Orientation(square));
    EXPECT_FALSE(Orientation(ReversePath(square)));
    // Fewer than three points enclose nothing, and an area of 0 falls on the true side of
    // Orientation.
    for (const TPath& degenerate : {TPath{}, TPath{{1, 1}}, TPath{{1, 1}, {5, 9}}}) {
        EXPECT_EQ(Area(degenerate), 0.0);
        EXPECT_TRUE(Orientation(degenerate));
    }
    const TPaths paths{square, TPath{{7, 8}, {9, 10}}};
    const TPaths reversed = ReversePaths(paths);
    ASSERT_EQ(reversed.size(), 2u);
    EXPECT_EQ(reversed[0], ReversePath(square));
    // Only the vertices within a path are reversed; the paths keep their order.
    EXPECT_EQ(reversed[1], (TPath{{9, 10}, {7, 8}}));

    EXPECT_EQ(GetBounds(TPaths{{}, {}}), TIntRect{});
    // An empty path must be skipped rather than taken as the point (0, 0), which would stretch
    // these bounds to 0, -4, 3, 0.
    EXPECT_EQ(GetBounds(TPaths{{}, {{3, -4}}}), (TIntRect{3, -4, 3, -4}));
    EXPECT_EQ(GetBounds(TPaths{{}, square, {}, TPath{{-2, 5}, {4, -1}}}), (TIntRect{-2, -1, 4, 5}));
}

// The area is exact relative to the ring's first vertex: a ring moved anywhere in the range keeps its area.
TEST(Paths, AreaDoesNotDependOnWhereTheRingLies) {
    const TPath square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // Twice the area is 1000000007 × 3 - 2000000014 × 1 = 1000000007, an odd number, so the exact
    // result ends in .5.
    const TPath sliver{{0, 0}, {1000000007, 1}, {2000000014, 3}};
    // At 1e17 neighbouring doubles are 16 apart, so coordinates converted before subtracting would
    // lose the shape. HiRange - 2000000014 puts the sliver's last X exactly on HiRange.
    for (const std::int64_t offset : {std::int64_t(0), std::int64_t(100000000000000000), HiRange - 2000000014,
                                      -HiRange, std::int64_t(1) << 61}) {
        const auto moved = [offset](TPath path) {
            for (TIntPoint& p : path) p = TIntPoint{p.X + offset, p.Y - offset / 2};
            return path;
        };
        EXPECT_EQ(Area(moved(square)), 10000.0) << offset;
        EXPECT_EQ(Area(ReversePath(moved(square))), -10000.0) << offset;
        EXPECT_EQ(Area(moved(sliver)), 500000003.5) << offset;
    }
    const std::int64_t h = HiRange;
    // The triangle has two legs of length 2h, hence the area 2h². It needs more bits than a double
    // holds, so the checks allow for the last places.
    const double half = 2.0 * double(h) * double(h);
    EXPECT_DOUBLE_EQ(Area(TPath{{-h, -h}, {h, -h}, {h, h}}), half);
    EXPECT_DOUBLE_EQ(Area(TPath{{-h, -h}, {h, -h}, {h, h}, {-h, h}}), 2.0 * half);
}

TEST(Paths, PointInPolygonOnTheBoundary) {
    const TPath square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const TPath triangle{{0, 0}, {10, 0}, {0, 10}};
    struct Case {
        // The last row binds this reference to a temporary. Brace initialisation of an aggregate
        // keeps that temporary alive as long as the array; a constructor taking the path would
        // not.
        const TPath& path;
        TIntPoint pt;
        int expected;
    };
    // The results are -1 on the boundary, 1 inside and 0 outside. (-1, 10) is level with a
    // horizontal edge but beyond its end, and a path of two points gives 0 even for a point lying
    // on it.
    const Case cases[] = {
        {square, {0, 0}, -1},     {square, {5, 0}, -1},   {square, {10, 5}, -1}, {triangle, {5, 5}, -1},
        {square, {5, 5}, 1},      {triangle, {2, 2}, 1},  {triangle, {6, 6}, 0}, {square, {15, 0}, 0},
        {square, {-1, 10}, 0},    {square, {11, 5}, 0},   {TPath{{0, 0}, {5, 5}}, {2, 2}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PointInPolygon(c.pt, c.path), c.expected) << c.pt.X << " " << c.pt.Y;
}

// Winding number by exact crossing counts, the oracle for the point-in-polygon test at any coordinate size.
int WindingOracle(const TIntPoint& pt, const TPath& path) {
    int winding = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const TIntPoint& a = path[i];
        const TIntPoint& b = path[(i + 1) % path.size()];
        const int side = CompareProducts(b.X - a.X, pt.Y - a.Y, pt.X - a.X, b.Y - a.Y);
        const bool within = std::min(a.X, b.X) <= pt.X && pt.X <= std::max(a.X, b.X) &&
                            std::min(a.Y, b.Y) <= pt.Y && pt.Y <= std::max(a.Y, b.Y);
        // A side of 0 only puts pt on the edge's line; the box decides whether it is on the edge
        // itself.
        if (side == 0 && within) return -1;
        // The end of greater Y is left out, so a vertex level with pt is not counted for both
        // edges where the path passes through that height.
        if (a.Y <= pt.Y && b.Y > pt.Y && side > 0) ++winding;
        if (a.Y > pt.Y && b.Y <= pt.Y && side < 0) --winding;
    }
    return winding != 0 ? 1 : 0;
}

TEST(Paths, PointInPolygonIsExactAtLargeCoordinates) {
    TRandom::SetSeed(3);
    // At the largest scale the products of coordinate differences far exceed 64 bits, so a test
    // that multiplied in 64 bits or in doubles would go wrong near an edge.
    for (double scale : {100.0, 1e9, std::ldexp(1.0, 61)}) {
        for (int trial = 0; trial < 200; ++trial) {
            const TPath star = testing::RandomStar(0, 0, scale, 12);
            // Points on edges and vertices, and points one unit beside them.
            for (std::size_t i = 0; i < star.size(); ++i) {
                const TIntPoint& a = star[i];
                const TIntPoint& b = star[(i + 1) % star.size()];
                // Halving the difference keeps the sum within range. The division truncates, so
                // mid may lie just off the edge, and the oracle decides which answer is due.
                const TIntPoint mid{a.X + (b.X - a.X) / 2, a.Y + (b.Y - a.Y) / 2};
                for (const TIntPoint pt : {a, mid, TIntPoint{mid.X + 1, mid.Y}, TIntPoint{mid.X, mid.Y - 1}})
                    ASSERT_EQ(PointInPolygon(pt, star), WindingOracle(pt, star)) << scale << " " << pt.X << " " << pt.Y;
            }
        }
    }
}

TEST(IntPoint, SlopesAreExactOverTheWholeRange) {
    const std::int64_t p61 = std::int64_t(1) << 61;
    const std::int64_t p62 = std::int64_t(1) << 62;
    // The two slopes differ by about one part in 2^61. In doubles 2^61 - 1 rounds to 2^61, and
    // both would come out as 1.
    EXPECT_FALSE(SlopesEqual(TIntPoint{0, 0}, TIntPoint{p61, p61 - 1}, TIntPoint{p62 - 2, p62 - 3}, true));
    EXPECT_TRUE(SlopesEqual(TIntPoint{0, 0}, TIntPoint{p61, p61}, TIntPoint{p62 - 2, p62 - 2}, true));
    EXPECT_TRUE(SlopesEqual(TIntPoint{0, 0}, TIntPoint{3, 6}, TIntPoint{10, 1}, TIntPoint{11, 3}, false));
    // With false the products must fit in 64 bits. These are near 2^122, and the call must throw
    // rather than compare wrapped values.
    EXPECT_THROW((void)SlopesEqual(TIntPoint{0, 0}, TIntPoint{p61, p61}, TIntPoint{p62 - 2, p62 - 2}, false), EIntOverflow);
    EXPECT_EQ(GetDx(TIntPoint{0, 0}, TIntPoint{5, 0}), Horizontal);
    // Dx is X per unit of Y, so 3 / 6 here; a horizontal edge has no such value and gets the
    // constant Horizontal.
    EXPECT_EQ(GetDx(TIntPoint{0, 0}, TIntPoint{3, 6}), 0.5);
}

TEST(IntPoint, BetweennessAsIntakeUsesIt) {
    EXPECT_TRUE(Pt2IsBetweenPt1AndPt3({0, 0}, {5, 5}, {10, 10}));
    // X is the same in all three points, so only Y can decide. Collinearity is not tested by the
    // function: the last case below has a right angle at pt2 and still passes.
    EXPECT_TRUE(Pt2IsBetweenPt1AndPt3({0, 0}, {0, 5}, {0, 10}));
    EXPECT_FALSE(Pt2IsBetweenPt1AndPt3({0, 0}, {15, 15}, {10, 10}));
    EXPECT_FALSE(Pt2IsBetweenPt1AndPt3({0, 0}, {0, 0}, {10, 10}));
    EXPECT_TRUE(Pt2IsBetweenPt1AndPt3({10, 0}, {10, 5}, {0, 5}));  // pt2.X = pt1.X > pt3.X counts too
}

TEST(IntPoint, RangeTestSwitchesAndRefuses) {
    bool fullRange = false;
    // 3037000499 is the largest integer whose square fits in a signed 64-bit value. One more, and
    // RangeTest raises the flag it takes by reference.
    RangeTest(TIntPoint{3037000499, -3037000499}, fullRange);
    EXPECT_FALSE(fullRange);
    RangeTest(TIntPoint{0, 3037000500}, fullRange);
    EXPECT_TRUE(fullRange);
    // The lowest 64-bit value has no positive counterpart, so a test that relied on negating it
    // would overflow.
    for (const std::int64_t bad : {std::int64_t(1) << 62, -(std::int64_t(1) << 62),
                                   std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        bool flag = false;
        try {
            RangeTest(TIntPoint{0, bad}, flag);
            // Reached only if RangeTest returned without throwing.
            ADD_FAILURE() << bad;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Coordinate exceeds range bounds");
        }
    }
}


// Cases for the generated arithmetic tests: VORNALGO_ARITHMETIC_CASES runs more.
int ArithmeticCases(int fallback) {
    const char* text = std::getenv("VORNALGO_ARITHMETIC_CASES");
    return text != nullptr ? std::stoi(text) : fallback;
}

// A coordinate in [-2^bits, 2^bits), drawn with more weight near both ends and near zero.
std::int64_t CoordinateBelow(int bits) {
    const std::int64_t limit = std::int64_t(1) << bits;
    const bool negative = TRandom::NextInt(2) == 0;
    std::int64_t v = 0;
    switch (TRandom::NextInt(4)) {
        // For 12 bits this gives 3096 to 4095, or -4096 to -3097: the extra 1 keeps positive
        // values below the limit, while the negative end is included.
        case 0: v = limit - TRandom::NextInt(1000) - (negative ? 0 : 1); break;
        case 1: v = TRandom::NextInt(1000); break;
        default: v = TRandom::NextInt(limit); break;
    }
    return negative ? -v : v;
}

// The sweep's X of an edge in the low range against the extended form, which rounds the product to extended
// precision first: on random edges and heights at the ends of the range, and at heights where the product
// lies on or within a few units in its last place of a half-integer, where the fast test must step aside.
TEST(EdgeArithmetic, TopXInTheLowRangeIsTheExtendedForm) {
    TRandom::SetSeed(20261230);
    const int cases = ArithmeticCases(300000);
    int ties = 0;
    for (int i = 0; i < cases; ++i) {
        const int bits = std::array{12, 20, 32, 40, 49, 51, 52}[static_cast<std::size_t>(TRandom::NextInt(7))];
        TIntPoint a{CoordinateBelow(bits), CoordinateBelow(bits)};
        TIntPoint b{CoordinateBelow(bits), CoordinateBelow(bits)};
        // A horizontal edge has no height to draw dy from.
        if (a.Y == b.Y) continue;
        if (TRandom::NextInt(4) == 0) {
            // An odd DX over an even DY puts the product at a half-integer halfway up; b steps towards zero
            // from a, so that it stays in the range.
            const std::int64_t quarter = std::int64_t(1) << (bits - 2);
            // With DX = 3 and DY = 4 the slope is 0.75, and two units up from the bottom the
            // offset is 1.5 in size, exactly on a tie. For 12 bits the steps are at most 2048 in Y
            // and 2047 in X.
            b.Y = a.Y + 2 * (1 + TRandom::NextInt(quarter)) * (a.Y < 0 ? 1 : -1);
            b.X = a.X + (2 * TRandom::NextInt(quarter) + 1) * (a.X < 0 ? 1 : -1);
        }
        TEdge e;
        SetEdgeGeometry(e, a, b);
        // Bot is the end with the greater Y, so heights above it have a negative dy, down to
        // -height at Top.
        const std::int64_t height = e.Bot.Y - e.Top.Y;
        std::int64_t dy = -(1 + TRandom::NextInt(height));
        if (TRandom::NextInt(4) == 0) {
            // Aims at the ties prepared above. A height of 1 gives 0, the bottom end itself.
            dy = -height / 2;
        } else if (TRandom::NextInt(3) == 0 && e.Dx != 0.0) {
            // Near the height where the product reaches a half-integer: k + 1/2 = Dx × dy.
            const double target = std::floor(e.Dx * static_cast<double>(dy)) + 0.5;
            // For Dx = 0.3 and dy = -4 the product is -1.2, the target -1.5 and the new dy -5,
            // before a random step of -1, 0 or 1. That step can leave the edge, hence the clamp on
            // the next line.
            dy = static_cast<std::int64_t>(std::llround(target / e.Dx)) + TRandom::NextInt(3) - 1;
            dy = std::max(-height, std::min<std::int64_t>(-1, dy));
        }
        const std::int64_t y = e.Bot.Y + dy;
        // At the top the answer is the stored end point, since a rounded Dx times the height need
        // not land on it.
        const std::int64_t expected = y == e.Top.Y ? e.Top.X : TopXExtended(e, dy);
        const double offset = e.Dx * static_cast<double>(dy);
        // Counts offsets whose fraction is within a relative 2^-50 of one half, a few units in the
        // last place of a double.
        if (std::fabs(std::fabs(offset - std::trunc(offset)) - 0.5) <= std::fabs(offset) * 0x1p-50) ++ties;
        ASSERT_EQ(TopXInLowRange(e, y), expected) << e.Bot.X << "," << e.Bot.Y << " " << e.Top.X << "," << e.Top.Y
                                                   << " at " << y;
        ASSERT_EQ(TopX(e, y), expected);
    }
    // The cases near a half-integer are what the fast test is for.
    EXPECT_GT(ties, cases / 50);
}

}  // namespace
}  // namespace vornalgo
