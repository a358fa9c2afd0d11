/*
 * Checks how ExecuteClipper tells a failed run from one with nothing to clip: the first must throw
 * an error naming the caller, the second must give an empty result quietly. A clipper with an
 * overridden sweep forces the failure, and a plain TClipper supplies real answers.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClipTestShapes.h"
#include "vornalgo/algorithms/clipping/CheckedExecute.h"

namespace vornalgo::testing {
namespace {

// A clipper whose run always fails, standing for an internal failure of the sweep.
class TFailingClipper : public TClipper {
protected:
    bool ExecuteInternal() override { return false; }
};

TEST(ExecuteClipper, AFailedRunWithPathsThrowsNamingTheCaller) {
    TFailingClipper clipper;
    clipper.AddPath(Rect(0, 0, 10, 10), ptSubject, true);
    // Starts with a stale triangle, so the emptiness check below proves that the call cleared it.
    TPaths solution{{{1, 1}, {2, 2}, {1, 2}}};
    try {
        ExecuteClipper(clipper, ctUnion, solution, pftNonZero, "TPolygonBasicAlgo.IsSimple");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& failure) {
        EXPECT_EQ(std::string(failure.what()), "[Error] TPolygonBasicAlgo.IsSimple: 多边形裁剪失败");
    }
    EXPECT_TRUE(solution.empty()) << "a failure leaves no partial answer";
    TPolyTree tree;
    EXPECT_THROW(ExecuteClipper(clipper, ctIntersection, tree, pftNonZero, pftPositive, "TMHPolygon.TryMerge"),
                 Exception);
    EXPECT_EQ(tree.Total(), 0);
}

TEST(ExecuteClipper, NoAcceptedPathGivesAnEmptyResult) {
    struct TCase {
        const char* Name;
        TPaths Subjects;
    };
    // Three collinear points, or one point repeated three times, enclose no area, so no such path
    // is accepted.
    const TCase cases[] = {
        {"no path", {}},
        {"only degenerate paths", {{{0, 0}, {10, 0}, {20, 0}}, {{5, 5}, {5, 5}, {5, 5}}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFailingClipper failing;
        TClipper clipper;
        // The failing clipper must stay quiet too: its false counts as an error only once a path
        // was accepted. The cast gives both list elements one pointer type.
        for (TClipper* each : {static_cast<TClipper*>(&failing), &clipper}) {
            each->AddPaths(c.Subjects, ptSubject, true);
            TPaths solution{{{1, 1}, {2, 2}, {1, 2}}};
            EXPECT_NO_THROW(ExecuteClipper(*each, ctUnion, solution, pftNonZero, "Probe"));
            EXPECT_TRUE(solution.empty());
            TPolyTree tree;
            EXPECT_NO_THROW(ExecuteClipper(*each, ctDifference, tree, pftNonZero, pftNonZero, "Probe"));
            EXPECT_EQ(tree.Total(), 0);
        }
    }
    TFailingClipper cleared;
    cleared.AddPath(Rect(0, 0, 10, 10), ptSubject, true);
    // Clear must also undo the earlier acceptance, or this clipper would throw as in the first
    // test.
    cleared.Clear();
    TPaths solution;
    EXPECT_NO_THROW(ExecuteClipper(cleared, ctUnion, solution, pftNonZero, "Probe"));
}

TEST(ExecuteClipper, ASoundRunGivesTheEngineResult) {
    TClipper clipper;
    clipper.AddPath(Rect(0, 0, 10, 10), ptSubject, true);
    clipper.AddPath(Rect(5, 5, 15, 15), ptClip, true);
    TPaths solution;
    ExecuteClipper(clipper, ctIntersection, solution, pftNonZero, "Probe");
    ASSERT_EQ(solution.size(), 1u);
    EXPECT_EQ(Area(solution[0]), 25.0);
    // The paths stay for a second run and the old ring is replaced: 100 less the shared 5 x 5
    // corner leaves 75.
    ExecuteClipper(clipper, ctDifference, solution, pftNonZero, pftNonZero, "Probe");
    ASSERT_EQ(solution.size(), 1u);
    EXPECT_EQ(Area(solution[0]), 75.0);
    clipper.Clear();
    clipper.AddPath(Rect(0, 0, 10, 10), ptClip, true);
    ExecuteClipper(clipper, ctUnion, solution, pftNonZero, "Probe");  // clips alone: a valid run
    EXPECT_EQ(solution.size(), 1u);
}

}  // namespace
}  // namespace vornalgo::testing
