/*
 * Checks the region routines of TPolygonBasicAlgo: simplicity, splitting into simple pieces,
 * common region and containment codes. Hand-computed cases come first, with the inputs that must
 * be refused by an exception. The RegionOracle tests then generate polygons from seeded engines,
 * convert them with ToBoost and compare the answers with Boost.Geometry. Areas are compared within
 * a bound derived from the grid rounding, and pairs too close to a borderline are skipped. The
 * generators return open polylines, which ToBoost and Perimeter rely on, since both close the loop
 * themselves.
 */
#include <gtest/gtest.h>

// Boost.Geometry rescales double coordinates to an integer grid by default, which moves exact crossings.
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#include <boost/geometry.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ExpectFailure.h"
#include "tests/support/FuzzRounds.h"
#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using A = TPolygonBasicAlgo;
using testing::ExpectFailure;

// Counter-clockwise when x0 < x1 and y0 < y1, and left open: four points, the first not repeated.
// Tests that need the other forms wrap it in Reversed or Closed.
TVPolyline2D Square(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// The parameter is taken by value, so the caller's polyline keeps its order.
TVPolyline2D Reversed(TVPolyline2D polyline) {
    polyline.Reverse();
    return polyline;
}

TVPolyline2D Closed(TVPolyline2D polyline) {
    polyline.ConnectHeadTail();
    return polyline;
}

TEST(IsSimple, Outlines) {
    // Neither the direction nor a repeated first point may change the answer, hence all four
    // combinations.
    const TVPolyline2D square = Square(0, 0, 10, 10);
    EXPECT_TRUE(A::IsSimple(square));
    EXPECT_TRUE(A::IsSimple(Closed(square)));
    EXPECT_TRUE(A::IsSimple(Reversed(square)));
    EXPECT_TRUE(A::IsSimple(Reversed(Closed(square))));
    EXPECT_TRUE(A::IsSimple(TVPolyline2D{{0, 0}, {1, 0}, {0, 1}}));
    // The lobes of a bow tie cancel; those of an uneven one do not, and it is still not simple.
    EXPECT_FALSE(A::IsSimple(TVPolyline2D{{0, 0}, {2, 2}, {2, 0}, {0, 2}}));
    // The signed lobes sum to 0.4 - 6.4 = -6, so a check for zero area alone would let this one
    // pass.
    EXPECT_FALSE(A::IsSimple(TVPolyline2D{{0, 0}, {4, 4}, {4, 0}, {0, 1}}));
    // A loop that winds twice round the same region.
    EXPECT_FALSE(A::IsSimple(TVPolyline2D{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    EXPECT_FALSE(A::IsSimple(TVPolyline2D{{0, 0}, {1, 0}, {2, 0}}));  // no area
    // Fewer than three distinct points is an error rather than a "no": two points fail, and so do
    // three whose last repeats the first. The three distinct points on one line above are still
    // answered with false.
    ExpectFailure<Exception>([] { (void)A::IsSimple(TVPolyline2D{{0, 0}, {1, 0}}); }, "Error In FUNC[IsSimple]");
    ExpectFailure<Exception>([] { (void)A::IsSimple(TVPolyline2D{{0, 0}, {1, 0}, {0, 0}}); },
                             "Error In FUNC[IsSimple]");
}

TEST(PolygonSimplify, PiecesLargestFirst) {
    const auto pieces = A::PolygonSimplify(TVPolyline2D{{0, 0}, {4, 4}, {4, 0}, {0, 1}}, 100000.0);
    ASSERT_EQ(pieces->Count(), 2);
    // The crossing lies at (0.8, 0.8): lobes of 0.4 and 6.4.
    EXPECT_NEAR(std::fabs((*pieces)[0].Area()), 6.4, 1e-9);
    // The two lobes wind in opposite directions in the source; fabs keeps the check independent of
    // how the pieces are oriented.
    EXPECT_NEAR(std::fabs((*pieces)[1].Area()), 0.4, 1e-9);
    // Pieces come back open, without the first point repeated at the end.
    EXPECT_FALSE((*pieces)[0].IsClosed(1e-6));
    const auto simple = A::PolygonSimplify(Closed(Square(0, 0, 3, 2)), 1000.0);
    ASSERT_EQ(simple->Count(), 1);
    EXPECT_NEAR(std::fabs(simple->First().Area()), 6.0, 1e-12);
    ExpectFailure<Exception>([] { (void)A::PolygonSimplify(TVPolyline2D{{0, 0}, {1, 1}, {0, 0}}, 1000.0); },
                             "Error In FUNC[PolygonSimplify]");
}

TEST(PolygonIntersection, CommonRegion) {
    // The operands wind in opposite directions, yet the overlap must still be the square from (1,
    // 1) to (2, 2).
    const auto common = A::PolygonIntersection(Square(0, 0, 2, 2), Reversed(Square(1, 1, 3, 3)));
    ASSERT_EQ(common->Count(), 1);
    const TVPolyline2D& piece = common->First();
    EXPECT_EQ(piece.Count(), 4);  // not closed
    // No fabs here: the positive sign also requires the piece to be counter-clockwise.
    EXPECT_NEAR(piece.Area(), 1.0, 1e-12);
    EXPECT_EQ(piece.BoundBox().Left, 1.0);
    EXPECT_EQ(piece.BoundBox().Right, 2.0);
    EXPECT_EQ(piece.BoundBox().Bottom, 1.0);
    EXPECT_EQ(piece.BoundBox().Top, 2.0);
    // Disjoint operands are valid input and give an empty list, not an exception.
    EXPECT_TRUE(A::PolygonIntersection(Square(0, 0, 1, 1), Square(5, 5, 6, 6))->IsEmpty());
    // One point, or two that coincide, is refused in either position.
    for (const TVPolyline2D& bad : {TVPolyline2D{{1, 1}}, TVPolyline2D{{1, 1}, {1, 1}}}) {
        ExpectFailure<Exception>([&] { (void)A::PolygonIntersection(bad, Square(0, 0, 1, 1)); },
                                 "Error In FUNC[PolygonIntersection]");
        ExpectFailure<Exception>([&] { (void)A::PolygonIntersection(Square(0, 0, 1, 1), bad); },
                                 "Error In FUNC[PolygonIntersection]");
    }
}

TEST(PolyContains, Codes) {
    struct TCase {
        const char* name;
        TVPolyline2D a;
        TVPolyline2D b;
        // -1: a lies in b; 1: b lies in a; 0: they overlap in part; 2: no common area, even if
        // they share an edge.
        int expected;
    };
    // Equal outlines satisfy both containments and must report -1, so "a in b" takes precedence.
    // Two distinct points count as a segment, which can lie inside, cross or stay outside, but
    // holds nothing itself.
    const std::vector<TCase> cases{
        {"unit square inside", Square(4, 4, 5, 5), Square(0, 0, 10, 10), -1},
        {"contains the unit square", Square(0, 0, 10, 10), Reversed(Square(4, 4, 5, 5)), 1},
        {"equal squares", Square(0, 0, 10, 10), Closed(Reversed(Square(0, 0, 10, 10))), -1},
        {"partial overlap", Square(0, 0, 10, 10), Square(5, 5, 15, 15), 0},
        {"disjoint", Square(0, 0, 10, 10), Square(20, 0, 30, 10), 2},
        {"sharing an edge", Square(0, 0, 10, 10), Square(10, 0, 20, 10), 2},
        {"segment inside", TVPolyline2D{{2, 2}, {5, 5}}, Square(0, 0, 10, 10), -1},
        {"closed three-point segment inside", TVPolyline2D{{2, 2}, {5, 5}, {2, 2}}, Square(0, 0, 10, 10), -1},
        {"square holds a segment", Square(0, 0, 10, 10), TVPolyline2D{{5, 5}, {2, 2}}, 1},
        {"segment crossing", TVPolyline2D{{-5, 5}, {5, 5}}, Square(0, 0, 10, 10), 0},
        {"segment outside", TVPolyline2D{{-5, 5}, {-1, 5}}, Square(0, 0, 10, 10), 2},
    };
    for (const TCase& c : cases) EXPECT_EQ(A::PolyContains(c.a, c.b, 1e-8, 1e-13), c.expected) << c.name;
}

// A closed polyline of three points is a segment to the test, and it stays the caller's three points.
TEST(PolyContains, LeavesTheCallersPolylineAlone) {
    const TVPolyline2D segment{{2, 2}, {5, 5}, {2, 2}};
    // Not const, and used in both argument positions before the comparison, so a closing point
    // dropped by either call would show.
    TVPolyline2D copy = segment;
    EXPECT_EQ(A::PolyContains(copy, Square(0, 0, 10, 10), 1e-8, 1e-13), -1);
    EXPECT_EQ(A::PolyContains(Square(0, 0, 10, 10), copy, 1e-8, 1e-13), 1);
    EXPECT_EQ(copy.Items(), segment.Items());
}

TEST(PolyContains, RefusesPointsAndClosedPairs) {
    // Everything with fewer than two distinct points is refused; two distinct points would be a
    // valid segment.
    for (const TVPolyline2D& bad : {TVPolyline2D(), TVPolyline2D{{1, 1}}, TVPolyline2D{{1, 1}, {1, 1}}}) {
        ExpectFailure<Exception>([&] { (void)A::PolyContains(bad, Square(0, 0, 1, 1), 1e-8, 1e-13); },
                                 "Error In FUNC[PolyContains]");
        ExpectFailure<Exception>([&] { (void)A::PolyContains(Square(0, 0, 1, 1), bad, 1e-8, 1e-13); },
                                 "Error In FUNC[PolyContains]");
    }
}

// Oracles: Boost.Geometry on generated polygons.
namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint, false, true>;
using BoostMultiPolygon = bg::model::multi_polygon<BoostPolygon>;

// Needs an open polyline with at least one point, because the first point is appended again to
// close the ring. The type expects counter-clockwise rings, but the direction is not adjusted
// here: callers run bg::correct before any query that depends on it.
BoostPolygon ToBoost(const TVPolyline2D& polyline) {
    BoostPolygon polygon;
    for (const TPoint2D& p : polyline) bg::append(polygon.outer(), BoostPoint(p.X, p.Y));
    bg::append(polygon.outer(), BoostPoint(polyline.First().X, polyline.First().Y));
    return polygon;
}

// A star-shaped polygon about `centre`: vertices at increasing angles, no gap of half a turn (simple), or the
// same vertices shuffled (mostly not simple), on the 1/1000 grid.
TVPolyline2D RandomPolygon(std::mt19937_64& random, const TPoint2D& centre, double radius, int count, bool simple) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> angles(count);
    // Each angle moves by less than 0.45 of a step, so neighbours stay in order and at most 1.45
    // steps apart. The worst case is count 3: 1.45 * 120 = 174 degrees, still under half a turn.
    for (int i = 0; i < count; ++i) angles[i] = (i + 0.45 * unit(random)) * 2 * std::numbers::pi / count;
    if (!simple) std::shuffle(angles.begin(), angles.end(), random);
    TVPolyline2D polygon;
    for (const double angle : angles) {
        // Radii run from 0.3 to 1.0 of the nominal one, which makes the outlines generally
        // non-convex but keeps vertices off the centre.
        const double r = radius * (0.3 + 0.7 * unit(random));
        polygon.Add({std::round((centre.X + r * std::cos(angle)) * 1000) / 1000,
                     std::round((centre.Y + r * std::sin(angle)) * 1000) / 1000});
    }
    return polygon;
}

// Expects simple outlines of either direction; bg::correct turns them before the intersection.
// Disjoint operands leave the multi-polygon empty, with area 0.
double CommonArea(const TVPolyline2D& a, const TVPolyline2D& b) {
    BoostPolygon pa = ToBoost(a);
    BoostPolygon pb = ToBoost(b);
    bg::correct(pa);
    bg::correct(pb);
    BoostMultiPolygon common;
    bg::intersection(pa, pb, common);
    return bg::area(common);
}

// Adds magnitudes, so a hole returned as its own loop would be added instead of subtracted. That
// suits the common region of two simple polygons, which cannot enclose a hole.
double TotalArea(const TVPolyline2DList& pieces) {
    double area = 0.0;
    for (const TVPolyline2D* piece : pieces) area += std::fabs(piece->Area());
    return area;
}

// The pieces are open, so each is closed on a copy; otherwise its last edge would be missing from
// the length.
double Perimeter(const TVPolyline2DList& pieces) {
    double length = 0.0;
    for (const TVPolyline2D* piece : pieces) length += Closed(*piece).TotalLength();
    return length;
}

// Rectilinear polygons on the 1e-5 grid cross on the grid, so the common region is exact.
TVPolyline2D Histogram(std::mt19937_64& random, int columns, bool transposed) {
    std::uniform_int_distribution<int> height(1, 40);
    TVPolyline2D polygon;
    // Swapping the coordinates lays the columns on their side and also flips the winding: the
    // upright outline runs clockwise, the transposed one counter-clockwise.
    auto add = [&](double x, double y) { polygon.Add(transposed ? TPoint2D(y, x) : TPoint2D(x, y)); };
    add(0, 0);
    for (int i = 0; i < columns; ++i) {
        // Heights run from 0.25 to 10 in quarters; these and the half-unit column edges are exact
        // in binary.
        const double h = height(random) * 0.25;
        // Two neighbouring columns of equal height put the same point in twice, so repeated points
        // are part of the input.
        add(i * 0.5, h);
        add((i + 1) * 0.5, h);
    }
    add(columns * 0.5, 0);
    return polygon;
}

TEST(RegionOracle, IntersectionAreasAgreeWithBoostGeometry) {
    std::mt19937_64 random(5);
    const int rounds = testing::FuzzRounds(150);
    for (int round = 0; round < rounds; ++round) {
        const TVPolyline2D a = Histogram(random, 3 + round % 20, false);
        const TVPolyline2D b = Histogram(random, 3 + round % 17, true);
        const double expected = CommonArea(a, b);
        // The relative tolerance cannot drop to zero: both shapes cover the corner from (0, 0) to
        // (0.25, 0.25), so the expected area is at least 0.0625.
        EXPECT_NEAR(TotalArea(*A::PolygonIntersection(a, b)), expected, 1e-9 * expected) << round;
    }
    // In general position the crossings are rounded to the grid: each moves by at most half a unit diagonal.
    for (int round = 0; round < rounds; ++round) {
        const TVPolyline2D a = RandomPolygon(random, {0, 0}, 10, 3 + round % 12, true);
        const TVPolyline2D b = RandomPolygon(random, {3, 2}, 10, 3 + round % 9, true);
        const auto common = A::PolygonIntersection(a, b);
        // Boundary length times the largest shift bounds the change in area: a perimeter of 40
        // allows 40 * 7.07e-6, about 2.8e-4. An empty result has a bound of zero, which the added
        // 1e-12 keeps usable.
        const double bound = Perimeter(*common) * 0.5 * std::numbers::sqrt2 * 1e-5;
        EXPECT_NEAR(TotalArea(*common), CommonArea(a, b), bound + 1e-12) << round;
    }
}

TEST(RegionOracle, IsSimpleAgreesWithBoostGeometry) {
    std::mt19937_64 random(7);
    const int rounds = testing::FuzzRounds(400);
    int simple = 0;
    for (int round = 0; round < rounds; ++round) {
        const TVPolyline2D polygon = RandomPolygon(random, {1, 2}, 50, 3 + round % 9, round % 2 == 0);
        BoostPolygon boost = ToBoost(polygon);
        // Must precede is_valid, which also rejects a ring for winding the wrong way.
        bg::correct(boost);
        const bool expected = bg::is_valid(boost);
        EXPECT_EQ(A::IsSimple(polygon), expected) << round;
        simple += expected ? 1 : 0;
    }
    // Guards the mix of cases. With 400 rounds, the 200 unshuffled polygons should be simple, so
    // staying under 300 requires more than 100 of the shuffled ones to cross themselves. Shuffled
    // triangles remain simple.
    EXPECT_GT(simple, rounds / 3);
    EXPECT_LT(simple, rounds * 3 / 4);
}

TEST(RegionOracle, PolyContainsAgreesWithBoostGeometry) {
    std::mt19937_64 random(9);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int rounds = testing::FuzzRounds(400);
    // Indexed by code + 1, so codes -1 to 2 use slots 0 to 3.
    int counts[4] = {0, 0, 0, 0};
    for (int round = 0; round < rounds; ++round) {
        // Every third pair is a large and a small outline near one centre, so that containment is common.
        const bool nested = round % 3 == 0;
        const double sizeA = nested ? 10.0 : 2.0 + 10 * unit(random);
        const double sizeB = nested ? 0.5 + 2 * unit(random) : 2.0 + 10 * unit(random);
        const TPoint2D centreB((unit(random) - 0.5) * (nested ? 4 : 24), (unit(random) - 0.5) * (nested ? 4 : 24));
        TVPolyline2D a = RandomPolygon(random, {0, 0}, sizeA, 3 + round % 8, true);
        TVPolyline2D b = RandomPolygon(random, centreB, sizeB, 3 + round % 7, true);
        // Nested rounds are multiples of 3 and so alternate between even and odd; swapping on odd
        // ones yields both -1 and 1.
        if (round % 2 == 1) std::swap(a, b);
        BoostPolygon pa = ToBoost(a);
        BoostPolygon pb = ToBoost(b);
        bg::correct(pa);
        bg::correct(pb);
        const double common = CommonArea(a, b);
        // Borderline contact: boundaries that come within 1e-3 without crossing, or a sliver of common area.
        const bg::model::linestring<BoostPoint> boundaryA(pa.outer().begin(), pa.outer().end());
        const bg::model::linestring<BoostPoint> boundaryB(pb.outer().begin(), pb.outer().end());
        if (!bg::intersects(boundaryA, boundaryB) && bg::distance(boundaryA, boundaryB) < 1e-3) continue;
        // A sliver would leave the answer to the tolerances. Exactly zero is kept, since it stands
        // for code 2.
        if (common > 0 && common < 1e-6) continue;
        // Partial overlap is what remains when neither outline holds the other and the common area
        // is not zero.
        int expected = 0;
        if (bg::within(pa, pb)) expected = -1;
        else if (bg::within(pb, pa)) expected = 1;
        else if (common == 0.0) expected = 2;
        const int actual = A::PolyContains(a, b, 1e-8, 1e-13);
        EXPECT_EQ(actual, expected) << round;
        ++counts[expected + 1];
    }
    // Counts compared pairs, not skipped ones: with 400 rounds each code must occur more than 10
    // times, or the agreement would say little about it.
    for (const int count : counts) EXPECT_GT(count, rounds / 40);
}

}  // namespace
}  // namespace vornalgo
