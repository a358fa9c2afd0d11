#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tests/support/ExpectFailure.h"
#include "tests/support/FuzzRounds.h"
#include "vornalgo/algorithms/TaloType/rtree/RTree.h"
#include "vornalgo/algorithms/TaloType/values/PointL2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;
using Points = std::vector<TPoint2D>;

TVPolyline2D UnitSquare() { return {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}; }

// The closed square from (-1, 0) to (1, 2).
TVPolyline2D TallSquare() { return {{-1, 0}, {1, 0}, {1, 2}, {-1, 2}, {-1, 0}}; }

TEST(VPolylineRelations, PointsAgainstTheUnitSquare) {
    const TVPolyline2D square = UnitSquare();
    struct Case {
        TPoint2D Pt;
        int Expected;
    };
    const Case cases[] = {
        {{0.5, 0.5}, 1}, {{2, 0.5}, 2},        {{1, 0.5}, 0},    {{0.5, 1}, 0},  {{0, 0}, 0},
        {{1, 1}, 0},     {{1 + 5e-7, 0.5}, 0}, {{0.5, -5e-7}, 0}, {{2, 1}, 2},   {{-1, 0}, 2},
        {{0.5, 1.5}, 2}, {{-0.5, 0.5}, 2},     {{1e-3, 1e-3}, 1}, {{0.5, 0}, 0}, {{1.5, 0}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(square.RelationWithPoint(c.Pt, 1e-6), c.Expected) << c.Pt.X << ", " << c.Pt.Y;
        EXPECT_EQ(square.RelationWithPoint(c.Pt, TGeTolerance(1e-6, 1e-6)), c.Expected) << c.Pt.X << ", " << c.Pt.Y;
    }
    TVPolyline2D clockwise = square;
    clockwise.Reverse();
    for (const Case& c : cases) EXPECT_EQ(clockwise.RelationWithPoint(c.Pt, 1e-6), c.Expected) << c.Pt.X << ", " << c.Pt.Y;
}

TEST(VPolylineRelations, PointsAgainstShortPolylines) {
    const TVPolyline2D segment{{0, 0}, {2, 0}};
    EXPECT_EQ(segment.RelationWithPoint({1, 0}, 1e-6), 0);
    EXPECT_EQ(segment.RelationWithPoint({1, 1}, 1e-6), 2);
    EXPECT_EQ(TVPolyline2D(TPoint2D(1, 1)).RelationWithPoint({1, 1 + 1e-7}, 1e-6), 0);
    EXPECT_EQ(TVPolyline2D(TPoint2D(1, 1)).RelationWithPoint({1, 2}, 1e-6), 2);
    EXPECT_EQ(TVPolyline2D().RelationWithPoint({0, 0}, 1e-6), 2);
    EXPECT_EQ(TVPolyline2D().RelationWithPoint({0, 0}, DefTol), 2);
}

TEST(VPolylineRelations, TolerancesBelowTheLevelTest) {
    // The bottom side rises by 1e-7 only: too little for the level test of 1e-6, far more than the tolerance.
    const TVPolyline2D sliver{{0, 0}, {10, 1e-7}, {10, 1}, {0, 1}, {0, 0}};
    EXPECT_EQ(sliver.RelationWithPoint({5, 9e-8}, 1e-9), 1);
    EXPECT_EQ(sliver.RelationWithPoint({5, 1e-8}, 1e-9), 2);
    EXPECT_EQ(sliver.RelationWithPoint({5, 5e-8}, 1e-9), 0);
    EXPECT_EQ(sliver.RelationWithPoint({5, 0.5}, 0), 1);
    for (const double bad : {-1e-6, std::nan("")})
        ExpectFailure<EParamError>([&] { (void)sliver.RelationWithPoint({5, 0.5}, bad); },
                                   "[Error] TVPolyline2D.RelationWithPoint: 参数错误");
}

// A NaN vertex fails every comparison; the square with one once read as holding its centre.
TEST(VPolylineRelations, NaNVertexOrPointIsRefused) {
    const double nan = std::nan("");
    const TVPolyline2D broken{{0, 0}, {10, 0}, {nan, 5}, {10, 10}, {0, 10}, {0, 0}};
    for (const TPoint2D& pt : {TPoint2D(5, 5), TPoint2D(50, 50)}) {
        ExpectFailure<EParamError>([&] { (void)broken.RelationWithPoint(pt, 1e-6); }, "[Error] TVPolyline2D.RelationWithPoint: 参数错误");
        ExpectFailure<EParamError>([&] { (void)broken.RelationWithPoint(pt, DefTol); }, "[Error] TVPolyline2D.RelationWithPoint: 参数错误");
    }
    ExpectFailure<EParamError>([&] { (void)UnitSquare().RelationWithPoint({nan, 0.5}, 1e-6); },
                               "[Error] TVPolyline2D.RelationWithPoint: 参数错误");
    // Its box is not finite either, so the R-tree refuses it.
    const TVRect2D box = broken.BoundBox();
    EXPECT_TRUE(std::isnan(box.Left) || std::isnan(box.Right));
    TRTree<int> tree(8);
    ExpectFailure<EParamError>([&] { tree.Insert(1, box); }, "[Error] TRTree<T>.Insert: 包围盒坐标不是有限数");
}

TEST(VPolylineRelations, AgreeWithBoostGeometryAwayFromTheBoundary) {
    namespace bg = boost::geometry;
    using BoostPoint = bg::model::d2::point_xy<double>;
    std::mt19937_64 random(41);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_real_distribution<double> spot(-4, 4);
    int inside = 0;
    for (int trial = 0; trial < 60; ++trial) {
        // A star-shaped outline with some level and vertical sides, closed.
        const int count = 3 + trial % 25;
        TVPolyline2D outline;
        bg::model::ring<BoostPoint, false, true> ring;
        for (int i = 0; i < count; ++i) {
            const double angle = kTwoPi * (i + 0.8 * unit(random)) / count;
            double radius = 1 + 2 * unit(random);
            TPoint2D p(radius * std::cos(angle), radius * std::sin(angle));
            if (i % 4 == 1) p.Y = outline.Last().Y;
            if (i % 4 == 3) p.X = outline.Last().X;
            outline.Add(p);
        }
        if (std::fabs(ShoelaceArea(outline.Items())) < 1e-3) continue;
        if (trial % 2 == 1) outline.Reverse();
        outline.ConnectHeadTail();
        for (const TPoint2D& p : outline) ring.push_back({p.X, p.Y});
        bg::correct(ring);
        if (!bg::is_simple(ring)) continue;
        bg::model::linestring<BoostPoint> boundary(ring.begin(), ring.end());
        for (int k = 0; k < 200; ++k) {
            TPoint2D pt(spot(random), spot(random));
            // Level with a vertex: the hard case of ray crossing.
            if (k % 10 == 0) pt.Y = outline[k % (outline.Count() - 1)].Y;
            if (bg::distance(BoostPoint(pt.X, pt.Y), boundary) < 1e-4) continue;
            const int expected = bg::within(BoostPoint(pt.X, pt.Y), ring) ? 1 : 2;
            inside += expected == 1;
            ASSERT_EQ(outline.RelationWithPoint(pt, 1e-6), expected) << "trial " << trial << " at " << pt.X << ", " << pt.Y;
            ASSERT_EQ(outline.RelationWithPoint(pt, DefTol), expected) << "trial " << trial << " at " << pt.X << ", " << pt.Y;
        }
    }
    EXPECT_GT(inside, 500);
}

// The winding number of the closed ring about pt, by the crossings of the ray to +X with their signs.
int WindingNumber(const TVPolyline2D& ring, const TPoint2D& pt) {
    int winding = 0;
    for (int i = 0; i + 1 < ring.Count(); ++i) {
        const TPoint2D& a = ring[i];
        const TPoint2D& b = ring[i + 1];
        const double left = (b.X - a.X) * (pt.Y - a.Y) - (pt.X - a.X) * (b.Y - a.Y);
        if (a.Y <= pt.Y && b.Y > pt.Y && left > 0) ++winding;
        if (a.Y > pt.Y && b.Y <= pt.Y && left < 0) --winding;
    }
    return winding;
}

// The distance from pt to the nearest side of the ring.
double DistanceToRing(const TVPolyline2D& ring, const TPoint2D& pt) {
    double nearest = 1e300;
    for (int i = 0; i + 1 < ring.Count(); ++i) {
        const TPoint2D a = ring[i];
        const TPoint2D side = ring[i + 1] - a;
        const double t = std::clamp((pt - a).DotMul(side) / side.DotMul(side), 0.0, 1.0);
        nearest = std::min(nearest, pt.DistanceTo(a + side * t));
    }
    return nearest;
}

// A closed ring of `count` points about the origin at radii 1 to 3, every third side level with the one before
// it; those of odd index are moved up or down by up to `levelJitter`, nearly level.
TVPolyline2D StarRing(std::mt19937_64& random, int count, bool reversed, double levelJitter) {
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_real_distribution<double> symmetric(-1, 1);
    TVPolyline2D outline;
    for (int i = 0; i < count; ++i) {
        const double angle = kTwoPi * (i + 0.8 * unit(random)) / count;
        const double radius = 1 + 2 * unit(random);
        TPoint2D p(radius * std::cos(angle), radius * std::sin(angle));
        if (i % 3 == 1) p.Y = outline.Last().Y + (levelJitter != 0.0 && i % 2 == 1 ? levelJitter * symmetric(random) : 0.0);
        outline.Add(p);
    }
    if (reversed) outline.Reverse();
    outline.ConnectHeadTail();
    return outline;
}

// Outlines with level sides, some of them crossing themselves, against the winding number: away from the
// boundary a point is inside when the number is odd (the even-odd rule), and in the band of 1e-6 about the
// boundary it is on: within 1e-6 of a vertex, or the X of a side at the point's height within 1e-6 of the
// point's (its Y for a level side). Just beyond the band (three to ten times the tolerance across a side,
// more than twice it from every side) the winding number holds again.
TEST(VPolylineRelations, AgreeWithTheWindingNumberInAndNearTheBand) {
    constexpr double kTol = 1e-6;
    std::mt19937_64 random(97);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_real_distribution<double> symmetric(-1, 1);
    std::uniform_real_distribution<double> spot(-4, 4);
    int counts[3] = {0, 0, 0};
    const int rounds = testing::FuzzRounds(80);
    for (int trial = 0; trial < rounds; ++trial) {
        const TVPolyline2D outline = StarRing(random, 3 + trial % 30, trial % 2 == 1, 0.0);
        if (std::fabs(ShoelaceArea(outline.Items())) < 1e-2) continue;

        const auto expect = [&](const TPoint2D& pt, int expected, const char* kind) {
            ++counts[expected];
            ASSERT_EQ(outline.RelationWithPoint(pt, kTol), expected) << kind << ", trial " << trial << " at " << pt.X << ", " << pt.Y;
            ASSERT_EQ(outline.RelationWithPoint(pt, DefTol), expected) << kind << ", trial " << trial;
        };
        const auto byWinding = [&](const TPoint2D& pt) { return WindingNumber(outline, pt) % 2 != 0 ? 1 : 2; };
        for (int k = 0; k < 100; ++k) {
            TPoint2D pt(spot(random), spot(random));
            if (k % 5 == 0) pt.Y = outline[k % (outline.Count() - 1)].Y;  // level with a vertex
            if (DistanceToRing(outline, pt) < 1e-4) continue;
            expect(pt, byWinding(pt), "away");
        }
        for (int i = 0; i + 1 < outline.Count(); ++i) {
            const TPoint2D a = outline[i];
            const TPoint2D b = outline[i + 1];
            expect(a + TPoint2D(symmetric(random), symmetric(random)) * (0.6 * kTol), 0, "at a vertex");
            const double rise = std::fabs(b.Y - a.Y);
            if (a.DistanceTo(b) < 0.05 || (rise != 0 && rise < 1e-3)) continue;
            const TPoint2D across = rise == 0 ? TPoint2D(0, 1) : TPoint2D(1, 0);
            const TPoint2D onSide = a + (b - a) * (0.05 + 0.9 * unit(random));
            expect(onSide + across * (0.9 * kTol * symmetric(random)), 0, "in the band");
            const TPoint2D beyond = onSide + across * ((3 + 7 * unit(random)) * kTol * (unit(random) < 0.5 ? -1 : 1));
            if (DistanceToRing(outline, beyond) > 2 * kTol) expect(beyond, byWinding(beyond), "beyond the band");
        }
    }
    EXPECT_GT(counts[0], 500);
    EXPECT_GT(counts[1], 500);
    EXPECT_GT(counts[2], 500);
}

// SideHoldsPoint lets a caller answer "on" from the sides near a point: RelationWithPoint gives 0 exactly when
// some side holds the point, and a side holds only points within 2 * max(tol, 1e-6) of its box. Rings with
// level sides and sides nearly level, points at vertices, on sides, in and just beyond the band.
TEST(VPolylineRelations, SidesHoldingThePointAnswerOnAndLieNearIt) {
    std::mt19937_64 random(131);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_real_distribution<double> symmetric(-1, 1);
    int on = 0;
    const int rounds = testing::FuzzRounds(60);
    for (int trial = 0; trial < rounds; ++trial) {
        const double tol = trial % 3 == 0 ? 1e-6 : (trial % 3 == 1 ? 5e-5 : 1e-3);
        const TVPolyline2D outline = StarRing(random, 3 + trial % 40, trial % 2 == 1, tol);
        std::vector<TPoint2D> points;
        for (int i = 0; i + 1 < outline.Count(); ++i) {
            const TPoint2D a = outline[i];
            const TPoint2D b = outline[i + 1];
            const TPoint2D onSide = a + (b - a) * unit(random);
            points.push_back(a + TPoint2D(symmetric(random), symmetric(random)) * (1.5 * tol));
            points.push_back(onSide);
            for (const double step : {0.5, 1.0, 1.5, 2.5})
                points.push_back(onSide + TPoint2D(symmetric(random), symmetric(random)) * (step * tol));
            points.push_back(TPoint2D(3 * symmetric(random), a.Y + tol * symmetric(random)));
        }
        for (const TPoint2D& pt : points) {
            bool held = false;
            for (int i = 1; i < outline.Count(); ++i) {
                if (!outline.SideHoldsPoint(i, pt, tol)) continue;
                held = true;
                const TVRect2D box(outline[i == 1 ? outline.Count() - 1 : i - 1], outline[i]);
                const double reach = 2 * std::max(tol, 1e-6) * (1 + 1e-9);
                ASSERT_TRUE(pt.X >= box.Left - reach && pt.X <= box.Right + reach && pt.Y >= box.Bottom - reach &&
                            pt.Y <= box.Top + reach)
                    << "trial " << trial << " side " << i;
            }
            ASSERT_EQ(held, outline.RelationWithPoint(pt, tol) == 0) << "trial " << trial << " at " << pt.X << ", " << pt.Y;
            on += held ? 1 : 0;
        }
    }
    EXPECT_GT(on, 1000);
}

TEST(VPolylineCrossings, LineParameters) {
    const TVPolyline2D square = TallSquare();
    TList<double> params;
    TDoublePairList ranges;
    EXPECT_TRUE(square.CrossWith(TVLine2D({0, -1}, {0, 3}), params, ranges, true, 1e-6));
    EXPECT_EQ(params.Items(), (std::vector<double>{0.25, 0.75}));
    EXPECT_TRUE(ranges.IsEmpty());

    // Along the bottom side: the touches at both ends lie inside the overlap.
    params.Clear();
    EXPECT_TRUE(square.CrossWith(TVLine2D({-1, 0}, {1, 0}), params, ranges, true, 1e-6));
    EXPECT_TRUE(params.IsEmpty());
    ASSERT_EQ(ranges.Count(), 1);
    EXPECT_EQ(ranges[0].Key, 0.0);
    EXPECT_EQ(ranges[0].Value, 1.0);
    params.Clear();
    ranges.Clear();
    EXPECT_TRUE(square.CrossWith(TVLine2D({1, 0}, {-1, 0}), params, ranges, false, 1e-6));
    EXPECT_EQ(params.Items(), (std::vector<double>{0, 1}));
    EXPECT_EQ(ranges.Count(), 1);

    params.Clear();
    ranges.Clear();
    EXPECT_FALSE(square.CrossWith(TVLine2D({3, 0}, {3, 1}), params, ranges, true, 1e-6));
    // A line that is a point: on a side, or not.
    EXPECT_TRUE(square.CrossWith(TVLine2D({1, 1}, {1, 1}), params, ranges, true, 1e-6));
    EXPECT_EQ(params.Items(), (std::vector<double>{0}));
    params.Clear();
    EXPECT_FALSE(square.CrossWith(TVLine2D({0, 1}, {0, 1}), params, ranges, true, 1e-6));
    // One point.
    EXPECT_TRUE(TVPolyline2D(TPoint2D(0, 1)).CrossWith(TVLine2D({0, 0}, {0, 4}), params, ranges, true, 1e-6));
    EXPECT_EQ(params.Items(), (std::vector<double>{0.25}));
    params.Clear();
    EXPECT_FALSE(TVPolyline2D().CrossWith(TVLine2D({0, 0}, {0, 4}), params, ranges, true, 1e-6));
}

TEST(VPolylineCrossings, LinePointsAndLastPoint) {
    const TVPolyline2D square = TallSquare();
    TList<TPoint2D> points;
    TList<TVLine2D> lines;
    EXPECT_TRUE(square.CrossWith(TVLine2D({0, -1}, {0, 3}), points, lines, true));
    EXPECT_EQ(points.Items(), (Points{{0, 0}, {0, 2}}));
    EXPECT_TRUE(lines.IsEmpty());
    EXPECT_TRUE(square.CrossWith(TVLine2D({-2, 2}, {2, 2}), points, lines, true));
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines[0], TVLine2D({-1, 2}, {1, 2}));

    const TNullable<TPoint2D> last = square.CrossWithLastPt(TVLine2D({0, -1}, {0, 3}));
    ASSERT_TRUE(last.FHasValue);
    EXPECT_EQ(last.Value, TPoint2D(0, 2));
    // The end of the overlap lies farther than the crossing at (-1, 2).
    const TNullable<TPoint2D> overlapEnd = square.CrossWithLastPt(TVLine2D({-2, 2}, {3, 2}));
    ASSERT_TRUE(overlapEnd.FHasValue);
    EXPECT_NEAR(overlapEnd.Value.X, 1, 1e-12);
    EXPECT_EQ(overlapEnd.Value.Y, 2);
    EXPECT_FALSE(square.CrossWithLastPt(TVLine2D({5, 5}, {6, 6})).FHasValue);
}

