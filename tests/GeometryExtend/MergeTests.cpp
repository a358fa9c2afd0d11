/*
 * Checks Merge, which sorts the polygons of a list into groups whose boundaries meet, directly or
 * through other members. The groups refer to the polygons of the source list, and each member of a
 * larger group points back to its group through Plug, so the group list has to outlive any use of
 * Plug. Most tests turn the groups into sorted index lists and ignore order; two tests fix the
 * order of groups and members, one guards the cost of uniting, and the last compares the groups
 * with a plain union-find.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "tests/GeometryExtend/ChainFixtures.h"
#include "vornalgo/algorithms/GeometryExtend/MPolygon.h"

namespace vornalgo {
namespace {

using testing::Square;
using testing::Star;

// Like Square, but with free width and height, for bars; it repeats the first corner so that the
// outline is closed.
TVPolyline2D Box(double left, double bottom, double right, double top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}};
}

// Keeps the order of the outlines, so an index in the expected groups is the position in the list
// given here.
std::unique_ptr<TMPolygonList> ListOf(const std::vector<TVPolyline2D>& outlines) {
    auto list = std::make_unique<TMPolygonList>();
    for (const TVPolyline2D& outline : outlines) list->Add(std::make_unique<TMPolygon>(outline, nullptr));
    return list;
}

/// The groups as sorted lists of member indices, sorted.
std::vector<std::vector<int>> Groups(const TMPolygonList& list, const TMPolyline2DsList& heaps) {
    std::vector<std::vector<int>> groups;
    for (const TMPolygonList* group : heaps) {
        std::vector<int> members;
        // Members are looked up by address, so this works only if a group refers to the very
        // polygons of the list and not to copies.
        for (const TMPolygon* polygon : *group) members.push_back(list.IndexOf(polygon));
        std::sort(members.begin(), members.end());
        groups.push_back(members);
    }
    std::sort(groups.begin(), groups.end());
    return groups;
}

TEST(Merge, TouchingChainsGroupTransitively) {
    // The first and third squares are 10 apart and belong together only through the middle one.
    const auto owner = ListOf({Square(0, 0, 10), Square(10, 0, 10), Square(20, 0, 10)});
    TMPolygonList& row = *owner;
    TMPolyline2DsList heaps;
    row.Merge(heaps);
    EXPECT_EQ(Groups(row, heaps), (std::vector<std::vector<int>>{{0, 1, 2}}));
    EXPECT_EQ(row[0].Plug, row[2].Plug);
    EXPECT_NE(row[0].Plug, nullptr);
}

TEST(Merge, TableOfLayouts) {
    struct Case {
        std::vector<TVPolyline2D> outlines;
        std::vector<std::vector<int>> groups;
        const char* name;
    };
    // In the fourth row 0 meets 2 and 1 meets 3, which gives two separate groups, until 3,
    // standing on X 1.2 to 1.4, crosses the top of 2 at height 0.7 and joins them. In the third
    // row three small squares touch the right edge of the tall one at heights 0, 50 and 99. The
    // flat row has no height at all, and its first two lines share only (10, 0).
    const Case cases[] = {
        {{Square(0, 0, 10), Square(0, 0, 10)}, {{0, 1}}, "identical squares"},
        {{Square(0, 0, 10), Square(2, 2, 3)}, {{0}, {1}}, "a square inside another"},
        {{Square(0, 0, 100), Square(100, 0, 1), Square(100, 50, 1), Square(100, 99, 1), Square(300, 0, 1)},
         {{0, 1, 2, 3}, {4}},
         "a tall square spanning bands"},
        {{Square(0, 0, 1), Square(0.5, 5, 1), Box(0.8, 0.5, 3, 0.7), Box(1.2, 0.6, 1.4, 5.5), Square(9, 9, 1)},
         {{0, 1, 2, 3}, {4}},
         "a pair joins two groups formed before"},
        {{TVPolyline2D{{0, 0}, {10, 0}, {0, 0}}, TVPolyline2D{{10, 0}, {20, 0}, {10, 0}}, TVPolyline2D{{30, 0}, {40, 0}, {30, 0}}},
         {{0, 1}, {2}},
         "flat outlines only"},
        {{Square(0, 0, 1)}, {{0}}, "one polygon"},
    };
    for (const Case& c : cases) {
        const auto owner = ListOf(c.outlines);
        TMPolygonList& list = *owner;
        TMPolyline2DsList heaps;
        list.Merge(heaps);
        EXPECT_EQ(Groups(list, heaps), c.groups) << c.name;
    }
    TMPolygonList empty;
    TMPolyline2DsList heaps;
    // An empty list must leave the groups that are already there alone, neither clearing them nor
    // adding one.
    heaps.Add(std::make_unique<TMPolygonList>(false));
    empty.Merge(heaps);
    EXPECT_EQ(heaps.Count(), 1);
}

TEST(Merge, GroupsOfTwoOrMoreComeFirstThenTheSingles) {
    // Only 1 and 2 touch, at X 1. Their group comes first although polygon 0 stands before them in
    // the list; the singles 0 and 3 follow in list order, and a single keeps a null Plug.
    const auto owner = ListOf({Square(50, 0, 1), Square(0, 0, 1), Square(1, 0, 1), Square(80, 0, 1)});
    TMPolygonList& list = *owner;
    TMPolyline2DsList heaps;
    list.Merge(heaps);
    ASSERT_EQ(heaps.Count(), 3);
    EXPECT_EQ(heaps[0].Count(), 2);
    EXPECT_EQ(&heaps[1].First(), &list[0]);
    EXPECT_EQ(&heaps[2].First(), &list[3]);
    EXPECT_EQ(list[0].Plug, nullptr);
    // A second call starts from clear Plugs.
    TMPolyline2DsList again;
    // After the first call the Plugs of 1 and 2 still point into heaps. If they were taken as
    // current, the pair would not be formed anew in the second list.
    list.Merge(again);
    EXPECT_EQ(again.Count(), 3);
}

/// Stacked bars, each with a square at its left end, and one upright bar crossing them all: every bar's pair is
/// grouped first, then the upright bar joins the groups one after another, so a growing group is united
/// with each next pair.
std::unique_ptr<TMPolygonList> BarsAndUpright(int bars) {
    std::vector<TVPolyline2D> outlines;
    for (int i = 1; i <= bars; ++i) {
        // Square and bar of one row meet at X -i. Rows are 1 apart and only 0.1 high, so different
        // rows never touch; row i gets the indices 2i - 2 and 2i - 1.
        outlines.push_back(Box(-i - 1.0, i, -i, i + 0.1));
        outlines.push_back(Box(-i, i, 100, i + 0.1));
    }
    // The upright runs from below the first bar to above the last and crosses them all; its index
    // is 2 * bars.
    outlines.push_back(Box(50, 0, 51, bars + 1.0));
    return ListOf(outlines);
}

TEST(Merge, UnitedGroupsKeepTheirMembersInJoiningOrder) {
    // With three bars the pairs are 0 and 1, 2 and 3, 4 and 5, and the upright is 6. The pair 4
    // and 5 reaches furthest left, to X -4, and leads the final group.
    const auto owner = BarsAndUpright(3);
    TMPolyline2DsList heaps;
    owner->Merge(heaps);
    ASSERT_EQ(heaps.Count(), 1);
    std::vector<int> members;
    for (const TMPolygon* polygon : heaps[0]) {
        members.push_back(owner->IndexOf(polygon));
        // Members that came from a group taken over must have their Plug moved to the surviving
        // group.
        EXPECT_EQ(polygon->Plug, &heaps[0]);
    }
    // Members stand in the order they joined; a group taken into another follows that group's own members.
    EXPECT_EQ(members, (std::vector<int>{4, 5, 0, 1, 2, 3, 6}));
}

// 40,001 polygons that end in one group: uniting must not copy the growing group each time (that took close
// to a minute here).
TEST(Merge, AGrowingGroupIsNotCopiedOnEveryUnion) {
    const auto owner = BarsAndUpright(20000);
    TMPolyline2DsList heaps;
    owner->Merge(heaps);
    ASSERT_EQ(heaps.Count(), 1);
    EXPECT_EQ(heaps[0].Count(), owner->Count());
}

// Scattered stars: the groups agree with a union-find over every pair's overlap test.
TEST(MergeOracle, AgreesWithAUnionFindOverAllPairs) {
    std::mt19937_64 random(4242);
    for (int round = 0; round < 20; ++round) {
        const int n = 20 + round * 10;
        // The field grows with the square root of n, so the stars stay equally dense, one per 64
        // square units. At 20 stars the side is about 36, at 210 about 116.
        const double field = 8.0 * std::sqrt(static_cast<double>(n));
        std::uniform_real_distribution<double> place(0, field);
        std::vector<TVPolyline2D> outlines;
        for (int i = 0; i < n; ++i) outlines.push_back(Star(random, 5 + i % 9, place(random), place(random), 1, 4 + (i % 5)));
        const auto owner = ListOf(outlines);
        TMPolygonList& list = *owner;
        std::vector<int> parent(static_cast<std::size_t>(n));
        std::iota(parent.begin(), parent.end(), 0);
        // Follows parents up to the root, the one entry that is its own parent; the paths are not
        // shortened, which is fast enough for at most 210 entries.
        auto find = [&](int x) {
            while (parent[static_cast<std::size_t>(x)] != x) x = parent[static_cast<std::size_t>(x)];
            return x;
        };
        // The pairs are judged by the library's own TestOverlap, so this test covers the grouping
        // and not the overlap test itself.
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (list[i].TestOverlap(list[j])) parent[static_cast<std::size_t>(find(i))] = find(j);
        std::vector<std::vector<int>> expected;
        for (int root = 0; root < n; ++root) {
            std::vector<int> members;
            for (int i = 0; i < n; ++i)
                if (find(i) == root) members.push_back(i);
            // An index that is not a root collects no members and is skipped. The rest are already
            // in ascending order, so sorting the lists gives the same form that Groups returns.
            if (!members.empty()) expected.push_back(members);
        }
        std::sort(expected.begin(), expected.end());
        TMPolyline2DsList heaps;
        list.Merge(heaps);
        ASSERT_EQ(Groups(list, heaps), expected) << "round " << round;
    }
}

}  // namespace
}  // namespace vornalgo
