/*
 * Cuts outlines with a line segment and checks the pieces that come back, first point by point on
 * a square, then by area on combs and random stars. An outline becomes a ring of linked vertices,
 * crossings are marked on it, and pieces are read off by walking from crossing to crossing; the
 * ring test exercises those steps directly. For the stars, two area sums work together: one counts
 * overlaps twice and the other once, so both match the polygon only if the pieces neither overlap
 * nor leave gaps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "vornalgo/algorithms/SplitPoly/SplitHelper.h"
#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/algorithms/clipping/Paths.h"

namespace vornalgo {
namespace {

std::vector<TPoint2D> PointsOf(const TVPolyline2D& polyline) { return polyline.Items(); }

TVPolyline2D Square10() { return {{0, 0}, {10, 0}, {10, 10}, {0, 10}}; }

TEST(SplitPoly, AVerticalCutHalvesTheSquare) {
    const auto pieces = TSplitHelper::SplitPoly(Square10(), TVLine2D({5, -1}, {5, 11}));
    ASSERT_EQ(pieces->Count(), 2);
    // Each piece starts at a crossing, follows the outline to the other crossing and repeats its
    // first point at the end.
    EXPECT_EQ(PointsOf((*pieces)[0]), (std::vector<TPoint2D>{{5, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 0}}));
    EXPECT_EQ(PointsOf((*pieces)[1]), (std::vector<TPoint2D>{{5, 10}, {0, 10}, {0, 0}, {5, 0}, {5, 10}}));
}

TEST(SplitPoly, CutsThatMissOrEndInside) {
    const auto missed = TSplitHelper::SplitPoly(Square10(), TVLine2D({20, -1}, {20, 11}));
    ASSERT_EQ(missed->Count(), 1);
    // A missed outline comes back as it was given, open, without the closing point that cut pieces
    // have.
    EXPECT_EQ(PointsOf((*missed)[0]), PointsOf(Square10()));

    const auto once = TSplitHelper::SplitPoly(Square10(), TVLine2D({5, -1}, {5, 5}));
    ASSERT_EQ(once->Count(), 1);
    const std::vector<TPoint2D> points = PointsOf((*once)[0]);
    // A single crossing cannot separate anything. The seven points are the crossing (5, 0), the
    // four corners, and the crossing twice more.
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points.front(), TPoint2D(5, 0));
    EXPECT_EQ(points[points.size() - 2], TPoint2D(5, 0));
    EXPECT_EQ(points.back(), TPoint2D(5, 0));

    // Even an empty outline yields one piece, so the list is not empty here.
    EXPECT_EQ(TSplitHelper::SplitPoly(TVPolyline2D{}, TVLine2D({0, 0}, {1, 1}))->Count(), 1);
}

TEST(SplitVertex, RingWalks) {
    TSplitVertexList owner;
    TSplitVertex* ring = TSplitHelper::ToLinkList(Square10(), owner);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->GetDirection());
    // No crossing on the ring: the search ends after one round.
    EXPECT_EQ(ring->GetNextIntersection(), nullptr);
    ring->Next->Next->IsIntersect = true;
    EXPECT_EQ(ring->GetNextIntersection(), ring->Next->Next);
    // Starting from the only marked vertex, the search returns that vertex rather than nullptr.
    EXPECT_EQ(ring->Next->Next->GetNextIntersection(), ring->Next->Next);
    TSplitVertex stranger;
    EXPECT_TRUE(ring->GetDirection(&stranger));
    EXPECT_EQ(TSplitHelper::findIdx(owner, *owner.Item(2)), 2);
    // The stranger is not in the list, so the match is by position and not by address.
    EXPECT_EQ(TSplitHelper::findIdx(owner, stranger), 0);  // (0, 0) is the first vertex
    EXPECT_EQ(TSplitHelper::ToLinkList(TVPolyline2D{}, owner), nullptr);
    EXPECT_EQ(PointsOf(*ring->ToPoly()), PointsOf(Square10()));
}

double PieceArea(const TVPolyline2DList& pieces) {
    double sum = 0.0;
    // The absolute value lets clockwise and counter-clockwise pieces add up alike; an area covered
    // by two pieces counts twice.
    for (const TVPolyline2D* piece : pieces) sum += std::abs(piece->Area());
    return sum;
}

double UnionArea(const TVPolyline2DList& pieces) {
    TClipper clipper;
    // Clipper works on integers: coordinates are scaled by 1e6, so areas come out 1e12 times too
    // large and are divided back at the end.
    for (const TVPolyline2D* piece : pieces) clipper.AddPath(piece->ToPath(1e6), ptSubject, true);
    TPaths solution;
    EXPECT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero, pftNonZero));
    double sum = 0.0;
    // Signed on purpose of the sum: Clipper winds holes against their outer paths, so a gap
    // enclosed by pieces is subtracted.
    for (const TPath& path : solution) sum += Area(path);
    return sum / 1e12;
}

// A comb cut across its teeth gives one piece per tooth plus the spine.
TEST(SplitPoly, ACombCutAcrossItsTeeth) {
    TVPolyline2D comb{{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 2}, {6, 2}, {6, 10}, {4, 10}, {4, 2}, {2, 2}, {2, 10}, {0, 10}};
    const auto pieces = TSplitHelper::SplitPoly(comb, TVLine2D({-1, 5}, {11, 5}));
    // Above y = 5 each of the three teeth gives 2 by 5 = 10; the spine with the tooth stumps keeps
    // 38, together the comb's 68.
    EXPECT_EQ(pieces->Count(), 4);
    EXPECT_NEAR(PieceArea(*pieces), std::abs(comb.Area()), 1e-9);
    for (const TVPolyline2D* piece : *pieces) EXPECT_TRUE(piece->IsClosed(0.0));
}

// A cut across 20,000 teeth: each piece locates its crossings along the cut without scanning all of them
// (that scan made this take minutes).
TEST(SplitPoly, ACutAcrossTwentyThousandTeeth) {
    constexpr int kTeeth = 20000;
    TVPolyline2D comb{{0, 0}, {2.0 * kTeeth, 0}};
    // Tooth i spans x from 2i - 1 to 2i and rises from the spine at y = 1 to y = 10. The cut at
    // 5.5 crosses both its sides, 40,000 crossings in all.
    for (int i = kTeeth; i > 0; --i) {
        comb.Add({2.0 * i, 10});
        comb.Add({2.0 * i - 1, 10});
        comb.Add({2.0 * i - 1, 1});
        comb.Add({2.0 * i - 2, 1});
    }
    const auto pieces = TSplitHelper::SplitPoly(comb, TVLine2D({-1, 5.5}, {2.0 * kTeeth + 1, 5.5}));
    EXPECT_EQ(pieces->Count(), kTeeth + 1);
    EXPECT_NEAR(PieceArea(*pieces), std::abs(comb.Area()), 1e-6 * std::abs(comb.Area()));
}

// Random star polygons cut by lines through them: the pieces tile the polygon.
TEST(SplitPolyOracle, PiecesAddUpAndUniteToThePolygon) {
    std::mt19937_64 random(31);
    std::uniform_real_distribution<double> radius(2, 10);
    std::uniform_real_distribution<double> angle(0, 2 * M_PI);
    int tested = 0;
    for (int round = 0; round < 300; ++round) {
        const int corners = 3 + round % 30;
        TVPolyline2D polygon;
        for (int i = 0; i < corners; ++i) {
            const double a = (i + 0.5) * 2 * M_PI / corners;
            const double r = radius(random);
            polygon.Add({r * std::cos(a), r * std::sin(a)});
        }
        if (round % 2 == 1) polygon.Reverse();
        const double direction = angle(random);
        const TPoint2D through{radius(random) / 4, radius(random) / 4};
        // The cut reaches 30 to either side of a point less than 4 from the origin, while the
        // radii stay within 10, so both ends lie outside the polygon.
        const TPoint2D along{std::cos(direction) * 30, std::sin(direction) * 30};
        const auto pieces = TSplitHelper::SplitPoly(polygon, TVLine2D(through - along, through + along));
        const double expected = std::abs(polygon.Area());
        ASSERT_NEAR(PieceArea(*pieces), expected, 1e-7 * expected) << "round " << round;
        // Looser than the sum above because the union is computed on coordinates rounded to the
        // 1e-6 grid.
        ASSERT_NEAR(UnionArea(*pieces), expected, 1e-5 * expected) << "round " << round;
        tested += pieces->Count() > 1;
    }
    // A line may miss a star and leave it whole, which passes the area checks trivially; this
    // makes sure that more than 250 of the 300 rounds really cut.
    EXPECT_GT(tested, 250);
}

}  // namespace
}  // namespace vornalgo
