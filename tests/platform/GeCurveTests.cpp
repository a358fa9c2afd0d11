/*
 * Holds the curve classes to one contract: a parameter runs from 0 to EndParam, and points,
 * samples, sub-curves and reversal agree on it. A table of factories supplies fresh curves of
 * several kinds to shared loops, and further tests take up what is particular to a class, such as
 * the arc's angles or the composite's ownership of its pieces. Crossings are checked on fixed
 * cases and then, for random lines and arcs, against sign changes found by walking along one
 * curve. That comparison sets doubtful cases aside and counts how many remain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/GeCurve2D.h"

namespace vornalgo {
namespace {

void ExpectNear(const TPoint2D& actual, const TPoint2D& expected, double tol) {
    EXPECT_NEAR(actual.X, expected.X, tol);
    EXPECT_NEAR(actual.Y, expected.Y, tol);
}

// The most the chords of `points` stray from the circle that they sample: the circle's distance from each
// chord's midpoint (every sample lying on the circle, checked too).
double ChordDeviation(const TDynPoints2D& points, const TPoint2D& center, double radius) {
    // With both ends of a chord on the circle, its midpoint is the point farthest inside, so one
    // measurement per chord is enough. Fewer than two points give 0.
    double worst = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].DistanceTo(center), radius, 1e-9);
        if (i > 0) worst = std::max(worst, radius - ((points[i - 1] + points[i]) * 0.5).DistanceTo(center));
    }
    return worst;
}

TEST(GeCircularArc2D, QuarterArcByCentreAndByBulge) {
    const TGeCircularArc2D arc({0, 0}, 5, 0, kPi / 2);
    ExpectNear(arc.StartPoint(), {5, 0}, 1e-12);
    ExpectNear(arc.EndPoint(), {0, 5}, 1e-12);
    EXPECT_NEAR(arc.Length(), 2.5 * kPi, 1e-12);
    const TRect2D box = arc.GetBoundBox();
    EXPECT_NEAR(box.Left, 0, 1e-12);
    EXPECT_NEAR(box.Bottom, 0, 1e-12);
    EXPECT_NEAR(box.Right, 5, 1e-12);
    EXPECT_NEAR(box.Top, 5, 1e-12);
    // Bulge is the tangent of a quarter of the sweep: 90 / 4 = 22.5 degrees, about 0.414. The
    // constructor that takes it expects start, bulge and end in that order.
    EXPECT_NEAR(arc.Bulge(), std::tan(kPi / 8), 1e-15);

    const TGeCircularArc2D byBulge({5, 0}, std::tan(kPi / 8), {0, 5});
    ExpectNear(byBulge.GetCenter(), {0, 0}, 1e-12);
    EXPECT_NEAR(byBulge.GetRadius(), 5, 1e-12);
    EXPECT_NEAR(byBulge.GetStartAngle(), 0, 1e-12);
    EXPECT_NEAR(byBulge.GetSweepAngle(), kPi / 2, 1e-12);
    const TGeCircularArc2D clockwise({0, 5}, -std::tan(kPi / 8), {5, 0});
    EXPECT_NEAR(clockwise.GetSweepAngle(), -kPi / 2, 1e-12);
    EXPECT_TRUE(clockwise.IsClockwise());

    TDynPoints2D points;
    std::vector<double> params;
    const int count = arc.GetSamplePoints(0.01, points, params);
    ASSERT_EQ(count, static_cast<int>(points.size()));
    EXPECT_EQ(points.front(), arc.StartPoint());
    EXPECT_EQ(points.back(), arc.EndPoint());
    EXPECT_EQ(params.front(), 0.0);
    EXPECT_EQ(params.back(), 1.0);
    EXPECT_LE(ChordDeviation(points, {0, 0}, 5), 0.01);
    // A piece of angle a strays by 5 * (1 - cos(a / 2)), which reaches 0.01 at a = 0.1265. The
    // quarter turn therefore needs 13 pieces, or 14 points, and the limit of 20 leaves some room.
    EXPECT_LE(count, 20) << "no finer than the tolerance needs";
}

TEST(GeCircularArc2D, NoChordStraysFartherThanTheTolerance) {
    // At one extreme the tolerance is a thousand times the radius. At the other, radius 1e6 at
    // 1e-4 needs about 222,000 pieces for the turn, so the limit on pieces has to stay above that.
    for (double radius : {0.001, 1.0, 1e3, 1e6}) {
        for (double tol : {1e-4, 1e-2, 1.0}) {
            SCOPED_TRACE(std::to_string(radius) + " at " + std::to_string(tol));
            const TGeCircularArc2D circle({3, -2}, radius, 0.4, -kTwoPi);
            TDynPoints2D points;
            circle.GetSamplePoints(tol, points);
            EXPECT_LE(ChordDeviation(points, {3, -2}, radius), tol);
            EXPECT_EQ(points.front(), points.back());
        }
    }
}

TEST(GeCircularArc2D, RefusesArcsThatAreNone) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_THROW(TGeCircularArc2D({0, 0}, -1, 0, 1), EParamError);
    EXPECT_THROW(TGeCircularArc2D({0, 0}, nan, 0, 1), EParamError);
    EXPECT_THROW(TGeCircularArc2D({0, 0}, 1, infinity, 1), EParamError);
    EXPECT_THROW(TGeCircularArc2D({0, 0}, 0.0, {1, 0}), EParamError) << "a zero bulge is a line";
    EXPECT_THROW(TGeCircularArc2D({0, 0}, nan, {1, 0}), EParamError);
    // Equal ends with a bulge are accepted and give an arc of radius 0, a point that still answers
    // for its ends.
    const TGeCircularArc2D point({2, 3}, 0.5, {2, 3});
    EXPECT_EQ(point.GetRadius(), 0.0);
    EXPECT_EQ(point.EndPoint(), TPoint2D(2, 3));
    EXPECT_EQ(TGeCircularArc2D({0, 0}, 1, 0, 9).GetSweepAngle(), kTwoPi) << "at most a whole turn";
}

TEST(GeCircularArc2D, AnglesMoveOneEnd) {
    TGeCircularArc2D arc({1, 1}, 2, 0, kPi / 2);
    // Moving the start keeps the sweep, so the arc turns as a whole: from 270 degrees by 90, its
    // end is now at 0.
    arc.SetStartAngle(-kPi / 2);
    EXPECT_NEAR(arc.GetStartAngle(), 1.5 * kPi, 1e-12);
    EXPECT_NEAR(arc.GetSweepAngle(), kPi / 2, 1e-12);
    arc.SetEndAngle(kPi);  // from 3*pi/2 counter-clockwise round to pi
    EXPECT_NEAR(arc.GetSweepAngle(), 1.5 * kPi, 1e-12);
    ExpectNear(arc.EndPoint(), {-1, 1}, 1e-12);
    // An end on the start means an empty arc, not a whole turn.
    arc.SetEndAngle(arc.GetStartAngle());
    EXPECT_EQ(arc.GetSweepAngle(), 0.0);
    arc.SetSweepAngle(-kPi);
    // The sign of the present sweep chooses the way round. Counter-clockwise, the same two angles
    // gave 270 degrees above.
    arc.SetEndAngle(kPi);  // clockwise from 3*pi/2 to pi is a quarter turn
    EXPECT_NEAR(arc.GetSweepAngle(), -kPi / 2, 1e-12);
    EXPECT_THROW(arc.SetEndAngle(std::numeric_limits<double>::quiet_NaN()), EParamError);

    // Cut back to a crossing: start at a fraction of the sweep, end where it was.
    TGeCircularArc2D cut({0, 0}, 1, 0.5, 2.0);
    const TPoint2D end = cut.EndPoint();
    // Both values are read before the first setter changes the arc. Setting the start to 1.0
    // leaves a sweep of 2, ending at 3.0; setting the end to 2.5 then brings the sweep to 1.5.
    const double oldStart = cut.GetStartAngle();
    const double oldSweep = cut.GetSweepAngle();
    cut.SetStartAngle(oldStart + oldSweep * 0.25);
    cut.SetEndAngle(oldStart + oldSweep);
    EXPECT_NEAR(cut.GetSweepAngle(), 1.5, 1e-12);
    ExpectNear(cut.EndPoint(), end, 1e-12);
}

// One case of each kind, for the checks every curve must pass.
struct TKindCase {
    const char* Name;
    std::function<std::unique_ptr<TGeCurve2D>()> Make;
};

// The pieces meet end to end: (4, 0) after the line, (4, 4) after the half turn about (4, 2), (0,
// 4) after the polyline, and the Bezier returns to (0, 0). Closing the loop brings in the rule
// that a shared start and end has parameter 0.
std::unique_ptr<TGeCurve2D> MakeComposite() {
    auto composite = std::make_unique<TGeCompositeCurve2D>();
    composite->AddCurve(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(4, 0)));
    composite->AddCurve(std::make_unique<TGeCircularArc2D>(TPoint2D(4, 2), 2, 1.5 * kPi, kPi));
    composite->AddCurve(std::make_unique<TGePolyline2D>(TDynPoints2D{{4, 4}, {2, 5}, {0, 4}}));
    auto bezier = std::make_unique<TGePolyBezier2D>();
    bezier->AddBezier({{0, 4}, {-1, 3}, {1, 1}, {0, 0}});
    composite->AddCurve(std::move(bezier));
    return composite;
}

const std::vector<TKindCase>& KindCases() {
    static const std::vector<TKindCase> cases{
        {"line", [] { return std::make_unique<TGeLine2D>(TPoint2D(1, 2), TPoint2D(7, -1)); }},
        {"counter-clockwise arc", [] { return std::make_unique<TGeCircularArc2D>(TPoint2D(1, 1), 3, 5.5, 2.5); }},
        {"clockwise arc", [] { return std::make_unique<TGeCircularArc2D>(TPoint2D(-2, 0), 1.5, 0.3, -4.0); }},
        {"full circle", [] { return std::make_unique<TGeCircularArc2D>(TPoint2D(0, 0), 2, 1.0, kTwoPi); }},
        {"polyline", [] { return std::make_unique<TGePolyline2D>(TDynPoints2D{{0, 0}, {3, 0}, {3, 2}, {5, 6}}); }},
        {"poly-Bezier",
         [] {
             auto curve = std::make_unique<TGePolyBezier2D>();
             curve->AddBezier({{0, 0}, {0, 2}, {3, 2}, {3, 0}});
             curve->AddBezier({{3, 0}, {3, -2}, {6, -1}, {7, 1}});
             return curve;
         }},
        {"composite", MakeComposite},
    };
    return cases;
}

TEST(GeCurve2D, OneParameterConventionForEveryKind) {
    const TGeTolerance tight(1e-9, 1e-9);
    for (const TKindCase& c : KindCases()) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<TGeCurve2D> curve = c.Make();
        // N differs by kind: the polyline of four points has 3, a line or an arc 1. Fractions of N
        // are used below so that one loop fits them all.
        const int n = curve->EndParam();
        EXPECT_EQ(curve->PointAt(0), curve->StartPoint());
        EXPECT_EQ(curve->PointAt(n), curve->EndPoint());
        for (double fraction : {0.1, 0.37, 0.5, 0.81}) {
            const double t = fraction * n;
            const TPoint2D p = curve->PointAt(t);
            const double back = curve->ParamOf(p, tight);
            // On a closed curve the joint has two parameters, and ParamOf answers 0 for it; that
            // reply is no round trip and is passed over.
            if (curve->GetIsClosed() && back == 0.0) continue;
            EXPECT_NEAR(back, t, 1e-6) << "at " << t;
            double onParam = -1.0;
            EXPECT_TRUE(curve->IsOn(p, onParam, tight));
            EXPECT_NEAR(onParam, t, 1e-6);
        }
        // A marker that must survive: IsOn leaves the parameter alone when it says no.
        double unchanged = -7.0;
        EXPECT_FALSE(curve->IsOn({100, 100}, unchanged));
        EXPECT_EQ(unchanged, -7.0);

        // Samples: parameters ascending from 0 to N, each point the point of its parameter, inside the box.
        TDynPoints2D points;
        std::vector<double> params;
        curve->GetSamplePoints(0.001, points, params);
        ASSERT_EQ(points.size(), params.size());
        EXPECT_EQ(params.front(), 0.0);
        EXPECT_EQ(params.back(), n);
        EXPECT_EQ(points.front(), curve->StartPoint());
        EXPECT_EQ(points.back(), curve->EndPoint());
        const TRect2D box = curve->GetBoundBox();
        TRect2D sampledBox = TRect2D::FNull;
        double chords = 0.0;
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (k > 0) {
                EXPECT_LT(params[k - 1], params[k]);
                chords += points[k - 1].DistanceTo(points[k]);
            }
            ExpectNear(curve->PointAt(params[k]), points[k], 1e-12);
            EXPECT_TRUE(box.Contains(points[k], 1e-12));
            sampledBox = sampledBox.Union(TRect2D(points[k], points[k]));
        }
        // The check the other way would also pass for a box around control points or whole
        // circles. Chords within 0.001 cut a turning point by little, and 0.01 allows for that.
        EXPECT_TRUE(sampledBox.Contains(box, 0.01)) << "the box is tight";
        EXPECT_NEAR(chords, curve->Length(), 1e-3 * curve->Length());
        TDynPoints2D plain;
        EXPECT_EQ(curve->GetSamplePoints(0.001, plain), static_cast<int>(points.size()));

        // A sub-curve runs between the points of its parameters, in the same class.
        const double from = 0.3 * n;
        const double to = 0.8 * n;
        const std::unique_ptr<TGeCurve2D> part = curve->GetSubCurve(from, to);
        // Compares the dynamic types, so a part of a composite must again be a composite,
        // whichever of its curves the cut falls on.
        EXPECT_EQ(typeid(*part), typeid(*curve));
        ExpectNear(part->StartPoint(), curve->PointAt(from), 1e-12);
        ExpectNear(part->EndPoint(), curve->PointAt(to), 1e-12);
        const TPoint2D middle = part->PointAt(0.5 * part->EndParam());
        ExpectNear(curve->PointAt(curve->ParamOf(middle)), middle, 1e-9);  // on the curve
        EXPECT_THROW((void)curve->GetSubCurve(to, from), EParamError);
        // NaN fails an ordering comparison, so a plain test for a reversed pair would let it
        // through.
        EXPECT_THROW((void)curve->GetSubCurve(std::nan(""), to), EParamError);
        // Bounds outside 0..N are clamped, unlike a reversed pair, which throws.
        EXPECT_EQ(curve->GetSubCurve(-5, 1e9)->EndPoint(), curve->EndPoint());

        // Reversal maps t to N - t; a clone is independent.
        const std::unique_ptr<TGeCurve2D> reversed = curve->CloneCurve();
        reversed->Reverse();
        for (double t : {0.0, 0.25 * n, 0.6 * n, 1.0 * n})
            ExpectNear(reversed->PointAt(n - t), curve->PointAt(t), 1e-9);
        EXPECT_NEAR(reversed->Length(), curve->Length(), 1e-9);
        // A line has no turning direction and answers false both ways, so it cannot flip.
        if (dynamic_cast<const TGeLine2D*>(curve.get()) == nullptr) {
            EXPECT_NE(reversed->IsClockwise(), curve->IsClockwise());
        }
    }
}

TEST(GeCurve2D, ChordToleranceIsCheckedAndTheCountBounded) {
    const TGeCircularArc2D huge({0, 0}, 1e6, 0, kTwoPi);
    // A recognisable point shows later that a refused tolerance is noticed before the output is
    // touched.
    TDynPoints2D points{{1, 1}};
    for (double bad : {0.0, -0.5, std::numeric_limits<double>::quiet_NaN()}) {
        for (const TKindCase& c : KindCases()) {
            SCOPED_TRACE(c.Name);
            try {
                c.Make()->GetSamplePoints(bad, points);
                ADD_FAILURE() << "accepted " << bad;
            } catch (const EParamError& failure) {
                EXPECT_EQ(std::string(failure.what()), "[Error] TGeCurve2D.GetSamplePoints: 弦高容差必须大于0");
            }
        }
        std::vector<double> params;
        EXPECT_THROW(huge.GetSamplePoints(bad, points, params), EParamError);
        EXPECT_EQ(points, (TDynPoints2D{{1, 1}})) << "left as it was";
    }
    // So small a tolerance asks for far more pieces than the cap allows; the cap wins, and n
    // pieces have n + 1 points.
    EXPECT_EQ(huge.GetSamplePoints(1e-300, points), TGeCurve2D::kMaxSamplePieces + 1);
    auto bezier = std::make_unique<TGePolyBezier2D>();
    bezier->AddBezier({{0, 0}, {0, 1e6}, {1e6, 1e6}, {1e6, 0}});
    EXPECT_EQ(bezier->GetSamplePoints(1e-300, points), TGeCurve2D::kMaxSamplePieces + 1);
    // Even without a limit on the deviation a whole circle is cut into 4 pieces, giving 5 points.
    // A quarter chord strays by about 0.293 of the radius, so the next check holds with room to
    // spare.
    EXPECT_EQ(huge.GetSamplePoints(std::numeric_limits<double>::infinity(), points), 5) << "a quarter turn at most";
    EXPECT_LE(ChordDeviation(points, {0, 0}, 1e6), 1e6);
}

TEST(GeCurve2D, LinesMeasureAlongTheirSupportingLine) {
    const TGeLine2D line({0, 0}, {4, 0});
    const auto part = line.GetSubCurve(line.ParamOf({1, 0}), line.ParamOf({3, 0}));
    EXPECT_EQ(part->StartPoint(), TPoint2D(1, 0));
    EXPECT_EQ(part->EndPoint(), TPoint2D(3, 0));
    // The foot of (6, 5) is (6, 0), and 6 / 4 = 1.5. The next check goes the other way, with -0.5
    // before the start.
    EXPECT_EQ(line.ParamOf({6, 5}), 1.5) << "the foot beyond the end, not clamped";
    EXPECT_EQ(line.PointAt(line.ParamOf({-2, 3})), TPoint2D(-2, 0));
    EXPECT_EQ(line.ParamOf({4, 1e-7}), 1.0);
    double param = 0.0;
    // Unlike ParamOf, IsOn stops at the ends, give or take the tolerance, and within it reports
    // the end's own parameter, 1.
    EXPECT_FALSE(line.IsOn({6, 0}, param));
    EXPECT_TRUE(line.IsOn({4 + 5e-7, 0}, param));
    EXPECT_EQ(param, 1.0);
    EXPECT_EQ(line.GetDirection(), TPoint2D(4, 0));
    TGeLine2D moved = line;
    moved.SetLineStart({1, 1});
    moved.SetLineEnd({2, 2});
    EXPECT_EQ(moved.GetLineEnd(), TPoint2D(2, 2));
    EXPECT_EQ(moved.StartPoint(), TPoint2D(1, 1));
    EXPECT_FALSE(line.IsClockwise());
}

TEST(GeCurve2D, OrientationAndClosure) {
    EXPECT_FALSE(TGeCircularArc2D({0, 0}, 1, 0, kTwoPi).IsClockwise());
    EXPECT_TRUE(TGeCircularArc2D({3, 3}, 1, 0, -kTwoPi).IsClockwise());
    EXPECT_TRUE(TGeCircularArc2D({3, 3}, 1, 0, -kTwoPi).GetIsClosed());
    EXPECT_FALSE(TGeCircularArc2D({3, 3}, 1, 0, kPi).GetIsClosed());
    const TGePolyline2D square(TDynPoints2D{{0, 0}, {0, 2}, {2, 2}, {2, 0}, {0, 0}});
    EXPECT_TRUE(square.IsClockwise());
    EXPECT_TRUE(square.GetIsClosed());
    EXPECT_EQ(square.ParamOf({0, 1e-9}), 0.0) << "a closed curve's end is its start";
    // A D shape: a half circle closed by the chord back to its start.
    auto shape = std::make_unique<TGeCompositeCurve2D>();
    // Half a turn clockwise from (-1, 0) over the top to (1, 0). The curve itself is open, so its
    // direction is judged together with the chord back to its start.
    shape->AddCurve(std::make_unique<TGeCircularArc2D>(TPoint2D(0, 0), 1, kPi, -kPi));
    EXPECT_TRUE(shape->IsClockwise());
    shape->Reverse();
    EXPECT_FALSE(shape->IsClockwise());
    // With no points the measures answer something neutral: false, a null box, length 0, no
    // samples. Asking for a point or a parameter throws, as there is none to give.
    const TGePolyline2D empty(0);
    EXPECT_FALSE(empty.GetIsClosed());
    EXPECT_FALSE(empty.IsClockwise());
    EXPECT_EQ(empty.GetBoundBox(), TRect2D::FNull);
    EXPECT_EQ(empty.Length(), 0.0);
    EXPECT_THROW((void)empty.StartPoint(), ERangeError);
    EXPECT_THROW((void)empty.ParamOf({0, 0}), ERangeError);
    TDynPoints2D points{{1, 1}};
    EXPECT_EQ(empty.GetSamplePoints(0.1, points), 0);
}

TEST(GeCompositeCurve2D, ReversingTwiceGivesItBack) {
    const std::unique_ptr<TGeCurve2D> original = MakeComposite();
    const std::unique_ptr<TGeCurve2D> twice = original->CloneCurve();
    twice->Reverse();
    // Guards the round trip: a Reverse that did nothing would pass the comparison below.
    EXPECT_NE(twice->PointAt(0.5), original->PointAt(0.5));
    twice->Reverse();
    const auto& a = dynamic_cast<const TGeCompositeCurve2D&>(*original);
    const auto& b = dynamic_cast<const TGeCompositeCurve2D&>(*twice);
    ASSERT_EQ(a.GetCurveCount(), b.GetCurveCount());
    for (int i = 0; i < a.GetCurveCount(); ++i) {
        EXPECT_EQ(typeid(a.GetCurve(i)), typeid(b.GetCurve(i)));
        const int n = a.GetCurve(i).EndParam();
        for (double t : {0.0, 0.3 * n, 1.0 * n}) ExpectNear(b.GetCurve(i).PointAt(t), a.GetCurve(i).PointAt(t), 1e-12);
    }
}

TEST(GeCompositeCurve2D, AcceptsDegeneratePiecesAndTakesOverAList) {
    TObjectList<TGeCurve2D> pieces;
    pieces.Add(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(2, 0)));
    pieces.Add(std::make_unique<TGeLine2D>(TPoint2D(2, 0), TPoint2D(2, 0)));
    // Centre and start coincide, so the radius is 0 and the arc stays at (2, 0) whatever its end
    // says. Like the line without length before it, it adds nothing to the length but takes up one
    // whole parameter step.
    pieces.Add(std::make_unique<TGeCircularArc2D>(TPoint2D(2, 0), TPoint2D(2, 0), TPoint2D(3, 0), false));
    pieces.Add(std::make_unique<TGeLine2D>(TPoint2D(2, 0), TPoint2D(2, 2)));
    const TGeCompositeCurve2D composite(std::move(pieces));
    EXPECT_TRUE(pieces.IsEmpty());
    EXPECT_EQ(composite.GetCurveCount(), 4);
    EXPECT_DOUBLE_EQ(composite.Length(), 4.0);
    EXPECT_EQ(composite.PointAt(3.5), TPoint2D(2, 1));
    EXPECT_EQ(composite.ParamOf({2, 1}), 3.5);
    TDynPoints2D points;
    std::vector<double> params;
    composite.GetSamplePoints(0.1, points, params);
    // The joins at 1, 2 and 3 keep their repeated points, so points and parameters stay in step.
    EXPECT_EQ(points, (TDynPoints2D{{0, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 2}}));
    EXPECT_EQ(params, (std::vector<double>{0, 1, 2, 3, 4}));

    TObjectList<TGeCurve2D> withEmpty;
    withEmpty.Add(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(2, 0)));
    withEmpty.Add(std::make_unique<TGePolyline2D>(0));
    // std::move is just a cast; the constructor has to check the pieces before it takes them, or a
    // throw would lose the caller's curves.
    EXPECT_THROW(TGeCompositeCurve2D{std::move(withEmpty)}, EParamError);
    EXPECT_EQ(withEmpty.Count(), 2) << "the list keeps its curves";
    TGeCompositeCurve2D growing;
    EXPECT_THROW(growing.AddCurve(nullptr), EParamError);
    EXPECT_THROW(growing.AddCurve(std::make_unique<TGeCompositeCurve2D>()), EParamError);
}

TEST(GePolyline2D, PointsPlacedOneByOne) {
    // The points start at (0, 0), and the first is left there, which the sub-curve at the end
    // relies on.
    TGePolyline2D polyline(3);
    polyline.SetPoint(1, {1, 0});
    polyline.SetPoint(2, {1, 1});
    EXPECT_THROW(polyline.SetPoint(3, {0, 0}), ERangeError);
    EXPECT_THROW(TGePolyline2D(-1), EParamError);
    EXPECT_EQ(polyline.EndParam(), 2);
    EXPECT_EQ(polyline.PointAt(1.5), TPoint2D(1, 0.5));
    EXPECT_EQ(polyline.PointAt(2.5), TPoint2D(1, 1.5)) << "the last segment continues";
    const auto part = polyline.GetSubCurve(0.5, 1.5);
    EXPECT_EQ(dynamic_cast<const TGePolyline2D&>(*part).Points(), (TDynPoints2D{{0.5, 0}, {1, 0}, {1, 0.5}}));
}

TEST(GePolyBezier2D, MeasuresOfACubic) {
    TGePolyBezier2D bezier;
    bezier.AddBezier({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // The height is 3t(1 - t), which peaks at 0.75 for t = 0.5, while the control points reach 1.
    EXPECT_NEAR(bezier.GetBoundBox().Top, 0.75, 1e-12) << "the turning point, not the control points";
    TGePolyBezier2D straight;
    straight.AddBezier(TBezierSegment2D({0, 0}, {3, 4}));
    EXPECT_NEAR(straight.Length(), 5.0, 1e-12);
    TDynPoints2D points;
    EXPECT_EQ(straight.GetSamplePoints(1e-9, points), 2);
    const auto part = bezier.GetSubCurve(0.25, 0.75);
    ExpectNear(part->PointAt(0.5), bezier.PointAt(0.5), 1e-12);
}

// ----- Intersections

// The curve's level function near the crossings of another curve with it: signed distance from a line's
// supporting line, or from an arc's circle.
double Level(const TGeCurve2D& curve, const TPoint2D& p) {
    // The sign tells the side, and the value is a true distance because the cross product is
    // divided by the length, which must not be zero. The line is treated as endless and the arc as
    // a full circle, so a caller still has to ask IsOn.
    if (const auto* line = dynamic_cast<const TGeLine2D*>(&curve)) {
        const TPoint2D direction = line->GetDirection();
        return direction.CrossMul(p - line->StartPoint()) / direction.Mag();
    }
    const auto& arc = dynamic_cast<const TGeCircularArc2D&>(curve);
    return p.DistanceTo(arc.GetCenter()) - arc.GetRadius();
}

// Crossings of `a` with `b` by dense sampling of a: sign changes of b's level function along a, refined by
// bisection, kept where the point lies on b itself.
std::vector<TPoint2D> SampledCrossings(const TGeCurve2D& a, const TGeCurve2D& b) {
    // Walks the first curve from 0 to 1, which is the whole range of a line or an arc.
    constexpr int kSamples = 4000;
    std::vector<TPoint2D> found;
    double previous = Level(b, a.PointAt(0));
    for (int k = 1; k <= kSamples; ++k) {
        const double t = static_cast<double>(k) / kSamples;
        const double level = Level(b, a.PointAt(t));
        // A touch changes no sign and leaves no trace here, which is why the comparison also runs
        // the reported points through Ambiguous.
        if ((previous < 0) != (level < 0)) {
            double low = static_cast<double>(k - 1) / kSamples;
            double high = t;
            for (int step = 0; step < 60; ++step) {
                const double middle = 0.5 * (low + high);
                if ((Level(b, a.PointAt(middle)) < 0) == (previous < 0))
                    low = middle;
                else
                    high = middle;
            }
            const TPoint2D p = a.PointAt(0.5 * (low + high));
            double param = 0.0;
            if (b.IsOn(p, param, TGeTolerance(1e-9, 1e-9))) found.push_back(p);
        }
        previous = level;
    }
    return found;
}

std::unique_ptr<TGeCurve2D> RandomCurve(std::mt19937& random, bool arc) {
    std::uniform_real_distribution<double> coordinate(-10, 10);
    if (!arc) {
        const TPoint2D start(coordinate(random), coordinate(random));
        return std::make_unique<TGeLine2D>(start, TPoint2D(coordinate(random), coordinate(random)));
    }
    std::uniform_real_distribution<double> radius(0.5, 8);
    std::uniform_real_distribution<double> angle(0, kTwoPi);
    std::uniform_real_distribution<double> sweep(-kTwoPi, kTwoPi);
    return std::make_unique<TGeCircularArc2D>(TPoint2D(coordinate(random) / 2, coordinate(random) / 2), radius(random),
                                              angle(random), sweep(random));
}

void IntersectOneWithOther(const TGeCurve2D& a, const TGeCurve2D& b, TList<TIntersect2D>& hits) {
    // The pointer cast tests for a line; the reference cast throws std::bad_cast for a curve that
    // is neither line nor arc.
    if (const auto* line = dynamic_cast<const TGeLine2D*>(&a))
        line->IntersectCurve(b, hits);
    else
        dynamic_cast<const TGeCircularArc2D&>(a).IntersectCurve(b, hits);
}

// A case whose crossings the sampling cannot settle: one near an end of either curve, or a near tangency.
bool Ambiguous(const TGeCurve2D& a, const TGeCurve2D& b, const std::vector<TPoint2D>& points) {
    for (const TPoint2D& p : points) {
        for (const TGeCurve2D* curve : {&a, &b})
            if (p.DistanceTo(curve->StartPoint()) < 1e-3 || p.DistanceTo(curve->EndPoint()) < 1e-3) return true;
        const double ta = a.ParamOf(p);
        const double tb = b.ParamOf(p);
        // A central difference gives the directions where the curves meet, and may step just
        // outside 0..1 at an end. The cross product of the unit directions is the sine of the
        // angle between them, so anything flatter than about 0.06 degrees counts as a tangency.
        const double h = 1e-7;
        const TPoint2D da = a.PointAt(ta + h) - a.PointAt(ta - h);
        const TPoint2D db = b.PointAt(tb + h) - b.PointAt(tb - h);
        if (std::fabs(da.Normal().CrossMul(db.Normal())) < 1e-3) return true;
    }
    return false;
}

TEST(GeCurveIntersect, LineThroughAFullCircle) {
    const TGeLine2D line({-10, 0}, {10, 0});
    const TGeCircularArc2D circle({0, 0}, 5, 0, kTwoPi);
    TList<TIntersect2D> hits;
    line.IntersectCurve(circle, hits);
    ASSERT_EQ(hits.Count(), 2);
    ExpectNear(hits[0].Point(), {-5, 0}, 1e-12);
    ExpectNear(hits[1].Point(), {5, 0}, 1e-12);
    EXPECT_NEAR(hits[0].First.Param, 0.25, 1e-12);
    // Hits point at the caller's curves instead of copies, so the curves have to outlive any use
    // of the hits.
    EXPECT_EQ(hits[0].First.Curve, &line);
    EXPECT_EQ(hits[0].Second.Curve, &circle);
    ExpectNear(hits[0].Second.Point(), {-5, 0}, 1e-12);
    // The same list is passed again to show that results are added behind the old ones. They now
    // follow the arc, which starts at (5, 0), and that point is reported once although the circle
    // also ends there.
    circle.IntersectCurve(line, hits);
    ASSERT_EQ(hits.Count(), 4) << "appended";
    EXPECT_EQ(hits[2].First.Curve, &circle);
    EXPECT_LT(hits[2].First.Param, hits[3].First.Param) << "along the arc";
    TGePolyline2D polyline(TDynPoints2D{{0, 0}, {9, 9}});
    // The polyline starts on the line at (0, 0), so a kind that is not handled is ignored even
    // where the curves do meet.
    line.IntersectCurve(polyline, hits);
    EXPECT_EQ(hits.Count(), 4) << "other kinds add nothing";
}

TEST(GeCurveIntersect, ArcsOnOneCircleGiveEveryEndOfTheirSharedStretches) {
    // Angles in degrees on the circle of radius 5 about the origin; `ends` are the directions of the ends of
    // either arc that lie on the other, along the first arc.
    struct TCase {
        const char* Name;
        double Start1, Sweep1, Start2, Sweep2;
        std::vector<double> Ends;
    };
    // In the second case the second arc runs from 180 to 380 degrees and shares 180 to 200 and 0
    // to 20 with the first, which makes four ends. A whole circle adds its own joint at 0, counted
    // once. TArc2D::Intersect has two outputs, so more than two ends need the list used here.
    const TCase cases[] = {
        {"one stretch", 0, 90, 45, 90, {45, 90}},
        {"two stretches", 0, 200, 180, 200, {0, 20, 180, 200}},
        {"two stretches, the second across the first's start", 0, 350, 340, 30, {0, 10, 340, 350}},
        {"an arc across a whole circle's start", 0, 360, 350, 20, {0, 10, 350}},
        {"the whole circle seen from the arc", 350, 20, 0, 360, {350, 0, 10}},
        {"clockwise against counter-clockwise", 200, -200, 180, 200, {200, 180, 20, 0}},
        {"touching at both ends", 0, 180, 180, 180, {0, 180}},
    };
    const double degree = kPi / 180;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TGeCircularArc2D first({0, 0}, 5, c.Start1 * degree, c.Sweep1 * degree);
        const TGeCircularArc2D second({0, 0}, 5, c.Start2 * degree, c.Sweep2 * degree);
        TList<TIntersect2D> hits;
        first.IntersectCurve(second, hits);
        ASSERT_EQ(hits.Count(), static_cast<int>(c.Ends.size()));
        for (int i = 0; i < hits.Count(); ++i) {
            const double angle = c.Ends[static_cast<std::size_t>(i)] * degree;
            ExpectNear(hits[i].Point(), {5 * std::cos(angle), 5 * std::sin(angle)}, 1e-9);
            ExpectNear(hits[i].Second.Point(), hits[i].Point(), 1e-9);
            if (i > 0) {
                EXPECT_LE(hits[i - 1].First.Param, hits[i].First.Param) << "along the first arc";
            }
        }
    }
}

TEST(GeCurveIntersect, AgreesWithDenseSampling) {
    const char* longRun = std::getenv("VORNALGO_LONG_TESTS");
    // It is enough that the variable is set; its value is not read.
    const int rounds = longRun != nullptr ? 20000 : 400;
    std::mt19937 random(15);
    int compared = 0;
    for (int round = 0; round < rounds; ++round) {
        // Four rounds cover the pairs in turn: line with line, line with arc, arc with line, arc
        // with arc.
        const std::unique_ptr<TGeCurve2D> a = RandomCurve(random, round % 4 >= 2);
        const std::unique_ptr<TGeCurve2D> b = RandomCurve(random, round % 2 == 1);
        TList<TIntersect2D> hits;
        IntersectOneWithOther(*a, *b, hits);
        std::vector<TPoint2D> reported;
        for (const TIntersect2D& hit : hits) {
            SCOPED_TRACE(round);
            ASSERT_EQ(hit.First.Curve, a.get());
            ASSERT_EQ(hit.Second.Curve, b.get());
            ExpectNear(hit.First.Point(), hit.Second.Point(), 1e-7);
            double param = 0.0;
            EXPECT_TRUE(a->IsOn(hit.Point(), param));
            EXPECT_TRUE(b->IsOn(hit.Second.Point(), param));
            EXPECT_GE(hit.First.Param, -1e-9);
            EXPECT_LE(hit.First.Param, 1 + 1e-9);
            reported.push_back(hit.Point());
        }
        const std::vector<TPoint2D> sampled = SampledCrossings(*a, *b);
        // Both lists are looked at, because a touching point may be reported and not sampled.
        // Skipped rounds are not counted.
        if (Ambiguous(*a, *b, sampled) || Ambiguous(*a, *b, reported)) continue;
        ++compared;
        SCOPED_TRACE(round);
        // The counts have to agree before the search for partners, which would not notice a
        // surplus hit.
        ASSERT_EQ(reported.size(), sampled.size());
        for (const TPoint2D& p : sampled) {
            double nearest = std::numeric_limits<double>::infinity();
            for (const TPoint2D& q : reported) nearest = std::min(nearest, p.DistanceTo(q));
            EXPECT_LT(nearest, 1e-6);
        }
    }
    // More than half the rounds must have been compared, or the skipping could leave the test with
    // little to say.
    EXPECT_GT(compared, rounds / 2);
}

}  // namespace
}  // namespace vornalgo
