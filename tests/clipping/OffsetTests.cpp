// Polygon offsetting: joins, ends, shrinking, trees, orientation and the bounds on arcs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>
#include <vector>

#include "ClipTestShapes.h"
#include "vornalgo/algorithms/clipping.h"
#include "vornalgo/algorithms/clipping/UnionRun.h"
#include "tests/support/ClipWorkloads.h"
#include "tests/support/OffsetOracle.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::ArcLoss;
using testing::OurSagitta;
using testing::Perimeter;
using testing::Rect;
using testing::TotalArea;

TPaths Offset(const TPaths& paths, TJoinType joinType, TEndType endType, double delta, double miterLimit = 2.0,
              double arcTolerance = 0.25) {
    TClipperOffset offsetter(miterLimit, arcTolerance);
    offsetter.AddPaths(paths, joinType, endType);
    TPaths solution;
    offsetter.Execute(solution, delta);
    return solution;
}

TEST(ClipperOffset, SquareAndLineAreasByJoinAndEnd) {
    const TPath square = Rect(0, 0, 100, 100);
    const TPath line{{0, 0}, {100, 0}};
    // A square join cuts a right-angle corner at 10 from the vertex: the cut edge's ends lie at
    // 10 × tan(22.5°) = 4.14 from the offset edges' corner, rounded to 4, so each corner loses 6 × 6 / 2.
    struct Case {
        const char* name;
        TPath path;
        TJoinType joinType;
        TEndType endType;
        double delta;
        double area;
        std::size_t rings;
    };
    for (const Case& c : {Case{"miter grow", square, jtMiter, etClosedPolygon, 10, 14400, 1},
                          Case{"miter shrink", square, jtMiter, etClosedPolygon, -10, 6400, 1},
                          Case{"square grow", square, jtSquare, etClosedPolygon, 10, 14400 - 4 * 18, 1},
                          Case{"round shrink", square, jtRound, etClosedPolygon, -10, 6400, 1},
                          Case{"closed line", square, jtMiter, etClosedLine, 10, 8000, 2},
                          Case{"butt ends", line, jtMiter, etOpenButt, 10, 2000, 1},
                          Case{"square ends", line, jtMiter, etOpenSquare, 10, 2400, 1}}) {
        const TPaths solution = Offset({c.path}, c.joinType, c.endType, c.delta);
        EXPECT_EQ(TotalArea(solution), c.area) << c.name;
        EXPECT_EQ(solution.size(), c.rings) << c.name;
    }
}

TEST(ClipperOffset, SquareJoinCutsEachCornerAtTheOffsetDistance) {
    const TPaths solution = Offset({Rect(0, 0, 100, 100)}, jtSquare, etClosedPolygon, 10);
    ASSERT_EQ(solution.size(), 1u);
    TPath ring = solution[0];
    TPath expected{{-10, -4}, {-10, 104}, {-4, -10}, {-4, 110}, {104, -10}, {104, 110}, {110, -4}, {110, 104}};
    const auto less = [](const TIntPoint& a, const TIntPoint& b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; };
    std::stable_sort(ring.begin(), ring.end(), less);
    EXPECT_EQ(ring, expected);
}

// Below Steiner's area by no more than the chords and the rounding explain (tests/support/OffsetOracle.h).
TEST(ClipperOffset, RoundJoinsStayBelowSteinerWithinTheArcTolerance) {
    const double scale = 1000.0;
    const double delta = 10 * scale;
    const double tolerance = 0.25 * scale;
    const TPaths solution = Offset({Rect(0, 0, 100000, 100000)}, jtRound, etClosedPolygon, delta, 2.0, tolerance);
    const double side = 100 * scale;
    const double steiner = side * side + 4 * side * delta + std::numbers::pi * delta * delta;
    const double allowed = ArcLoss(OurSagitta(tolerance), delta, 2 * std::numbers::pi) + Perimeter(solution);
    EXPECT_LT(TotalArea(solution), steiner);
    EXPECT_GT(TotalArea(solution), steiner - allowed);
}

TEST(ClipperOffset, OpenLineWithRoundEndsIsAStadium) {
    const TPaths solution = Offset({{{0, 0}, {100000, 0}}}, jtRound, etOpenRound, 10000, 2.0, 100);
    const double stadium = 100000.0 * 20000.0 + std::numbers::pi * 1e8;
    EXPECT_LT(TotalArea(solution), stadium);
    const double allowed = ArcLoss(OurSagitta(100), 10000, 2 * std::numbers::pi) + Perimeter(solution);
    EXPECT_GT(TotalArea(solution), stadium - allowed);
}

