/*
 * Checks TVPolyline2D on small shapes whose answers can be worked out by hand, and its centroid
 * and convex hull against Boost.Geometry on random polygons. Positions along a polyline are one
 * number: the whole part picks the segment and the fraction tells how far along it, so 1.5 is the
 * middle of the second segment. Two shapes recur, the closed unit square, where walks and
 * sub-curves may pass the start, and an open bent line, where they may not. Random shapes come
 * from generators with fixed seeds, so a failing trial can be repeated.
 */
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <cmath>
#include <limits>
#include <random>
#include <typeinfo>
#include <vector>

#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;
using Points = std::vector<TPoint2D>;

// The arguments are put into the constructor's own order, top, left, bottom, right; swapping them
// at a call site would still compile.
TVRect2D Box(double left, double bottom, double right, double top) { return TVRect2D(top, left, bottom, right); }

// The closed unit square, counter-clockwise.
TVPolyline2D UnitSquare() { return {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}; }

// The tolerance applies to X and Y separately, not to the distance between the points.
void ExpectPoint(const TPoint2D& actual, const TPoint2D& expected, double tol = 1e-12) {
    EXPECT_NEAR(actual.X, expected.X, tol);
    EXPECT_NEAR(actual.Y, expected.Y, tol);
}

// A star-shaped polygon around `centre`, counter-clockwise, not closed; radii in [1, 1 + spread).
Points StarPolygon(std::mt19937_64& random, int count, const TPoint2D& centre, double spread) {
    std::uniform_real_distribution<double> unit(0, 1);
    Points points;
    for (int i = 0; i < count; ++i) {
        // Each point stays within the first 0.8 of its own sector, so the angles strictly increase
        // and neighbours are at least 0.2 of a sector apart. With count 4, point 1 lies between 90
        // and 162 degrees.
        const double angle = kTwoPi * (i + 0.8 * unit(random)) / count;
        const double radius = 1 + spread * unit(random);
        points.push_back(centre + TPoint2D(std::cos(angle), std::sin(angle)) * radius);
    }
    return points;
}

TEST(VPolyline2D, ConstructionAndConversions) {
    const TVPolyline2D rect(Box(0, 0, 2, 1));
    // The points start at the right top corner, run counter-clockwise and repeat the first one,
    // which is why the checks below find the polyline closed and not clockwise.
    EXPECT_EQ(rect.Items(), (Points{{2, 1}, {0, 1}, {0, 0}, {2, 0}, {2, 1}}));
    EXPECT_TRUE(rect.IsClosed(1e-6));
    EXPECT_EQ(rect.Area(), 2.0);
    EXPECT_FALSE(rect.IsClockwise());
    EXPECT_TRUE(rect.IsRect(true));

    EXPECT_EQ(TVPolyline2D(TPoint2D(3, 4)).Items(), (Points{{3, 4}}));
    EXPECT_EQ(TVPolyline2D(TVLine2D({1, 2}, {3, 4})).Items(), (Points{{1, 2}, {3, 4}}));
    EXPECT_EQ(TVPolyline2D(Points{{1, 2}, {5, 6}}).Items(), (Points{{1, 2}, {5, 6}}));
    EXPECT_EQ(TVPolyline2D(TList<TPoint2D>({{7, 8}})).Items(), (Points{{7, 8}}));
    TVPolyline2D assigned{{9, 9}};
    assigned.Assign({{1, 1}, {2, 2}});
    EXPECT_EQ(assigned.Items(), (Points{{1, 1}, {2, 2}}));
    EXPECT_EQ(assigned.ToTDynPoints2D(), assigned.Items());
    EXPECT_EQ(assigned.ToTPoint2DList().Items(), assigned.Items());

    // Both products lie half-way and go to the even neighbour; the way back divides.
    const TPath path = TVPolyline2D(TPoint2D(0.25, 1.25)).ToPath(2);
    EXPECT_EQ(path, (TPath{{0, 2}}));
    // Rounding is not undone on the way back: 0.25 became 0 and 1.25 became 2, and dividing by 2
    // gives 0 and 1.
    EXPECT_EQ(TVPolyline2D(path, 2).Items(), (Points{{0, 1}}));
    // The products are 12345.6, -0.75, -2.5 and 300000. The half-way value -2.5 goes to the even
    // -2, while -0.75 goes to the nearest integer, -1.
    EXPECT_EQ(TVPolyline2D({{0.123456, -7.5e-6}, {-2.5e-5, 3}}).ToPath(1e5), (TPath{{12346, -1}, {-2, 300000}}));
    // NaN has no integer to round to, so the conversion must raise an error instead of storing an
    // arbitrary coordinate.
    EXPECT_THROW((void)TVPolyline2D(TPoint2D(std::nan(""), 0)).ToPath(1e5), EConvertError);
    // A rate of 0 or NaN would give infinite or NaN points: refused as the division would fail.
    for (const TPath& badPath : {path, TPath{{0, 0}}, TPath{}}) {
        // The empty path is refused as well, so the rate has to be checked before the points are
        // looped over, not when the first division happens.
        ExpectFailure<EFloatingPoint>([&] { TVPolyline2D(badPath, 0.0); }, "Floating point division by zero");
        ExpectFailure<EFloatingPoint>([&] { TVPolyline2D(badPath, std::nan("")); }, "Invalid floating point operation");
    }

    // The separator follows the last point too, so text built from several polylines needs no
    // extra comma between them.
    EXPECT_EQ(TVPolyline2D({{1, 2}, {-0.5, 0}}).ToString(),
              "(1.0000000000000000, 2.0000000000000000), (-0.5000000000000000, 0.0000000000000000), ");
    EXPECT_EQ(TVPolyline2D().ToString(), "");

    // Clone keeps the class.
    const std::unique_ptr<IVGeometry2D> copy = rect.Clone();
    // typeid on a dereferenced polymorphic pointer gives the class of the object itself, so a
    // clone cut down to a base class would show here.
    EXPECT_EQ(typeid(*copy), typeid(TVPolyline2D));
    EXPECT_EQ(dynamic_cast<TVPolyline2D&>(*copy).Items(), rect.Items());
}

