/*
 * Pins down the 2D segment class: measures, projections, relations with infinite lines and with
 * segments, clipping and text output, plus mirroring a point in a line. Much of the weight lies on
 * integer result codes and on which output arguments are written for each code, because callers
 * must know when an output holds a result. Outputs are therefore often preset to an unlikely value
 * and checked afterwards. Several methods answer similar questions with different codes,
 * tolerances or point orders, so one cannot be swapped for another without checking its cases
 * here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

// TVRect2D takes top, left, bottom, right; this helper reorders the more readable left, bottom,
// right, top, so the two must not be mixed up.
TVRect2D Box(double left, double bottom, double right, double top) { return TVRect2D(top, left, bottom, right); }

void ExpectNear(const TPoint2D& actual, const TPoint2D& expected, double tol = 1e-12) {
    EXPECT_NEAR(actual.X, expected.X, tol);
    EXPECT_NEAR(actual.Y, expected.Y, tol);
}

TEST(VLine2D, ConstructionMeasuresAndTransforms) {
    const TVLine2D fromPackage(Line2D({1, 2}, {4, 6}));
    EXPECT_EQ(fromPackage.StartPoint, TPoint2D(1, 2));
    EXPECT_EQ(fromPackage.EndPoint, TPoint2D(4, 6));
    EXPECT_EQ(fromPackage.Length(), 5.0);
    EXPECT_EQ(fromPackage.Vector(), TPoint2D(3, 4));
    EXPECT_EQ(fromPackage.Center(), TPoint2D(2.5, 4));
    // The ends run right to left here, and the box still comes out with left below right.
    EXPECT_EQ(TVLine2D({4, 0}, {1, 2}).BoundBox(), Box(1, 0, 4, 2));
    EXPECT_EQ(fromPackage.ReverseDirection(), TVLine2D({4, 6}, {1, 2}));
    EXPECT_EQ(fromPackage.Translate({1, 1}), TVLine2D({2, 3}, {5, 7}));
    // The turn is about the origin and counter-clockwise. The comparison needs a tolerance because
    // the cosine of the rounded kPi / 2 is not exactly zero.
    const TVLine2D turned = TVLine2D({1, 0}, {2, 0}).Rotate(kPi / 2);
    ExpectNear(turned.StartPoint, {0, 1}, 1e-15);
    ExpectNear(turned.EndPoint, {0, 2}, 1e-15);
    EXPECT_EQ(fromPackage.EvalPoint(0), fromPackage.StartPoint);
    EXPECT_EQ(fromPackage.EvalPoint(1), fromPackage.EndPoint);
    // Parameters outside 0 to 1 extrapolate: (1, 2) + 2 * (3, 4) = (7, 10).
    EXPECT_EQ(fromPackage.EvalPoint(2), TPoint2D(7, 10));

    EXPECT_EQ(TVLine2D({0, 0}, {2, 1}).Slope(), 0.5);
    // A vertical segment reports the large positive value 1.7e308 even when it runs downward, and
    // an X difference of 5e-7 already counts as vertical. A segment with no length gives 0
    // instead.
    EXPECT_EQ(TVLine2D({0, 0}, {0, -5}).Slope(), 1.7e308);
    EXPECT_EQ(TVLine2D({0, 0}, {5e-7, 5}).Slope(), 1.7e308);
    EXPECT_EQ(TVLine2D({0, 0}, {0, 0}).Slope(), 0.0);

    const TVLine2D base({0, 0}, {10, 0});
    // Stretch sets the length; it does not add to it. The flag picks the end that stays: true
    // holds the start, false the end. A negative length points the segment the other way, and a
    // segment without direction is returned unchanged.
    EXPECT_EQ(base.Stretch(1.0, true), TVLine2D({0, 0}, {1, 0}));
    EXPECT_EQ(base.Stretch(1.0, false), TVLine2D({9, 0}, {10, 0}));
    EXPECT_EQ(base.Stretch(-2.0, true), TVLine2D({0, 0}, {-2, 0}));
    EXPECT_EQ(TVLine2D({3, 3}, {3, 3}).Stretch(5.0, true), TVLine2D({3, 3}, {3, 3}));
    // BiStretch, by contrast, adds its amount at both ends, so the length goes from 10 to 12.
    EXPECT_EQ(base.BiStretch(1.0), TVLine2D({-1, 0}, {11, 0}));
    // A positive offset moves to the right of the direction of travel, which for a segment running
    // along +X means down.
    EXPECT_EQ(base.Offset(2), TVLine2D({0, -2}, {10, -2}));
    EXPECT_EQ(base.Offset(-2), TVLine2D({0, 2}, {10, 2}));
    EXPECT_EQ(base.Offset(1e-13), base);
    // The bisector starts at the middle, runs to the left of the direction and is as long as the
    // segment itself.
    EXPECT_EQ(TVLine2D({0, 0}, {2, 0}).PerpendicularBisector(), TVLine2D({1, 0}, {1, 2}));
}

TEST(VLine2D, ProjectionAndDistances) {
    const TVLine2D base({0, 0}, {4, 0});
    const TVLine2D point({1, 1}, {1, 1});
    // (6 * 4 + 3 * 0) / 16 = 1.5: the projection is not clamped to the segment. A segment without
    // length yields 0 instead of dividing by zero.
    EXPECT_EQ(base.CalcParamByPointProjection({6, 3}), 1.5);
    EXPECT_EQ(point.CalcParamByPointProjection({6, 3}), 0.0);
    EXPECT_EQ(TVLine2D({0, 0}, {1e-170, 0}).CalcParamByPointProjection({1, 1}), 0.0);  // squared length underflows
    EXPECT_EQ(point.SegmentDistanceTo({4, 5}), 5.0);
    EXPECT_EQ(point.LineDistanceTo({4, 5}), 5.0);
    double t = -1;
    // The raw projection 7 / 4 is clamped to 1, so the distance runs from (7, 4) to the end (4,
    // 0): sqrt(9 + 16) = 5. LineDistanceTo does not clamp and gives 4 for the same point.
    EXPECT_EQ(base.SegmentDistanceTo({7, 4}, t), 5.0);
    EXPECT_EQ(t, 1.0);
    EXPECT_EQ(base.SegmentDistanceTo({-3, -4}, t), 5.0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(base.SegmentDistanceTo({1, -3}, t), 3.0);
    EXPECT_EQ(t, 0.25);
    EXPECT_EQ(base.LineDistanceTo({7, 4}), 4.0);
    EXPECT_EQ(base.LineDistanceTo({8, 3}, t), 3.0);
    EXPECT_EQ(t, 2.0);
    // The tolerance also reaches past the ends: this point is 1e-7 beyond the segment.
    EXPECT_TRUE(base.IsPointOnSegLine({4 + 1e-7, 0}, 1e-6));
    EXPECT_FALSE(base.IsPointOnSegLine({2, 2e-6}, 1e-6));

    double dist = -1;
    TPoint2D nearest(-9, -9);
    // The comparison is strict, so a distance equal to the tolerance is a miss. The distance is
    // written even then, but the nearest point is not.
    EXPECT_FALSE(base.IsPointNearBySegment({2, 0.5}, 0.5, dist, nearest));  // exactly at the tolerance
    EXPECT_EQ(dist, 0.5);
    EXPECT_EQ(nearest, TPoint2D(-9, -9));
    EXPECT_TRUE(base.IsPointNearBySegment({1, 0.25}, 0.5, dist, nearest));
    EXPECT_EQ(nearest, TPoint2D(1, 0));
    // The point lies past the end, so the nearest point is (4, 0) and the distance is sqrt(0.09 +
    // 0.16) = 0.5.
    EXPECT_TRUE(base.IsPointNearBySegment({4.3, 0.4}, 1.0, dist, nearest));
    EXPECT_EQ(nearest, TPoint2D(4, 0));
    EXPECT_NEAR(dist, 0.5, 1e-15);
}

TEST(VLine2D, CoordinateSolvers) {
    const TVLine2D sloped({0, 0}, {2, 1});
    double y = -1, x = -1, t = -1;
    // The segment is treated as an infinite line: X = 6 lies at three times its length, giving t =
    // 3 and y = 3.
    EXPECT_TRUE(sloped.CalculateY(6, y, t));
    EXPECT_EQ(y, 3.0);
    EXPECT_EQ(t, 3.0);
    EXPECT_TRUE(sloped.CalculateX(-1, x, t));
    EXPECT_EQ(x, -2.0);
    EXPECT_EQ(t, -1.0);
    y = x = t = -7;
    // An X range of 5e-7 is too narrow to solve for Y. The call returns false and leaves both
    // outputs as they were, as does the horizontal case for X.
    EXPECT_FALSE(TVLine2D({5, 0}, {5 + 5e-7, 9}).CalculateY(1, y, t));
    EXPECT_FALSE(TVLine2D({0, 5}, {9, 5}).CalculateX(1, x, t));
    EXPECT_EQ(y, -7.0);
    EXPECT_EQ(x, -7.0);
    EXPECT_EQ(t, -7.0);

    // Only the Y of the given point is used here, and PointOfLineAtX likewise reads only X. The
    // last argument is the number of decimals used for rounding.
    EXPECT_EQ(sloped.PointOfLineAtY({9, 0.5}, t, 6), TPoint2D(1, 0.5));
    EXPECT_EQ(t, 0.5);
    EXPECT_EQ(sloped.PointOfLineAtX({1.5, 9}, t, 6), TPoint2D(1.5, 0.75));
    // A horizontal segment: its own Y, the X snapped to an end near the ends.
    const TVLine2D flat({0, 2}, {10, 2 + 1e-7});
    // The wanted Y = 7 cannot be reached on a horizontal segment, so the point's X is used
    // instead: 4 of 10 gives t = 0.4.
    EXPECT_EQ(flat.PointOfLineAtY({4, 7}, t, 6), TPoint2D(4, 2));
    EXPECT_EQ(t, 0.4);
    EXPECT_EQ(flat.PointOfLineAtY({1e-7, 7}, t, 6), TPoint2D(0, 2));  // offset rounds to 0 at 6 decimals
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(flat.PointOfLineAtY({10 + 1e-8, 7}, t, 6), TPoint2D(10, 2));
    EXPECT_EQ(t, 1.0);
    // Point and parameter part ways here: the point is snapped to the end, but t keeps 12 / 10 =
    // 1.2, so t still tells that the request lay outside.
    EXPECT_EQ(flat.PointOfLineAtY({12, 7}, t, 6), TPoint2D(10, 2));  // beyond the end: snapped too
    EXPECT_EQ(t, 1.2);
    const TVLine2D upright({3, 0}, {3, 8});
    EXPECT_EQ(upright.PointOfLineAtX({-5, 2}, t, 3), TPoint2D(3, 2));
    EXPECT_EQ(t, 0.25);
    // A length that rounds to 0 leaves nothing to divide by.
    t = -3;
    EXPECT_THROW((void)TVLine2D({0, 2}, {4e-7, 2}).PointOfLineAtY({1, 1}, t, 6), EFloatingPoint);
    EXPECT_THROW((void)TVLine2D({3, 0}, {3, 0}).PointOfLineAtX({3, 0}, t, 6), EFloatingPoint);
    EXPECT_EQ(t, -3.0);
}

TEST(VLine2D, InfiniteLineRelations) {
    const TVLine2D base({0, 0}, {10, 0});
    // Codes for infinite lines are 1 for crossing, 2 for the same line and 0 for parallel. The
    // next case gives 2 although the two segments are 10 apart, since only the lines through them
    // count.
    EXPECT_EQ(base.RelationWithLine(TVLine2D({5, -5}, {5, 5})), 1);
    EXPECT_EQ(base.RelationWithLine(TVLine2D({20, 0}, {30, 0})), 2);
    EXPECT_EQ(base.RelationWithLine(TVLine2D({20, 1e-8}, {30, 1e-8})), 2);  // raw cross product 1e-7
    EXPECT_EQ(base.RelationWithLine(TVLine2D({0, 1}, {10, 1})), 0);

    TPoint2D p(-9, -9);
    EXPECT_EQ(base.RelationWithLine(TVLine2D({3, -5}, {3, 5}), p, 1e-6, 1e-6), 1);
    EXPECT_EQ(p, TPoint2D(3, 0));
    p = {-9, -9};
    // The offset of 1e-7 lies within the distance tolerance, so the lines count as one. The point
    // is written only for a crossing, which the check on p after the next call confirms for both
    // other codes.
    EXPECT_EQ(base.RelationWithLine(TVLine2D({0, 1e-7}, {10, 1e-7}), p, 1e-6, 1e-6), 2);
    EXPECT_EQ(base.RelationWithLine(TVLine2D({0, 1}, {10, 1}), p, 1e-6, 1e-6), 0);
    EXPECT_EQ(p, TPoint2D(-9, -9));
    // An angle tolerance from 0.001 on is an angle: lines 0.01 rad apart count as parallel within 0.1 rad.
    const TVLine2D tilted({0, 0}, {10, 0.1});
    EXPECT_EQ(base.RelationWithLine(tilted, p, 0.1, 1e-6), 2);
    EXPECT_EQ(base.RelationWithLine(tilted, p, 0.001, 1e-6), 1);
    EXPECT_THROW((void)TVLine2D({1, 1}, {1, 1}).RelationWithLine(base, p, 1e-6, 1e-6), EFloatingPoint);

    // Here the receiver is bounded and the argument is infinite. Touching the segment's end counts
    // as a crossing.
    EXPECT_EQ(base.RelationSeglineWithLine(TVLine2D({10, -1}, {10, 1}), p), 1);
    EXPECT_EQ(p, TPoint2D(10, 0));
    EXPECT_EQ(base.RelationSeglineWithLine(TVLine2D({11, -1}, {11, 1}), p), 0);
    EXPECT_EQ(p, TPoint2D(11, 0));  // written all the same
    EXPECT_EQ(base.RelationSeglineWithLine(TVLine2D({-4, 0}, {-3, 0}), p), 2);

    // The codes differ from those above: 0 means crossing, 1 parallel and 2 the same line. Testing
    // this result for non-zero would mean the opposite of the same test on RelationWithLine.
    EXPECT_EQ(base.InternalCrossWithLine(TVLine2D({5, -5}, {5, 5}), p), 0);
    EXPECT_EQ(p, TPoint2D(5, 0));
    EXPECT_EQ(base.InternalCrossWithLine(TVLine2D({0, 1}, {10, 1}), p), 1);
    EXPECT_EQ(base.InternalCrossWithLine(TVLine2D({-3, 0}, {-1, 0}), p), 2);
    EXPECT_EQ(base.InternalCrossWithLine(TVLine2D({0, 0}, {10, 0.001}), p), 2);  // sine 1e-4: below 0.001
}

TEST(VLine2D, MirrorInALine) {
    ExpectNear(TPoint2DUtils::Mirror({1, 2}, {0, 0}, {5, 0}), {1, -2});
    // Mirroring in the line y = x swaps the coordinates.
    ExpectNear(TPoint2DUtils::Mirror({2, 0}, {0, 0}, {1, 1}), {0, 2});
    ExpectNear(TPoint2DUtils::Mirror({3, 3}, {0, 0}, {1, 1}), {3, 3});
    ExpectNear(TPoint2DUtils::Mirror({0, 0}, {1, 0}, {1, 7}), {2, 0});
    // Two equal points define no mirror line, so the call throws.
    EXPECT_THROW((void)TPoint2DUtils::Mirror({1, 2}, {3, 3}, {3, 3}), EFloatingPoint);
}

TEST(VLine2D, RelationWithSegLineCases) {
    // Relation is 0 for apart, 1 for a single contact and 2 for a shared stretch. The point p1 is
    // compared for 1 and 2 only, p2 for 2 only.
    struct Case {
        const char* name;
        TVLine2D self, line;
        double tol;
        int relation;
        TPoint2D p1, p2;
    };
    const TVLine2D base({0, 0}, {10, 0});
    // In the rows with a shared stretch, p1 has the smaller X whichever way the two segments run.
    // Collinear segments that share only an end give 1, not 2. A segment without length is treated
    // as a point: it gives 1 when it is within the tolerance of the other segment and 0 otherwise.
    const Case cases[] = {
        {"crossing", base, {{5, -5}, {5, 5}}, 1e-6, 1, {5, 0}, {}},
        {"touching end to end", base, {{10, 0}, {20, 0}}, 1e-6, 1, {10, 0}, {}},
        {"overlapping", base, {{2, 0}, {20, 0}}, 1e-6, 2, {2, 0}, {10, 0}},
        {"overlapping reversed", base, {{20, 0}, {2, 0}}, 1e-6, 2, {2, 0}, {10, 0}},
        {"parallel", base, {{0, 5}, {10, 5}}, 1e-6, 0, {}, {}},
        {"end within the tolerance", base, {{10, 0.0000005}, {10, 5}}, 1e-6, 1, {10, 0}, {}},
        {"inside the other", {{3, 0}, {1, 0}}, base, 1e-6, 2, {1, 0}, {3, 0}},
        {"holding the other", base, {{3, 0}, {1, 0}}, 1e-6, 2, {1, 0}, {3, 0}},
        {"collinear apart", base, {{11, 0}, {20, 0}}, 1e-6, 0, {}, {}},
        {"steep collinear", {{0, 0}, {1, 10}}, {{0.5, 5}, {2, 20}}, 1e-6, 2, {0.5, 5}, {1, 10}},
        {"T junction on the line", base, {{4, 3}, {4, 0}}, 1e-6, 1, {4, 0}, {}},
        {"crossing divided by distances", {{0, 0}, {4, 4}}, {{0, 3}, {3, 0}}, 1e-6, 1, {1.5, 1.5}, {}},
        {"beyond the end", base, {{10.5, -1}, {10.5, 1}}, 1e-6, 0, {}, {}},
        {"point on the segment", {{4, 1e-7}, {4, 1e-7}}, base, 1e-6, 1, {4, 1e-7}, {}},
        {"segment through a point", base, {{4, 1e-7}, {4, 1e-7}}, 1e-6, 1, {4, 1e-7}, {}},
        {"point off the segment", base, {{4, 1e-5}, {4, 1e-5}}, 1e-6, 0, {}, {}},
        {"two equal points", {{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}, 1e-6, 1, {1, 1}, {}},
        {"two points 2e-6 apart", {{1, 1}, {1, 1}}, {{1 + 2e-6, 1}, {1 + 2e-6, 1}}, 1e-6, 0, {}, {}},
        // Self's end lies within the tolerance of the line through the other, 100 beyond the other's end;
        // the other's end lies on Self and is the contact.
        {"nearly parallel, an end beyond the other", {{-800, 1000}, {3000, 1000}}, {{-1000, 1000.000003}, {2900, 1000}},
         1e-6, 1, {2900, 1000}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preset value shows whether an output was written: unless the relation is 2, p2 must
        // still hold it at the end.
        TPoint2D p1(-99, -99), p2(-99, -99);
        ASSERT_EQ(c.self.RelationWithSegLine(c.line, p1, p2, c.tol), c.relation);
        // The short overload takes no tolerance and must agree with the full one on each row.
        EXPECT_EQ(c.self.RelationWithSegLine(c.line), c.relation);
        if (c.relation >= 1) ExpectNear(p1, c.p1);
        if (c.relation == 2) ExpectNear(p2, c.p2);
        if (c.relation < 2) {
            EXPECT_EQ(p2, TPoint2D(-99, -99));
        }
    }
}

TEST(VLine2D, QuickSegmentTestAndCrossing) {
    const TVLine2D base({0, 0}, {10, 0});
    // The quick test uses the same three codes but returns no points; touching at an end counts as
    // 1.
    EXPECT_EQ(base.RelationWithSegLine2(TVLine2D({5, -5}, {5, 5})), 1);
    EXPECT_EQ(base.RelationWithSegLine2(TVLine2D({10, 0}, {10, 5})), 1);
    EXPECT_EQ(base.RelationWithSegLine2(TVLine2D({-5, 0}, {5, 0})), 2);
    EXPECT_EQ(base.RelationWithSegLine2(TVLine2D({11, 0}, {15, 0})), 0);
    EXPECT_EQ(base.RelationWithSegLine2(TVLine2D({2, 1}, {8, 3})), 0);
    // A point segment inside the other's box is collinear with nothing: it meets the segment only on it.
    const TVLine2D diagonal({0, 0}, {4, 4});
    EXPECT_EQ(TVLine2D({1, 3}, {1, 3}).RelationWithSegLine2(diagonal), 0);
    EXPECT_EQ(TVLine2D({1, 1}, {1, 1}).RelationWithSegLine2(diagonal), 1);

    TPoint2D p1(-9, -9), p2(-9, -9);
    // The shared stretch follows the direction of the argument: here it runs from -5 to 5 and
    // yields (0, 0) then (5, 0), while the next one runs from 12 down to 3 and yields (10, 0) then
    // (3, 0). RelationWithSegLine orders its points differently.
    EXPECT_EQ(base.CrossWithSegLine(TVLine2D({-5, 0}, {5, 0}), p1, p2), 2);
    EXPECT_EQ(p1, TPoint2D(0, 0));
    EXPECT_EQ(p2, TPoint2D(5, 0));
    EXPECT_EQ(base.CrossWithSegLine(TVLine2D({12, 0}, {3, 0}), p1, p2), 2);
    EXPECT_EQ(p1, TPoint2D(10, 0));
    EXPECT_EQ(p2, TPoint2D(3, 0));
    EXPECT_EQ(base.CrossWithSegLine(TVLine2D({3, -1}, {3, 1}), p1, p2), 1);
    EXPECT_EQ(p1, TPoint2D(3, 0));
    EXPECT_EQ(base.CrossWithSegLine(TVLine2D({3, 1}, {4, 2}), p1, p2), 0);
    // Nearly collinear: the quick test sees a touch, the lines are one within 0.001; the package's
    // intersection decides.
    EXPECT_EQ(base.CrossWithSegLine(TVLine2D({10, 0}, {20, 1e-11}), p1, p2), 1);
    // The contact is the shared end, even though the two directions differ by only 1e-12 rad.
    EXPECT_EQ(p1, TPoint2D(10, 0));
    EXPECT_EQ(TVLine2D({1, 1}, {1, 1}).CrossWithSegLine(diagonal, p1, p2), 1);
    EXPECT_EQ(p1, TPoint2D(1, 1));
    EXPECT_EQ(TVLine2D({1, 3}, {1, 3}).CrossWithSegLine(diagonal, p1, p2), 0);
}

TEST(VLine2D, ClipByARectangle) {
    const TVRect2D box = Box(0, 0, 10, 10);
    TVLine2D clipped;
    EXPECT_TRUE(TVLine2D({-5, 5}, {15, 5}).ClipBy(box, clipped));
    EXPECT_EQ(clipped, TVLine2D({0, 5}, {10, 5}));
    EXPECT_FALSE(TVLine2D({-5, 20}, {15, 20}).ClipBy(box, clipped));
    // The clipped piece keeps the original direction, so it starts at the top and ends at the
    // bottom.
    EXPECT_TRUE(TVLine2D({5, 15}, {5, -5}).ClipBy(box, clipped));
    EXPECT_EQ(clipped, TVLine2D({5, 10}, {5, 0}));
    // Only the end outside is moved; the one already inside stays as given.
    EXPECT_TRUE(TVLine2D({-5, -5}, {5, 5}).ClipBy(box, clipped));
    EXPECT_EQ(clipped, TVLine2D({0, 0}, {5, 5}));
    EXPECT_TRUE(TVLine2D({2, 3}, {4, 5}).ClipBy(box, clipped));
    EXPECT_EQ(clipped, TVLine2D({2, 3}, {4, 5}));
    // This segment follows y = x + 13, so it is at y = 13 when it reaches x = 0. Its bounding box
    // overlaps the rectangle, so comparing the boxes alone would wrongly accept it.
    EXPECT_FALSE(TVLine2D({-5, 8}, {8, 21}).ClipBy(box, clipped));  // passes by the corner
    EXPECT_TRUE(TVLine2D({3, 3}, {3, 3}).ClipBy(box, clipped));
    EXPECT_EQ(clipped, TVLine2D({3, 3}, {3, 3}));
    EXPECT_FALSE(TVLine2D({13, 3}, {13, 3}).ClipBy(box, clipped));
    EXPECT_TRUE(TVLine2D({-5, 10 + 5e-7}, {15, 10 + 5e-7}).ClipBy(box, clipped));  // along the top within 1e-6
    const TVLine2D anything({-1e6, 3}, {7, 1e9});
    // InvalidRect means no limit here, not an empty area: the segment comes back whole and the
    // call succeeds.
    EXPECT_TRUE(anything.ClipBy(TVRect2D::InvalidRect, clipped));
    EXPECT_EQ(clipped, anything);
}

TEST(VLine2D, OnBorderOfARectangle) {
    const TVRect2D box = Box(0, 0, 10, 10);
    struct Case {
        TVLine2D line;
        int side;
    };
    // The codes are 0 for top, 1 for left, 2 for bottom, 3 for right and -1 for none. Both ends
    // must lie on the same side and within its extent, so (0, 12) spoils a match on the left. A
    // segment without length gives left at the top left corner, but -1 in the middle of the top
    // side.
    const Case cases[] = {
        {{{0, 2}, {0, 8}}, 1},   {{{2, 10}, {8, 10}}, 0},  {{{2, 5}, {8, 5}}, -1},  {{{10, 8}, {10, 1}}, 3},
        {{{3, 0}, {9, 0}}, 2},   {{{0, 2}, {0, 12}}, -1},  {{{0, 0}, {10, 10}}, -1}, {{{0, 10}, {0, 10}}, 1},
        {{{5, 10}, {5, 10}}, -1}, {{{1e-7, 2}, {0, 8}}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line.OnBorder(box, 1e-6), c.side) << c.line.StartPoint.X << ", " << c.line.StartPoint.Y;
}

TEST(VLine2D, WriteToFile) {
    std::ostringstream text;
    // With the flag false the colour is dropped and two decimals are written, though the leading
    // space remains. With true the colour comes first and each coordinate gets 16 decimals.
    TVLine2D({0, 0}, {1, 2}).WriteToFile(text, "#000000", false);
    EXPECT_EQ(text.str(), " ((0.00, 0.00), (1.00, 2.00))");
    text.str("");
    TVLine2D({0.1, -2}, {1, 1.0 / 3}).WriteToFile(text, "#00FF00", true);
    EXPECT_EQ(text.str(), "#00FF00 ((0.1000000000000000, -2.0000000000000000), (1.0000000000000000, 0.3333333333333333))");
    std::ostringstream closed;
    // The stream is put into a failed state beforehand, so the write cannot succeed and must be
    // reported as an exception, not lost silently.
    closed.setstate(std::ios::failbit);
    EXPECT_THROW(TVLine2D().WriteToFile(closed, "", false), EInOutError);
}

}  // namespace
}  // namespace vornalgo