TEST(VPolylineCrossings, ParameterHelpers) {
    TList<double> values({0, 5e-7, 1.2e-6, 2, 2, 3});
    TVPolyline2D::RemoveDuplicate(values);
    EXPECT_EQ(values.Items(), (std::vector<double>{0, 1.2e-6, 2, 3}));
    const TDoublePairList ranges({{0, 1}, {2, 3}});
    EXPECT_TRUE(TVPolyline2D::IsPointParamInLineParams(1, ranges));
    EXPECT_TRUE(TVPolyline2D::IsPointParamInLineParams(2.5, ranges));
    EXPECT_FALSE(TVPolyline2D::IsPointParamInLineParams(1.5, ranges));
}

TEST(VPolylineCorners, CornerTypes) {
    const TVPolyline2D square = UnitSquare();
    for (int id = 0; id < square.Count(); ++id) EXPECT_EQ(square.CornerType(id), 1) << id;
    TVPolyline2D clockwise = square;
    clockwise.Reverse();
    for (int id = 0; id < clockwise.Count(); ++id) EXPECT_EQ(clockwise.CornerType(id), 1) << id;

    const TVPolyline2D line{{0, 0}, {1, 0}, {2, 0}};
    EXPECT_EQ(line.CornerType(0), 0);
    EXPECT_EQ(line.CornerType(1), 2);
    EXPECT_EQ(line.CornerType(2), 0);
    const TVPolyline2D arrow{{0, 0}, {2, 1}, {0, 2}, {1, 1}, {0, 0}};
    EXPECT_EQ(arrow.CornerType(3), 3);
    EXPECT_EQ(arrow.CornerType(1), 1);
    EXPECT_EQ(TVPolyline2D({{0, 0}, {1, 0}}).CornerType(5), 0);
    EXPECT_THROW((void)square.CornerType(5), ERangeError);
}