TEST(VPolyline2D, SegmentsAndEquality) {
    const TVPolyline2D square = UnitSquare();
    EXPECT_EQ(square.Line(3), TVLine2D({0, 1}, {0, 0}));
    // Segment i runs from point i to point i + 1. Five points give segments 0 to 3, so 4 is
    // refused although it is a valid point index.
    for (const int bad : {-1, 4}) ExpectFailure<Exception>([&] { (void)square.Line(bad); }, "[Error] TVPolyline2D.Line: 下标越界");

    // One vertex is off by 1e-7, which lies between the two tolerances tried below: equal at 1e-6,
    // different at 1e-8.
    const TVPolyline2D nearly{{0, 0}, {1, 1e-7}, {1, 1}, {0, 1}, {0, 0}};
    EXPECT_TRUE(square.IsEqualTo(nearly, 1e-6));
    EXPECT_FALSE(square.IsEqualTo(nearly, 1e-8));
    EXPECT_FALSE(square.IsEqualTo(TVPolyline2D{{0, 0}, {1, 0}}, 1e-6));
    EXPECT_TRUE(TVPolyline2D().IsEqualTo(TVPolyline2D(), 0));
    TVPolyline2D reversed = nearly;
    reversed.Reverse();
    // The argument is compared as read from its last point to its first, so reversing a near copy
    // makes it match. The square itself fails, because backwards it visits (0, 1) where (1, 0) is
    // wanted.
    EXPECT_TRUE(square.IsEqualToReverse(reversed, 1e-6));
    EXPECT_FALSE(square.IsEqualToReverse(square, 1e-6));

    EXPECT_FALSE(TVPolyline2D().IsClosed(1));
    // A single point is its own first and last point, so its gap is 0 and passes even a tolerance
    // of 0. An empty polyline has no ends to compare and counts as open.
    EXPECT_TRUE(TVPolyline2D(TPoint2D(1, 1)).IsClosed(0));
    EXPECT_FALSE(TVPolyline2D({{0, 0}, {1e-5, 0}}).IsClosed(1e-6));
}

