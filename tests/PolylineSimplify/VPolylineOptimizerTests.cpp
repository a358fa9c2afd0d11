#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/FuzzRounds.h"
#include "vornalgo/algorithms/PolylineSimplify/VPolylineOptimizer.h"
#include "vornalgo/platform/FloatCompare.h"

namespace vornalgo {
namespace {

using TOptimizer = TVPolylineOptimizer;

// A closed square of side `side` from (0, 0), sampled every `step` along its sides.
TVPolyline2D SampledSquare(double side, double step) {
    TVPolyline2D square;
    const TPoint2D corners[5] = {{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}};
    const int perSide = static_cast<int>(std::lround(side / step));
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < perSide; ++k) square.Add(corners[c] + (corners[c + 1] - corners[c]) * (static_cast<double>(k) / perSide));
    square.Add(corners[4]);
    return square;
}

double DistanceToPolyline(const TPoint2D& p, const TVPoint2DList& polyline) {
    if (polyline.Count() == 1) return p.DistanceTo(polyline[0]);
    double nearest = 1e300;
    for (int i = 0; i + 1 < polyline.Count(); ++i)
        nearest = std::min(nearest, TVLine2D(polyline[i], polyline[i + 1]).SegmentDistanceTo(p));
    return nearest;
}

TEST(ChordArea, TwiceTheAreaOfTheClosedRun) {
    const TVPoint2DList square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_DOUBLE_EQ(TOptimizer::CalcChordArea(square, 0, 3), 2.0);
    EXPECT_DOUBLE_EQ(TOptimizer::CalcChordArea(square, 1, 3), 1.0);
    EXPECT_DOUBLE_EQ(TOptimizer::CalcChordArea(square, 0, 1), 0.0);
    EXPECT_DOUBLE_EQ(TOptimizer::CalcChordArea(square, 2, 1), 0.0);
    // Far from the origin the run is measured as precisely.
    TVPoint2DList far = square;
    far.Translate({1e6, -1e6});
    EXPECT_DOUBLE_EQ(TOptimizer::CalcChordArea(far, 0, 3), 2.0);
    EXPECT_THROW((void)TOptimizer::CalcChordArea(square, 0, 4), ERangeError);
}

TEST(OneOrderFit, DenselySampledSquareKeepsItsCorners) {
    const TVPolyline2D square = SampledSquare(100, 1);
    TList<int> crit;
    TOptimizer::CalcCritialPoints(square, crit);
    for (const int corner : {100, 200, 300}) EXPECT_NE(std::find(crit.begin(), crit.end(), corner), crit.end()) << corner;
    const std::unique_ptr<TVPoint2DList> fitted = TOptimizer::OneOrderFit(square, 0.5);
    EXPECT_EQ(fitted->Items(), (std::vector<TPoint2D>{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));
    // A straight run collapses to its ends; short lists come back as they are.
    const TVPoint2DList run{{0, 0}, {1, 0}, {2, 0}, {3, 1e-7}, {4, 0}};
    EXPECT_EQ(TOptimizer::OneOrderFit(run, 0.1)->Items(), (std::vector<TPoint2D>{{0, 0}, {4, 0}}));
    EXPECT_EQ(TOptimizer::OneOrderFit(TVPoint2DList{{0, 0}, {5, 5}}, 1)->Count(), 2);
    EXPECT_EQ(TOptimizer::OneOrderFit(TVPoint2DList(), 1)->Count(), 0);
    TList<int> none;
    TOptimizer::CalcCritialPoints(TVPoint2DList{{0, 0}, {1, 1}}, none);
    EXPECT_TRUE(none.IsEmpty());
    // Simplify replaces the points in place.
    TVPolyline2D polyline = square;
    TOptimizer::Simplify(polyline, 0.5);
    EXPECT_EQ(polyline.Count(), 5);
}

// A polygon with a hole and a list of them are simplified loop by loop; the integer overloads read the
// distance in integer units at 1e5.
TEST(Simplify, PolygonsAndIntegerPaths) {
    TVHPolygon polygon(false);
    polygon.Add(std::make_unique<TVPolyline2D>(SampledSquare(100, 1)));
    TVPolyline2D hole = SampledSquare(10, 0.5);
    hole.Translate({20, 20});
    polygon.Add(std::make_unique<TVPolyline2D>(hole));
    TVHPolygonList list;
    list.Add(CloneOf(polygon));
    TOptimizer::Simplify(polygon, 0.1);
    EXPECT_EQ(polygon[0].Count(), 5);
    EXPECT_EQ(polygon[1].Count(), 5);
    EXPECT_TRUE(polygon[1].IsClockwise());
    TOptimizer::Simplify(list, 0.1);
    EXPECT_TRUE(list[0].IsEqualTo(polygon));

    // 0.0009 drawing units off the line goes, 0.0011 stays, with Dist 100.
    const TPath path{{0, 0}, {100000, 90}, {200000, 0}, {300000, 110}, {400000, 0}};
    EXPECT_EQ(TOptimizer::Simplify(path, 100), (TPath{{0, 0}, {300000, 110}, {400000, 0}}));
    const TPaths paths = TOptimizer::Simplify(TPaths{path, TPath{{0, 0}, {5, 5}}}, 100);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].size(), 3u);
    EXPECT_EQ(paths[1], (TPath{{0, 0}, {5, 5}}));
}

