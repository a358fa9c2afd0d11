// What a clipper records in StoreIntersectList: crossings and touches of the sweep and the collinear vertices
// intake drops.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "ClipTestShapes.h"
#include "vornalgo/algorithms/clipping.h"

#if defined(__SANITIZE_ADDRESS__)
#define VORNALGO_HEAP_IS_MEASURED 1
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vornalgo {
namespace {

using testing::Rect;
using testing::TotalArea;

// True when `pt` lies on the segment of `e` (exactly).
bool OnEdge(const TIntPoint& pt, const TEdge& e) {
    return SlopesEqual(pt, e.Bot, e.Top, true) && pt.X >= std::min(e.Bot.X, e.Top.X) &&
           pt.X <= std::max(e.Bot.X, e.Top.X) && pt.Y >= std::min(e.Bot.Y, e.Top.Y) && pt.Y <= std::max(e.Bot.Y, e.Top.Y);
}

bool Recorded(const TClipper& clipper, const TIntPoint& pt) {
    for (const TIntersectNode& node : clipper.StoreIntersectList())
        if (node.Pt == pt) return true;
    return false;
}

TEST(Recording, CrossingsOfAPlusSign) {
    const TPaths plus{Rect(0, 10, 30, 20), Rect(10, 0, 20, 30)};
    for (bool store : {false, true}) {
        TClipper clipper;
        clipper.SetStoreIntersection(store);
        clipper.AddPaths(plus, ptSubject, true);
        TPaths solution;
        ASSERT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero));
        EXPECT_EQ(TotalArea(solution), 500);
        if (!store) {
            EXPECT_TRUE(clipper.StoreIntersectList().IsEmpty());
            continue;
        }
        for (const TIntPoint corner : {TIntPoint{10, 10}, TIntPoint{20, 10}, TIntPoint{10, 20}, TIntPoint{20, 20}})
            EXPECT_TRUE(Recorded(clipper, corner)) << corner.X << " " << corner.Y;
        for (const TIntersectNode& node : clipper.StoreIntersectList()) {
            // Each crossing is of a horizontal side and a vertical side, and lies on both.
            EXPECT_NE(IsHorizontal(*node.Edge1), IsHorizontal(*node.Edge2));
            EXPECT_TRUE(OnEdge(node.Pt, *node.Edge1) && OnEdge(node.Pt, *node.Edge2));
        }
    }
}

TEST(Recording, TouchAtTheTopOfASingleRing) {
    const TPath diamond{{0, 10}, {10, 0}, {20, 10}, {10, 20}};
    for (bool all : {false, true}) {
        TClipper clipper;
        clipper.SetStoreIntersection(true);
        clipper.SetAllIntersection(all);
        clipper.AddPath(diamond, ptSubject, true);
        TPaths solution;
        ASSERT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero));
        if (!all) {
            EXPECT_TRUE(clipper.StoreIntersectList().IsEmpty());
            continue;
        }
        ASSERT_EQ(clipper.StoreIntersectList().Count(), 2);
        for (const TIntersectNode& node : clipper.StoreIntersectList()) {
            EXPECT_EQ(node.Pt, (TIntPoint{10, 0}));
            EXPECT_EQ(node.Edge1->Top, (TIntPoint{10, 0}));
            EXPECT_EQ(node.Edge2->Top, (TIntPoint{10, 0}));
        }
    }
}

TEST(Recording, TouchBetweenSubjectAndClipNeedsNoAllIntersection) {
    TClipper clipper;
    clipper.SetStoreIntersection(true);
    clipper.AddPath(TPath{{0, 10}, {10, 0}, {20, 10}, {10, 20}}, ptSubject, true);
    clipper.AddPath(TPath{{5, -5}, {15, -15}, {15, 5}}, ptClip, true);
    TPaths solution;
    ASSERT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero));
    EXPECT_TRUE(Recorded(clipper, TIntPoint{10, 0}));
}

// Two triangles touching along a stretch of a line on which X falls as Y grows: the ends recorded for the
// overlap are its own ends, which lie on both edges.
TEST(Recording, OverlapEndsLieOnBothEdges) {
    TClipper clipper;
    clipper.SetStoreIntersection(true);
    clipper.AddPath(TPath{{0, 20}, {0, 5}, {15, 5}}, ptSubject, true);
    clipper.AddPath(TPath{{5, 15}, {20, 0}, {20, 15}}, ptClip, true);
    TPaths solution;
    ASSERT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero));
    EXPECT_TRUE(Recorded(clipper, TIntPoint{5, 15}));
    EXPECT_TRUE(Recorded(clipper, TIntPoint{15, 5}));
    for (const TIntersectNode& node : clipper.StoreIntersectList())
        EXPECT_TRUE(OnEdge(node.Pt, *node.Edge1) && OnEdge(node.Pt, *node.Edge2)) << node.Pt.X << " " << node.Pt.Y;
}

