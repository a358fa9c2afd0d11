#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <string>

#include "SegmentSets.h"
#include "vornalgo/algorithms/SweepLine.h"

namespace vornalgo {
namespace {

using TDriver = TList<TSeglineIntersectInfo> (*)(const TList<TVLine2D>&, double, double);

struct TNamedDriver {
    TDriver driver;
    const char* name;
};

const TNamedDriver kDrivers[] = {{&TSeglinesIntersector::GetIntersectInfosBySweepline, "sweep"},
                                 {&TSeglinesIntersector::GetIntersectInfosByRTree, "rtree"}};

TEST(SeglinesIntersector, CrossingPointAndParameters) {
    for (const auto& [driver, name] : kDrivers) {
        const auto infos = driver({{{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}}, 0.0, 1e-6);
        ASSERT_EQ(infos.Count(), 1) << name;
        EXPECT_TRUE(infos[0].IsPt);
        EXPECT_NEAR(infos[0].Pt1.DistanceTo({1, 1}), 0, 1e-12);
        EXPECT_EQ(infos[0].LineIdxA, 0);
        EXPECT_EQ(infos[0].LineIdxB, 1);
        EXPECT_NEAR(infos[0].ParamA1, 0.5, 1e-12);
        EXPECT_NEAR(infos[0].ParamB1, 0.5, 1e-12);
        EXPECT_EQ(infos[0].ParamA2, 0.0);
        EXPECT_EQ(infos[0].ParamB2, 0.0);
    }
}

TEST(SeglinesIntersector, ParametersFollowTheGivenDirection) {
    for (const auto& [driver, name] : kDrivers) {
        // Crossed at its middle, then touched at its given start (2, 0).
        const auto middle = driver({{{2, 0}, {0, 0}}, {{1, -1}, {1, 1}}}, 0.0, 1e-6);
        ASSERT_EQ(middle.Count(), 1) << name;
        EXPECT_NEAR(middle[0].ParamA1, 0.5, 1e-12);
        const auto start = driver({{{2, 0}, {0, 0}}, {{2, 0}, {3, 1}}}, 0.0, 1e-6);
        ASSERT_EQ(start.Count(), 1) << name;
        EXPECT_NEAR(start[0].Pt1.DistanceTo({2, 0}), 0, 1e-12);
        EXPECT_NEAR(start[0].ParamA1, 0.0, 1e-12) << name;
        EXPECT_NEAR(start[0].ParamB1, 0.0, 1e-12) << name;
    }
}

TEST(SeglinesIntersector, CollinearOverlap) {
    for (const auto& [driver, name] : kDrivers) {
        const auto infos = driver({{{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}}, 0.0, 1e-6);
        ASSERT_EQ(infos.Count(), 1) << name;
        EXPECT_FALSE(infos[0].IsPt);
        const std::set<std::pair<double, double>> ends = {{infos[0].Pt1.X, infos[0].Pt1.Y}, {infos[0].Pt2.X, infos[0].Pt2.Y}};
        EXPECT_EQ(ends, (std::set<std::pair<double, double>>{{1, 0}, {2, 0}})) << name;
    }
}

TEST(SeglinesIntersector, EndToStartThroughThePassedList) {
    // The first ends (its end event handled) before the second starts, within the tolerance.
    const auto infos = TSeglinesIntersector::GetIntersectInfosBySweepline({{{0, 0}, {1, 1}}, {{1 + 5e-7, 1}, {2, 0}}},
                                                                         0.0, 1e-6);
    ASSERT_EQ(infos.Count(), 1);
    EXPECT_TRUE(infos[0].IsPt);
    EXPECT_NEAR(infos[0].ParamA1, 1.0, 1e-6);
    EXPECT_NEAR(infos[0].ParamB1, 0.0, 1e-6);
}

TEST(SeglinesIntersector, MinLengthAndTolerance) {
    for (const auto& [driver, name] : kDrivers) {
        // Segment 1 is not longer than MinLength 1: never reported.
        const auto infos = driver({{{0, 0}, {2, 2}}, {{1, 0}, {1, 1}}, {{0, 2}, {2, 0}}}, 1.0, 1e-6);
        ASSERT_EQ(infos.Count(), 1) << name;
        EXPECT_EQ(infos[0].LineIdxA, 0);
        EXPECT_EQ(infos[0].LineIdxB, 2);
    }
    // A gap of 5e-7: within the sweep driver's floor of 1e-6, beyond a tolerance of 1e-7 used as given.
    const TList<TVLine2D> gap = {{{0, 0}, {2, 0}}, {{1, 5e-7}, {1, 2}}};
    EXPECT_EQ(TSeglinesIntersector::GetIntersectInfosBySweepline(gap, 0.0, 1e-7).Count(), 1);
    EXPECT_EQ(TSeglinesIntersector::GetIntersectInfosByRTree(gap, 0.0, 1e-7).Count(), 0);
    EXPECT_EQ(TSeglinesIntersector::GetIntersectInfosByRTree(gap, 0.0, 1e-6).Count(), 1);
    EXPECT_EQ(TSeglinesIntersector::GetIntersectInfosByRTree({{{0, 0}, {1, 1}}}, 0.0, 1e-6).Count(), 0);
    // A NaN tolerance is raised to the floor too, not carried into every comparison.
    EXPECT_EQ(TSeglinesIntersector::GetIntersectInfosBySweepline(gap, 0.0, std::nan("")).Count(), 1);
}

TEST(SeglinesIntersector, NonFiniteCoordinatesAreRefused) {
    // A NaN segment was dropped without a word, and an infinite one gave pairs at NaN points.
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    for (const TVLine2D& bad : {TVLine2D{{nan, 1}, {3, 1}}, TVLine2D{{-inf, 1}, {3, 1}}, TVLine2D{{0, 1}, {3, nan}}}) {
        const TList<TVLine2D> lines = {{{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, bad};
        EXPECT_THROW((void)TSeglinesIntersector::GetIntersectInfosBySweepline(lines, 0.0, 1e-6), EParamError);
        EXPECT_THROW((void)TSeglinesIntersector::GetIntersectInfosByRTree(lines, 0.0, 1e-6), EParamError);
    }
}

TEST(SeglinesIntersector, CrossingAfterBothEndsDoesNotEndTheSweep) {
    // A crossing event of the first two segments queued beyond both their ends: the sweep reports it and
    // goes on to the later crossing of the last two.
    class TLateCross : public TSeglinesIntersector {
    public:
        using TSeglinesIntersector::TSeglinesIntersector;
        void QueueLate() {
            auto info = TSeglineIntersectInfo::Create(true, {3, 0.5}, Org2D, 0, 1, 1.0, 1.0, 0.0, 0.0);
            AddEvent(std::make_unique<TEvent>(TEvent{{3, 0.5}, 0, 1, 1, nullptr, info}));
        }
    };
    TLateCross intersector(TList<TVLine2D>{{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, {{5, 0}, {6, 1}}, {{5, 1}, {6, 0}}}, 0.0,
                           1e-6);
    intersector.QueueLate();
    const auto result = intersector.GetResult();
    ASSERT_EQ(result.Count(), 2);
    EXPECT_EQ(result[0].LineIdxB, 1);
    EXPECT_EQ(result[1].LineIdxA, 2);
    EXPECT_EQ(result[1].LineIdxB, 3);
    EXPECT_NEAR(result[1].Pt1.DistanceTo({5.5, 0.5}), 0, 1e-12);
}

TEST(SeglinesIntersector, StartMeetsEverySegmentThroughItsPoint) {
    // Four segments tie in the status at (60, 10); the one starting there meets the one ending there.
    const TList<TVLine2D> lines = {{{60, 10}, {80, 10}}, {{50, 20}, {60, 10}}, {{60, 0}, {60, 20}}, {{55, 5}, {65, 15}}};
    const auto infos = TSeglinesIntersector::GetIntersectInfosBySweepline(lines, 0.0, 1e-6);
    std::set<std::pair<int, int>> pairs;
    for (const auto& info : infos) pairs.insert({info.LineIdxA, info.LineIdxB});
    EXPECT_EQ(pairs, (std::set<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}));
}

TEST(SeglinesIntersector, VerticalSegmentMeetsWhatPassesItsSpan) {
    // The vertical one starts below both others; the crossing of a vertical segment lands a rounding error
    // right of it, which must not lose the pair either.
    const TList<TVLine2D> lines = {{{5, 40}, {15, 40}}, {{15, 30}, {15, 45}}, {{5, 55}, {15, 65}}, {{15, 60}, {15, 75}},
                                   {{0, 35}, {30, 35}}};
    const auto infos = TSeglinesIntersector::GetIntersectInfosBySweepline(lines, 0.0, 1e-6);
    std::set<std::pair<int, int>> pairs;
    for (const auto& info : infos) pairs.insert({info.LineIdxA, info.LineIdxB});
    EXPECT_EQ(pairs, (std::set<std::pair<int, int>>{{0, 1}, {1, 4}, {2, 3}}));
}

// Distance between two closed segments.
double SegmentDistance(const TVLine2D& a, const TVLine2D& b) {
    const auto side = [](const TPoint2D& p, const TPoint2D& q, const TPoint2D& r) {
        const double cross = (q.X - p.X) * (r.Y - p.Y) - (r.X - p.X) * (q.Y - p.Y);
        return (cross > 0) - (cross < 0);
    };
    if (side(a.StartPoint, a.EndPoint, b.StartPoint) * side(a.StartPoint, a.EndPoint, b.EndPoint) < 0 &&
        side(b.StartPoint, b.EndPoint, a.StartPoint) * side(b.StartPoint, b.EndPoint, a.EndPoint) < 0)
        return 0.0;
    return std::min({a.SegmentDistanceTo(b.StartPoint), a.SegmentDistanceTo(b.EndPoint),
                     b.SegmentDistanceTo(a.StartPoint), b.SegmentDistanceTo(a.EndPoint)});
}

int Rounds() {
    const char* value = std::getenv("VORNALGO_SWEEP_ROUNDS");
    return value == nullptr ? 6 : std::max(1, std::atoi(value));
}

// Each driver reports a pair, once, exactly when the segments come within the tolerance; pairs near the
// tolerance either way are borderline and not judged. Segments of no length take no part.
void ExpectMatchesBruteForce(const TList<TVLine2D>& lines, double tol, const std::string& name) {
    for (const auto& [driver, driverName] : kDrivers) {
        const auto infos = driver(lines, 0.0, tol);
        std::set<std::pair<int, int>> reported;
        for (const auto& info : infos) {
            ASSERT_LT(info.LineIdxA, info.LineIdxB);
            EXPECT_TRUE(reported.insert({info.LineIdxA, info.LineIdxB}).second)
                << name << " " << driverName << ": twice " << info.LineIdxA << "," << info.LineIdxB;
            EXPECT_LT(lines[info.LineIdxA].SegmentDistanceTo(info.Pt1), 10 * tol) << name << " " << driverName;
            EXPECT_LT(lines[info.LineIdxB].SegmentDistanceTo(info.Pt1), 10 * tol) << name << " " << driverName;
            EXPECT_LT(lines[info.LineIdxA].EvalPoint(info.ParamA1).DistanceTo(info.Pt1), 10 * tol) << name;
            EXPECT_LT(lines[info.LineIdxB].EvalPoint(info.ParamB1).DistanceTo(info.Pt1), 10 * tol) << name;
        }
        for (int i = 0; i < lines.Count(); ++i) {
            for (int j = i + 1; j < lines.Count(); ++j) {
                if (!(lines[i].Length() > 0) || !(lines[j].Length() > 0)) continue;
                const double distance = SegmentDistance(lines[i], lines[j]);
                if (distance <= tol / 2) {
                    EXPECT_TRUE(reported.contains({i, j})) << name << " " << driverName << ": missed " << i << "," << j;
                } else if (distance > 2 * tol) {
                    EXPECT_FALSE(reported.contains({i, j})) << name << " " << driverName << ": extra " << i << "," << j;
                }
            }
        }
    }
}

TEST(SeglinesIntersector, PairsOnceLost) {
    // Each of these lost a pair, most where many segments meet at one X.
    struct TCase {
        const char* name;
        TList<TVLine2D> lines;
        double tol = 1e-6;
    };
    const TCase cases[] = {
        // The crossings on the vertical one are computed a rounding error right of it; handed on at its end,
        // they left the status out of order for the touch at its top.
        {"crossings right of a vertical", {{{30, 45}, {40, 45}}, {{30, 45}, {30, 30}}, {{15, 35}, {35, 35}},
                                           {{15.5, 40}, {35.5, 40}}}},
        // A crossing computed a rounding error before the vertical's start put it above the segment it meets later.
        {"crossing before a vertical's start", {{{5, 0.99999966996294054}, {8, 0.99999966996294054}}, {{6, 0}, {6, 3}},
                                                {{9, 9.4960972681533962e-08}, {6, 9.4960972681533962e-08}},
                                                {{6.9999998564240684, 0}, {4.9999998564240684, 0}}}},
        // Two segments vertical within the tolerance, each running down; the end of one touches the start of
        // the other.
        {"near-verticals running down", {{{2, 4}, {0, 6}}, {{2 - 4.4e-8, 7}, {2, 4}}, {{2 - 2.1e-7, 4}, {2, 2}}}},
        // The end of the short one lies on the horizontal, behind the long one collinear with it.
        {"end behind a collinear neighbour", {{{2, 0}, {-1.9577371098195253, 0}},
                                              {{-0.38268343236509361, -0.92387953251128518}, {0, 0}},
                                              {{-0.76536686473018722, -1.8477590650225704},
                                               {0.4664292941894555, 1.1260599279202805}}}},
        // Nearly parallel: the shorter lies within the tolerance of the longer all along, whose ends are far
        // from it.
        {"shorter within the tolerance of the longer", {{{3, 5}, {6, 4.9996685045190885}}, {{5, 4.9999285195962333}, {4, 5}}},
         1e-3},
        // Nearly parallel flat lines: one starts within the tolerance of another and crosses it 1,500 further
        // on; re-seated by direction at the touch, the two stood in the order they take after that crossing,
        // and the third, starting next to the wrong one, missed the one it touches.
        {"touch long before the crossing", {{{-1000, 999.999998}, {2800, 1000.000002}}, {{-700, 999.999998}, {3000, 999.999998}},
                                            {{-800, 999.999999}, {3000, 1000.000001}}}},
        // The touch is the end of one, 1,200 after the two have crossed: until then they stood in the order
        // they had before, and the end of the lowest one, between them, met neither.
        {"crossing long before the touch", {{{-800, 999.999997}, {2700, 999.999996}}, {{-1000, 999.999998}, {2900, 999.999997}},
                                            {{-900, 1000}, {3000, 999.999996}}}},
        {"bundle of four", {{{-900, 1000}, {2900, 999.999996}}, {{-1000, 1000.000001}, {2700, 999.999999}},
                            {{-900, 999.999999}, {3000, 999.999998}}, {{-800, 1000.000001}, {2800, 1000.000001}}}},
        // A diagonal crossing a bundle whose order a touch has upset passed one of its lines by.
        {"diagonal through a bundle", {{{-900, 1000.000002}, {2800, 1000.000002}}, {{-700, 999.999998}, {2700, 1000.000001}},
                                       {{-700, 1000.000003}, {2800, 1000}}, {{1617.2953295811667, 0}, {1617.2953295811667, 2000}},
                                       {{1460.8975951445886, 1189.0820535366706}, {2460.8975951445886, 810.91794646332937}}}},
        // The flat one ends on the steep one, a few 1e-8 right of its end; the steep one starts below at the
        // same X, with the third between them there: 2.5e-4 apart in height, the end met neither.
        {"flat end on a steep start", {{{5, 6}, {5.0001231140856541, 7}}, {{5, 6.0002521496002252}, {4, 6}},
                                       {{3, 6}, {6, 6.0002036024735794}}}},
        // The top of one vertical within the tolerance lies 1.1e-7 from where a steep one starts, which at the
        // vertical's X has risen 2.9e-4 above that top.
        {"vertical's top at a steep start", {{{3, 4}, {3.0000001136185301, 6}}, {{3, 6}, {3.0003950933609467, 7}},
                                             {{3, 4}, {3.0001025547688318, 5}}, {{3, 4}, {3.0003447143706041, 7}}}},
    };
    for (const auto& [name, lines, tol] : cases) ExpectMatchesBruteForce(lines, tol, name);
    // From a drawing: a steep line (slope 1,000) passes 6.9e-4 from the start of the last piece, at a
    // tolerance of 1e-3; at that X its height lies 0.7 from the point. Beyond half the tolerance, so the
    // oracle above does not judge it: asked directly.
    const TList<TVLine2D> steep = {{{4.885824, 59.291177}, {4.851611, 23.619904}}, {{4.879193, 49.669003}, {4.875787, 49.676421}},
                                   {{4.875787, 49.676421}, {4.872708, 49.684295}}, {{4.872984, 49.8342}, {4.876076, 49.841985}}};
    for (const auto& [driver, name] : kDrivers) {
        std::set<std::pair<int, int>> pairs;
        for (const auto& info : driver(steep, 0.0, 1e-3)) pairs.insert({info.LineIdxA, info.LineIdxB});
        EXPECT_EQ(pairs, (std::set<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}, {1, 2}})) << name;
    }
}

TEST(SeglinesIntersector, ManySegmentsThroughOnePoint) {
    // Every pair meets at the common point and queues a crossing there; each crossing's run holds all of
    // them. Testing every pair of the run again at each crossing took the sweep driver 37 s for 200 segments.
    std::mt19937 random(77);
    std::uniform_real_distribution<double> reach(-5.0, 5.0);
    TList<TVLine2D> lines;
    for (int i = 0; i < 160; ++i) {
        const TPoint2D far(reach(random), reach(random));
        lines.Add(i % 2 == 0 ? TVLine2D({1, 2}, TPoint2D(1, 2) + far) : TVLine2D(TPoint2D(1, 2) + far, {1, 2}));
    }
    ExpectMatchesBruteForce(lines, 1e-6, "star");
    EXPECT_EQ(TSeglinesIntersector::GetIntersectInfosBySweepline(lines, 0.0, 1e-6).Count(), 160 * 159 / 2);
}

TEST(SeglinesIntersector, NearlyParallelSegmentsCrossingInTheirMiddles) {
    // Less than 1e-6 rad apart, so taken as parallel, yet 3e-6 apart at their ends: they cross far from any
    // end, and the sweep driver, testing only the ends of parallel segments, lost the pair.
    const std::pair<const char*, TList<TVLine2D>> cases[] = {
        {"flat", {{{-800, 999.999996}, {2700, 1000}}, {{-800, 999.999999}, {2800, 999.999998}}}},
        {"in a star", {{{377.886197, -37.896608}, {-668.886323, 75.177705}},
                       {{593.437369, -61.180849}, {-675.573562, 75.900076}}}},
    };
    for (const auto& [name, lines] : cases) {
        ExpectMatchesBruteForce(lines, 1e-6, name);
        const auto infos = TSeglinesIntersector::GetIntersectInfosBySweepline(lines, 0.0, 1e-6);
        ASSERT_EQ(infos.Count(), 1) << name;
        EXPECT_TRUE(infos[0].IsPt) << name;
    }
    // A hundred long flat lines within 6e-6 of one another: the old re-seating by direction at each touch
    // lost 265 of their pairs.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    TList<TVLine2D> bundle;
    for (int i = 0; i < 100; ++i)
        bundle.Add({{-1000 + 1000 * unit(random), 1000 + (unit(random) - 0.5) * 6e-6},
                    {2000 + 1000 * unit(random), 1000 + (unit(random) - 0.5) * 6e-6}});
    ExpectMatchesBruteForce(bundle, 1e-6, "bundle");
    // Bundles of long flat lines within a few tolerances of one another, which touch and cross all along.
    const char* const kinds[] = {"flat lines", "flat lines and verticals", "star"};
    for (int kind = 0; kind < 3; ++kind)
        for (int round = 0; round < 8 * Rounds(); ++round)
            ExpectMatchesBruteForce(testing::MakeFlatLineSet(kind, 7000u + static_cast<unsigned>(round)), 1e-6,
                                    std::string(kinds[kind]) + " #" + std::to_string(round));
}

TEST(SeglinesIntersector, EventsOnEitherSideOfZero) {
    // The sweep orders its events by X through keys of the numbers' bits: negative X, X of either sign of
    // zero and exponents far apart must come in the order of the numbers.
    std::mt19937 random(5150);
    std::uniform_real_distribution<double> place(-40.0, 40.0);
    std::uniform_int_distribution<int> scale(-12, 3);
    TList<TVLine2D> lines;
    for (int i = 0; i < 300; ++i) {
        const double shrink = std::ldexp(1.0, scale(random));
        const TPoint2D start(place(random) * shrink, place(random));
        lines.Add({start, start + TPoint2D(place(random), place(random)) * 0.3});
    }
    for (const double zero : {0.0, -0.0}) {
        lines.Add({{zero, -30}, {zero, 30}});
        lines.Add({{-5, 10 * zero + 1}, {zero, 1}});
        lines.Add({{zero, -2}, {6, -2}});
    }
    ExpectMatchesBruteForce(lines, 1e-6, "around zero");
}

TEST(SeglinesIntersector, DriversAgreeWithBruteForceOnGeneratedSets) {
    using testing::TSegmentSetKind;
    struct TKind {
        TSegmentSetKind kind;
        const char* name;
        double tol;
    };
    const TKind kinds[] = {{testing::kRandomSegments, "random", 1e-6},  {testing::kGridSegments, "grid", 1e-6},
                           {testing::kCollinearRuns, "collinear", 1e-6}, {testing::kAxisRuns, "axis", 1e-6},
                           {testing::kNearAxisKnots, "near-axis", 1e-6}, {testing::kStarKnots, "star", 1e-6},
                           {testing::kFarGrid, "far grid", 1e-6},        {testing::kNearAxisKnots, "near-axis coarse", 1e-3}};
    for (const auto& [kind, name, tol] : kinds)
        for (int round = 0; round < Rounds(); ++round)
            ExpectMatchesBruteForce(testing::MakeSegmentSet(kind, 60 + 20 * round, 2000u + round, tol), tol,
                                    std::string(name) + " #" + std::to_string(round));
    // Knots skewed by up to 4e-4 at a tolerance of 1e-6: steep segments, slopes up to 1e4, whose heights at
    // an event lie far beyond the tolerance of points they pass within it (38 of the first 48 sets lost pairs).
    for (int round = 0; round < 8 * Rounds(); ++round)
        ExpectMatchesBruteForce(testing::MakeSegmentSet(testing::kNearAxisKnots, 200, 3000u + round, 1e-3), 1e-6,
                                "near-axis steep #" + std::to_string(round));
}

}  // namespace
}  // namespace vornalgo