// Oracle: random walks, noisy circles, dense waves with a long edge, open and closed: the result keeps the ends, is a
// subsequence of the input, and every input point lies within the distance of it.
TEST(OneOrderFitOracle, EveryPointStaysWithinTheDistance) {
    std::mt19937_64 random(107);
    const int rounds = testing::FuzzRounds(300);
    for (int round = 0; round < rounds; ++round) {
        const int count = 3 + static_cast<int>(random() % 400);
        std::normal_distribution<double> noise(0, 0.1 + round % 7);
        TVPoint2DList points;
        TPoint2D walk;
        for (int i = 0; i < count; ++i) {
            if (round % 4 == 3) {
                // Dense samples of a wave and one long edge: windows hundreds of points long.
                points.Add(i + 1 == count ? TPoint2D(1e4, 0) : TPoint2D(i * 0.01, std::sin(i * 0.05) * (1 + round % 5)));
            } else if (round % 3 == 0) {
                walk += {noise(random), noise(random)};
                points.Add(walk);
            } else {
                const double angle = kTwoPi * i / count;
                const double radius = 100 + noise(random) * (round % 3 == 1 ? 1 : 10);
                points.Add(TPoint2D(std::cos(angle), std::sin(angle)) * radius);
            }
        }
        if (round % 2 == 0) points.Add(points[0]);
        const double dist = std::uniform_real_distribution<double>(0.01, 5)(random);
        const std::unique_ptr<TVPoint2DList> fitted = TOptimizer::OneOrderFit(points, dist);
        SCOPED_TRACE(::testing::PrintToString(round));
        ASSERT_GE(fitted->Count(), 2);
        EXPECT_EQ(fitted->First(), points.First());
        EXPECT_EQ(fitted->Last(), points.Last());
        int next = 0;
        for (const TPoint2D& p : *fitted) {
            while (next < points.Count() && !(points[next] == p)) ++next;
            ASSERT_LT(next, points.Count());
        }
        double worst = 0;
        for (const TPoint2D& p : points) worst = std::max(worst, DistanceToPolyline(p, *fitted));
        EXPECT_LE(worst, dist + 2e-6);
    }
}

// The plain Douglas-Peucker rule, every point of a span visited: the first point farther from the chord than
// every one before it by more than 1e-6 splits the span when it lies more than the distance (plus 1e-6) away.
std::vector<TPoint2D> PlainFit(const TVPoint2DList& points, double tol) {
    const int count = points.Count();
    if (count < 3) return points.Items();
    std::vector<bool> keep(static_cast<std::size_t>(count), false);
    TList<int> crit;
    TOptimizer::CalcCritialPoints(points, crit);
    std::vector<int> ends = crit.Items();
    std::sort(ends.begin(), ends.end());
    std::vector<std::pair<int, int>> spans;
    int previous = 0;
    for (const int corner : ends) spans.emplace_back(std::exchange(previous, corner), corner);
    spans.emplace_back(previous, count - 1);
    while (!spans.empty()) {
        const auto [from, to] = spans.back();
        spans.pop_back();
        keep[from] = keep[to] = true;
        int winner = -1;
        double best = 0;
        for (int k = from + 1; k < to; ++k) {
            const double distance = TVLine2D(points[from], points[to]).SegmentDistanceTo(points[k]);
            if (fGreat(distance, best, 1e-6)) std::tie(best, winner) = std::pair(distance, k);
        }
        if (winner < 0 || !fGreat(best, tol, 1e-6)) continue;
        spans.emplace_back(from, winner);
        spans.emplace_back(winner, to);
    }
    std::vector<TPoint2D> kept;
    for (int i = 0; i < count; ++i)
        if (keep[i]) kept.push_back(points[i]);
    return kept;
}