TEST(VPolyline2D, SubCurve) {
    const TVPolyline2D square = UnitSquare();
    // Across the start of a closed polyline.
    EXPECT_EQ(square.SubCurve(2.5, 0.5)->Items(), (Points{{0.5, 1}, {0, 1}, {0, 0}, {0.5, 0}}));
    EXPECT_EQ(square.SubCurve(0.5, 2.5)->Items(), (Points{{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}}));
    // Equal positions give one point, not a full lap and not a pair of equal points.
    EXPECT_EQ(square.SubCurve(1, 1)->Items(), (Points{{1, 0}}));
    // When both ends fall on vertices, each vertex appears once; an end point must not be added
    // again beside the vertex it coincides with.
    EXPECT_EQ(square.SubCurve(1, 3)->Items(), (Points{{1, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(typeid(*square.SubCurve(0, 4)), typeid(TVPolyline2D));

    // Two segments allow positions 0 to 2. With the ends apart there is no way across the start,
    // so a range running backwards is an error here, while the same order on the square wraps.
    const TVPolyline2D open{{0, 0}, {2, 0}, {2, 2}};
    EXPECT_EQ(open.SubCurve(0.5, 1.5)->Items(), (Points{{1, 0}, {2, 0}, {2, 1}}));
    ExpectFailure<EParamError>([&] { (void)open.SubCurve(2, 1); }, "[Error] TVPolyline2D.SubCurve: ParamTo < ParamFrom");
    // A position past the end, one before the start and a NaN share one message, different from
    // that for a reversed range. NaN fails ordinary comparisons, so a range check has to be
    // written to catch it.
    for (const auto& [from, to] : {std::pair{0.0, 2.5}, {-0.5, 1.0}, {0.0, std::nan("")}})
        ExpectFailure<EParamError>([&] { (void)open.SubCurve(from, to); }, "[Error] TVPolyline2D.SubCurve: 参数错误");
    ExpectFailure<EParamError>([] { (void)TVPolyline2D().SubCurve(0, 0); }, "[Error] TVPolyline2D.SubCurve: 参数错误");
}

TEST(VPolyline2D, PointsAndChordsAtPositions) {
    const TVPolyline2D open{{0, 0}, {2, 0}, {2, 2}};
    EXPECT_EQ(open.CalcPointByParam(1.5), TPoint2D(2, 1));
    EXPECT_EQ(open.CalcPointByParam(2), TPoint2D(2, 2));
    // Positions outside 0 to 2, however slightly, are not clamped to the nearer end: they give (0,
    // 0) without an error, so a caller has to check the range itself.
    for (const double outside : {2.0000001, -0.1, std::nan("")}) EXPECT_EQ(open.CalcPointByParam(outside), TPoint2D(0, 0));
    EXPECT_EQ(TVPolyline2D().CalcPointByParam(0), TPoint2D(0, 0));

    // An open polyline has nothing before its start or after its end, and the missing side is
    // reported as a zero vector.
    EXPECT_EQ(open.CalcLeftDerivative(0), TPoint2D(0, 0));
    EXPECT_EQ(open.CalcRightDerivative(2), TPoint2D(0, 0));
    EXPECT_EQ(open.CalcLeftDerivative(1), TPoint2D(2, 0));   // the whole incoming side
    EXPECT_EQ(open.CalcRightDerivative(1), TPoint2D(0, 2));  // the whole outgoing side
    // Between vertices the two results are the parts of the segment before and after the position,
    // not unit directions: 0.25 of the side (2, 0) is (0.5, 0) and the rest is (1.5, 0). Together
    // they make up the whole side.
    ExpectPoint(open.CalcLeftDerivative(0.25), {0.5, 0});
    ExpectPoint(open.CalcRightDerivative(0.25), {1.5, 0});

    const TVPolyline2D square = UnitSquare();
    EXPECT_EQ(square.CalcLeftDerivative(0), TPoint2D(0, -1));  // across the closing side
    // Position 4 is the closing point, the same place as position 0, so the side that leaves it is
    // the first one.
    EXPECT_EQ(square.CalcRightDerivative(4), TPoint2D(1, 0));
    TPoint2D left;
    TPoint2D right;
    square.CalcDerivative(2, left, right);
    EXPECT_EQ(left, TPoint2D(0, 1));
    EXPECT_EQ(right, TPoint2D(-1, 0));
    EXPECT_EQ(TVPolyline2D(TPoint2D(1, 1)).CalcLeftDerivative(0), TPoint2D(0, 0));
}

TEST(VPolyline2D, PositionsOfPoints) {
    const TVPolyline2D open{{0, 0}, {2, 0}, {2, 2}};
    // The second argument is the search radius, and 1.7e308 makes it practically unlimited. The
    // point drops onto (1.5, 0), three quarters along the first side.
    EXPECT_DOUBLE_EQ(open.CalcParamByPoint({1.5, 0.1}, 1.7e308), 0.75);
    EXPECT_DOUBLE_EQ(open.CalcParamByPoint({2.5, 1}, 1.7e308), 1.5);
    // The miss is reported as 0, which is also the position of the first vertex, so the result
    // alone can't tell a miss from a hit there. CalcFirstParamByPoint reports a miss as -1
    // instead.
    EXPECT_EQ(open.CalcParamByPoint({5, 5}, 0.5), 0.0);  // nothing within the radius
    // (1, 1) is as near to both segments: the lower one wins.
    EXPECT_DOUBLE_EQ(open.CalcParamByPoint({1, 1}, 1.7e308), 0.5);
    // The middle segment has length 0, and projecting onto it must not divide by that length. The
    // first and last segments are both 0.5 away, and the lower position is taken.
    EXPECT_DOUBLE_EQ(TVPolyline2D({{0, 0}, {1, 0}, {1, 0}, {0, 0}}).CalcParamByPoint({0.5, 0.5}, 1.7e308), 0.5);

    EXPECT_DOUBLE_EQ(open.CalcFirstParamByPoint({2, 1}, 1e-6), 1.5);
    // The point lies on the second segment, but the end of the first is 1e-7 away, within the 1e-6
    // tolerance, so the search stops there with position 1.
    EXPECT_DOUBLE_EQ(open.CalcFirstParamByPoint({2, 0.0000001}, 1e-6), 1.0);  // the first segment comes first
    EXPECT_EQ(open.CalcFirstParamByPoint({1, 1}, 0.5), -1.0);

    TPoint2D nearest(9, 9);
    EXPECT_DOUBLE_EQ(open.DistTo({3, 1}, nearest), 1.0);
    EXPECT_EQ(nearest, TPoint2D(2, 1));
    EXPECT_DOUBLE_EQ(TVPolyline2D(TPoint2D(1, 1)).DistTo({4, 5}, nearest), 5.0);
    EXPECT_EQ(nearest, TPoint2D(1, 1));
    nearest = {9, 9};
    // With no points the distance stays at the huge 1.7e308 and the output point is left alone, so
    // its value has meaning only after checking that the polyline has points.
    EXPECT_EQ(TVPolyline2D().DistTo({0, 0}, nearest), 1.7e308);
    EXPECT_EQ(nearest, TPoint2D(9, 9));
}

TEST(VPolyline2D, LengthsAndWalks) {
    const TVPolyline2D square = UnitSquare();
    EXPECT_EQ(square.TotalLength(), 4.0);
    EXPECT_EQ(TVPolyline2D(TPoint2D(1, 1)).TotalLength(), 0.0);
    EXPECT_EQ(square.RangeLength(1, 3), 2.0);
    EXPECT_EQ(square.RangeLength(3, 1), 2.0);  // across the start: 3, 4, (4 to 0 has length 0), 0, 1
    EXPECT_EQ(square.RangeLength(2, 2), 0.0);
    EXPECT_EQ(square.RangeLength(0, 4), 4.0);
    const TVPolyline2D open{{0, 0}, {1, 0}, {1, 2}};
    // On an open polyline a range running backwards has length 0, whereas on the closed square the
    // same order goes round across the start.
    EXPECT_EQ(open.RangeLength(2, 0), 0.0);
    EXPECT_EQ(open.RangeLength(0, 2), 3.0);
    // An end outside the polyline used to walk for ever.
    for (const auto& [start, end] : {std::pair{0, 3}, {-1, 1}, {0, -1}, {5, 5}})
        ExpectFailure<EParamError>([&] { (void)open.RangeLength(start, end); }, "[Error] TVPolyline2D.RangeLength: 下标越界");

    double param = -1;
    TPoint2D pos;
    ASSERT_TRUE(square.CalcTravelPos(0, 5, param, pos));  // once round, then one more side
    EXPECT_DOUBLE_EQ(param, 1.0);
    EXPECT_EQ(pos, TPoint2D(1, 0));
    ASSERT_TRUE(square.CalcTravelPos(2, 0.5, param, pos));
    EXPECT_DOUBLE_EQ(param, 2.5);
    // The first side uses up 1 of the distance 2, and the remaining 1 is half of the second side,
    // whose length is 2, hence 1.5.
    ASSERT_TRUE(open.CalcTravelPos(0, 2, param, pos));
    EXPECT_DOUBLE_EQ(param, 1.5);
    EXPECT_EQ(pos, TPoint2D(1, 1));
    // A walk to the end of an open polyline, or within 1e-6 of it, stops on the last vertex.
    for (const auto& [start, distance] : {std::pair{0, 3.0}, {0, 3.0 - 5e-7}, {0, 3.0 + 5e-7}, {2, 0.0}, {1, 2.0}}) {
        // Reset before each walk, so that a call returning true without writing a position can't
        // pass on the result of the walk before.
        param = -1;
        ASSERT_TRUE(open.CalcTravelPos(start, distance, param, pos)) << start << " " << distance;
        EXPECT_EQ(param, 2.0);
        EXPECT_EQ(pos, TPoint2D(1, 2));
    }
    EXPECT_FALSE(open.CalcTravelPos(0, 3.0 + 2e-6, param, pos));
    EXPECT_FALSE(open.CalcTravelPos(0, 3.5, param, pos));  // beyond the end of an open polyline
    EXPECT_FALSE(open.CalcTravelPos(0, -0.1, param, pos));
    EXPECT_FALSE(TVPolyline2D(TPoint2D(1, 1)).CalcTravelPos(0, 0, param, pos));
    // The whole polyline is 2e-7 long and gives no position, even for a distance that lies within
    // it.
    EXPECT_FALSE(TVPolyline2D({{0, 0}, {1e-7, 0}, {2e-7, 0}}).CalcTravelPos(0, 1e-7, param, pos));
    // A start index outside the points is an error, while a distance that can't be walked just
    // returns false.
    ExpectFailure<EParamError>([&] { (void)open.CalcTravelPos(3, 1, param, pos); }, "[Error] TVPolyline2D.CalcTravelPos: 下标越界");

    // Distances without end: not finite ones give no position, huge finite ones take whole laps at once.
    param = -1;
    for (const double endless : {std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_FALSE(square.CalcTravelPos(0, endless, param, pos));
    // The failed walks must leave the output as it was.
    EXPECT_EQ(param, -1);
    // At 1e300 neighbouring doubles are far more than a lap apart, so where the walk ends is
    // arbitrary; the test asks for a position on the square and for the call to end.
    ASSERT_TRUE(square.CalcTravelPos(0, 1e300, param, pos));
    EXPECT_GE(param, 0.0);
    EXPECT_LE(param, 4.0);
    // A million laps of length 4 cancel out, leaving 0.5 past vertex 1.
    ASSERT_TRUE(square.CalcTravelPos(1, 4e6 + 0.5, param, pos));
    EXPECT_NEAR(param, 1.5, 1e-9);
}

TEST(VPolyline2D, RectanglesAndConvexity) {
    EXPECT_TRUE(UnitSquare().IsRect(true));
    // The closing side may be left out, and either direction of travel is accepted.
    EXPECT_TRUE(TVPolyline2D({{0, 0}, {0, 1}, {1, 1}, {1, 0}}).IsRect(true));  // four points, clockwise
    TVPolyline2D turned = UnitSquare();
    turned.Rotate(0.3);
    // The flag asks for sides parallel to the axes. A turned square is still a rectangle, so it
    // passes without the flag and fails with it.
    EXPECT_TRUE(turned.IsRect(false));
    EXPECT_FALSE(turned.IsRect(true));
    EXPECT_TRUE(TVPolyline2D({{0, 0}, {3, 0}, {3, 1}, {0, 1}, {0, 0}}).IsRect(true));  // lengths are not compared
    EXPECT_FALSE(TVPolyline2D({{0, 0}, {2, 0}, {3, 1}, {0, 1}, {0, 0}}).IsRect(false));
    EXPECT_FALSE(TVPolyline2D({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5}}).IsRect(false));  // five points, open
    EXPECT_FALSE(TVPolyline2D({{0, 0}, {1, 0}, {1, 1}}).IsRect(false));

    EXPECT_TRUE(UnitSquare().IsConvexPolygon());
    EXPECT_TRUE(TVPolyline2D({{0, 0}, {1, 0}, {1, 1}, {0, 1}}).IsConvexPolygon());  // closed implicitly
    // The notch at (1, 1) turns right while the other corners turn left, and this change of side
    // makes the shape concave.
    const TVPolyline2D arrow{{0, 0}, {2, 1}, {0, 2}, {1, 1}, {0, 0}};
    EXPECT_FALSE(arrow.IsConvexPolygon());
    // Points on one line pass as long as three differ. The next case repeats its first point,
    // which leaves two distinct ones, too few for a polygon.
    EXPECT_TRUE(TVPolyline2D({{0, 0}, {1, 0}, {2, 0}}).IsConvexPolygon());
    EXPECT_FALSE(TVPolyline2D({{0, 0}, {1, 0}, {0, 0}}).IsConvexPolygon());
    EXPECT_FALSE(TVPolyline2D({{0, 0}, {1, 0}}).IsConvexPolygon());
    // Turns one way only, but winds twice round: the direction changes give it away.
    TVPolyline2D twice;
    // Each step is 144 degrees, so the chords draw a five-pointed star and every turn is to the
    // left by the same angle. A test of turn signs alone would call it convex.
    for (int i = 0; i <= 10; ++i) twice.Add({std::cos(i * 4 * kPi / 5), std::sin(i * 4 * kPi / 5)});
    EXPECT_FALSE(twice.IsConvexPolygon());
}

TEST(VPolyline2D, Centroid) {
    ExpectPoint(UnitSquare().Gravity(), {0.5, 0.5});
    ExpectPoint(TVPolyline2D({{0, 0}, {0, 1}, {1, 1}, {1, 0}}).Gravity(), {0.5, 0.5});
    // Collinear points: the centre of their box.
    EXPECT_EQ(TVPolyline2D({{0, 0}, {1, 1}, {4, 4}}).Gravity(), TPoint2D(2, 2));
    EXPECT_THROW((void)TVPolyline2D().Gravity(), ERangeError);

    namespace bg = boost::geometry;
    using BoostPoint = bg::model::d2::point_xy<double>;
    std::mt19937_64 random(5);
    for (int trial = 0; trial < 100; ++trial) {
        // Sizes run from 3 to 32 points, and the centre moves away from the origin in X, so an
        // error that depends on the offset would show.
        const Points points = StarPolygon(random, 3 + trial % 30, {trial * 10.0, -3.0}, 4);
        // The two false arguments declare a counter-clockwise ring without a repeated first point,
        // matching what StarPolygon returns.
        bg::model::ring<BoostPoint, false, false> ring;
        for (const TPoint2D& p : points) ring.push_back({p.X, p.Y});
        BoostPoint expected(0, 0);
        bg::centroid(ring, expected);
        ExpectPoint(TVPolyline2D(points).Gravity(), {expected.x(), expected.y()}, 1e-9);
    }
}

TEST(VPolyline2D, ConvexHullIds) {
    TList<int> ids;
    TVPolyline2D notched{{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}, {0, 0}};
    notched.ConvexHull(ids);
    // Point 3 is the notch and drops out. The hull is closed by repeating index 0, not by naming
    // the polyline's own closing point, index 5.
    EXPECT_EQ(ids.Items(), (std::vector<int>{0, 1, 2, 4, 0}));

    // The first three points are collinear: P[1] is read nudged inside, and the polyline stays as it was.
    const TVPolyline2D collinearStart{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    const TVPolyline2D before = collinearStart;
    ids.Clear();
    collinearStart.ConvexHull(ids);
    EXPECT_EQ(ids.Items(), (std::vector<int>{0, 2, 3, 4, 0}));
    EXPECT_EQ(collinearStart.Items(), before.Items());

    // Clockwise input keeps its orientation; fewer than three points give nothing.
    ids.Clear();
    TVPolyline2D({{0, 0}, {0, 2}, {1, 1}, {2, 2}, {2, 0}}).ConvexHull(ids);
    EXPECT_EQ(ids.Items(), (std::vector<int>{0, 1, 3, 4, 0}));
    ids.Clear();
    // Without the repeated end two distinct points remain, too few for a hull.
    TVPolyline2D({{0, 0}, {1, 0}, {0, 0}}).ConvexHull(ids);
    EXPECT_TRUE(ids.IsEmpty());
    ids.Add(7);
    // The id version insists on an empty list, which is why the list is cleared between calls; the
    // version that returns points appends instead.
    ExpectFailure<EParamError>([&] { notched.ConvexHull(ids); }, "[Error] TVPolyline2D.ConvexHull: 参数错误");
}

TEST(VPolyline2D, ConvexHullPoints) {
    TVPolyline2D hull{{9, 9}};  // appended to, not cleared
    TVPolyline2D({{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}, {0, 0}}).ConvexHull(hull);
    EXPECT_EQ(hull.Items(), (Points{{9, 9}, {0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}));

    // A hull vertex at index 1 carries the nudge: here the first three points run along the hull's edge.
    const TVPolyline2D collinearStart{{0, 2}, {0, 1}, {0, 0}, {2, 0}, {2, 2}};
    TVPolyline2D nudged;
    collinearStart.ConvexHull(nudged);
    ASSERT_EQ(nudged.Count(), 6);
    // The nudge is -0.00001 in X and +0.000011 in Y. On this left edge it moves (0, 1) out of the
    // square, so the point stays in the hull with its shifted coordinates, while the source keeps
    // the exact ones.
    ExpectPoint(nudged[1], {-0.00001, 1.000011});
    EXPECT_EQ(collinearStart[1], TPoint2D(0, 1));

    // Degenerate input ends and gives a subset of the points.
    for (const TVPolyline2D& odd : {TVPolyline2D{{0, 0}, {0, 0}, {0, 0}, {0, 0}}, TVPolyline2D{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}},
                                    TVPolyline2D{{0, 0}, {2, 2}, {2, 0}, {0, 2}, {1, 3}, {1, -3}}}) {
        TVPolyline2D some;
        odd.ConvexHull(some);
        // The extra one allows for the repeated first point that closes the hull.
        EXPECT_LE(some.Count(), odd.Count() + 1);
    }
}

TEST(VPolyline2D, ConvexHullAgreesWithBoostGeometry) {
    namespace bg = boost::geometry;
    using BoostPoint = bg::model::d2::point_xy<double>;
    std::mt19937_64 random(23);
    for (int trial = 0; trial < 200; ++trial) {
        // Even trials use radii from 1 to 3, which makes deep notches; odd ones stay within 0.05
        // of a circle, so many of the points belong to the hull.
        const Points points = StarPolygon(random, 3 + trial % 40, {0, 0}, trial % 2 == 0 ? 2.0 : 0.05);
        bg::model::multi_point<BoostPoint> cloud;
        for (const TPoint2D& p : points) cloud.push_back({p.X, p.Y});
        bg::model::ring<BoostPoint, false, false> expected;
        bg::convex_hull(cloud, expected);
        TVPolyline2D polygon(points);
        polygon.ConnectHeadTail();
        TVPolyline2D hull;
        polygon.ConvexHull(hull);
        // The Boost ring is declared open, while this hull repeats its first point, hence one
        // more.
        ASSERT_EQ(static_cast<std::size_t>(hull.Count()), expected.size() + 1) << "trial " << trial;
        EXPECT_NEAR(hull.Area(), bg::area(expected), 1e-9) << "trial " << trial;
        EXPECT_EQ(hull.First(), hull.Last());
    }
}

}  // namespace
}  // namespace vornalgo