TEST(VPolylineCorners, CurvatureRadius) {
    EXPECT_DOUBLE_EQ(TVPolyline2D({{1, 0}, {0, 1}, {-1, 0}}).CurvatureRadius(1), 1.0);
    EXPECT_EQ(TVPolyline2D({{0, 0}, {1, 0}, {2, 0}}).CurvatureRadius(1), 0.0);
    EXPECT_EQ(TVPolyline2D({{1, 0}, {0, 1}, {-1, 0}}).CurvatureRadius(0), 0.0);
    EXPECT_EQ(TVPolyline2D({{1, 0}, {0, 1}, {-1, 0}}).CurvatureRadius(2), 0.0);
    // Across the start of a closed polyline: (0, 1), (0, 0) and (1, 0).
    EXPECT_DOUBLE_EQ(UnitSquare().CurvatureRadius(0), std::sqrt(0.5));
    EXPECT_DOUBLE_EQ(UnitSquare().CurvatureRadius(4), std::sqrt(0.5));
    // Short or coinciding: no circle. One point used to cycle over a period of 0.
    EXPECT_EQ(TVPolyline2D(TPoint2D(1, 1)).CurvatureRadius(0), 0.0);
    EXPECT_EQ(TVPolyline2D({{0, 0}, {1, 1}}).CurvatureRadius(0.5), 0.0);
    EXPECT_EQ(TVPolyline2D({{0, 0}, {0, 0}, {1, 1}}).CurvatureRadius(1), 0.0);
}

