/*
 * Checks edits that change a TVPolyline2D in place, plus its text output. Each test builds small
 * polylines by hand, calls an edit and compares the points left, or just their count or state,
 * with literal values. Trim and Simplify run tables of cases, working on a copy so the input row
 * stays intact. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using Points = std::vector<TPoint2D>;

// Counter-clockwise and closed by repeating the first point, so Count() is 5. Expected lists below
// depend on this start and direction.
TVPolyline2D UnitSquare() { return {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}; }

TEST(VPolylineEdits, OrientationReflectionAndClosing) {
    TVPolyline2D square = UnitSquare();
    square.SetIsClockwise(true);
    EXPECT_EQ(square.Items(), (Points{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    // Already clockwise, so a second request must not turn it back.
    square.SetIsClockwise(true);
    EXPECT_TRUE(square.IsClockwise());
    square.SetIsClockwise(false);
    EXPECT_EQ(square.Items(), UnitSquare().Items());
    // Zero area counts as counter-clockwise: asked for clockwise, it turns on every call.
    TVPolyline2D flat{{0, 0}, {1, 0}, {2, 0}};
    flat.SetIsClockwise(true);
    EXPECT_EQ(flat.First(), TPoint2D(2, 0));
    flat.SetIsClockwise(true);
    EXPECT_EQ(flat.First(), TPoint2D(0, 0));

    TVPolyline2D moved{{1, -2}, {0, 3}};
    moved.Negative();
    EXPECT_EQ(moved.Items(), (Points{{-1, 2}, {-0.0, -3}}));

    TVPolyline2D open{{0, 0}, {1, 0}, {1, 1}};
    open.ConnectHeadTail();
    EXPECT_EQ(open.Count(), 4);
    EXPECT_EQ(open.Last(), TPoint2D(0, 0));
    open.ConnectHeadTail();
    EXPECT_EQ(open.Count(), 4);
    // The closing gap of 5e-7 already counts as closed, so no fifth point is added.
    TVPolyline2D nearlyClosed{{0, 0}, {1, 0}, {1, 1}, {0, 5e-7}};
    nearlyClosed.ConnectHeadTail();
    EXPECT_EQ(nearlyClosed.Count(), 4);
    TVPolyline2D empty;
    empty.ConnectHeadTail();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(VPolylineEdits, Trim) {
    // Length is cut from each flagged end separately; Name only labels a failure.
    struct Case {
        const char* Name;
        TVPolyline2D Input;
        double Length;
        bool OnHead;
        bool OnTail;
        Points Expected;
    };
    // In "head through a vertex" the cut of 1.5 uses up the first segment, of length 1, and 0.5 of
    // the second, so the start becomes (1, 0.5). In "closed, head" only the head moves: the last
    // point stays at (0, 0) and the result is open.
    const Case cases[] = {
        {"shorter than both cuts: the midpoint", {{0, 0}, {1.5, 0}}, 1, true, true, {{0.75, 0}}},
        {"head", {{0, 0}, {2, 0}}, 0.5, true, false, {{0.5, 0}, {2, 0}}},
        {"head through a vertex", {{0, 0}, {1, 0}, {1, 2}}, 1.5, true, false, {{1, 0.5}, {1, 2}}},
        {"head onto a vertex", {{0, 0}, {1, 0}, {1, 2}}, 1, true, false, {{1, 0}, {1, 2}}},
        {"tail", {{0, 0}, {1, 0}, {2, 0}}, 0.5, false, true, {{0, 0}, {1, 0}, {1.5, 0}}},
        {"both", {{0, 0}, {4, 0}}, 1, true, true, {{1, 0}, {3, 0}}},
        {"closed, head", UnitSquare(), 0.5, true, false, {{0.5, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {"no flag", {{0, 0}, {4, 0}}, 1, false, false, {{0, 0}, {4, 0}}},
        {"no length", {{0, 0}, {4, 0}}, 0, true, true, {{0, 0}, {4, 0}}},
        // Nothing to walk along: the polyline stays as it is (the walk used to leave the position unset).
        {"one point", TVPolyline2D(TPoint2D(3, 3)), 1, true, true, {{3, 3}}},
        {"too short to measure", {{0, 0}, {1e-7, 0}, {2e-7, 0}}, 1, true, false, {{0, 0}, {1e-7, 0}, {2e-7, 0}}},
        {"too short to measure, long cut", {{0, 0}, {1e-7, 0}}, 1e-9, true, true, {{0, 0}, {1e-7, 0}}},
    };
    for (const Case& c : cases) {
        TVPolyline2D polyline = c.Input;
        polyline.Trim(c.Length, c.OnHead, c.OnTail);
        // ASSERT rather than EXPECT: with differing counts the loop below could index past the end
        // of Expected.
        ASSERT_EQ(polyline.Count(), static_cast<int>(c.Expected.size())) << c.Name;
        for (int i = 0; i < polyline.Count(); ++i) {
            EXPECT_NEAR(polyline[i].X, c.Expected[i].X, 1e-12) << c.Name << " " << i;
            EXPECT_NEAR(polyline[i].Y, c.Expected[i].Y, 1e-12) << c.Name << " " << i;
        }
    }
    TVPolyline2D empty;
    empty.Trim(1, true, true);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(VPolylineEdits, Simplify) {
    const TVPolyline2D five{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    // PointCount is how many points stay between StartId and EndId, both included; points outside
    // that range are kept.
    struct Case {
        int PointCount;
        int StartId;
        int EndId;
        Points Expected;
    };
    // In {3, 1, 4} the step is (4 - 1) / (3 - 1) = 1.5. The offset 1.5 is rounded to 2 before
    // StartId is added, giving index 3; rounding 1 + 1.5 = 2.5 to even would give 2. In {5, 0, 2}
    // the range holds fewer points than asked for, so nothing goes.
    const Case cases[] = {
        {3, 0, 4, {{0, 0}, {2, 0}, {4, 0}}},
        {0, 1, 2, {{0, 0}, {3, 0}, {4, 0}}},
        {5, 0, 2, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {1, 1, 4, {{0, 0}, {2, 0}}},                             // the middle one, (1 + 4) div 2
        {2, 1, 3, {{0, 0}, {1, 0}, {3, 0}, {4, 0}}},
        {3, 1, 4, {{0, 0}, {1, 0}, {3, 0}, {4, 0}}},
    };
    for (const Case& c : cases) {
        TVPolyline2D polyline = five;
        polyline.Simplify(c.PointCount, c.StartId, c.EndId);
        EXPECT_EQ(polyline.Items(), c.Expected) << c.PointCount << " " << c.StartId << " " << c.EndId;
    }
    // A step of 2.5 lands half-way and goes to the even index.
    TVPolyline2D six{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    six.Simplify(3, 0, 5);
    EXPECT_EQ(six.Items(), (Points{{0, 0}, {2, 0}, {5, 0}}));

    TVPolyline2D polyline = five;
    EXPECT_THROW(polyline.Simplify(2, 2, 6), ERangeError);
    EXPECT_THROW(polyline.Simplify(0, 3, 6), ERangeError);
    // Both calls name index 6 where the last is 4. The range must be checked before any point is
    // removed, even when PointCount is 0.
    EXPECT_EQ(polyline.Items(), five.Items());
}

TEST(VPolylineEdits, DeleteNeighbourClosed) {
    TVPolyline2D square = UnitSquare();
    // With true, the ends are compared as neighbours too: the first (0, 0) goes and the closing
    // one stays.
    square.DeleteNeighbourClosed(true, 1e-6);
    EXPECT_EQ(square.Items(), (Points{{1, 0}, {1, 1}, {0, 1}, {0, 0}}));
    square = UnitSquare();
    square.DeleteNeighbourClosed(false, 1e-6);
    EXPECT_EQ(square.Count(), 5);

    TVPolyline2D runs{{0, 0}, {0, 0}, {1, 0}, {1, 5e-7}, {1, 1.2e-6}, {2, 0}};
    runs.DeleteNeighbourClosed(false, 1e-6);
    // Each point is compared with the one kept before it: (1, 1.2e-6) is within 1e-6 of (1, 5e-7), not of (1, 0).
    EXPECT_EQ(runs.Items(), (Points{{0, 0}, {1, 0}, {1, 1.2e-6}, {2, 0}}));

    // All points within the tolerance: one stays, never compared with itself.
    TVPolyline2D cluster{{0, 0}, {1e-7, 0}, {0, 1e-7}};
    cluster.DeleteNeighbourClosed(true, 1e-6);
    EXPECT_EQ(cluster.Items(), (Points{{0, 0}}));
    TVPolyline2D single{{4, 4}};
    single.DeleteNeighbourClosed(true, 1e-6);
    EXPECT_EQ(single.Count(), 1);
}

TEST(VPolylineEdits, CollinearSmooth) {
    TVPolyline2D square{{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    // The ends are neighbours here, so the closing (0, 0) goes along with (0.5, 0).
    square.CollinearSmooth(1e-6);
    EXPECT_EQ(square.Items(), (Points{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));

    // The middle point goes on straight; the last, judged against the first as its next neighbour, turns back.
    TVPolyline2D line{{0, 0}, {1, 0}, {2, 0}};
    line.CollinearSmooth(1e-6);
    EXPECT_EQ(line.Items(), (Points{{0, 0}}));

    // Several in a row, and a spike that turns back.
    TVPolyline2D runs{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 3}, {3, 5}, {3, 2}, {0, 2}};
    runs.CollinearSmooth(1e-6);
    EXPECT_EQ(runs.Items(), (Points{{0, 0}, {3, 0}, {3, 2}, {0, 2}}));

    TVPolyline2D two{{0, 0}, {1, 0}};
    // Two points are left alone, although the three on a line above shrink to one.
    two.CollinearSmooth(1e-6);
    EXPECT_EQ(two.Count(), 2);
}

TEST(VPolylineEdits, TextDump) {
    std::ostringstream out;
    // With false, numbers get two decimals and the colour string is left out; with true, sixteen
    // decimals follow it.
    TVPolyline2D({{1, 2}, {3, 4}}).WriteToFile(out, "#000000", false);
    EXPECT_EQ(out.str(), "((1.00, 2.00), (3.00, 4.00))");
    std::ostringstream precise;
    TVPolyline2D({{0.5, -1}}).WriteToFile(precise, "#ff0000", true);
    EXPECT_EQ(precise.str(), "#ff0000((0.5000000000000000, -1.0000000000000000))");
    std::ostringstream empty;
    TVPolyline2D().WriteToFile(empty, "", false);
    EXPECT_EQ(empty.str(), "()");
    std::ostringstream broken;
    // A stream with badbit set ignores writes silently, so the failure has to surface as an
    // exception.
    broken.setstate(std::ios::badbit);
    EXPECT_THROW(TVPolyline2D({{1, 2}}).WriteToFile(broken, "", false), EInOutError);
}

}  // namespace
}  // namespace vornalgo
