/*
 * Exercises one segment type that can be a line, an arc or a cubic Bezier, chosen by SegType, over
 * the same four points and a bulge. The three constants below are shared, immutable inputs for
 * most tests, so changing a coordinate moves expected numbers in many places. Expected values come
 * from hand-worked geometry, from dense sampling of the curve, or from a second route such as
 * applying Reverse twice. Failures are checked by exception class, and in most cases by message
 * text as well, so rewording a message breaks tests here. Crossing results are appended to lists
 * supplied by the caller, which is why some tests clear those lists and others count what has
 * piled up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ExpectFailure.h"
#include "tests/support/ExpectNear.h"
#include "vornalgo/algorithms/TaloType/curves/LABSegline.h"
#include "vornalgo/algorithms/TaloType/values/VPoint2DList.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeCurve2D.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;
using testing::ExpectNear;

// The counter-clockwise half circle from (1, 0) to (-1, 0) about the origin, and its kin.
const TLABSegline kHalfCircle({1, 0}, {-1, 0}, {0, 0}, 1.0);
// A line reads only P1 and P4, and this constructor leaves P2 and P3 at zero. The length is sqrt(4
// * 4 + 2 * 2) = sqrt(20), which the length test relies on.
const TLABSegline kLine({0, 0}, {4, 2});
// Symmetric about x = 2. At t = 0.5 the height is 3/8 * 2 + 3/8 * 2 = 1.5, so the curve tops out
// at (2, 1.5), below its control points at y = 2.
const TLABSegline kBezier({0, 0}, {1, 2}, {3, 2}, {4, 0});

// The six-argument constructor takes the kind, P1 to P4 in order, then the bulge. An arc keeps its
// centre in P2, leaves P3 zero and has its end in P4. The bulge is the tangent of a quarter of the
// sweep: 1.0 for a half circle, tan(pi / 8) for a quarter, negative when clockwise.
TEST(LABSegline, ConstructorsFillTheFieldsOfTheirKind) {
    EXPECT_EQ(kLine, TLABSegline(stLine, {0, 0}, {0, 0}, {0, 0}, {4, 2}, 0.0));
    EXPECT_EQ(TLABSegline(TVLine2D({1, 2}, {3, 4})), TLABSegline({1, 2}, {3, 4}));
    EXPECT_EQ(kHalfCircle, TLABSegline(stArc, {1, 0}, {0, 0}, {0, 0}, {-1, 0}, 1.0));
    EXPECT_EQ(kBezier, TLABSegline(stBezier, {0, 0}, {1, 2}, {3, 2}, {4, 0}, 0.0));
}

TEST(LABSegline, PointAndStraightnessTests) {
    struct TCase {
        const char* Name;
        TLABSegline Seg;
        bool IsPoint;
        bool IsLine;
        bool IsCircle;
    };
    const TPoint2D p{2, 3};
    // The three answers exclude one another in every row. Ends 5e-7 apart make a point, and a
    // point is not a line. A bulge of 1.7e308 or its negative marks a full circle, but only on an
    // arc: the line and Bezier rows with that bulge must still be judged by their points.
    const TCase cases[] = {
        {"line", kLine, false, true, false},
        {"line of one point", TLABSegline(p, p + TPoint2D(5e-7, 0)), true, false, false},
        {"arc", kHalfCircle, false, false, false},
        {"full circle", TLABSegline(p, p, {0, 0}, 1.7e308), false, false, true},
        {"clockwise full circle", TLABSegline(p, p, {0, 0}, -1.7e308), false, false, true},
        {"line with a huge bulge", TLABSegline(stLine, p, {}, {}, {9, 9}, 1.7e308), false, true, false},
        {"Bezier", kBezier, false, false, false},
        {"straight Bezier", TLABSegline({0, 0}, {1, 5e-7}, {2, -5e-7}, {3, 0}), false, true, false},
        {"Bezier of one point", TLABSegline(p, p, p, p), true, false, false},
        {"Bezier with a huge bulge", TLABSegline(stBezier, p, p, p, p, 1.7e308), true, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Seg.IsPoint(), c.IsPoint);
        EXPECT_EQ(c.Seg.IsLine(1e-6), c.IsLine);
        EXPECT_EQ(c.Seg.IsCircle(), c.IsCircle);
    }
    // A Bezier needs its ends apart by more than the tolerance to count as straight.
    EXPECT_FALSE(TLABSegline({0, 0}, {0.1, 0}, {0.2, 0}, {0.3, 0}).IsLine(0.5));
}

TEST(LABSegline, SampleOfEachKind) {
    const auto bezier = kBezier.Sample(0.1);
    // Round(1 / 0.1) = 10 pieces, hence 11 points.
    ASSERT_EQ(bezier->Count(), 11);
    EXPECT_EQ((*bezier)[0], kBezier.P1);
    EXPECT_EQ((*bezier)[10], kBezier.P4);
    // The parameter is built by repeated addition, not as i * 0.1, because the two round
    // differently: eight additions give 0.7999999999999999, while 8 * 0.1 is 0.8. The last point
    // is compared with P4 itself above and so does not depend on the accumulated sum.
    double t = 0.0;
    for (int i = 1; i < 10; ++i) {
        t += 0.1;
        EXPECT_EQ((*bezier)[i], kBezier.PointByParam(t)) << i;
    }
    EXPECT_EQ(kLine.Sample(0.1)->Items(), (std::vector<TPoint2D>{kLine.P1, kLine.P4}));
    const auto arc = kHalfCircle.Sample(0.1);
    ASSERT_EQ(arc->Count(), 11);
    // Index 5 of 0 to 10 is the middle of the sweep, a quarter turn from (1, 0).
    ExpectNear((*arc)[5], {0, 1});

    // A line whose ends coincide is sampled like a Bezier: Round(1 / step) + 1 copies of its point.
    const TLABSegline point({2, 3}, {2, 3});
    EXPECT_EQ(point.Sample(0.25)->Items(), std::vector<TPoint2D>(5, TPoint2D(2, 3)));
    // A Bezier straight within 1e-6 samples as its ends only.
    EXPECT_EQ(TLABSegline({0, 0}, {1, 5e-7}, {2, 0}, {3, 0}).Sample(0.1)->Count(), 2);

    // A step beyond one piece still gives the two ends; a finer step than 2^-20 is coarsened to 2^20 pieces.
    EXPECT_EQ(kBezier.Sample(3.0)->Count(), 2);
    EXPECT_EQ(kBezier.Sample(1e-300)->Count(), (1 << 20) + 1);
    // Zero, negative, NaN and infinite steps are rejected for both curved kinds. The arc's message
    // names TVArc2D.SampleToPolyline, so its step is checked there and not in TLABSegline.Sample.
    for (const double bad : {0.0, -0.1, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        ExpectFailure<EParamError>([&] { (void)kBezier.Sample(bad); }, "[Error] TLABSegline.Sample: 参数错误");
        ExpectFailure<EParamError>([&] { (void)kHalfCircle.Sample(bad); }, "[Error] TVArc2D.SampleToPolyline: 参数错误");
    }
    EXPECT_EQ(kLine.Sample(0.0)->Count(), 2) << "a straight line does not read the step";
}

TEST(LABSegline, PointsTangentsAndLengths) {
    ExpectNear(kLine.PointByParam(0.25), {1, 0.5});
    ExpectNear(kLine.PointByParam(1.5), {6, 3});  // no clamping
    ExpectNear(kHalfCircle.PointByParam(0.5), {0, 1});
    ExpectNear(kBezier.PointByParam(0.5), {2, 1.5});
    // A line's tangent is the whole vector P4 - P1, the same at every parameter, whereas the arc's
    // expected tangents below have length 1. Code that mixes kinds must not read the length of
    // this vector as a speed.
    EXPECT_EQ(kLine.TangentVector(0.7), TPoint2D(4, 2));
    ExpectNear(kHalfCircle.TangentVector(0.0), {0, 1});
    // The reversed arc runs clockwise from (-1, 0) over the top and arrives at (1, 0) heading
    // straight down.
    ExpectNear(kHalfCircle.Reverse().TangentVector(1.0), {0, -1});
    // The Bezier's derivative against central differences.
    for (const double t : {0.0, 0.3, 0.5, 0.9, 1.2}) {
        const double h = 1e-6;
        // The parameters 0.0 and 1.2 make this evaluate the curve outside 0 to 1, so clamping in
        // PointByParam would spoil the comparison there.
        const TPoint2D difference = (kBezier.PointByParam(t + h) - kBezier.PointByParam(t - h)) / (2 * h);
        ExpectNear(kBezier.TangentVector(t), difference, 1e-6);
    }

    EXPECT_DOUBLE_EQ(kLine.Length(0.1), std::sqrt(20.0));
    EXPECT_DOUBLE_EQ(kHalfCircle.Length(0.1), kPi);
    // A Bezier's length is that of its sampled polyline, so the argument is a sampling step and
    // the result depends on it. The next check bounds that dependence: a step ten times finer
    // changes the length by less than 1e-5.
    EXPECT_DOUBLE_EQ(kBezier.Length(0.01), kBezier.Sample(0.01)->TotalLength());
    EXPECT_NEAR(kBezier.Length(0.001), kBezier.Length(0.0001), 1e-5);

    double param = -1.0;
    // Unlike ParamByPoint, the distance clamps to the segment. The projection of (-3, 4) is (-3 *
    // 4 + 4 * 2) / 20 = -0.2, which becomes 0, and the distance is then measured to (0, 0): sqrt(9
    // + 16) = 5.
    EXPECT_DOUBLE_EQ(kLine.DistanceTo({-3, 4}, param), 5.0);
    EXPECT_EQ(param, 0.0);
    ExpectFailure<Exception>([&] { (void)kHalfCircle.DistanceTo({0, 0}, param); }, "[Error] TLABSegline.DistanceTo: 圆弧距离未实现");
    ExpectFailure<Exception>([&] { (void)kBezier.DistanceTo({0, 0}, param); }, "[Error] TLABSegline.DistanceTo: 贝塞尔距离未实现");
}

TEST(LABSegline, ParamByPoint) {
    // (6 * 4 + 3 * 2) / 20 = 1.5, a point beyond P4 on the extended line.
    EXPECT_DOUBLE_EQ(kLine.ParamByPoint({6, 3}, 1e-6), 1.5) << "the projection is not clamped";
    EXPECT_DOUBLE_EQ(kHalfCircle.ParamByPoint({0, 1}, 1e-6), 0.5);
    EXPECT_EQ(kBezier.ParamByPoint(kBezier.P1, 1e-6), 0.0);
    EXPECT_NEAR(kBezier.ParamByPoint(kBezier.P4, 1e-6), 1.0, 1e-12);
    // Round trip: a parameter turned into a point must come back as the same parameter, which pins
    // the inverse without knowing how it is solved.
    for (const double t : {0.1, 0.37, 0.5, 0.8}) EXPECT_NEAR(kBezier.ParamByPoint(kBezier.PointByParam(t), 1e-6), t, 1e-9);
    // A Bezier whose X is constant is found through its Y.
    const TLABSegline vertical({1, 0}, {1, 1}, {1, 2}, {1, 3});
    // With X fixed at 1 the X equation holds for every t and cannot choose one. Y has evenly
    // spaced control values, so it equals 3t, and y = 1.2 gives t = 0.4.
    EXPECT_NEAR(vertical.ParamByPoint(vertical.PointByParam(0.4), 1e-6), 0.4, 1e-9);
    // The curve never rises above y = 1.5, so (2, 5) has no parameter and the call throws instead
    // of returning the nearest one.
    ExpectFailure<Exception>([] { (void)kBezier.ParamByPoint({2, 5}, 1e-6); }, "[Error] TLABSegline.ParamByPoint: 点不在线段上");
}

// Dense sampling bounds the Bezier from inside; the box must hold every sample and reach the sampled extremes.
void ExpectBezierBoxAgreesWithSamples(const TLABSegline& seg) {
    const TVRect2D box = seg.BoundBox();
    // InvalidRect serves as the empty box: the first expansion has to replace it with the first
    // sample, or the sampled bounds would be wrong from the start.
    TVRect2D sampled = TVRect2D::InvalidRect;
    constexpr int kSamples = 20000;
    for (int i = 0; i <= kSamples; ++i) sampled.ExpandInPlace(seg.PointByParam(static_cast<double>(i) / kSamples));
    // The nearest sample is at most half a step, 2.5e-5, from an extreme, and near an extreme the
    // curve falls away with the square of that distance. The shortfall is therefore tiny and grows
    // with the size of the curve, which is why the tolerance scales with the box.
    const double tol = 1e-7 * (1 + sampled.HypotLength());
    EXPECT_NEAR(box.Left, sampled.Left, tol);
    EXPECT_NEAR(box.Right, sampled.Right, tol);
    EXPECT_NEAR(box.Bottom, sampled.Bottom, tol);
    EXPECT_NEAR(box.Top, sampled.Top, tol);
    // These four have no tolerance on purpose: samples lie on the curve, so the box may exceed
    // them but must not cut one off, not even by a rounding error.
    EXPECT_LE(box.Left, sampled.Left);
    EXPECT_GE(box.Right, sampled.Right);
    EXPECT_LE(box.Bottom, sampled.Bottom);
    EXPECT_GE(box.Top, sampled.Top);
}

TEST(LABSegline, BoundBoxOfEachKind) {
    // The rectangle's arguments run top, left, bottom, right, so this is x from 0 to 4 and y from
    // 0 to 2.
    EXPECT_EQ(kLine.BoundBox(), TVRect2D(2, 0, 0, 4));
    const TVRect2D arcBox = kHalfCircle.BoundBox();
    EXPECT_NEAR(arcBox.Top, 1.0, 1e-12);
    EXPECT_NEAR(arcBox.Bottom, 0.0, 1e-12);
    // The top is the curve's own 1.5 and not the control points' 2, so a box drawn around the
    // control points would fail.
    EXPECT_EQ(kBezier.BoundBox(), TVRect2D(1.5, 0, 0, 4));
    // The X derivative of this Bezier is linear (its t^2 term vanishes): its extreme X lies inside at t = 3/8.
    const TLABSegline parabolic({0, 0}, {3, 1}, {2, 2}, {-3, 3});
    // X reduces to 9t - 12t^2, whose derivative 9 - 24t is zero at t = 3/8, where X = 1.6875. A
    // quadratic formula that divides by the vanished leading coefficient would miss it.
    EXPECT_NEAR(parabolic.BoundBox().Right, parabolic.PointByParam(0.375).X, 1e-12);
    ExpectBezierBoxAgreesWithSamples(parabolic);

    // The fixed seed repeats the same generator sequence on each run, so a failing curve can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-10, 10);
    const auto point = [&] { return TPoint2D(coordinate(random), coordinate(random)); };
    for (int i = 0; i < 200; ++i) {
        const TPoint2D p1 = point();
        ExpectBezierBoxAgreesWithSamples(TLABSegline(p1, point(), point(), point()));
        // Control points placed so that one axis's derivative is linear.
        const TPoint2D p2 = point();
        const TPoint2D p3 = point();
        // This X makes P4 - 3 * P3 + 3 * P2 - P1 cancel, but only up to rounding. The leading
        // coefficient can come out as zero or as a tiny remainder, and the box must hold in both
        // situations.
        const TPoint2D p4(p1.X - 3 * p2.X + 3 * p3.X, coordinate(random));
        ExpectBezierBoxAgreesWithSamples(TLABSegline(p1, p2, p3, p4));
    }
}

TEST(LABSegline, CrossWithSegLine) {
    TList<TPoint2D> points;
    TList<TVLine2D> lines;
    EXPECT_TRUE(kLine.CrossWithSegLine(TVLine2D({0, 2}, {4, 0}), points, lines, 1e-6));
    EXPECT_EQ(points, TList<TPoint2D>{TPoint2D(2, 1)});
    // Collinear overlap is reported as a stretch in lines, not as a point: the shared part runs
    // from (2, 1), where the other begins, to (4, 2), where kLine ends.
    EXPECT_TRUE(kLine.CrossWithSegLine(TVLine2D({2, 1}, {6, 3}), points, lines, 1e-6));
    ASSERT_EQ(lines.Count(), 1);
    ExpectNear(lines[0].StartPoint, {2, 1});
    ExpectNear(lines[0].EndPoint, {4, 2});

    points.Clear();
    // At y = 0.5 the unit circle has x = -sqrt(0.75) and sqrt(0.75). The first point expected is
    // the left one, so the order of the results is tested too.
    EXPECT_TRUE(kHalfCircle.CrossWithSegLine(TVLine2D({-2, 0.5}, {2, 0.5}), points, lines, 1e-6));
    ASSERT_EQ(points.Count(), 2);
    ExpectNear(points[0], {-std::sqrt(0.75), 0.5});
    // The full circle would be hit at y = -0.5, but the arc covers only the upper half. The count
    // below stays at 2 because a miss returns false and leaves the list as it was.
    EXPECT_FALSE(kHalfCircle.CrossWithSegLine(TVLine2D({-2, -0.5}, {2, -0.5}), points, lines, 1e-6));
    EXPECT_EQ(points.Count(), 2);

    points.Clear();
    EXPECT_TRUE(kBezier.CrossWithSegLine(TVLine2D({2, -1}, {2, 3}), points, lines, 1e-9));
    ASSERT_EQ(points.Count(), 1);
    ExpectNear(points[0], {2, 1.5}, 1e-6);
    EXPECT_FALSE(kBezier.CrossWithSegLine(TVLine2D({0, 3}, {4, 3}), points, lines, 1e-9));
}

// Every pair of kinds, both ways round: the crossings that each list receives.
TEST(LABSegline, CrossWithLABSeglineDispatchesOnBothKinds) {
    const TLABSegline chord({-2, 0.5}, {2, 0.5});                         // crosses the half circle twice
    const TLABSegline arch({-1, 2}, {-1, 1}, {1, 1}, {1, 2});             // a Bezier dipping to y = 1.25
    const TLABSegline smallArc({0, 1.5}, {0, 0.5}, {0, 1}, 1.0);          // the circle about (0, 1) of radius 0.5, right half
    struct TCase {
        const char* Name;
        TLABSegline A;
        TLABSegline B;
        int Points;
    };
    // The arc-arc row meets once although the two full circles meet twice at y = 0.875, because
    // the second arc covers only one side. The arc-Bezier row uses a Bezier whose points all have
    // y = 0.5, so it crosses where the chord does, yet it still goes through the Bezier path.
    const TCase cases[] = {
        {"line-line", chord, TLABSegline({0, -1}, {0, 2}), 1},
        {"line-arc", chord, kHalfCircle, 2},
        {"line-Bezier", TLABSegline({0, 0}, {0, 3}), arch, 1},
        {"arc-arc", kHalfCircle, smallArc, 1},
        {"arc-Bezier", kHalfCircle, TLABSegline({-2, 0.5}, {-1, 0.5}, {1, 0.5}, {2, 0.5}), 2},
        {"Bezier-Bezier", arch, TLABSegline({0, 0}, {0, 1}, {0, 2}, {0, 3}), 1},
    };
    for (const TCase& c : cases) {
        // Each pair is run both ways round because the kind of the caller and of the argument
        // select the routine; a combination handled in one order only would show up here.
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (swapped ? " swapped" : ""));
            const TLABSegline& first = swapped ? c.B : c.A;
            const TLABSegline& second = swapped ? c.A : c.B;
            TList<TPoint2D> points;
            TList<TVLine2D> lines;
            TList<TVArc2D> arcs;
            TList<TBezierSegment2D> beziers;
            EXPECT_TRUE(first.CrossWithLABSegline(second, points, lines, arcs, beziers, 1e-9));
            EXPECT_EQ(points.Count(), c.Points);
            // None of these pairs overlaps along a stretch, so the three overlap lists must stay
            // empty.
            EXPECT_EQ(lines.Count() + arcs.Count() + beziers.Count(), 0);
            TPoint2D nearest;
            for (const TPoint2D& p : points) {
                // Each crossing lies on both segments.
                EXPECT_NEAR(first.Sample(1e-4)->DistTo(p, nearest), 0.0, 1e-6);
                EXPECT_NEAR(second.Sample(1e-4)->DistTo(p, nearest), 0.0, 1e-6);
            }
        }
    }

    // These lists are not cleared between the calls below: each overlap adds one entry to the list
    // of its own kind, and the closing total of 3 is one line, one arc and one Bezier.
    TList<TPoint2D> points;
    TList<TVLine2D> lines;
    TList<TVArc2D> arcs;
    TList<TBezierSegment2D> beziers;
    EXPECT_TRUE(kLine.CrossWithLABSegline(TLABSegline({2, 1}, {6, 3}), points, lines, arcs, beziers, 1e-6));
    EXPECT_EQ(lines.Count(), 1) << "overlapping collinear lines share one stretch";
    EXPECT_TRUE(kHalfCircle.CrossWithLABSegline(TLABSegline({0, 1}, {-1, 0}, {0, 0}, std::tan(kPi / 8)), points, lines, arcs,
                                                beziers, 1e-6));
    EXPECT_EQ(arcs.Count(), 1) << "arcs on one circle share a piece";
    EXPECT_TRUE(kBezier.CrossWithLABSegline(kBezier, points, lines, arcs, beziers, 1e-6));
    EXPECT_EQ(beziers.Count(), 1) << "a Bezier lies on itself";
    // Overlapping segments must not report their shared ends as separate crossing points.
    EXPECT_TRUE(points.IsEmpty());
    EXPECT_FALSE(kLine.CrossWithLABSegline(TLABSegline({10, 10}, {11, 10}), points, lines, arcs, beziers, 1e-6));
    EXPECT_EQ(lines.Count() + arcs.Count() + beziers.Count(), 3) << "nothing is added when they do not meet";
}

TEST(LABSegline, Conversions) {
    // No straightness is required here: the curved kBezier still yields P1 to P4. An arc is
    // refused instead.
    EXPECT_EQ(kBezier.ToLine(), TVLine2D({0, 0}, {4, 0})) << "a Bezier's chord";
    ExpectFailure<Exception>([] { (void)kHalfCircle.ToLine(); }, "[Error] TLABSegline.ToLine: 将“非直线段混合线段”转为“直线段”");
    EXPECT_EQ(kHalfCircle.ToArc(), TVArc2D({0, 0}, {1, 0}, {-1, 0}, false));
    // For a full circle the ends coincide, so only the sign of the bulge tells the direction.
    const TVArc2D circle = TLABSegline({1, 0}, {1, 0}, {0, 0}, -1.7e308).ToArc();
    EXPECT_EQ(circle.StartPoint, circle.EndPoint);
    EXPECT_TRUE(circle.IsClockwise);
    ExpectFailure<Exception>([] { (void)kLine.ToArc(); }, "[Error] TLABSegline.ToArc: 将“非弧线混合线段”转为“弧线”");
    EXPECT_EQ(kBezier.ToBezierSegment(), TBezierSegment2D({0, 0}, {1, 2}, {3, 2}, {4, 0}));
    ExpectFailure<Exception>([] { (void)kLine.ToBezierSegment(); },
                             "[Error] TLABSegline.ToBezierSegment: 将“非贝塞尔混合线段”转为“贝塞尔”");
}

TEST(LABSegline, CurveObjectOfEachKind) {
    const auto line = kLine.ToGeCurve2D();
    ASSERT_NE(dynamic_cast<TGeLine2D*>(line.get()), nullptr);
    EXPECT_EQ(line->StartPoint(), kLine.P1);
    EXPECT_EQ(line->EndPoint(), kLine.P4);

    const auto arc = TLABSegline({0, 1}, {1, 0}, {0, 0}, -std::tan(kPi / 8)).ToGeCurve2D();  // clockwise quarter
    const auto* arcCurve = dynamic_cast<TGeCircularArc2D*>(arc.get());
    ASSERT_NE(arcCurve, nullptr);
    EXPECT_DOUBLE_EQ(arcCurve->GetRadius(), 1.0);
    EXPECT_DOUBLE_EQ(arcCurve->GetStartAngle(), kPi / 2);
    // The sweep is four times the arctangent of the bulge: 4 * atan(-tan(pi / 8)) = -pi / 2,
    // taking the arc from angle pi / 2 down to 0.
    EXPECT_NEAR(arcCurve->GetSweepAngle(), -kPi / 2, 1e-15);
    ExpectNear(arc->EndPoint(), {1, 0});

    // A clockwise full circle becomes a counter-clockwise circle curve.
    const auto circle = TLABSegline({3, 2}, {3, 2}, {1, 2}, -1.7e308).ToGeCurve2D();
    const auto* circleCurve = dynamic_cast<TGeCircularArc2D*>(circle.get());
    ASSERT_NE(circleCurve, nullptr);
    EXPECT_EQ(circleCurve->GetCenter(), TPoint2D(1, 2));
    EXPECT_EQ(circleCurve->GetRadius(), 2.0);
    EXPECT_EQ(circleCurve->GetStartAngle(), 0.0);
    EXPECT_EQ(circleCurve->GetSweepAngle(), kTwoPi);

    const auto bezier = kBezier.ToGeCurve2D();
    const auto* chain = dynamic_cast<TGePolyBezier2D*>(bezier.get());
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->GetBezierCount(), 1);
    EXPECT_EQ(chain->GetBezier(0), kBezier.ToBezierSegment());

    // Curve objects copy themselves deeply and keep their class.
    const std::unique_ptr<TGeCurve2D> copy = bezier->CloneCurve();
    // A separate object is needed, and the cast below checks that a clone made through the base
    // class is not reduced to that base.
    EXPECT_NE(copy.get(), bezier.get());
    ASSERT_NE(dynamic_cast<TGePolyBezier2D*>(copy.get()), nullptr);
    EXPECT_EQ(copy->EndPoint(), kBezier.P4);
}

TEST(LABSegline, TransformsKeepTheKindAndTurnTheBulgeWhenMirrored) {
    const TLABSegline arc({1, 0}, {0, 1}, {0, 0}, std::tan(kPi / 8));  // counter-clockwise quarter
    const TLABSegline mirrored = arc.YMirror();
    // Mirroring negates X and flips the turning direction, so the bulge must change sign;
    // otherwise the arc would bend to the wrong side of its chord. The centre in P2 is mirrored
    // with the ends.
    EXPECT_EQ(mirrored, TLABSegline({-1, 0}, {0, 1}, {0, 0}, -arc.Bulge));
    EXPECT_EQ(TLABSegline({1, 1}, {3, 3}, {2, 0}, 0.5).YMirror().P2, TPoint2D(-2, 0));
    for (const TLABSegline& turned : {arc.RotateBy90(), arc.RotateBy_90(), arc.Rotate(0.3)}) EXPECT_EQ(turned.Bulge, arc.Bulge);
    // RotateBy90 turns counter-clockwise, taking (1, 0) to (0, 1), and RotateBy_90 turns
    // clockwise, taking it to (0, -1).
    EXPECT_EQ(arc.RotateBy90(), TLABSegline({0, 1}, {-1, 0}, {0, 0}, arc.Bulge));
    EXPECT_EQ(arc.RotateBy_90(), TLABSegline({0, -1}, {1, 0}, {0, 0}, arc.Bulge));
    EXPECT_EQ(kLine.Translate({1, 1}), TLABSegline(stLine, {1, 1}, {1, 1}, {1, 1}, {5, 3}, 0.0)) << "all four points move";

    // A matrix with a negative determinant mirrors: the arc's bulge turns, so it runs through the image of
    // its middle point. A rotation keeps it.
    TMatrix2D mirror;
    // With DX = 5 this maps x to 5 - x, the same as YMirror followed by a move of 5, which the
    // Bezier check below uses.
    mirror.M11 = -1;
    mirror.DX = 5;
    TMatrix2D turn;
    turn.Rotate(0.7).Translate(2, -1);
    for (const TMatrix2D& matrix : {mirror, turn}) {
        const TLABSegline image = arc.Transform(matrix);
        EXPECT_EQ(image.SegType, stArc);
        // The middle point shows a wrong bulge sign that the ends cannot show, since both arcs on
        // a chord share the same ends.
        ExpectNear(image.PointByParam(0.5), matrix.Transform(arc.PointByParam(0.5)), 1e-12);
    }
    EXPECT_EQ(arc.Transform(mirror).Bulge, -arc.Bulge);
    EXPECT_EQ(kBezier.Transform(mirror), kBezier.YMirror().Translate({5, 0}));
    // Transform resets a line's unused P2 and P3, here (7, 7), to zero, while Translate above
    // moves them. Equality compares these fields too, so the two routes can yield unequal lines
    // with the same ends.
    EXPECT_EQ(TLABSegline(stLine, {0, 0}, {7, 7}, {7, 7}, {1, 0}, 0.0).Transform(turn).P2, TPoint2D()) << "a line's spare points are zero";

    // Reverse keeps an arc's centre and negates its bulge; twice it is the identity for every kind.
    EXPECT_EQ(arc.Reverse(), TLABSegline({0, 1}, {1, 0}, {0, 0}, -arc.Bulge));
    EXPECT_EQ(kBezier.Reverse(), TLABSegline({4, 0}, {3, 2}, {1, 2}, {0, 0}));
    for (const TLABSegline& seg : {kLine, arc, kBezier}) {
        EXPECT_EQ(seg.Reverse().Reverse(), seg);
        TLABSegline inPlace = seg;
        inPlace.ReverseInplace();
        EXPECT_EQ(inPlace, seg.Reverse());
    }
}

TEST(LABSegline, RoundToKeepsDecimalsAsThePointListDoes) {
    const TLABSegline seg({1.23456, -2.34567}, {3.45678, 4.56789}, {5.67891, 6.78912}, {7.89123, 8.91234});
    TVPoint2DList points({seg.P1, seg.P2, seg.P3, seg.P4});
    points.RoundTo(2);
    const TLABSegline rounded = seg.RoundTo(2);
    EXPECT_EQ((std::vector<TPoint2D>{rounded.P1, rounded.P2, rounded.P3, rounded.P4}), points.Items());
    EXPECT_EQ(rounded.P1, TPoint2D(1.23, -2.35));
    // Too many decimals and a NaN coordinate fail with different exception types, so callers can
    // tell a bad argument from bad data.
    EXPECT_THROW((void)seg.RoundTo(38), ERangeError);
    EXPECT_THROW((void)TLABSegline({std::nan(""), 0}, {1, 1}).RoundTo(2), EConvertError);
}

TEST(LABSegline, EditsInPlace) {
    TLABSegline arc({1, 0}, {0, 1}, {0, 0}, 0.4);
    arc.P3 = {9, 9};
    // Only the points an arc uses move: P1, the centre in P2, and P4. P3 keeps its (9, 9).
    arc.TranslateInplace({1, 2});
    EXPECT_EQ(arc, TLABSegline(stArc, {2, 2}, {1, 2}, {9, 9}, {1, 3}, 0.4)) << "an arc's P3 is not read and stays";
    TLABSegline bezier = kBezier;
    bezier.TranslateInplace({1, 0});
    EXPECT_EQ(bezier, kBezier.Translate({1, 0}));

    TLABSegline straight({0, 0}, {1, 5e-7}, {2, -5e-7}, {3, 0});
    // On success the segment changes kind and loses its control points, so it equals a line built
    // from its ends. On failure, as with kBezier below, it must be left untouched.
    EXPECT_TRUE(straight.TryToLine(1e-6));
    EXPECT_EQ(straight, TLABSegline({0, 0}, {3, 0}));
    TLABSegline curved = kBezier;
    EXPECT_FALSE(curved.TryToLine(1e-6));
    EXPECT_EQ(curved, kBezier);
}

}  // namespace
}  // namespace vornalgo