TEST(VPolylineJoins, TryConnect) {
    struct Case {
        TVPolyline2D A;
        TVPolyline2D B;
        Points Expected;
    };
    const Case cases[] = {
        {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}},          // last meets first
        {{{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{0, 1}, {0, 0}, {1, 0}}},          // first meets first
        {{{0, 0}, {1, 0}}, {{0, 1}, {0, 0}}, {{0, 1}, {0, 0}, {1, 0}}},          // first meets last
        {{{0, 0}, {1, 0}}, {{2, 2}, {1, 1e-7}}, {{0, 0}, {1, 0}, {2, 2}}},       // last meets last
        {{{0, 0}, {1, 0}}, {{1, 1e-7}, {5, 5}}, {{0, 0}, {1, 1e-7}, {5, 5}}},    // B's copy of the meeting point
    };
    for (const Case& c : cases) {
        TVPolyline2D result{{9, 9}};
        ASSERT_TRUE(c.A.TryConnect(c.B, result, 1e-6));
        Points expected{{9, 9}};
        expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
        EXPECT_EQ(result.Items(), expected);
    }
    TVPolyline2D result;
    EXPECT_FALSE(TVPolyline2D({{0, 0}, {1, 0}}).TryConnect(TVPolyline2D({{3, 3}, {4, 4}}), result, 1e-6));
    EXPECT_FALSE(TVPolyline2D().TryConnect(TVPolyline2D({{3, 3}, {4, 4}}), result, 1e-6));
    EXPECT_TRUE(result.IsEmpty());

    // Into one of the two themselves.
    TVPolyline2D a{{0, 0}, {1, 0}};
    ASSERT_TRUE(a.TryConnect(a, a, 1e-6));
    EXPECT_EQ(a.Items(), (Points{{0, 0}, {1, 0}, {1, 0}, {0, 0}, {1, 0}}));
    TVPolyline2D b{{1, 0}, {1, 1}};
    TVPolyline2D c{{0, 0}, {1, 0}};
    ASSERT_TRUE(c.TryConnect(b, b, 1e-6));
    EXPECT_EQ(b.Items(), (Points{{1, 0}, {1, 1}, {0, 0}, {1, 0}, {1, 1}}));
}