TEST(Recording, SameSegmentsAreNotCrossings) {
    TClipper clipper;
    clipper.SetStoreIntersection(true);
    clipper.SetAllIntersection(true);
    clipper.AddPath(Rect(0, 0, 10, 10), ptSubject, true);
    clipper.AddPath(Rect(0, 0, 10, 10), ptSubject, true);
    clipper.AddPath(Rect(5, 5, 15, 15), ptSubject, true);
    TPaths solution;
    ASSERT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero));
    // The third square's crossings with the other two are recorded; the copies are not crossings of each other.
    EXPECT_TRUE(Recorded(clipper, TIntPoint{10, 5}));
    EXPECT_TRUE(Recorded(clipper, TIntPoint{5, 10}));
    for (const TIntersectNode& node : clipper.StoreIntersectList())
        EXPECT_FALSE(node.Edge1->Bot == node.Edge2->Bot && node.Edge1->Top == node.Edge2->Top);
}

TEST(Recording, NodesOutliveRunsAndClear) {
    TClipper clipper;
    clipper.SetStoreIntersection(true);
    clipper.AddPaths({Rect(0, 10, 30, 20), Rect(10, 0, 20, 30)}, ptSubject, true);
    TPaths solution;
    ASSERT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero));
    const int once = clipper.StoreIntersectList().Count();
    ASSERT_GT(once, 0);
    ASSERT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero));
    EXPECT_EQ(clipper.StoreIntersectList().Count(), 2 * once);

    std::vector<TIntPoint> ends;
    for (const TIntersectNode& node : clipper.StoreIntersectList())
        ends.insert(ends.end(), {node.Edge1->Bot, node.Edge1->Top, node.Edge2->Bot, node.Edge2->Top});
    // After Clear, and after new paths are run, the named edges are still there, unchanged.
    clipper.Clear();
    clipper.AddPath(Rect(100, 100, 200, 200), ptSubject, true);
    ASSERT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero));
    ASSERT_EQ(clipper.StoreIntersectList().Count(), 2 * once);
    std::size_t i = 0;
    for (int n = 0; n < clipper.StoreIntersectList().Count(); ++n) {
        const TIntersectNode& node = clipper.StoreIntersectList()[n];
        for (const TIntPoint& end : {node.Edge1->Bot, node.Edge1->Top, node.Edge2->Bot, node.Edge2->Top})
            EXPECT_EQ(end, ends[i++]);
    }
}

// Clear frees the edges of the paths run; only the recorded ones are kept, so a clipper that records and is
// cleared over and over does not grow by the paths it ran. The heap is read through AddressSanitizer.
TEST(Recording, ClearKeepsOnlyTheRecordedEdges) {
#if !defined(VORNALGO_HEAP_IS_MEASURED)
    GTEST_SKIP() << "needs AddressSanitizer's heap count";
#else
    TPath large;
    for (int i = 0; i < 20000; ++i) large.push_back(IntPoint(1000000 + 100 * (i % 2), 10 * i));
    large.push_back({900000, 200000});
    TClipper clipper;
    clipper.SetStoreIntersection(true);
    const auto cycle = [&] {
        clipper.AddPaths({Rect(0, 10, 30, 20), Rect(10, 0, 20, 30)}, ptSubject, true);
        clipper.AddPath(large, ptSubject, true);
        TPaths solution;
        ASSERT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero));
        clipper.Clear();
    };
    cycle();
    const int perCycle = clipper.StoreIntersectList().Count();
    ASSERT_GT(perCycle, 0);
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    for (int i = 0; i < 20; ++i) cycle();
    const std::size_t growth = __sanitizer_get_current_allocated_bytes() - before;
    EXPECT_EQ(clipper.StoreIntersectList().Count(), 21 * perCycle);
    // The edges of one large path alone would be 20,000 edges.
    EXPECT_LT(growth, 2000 * sizeof(TEdge)) << growth << " bytes";
    for (const TIntersectNode& node : clipper.StoreIntersectList()) {
        EXPECT_TRUE(OnEdge(node.Pt, *node.Edge1));
        EXPECT_TRUE(OnEdge(node.Pt, *node.Edge2));
        EXPECT_EQ(node.Edge1->Next, nullptr);
    }
#endif
}

