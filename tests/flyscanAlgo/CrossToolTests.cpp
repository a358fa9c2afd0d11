/*
 * Checks whether a path is seen to cross the boundary of a hole. Crosses puts one hole into a
 * fresh TFlyHoles and hands that set's R-tree to CheckCrossWithHoles; other checks call Cross,
 * AddPoint and CheckCross directly. The random test takes its paths from TTransitionLineFunc and
 * judges the answer by THoleShape, which tells inside from outside by plain geometry, apart from
 * the code under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/flyscanAlgo/CrossTool.h"
#include "vornalgo/algorithms/flyscanAlgo/FlyCurve.h"
#include "vornalgo/algorithms/flyscanAlgo/TransitionLine.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;

constexpr double kPi = std::numbers::pi;

// The list needs at least one point, because the loop looks one past the first before it tests for
// the end. A closed outline has to repeat its first point at the end.
std::unique_ptr<TGeCompositeCurve2D> Path(std::initializer_list<TPoint2D> points) {
    auto path = std::make_unique<TGeCompositeCurve2D>();
    for (auto p = points.begin(); std::next(p) != points.end(); ++p)
        path->AddCurve(std::make_unique<TGeLine2D>(*p, *std::next(p)));
    return path;
}

std::unique_ptr<TGeCurve2D> Circle(const TPoint2D& center, double radius) {
    return std::make_unique<TGeCircularArc2D>(center, radius, 0.0, 2.0 * kPi);
}

// Takes the hole over: the local set owns it until the return, so a caller needs a new curve for
// each call.
bool Crosses(const TGeCompositeCurve2D& path, std::unique_ptr<TGeCurve2D> hole) {
    TFlyHoles holes;
    holes.AddHole(std::move(hole));
    return TCrossTool::CheckCrossWithHoles(path, holes.RTree());
}

// The two rim cases fix an asymmetry: touching the rim at the path's end counts as a crossing,
// touching it at the start does not. A path wholly inside a hole meets no boundary and so does not
// cross.
TEST(CrossTool, PathsAgainstHoles) {
    struct Case {
        const char* Name;
        std::unique_ptr<TGeCompositeCurve2D> Path;
        std::unique_ptr<TGeCurve2D> Hole;
        bool Crosses;
    };
    Case cases[] = {
        {"through a round hole", Path({{-10, 0}, {10, 0}}), Circle({0, 0}, 1), true},
        {"ending on the rim", Path({{-10, 0}, {-1, 0}}), Circle({0, 0}, 1), true},
        {"leaving from the rim", Path({{-1, 0}, {-10, 0}}), Circle({0, 0}, 1), false},
        {"beside a round hole", Path({{-10, 2}, {10, 2}}), Circle({0, 0}, 1), false},
        {"inside a round hole", Path({{-0.5, 0}, {0.5, 0}}), Circle({0, 0}, 1), false},
        {"along a straight edge", Path({{1, 0}, {3, 0}}), Path({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}), true},
        {"into an outline", Path({{2, -2}, {2, 2}}), Path({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}), true},
        {"round hole in a composite", Path({{-2, 0.5}, {2, 0.5}}),
         [] {
             auto hole = std::make_unique<TGeCompositeCurve2D>();
             hole->AddCurve(Circle({0, 0}, 1));
             return std::unique_ptr<TGeCurve2D>(std::move(hole));
         }(),
         true},
        {"polyline hole", Path({{2, -2}, {2, 2}}),
         std::make_unique<TGePolyline2D>(TDynPoints2D{{0, 0}, {4, 0}, {4, 4}, {0, 0}}), true},
    };
    for (Case& c : cases) EXPECT_EQ(Crosses(*c.Path, std::move(c.Hole)), c.Crosses) << c.Name;

    // A path that turns on arcs through a round hole.
    TTransitionLineFunc func;
    // The shortest candidate is the half circle of radius 1 about (-3, 0), passing through (-2,
    // 0). It runs through the middle of the first hole below, while the second hole, about the
    // same centre as the arc, stays 0.5 inside it.
    const auto turns = func.CalcAllTransitionLines({-3, -1}, {1, 0}, {-3, 1}, {-1, 0}, 1.0);
    ASSERT_FALSE(turns.IsEmpty());
    EXPECT_TRUE(Crosses(turns[0], Circle({-2, 0}, 0.5)));
    EXPECT_FALSE(Crosses(turns[0], Circle({-3, 0}, 0.5)));
}

TEST(CrossTool, OnlyHolesNearThePathAreTested) {
    // A hole with a piece of no supported kind fails when tested: one at 0.02 beyond the path's box is left
    // alone, one at 0.005 is tested.
    auto oddHole = [](double gap) {
        auto hole = std::make_unique<TGeCompositeCurve2D>();
        // The lowest point has y = 1 + gap and the path's box ends at y = 1, so gap is the
        // distance between the boxes. The triangle is a polyline nested in a composite, which is
        // refused, whereas a polyline as the whole hole is accepted in the table above.
        hole->AddCurve(std::make_unique<TGePolyline2D>(TDynPoints2D{{0, 1 + gap}, {1, 2}, {0, 2}}));
        return hole;
    };
    const auto path = Path({{-1, 0}, {1, 1}});
    EXPECT_FALSE(Crosses(*path, oddHole(0.02)));
    ExpectFailure<Exception>([&] { (void)Crosses(*path, oddHole(0.005)); },
                             "TCrossTool.Cross: a piece is neither a line nor an arc");

    auto oddPath = std::make_unique<TGeCompositeCurve2D>();
    oddPath->AddCurve(std::make_unique<TGePolyline2D>(TDynPoints2D{{-2, 0}, {2, 0}}));
    TList<TPoint2D> points;
    TList<TVLine2D> overlaps;
    ExpectFailure<Exception>(
        [&] { TCrossTool::Cross(*oddPath, TGeCircularArc2D({0, 0}, 1.0, 0.0, 2 * kPi), points, overlaps); },
        "TCrossTool.Cross: a piece is neither a line nor an arc");
}

TEST(CrossTool, PointsOncePerGridCell) {
    TCollection<TPointL2D> keys;
    TList<TPoint2D> points;
    TCrossTool::AddPoint(keys, points, {1.0, 2.0});
    TCrossTool::AddPoint(keys, points, {1.0 + 2e-7, 2.0 - 3e-7});
    TCrossTool::AddPoint(keys, points, {1.0 + 2e-6, 2.0});
    ASSERT_EQ(points.Count(), 2);
    // Points within 1e-4 of the start go; a point beyond stays and counts.
    points.Add({1.0002, 2.0});
    // From this start the two stored points lie 5e-5 and 4.8e-5 away and are removed; the third
    // lies 1.5e-4 away and stays. The call edits the list it is given, hence the count below.
    EXPECT_TRUE(TCrossTool::CheckCross({1.00005, 2.0}, points));
    ASSERT_EQ(points.Count(), 1);
    EXPECT_EQ(points[0], TPoint2D(1.0002, 2.0));
    EXPECT_FALSE(TCrossTool::CheckCross({1.0002, 2.00005}, points));
}

// Brute force: whether the path passes from inside a hole to outside or back, sampled every `step`.
struct THoleShape {
    TPoint2D Center;
    double Radius = 0.0;           // a circle when above 0
    std::vector<TLine2D> Edges;    // else a convex polygon, counter-clockwise

    // Being left of each directed edge means inside just for a convex outline wound
    // counter-clockwise. The comparisons are strict, so a point on the boundary is outside.
    [[nodiscard]] bool Inside(const TPoint2D& p) const {
        if (Radius > 0.0) return p.DistanceTo(Center) < Radius;
        return std::all_of(Edges.begin(), Edges.end(), [&](const TLine2D& edge) {
            return edge.GetDirection().CrossMul(p - edge.StartPoint) > 0.0;
        });
    }
    [[nodiscard]] double DistanceToBoundary(const TPoint2D& p) const {
        if (Radius > 0.0) return std::fabs(p.DistanceTo(Center) - Radius);
        double nearest = 1e300;
        for (const TLine2D& edge : Edges) nearest = std::min(nearest, edge.DistanceDirect(p));
        return nearest;
    }
    [[nodiscard]] std::unique_ptr<TGeCurve2D> Curve() const {
        if (Radius > 0.0) return Circle(Center, Radius);
        auto outline = std::make_unique<TGeCompositeCurve2D>();
        for (const TLine2D& edge : Edges) outline->AddCurve(std::make_unique<TGeLine2D>(edge.StartPoint, edge.EndPoint));
        return outline;
    }
};

TEST(CrossTool, AgreesWithSampledPathsAwayFromGrazing) {
    std::mt19937_64 random(105);
    std::uniform_real_distribution<double> coordinate(-4.0, 4.0);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * kPi);
    std::uniform_real_distribution<double> size(0.3, 2.5);
    TTransitionLineFunc func;
    // Samples lie less than 4e-4 apart, so a dip into the hole between two of them leaves a sample
    // within about 2e-4 of the boundary. That is below kGrazing, and the case is skipped instead
    // of judged wrongly.
    constexpr double kStep = 2e-4;
    constexpr double kGrazing = 1e-3;
    int compared = 0;
    int crossing = 0;
    for (int i = 0; i < 400; ++i) {
        const TPoint2D p0(coordinate(random), coordinate(random));
        const TPoint2D p1(coordinate(random), coordinate(random));
        const auto candidates =
            func.CalcAllTransitionLines(p0, DcsX.RotateBy(angle(random)), p1, DcsX.RotateBy(angle(random)), size(random));
        THoleShape hole;
        if (i % 2 == 0) {
            hole.Center = {coordinate(random) * 0.5, coordinate(random) * 0.5};
            hole.Radius = size(random);
        } else {
            TPoint2D corners[3];
            for (TPoint2D& corner : corners) corner = {coordinate(random), coordinate(random)};
            // Swapping two corners turns a clockwise triangle counter-clockwise, as Inside
            // requires.
            if ((corners[1] - corners[0]).CrossMul(corners[2] - corners[0]) < 0.0) std::swap(corners[1], corners[2]);
            for (int k = 0; k < 3; ++k) hole.Edges.emplace_back(corners[k], corners[(k + 1) % 3]);
        }
        if (candidates.IsEmpty()) continue;
        const TGeCompositeCurve2D& path = candidates[0];

        TDynPoints2D samples;
        path.GetSamplePoints(1e-6, samples);
        bool changes = false;
        double nearest = hole.DistanceToBoundary(samples.front());
        const bool startsInside = hole.Inside(samples.front());
        for (std::size_t k = 0; k + 1 < samples.size(); ++k) {
            // A span of 3e-4 gives 1.5, cut to 1 step; one shorter than kStep gives 0, raised to 1
            // so that its end is still sampled.
            const int steps = std::max(1, static_cast<int>(samples[k].DistanceTo(samples[k + 1]) / kStep));
            for (int s = 1; s <= steps; ++s) {
                const TPoint2D p = samples[k] + (samples[k + 1] - samples[k]) * (static_cast<double>(s) / steps);
                changes = changes || hole.Inside(p) != startsInside;
                nearest = std::min(nearest, hole.DistanceToBoundary(p));
            }
        }
        // Near the rim at the start, or near it without a change of side, a tiny error can decide
        // the answer, so such paths are left out. A path that does change sides has to come near
        // the boundary and is kept.
        if (hole.DistanceToBoundary(samples.front()) < kGrazing || (!changes && nearest < kGrazing)) continue;
        ++compared;
        crossing += changes ? 1 : 0;
        EXPECT_EQ(Crosses(path, hole.Curve()), changes) << i;
    }
    EXPECT_GT(compared, 150);
    EXPECT_GT(crossing, 20);
    EXPECT_GT(compared - crossing, 20);
}

}  // namespace
}  // namespace vornalgo