TEST(ClipperOffset, MiterLimitIsUsedAsGiven) {
    // A right-angle miter reaches √2 × Delta: a limit of 2 keeps it, 1.2 and 0.2 square the corner off.
    for (const auto& [limit, area] : {std::pair{2.0, 14400.0}, std::pair{1.5, 14400.0}, std::pair{1.2, 14328.0},
                                      std::pair{0.2, 14328.0}, std::pair{0.0, 14328.0}}) {
        EXPECT_EQ(TotalArea(Offset({Rect(0, 0, 100, 100)}, jtMiter, etClosedPolygon, 10, limit)), area) << limit;
    }
}

TEST(ClipperOffset, SinglePointsBecomeCirclesOrSquares) {
    TClipperOffset offsetter(2.0, 0.25);
    offsetter.AddPath({{1000, 1000}}, jtRound, etOpenRound);
    TPaths circle;
    offsetter.Execute(circle, 100);
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_EQ(circle[0].size(), 44u);  // π / ArcCos(1 - 0.25 / 100) = 44.4 steps
    for (const TIntPoint& p : circle[0]) EXPECT_NEAR(p.DistanceTo({1000, 1000}), 100, 0.71);

    EXPECT_EQ(TotalArea(Offset({{{5, 5}}}, jtSquare, etOpenButt, 10)), 400);
    // π × Delta below 0.5 rounds the circle to no step at all.
    EXPECT_TRUE(Offset({{{5, 5}}}, jtRound, etOpenRound, 0.1).empty());
}

TEST(ClipperOffset, ShrinkingKeepsOnlyClosedPolygons) {
    const TPaths mixed{Rect(0, 0, 100, 100), Rect(50, 50, 150, 150)};
    // A zero offset unites the closed polygons alone.
    TClipperOffset offsetter(2.0, 0.25);
    offsetter.AddPaths(mixed, jtMiter, etClosedPolygon);
    offsetter.AddPath({{0, 200}, {100, 200}}, jtMiter, etOpenSquare);
    offsetter.AddPath(Rect(300, 0, 400, 100), jtMiter, etClosedLine);
    for (double delta : {0.0, 1e-16, -1e-16}) {
        TPaths solution;
        offsetter.Execute(solution, delta);
        EXPECT_EQ(TotalArea(solution), 17500) << delta;
    }
    TPaths solution{{{1, 1}}};
    offsetter.Execute(solution, -60);
    EXPECT_TRUE(solution.empty());
    EXPECT_TRUE(Offset({{{0, 0}, {100, 0}}}, jtRound, etOpenRound, -5).empty());
    EXPECT_TRUE(Offset({}, jtRound, etClosedPolygon, 5).empty());
}

// Several rings offset together give the union of each ring's own offset: the corner loops of a ring that
// shrinks never cancel another outline's area or fill another hole; holes (rings of the other orientation)
// still cut their outline.
TEST(ClipperOffset, RingsOffsetTogetherUniteTheirOwnOffsets) {
    struct Case {
        const char* name;
        TPaths rings;
        double delta;
        std::size_t count;  // of result rings
        double area;        // their total Area
    };
    const TPath hole = ReversePath(Rect(40, 40, 60, 60));
    const Case cases[] = {
        {"overlapping squares shrink", {Rect(0, 0, 100, 100), Rect(50, 50, 150, 150)}, -10, 1, 11900},
        {"nested squares of one orientation shrink", {Rect(0, 0, 100, 100), Rect(20, 20, 80, 80)}, -10, 1, 6400},
        {"an outline with its hole shrinks", {Rect(0, 0, 100, 100), hole}, -10, 2, 4800},
        {"overlapping holes shrink", {Rect(0, 0, 300, 300), ReversePath(Rect(50, 50, 150, 150)),
                                      ReversePath(Rect(100, 100, 200, 200))}, 10, 2, 102400 - 11900},
        {"a hole beside its outline", {Rect(0, 0, 100, 100), ReversePath(Rect(200, -50, 300, 50))}, 10, 1, 14400},
    };
    for (const Case& c : cases) {
        for (TJoinType joinType : {jtMiter, jtSquare, jtRound}) {
            const TPaths solution = Offset(c.rings, joinType, etClosedPolygon, c.delta);
            EXPECT_EQ(solution.size(), c.count) << c.name << " " << int(joinType);
            // Square and round joins cut the corners of whatever grows, so only mitred areas are exact.
            if (joinType == jtMiter) {
                EXPECT_EQ(TotalArea(solution), c.area) << c.name;
            }
        }
    }
}

