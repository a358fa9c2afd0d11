/*
 * Checks a single chain of points by itself: its stored bounds, its box, its clone, the search for
 * the points around a height, and the overlap test. Chain() adds the points in the order given,
 * and the cases list them from low to high, because the box reads its bottom and top from the two
 * ends. The height search and the overlap test run as tables, so a new case is one more row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "tests/GeometryExtend/ChainFixtures.h"
#include "vornalgo/algorithms/GeometryExtend/MChain.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::Chain;

TEST(MChain, BoundsFollowAdditionsAndTranslationButNotRemovals) {
    TMChain chain = Chain({{0, 0}, {2, 1}, {-1, 2}});
    EXPECT_EQ(chain.Left(), -1.0);
    EXPECT_EQ(chain.Right(), 2.0);
    EXPECT_TRUE(chain.Positive());
    // Left and Right are stored values: dropping (-1, 2) leaves Left at -1 until ResetBound reads
    // the two remaining points and gives 0 and 2.
    chain.Delete(2);
    EXPECT_EQ(chain.Left(), -1.0);
    chain.ResetBound();
    EXPECT_EQ(chain.Left(), 0.0);
    EXPECT_EQ(chain.Right(), 2.0);

    chain.Translate({5, 1});
    EXPECT_EQ(chain.Left(), 5.0);
    EXPECT_EQ(chain.Right(), 7.0);
    EXPECT_EQ(chain[1], TPoint2D(7, 2));
    // Turning the points does not refresh the stored bounds, so Left still reads the 5 set by the
    // translation.
    chain.RotateBy90();
    EXPECT_EQ(chain.Left(), 5.0);

    TMChain empty;
    // Without points the bounds fall back to 0, but there are no ends to take a height from, so
    // BoundBox throws.
    empty.ResetBound();
    EXPECT_EQ(empty.Left(), 0.0);
    EXPECT_THROW((void)empty.BoundBox(), ERangeError);
}

TEST(MChain, BoxTakesItsHeightFromTheEnds) {
    // Left and Right come from the widest points, here the second and the first, while Bottom and
    // Top are the Y of the first and last points, 0 and 9.
    const TMChain chain = Chain({{3, 0}, {-2, 4}, {1, 9}});
    const TVRect2D box = chain.BoundBox();
    EXPECT_EQ(box.Left, -2.0);
    EXPECT_EQ(box.Right, 3.0);
    EXPECT_EQ(box.Bottom, 0.0);
    EXPECT_EQ(box.Top, 9.0);
}

TEST(MChain, CloneKeepsPointsAndDirectionButNotTheLink) {
    TMChain chain = Chain({{0, 0}, {1, 1}});
    TMChain other;
    // A chain starts out positive, so the flag is turned off to prove that it is copied, and the
    // link is set to prove that it is not.
    chain.FPositive = false;
    chain.FNext = &other;
    const std::unique_ptr<IVGeometry2D> copy = chain.Clone();
    const auto& cloned = dynamic_cast<const TMChain&>(*copy);
    EXPECT_EQ(cloned.Count(), 2);
    EXPECT_FALSE(cloned.Positive());
    EXPECT_EQ(cloned.FNext, nullptr);
    EXPECT_EQ(cloned.Right(), 1.0);
}

TEST(MChain, RangeIdsBracketTheHeight) {
    const TMChain chain = Chain({{0, 0}, {1, 1}, {1, 2}, {0, 3}});
    struct Case {
        TPoint2D point;
        std::pair<int, int> expected;
    };
    // Between two vertices X plays no part: (5, 0.5) and (7, 1.5) are far off the chain and still
    // get a pair. A vertex hit gives its index twice. At the end height X does count: (0, 3) finds
    // vertex 3, but (5, 3) finds nothing and gives (-1, -1).
    const Case cases[] = {
        {{5, 0.5}, {0, 1}}, {{0, 1.5}, {1, 2}}, {{1, 2}, {2, 2}},  {{7, 1.5}, {1, 2}},
        {{0, -1}, {-1, -1}}, {{5, 3}, {-1, -1}}, {{0, 3}, {3, 3}}, {{0, 0}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chain.GetRangeIdsByPt(c.point), c.expected) << c.point.X << ", " << c.point.Y;
    EXPECT_EQ(TMChain().GetRangeIdsByPt({0, 0}), std::make_pair(-1, -1));
    // A level run at the point's height is bracketed by its ends.
    const TMChain level = Chain({{0, 0}, {1, 2}, {4, 2}, {6, 2}, {5, 5}});
    // Vertices 1 to 3 all have height 2, so the pair spans the whole run from X 1 to X 6.
    EXPECT_EQ(level.GetRangeIdsByPt({3, 2}), std::make_pair(1, 3));
    // A falling chain that is all level is stored right to left; its inner points are still found.
    const TMChain leftward = Chain({{590, 1}, {514, 1}, {507, 1}});
    // Here X falls from 590 to 507 as the index rises, so 526 is found only if the range is
    // compared in both directions; 600 lies beyond the run.
    EXPECT_EQ(leftward.GetRangeIdsByPt({526, 1}), std::make_pair(0, 2));
    EXPECT_EQ(leftward.GetRangeIdsByPt({600, 1}), std::make_pair(-1, -1));
}

TEST(MChain, OverlapTable) {
    struct Case {
        TMChain a;
        TMChain b;
        bool overlap;
        const char* name;
    };
    // The near misses fix the size of the tolerance: a gap of 0.0000001 or 0.0000005 still counts
    // as touching, a gap of 0.00001 does not. In the last two rows only the bend moves: at height
    // 5 the chains stand at X 1 and 2, then at 4 and 2.
    const Case cases[] = {
        {Chain({{0, 0}, {0, 10}}), Chain({{1, 0}, {1, 10}}), false, "parallel apart"},
        {Chain({{0, 0}, {2, 10}}), Chain({{2, 0}, {0, 10}}), true, "crossing"},
        {Chain({{0, 0}, {0, 10}}), Chain({{0, 5}, {3, 8}}), true, "start on the other"},
        {Chain({{0, 0}, {0, 10}}), Chain({{5, 11}, {5, 20}}), false, "heights apart"},
        {Chain({{0, 0}, {0, 10}}), Chain({{0, 10.0000001}, {5, 20}}), true, "end to end within the tolerance"},
        {Chain({{0, 0}, {0, 10}}), Chain({{-50, 10.00001}, {50, 20}}), false, "heights apart beyond the tolerance"},
        {Chain({{1, 1}}), Chain({{1, 1.0000005}}), true, "single points together"},
        {Chain({{1, 1}}), Chain({{1.1, 1}}), false, "single points apart"},
        {Chain({{0, 0}, {10, 10}}), Chain({{5, 5}}), true, "point on a chain"},
        {Chain({{0, 0}, {10, 10}}), Chain({{6, 5}}), false, "point beside a chain"},
        {Chain({{0, 0}, {0, 4}, {6, 4}, {6, 10}}), Chain({{3, -5}, {3, 4}, {9, 12}}), true, "level run met from below"},
        {Chain({{0, 0}, {1, 5}, {0, 10}}), Chain({{3, 0}, {2, 5}, {3, 10}}), false, "two bends that keep apart"},
        {Chain({{0, 0}, {4, 5}, {0, 10}}), Chain({{3, 0}, {2, 5}, {3, 10}}), true, "a bend that reaches across"},
    };
    // The result must not depend on which chain is asked, so each row runs both ways.
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.IsOverlap(c.b), c.overlap) << c.name;
        EXPECT_EQ(c.b.IsOverlap(c.a), c.overlap) << c.name << " (swapped)";
    }
    EXPECT_FALSE(TMChain().IsOverlap(Chain({{0, 0}})));
}

}  // namespace
}  // namespace vornalgo
