#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "SegmentSets.h"
#include "vornalgo/algorithms/SweepLine.h"
#include "vornalgo/platform/DebugOutput.h"
#include "vornalgo/platform/HashTable.h"

namespace vornalgo {
namespace {

using testing::MakeSegmentSet;

TList<TIntersectInfo> Intersections(std::initializer_list<TVLine2D> lines, bool skipShort = true) {
    TLineIntersector intersector(TList<TVLine2D>(lines), skipShort);
    intersector.FindInterSect();
    EXPECT_TRUE(intersector.Completed());
    return intersector.FResult;
}

std::vector<int> Sorted(std::vector<int> indices) {
    std::sort(indices.begin(), indices.end());
    return indices;
}

// The mode of segment `line` at `info`; fails when it is not listed.
bool ModeOf(const TIntersectInfo& info, int line) {
    const auto at = std::find(info.IdxList.begin(), info.IdxList.end(), line);
    EXPECT_NE(at, info.IdxList.end()) << "segment " << line;
    return at != info.IdxList.end() && info.ModeList[static_cast<std::size_t>(at - info.IdxList.begin())];
}

TEST(LineIntersector, MeetingKinds) {
    const auto cross = Intersections({{{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}});
    ASSERT_EQ(cross.Count(), 1);
    EXPECT_EQ(cross[0].PtIntersect, TPoint2D(1, 1));
    EXPECT_EQ(Sorted(cross[0].IdxList), (std::vector<int>{0, 1}));
    EXPECT_FALSE(cross[0].ModeList[0]);
    EXPECT_FALSE(cross[0].ModeList[1]);

    const auto sharedEnd = Intersections({{{0, 0}, {1, 1}}, {{1, 1}, {2, 0}}});
    ASSERT_EQ(sharedEnd.Count(), 1);
    EXPECT_EQ(sharedEnd[0].PtIntersect, TPoint2D(1, 1));
    EXPECT_TRUE(ModeOf(sharedEnd[0], 0));
    EXPECT_TRUE(ModeOf(sharedEnd[0], 1));

    for (const TPoint2D stemEnd : {TPoint2D(1, 1), TPoint2D(1, -1)}) {
        const auto tee = Intersections({{{0, 0}, {2, 0}}, {{1, 0}, stemEnd}});
        ASSERT_EQ(tee.Count(), 1) << stemEnd.Y;
        EXPECT_EQ(tee[0].PtIntersect, TPoint2D(1, 0));
        EXPECT_FALSE(ModeOf(tee[0], 0));
        EXPECT_TRUE(ModeOf(tee[0], 1));
    }

    const auto three = Intersections({{{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, {{1, -1}, {1, 3}}});
    ASSERT_EQ(three.Count(), 1);
    EXPECT_EQ(Sorted(three[0].IdxList), (std::vector<int>{0, 1, 2}));

    EXPECT_EQ(Intersections({{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, {{3, 0}, {4, 4}}}).Count(), 0);
}

TEST(LineIntersector, CollinearOverlapReportsItsFarEnd) {
    const auto overlap = Intersections({{{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}});
    const auto farEnd = std::find_if(overlap.begin(), overlap.end(),
                                     [](const TIntersectInfo& info) { return info.PtIntersect == TPoint2D(2, 0); });
    ASSERT_NE(farEnd, overlap.end());
    EXPECT_EQ(Sorted(farEnd->IdxList), (std::vector<int>{0, 1}));

    const auto vertical = Intersections({{{0, 0}, {0, 2}}, {{0, 3}, {0, 1}}});
    const auto lowEnd = std::find_if(vertical.begin(), vertical.end(),
                                     [](const TIntersectInfo& info) { return info.PtIntersect == TPoint2D(0, 1); });
    ASSERT_NE(lowEnd, vertical.end());
    EXPECT_EQ(Sorted(lowEnd->IdxList), (std::vector<int>{0, 1}));
}

TEST(LineIntersector, ShortSegments) {
    // Skipped: the later segment takes index 1.
    const auto skipped = Intersections({{{0, 0}, {2, 2}}, {{5, 5}, {5, 5 + 5e-7}}, {{0, 2}, {2, 0}}}, true);
    ASSERT_EQ(skipped.Count(), 1);
    EXPECT_EQ(Sorted(skipped[0].IdxList), (std::vector<int>{0, 1}));

    // Kept, a zero-length segment is a point event: it joins what passes through it and the run completes.
    const auto onCrossing = Intersections({{{0, 0}, {2, 2}}, {{1, 1}, {1, 1}}, {{0, 2}, {2, 0}}}, false);
    ASSERT_EQ(onCrossing.Count(), 1);
    EXPECT_EQ(onCrossing[0].PtIntersect, TPoint2D(1, 1));
    EXPECT_EQ(Sorted(onCrossing[0].IdxList), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(ModeOf(onCrossing[0], 1));

    const auto onSegment = Intersections({{{0, 0}, {4, 4}}, {{1, 1}, {1, 1}}, {{7, 7}, {7, 7}}}, false);
    ASSERT_EQ(onSegment.Count(), 1);
    EXPECT_EQ(Sorted(onSegment[0].IdxList), (std::vector<int>{0, 1}));
    EXPECT_FALSE(ModeOf(onSegment[0], 0));

    EXPECT_EQ(Intersections({{{3, 3}, {3, 3}}, {{3, 3}, {3, 3}}}, false).Count(), 1);
}

TEST(LineIntersector, SecondRunReturnsTheSameCount) {
    TLineIntersector intersector(TList<TVLine2D>{{{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}}, true);
    EXPECT_EQ(intersector.FindInterSect(), 1);
    EXPECT_EQ(intersector.FindInterSect(), 1);
    EXPECT_TRUE(intersector.Completed());
}

TEST(CalCross, Relations) {
    struct Case {
        TVLine2D l1;
        TVLine2D l2;
        int relation;
        TPoint2D p1;
        TPoint2D p2;
    };
    const Case cases[] = {
        {{{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}, 2, {1, 0}, {2, 0}},
        {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, 2, {1, 0}, {1, 0}},
        {{{0, 0}, {1, 1}}, {{0, 1}, {1, 0}}, 1, {0.5, 0.5}, {}},
        {{{0, 3}, {0, 0}}, {{0, 1}, {0, 5}}, 2, {0, 1}, {0, 3}},
        {{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, 0, {}, {}},          // parallel apart
        {{{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}, 0, {}, {}},          // collinear apart
        {{{0, 0}, {1, 1}}, {{2, 0}, {1.6, 0.4}}, 0, {}, {}},      // lines cross beyond the segments
    };
    for (const Case& c : cases) {
        TPoint2D p1(-9, -9);
        TPoint2D p2(-9, -9);
        ASSERT_EQ(CalCross(c.l1, c.l2, p1, p2), c.relation) << c.l2.StartPoint.X;
        if (c.relation >= 1) {
            EXPECT_NEAR(p1.DistanceTo(c.p1), 0, 1e-12);
        }
        if (c.relation == 2) {
            EXPECT_EQ(p2, c.p2);
        }
    }
}

// Distance from p to the closed segment.
double Distance(const TVLine2D& line, const TPoint2D& p) { return line.SegmentDistanceTo(p); }

// Every pair that meets by CalCross is reported at one of its meeting points, and every reported point lies
// on all the segments listed there. With `anywhere`, a pair may be reported at any point within the
// tolerance of both: two nearly parallel segments meet at a point that their rounding moves far along them.
void ExpectMatchesBruteForce(const TList<TVLine2D>& input, const std::string& name, bool anywhere = false) {
    TLineIntersector intersector(input, true);
    intersector.FindInterSect();
    ASSERT_TRUE(intersector.Completed()) << name;
    const TList<TVLine2D>& lines = intersector.Lines();
    for (const TIntersectInfo& info : intersector.FResult)
        for (const int line : info.IdxList)
            EXPECT_LT(Distance(lines[line], info.PtIntersect), 1e-5) << name << " segment " << line;
    // The infos of each segment, and each info's indices sorted, so that a pair is looked up among few infos.
    std::vector<std::vector<int>> infosOf(static_cast<std::size_t>(lines.Count()));
    std::vector<std::vector<int>> sortedIdx;
    for (int k = 0; k < intersector.FResult.Count(); ++k) {
        sortedIdx.push_back(Sorted(intersector.FResult[k].IdxList));
        for (const int line : intersector.FResult[k].IdxList) infosOf[static_cast<std::size_t>(line)].push_back(k);
    }
    const auto once = [](const std::vector<int>& sorted, int line) {
        const auto [from, to] = std::equal_range(sorted.begin(), sorted.end(), line);
        return to - from == 1;
    };
    for (int i = 0; i < lines.Count(); ++i) {
        for (int j = i + 1; j < lines.Count(); ++j) {
            TPoint2D p1;
            TPoint2D p2;
            const int relation = CalCross(lines[i], lines[j], p1, p2);
            if (relation == 0) continue;
            const auto& candidates = infosOf[static_cast<std::size_t>(i)];
            const bool found = std::any_of(candidates.begin(), candidates.end(), [&](int k) {
                const TIntersectInfo& info = intersector.FResult[k];
                const auto& sorted = sortedIdx[static_cast<std::size_t>(k)];
                const double near = relation == 1 ? info.PtIntersect.DistanceTo(p1)
                                                  : std::min(info.PtIntersect.DistanceTo(p1), info.PtIntersect.DistanceTo(p2));
                return once(sorted, i) && once(sorted, j) && (anywhere || near < 1e-5);
            });
            EXPECT_TRUE(found) << name << ": " << i << " and " << j << " at " << p1.X << "," << p1.Y;
        }
    }
}

int Rounds() {
    const char* value = std::getenv("VORNALGO_SWEEP_ROUNDS");
    return value == nullptr ? 6 : std::max(1, std::atoi(value));
}

TEST(LineIntersector, AgreesWithBruteForceOnGeneratedSets) {
    using testing::TSegmentSetKind;
    const std::pair<TSegmentSetKind, const char*> kinds[] = {{testing::kRandomSegments, "random"},
                                                             {testing::kGridSegments, "grid"},
                                                             {testing::kCollinearRuns, "collinear"},
                                                             {testing::kAxisRuns, "axis"}};
    for (const auto& [kind, name] : kinds)
        for (int round = 0; round < Rounds(); ++round)
            ExpectMatchesBruteForce(MakeSegmentSet(kind, 60 + 20 * round, 1000u + round),
                                    std::string(name) + " #" + std::to_string(round));
    // Stars crowded enough that more segments pass within the tolerance of a point than the status search
    // walks around its descent (2,000 segments of seed 2 lost 461 pairs, of seed 12 748); further rounds grow
    // to 11,000 segments. Segments of one direction through one centre are nearly parallel after rounding:
    // they may be reported anywhere along their overlap.
    for (int round = 0; round < Rounds() / 3; ++round) {
        const unsigned seed = round == 0 ? 2u : 11u + static_cast<unsigned>(round);
        const int count = std::min(11000, 2000 + 1500 * std::max(0, round - 1));
        ExpectMatchesBruteForce(MakeSegmentSet(testing::kStarKnots, count, seed),
                                "star " + std::to_string(count) + " #" + std::to_string(seed), true);
    }
}

TEST(LineIntersector, ManyPiecesThroughOnePointComplete) {
    // More segments through one point than the status search walks around its descent: 127 repeated pieces
    // of one line and one segment crossing them all.
    TList<TVLine2D> repeated;
    for (int i = 0; i < 127; ++i) repeated.Add({{0, 0}, {2, 2}});
    repeated.Add({{0, 2}, {2, 0}});
    ExpectMatchesBruteForce(repeated, "repeated");
    TLineIntersector intersector(repeated, true);
    intersector.FindInterSect();
    const auto crossing = std::find_if(intersector.FResult.begin(), intersector.FResult.end(),
                                       [](const TIntersectInfo& info) { return info.PtIntersect == TPoint2D(1, 1); });
    ASSERT_NE(crossing, intersector.FResult.end());
    EXPECT_EQ(crossing->IdxList.size(), 128u);
    EXPECT_FALSE(ModeOf(*crossing, 127));
    // Overlapping pieces of a few lines, crowded enough that hundreds pass through each crossing of two lines.
    for (const int count : {1400, 3000}) ExpectMatchesBruteForce(MakeSegmentSet(testing::kCollinearRuns, count, 1),
                                                                "crowded " + std::to_string(count));
}

TEST(LineIntersector, FlatLinesKeepTheirCrossings) {
    // Each lost a crossing: a flat segment within the tolerance of an event point, though it meets the sweep
    // line hundreds of units away, was re-inserted at the point, over the segments between; or one that does
    // pass through the point, a rounding error off it in height, was kept in place; or a flat neighbour that
    // meets the inserted segments at the point was pulled out and re-inserted there.
    const std::pair<const char*, TList<TVLine2D>> cases[] = {
        {"crossing of a near-vertical above the sweep",
         {{{-697.667432, 1000.000001}, {2146.755893, 999.999997}},
          {{-329.532492, 1000.000002}, {2417.304805, 999.999997}},
          {{2211.030014, 92.708009}, {2211.782792, 1894.712057}},
          {{1372.262067, 670.982438}, {1372.328398, 1692.185236}}}},
        {"vertical listed far from the point",
         {{{-1000, 1000}, {3000, 1000.000004}},
          {{-900, 999.999997}, {2700, 999.999999}},
          {{-900, 1000.000003}, {3000, 1000}},
          {{1100, 0}, {1100, 2000}},
          {{418.334421, 0}, {418.334421, 2000}}}},
        {"flat segment's line passes the point beyond its end",
         {{{-9.775729, 1000}, {2819.858197, 1000.000001}},
          {{-5.792563, 999.999998}, {2255.614057, 1000.000001}},
          {{-282.667856, 1000.000001}, {2937.349533, 1000.000001}},
          {{878.670626, 709.334328}, {878.571625, 1374.434622}}}},
        {"horizontal within the tolerance",
         {{{-900, 999.999998}, {2800, 1000}},
          {{-700, 999.999998}, {2700, 999.999999}},
          {{30.803723, 0}, {30.803723, 2000}},
          {{119.529953, 1562.941102}, {1119.529953, 437.058898}},
          {{204.120094, 771.885477}, {1204.120094, 1228.114523}}}},
        {"repeated flat segment",
         {{{-900, 999.999998}, {2900, 999.999997}},
          {{-900, 999.999998}, {2900, 999.999997}},
          {{-200, 0}, {-200, 2000}},
          {{1400.04391, 360.992592}, {2400.04391, 1639.007408}}}},
        {"repeated flat segment through a computed crossing",
         {{{-800, 1000.000002}, {2700, 1000}},
          {{-800, 1000.000002}, {2700, 1000}},
          {{-800, 1000.000002}, {2800, 1000}},
          {{200, 0}, {200, 2000}},
          {{727.266582, 352.597348}, {1727.266582, 1647.402652}}}},
        {"flat neighbour meeting the inserted segments at the point",
         {{{-829.749938, 1000.000003}, {2045.786737, 999.999998}},
          {{-513.277027, 999.999998}, {2406.226596, 1000.000002}},
          {{-510.624361, 1000.000003}, {2097.303945, 999.999998}},
          {{-783.887045, 999.999999}, {2605.153535, 1000.000001}},
          {{-250.058767, 1000}, {2661.673159, 999.999998}},
          {{1755.190953, 795.884786}, {1755.190953, 1439.701418}},
          {{812.733028, 943.595206}, {812.733028, 1411.503709}},
          {{-733.105863, 80.674486}, {-732.570444, 1706.390192}}}},
    };
    for (const auto& [name, lines] : cases) ExpectMatchesBruteForce(lines, name);
    const char* const kinds[] = {"flat lines", "flat lines and verticals", "star"};
    for (int kind = 0; kind < 3; ++kind)
        for (int round = 0; round < 8 * Rounds(); ++round)
            ExpectMatchesBruteForce(testing::MakeFlatLineSet(kind, 5000u + static_cast<unsigned>(round)),
                                    std::string(kinds[kind]) + " #" + std::to_string(round), true);
}

struct TRun {
    bool Completed;
    TList<TIntersectInfo> Result;
};

// A step of the run called first (a search far away that finds nothing) puts the events into the event tree.
TRun RunIntersector(const TList<TVLine2D>& lines, bool skipShort, bool onEventTree) {
    TLineIntersector intersector(lines, skipShort);
    if (onEventTree) {
        EXPECT_EQ(intersector.SearchEvent(TPoint2D(-1e9, -1e9)), nullptr);
    }
    intersector.FindInterSect();
    return {intersector.Completed(), intersector.FResult};
}

bool SameBits(double left, double right) { return std::bit_cast<std::uint64_t>(left) == std::bit_cast<std::uint64_t>(right); }

// The runs agree bit for bit; the first info that differs is named.
void ExpectSameRun(const TRun& tree, const TRun& sorted, const std::string& name) {
    EXPECT_EQ(sorted.Completed, tree.Completed) << name;
    ASSERT_EQ(sorted.Result.Count(), tree.Result.Count()) << name;
    for (int k = 0; k < tree.Result.Count(); ++k) {
        const TIntersectInfo& expected = tree.Result[k];
        const TIntersectInfo& actual = sorted.Result[k];
        const bool same = SameBits(actual.PtIntersect.X, expected.PtIntersect.X) &&
                          SameBits(actual.PtIntersect.Y, expected.PtIntersect.Y) && actual.IdxList == expected.IdxList &&
                          actual.ModeList == expected.ModeList;
        ASSERT_TRUE(same) << name << ": info " << k << " at " << expected.PtIntersect.X << "," << expected.PtIntersect.Y;
    }
}

// Rows of end points, T-junctions whose computed crossings land a hair off a row, stems and points within the
// tolerances of the event order, and segments ending on one another's ends.
TList<TVLine2D> CombSet(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> tooth(0, 40);
    std::uniform_int_distribution<int> jitter(-2, 2);
    std::uniform_real_distribution<double> lean(-0.7, 0.7);
    TList<TVLine2D> lines;
    for (int row = 0; row < 4; ++row) lines.Add({{0, row * 3.0}, {41, row * 3.0}});
    for (int i = 0; i < 120; ++i) {
        const double y = 3.0 * (i % 4);
        const double x = tooth(random) + 0.1 * (i % 7) + 1e-6 * jitter(random);
        const TPoint2D foot(x, y + (i % 5 == 0 ? 1e-6 * jitter(random) : 0.0));
        lines.Add({foot, foot + TPoint2D(lean(random), i % 2 == 0 ? 2.0 : -2.0)});
    }
    return lines;
}

TEST(LineIntersector, SortedEndsGiveTheEventTreeResults) {
    using testing::TSegmentSetKind;
    for (int kind = testing::kRandomSegments; kind <= testing::kFarGrid; ++kind)
        for (int round = 0; round < Rounds(); ++round) {
            const auto lines = MakeSegmentSet(static_cast<TSegmentSetKind>(kind), 150 + 50 * round, 2000u + round);
            const bool skipShort = round % 2 == 0;
            ExpectSameRun(RunIntersector(lines, skipShort, true), RunIntersector(lines, skipShort, false),
                          "kind " + std::to_string(kind) + " #" + std::to_string(round));
        }
    for (int round = 0; round < Rounds(); ++round) {
        const auto lines = CombSet(3000u + round);
        ExpectSameRun(RunIntersector(lines, true, true), RunIntersector(lines, true, false), "comb #" + std::to_string(round));
    }
    // Overlapping pieces of a few lines, hundreds through one point.
    const auto crowded = MakeSegmentSet(testing::kCollinearRuns, 3000, 1);
    const TRun sorted = RunIntersector(crowded, true, false);
    EXPECT_TRUE(sorted.Completed);
    ExpectSameRun(RunIntersector(crowded, true, true), sorted, "crowded");
}

// `count` pieces of the line through the origin along `direction`, from and to whole multiples of it up to 60
// (a fifth of them drawn twice, either way round), each moved off the line by up to `skew` across it.
TList<TVLine2D> CollinearPieces(int count, unsigned seed, const TPoint2D& direction, double skew) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> step(0, 60);
    std::uniform_real_distribution<double> across(-skew, skew);
    const TPoint2D normal(-direction.Y, direction.X);
    TList<TVLine2D> lines;
    while (lines.Count() < count) {
        const int from = step(random);
        const int to = step(random);
        if (from == to) continue;
        const TVLine2D piece{direction * from + normal * across(random), direction * to + normal * across(random)};
        lines.Add(piece);
        if (random() % 5 == 0) lines.Add({piece.EndPoint, piece.StartPoint});
    }
    return lines;
}

TEST(LineIntersector, LongCollinearRunsListEveryPieceThroughEachPoint) {
    // Every piece passes through every end point of the pieces it overlaps: each such point is one info that
    // lists every piece through it. The event tree's run must give the same infos in the same order.
    const TPoint2D directions[] = {{1, 0}, {0, 1}, {1, 1}, {-0.5, 0.25}};
    for (int d = 0; d < 4; ++d) {
        const auto lines = CollinearPieces(700, 10u + static_cast<unsigned>(d), directions[d], 0.0);
        const std::string name = "direction " + std::to_string(d);
        const TRun sorted = RunIntersector(lines, true, false);
        ASSERT_TRUE(sorted.Completed) << name;
        std::vector<std::vector<int>> through(61);
        for (int i = 0; i < lines.Count(); ++i) {
            const auto at = [&](const TPoint2D& p) {
                return static_cast<int>(std::lround(p.DotMul(directions[d]) / directions[d].DotMul(directions[d])));
            };
            const auto [low, high] = std::minmax({at(lines[i].StartPoint), at(lines[i].EndPoint)});
            for (int k = low; k <= high; ++k) through[static_cast<std::size_t>(k)].push_back(i);
        }
        int points = 0;
        for (int k = 0; k <= 60; ++k) points += through[static_cast<std::size_t>(k)].size() >= 2 ? 1 : 0;
        ASSERT_EQ(sorted.Result.Count(), points) << name;
        for (const TIntersectInfo& info : sorted.Result) {
            const double at = info.PtIntersect.DotMul(directions[d]) / directions[d].DotMul(directions[d]);
            EXPECT_EQ(Sorted(info.IdxList), through[static_cast<std::size_t>(std::lround(at))]) << name << " at " << at;
        }
        ExpectSameRun(RunIntersector(lines, true, true), sorted, name);
    }
    // Pieces up to 1e-7 off the line, where whether CalCross calls a pair an overlap depends on which piece
    // comes first, and pieces of a few lines crossing one another.
    for (int round = 0; round < Rounds(); ++round) {
        const std::string name = "skewed #" + std::to_string(round);
        const auto lines = CollinearPieces(400, 20u + static_cast<unsigned>(round), directions[round % 4], std::pow(10.0, -7 - round % 4));
        ExpectMatchesBruteForce(lines, name);
        ExpectSameRun(RunIntersector(lines, round % 2 == 0, true), RunIntersector(lines, round % 2 == 0, false), name);
    }
    const auto crowded = MakeSegmentSet(testing::kCollinearRuns, 2000, 7);
    ExpectSameRun(RunIntersector(crowded, true, true), RunIntersector(crowded, true, false), "crowded");
}

// The infos of long collinear runs, each bit of them: their lists' order and modes depend on which pairs of
// overlapping pieces register their far ends where, in which order, which the other tests cannot see. The
// hash was recorded when every piece joining an event was tested against every piece listed there.
TEST(LineIntersector, CollinearRunsKeepEveryBitOfTheirInfos) {
    std::uint64_t hash = 0x25;
    const auto add = [&hash](std::uint64_t value) { hash = CombineHash(hash, value); };
    const auto run = [&add](const TList<TVLine2D>& lines, bool skipShort) {
        TLineIntersector intersector(lines, skipShort);
        add(static_cast<std::uint64_t>(intersector.FindInterSect()));
        add(intersector.Completed() ? 1 : 0);
        for (const TIntersectInfo& info : intersector.FResult) {
            add(std::bit_cast<std::uint64_t>(info.PtIntersect.X));
            add(std::bit_cast<std::uint64_t>(info.PtIntersect.Y));
            for (std::size_t k = 0; k < info.IdxList.size(); ++k)
                add(static_cast<std::uint64_t>(info.IdxList[k]) * 2 + (info.ModeList[k] ? 1 : 0));
        }
    };
    const TPoint2D directions[] = {{1, 0}, {0, 1}, {1, 1}, {-0.5, 0.25}, {0.6, 0.8}};
    for (int d = 0; d < 5; ++d) {
        run(CollinearPieces(500, 30u + static_cast<unsigned>(d), directions[d], 0.0), d % 2 == 0);
        run(CollinearPieces(300, 40u + static_cast<unsigned>(d), directions[d], std::pow(10.0, -7 - d)), d % 2 == 1);
    }
    run(MakeSegmentSet(testing::kCollinearRuns, 1500, 3), true);
    run(MakeSegmentSet(testing::kAxisRuns, 1500, 4), false);
    std::printf("collinear runs hash 0x%016llx\n", static_cast<unsigned long long>(hash));
    EXPECT_EQ(hash, 0x6dd6d310dabcd937ULL);
}

// Drawings at scales from 0.001 to 1e5 and up to 1e6 from the origin: grids with repeated, reversed and
// zero-length segments; rows of end points 1e-6 apart and long lines a hair off them; stars through one point;
// segments through other segments' ends; crossings that land a rounding error off a row of end points.
TList<TVLine2D> DrawingSet(int kind, unsigned seed) {
    std::mt19937 random(seed);
    const auto real = [&random](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    const auto whole = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const double scales[] = {1e-3, 1.0, 1e3, 1e5};
    const double bases[] = {0.0, 1e6, -1e6, 123.456};
    const double base = bases[(seed / 4) % 4];
    const double s = base != 0.0 && seed % 4 == 3 ? 1e3 : scales[seed % 4];
    const int count = 30 + static_cast<int>(seed % 40);
    TList<TVLine2D> lines;
    for (int i = 0; i < count; ++i) {
        const double x = base + whole(0, 20) * 0.37 * s;
        switch (kind) {
            case 0: {
                const TPoint2D start(base + whole(0, 8) * s, base + whole(0, 8) * s);
                const int steps[][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {2, 1}, {1, 3}};
                const auto* step = steps[whole(0, 5)];
                const double length = whole(0, 4) * s;
                lines.Add({start, start + TPoint2D(step[0] * length, step[1] * length)});
                if (whole(0, 9) == 0) lines.Add(lines[lines.Count() - 1]);
                if (whole(0, 9) == 0) lines.Add({lines[lines.Count() - 1].EndPoint, lines[lines.Count() - 1].StartPoint});
                break;
            }
            case 1: {
                const double y = base + whole(0, 5) * s + (whole(0, 3) == 0 ? whole(-2, 2) * 1e-6 : 0.0);
                const TPoint2D start(x + whole(-3, 3) * 1e-6, y);
                switch (whole(0, 3)) {
                    case 0: lines.Add({start, start + TPoint2D(real(0.1, 2) * s, 0)}); break;
                    case 1: lines.Add({start, start + TPoint2D(0, real(-2, 2) * s)}); break;
                    case 2: lines.Add({{base - s, y + real(-1, 1) * 1e-7}, {base + 3 * s, y + whole(-1, 1) * 1e-6}}); break;
                    default: lines.Add({start, start + TPoint2D(whole(-2, 2), whole(-2, 2)) * 1e-6});
                }
                break;
            }
            case 2: {
                const TPoint2D centre(base + 0.61 * s, base + 0.37 * s);
                const double angle = real(0, 3.14159);
                const TPoint2D direction = whole(0, 3) == 0 ? TPoint2D(1, whole(0, 1)) : TPoint2D(std::cos(angle), std::sin(angle));
                lines.Add({centre - direction * real(0.5, 2) * s, centre + direction * real(0.5, 2) * s});
                if (whole(0, 4) == 0) lines.Add({centre, centre + direction * s});
                break;
            }
            case 3: {
                const TPoint2D step(real(-3, 3) * s, real(-3, 3) * s);
                if (lines.Count() > 0 && whole(0, 2) == 0) {
                    const TVLine2D& other = lines[whole(0, lines.Count() - 1)];
                    const TPoint2D end = whole(0, 1) == 0 ? other.StartPoint : other.EndPoint;
                    lines.Add({end - step, end + step});
                } else {
                    const TPoint2D start(base + real(0, 10) * s, base + real(0, 10) * s);
                    lines.Add({start, start + step});
                }
                break;
            }
            default: {
                const double row = base + 3.3 * s;
                const double angle = real(0.05, 3.1);
                const TPoint2D direction(std::cos(angle), std::sin(angle));
                switch (whole(0, 3)) {
                    case 0: lines.Add({{x, row}, {x + real(-1, 1) * s, row + (whole(0, 1) == 0 ? 1 : -1) * real(0.1, 1) * s}}); break;
                    case 1: lines.Add({TPoint2D(x, row) - direction * real(0.1, 2) * s, TPoint2D(x, row) + direction * real(0.1, 2) * s}); break;
                    case 2: lines.Add({{x, row + real(-1, 1) * 1e-7}, {x + real(0.1, 2) * s, row + real(-1, 1) * 1e-7}}); break;
                    default: lines.Add({{x, row - s}, {x + whole(-1, 1) * 1e-6, row + s}});
                }
            }
        }
    }
    return lines;
}

TEST(LineIntersector, SortedEndsGiveTheEventTreeResultsOnDrawings) {
    for (int kind = 0; kind < 5; ++kind)
        for (int round = 0; round < 8 * Rounds(); ++round) {
            const auto lines = DrawingSet(kind, 4000u + static_cast<unsigned>(round));
            for (const bool skipShort : {true, false})
                ExpectSameRun(RunIntersector(lines, skipShort, true), RunIntersector(lines, skipShort, false),
                              "drawing " + std::to_string(kind) + " #" + std::to_string(round));
        }
}

TEST(LineIntersector, FailureEndsTheRunWithTheDebugTexts) {
    // A cycle the sweep cannot order cleanly is not at hand; the catch is shown by an event list that
    // names a segment the status never held.
    std::vector<std::string> texts;
    SetDebugSink([&texts](std::string_view text) { texts.emplace_back(text); });
    class TBrokenIntersector : public TLineIntersector {
    public:
        using TLineIntersector::TLineIntersector;
        void HandleEventPoint(const TAngleComparer& comparer) override {
            AddOrSetCross({50, -50}, 0, 1);
            TLineIntersector::HandleEventPoint(comparer);
        }
    };
    TBrokenIntersector intersector(TList<TVLine2D>{{{0, 0}, {2, 2}}, {{10, 10}, {12, 12}}}, true);
    intersector.FindInterSect();
    SetDebugSink({});
    EXPECT_FALSE(intersector.Completed());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Error IN FUNC[CheckLine]");
    EXPECT_EQ(texts[1], "计算时发生了一个错误,结果不完全");
}

}  // namespace
}  // namespace vornalgo