TEST(Recording, CollinearVerticesDroppedByIntake) {
    struct Case {
        const char* name;
        TPath path;
        std::vector<TIntPoint> recorded;
    };
    const Case cases[] = {
        {"middle of a side", TPath{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 0}}},
        {"two on a side", TPath{{0, 0}, {3, 0}, {6, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 0}, {6, 0}}},
        {"spike", TPath{{0, 0}, {20, 0}, {20, 20}, {-10, 20}, {0, 20}}, {{0, 20}}},
    };
    for (const Case& c : cases) {
        for (bool all : {false, true}) {
            TClipper clipper;
            clipper.SetStoreIntersection(true);
            clipper.SetAllIntersection(all);
            ASSERT_TRUE(clipper.AddPath(c.path, ptSubject, true));
            if (!all) {
                EXPECT_TRUE(clipper.StoreIntersectList().IsEmpty()) << c.name;
                continue;
            }
            ASSERT_EQ(clipper.StoreIntersectList().Count(), int(c.recorded.size())) << c.name;
            for (int i = 0; i < clipper.StoreIntersectList().Count(); ++i) {
                const TIntersectNode& node = clipper.StoreIntersectList()[i];
                EXPECT_EQ(node.Pt, c.recorded[std::size_t(i)]) << c.name;
                // Every named edge carries a real segment of the path, removed from the ring or not.
                for (const TEdge* e : {node.Edge1, node.Edge2}) {
                    EXPECT_FALSE(e->Bot == e->Top) << c.name;
                    EXPECT_TRUE(std::find(c.path.begin(), c.path.end(), e->Bot) != c.path.end()) << c.name;
                    EXPECT_TRUE(std::find(c.path.begin(), c.path.end(), e->Top) != c.path.end()) << c.name;
                    EXPECT_GE(e->Bot.Y, e->Top.Y);
                }
            }
        }
    }
    // The side's middle vertex is recorded with the two edges that remain on either side of it.
    TClipper clipper;
    clipper.SetStoreIntersection(true);
    clipper.SetAllIntersection(true);
    clipper.AddPath(TPath{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, ptSubject, true);
    const TIntersectNode& node = clipper.StoreIntersectList()[0];
    EXPECT_TRUE(OnEdge(node.Pt, *node.Edge1));
    EXPECT_EQ(node.Edge2->Bot, (TIntPoint{10, 10}));
}

// A path that intake rejects after dropping vertices leaves no node behind: its edges are freed at once.
TEST(Recording, RejectedPathsRecordNothing) {
    TClipper clipper;
    clipper.SetStoreIntersection(true);
    clipper.SetAllIntersection(true);
    EXPECT_FALSE(clipper.AddPath(TPath{{0, 0}, {5, 5}, {10, 10}, {20, 20}}, ptSubject, true));
    EXPECT_FALSE(clipper.AddPath(TPath{{0, 5}, {10, 5}, {20, 5}, {30, 5}}, ptSubject, true));
    EXPECT_TRUE(clipper.StoreIntersectList().IsEmpty());
    // An accepted path after them records its own dropped vertex, and only that.
    EXPECT_TRUE(clipper.AddPath(TPath{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, ptSubject, true));
    ASSERT_EQ(clipper.StoreIntersectList().Count(), 1);
    EXPECT_EQ(clipper.StoreIntersectList()[0].Pt, (TIntPoint{5, 0}));
}

// Nearly parallel edges near the top of the range cross far from where their rounded lines meet: the
// crossing is kept inside the beam and the run succeeds.
TEST(Recording, NearlyParallelEdgesFarFromTheOrigin) {
    const std::int64_t height = std::int64_t(1) << 61;
    const std::int64_t x0 = HiRange - 10496;
    const TPath a{{x0, 0}, {x0 + 1000, height}, {x0 - 100000, height}};
    const TPath b{{x0 + 1, 0}, {x0 + 5000, 0}, {x0 + 999, height}};
    double areas[4];
    for (TClipType clipType : {ctIntersection, ctUnion, ctDifference, ctXor}) {
        TClipper clipper;
        clipper.SetStoreIntersection(true);
        clipper.AddPath(a, ptSubject, true);
        clipper.AddPath(b, ptClip, true);
        TPaths solution;
        ASSERT_TRUE(clipper.Execute(clipType, solution, pftNonZero)) << int(clipType);
        areas[clipType] = TotalArea(solution);
        // The crossing of the two long sides is recorded inside the beam and between their ends.
        bool crossing = false;
        for (const TIntersectNode& node : clipper.StoreIntersectList()) {
            crossing = crossing || (!IsHorizontal(*node.Edge1) && !IsHorizontal(*node.Edge2) && node.Pt.Y >= 0 &&
                                    node.Pt.Y <= height && node.Pt.X >= x0 && node.Pt.X <= x0 + 1000);
        }
        EXPECT_TRUE(crossing) << int(clipType);
    }
    EXPECT_NEAR(areas[ctUnion], Area(a) + Area(b), 1e-5 * (Area(a) + Area(b)));
    EXPECT_NEAR(areas[ctDifference], Area(a), 1e-5 * Area(a));
}

}  // namespace
}  // namespace vornalgo
