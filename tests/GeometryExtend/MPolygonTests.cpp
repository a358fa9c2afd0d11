/*
 * Checks how a closed outline is split into rising and falling chains, and what the polygons built
 * from them answer: point location, signed area, direction, overlap, cloning and text output. The
 * chains form a ring through FNext and are stored from low to high, whichever way the outline
 * runs. PointIsIn on a single polygon returns 0 outside, 1 inside and 2 on the boundary, while the
 * polygon with holes returns a plain yes or no that counts its boundary as inside. Fixed shapes
 * come first; the random tests at the end compare the results with the brute-force helpers from
 * the fixtures.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <sstream>

#include "tests/GeometryExtend/ChainFixtures.h"
#include "vornalgo/algorithms/GeometryExtend/MPolygon.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::BoundariesMeet;
using testing::BoundaryDistance;
using testing::BoundaryGap;
using testing::Square;
using testing::Star;
using testing::Winding;

// Hands the points out as one vector, so a single comparison covers their number, order and
// values.
std::vector<TPoint2D> PointsOf(const TMChain& chain) { return chain.Items(); }

TEST(MPolygon, SquareGivesARisingAndAFallingChain) {
    // The outline goes right along the bottom, up, left along the top and down. Only the step from
    // (10, 0) to (10, 10) rises; top, left and bottom edge join into one falling run across the
    // start point, which is then stored in reverse, from (10, 0) to (10, 10). The left bounds are
    // 0 and 10, which gives the order of the two chains.
    const TMPolygon square(Square(0, 0, 10), nullptr);
    ASSERT_EQ(square.Count(), 2);
    // The falling chain holds both level edges and sorts first by its left bound.
    EXPECT_FALSE(square[0].Positive());
    EXPECT_EQ(PointsOf(square[0]), (std::vector<TPoint2D>{{10, 0}, {0, 0}, {0, 10}, {10, 10}}));
    EXPECT_TRUE(square[1].Positive());
    EXPECT_EQ(PointsOf(square[1]), (std::vector<TPoint2D>{{10, 0}, {10, 10}}));
    EXPECT_EQ(square[0].FNext, &square[1]);
    EXPECT_EQ(square[1].FNext, &square[0]);
    EXPECT_FALSE(square.IsClockwise());
    EXPECT_DOUBLE_EQ(square.Area(), 100.0);
    const TVRect2D box = square.BoundBox();
    EXPECT_EQ(box.Left, 0.0);
    EXPECT_EQ(box.Top, 10.0);
    const std::unique_ptr<TVPolyline2D> outline = square.ToVPolyline2D();
    EXPECT_TRUE(outline->IsClosed(0.0));
    EXPECT_EQ(outline->Count(), 5);
    EXPECT_DOUBLE_EQ(outline->Area(), 100.0);
}

TEST(MPolygon, PointsAgainstTheSquare) {
    const TMPolygon square(Square(0, 0, 10), nullptr);
    struct Case {
        TPoint2D point;
        int expected;
    };
    // Corners and level edges count as boundary, and (-1, 0) checks that sharing the height of the
    // bottom edge is not enough.
    const Case cases[] = {{{5, 5}, 1},  {{0, 5}, 2},  {{5, 0}, 2},  {{10, 10}, 2}, {{5, 10}, 2},
                          {{11, 5}, 0}, {{5, 10.5}, 0}, {{-1, 0}, 0}, {{0, 0.0000005}, 2}};
    for (const Case& c : cases) EXPECT_EQ(square.PointIsIn(c.point), c.expected) << c.point.X << ", " << c.point.Y;
    // Given open, the left edge has no chain.
    TVPolyline2D open = Square(0, 0, 10);
    // Point 4 repeats the first corner, and without it no edge runs from (0, 10) to (0, 0). At
    // height 5 only the right edge is left, to the right of both points, so both read as inside,
    // even (-5, 5). An outline therefore has to repeat its first point to be closed.
    open.Delete(4);
    const TMPolygon partial(open, nullptr);
    EXPECT_EQ(partial.PointIsIn({-5, 5}), 1);
    EXPECT_EQ(partial.PointIsIn({0, 5}), 1);
}

// A level step counts as falling, so a level run between two rising stretches becomes a falling chain of its
// own, stored right to left: points on it lie on the boundary.
TEST(MPolygon, PointsOnALevelRunBetweenRisingStretches) {
    // The run at height 1 goes from X 507 to 590, between the rises from (487, 0) and to (785, 2).
    // At height 0.5 the outline stands at X 497, so 520 is outside; at height 1.5 it stands at
    // 687.5, so 520 is inside.
    const TVPolyline2D outline{{0, 0}, {487, 0}, {507, 1}, {514, 1}, {590, 1}, {785, 2}, {785, 10}, {0, 10}, {0, 0}};
    const TMPolygon polygon(outline, nullptr);
    EXPECT_EQ(polygon.PointIsIn({526.27, 1}), 2);
    EXPECT_EQ(polygon.PointIsIn({510, 1}), 2);
    EXPECT_EQ(polygon.PointIsIn({520, 0.5}), 0);
    EXPECT_EQ(polygon.PointIsIn({520, 1.5}), 1);
    EXPECT_DOUBLE_EQ(polygon.Area(), outline.Area());
}

TEST(MPolygon, OrientationIsMeasuredAtALowestCorner) {
    // The notch down to (6, 2) adds turns of both directions above the bottom edge, which must not
    // sway the result. The area is 40 + 18 - 2 = 56, and it turns negative when the outline is
    // reversed.
    const TVPolyline2D notched{{0, 0}, {10, 0}, {10, 4}, {7, 4}, {6, 2}, {5, 4}, {3, 4}, {3, 10}, {0, 10}, {0, 0}};
    const TMPolygon ccw(notched, nullptr);
    EXPECT_FALSE(ccw.IsClockwise());
    EXPECT_DOUBLE_EQ(ccw.Area(), notched.Area());
    TVPolyline2D reversed = notched;
    reversed.Reverse();
    const TMPolygon cw(reversed, nullptr);
    EXPECT_TRUE(cw.IsClockwise());
    EXPECT_DOUBLE_EQ(cw.Area(), reversed.Area());
    // Direction and outline both need at least one chain, so an empty polygon throws instead of
    // making up a value.
    EXPECT_THROW((void)TMPolygon().IsClockwise(), ERangeError);
    EXPECT_THROW((void)TMPolygon().ToVPolyline2D(), ERangeError);
}

TEST(MPolygon, DegenerateOutlinesGiveOneChainOnItself) {
    const TMPolygon point(TVPolyline2D{{3, 4}}, nullptr);
    ASSERT_EQ(point.Count(), 1);
    // A lone chain closes the ring by pointing to itself, so code that follows FNext meets no null
    // here.
    EXPECT_EQ(point[0].FNext, &point[0]);
    EXPECT_EQ(point.PointIsIn({3, 4}), 2);
    EXPECT_EQ(point.Area(), 0.0);
    const TMPolygon segment(TVPolyline2D{{0, 0}, {0, 5}}, nullptr);
    ASSERT_EQ(segment.Count(), 1);
    EXPECT_EQ(segment.PointIsIn({0, 2}), 2);
    EXPECT_TRUE(TMPolygon(TVPolyline2D{}, nullptr).IsEmpty());
}

// An outline with 100,000 teeth splits into 200,000 chains; building them must not cost a shift of the chain
// list per chain (that took over a minute here).
TEST(MPolygon, AnOutlineOfAHundredThousandTeeth) {
    constexpr int kTeeth = 100000;
    // The comb is a strip of height 1 with a triangle of height 1 on every unit of its length, so
    // each tooth adds 1 + 0.5 to the area. Each tooth also gives one rising and one falling chain;
    // the right side joins the first rise, and the left side and base join the last fall.
    TVPolyline2D comb{{0, 0}, {kTeeth, 0}};
    for (int i = kTeeth; i > 0; --i) {
        comb.Add({static_cast<double>(i), 1});
        comb.Add({i - 0.5, 2});
    }
    comb.Add({0, 1});
    comb.Add({0, 0});
    const TMPolygon polygon(comb, nullptr);
    EXPECT_EQ(polygon.Count(), 2 * kTeeth);
    EXPECT_NEAR(polygon.Area(), 1.5 * kTeeth, 1e-6);
    EXPECT_EQ(polygon.PointIsIn({10.5, 0.5}), 1);
    // The valley at X 10 reaches down to height 1, so a point at height 1.9 there lies between two
    // teeth.
    EXPECT_EQ(polygon.PointIsIn({10.0, 1.9}), 0);
}

TEST(MPolygon, CloneRebuildsTheRingAmongItsOwnChains) {
    std::mt19937_64 random(7);
    std::unique_ptr<IVGeometry2D> copy;
    {
        // The source dies at the end of this block. A clone that copied the FNext pointers as they
        // are would then point to freed chains, so each link must be found among the clone's own.
        const TMPolygon source(Star(random, 12, 0, 0, 5, 10), nullptr);
        copy = source.Clone();
    }
    const auto& polygon = dynamic_cast<const TMPolygon&>(*copy);
    ASSERT_GT(polygon.Count(), 1);
    for (const TMChain* chain : polygon) {
        ASSERT_NE(chain->FNext, nullptr);
        EXPECT_GE(polygon.IndexOf(chain->FNext), 0);
    }
    EXPECT_GT(polygon.Area(), 0.0);
    EXPECT_EQ(polygon.Plug, nullptr);
}

TEST(MPolygon, WritesEveryChainWithAnEmptyLineBetween) {
    const TMPolygon square(Square(0, 0, 1), nullptr);
    std::ostringstream text;
    // The chains appear in stored order with two decimals, and the last one is not followed by a
    // line break.
    square.WriteToFile(text, "#000000", false);
    EXPECT_EQ(text.str(), "((1.00, 0.00), (0.00, 0.00), (0.00, 1.00), (1.00, 1.00))\n\n((1.00, 0.00), (1.00, 1.00))");
}

TEST(MPolygon, TranslateMovesChainsAndBox) {
    TMPolygon square(Square(0, 0, 10), nullptr);
    square.Translate({100, -5});
    EXPECT_EQ(square.BoundBox().Left, 100.0);
    EXPECT_EQ(square.BoundBox().Bottom, -5.0);
    // The square now spans X 100 to 110 and Y -5 to 5, so (105, 0) is inside only if the chains
    // moved along with the box.
    EXPECT_EQ(square.PointIsIn({105, 0}), 1);
    EXPECT_EQ(square.PointIsIn({5, 5}), 0);
}

TEST(MPolygon, OverlapOfSquares) {
    const TMPolygon a(Square(0, 0, 10), nullptr);
    const TMPolygon touching(Square(10, 0, 10), nullptr);
    // TestOverlap asks whether the boundaries meet: a shared edge counts, a square wholly inside
    // does not. Code that needs containment has to test for it separately, as IsCrossWith does.
    const TMPolygon inner(Square(2, 2, 3), nullptr);
    const TMPolygon far(Square(30, 0, 10), nullptr);
    EXPECT_TRUE(a.TestOverlap(touching));
    EXPECT_TRUE(touching.TestOverlap(a));
    EXPECT_FALSE(a.TestOverlap(inner));
    EXPECT_FALSE(a.TestOverlap(far));
    EXPECT_EQ(a.PolyIsIn(inner), 0);
}

TEST(MHPolygon, RegionWithAHole) {
    TVHPolygon region;
    region.Add(std::make_unique<TVPolyline2D>(Square(0, 0, 10)));
    region.Add(std::make_unique<TVPolyline2D>(Square(3, 3, 4)));
    // An outline of one point gives no chains to the region, which is why Count is 2 below. Both
    // squares are given counter-clockwise, yet (5, 5), which lies in both, reads as outside.
    region.Add(std::make_unique<TVPolyline2D>(TVPolyline2D{{1, 1}}));
    const TMHPolygon chains(region);
    ASSERT_EQ(chains.Count(), 2);
    EXPECT_TRUE(chains.PointIsIn({1, 1}));
    EXPECT_TRUE(chains.PointIsIn({3, 5}));
    EXPECT_FALSE(chains.PointIsIn({5, 5}));
    EXPECT_FALSE(chains.PointIsIn({11, 5}));

    auto polygonOf = [](const TVPolyline2D& outline) {
        TVHPolygon polygon;
        polygon.Add(std::make_unique<TVPolyline2D>(outline));
        return std::make_unique<TMHPolygon>(polygon);
    };
    EXPECT_FALSE(chains.IsCrossWith(*polygonOf(Square(4, 4, 1))));  // inside the hole
    EXPECT_TRUE(chains.IsCrossWith(*polygonOf(Square(1, 1, 1))));   // in the solid part
    EXPECT_TRUE(polygonOf(Square(1, 1, 1))->IsCrossWith(chains));
    EXPECT_TRUE(chains.IsCrossWith(*polygonOf(Square(7, 4, 1))));   // on the hole's boundary
    EXPECT_FALSE(chains.IsCrossWith(*polygonOf(Square(20, 0, 1))));
    EXPECT_FALSE(chains.IsCrossWith(TMHPolygon(false, true)));

    // With no outline to measure, the direction can only come from the flag, so the clone has to
    // carry it.
    const std::unique_ptr<IVGeometry2D> copy = TMHPolygon(true, true).Clone();
    EXPECT_TRUE(dynamic_cast<const TMHPolygon&>(*copy).IsClockwise());
}

TEST(MHPolygon, AnEmptyPolygonHasNoBox) {
    const TMHPolygon empty(false, true);
    // The area of -1 marks a box that holds nothing. Expand must pass over it: a plain zero box
    // would pull Left and Bottom of the joined box from 5 to 0.
    EXPECT_EQ(empty.BoundBox().Area(), -1.0);
    TVHPolygon region;
    region.Add(std::make_unique<TVPolyline2D>(Square(5, 5, 1)));
    const TMHPolygon one(region);
    const TVRect2D joined = one.BoundBox().Expand(empty.BoundBox());
    EXPECT_EQ(joined.Left, 5.0);
    EXPECT_EQ(joined.Bottom, 5.0);
}

TEST(MHPolygonList, OverlapAcrossLists) {
    TVHPolygonList first;
    TVHPolygonList second;
    auto add = [](TVHPolygonList& list, const TVPolyline2D& outline) {
        auto polygon = std::make_unique<TVHPolygon>();
        polygon->Add(std::make_unique<TVPolyline2D>(outline));
        list.Add(std::move(polygon));
    };
    add(first, Square(0, 0, 1));
    add(first, Square(10, 0, 1));
    add(second, Square(20, 0, 1));
    EXPECT_FALSE(TMHPolygonList(first).TestOverlap(TMHPolygonList(second)));
    // This square touches the one at X 10 to 11 along X 11, from height 0.5 to 1, and one such
    // pair is enough for the two lists.
    add(second, Square(11, 0.5, 1));
    EXPECT_TRUE(TMHPolygonList(first).TestOverlap(TMHPolygonList(second)));
    // The list is gone when the lambda returns, so the result has to own its outlines. The second
    // square counts as a hole, 16 - 1 = 15, and the result reads as clockwise although both
    // squares were given counter-clockwise.
    const std::unique_ptr<TVHPolygon> back = [&] {
        TMPolygonList list;
        list.Add(std::make_unique<TMPolygon>(Square(0, 0, 4), nullptr));
        list.Add(std::make_unique<TMPolygon>(Square(1, 1, 1), nullptr));
        return list.TransToTVGSPolygon();
    }();
    ASSERT_EQ(back->Count(), 2);
    EXPECT_TRUE(back->IsClockwise());
    EXPECT_DOUBLE_EQ(back->Area(), 15.0);
}

// Random star outlines: point locations against a winding number away from the boundary.
TEST(MPolygonOracle, PointIsInAgreesWithTheWindingNumber) {
    std::mt19937_64 random(20261229);
    std::uniform_real_distribution<double> coordinate(-12, 12);
    int checked = 0;
    for (int round = 0; round < 200; ++round) {
        // The corner count runs from 3 to 42, and odd rounds are reversed so that both directions
        // are covered.
        TVPolyline2D outline = Star(random, 3 + round % 40, 0, 0, 2, 10);
        if (round % 2 == 1) outline.Reverse();
        const TMPolygon polygon(outline, nullptr);
        EXPECT_EQ(polygon.IsClockwise(), outline.Area() < 0) << round;
        EXPECT_NEAR(polygon.Area(), outline.Area(), 1e-9 * std::abs(outline.Area()));
        for (int k = 0; k < 200; ++k) {
            // Grid-aligned points test level runs through vertices too.
            TPoint2D p{coordinate(random), coordinate(random)};
            // Every fourth point takes the height of a vertex and shifts only in X, because a
            // chain end or bend at exactly that height is where counting goes wrong most easily.
            // The modulus leaves out the repeated closing point.
            if (k % 4 == 0) p = outline[k % (outline.Count() - 1)] + TPoint2D(coordinate(random), 0);
            const double distance = BoundaryDistance(outline, p);
            // Near the boundary PointIsIn may answer 2 because of its tolerance, which the winding
            // number cannot express.
            if (distance < 1e-5) continue;
            // The winding number is -1 inside a reversed outline, so only zero or not zero
            // matters.
            const int expected = Winding(outline, p) != 0 ? 1 : 0;
            ASSERT_EQ(polygon.PointIsIn(p), expected) << "round " << round << " point " << p.X << ", " << p.Y;
            ++checked;
        }
        // Vertices lie on the boundary.
        EXPECT_EQ(polygon.PointIsIn(outline[1]), 2);
    }
    // Of 40,000 points at least three quarters must survive the distance filter, or the test would
    // pass while checking little.
    EXPECT_GT(checked, 30000);
}

TEST(MPolygonOracle, OverlapAgreesWithSegmentPairs) {
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> offset(-20, 20);
    int meeting = 0;
    int apart = 0;
    for (int round = 0; round < 400; ++round) {
        const TVPolyline2D a = Star(random, 3 + round % 25, 0, 0, 3, 10);
        const TVPolyline2D b = Star(random, 3 + (round * 7) % 25, offset(random), offset(random), 1, 10);
        const bool meet = BoundariesMeet(a, b);
        // Boundaries that are apart by less than the tolerance count as touching for the library
        // but not for the exact sign test, so such close pairs are left out.
        if (!meet && BoundaryGap(a, b) < 1e-4) continue;
        const TMPolygon pa(a, nullptr);
        const TMPolygon pb(b, nullptr);
        ASSERT_EQ(pa.TestOverlap(pb), meet) << round;
        ASSERT_EQ(pb.TestOverlap(pa), meet) << round;
        // IsCrossWith: meeting boundaries, or one inside the other.
        TVHPolygon ha;
        ha.Add(std::make_unique<TVPolyline2D>(a));
        TVHPolygon hb;
        hb.Add(std::make_unique<TVPolyline2D>(b));
        // When the boundaries do not meet, an outline is wholly inside or wholly outside the
        // other, so one vertex of each settles it. When they do meet, this value has no effect on
        // the expectation.
        const bool nested = Winding(a, b[0]) != 0 || Winding(b, a[0]) != 0;
        EXPECT_EQ(TMHPolygon(ha).IsCrossWith(TMHPolygon(hb)), meet || nested) << round;
        (meet ? meeting : apart) += 1;
    }
    // Both outcomes have to occur often enough, otherwise a constant answer could pass; nested
    // pairs count as apart here.
    EXPECT_GT(meeting, 50);
    EXPECT_GT(apart, 50);
}

}  // namespace
}  // namespace vornalgo