// Long spans pass over blocks of points that cannot hold the farthest one; the points kept are those of the
// plain rule, on zigzags whose tied far points split off one point at a time, noisy lines, circles and walks,
// near the origin and far from it.
TEST(OneOrderFitOracle, KeepsWhatThePlainRuleKeeps) {
    std::mt19937_64 random(4107);
    const int rounds = testing::FuzzRounds(150);
    std::normal_distribution<double> normal(0, 1);
    for (int round = 0; round < rounds; ++round) {
        const int count = 3 + static_cast<int>(random() % (round % 10 == 0 ? 5000 : 700));
        const double scale = std::pow(10.0, static_cast<int>(random() % 8) - 3);
        const TPoint2D offset = random() % 3 == 0 ? TPoint2D(1e6, -1e6) : TPoint2D();
        TVPoint2DList points;
        TPoint2D walk;
        for (int i = 0; i < count; ++i) {
            TPoint2D p;
            switch (round % 4) {
                case 0: p = TPoint2D(i, i % 2) * scale; break;
                case 1: p = TPoint2D(i, std::round(normal(random))) * scale; break;
                case 2: p = TPoint2D(std::cos(i * 0.01), std::sin(i * 0.01)) * (100 * scale) + TPoint2D(normal(random), normal(random)) * (0.01 * scale); break;
                default: walk += TPoint2D(normal(random), normal(random)) * scale; p = walk;
            }
            points.Add(p + offset);
        }
        const double tol = round % 13 == 0 ? 0.0 : std::uniform_real_distribution<double>(0, 2)(random) * scale;
        SCOPED_TRACE(::testing::PrintToString(round));
        EXPECT_EQ(TOptimizer::OneOrderFit(points, tol)->Items(), PlainFit(points, tol));
    }
    // A zigzag of 100,000 points keeps every point, in time near linear in its length.
    TVPoint2DList zigzag;
    for (int i = 0; i < 100000; ++i) zigzag.Add(TPoint2D(i, i % 2));
    EXPECT_EQ(TOptimizer::OneOrderFit(zigzag, 0.5)->Count(), 100000);
    EXPECT_EQ(TOptimizer::OneOrderFit(zigzag, 1.5)->Count(), 2);
}

TLWPolyline Bulged(std::initializer_list<TLWPoint2D> vertices) { return TLWPolyline(vertices); }