TEST(ClipperOffset, TreeHoldsOutlinesWithTheirHoles) {
    const TPaths ringWithHole{Rect(0, 0, 100, 100), ReversePath(Rect(40, 40, 60, 60))};
    for (const auto& [delta, outline, hole] : {std::tuple{5.0, 12100.0, 100.0}, std::tuple{-5.0, 8100.0, 900.0}}) {
        TClipperOffset offsetter(2.0, 0.25);
        offsetter.AddPaths(ringWithHole, jtMiter, etClosedPolygon);
        TPolyTree tree;
        offsetter.Execute(tree, delta);
        ASSERT_EQ(tree.ChildCount(), 1) << delta;
        const TPolyNode* node = tree.GetChild(0);
        EXPECT_EQ(node->Parent(), &tree);
        EXPECT_FALSE(node->IsHole());
        EXPECT_EQ(Area(node->Contour()), outline);
        ASSERT_EQ(node->ChildCount(), 1);
        EXPECT_EQ(Area(node->GetChild(0)->Contour()), -hole);
        EXPECT_EQ(tree.Total(), 2);
        EXPECT_EQ(PolyTreeToPaths(tree).size(), 2u);
        // The frame of a shrinking run is gone: every node held is a result ring within the tree.
        ASSERT_EQ(tree.AllNodes().size(), 2u);
        for (const auto& held : tree.AllNodes()) EXPECT_TRUE(held->Parent() == &tree || held->Parent() == node);
    }
    // Two outlines side by side come back as two top-level nodes of a shrinking run.
    TClipperOffset offsetter(2.0, 0.25);
    offsetter.AddPaths({Rect(0, 0, 100, 100), Rect(200, 0, 300, 100)}, jtMiter, etClosedPolygon);
    TPolyTree tree;
    offsetter.Execute(tree, -10);
    ASSERT_EQ(tree.ChildCount(), 2);
    EXPECT_EQ(tree.GetChild(1)->Index(), 1);
    EXPECT_EQ(tree.Total(), 2);
    offsetter.Execute(tree, -60);
    EXPECT_EQ(tree.ChildCount(), 0);
    EXPECT_EQ(tree.Total(), 0);
}

TEST(ClipperOffset, OrientationOfTheLowestPolygonDecides) {
    // Clockwise input is reversed as a whole, so a positive Delta still grows it; a repeated path unites.
    EXPECT_EQ(TotalArea(Offset({ReversePath(Rect(0, 0, 100, 100))}, jtMiter, etClosedPolygon, 10)), 14400);
    EXPECT_EQ(TotalArea(Offset({Rect(0, 0, 100, 100), Rect(0, 0, 100, 100)}, jtMiter, etClosedPolygon, 10)), 14400);
    const TPaths band = Offset({ReversePath(Rect(0, 0, 100, 100))}, jtMiter, etClosedLine, 10);
    EXPECT_EQ(TotalArea(band), 8000);

    // A path added after a run is compared with the lowest vertex where it lies in the reversed path: the
    // clockwise hole stays a hole of the outline, which the run turned counter-clockwise.
    const TPath outline{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {50, -50}};  // clockwise
    const TPath hole = Rect(40, 40, 60, 60);
    TClipperOffset late(2.0, 0.25);
    late.AddPath(outline, jtMiter, etClosedPolygon);
    TPaths first;
    late.Execute(first, 1);
    late.AddPath(ReversePath(hole), jtMiter, etClosedPolygon);
    TPaths later;
    late.Execute(later, 1);
    const TPaths together = Offset({ReversePath(outline), ReversePath(hole)}, jtMiter, etClosedPolygon, 1);
    EXPECT_EQ(TotalArea(later), TotalArea(together));
    EXPECT_LT(TotalArea(later), TotalArea(first));
}

TEST(ClipperOffset, ArcStepsStayFiniteAndBounded) {
    // A tolerance of 0 or below acts as 0.25, capped at a quarter of Delta: no NaN steps for a tiny Delta.
    for (double tolerance : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(TotalArea(Offset({Rect(0, 0, 100, 100)}, jtRound, etClosedPolygon, 0.05, 2.0, tolerance)), 10000);
        // π × 0.6 steps to a circle leave one step to a corner: each corner is cut by a unit triangle.
        EXPECT_EQ(TotalArea(Offset({Rect(0, 0, 100, 100)}, jtRound, etClosedPolygon, 0.6, 2.0, tolerance)), 10402);
    }
    // A huge Delta with a tiny tolerance: the circle stops at kMaxCircleSteps points.
    const TPaths circle = Offset({{{0, 0}}}, jtRound, etOpenRound, 1e9, 2.0, 1e-6);
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_EQ(circle[0].size(), static_cast<std::size_t>(TClipperOffset::kMaxCircleSteps));
    EXPECT_NEAR(TotalArea(circle), std::numbers::pi * 1e18, 1e10);  // the chords lose about 2.1e9
}