// Random polylines with many crossings, touches at vertices and collinear pieces: coordinates on a coarse grid.
TVPolyline2D GridWalk(std::mt19937_64& random, int count, int size) {
    std::uniform_int_distribution<int> coordinate(0, size);
    TVPolyline2D walk;
    for (int i = 0; i < count; ++i) walk.Add({static_cast<double>(coordinate(random)), static_cast<double>(coordinate(random))});
    return walk;
}

// Self-intersection by the pairwise test, the rule IsSelfIntersect states, on the polyline without its
// repeated vertices (segments of length 0 take no part).
bool SelfIntersectsPairwise(const TVPolyline2D& withRepeats, double tol) {
    TVPolyline2D polyline;
    for (const TPoint2D& p : withRepeats)
        if (polyline.IsEmpty() || !p.Equals(polyline.Last(), tol)) polyline.Add(p);
    if (withRepeats.Count() > 0 && polyline.Count() == 1) polyline.Add(withRepeats.Last());
    const int segments = polyline.Count() - 1;
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < i; ++j) {
            TPoint2D first;
            TPoint2D second;
            const int relation = polyline.Line(i).RelationWithSegLine(polyline.Line(j), first, second, tol);
            if (relation == 2) return true;
            if (relation != 1 || i - j == 1) continue;
            if (i == segments - 1 && j == 0 && first.Equals(polyline.First(), tol) && first.Equals(polyline.Last(), tol)) continue;
            return true;
        }
    }
    return false;
}