TEST(SimplifyArcs, ArcsOfOneCircleMerge) {
    const double quarter = std::tan(kPi / 8);
    struct TCase {
        std::string Name;
        TLWPolyline Input;
        std::vector<TLWPoint2D> Expected;
    };
    const std::vector<TCase> cases = {
        {"two quarter arcs of one circle and sense", Bulged({{{1, 0}, quarter}, {{0, 1}, quarter}, {{-1, 0}, 0}}),
         {{{1, 0}, 1}, {{-1, 0}, 0}}},
        {"a full circle of two half arcs", Bulged({{{1, 0}, 1}, {{-1, 0}, 1}, {{1, 0}, 0}}),
         {{{1, 0}, 1}, {{-1, 0}, 1}, {{1, 0}, 0}}},
        {"one circle there and back", Bulged({{{10, 0}, quarter}, {{0, 10}, -quarter}, {{10, 0}, 0}}),
         {{{10, 0}, quarter}, {{0, 10}, -quarter}, {{10, 0}, 0}}},
        {"an S within the distance", Bulged({{{1, 0}, quarter}, {{0, 1}, -quarter}, {{-1, 2}, 0}}), {{{1, 0}, 0}, {{-1, 2}, 0}}},
        {"a repeated straight vertex", Bulged({{{0, 0}, 0}, {{10, 0}, 0}, {{10, 0}, 1}, {{20, 0}, 0}}),
         {{{0, 0}, 0}, {{10, 0}, 1}, {{20, 0}, 0}}},
        // Within the distance the whole span becomes its chord: keeping the run up to the vertex before the
        // far point, (0,0)-(1,0.45)-(2,-0.45)-(4,0), would leave (3,0.48) 0.7 away from the result.
        {"a noisy straight run", Bulged({{{0, 0}, 0}, {{1, 0.45}, 0}, {{2, -0.45}, 0}, {{3, 0.48}, 0}, {{4, 0}, 0}}),
         {{{0, 0}, 0}, {{4, 0}, 0}}},
        {"a zero-length arc", Bulged({{{0, 0}, 0}, {{5, 0}, 0.5}, {{5, 0}, 0}, {{10, 0}, 0}}), {{{0, 0}, 0}, {{10, 0}, 0}}},
        {"two vertices", Bulged({{{0, 0}, 0.3}, {{0, 0}, 0}}), {{{0, 0}, 0.3}, {{0, 0}, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLWPolyline polyline = c.Input;
        TOptimizer::Simplify(polyline, 0.5);
        ASSERT_EQ(polyline.Count(), static_cast<int>(c.Expected.size()));
        for (int i = 0; i < polyline.Count(); ++i) {
            EXPECT_TRUE(polyline[i].Pt.Equals(c.Expected[i].Pt, 1e-9)) << i;
            EXPECT_NEAR(polyline[i].Bulge, c.Expected[i].Bulge, 1e-9) << i;
        }
    }
    // Loading alone: the repeated vertex hands its bulge to the node before it.
    TOptimizer::TVertexList list;
    TOptimizer::InitLinkedList(list, Bulged({{{0, 0}, 0}, {{10, 0}, 0}, {{10, 0}, 1}, {{20, 0}, 0}}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Head()->Next()->Data(), TLWPoint2D({10, 0}, 1));
}

TEST(SimplifyArcs, FarArcsAreSplitOnTheirCircle) {
    // A half circle below (0,0)-(10,0) and a line on to (20,0): its far point (5,-5) is 5 from the chord.
    TOptimizer::TVertexList list;
    TOptimizer::TArcCache arcs;
    TOptimizer::InitLinkedList(list, Bulged({{{0, 0}, 1}, {{10, 0}, 0}, {{20, 0}, 0}}));
    TOptimizer::DP(list, list.Head(), list.Tail(), 1.0, arcs);
    TLWPolyline result;
    TOptimizer::AssignResult(list, result);
    ASSERT_GE(result.Count(), 4);
    bool passesFarPoint = false;
    for (int i = 0; i + 1 < result.Count(); ++i) {
        passesFarPoint = passesFarPoint || result[i].Pt.Equals({5, -5}, 1e-9);
        if (result[i].Bulge == 0) continue;
        const TVArc2D arc(result[i].Pt, result[i + 1].Pt, result[i].Bulge);
        EXPECT_TRUE(arc.Center.Equals({5, 0}, 1e-9)) << i;
        EXPECT_NEAR(arc.Radius(), 5, 1e-9) << i;
    }
    EXPECT_TRUE(passesFarPoint);
    // Merged again, the pieces of the circle are the half circle they came from.
    TOptimizer::MergeArcs(list, arcs);
    TOptimizer::AssignResult(list, result);
    ASSERT_EQ(result.Count(), 3);
    EXPECT_NEAR(result[0].Bulge, 1, 1e-9);
    EXPECT_EQ(result[1].Pt, TPoint2D(10, 0));
    TOptimizer::TVertexNode* tail = list.Tail();
    TVArc2D arc;
    EXPECT_THROW(TOptimizer::GetArc(*tail, arcs, arc), EParamError);
}

bool IsArc(const TLWPolyline& polyline, int i) {
    return i + 1 < polyline.Count() && std::fabs(polyline[i].Bulge) > 1e-6 && !polyline[i].Pt.Equals(polyline[i + 1].Pt, 1e-6);
}

// The points of a bulge polyline, its arcs sampled within 0.01 (the samples lie on the arcs).
TVPoint2DList Sampled(const TLWPolyline& polyline) {
    TVPoint2DList points;
    for (int i = 0; i < polyline.Count(); ++i) {
        points.Add(polyline[i].Pt);
        if (!IsArc(polyline, i)) continue;
        const std::unique_ptr<TVPolyline2D> arc = TVArc2D(polyline[i].Pt, polyline[i + 1].Pt, polyline[i].Bulge).SampleToPolyline(0, 0.01);
        for (int k = 1; k + 1 < arc->Count(); ++k) points.Add((*arc)[k]);
    }
    return points;
}

// The distance from p to the chain of lines and arcs.
double DistanceToChain(const TPoint2D& p, const TLWPolyline& polyline) {
    double nearest = p.DistanceTo(polyline.First().Pt);
    for (int i = 0; i + 1 < polyline.Count(); ++i) {
        const TPoint2D from = polyline[i].Pt;
        const TPoint2D to = polyline[i + 1].Pt;
        if (!IsArc(polyline, i)) {
            nearest = std::min(nearest, TVLine2D(from, to).SegmentDistanceTo(p));
            continue;
        }
        const TVArc2D arc(from, to, polyline[i].Bulge);
        const bool across = !p.Equals(arc.Center, 1e-9) && arc.CalcParamByPoint(p) <= 1.0;
        nearest = std::min({nearest, p.DistanceTo(from), p.DistanceTo(to), across ? std::fabs(p.DistanceTo(arc.Center) - arc.Radius()) : 1e300});
    }
    return nearest;
}

// Oracle: random chains of lines and arcs: every point of the input lies within the distance of the result,
// and the ends stay.
TEST(SimplifyArcsOracle, TheResultStaysWithinTheDistance) {
    std::mt19937_64 random(1107);
    const int rounds = testing::FuzzRounds(200);
    for (int round = 0; round < rounds; ++round) {
        std::uniform_real_distribution<double> step(-20, 20);
        std::uniform_real_distribution<double> bulge(-1.5, 1.5);
        TLWPolyline polyline;
        TPoint2D at;
        const int count = 3 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            const double b = random() % 3 == 0 ? 0.0 : bulge(random);
            polyline.Add({at, b});
            at += {step(random), step(random)};
        }
        const double dist = std::uniform_real_distribution<double>(0.05, 3)(random);
        TLWPolyline simplified = polyline;
        TOptimizer::Simplify(simplified, dist);
        SCOPED_TRACE(::testing::PrintToString(round));
        EXPECT_EQ(simplified.First().Pt, polyline.First().Pt);
        EXPECT_EQ(simplified.Last().Pt, polyline.Last().Pt);
        double worst = 0;
        for (const TPoint2D& p : Sampled(polyline)) worst = std::max(worst, DistanceToChain(p, simplified));
        EXPECT_LE(worst, dist + 1e-6);
    }
}

// Long chains, where the search passes over blocks of segments: every point of the input still lies within
// the distance of the result; a zigzag of 100,000 vertices with arcs, which sheds one vertex a split, is reduced
// in time near linear in its length.
TEST(SimplifyArcsOracle, LongChainsStayWithinTheDistance) {
    std::mt19937_64 random(2107);
    const int rounds = testing::FuzzRounds(12);
    for (int round = 0; round < rounds; ++round) {
        std::uniform_real_distribution<double> step(-1, 1.5);
        TLWPolyline polyline;
        TPoint2D at;
        const int count = 300 + static_cast<int>(random() % 500);
        for (int i = 0; i < count; ++i) {
            polyline.Add({at, random() % 3 == 0 ? std::uniform_real_distribution<double>(-1, 1)(random) : 0.0});
            at += {std::fabs(step(random)), step(random)};
        }
        const double dist = std::uniform_real_distribution<double>(0.5, 4)(random);
        TLWPolyline simplified = polyline;
        TOptimizer::Simplify(simplified, dist);
        SCOPED_TRACE(::testing::PrintToString(round));
        double worst = 0;
        for (const TPoint2D& p : Sampled(polyline)) worst = std::max(worst, DistanceToChain(p, simplified));
        EXPECT_LE(worst, dist + 1e-6);
    }
    TLWPolyline zigzag;
    for (int i = 0; i < 100000; ++i) zigzag.Add({TPoint2D(i, i % 2), i % 4 == 0 ? 0.3 : 0.0});
    TLWPolyline kept = zigzag;
    TOptimizer::Simplify(kept, 0.5);
    EXPECT_EQ(kept.Count(), zigzag.Count());
    TOptimizer::Simplify(kept, 1.5);
    EXPECT_EQ(kept.Count(), 2);
}

}  // namespace
}  // namespace vornalgo