TEST(ClipperOffset, FailuresLeaveTheSolutionAlone) {
    const TPaths before{{{1, 2}, {3, 4}}};
    TClipperOffset offsetter(2.0, 0.25);
    offsetter.AddPath(Rect(0, 0, 100, 100), jtRound, etClosedPolygon);
    for (double delta : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        TPaths solution = before;
        EXPECT_THROW(offsetter.Execute(solution, delta), EParamError);
        EXPECT_EQ(solution, before);
    }
    TClipperOffset nearTheRange(2.0, 0.25);
    nearTheRange.AddPath(Rect(HiRange - 100, 0, HiRange - 50, 50), jtMiter, etClosedPolygon);
    TPaths solution = before;
    EXPECT_THROW(nearTheRange.Execute(solution, 1000), Exception);
    EXPECT_EQ(solution, before);
    TPolyTree tree;
    offsetter.Execute(tree, 1);
    EXPECT_THROW(nearTheRange.Execute(tree, 1000), Exception);
    EXPECT_EQ(tree.ChildCount(), 1);
}

// A clipper whose run always fails, standing for an internal failure of the union.
class TFailingClipper : public TClipper {
protected:
    bool ExecuteInternal() override { return false; }
};

// An offsetter leaves its emptied outline buffers to the next one on its thread and refills them run after run:
// large and small outlines in changing order, rings that shrink (each united alone first, which hands buffers
// back in the middle of a run), a shrinking run with its frame and a tree must come out as on a fresh thread.
TEST(ClipperOffset, OffsettersReusingOutlineBuffersGiveTheSameRings) {
    struct Case {
        TPaths paths;
        double delta;
        bool tree;
    };
    const TPath wavy = vornalgo::testing::Wavy(3000);
    const std::vector<Case> cases = {
        {{wavy}, 2e5, false},
        {{Rect(0, 0, 300, 300), ReversePath(Rect(50, 50, 150, 150)), ReversePath(Rect(100, 100, 200, 200))}, 10, false},
        {{wavy, vornalgo::testing::Wavy(500, 300.0)}, -3e5, true},
        {{Rect(0, 0, 10, 10)}, 1, false},
    };
    const auto run = [&cases](std::size_t index, TClipperOffset& offsetter) {
        TPaths solution;
        if (!cases[index].tree) {
            offsetter.Execute(solution, cases[index].delta);
            return solution;
        }
        TPolyTree tree;
        offsetter.Execute(tree, cases[index].delta);
        for (const TPolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext())
            solution.push_back(node->Contour());
        return solution;
    };
    const auto runAlone = [&](std::size_t index) {
        TClipperOffset offsetter(2.0, 0.25);
        offsetter.AddPaths(cases[index].paths, jtRound, etClosedPolygon);
        return run(index, offsetter);
    };
    std::vector<TPaths> expected(cases.size());
    std::thread([&] {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            std::thread([&, i] { expected[i] = runAlone(i); }).join();
        }
    }).join();
    for (const TPaths& solution : expected) ASSERT_FALSE(solution.empty());
    std::vector<char> same(3, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < same.size(); ++t) {
        threads.emplace_back([&, t] {
            bool allSame = true;
            for (std::size_t round = 0; round < 2 * cases.size(); ++round) {
                const std::size_t index = (round * (t + 1)) % cases.size();
                allSame = runAlone(index) == expected[index] && allSame;
                TClipperOffset twice(2.0, 0.25);
                twice.AddPaths(cases[index].paths, jtRound, etClosedPolygon);
                allSame = run(index, twice) == expected[index] && allSame;
                allSame = run(index, twice) == expected[index] && allSame;
            }
            same[t] = static_cast<char>(allSame);
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t t = 0; t < same.size(); ++t) EXPECT_TRUE(same[t]) << "thread " << t;
}

TEST(RunUnion, AFailedRunThrowsAndNoInputIsAnEmptyAnswer) {
    TFailingClipper clipper;
    clipper.AddPath(Rect(0, 0, 10, 10), ptSubject, true);
    TPaths solution{{{1, 1}}};
    EXPECT_THROW(RunUnion(clipper, true, pftNonZero, solution, "Probe"), Exception);
    TPolyTree tree;
    try {
        RunUnion(clipper, true, pftNonZero, tree, "Probe");
        ADD_FAILURE();
    } catch (const Exception& failure) {
        EXPECT_STREQ(failure.what(), "Probe: the union failed");
    }
    TPaths untouched{{{1, 1}}};
    RunUnion(clipper, false, pftNonZero, untouched, "Probe");
    EXPECT_EQ(untouched.size(), 1u);
}

}  // namespace
}  // namespace vornalgo