TEST(VPolylineSegmentPairs, SelfIntersection) {
    EXPECT_FALSE(UnitSquare().IsSelfIntersect(1e-6));
    EXPECT_TRUE(TVPolyline2D({{0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}}).IsSelfIntersect(1e-6));  // a figure eight
    EXPECT_TRUE(TVPolyline2D({{0, 0}, {2, 0}, {1, 0}}).IsSelfIntersect(1e-6));                  // doubles back
    EXPECT_TRUE(TVPolyline2D({{0, 0}, {2, 0}, {2, 2}, {1, 0}}).IsSelfIntersect(1e-6));          // touches a vertex
    EXPECT_FALSE(TVPolyline2D({{0, 0}, {2, 0}, {2, 2}, {1, 1e-3}}).IsSelfIntersect(1e-6));
    EXPECT_TRUE(TVPolyline2D({{0, 0}, {2, 0}, {2, 2}, {1, 1e-3}}).IsSelfIntersect(1e-2));
    EXPECT_FALSE(TVPolyline2D({{0, 0}, {1, 1}}).IsSelfIntersect(1e-6));
    // Open, ending where it started: the closing vertex is no crossing either.
    EXPECT_FALSE(TVPolyline2D({{0, 0}, {1, 0}, {1, 1}, {5e-7, 0}}).IsSelfIntersect(1e-6));
    // A repeated vertex is a segment of length 0: the segments beside it are neighbours, also at the start
    // and at the end of a closed outline, and an outline that touches itself still does.
    EXPECT_FALSE(TVPolyline2D({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}).IsSelfIntersect(1e-6));
    EXPECT_FALSE(TVPolyline2D({{0, 0}, {0, 0}, {10, 0}, {10, 10}, {10, 10}, {10, 10}, {0, 10}, {0, 0}, {0, 0}}).IsSelfIntersect(1e-6));
    EXPECT_FALSE(TVPolyline2D({{0, 0}, {10, 0}, {10, 5e-7}, {10, 10}}).IsSelfIntersect(1e-6));
    EXPECT_TRUE(TVPolyline2D({{0, 0}, {10, 0}, {10, 0}, {0, 0}}).IsSelfIntersect(1e-6));  // doubles back
    EXPECT_TRUE(TVPolyline2D({{0, 0}, {10, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}, {5, 5}, {0, 0}}).IsSelfIntersect(1e-6));
    EXPECT_FALSE(TVPolyline2D({{0, 0}, {0, 0}, {0, 0}}).IsSelfIntersect(1e-6));

    std::mt19937_64 random(13);
    int crossing = 0;
    for (int trial = 0; trial < 300; ++trial) {
        TVPolyline2D walk = GridWalk(random, 3 + trial % 12, 6 + trial % 20);
        if (trial % 3 == 0) walk.ConnectHeadTail();
        const bool expected = SelfIntersectsPairwise(walk, 1e-6);
        crossing += expected;
        ASSERT_EQ(walk.IsSelfIntersect(1e-6), expected) << "trial " << trial << ": " << walk.ToString();
    }
    EXPECT_GT(crossing, 50);
    EXPECT_LT(crossing, 300);
}

