/*
 * Feeds small hand-made paths to TClipper and checks what it takes in and what a run then makes of
 * them. The cases cover which paths are accepted, refused or answered with an exception, which
 * vertices a union drops, and whether the order of adding matters. Paths pile up in a clipper
 * until Clear, so tests that need a clean start build a clipper of their own. Open paths are read
 * back through a TPolyTree, closed ones mostly through plain TPaths.
 */
#include <gtest/gtest.h>

#include "ClipTestShapes.h"
#include "vornalgo/algorithms/clipping.h"

namespace vornalgo {
namespace {

using testing::Rect;
using testing::TotalArea;

// The checks are EXPECT, not ASSERT, because a fatal gtest assertion needs a function that returns
// void.
TPaths UniteAlone(const TPath& path, TInitOptions options = {}) {
    TClipper clipper(options);
    EXPECT_TRUE(clipper.AddPath(path, ptSubject, true));
    TPaths solution;
    EXPECT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero));
    return solution;
}

TEST(PathIntake, AcceptsAndRejects) {
    struct Case {
        const char* name;
        TPath path;
        bool closed;
        bool accepted;
    };
    // A closed path must enclose something: the third case has four entries, but without its
    // repeats only two points are left. An open path needs just two distinct points, so collinear
    // and flat ones pass.
    const Case cases[] = {
        {"closed square", Rect(0, 0, 10, 10), true, true},
        {"last point repeats the first", TPath{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, true, true},
        {"two distinct points", TPath{{0, 0}, {10, 0}, {10, 0}, {0, 0}}, true, false},
        {"collinear triangle", TPath{{0, 0}, {5, 5}, {10, 10}}, true, false},
        {"flat closed path", TPath{{0, 5}, {10, 5}, {20, 5}, {3, 5}}, true, false},
        {"empty", TPath{}, true, false},
        {"open segment", TPath{{0, 0}, {10, 5}}, false, true},
        {"open path of equal points", TPath{{3, 3}, {3, 3}}, false, false},
        {"open collinear path", TPath{{0, 0}, {5, 5}, {10, 10}}, false, true},
        {"flat open path", TPath{{0, 5}, {10, 5}, {4, 5}}, false, true},
    };
    for (const Case& c : cases) {
        TClipper clipper;
        EXPECT_EQ(clipper.AddPath(c.path, ptSubject, c.closed), c.accepted) << c.name;
    }
}

TEST(PathIntake, OpenClipPathsAreRefused) {
    TClipper clipper;
    // The single point could not form a line anyway, yet it must raise the same exception instead
    // of returning false.
    for (const TPath& path : {TPath{{0, 0}, {10, 10}}, TPath{{1, 1}}}) {
        try {
            (void)clipper.AddPath(path, ptClip, false);
            ADD_FAILURE();
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "AddPath: Open paths must be subject.");
        }
    }
}

TEST(PathIntake, AddPathsReportsWhetherAnyWasTaken) {
    TClipper clipper;
    EXPECT_FALSE(clipper.AddPaths({}, ptSubject, true));
    // Closed, two points enclose nothing, so neither path is taken. In the next call one good path
    // out of two is enough for true.
    EXPECT_FALSE(clipper.AddPaths({TPath{{0, 0}, {1, 1}}, TPath{}}, ptSubject, true));
    EXPECT_TRUE(clipper.AddPaths({TPath{{0, 0}, {1, 1}}, Rect(0, 0, 2, 2)}, ptSubject, true));
}

