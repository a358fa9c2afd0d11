/*
 * Pins down how circles and arcs meet each other and lines, first on whole circles and then on
 * arcs, whose crossings are checked against the circles' own. A crossing carries its point and one
 * parameter for either partner: a fraction of a turn on a circle, of the sweep on an arc and of
 * the length on a line. Fixed cases settle touching, coincidence and order, and random ones put
 * the reported points and parameters back into both curves. Further arc tests tie together the
 * different ways of building one arc.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "vornalgo/platform/Arc2D.h"
#include "vornalgo/platform/Circle2D.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

TEST(Circle2D, CircleCrossingsCountTangenciesAndCoincidence) {
    struct Case {
        const char* name;
        TCircle2D a, b;
        int count;
    };
    // Three is not a number of points but the answer for one and the same circle, also when centre
    // and radius differ by 5e-7. A gap of that size between touching circles still counts as one
    // contact.
    const Case cases[] = {
        {"coincident", {{1, 2}, 3}, {{1, 2}, 3}, 3},
        {"coincident within tolerance", {{1, 2}, 3}, {{1 + 5e-7, 2}, 3 - 5e-7}, 3},
        {"concentric", {{0, 0}, 1}, {{0, 0}, 2}, 0},
        {"apart", {{0, 0}, 1}, {{3, 0}, 1}, 0},
        {"touching outside", {{0, 0}, 1}, {{2, 0}, 1}, 1},
        {"touching outside within tolerance", {{0, 0}, 1}, {{2 + 5e-7, 0}, 1}, 1},
        {"touching inside", {{0, 0}, 2}, {{1, 0}, 1}, 1},
        {"inside apart", {{0, 0}, 3}, {{1, 0}, 1}, 0},
        {"two crossings", {{0, 0}, 1}, {{1, 0}, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The -9 marks show whether an output was written; the coincident answer must leave it
        // alone.
        TIntersectPoint2D ip1{-9, -9, {}}, ip2{-9, -9, {}};
        ASSERT_EQ(c.a.Intersect(c.b, ip1, ip2), c.count);
        if (c.count == 3) { EXPECT_EQ(ip1.Param1, -9.0); }
    }
    TIntersectPoint2D ip1, ip2;
    ASSERT_EQ(TCircle2D({0, 0}, 1).Intersect(TCircle2D({2, 0}, 1), ip1, ip2), 1);
    EXPECT_NEAR(ip1.Point.X, 1.0, 1e-15);
    EXPECT_NEAR(ip1.Point.Y, 0.0, 1e-15);
    ASSERT_EQ(TCircle2D({0, 0}, 1).Intersect(TCircle2D({1, 0}, 1), ip1, ip2), 2);
    EXPECT_LT(ip1.Param1, ip2.Param1);  // 60 degrees before 300 degrees
    EXPECT_NEAR(ip1.Param1, 1.0 / 6.0, 1e-15);
    // The second crossing is (0.5, -0.866). Seen from the centre (1, 0) it lies at 240 degrees,
    // hence 4/6, while the first circle sees it at 300 degrees.
    EXPECT_NEAR(ip2.Param2, 4.0 / 6.0, 1e-15);
}

TEST(Circle2D, RandomCrossingsLieOnBothCurves) {
    std::mt19937 random(99);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    std::uniform_real_distribution<double> radius(0.1, 80);
    int crossings = 0;
    for (int i = 0; i < 5000; ++i) {
        const TCircle2D a({coordinate(random), coordinate(random)}, radius(random));
        const TCircle2D b({coordinate(random), coordinate(random)}, radius(random));
        TIntersectPoint2D hits[2];
        const int count = a.Intersect(b, hits[0], hits[1]);
        const double d = a.Center.DistanceTo(b.Center);
        // Away from tangency the count follows from the distance of the centres.
        const bool crossing = d < a.Radius + b.Radius && d > std::fabs(a.Radius - b.Radius);
        // Near a tangency the tolerance decides the count, so it is compared with the plain
        // geometry only when the centres are more than 1e-3 from either touching distance.
        if (std::fabs(d - a.Radius - b.Radius) > 1e-3 && std::fabs(d - std::fabs(a.Radius - b.Radius)) > 1e-3) {
            EXPECT_EQ(count, crossing ? 2 : 0) << "case " << i;
        }
        // Coincident circles would answer 3, and there are two slots to read.
        for (int k = 0; k < std::min(count, 2); ++k) {
            EXPECT_NEAR(hits[k].Point.DistanceTo(a.Center), a.Radius, 1e-9) << "case " << i;
            EXPECT_NEAR(hits[k].Point.DistanceTo(b.Center), b.Radius, 1e-9) << "case " << i;
            EXPECT_LE(a.PointAtAngle(hits[k].Param1 * kTwoPi).DistanceTo(hits[k].Point), 1e-9);
            EXPECT_LE(b.PointAtAngle(hits[k].Param2 * kTwoPi).DistanceTo(hits[k].Point), 1e-9);
        }
        crossings += count;
    }
    EXPECT_GT(crossings, 2000);
}

TEST(Circle2D, LineCrossingsOfTheSupportingLine) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coordinate(-50, 50);
    for (int i = 0; i < 5000; ++i) {
        const TCircle2D circle({coordinate(random), coordinate(random)}, std::fabs(coordinate(random)) + 0.01);
        const TLine2D line({coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)});
        TIntersectPoint2D hits[2];
        const int count = circle.Intersect(line, hits[0], hits[1]);
        // Cross product over length is the centre's distance from the endless line, which does not
        // depend on where the segment stops.
        const double distance = std::fabs(line.GetDirection().CrossMul(circle.Center - line.StartPoint)) / line.Length();
        if (std::fabs(distance - circle.Radius) > 1e-6) { EXPECT_EQ(count, distance < circle.Radius ? 2 : 0); }
        for (int k = 0; k < count; ++k) {
            EXPECT_NEAR(hits[k].Point.DistanceTo(circle.Center), circle.Radius, 1e-9);
            EXPECT_LE(line.EvalPoint(hits[k].Param2).DistanceTo(hits[k].Point), 1e-9);
        }
        if (count == 2) { EXPECT_LT(hits[0].Param2, hits[1].Param2); }
    }
    // A tangent gives the foot of the perpendicular; parameters outside the segment are kept.
    TIntersectPoint2D ip1, ip2;
    // The line passes 5e-7 above the circle. The reported point is the one on the line, at x = 0,
    // which is two lengths before the start at x = 2.
    ASSERT_EQ(TCircle2D({0, 0}, 1).Intersect(TLine2D({2, 1 + 5e-7}, {3, 1 + 5e-7}), ip1, ip2), 1);
    EXPECT_EQ(ip1.Point, TPoint2D(0, 1 + 5e-7));
    EXPECT_EQ(ip1.Param2, -2.0);
    // A line without length acts as a point: on the circle it is one contact, at the centre none.
    EXPECT_EQ(TCircle2D({0, 0}, 1).Intersect(TLine2D({1, 0}, {1, 0}), ip1, ip2), 1);
    EXPECT_EQ(TCircle2D({0, 0}, 1).Intersect(TLine2D({0, 0}, {0, 0}), ip1, ip2), 0);
    EXPECT_EQ(TCircle2D({1, 2}, 3).GetBoundBox(), TRect2D(-2, -1, 4, 5));
}

TEST(Arc2D, ConstructionsAgreeOnEndsSweepAndBulge) {
    const TPoint2D start(3, 1), end(1, 3);
    // Bulge is the tangent of a quarter of the sweep, with the sign giving the direction: 1 is a
    // half circle, 0.2 about 45 degrees and 2.5 about 273 degrees counter-clockwise.
    for (double bulge : {0.2, 1.0, 2.5, -0.2, -1.0, -2.5}) {
        SCOPED_TRACE(bulge);
        const TArc2D arc = TArc2D::CreateBulge(start, end, bulge);
        EXPECT_FALSE(arc.IsLine);
        EXPECT_LE(arc.StartPoint().DistanceTo(start), 1e-14);
        EXPECT_LE(arc.EndPoint().DistanceTo(end), 1e-14);
        EXPECT_NEAR(arc.Bulge(), bulge, 1e-14);
        EXPECT_NEAR(arc.GetSweepAngle(), 4 * std::atan(bulge), 1e-15);
        EXPECT_GE(arc.StartAngle, 0.0);
        EXPECT_LT(arc.StartAngle, kTwoPi);
        const TArc2D again = TArc2D::CreateCenter(arc.Center, start, end, bulge > 0);
        EXPECT_NEAR(again.SweepAngle, arc.SweepAngle, 1e-13);
        EXPECT_NEAR(again.Radius, arc.Radius, 1e-13);
        EXPECT_NEAR(arc.CurveLength(), arc.Radius * std::fabs(arc.SweepAngle), 1e-15);
    }
    // The shorter arc for a positive radius, the longer one for a negative radius.
    const TArc2D shorter = TArc2D::CreateRadius({1, 0}, {0, 1}, 1.0, false);
    // Two circles of radius 1 pass through (1, 0) and (0, 1), centred on (0, 0) and (1, 1). The
    // radius's sign and the clockwise flag together choose between them: counter-clockwise, the
    // short arc takes the first and the long arc the second; clockwise, the short arc takes the
    // second.
    EXPECT_NEAR(shorter.SweepAngle, kPi / 2, 1e-14);
    EXPECT_LE(shorter.Center.DistanceTo({0, 0}), 1e-15);
    const TArc2D longer = TArc2D::CreateRadius({1, 0}, {0, 1}, -1.0, false);
    EXPECT_NEAR(longer.SweepAngle, 1.5 * kPi, 1e-14);
    EXPECT_LE(longer.Center.DistanceTo({1, 1}), 1e-15);
    const TArc2D clockwise = TArc2D::CreateRadius({1, 0}, {0, 1}, 1.0, true);
    EXPECT_NEAR(clockwise.SweepAngle, -kPi / 2, 1e-14);
    EXPECT_LE(clockwise.Center.DistanceTo({1, 1}), 1e-15);
    EXPECT_NEAR(TArc2D::CreateRadius({-1, 0}, {1, 0}, 0.1, true).Radius, 1.0, 1e-15);  // raised to half the chord
    // Whole circles and the straight form.
    EXPECT_NEAR(TArc2D::CreateCenter({0, 0}, {2, 0}, {5, 0}, false).SweepAngle, -kTwoPi, 0);
    // A zero bulge, equal ends or a centre on the start point define no circle, so these fall back
    // to the straight form instead of throwing.
    EXPECT_TRUE(TArc2D::CreateBulge(start, end, 0.0).IsLine);
    EXPECT_TRUE(TArc2D::CreateBulge(start, start, 1.0).IsLine);
    EXPECT_TRUE(TArc2D::CreateCenter(start, start, end, true).IsLine);
    const TArc2D straight = TArc2D::CreateLine(start, end);
    EXPECT_EQ(straight.StartPoint(), start);
    EXPECT_EQ(straight.EndPoint(), end);
    EXPECT_EQ(straight.Bulge(), 0.0);
    EXPECT_EQ(straight.GetSweepAngle(), 0.0);
    EXPECT_EQ(straight.EnvelopeLine(), TLine2D(start, end));
    EXPECT_EQ(TArc2D({0, 0}, 1, -kPi / 2, 1).StartAngle, 1.5 * kPi);
}

TEST(Arc2D, BoundBoxMatchesDenseSampling) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> angle(-7, 7);
    for (int i = 0; i < 300; ++i) {
        const TArc2D arc({1, -2}, 3, angle(random), angle(random));
        TRect2D sampled(arc.StartPoint(), arc.StartPoint());
        for (int k = 0; k <= 20000; ++k) {
            const TPoint2D p = TCircle2D(arc.Center, arc.Radius).PointAtAngle(arc.StartAngle + arc.SweepAngle * k / 20000.0);
            sampled = sampled.Union({p, p});
        }
        const TRect2D box = arc.GetBoundBox();
        // The box must hold the samples and must not be looser than they are. Steps of at most
        // 7/20000 radian miss a turning point by about 5e-8 at radius 3, well inside the 1e-6
        // allowed.
        EXPECT_TRUE(box.Contains(sampled, 1e-12)) << "case " << i;
        EXPECT_TRUE(sampled.Contains(box, 1e-6)) << "case " << i;
    }
}

TEST(Arc2D, IsOnAndEnvelopeLine) {
    const TArc2D arc({0, 0}, 2, 0, kPi / 2);  // (2, 0) to (0, 2)
    double param = -1;
    EXPECT_TRUE(arc.IsOn({std::sqrt(2.0), std::sqrt(2.0)}, DefTol, param));
    EXPECT_NEAR(param, 0.5, 1e-15);
    // A point just outside an end but within tolerance counts as that end, and its parameter is
    // held at 0 rather than going negative.
    EXPECT_TRUE(arc.IsOn({2, -1e-7}, DefTol, param));  // just before the start
    EXPECT_EQ(param, 0.0);
    EXPECT_FALSE(arc.IsOn({2, -1e-5}));
    EXPECT_FALSE(arc.IsOn({0, -2}));
    EXPECT_FALSE(arc.IsOn({1.9, 0.1}));
    EXPECT_TRUE(TArc2D({0, 0}, 2, 1, -kTwoPi).IsOn({0, -2}));
    // The envelope touches the arc at its middle and meets the end tangents.
    const TLine2D envelope = arc.EnvelopeLine();
    // The line's ends lie radius / cos(sweep / 4) from the centre: 2 / cos(22.5 degrees) = 2.165,
    // so it starts at (2, 0.828).
    EXPECT_NEAR(envelope.StartPoint.DistanceTo({0, 0}), 2 / std::cos(kPi / 8), 1e-14);
    EXPECT_NEAR(envelope.DistanceDirect({std::sqrt(2.0), std::sqrt(2.0)}), 0.0, 1e-14);
    EXPECT_NEAR(envelope.StartPoint.X, 2.0, 1e-14);  // on the tangent x = 2 at the start
    EXPECT_NEAR(envelope.EndPoint.Y, 2.0, 1e-14);    // on the tangent y = 2 at the end
    const TLine2D clockwise = TArc2D({0, 0}, 2, kPi / 2, -kPi / 2).EnvelopeLine();
    EXPECT_NEAR(clockwise.StartPoint.Y, 2.0, 1e-14);
    // Over a whole turn the tangent at the middle is parallel to those at the ends and never meets
    // them.
    EXPECT_THROW((void)TArc2D({0, 0}, 1, 0, kTwoPi).EnvelopeLine(), EGeometry);
}

TEST(Arc2D, LineCrossingsKeepOnlyPointsOnBothAndOrderAlongTheArc) {
    const TArc2D upper({0, 0}, 1, 0, kPi);  // upper half circle, counter-clockwise from (1, 0)
    TIntersectPoint2D ip1, ip2;
    // The segment meets (-0.866, 0.5) first, but results follow the arc from (1, 0): 30 of 180
    // degrees gives 1/6 and 150 gives 5/6.
    ASSERT_EQ(upper.Intersect(TLine2D({-2, 0.5}, {2, 0.5}), ip1, ip2), 2);
    EXPECT_NEAR(ip1.Point.X, std::sqrt(0.75), 1e-15);  // met first along the arc
    EXPECT_NEAR(ip1.Param1, 1.0 / 6.0, 1e-15);
    EXPECT_NEAR(ip2.Param1, 5.0 / 6.0, 1e-15);
    EXPECT_NEAR(ip1.Param2, (2 + std::sqrt(0.75)) / 4, 1e-15);
    EXPECT_EQ(upper.Intersect(TLine2D({-2, -0.5}, {2, -0.5}), ip1, ip2), 0);  // only the lower half crosses
    ASSERT_EQ(upper.Intersect(TLine2D({0, 0.5}, {2, 0.5}), ip1, ip2), 1);       // the segment holds one crossing
    EXPECT_NEAR(ip1.Param1, 1.0 / 6.0, 1e-15);
    // Ends that touch within tolerance where the circle's crossings lie off both curves.
    ASSERT_EQ(upper.Intersect(TLine2D({1 - 1e-7, -1}, {1 - 1e-7, -1e-7}), ip1, ip2), 1);
    // The circle's crossings with x = 1 - 1e-7 sit at y = +-4.5e-4, one past the segment's end and
    // the other before the arc's start. The two ends are still about 1.4e-7 apart, so they count
    // as a contact, and the arc's own end is the point reported.
    EXPECT_EQ(ip1.Point, TPoint2D(1, 0));
    EXPECT_EQ(ip1.Param1, 0.0);
    EXPECT_EQ(ip1.Param2, 1.0);
    EXPECT_EQ(upper.Intersect(TLine2D({1 - 1e-7, -1}, {1 - 1e-7, -3e-6}), ip1, ip2), 0);
    ASSERT_EQ(upper.Intersect(TLine2D({1 + 5e-7, 0}, {3, -1}), ip1, ip2), 1);  // a crossing just inside the tolerance
    EXPECT_NEAR(ip1.Param1, 0.0, 1e-6);
    EXPECT_EQ(ip1.Param2, 0.0);
    // A tangent at the top.
    ASSERT_EQ(upper.Intersect(TLine2D({-1, 1}, {1, 1}), ip1, ip2), 1);
    EXPECT_NEAR(ip1.Param1, 0.5, 1e-15);
    // The straight form and an arc: parameters stay in the callers' order.
    const TArc2D straight = TArc2D::CreateLine({0, -2}, {0, 2});
    ASSERT_EQ(straight.Intersect(upper, ip1, ip2), 1);
    // The straight form is the first operand, so Param1 is its 3/4 of the way from -2 to 2;
    // swapping the operands swaps the two values.
    EXPECT_NEAR(ip1.Param1, 0.75, 1e-15);
    EXPECT_NEAR(ip1.Param2, 0.5, 1e-15);
    ASSERT_EQ(upper.Intersect(straight, ip1, ip2), 1);
    EXPECT_NEAR(ip1.Param1, 0.5, 1e-15);
    EXPECT_NEAR(ip1.Param2, 0.75, 1e-15);
}

TEST(Arc2D, ArcCrossingsSubstituteBack) {
    std::mt19937 random(41);
    std::uniform_real_distribution<double> coordinate(-20, 20);
    std::uniform_real_distribution<double> angle(-kTwoPi, kTwoPi);
    int found = 0;
    for (int i = 0; i < 4000; ++i) {
        const TArc2D a({coordinate(random), coordinate(random)}, std::fabs(coordinate(random)) + 0.5, angle(random), angle(random));
        const TArc2D b({coordinate(random), coordinate(random)}, std::fabs(coordinate(random)) + 0.5, angle(random), angle(random));
        const TLine2D line({coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)});
        TIntersectPoint2D hits[2];
        const int arcs = a.Intersect(b, hits[0], hits[1]);
        for (int k = 0; k < arcs; ++k) {
            EXPECT_TRUE(a.IsOn(hits[k].Point, TGeTolerance(1e-9, 1e-9))) << "case " << i;
            EXPECT_TRUE(b.IsOn(hits[k].Point, TGeTolerance(1e-9, 1e-9))) << "case " << i;
            // Scaling the sweep by Param1 makes an arc that should end at the crossing, which ties
            // the parameter to the point.
            const TArc2D aAtParam(a.Center, a.Radius, a.StartAngle, a.SweepAngle * hits[k].Param1);
            EXPECT_LE(aAtParam.EndPoint().DistanceTo(hits[k].Point), 1e-9);
        }
        // Against the circles' own crossings, filtered by the sweeps, away from the arcs' ends.
        TIntersectPoint2D circle[2];
        const int circleCount = TCircle2D(a.Center, a.Radius).Intersect(TCircle2D(b.Center, b.Radius), circle[0], circle[1]);
        int expected = 0;
        // A single contact of the circles is a near tangency, where tiny errors change the count.
        bool ambiguous = circleCount == 1;
        for (int k = 0; k < circleCount && circleCount < 3; ++k) {
            const auto onArc = [&](const TArc2D& arc) {
                return arc.IsOn(circle[k].Point, TGeTolerance(1e-9, 1e-9)) || arc.IsOn(circle[k].Point, TGeTolerance(1e-4, 1e-4));
            };
            const bool strict = a.IsOn(circle[k].Point, TGeTolerance(1e-9, 1e-9)) && b.IsOn(circle[k].Point, TGeTolerance(1e-9, 1e-9));
            // A crossing near an arc's end is doubtful: the wide tolerance of 1e-4 accepts it and
            // the tight one of 1e-9 does not. Such cases are left out of the count below.
            if (strict != (onArc(a) && onArc(b))) ambiguous = true;
            expected += strict;
        }
        if (!ambiguous && circleCount < 3) { EXPECT_EQ(arcs, expected) << "case " << i; }
        found += arcs;

        const int lines = a.Intersect(line, hits[0], hits[1]);
        for (int k = 0; k < lines; ++k) {
            EXPECT_TRUE(a.IsOn(hits[k].Point, TGeTolerance(1e-9, 1e-9))) << "case " << i;
            EXPECT_TRUE(line.IsOn(hits[k].Point, TGeTolerance(1e-9, 1e-9))) << "case " << i;
            EXPECT_LE(line.EvalPoint(hits[k].Param2).DistanceTo(hits[k].Point), 1e-9);
        }
        if (lines == 2) { EXPECT_LE(hits[0].Param1, hits[1].Param1); }
        found += lines;
    }
    EXPECT_GT(found, 1000);
}

TEST(Arc2D, ArcsOnOneCircleGiveTheEndsOfTheirSharedStretch) {
    const TArc2D first({0, 0}, 1, 0, kPi);           // 0 to 180 degrees
    const TArc2D second({0, 0}, 1, kPi / 2, kPi);    // 90 to 270 degrees
    TIntersectPoint2D ip1, ip2;
    // The shared stretch runs from 90 to 180 degrees. It starts at 90/180 of the first arc and
    // ends 90/180 along the second.
    ASSERT_EQ(first.Intersect(second, ip1, ip2), 2);
    EXPECT_NEAR(ip1.Param1, 0.5, 1e-15);  // second's start
    EXPECT_NEAR(ip1.Param2, 0.0, 1e-15);
    EXPECT_NEAR(ip2.Param1, 1.0, 1e-15);  // first's end
    EXPECT_NEAR(ip2.Param2, 0.5, 1e-15);
    // Touching end to end, one of them clockwise.
    const TArc2D next({0, 0}, 1, 1.5 * kPi, -kPi / 2);  // 270 back to 180 degrees
    // The clockwise arc from 270 degrees ends at 180, so both arcs touch with their final ends and
    // both parameters are 1.
    ASSERT_EQ(first.Intersect(next, ip1, ip2), 1);
    EXPECT_NEAR(ip1.Point.X, -1.0, 1e-15);
    EXPECT_EQ(ip1.Param1, 1.0);
    EXPECT_EQ(ip1.Param2, 1.0);
    EXPECT_EQ(first.Intersect(TArc2D({0, 0}, 1, 1.2 * kPi, 0.5), ip1, ip2), 0);
}

}  // namespace
}  // namespace vornalgo