TEST(VPolylineSegmentPairs, CrossingsOfTwoPolylines) {
    // A shared vertex, where two segments of each polyline meet, is reported once.
    const TVPolyline2D vee{{0, 0}, {1, 1}, {2, 0}};
    const TVPolyline2D hat{{0, 2}, {1, 1}, {2, 2}};
    TList<TPoint2D> points;
    TList<TVLine2D> lines;
    vee.CrossWith(hat, points, lines);
    EXPECT_EQ(points.Items(), (Points{{1, 1}}));
    EXPECT_TRUE(lines.IsEmpty());

    // A square and a longer zigzag: the crossings follow the square's sides (it has fewer points).
    const TVPolyline2D zigzag{{-1, 0.5}, {0.5, 0.5}, {0.5, 2}, {0.75, 2}, {0.75, 1}, {0.75, 0}, {2, 0}};
    points.Clear();
    zigzag.CrossWith(UnitSquare(), points, lines);
    EXPECT_EQ(points.Items(), (Points{{0.75, 0}, {1, 0}, {0.5, 1}, {0.75, 1}, {0, 0.5}}));
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines[0], TVLine2D({0.75, 0}, {1, 0}));

    // Zero-length segments take no part; nothing for polylines apart.
    points.Clear();
    lines.Clear();
    TVPolyline2D({{0.5, 0.5}, {0.5, 0.5}}).CrossWith(UnitSquare(), points, lines);
    TVPolyline2D({{5, 5}, {6, 6}}).CrossWith(UnitSquare(), points, lines);
    EXPECT_TRUE(points.IsEmpty());
    EXPECT_TRUE(lines.IsEmpty());
}