TEST(PathIntake, CollinearVerticesAndSpikes) {
    const TPath midSide{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_EQ(UniteAlone(midSide)[0].size(), 4u);
    EXPECT_EQ(UniteAlone(midSide, {ioPreserveCollinear})[0].size(), 5u);
    // The same check on a vertical side, since (5, 0) above lies on a horizontal one.
    const TPath midVerticalSide{{0, 0}, {10, 0}, {10, 4}, {10, 10}, {0, 10}};
    EXPECT_EQ(UniteAlone(midVerticalSide, {ioPreserveCollinear})[0].size(), 5u);

    // A spike out of the top side and back: removed in every mode.
    const TPath spike{{0, 0}, {20, 0}, {20, 20}, {-10, 20}, {0, 20}};
    for (TInitOptions options : {TInitOptions{}, TInitOptions{ioPreserveCollinear}}) {
        const TPaths solution = UniteAlone(spike, options);
        ASSERT_EQ(solution.size(), 1u);
        EXPECT_EQ(solution[0].size(), 4u);
        // The path overshoots the corner (0, 20) by 10 and returns along the same line, which
        // encloses nothing: 20 × 20 = 400 with four corners remains.
        EXPECT_EQ(Area(solution[0]), 400);
    }
}

TEST(PathIntake, MinimaOfManyPathsInAnyOrder) {
    // Squares added top down and bottom up unite to the same column.
    TPaths column;
    for (int i = 0; i < 10; ++i) column.push_back(Rect(0, 10 * i, 10, 10 * i + 10));
    for (bool reversed : {false, true}) {
        TPaths paths = column;
        if (reversed) paths = TPaths(column.rbegin(), column.rend());
        TClipper clipper;
        clipper.AddPaths(paths, ptSubject, true);
        TPaths solution;
        ASSERT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero));
        ASSERT_EQ(solution.size(), 1u);
        // The nine shared edges vanish, and the 18 points they leave on the vertical sides are
        // collinear, so only the corners of the 10 × 100 column stay.
        EXPECT_EQ(solution[0].size(), 4u);
        EXPECT_EQ(Area(solution[0]), 1000);
    }
}

TEST(PathIntake, ClearDropsThePaths) {
    TClipper clipper;
    clipper.AddPath(Rect(0, 0, 10, 10), ptSubject, true);
    clipper.AddPath(TPath{{0, 0}, {5, 5}}, ptSubject, false);
    clipper.Clear();
    TPaths solution;
    // An exception escaping here would fail the test too, so Clear must also forget that an open
    // path was added.
    EXPECT_FALSE(clipper.Execute(ctUnion, solution, pftNonZero)) << "no paths, and no open-path failure either";
    clipper.AddPath(Rect(0, 0, 3, 3), ptSubject, true);
    EXPECT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero));
    // Had the first square survived Clear, the union would cover 100, not 9.
    EXPECT_EQ(TotalArea(solution), 9);
}

// An open path that lies wholly inside the clip comes back as itself, at most reversed, whichever way its
// horizontal end segments run and whichever of its ends lies lower.
TEST(PathIntake, OpenPathsWithHorizontalEndsComeBackWhole) {
    const TPath fixture{{100, 50}, {0, 50}, {0, 0}, {200, 0}, {200, 80}};
    const auto mirrored = [](TPath path, std::int64_t sx, std::int64_t sy) {
        for (TIntPoint& p : path) p = TIntPoint{sx * p.X, sy * p.Y};
        return path;
    };
    std::vector<TPath> lines;
    // Four mirrorings, each in both directions, give eight lines; the two added below start and
    // end with a horizontal segment.
    for (const std::int64_t sx : {1, -1}) {
        for (const std::int64_t sy : {1, -1}) {
            lines.push_back(mirrored(fixture, sx, sy));
            lines.push_back(ReversePath(mirrored(fixture, sx, sy)));
        }
    }
    lines.push_back(TPath{{0, 0}, {100, 0}, {100, 50}, {50, 50}});
    lines.push_back(TPath{{50, 0}, {0, 0}, {0, 50}, {100, 50}, {100, 20}, {150, 20}});
    for (const TPath& line : lines) {
        TClipper clipper;
        ASSERT_TRUE(clipper.AddPath(line, ptSubject, false));
        // No coordinate of the lines goes beyond 200 either way, so the clip never cuts them.
        clipper.AddPath(Rect(-1000, -1000, 1000, 1000), ptClip, true);
        TPolyTree tree;
        ASSERT_TRUE(clipper.Execute(ctIntersection, tree, pftNonZero, pftNonZero));
        const TPaths pieces = OpenPathsFromPolyTree(tree);
        ASSERT_EQ(pieces.size(), 1u) << ::testing::PrintToString(line);
        EXPECT_TRUE(pieces[0] == line || pieces[0] == ReversePath(line))
            << ::testing::PrintToString(line) << " gave " << ::testing::PrintToString(pieces[0]);
    }
}

}  // namespace
}  // namespace vornalgo