TEST(VPolylineSegmentPairs, CrossingsAgreeWithThePairwiseTest) {
    std::mt19937_64 random(31);
    for (int trial = 0; trial < 200; ++trial) {
        const TVPolyline2D a = GridWalk(random, 2 + trial % 15, 8);
        const TVPolyline2D b = GridWalk(random, 2 + (trial / 15) % 15, 8);
        const bool aIndexed = a.Count() >= b.Count();
        const TVPolyline2D& indexed = aIndexed ? a : b;
        const TVPolyline2D& query = aIndexed ? b : a;
        THashSet<TPointL2D> expectedKeys;
        int expectedOverlaps = 0;
        bool meets = false;
        for (int s = 0; s + 1 < query.Count(); ++s) {
            for (int l = 0; l + 1 < indexed.Count(); ++l) {
                const TVLine2D segment = query.Line(s);
                const TVLine2D other = indexed.Line(l);
                meets = meets || (aIndexed ? other : segment).RelationWithSegLine(aIndexed ? segment : other) != 0;
                if (!(segment.Length() > 0) || !(other.Length() > 0)) continue;
                TPoint2D first;
                TPoint2D second;
                const int relation = segment.RelationWithSegLine(other, first, second, 1e-6);
                if (relation == 1) expectedKeys.Add(TPointL2D(first / 1e-6));
                expectedOverlaps += relation == 2;
            }
        }
        TList<TPoint2D> points;
        TList<TVLine2D> lines;
        a.CrossWith(b, points, lines);
        THashSet<TPointL2D> keys;
        for (const TPoint2D& p : points) EXPECT_TRUE(keys.Add(TPointL2D(p / 1e-6))) << "trial " << trial;
        EXPECT_EQ(keys.Count(), expectedKeys.Count()) << "trial " << trial;
        for (const TPointL2D& key : expectedKeys) EXPECT_TRUE(keys.Contains(key)) << "trial " << trial;
        EXPECT_EQ(lines.Count(), expectedOverlaps) << "trial " << trial;
        EXPECT_EQ(a.IsCrossWith(b), meets) << "trial " << trial;
    }
}

TEST(VPolylineSegmentPairs, OutlineRelations) {
    const TVPolyline2D big{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const TVPolyline2D small{{2, 2}, {4, 2}, {4, 4}, {2, 4}};  // open: taken closed
    EXPECT_EQ(big.RelationWith(small), 1);
    EXPECT_EQ(small.RelationWith(big), -1);
    EXPECT_EQ(big.RelationWith(TVPolyline2D({{10, 2}, {12, 2}, {12, 4}, {10, 4}, {10, 2}})), 0);  // a side shared in part
    EXPECT_EQ(big.RelationWith(TVPolyline2D({{20, 2}, {22, 2}, {22, 4}})), -1);
    EXPECT_EQ(big.RelationWith(TVPolyline2D(TPoint2D(5, 5))), 1);
    EXPECT_THROW((void)big.RelationWith(TVPolyline2D()), ERangeError);

    EXPECT_TRUE(big.IsCrossWith(TVPolyline2D({{5, 5}, {15, 5}})));
    EXPECT_FALSE(big.IsCrossWith(small));
    EXPECT_FALSE(big.IsCrossWith(TVPolyline2D(TPoint2D(0, 0))));
    // Segments meet within 1e-6, but the boxes are compared exactly first.
    EXPECT_TRUE(big.IsCrossWith(TVPolyline2D({{9.9999995, 0}, {10, 3}, {12, 3}})));
    EXPECT_FALSE(big.IsCrossWith(TVPolyline2D({{10.0000005, 3}, {11, 3}})));
}

TEST(VPolylineSegmentPairs, NearestCrossPoint) {
    const TVPolyline2D square = UnitSquare();
    const TVPolyline2D cross{{-1, 0.5}, {2, 0.5}};
    TPoint2D nearest(9, 9);
    ASSERT_TRUE(square.NearestCrossPoint(cross, {-3, 0.5}, nearest));
    EXPECT_EQ(nearest, TPoint2D(0, 0.5));
    // From a crossing itself: the next one.
    ASSERT_TRUE(square.NearestCrossPoint(cross, {0, 0.5}, nearest));
    EXPECT_EQ(nearest, TPoint2D(1, 0.5));
    // The only crossing is where we stand: none.
    nearest = {9, 9};
    EXPECT_FALSE(square.NearestCrossPoint(TVPolyline2D({{-1, 0.5}, {0.5, 0.5}}), {0, 0.5}, nearest));
    EXPECT_EQ(nearest, TPoint2D(9, 9));
    // An overlap counts by its nearest point.
    ASSERT_TRUE(square.NearestCrossPoint(TVPolyline2D({{0.2, 0}, {0.6, 0}}), {0.4, -2}, nearest));
    EXPECT_EQ(nearest, TPoint2D(0.4, 0));
}

}  // namespace
}  // namespace vornalgo
