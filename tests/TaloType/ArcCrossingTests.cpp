#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "vornalgo/algorithms/TaloType/lines/VArc2D.h"

namespace vornalgo {
namespace {

void ExpectNear(const TPoint2D& actual, const TPoint2D& expected, double tol = 1e-12) {
    EXPECT_NEAR(actual.X, expected.X, tol);
    EXPECT_NEAR(actual.Y, expected.Y, tol);
}

const TVArc2D kUpperHalf({0, 0}, {1, 0}, {-1, 0}, false);
const TVArc2D kUnitCircle({0, 0}, {1, 0}, false);

TPoint2D OnUnitCircle(double angle) { return {std::cos(angle), std::sin(angle)}; }

TEST(ArcCrossings, LineTangentWithinToleranceMeetsInOnePoint) {
    TPoint2D p1(9, 9);
    TPoint2D p2(9, 9);
    const TVLine2D missing({-2, 1 + 5e-7}, {2, 1 + 5e-7});
    ASSERT_EQ(kUpperHalf.CrossWithLine(missing, p1, p2, 1e-6), 1);
    ExpectNear(p1, {0, 1 + 5e-7});
    ASSERT_EQ(kUpperHalf.CrossWithSegline(missing, p1, p2, 1e-6), 1);
    EXPECT_EQ(kUpperHalf.CrossWithLine(TVLine2D({-2, 1 + 2e-6}, {2, 1 + 2e-6}), p1, p2, 1e-6), 0);
    // Two crossings closer than 1e-6 to each other count as one.
    ASSERT_EQ(kUpperHalf.CrossWithLine(TVLine2D({-2, 1 - 1e-13}, {2, 1 - 1e-13}), p1, p2, 1e-15), 1);
    EXPECT_NEAR(p1.X, 0.0, 1e-6);
}

TEST(ArcCrossings, LineCrossingsComeInTheLinesDirection) {
    const double x = std::sqrt(0.75);
    const TVLine2D rightwards({-2, 0.5}, {2, 0.5});
    TPoint2D p1;
    TPoint2D p2;
    ASSERT_EQ(kUnitCircle.CrossWithLine(rightwards, p1, p2, 1e-6), 2);
    ExpectNear(p1, {-x, 0.5});
    ExpectNear(p2, {x, 0.5});
    ASSERT_EQ(kUpperHalf.CrossWithLine(rightwards.ReverseDirection(), p1, p2, 1e-6), 2);
    ExpectNear(p1, {x, 0.5});
    ExpectNear(p2, {-x, 0.5});
    // Only the second crossing lies on the arc (the right quarter of the upper half).
    const TVArc2D rightQuarter({0, 0}, {1, 0}, {0, 1}, false);
    ASSERT_EQ(rightQuarter.CrossWithLine(rightwards, p1, p2, 1e-6), 1);
    ExpectNear(p1, {x, 0.5});
    // The infinite line counts beyond the segment's ends.
    ASSERT_EQ(kUnitCircle.CrossWithLine(TVLine2D({5, 0.5}, {6, 0.5}), p1, p2, 1e-6), 2);
}

TEST(ArcCrossings, ArcOfZeroSweepMeetsAtItsStart) {
    const TVArc2D sliver({0, 0}, {1, 0}, {1 + 2e-6, 1e-12}, false);
    ASSERT_NEAR(sliver.AngleRange(), 0.0, 1e-6);
    TPoint2D p1;
    TPoint2D p2;
    ASSERT_EQ(sliver.CrossWithLine(TVLine2D({1, -1}, {1, 1}), p1, p2, 1e-6), 1);
    EXPECT_EQ(p1, sliver.StartPoint);
    EXPECT_EQ(sliver.CrossWithLine(TVLine2D({1, 0.5}, {1, 1}), p1, p2, 1e-6), 0);  // the line, not the segment, meets it
}

TEST(ArcCrossings, SegmentKeepsTheCrossingsWithinIt) {
    const double x = std::sqrt(0.75);
    TPoint2D p1;
    TPoint2D p2;
    ASSERT_EQ(kUnitCircle.CrossWithSegline(TVLine2D({0, 0.5}, {2, 0.5}), p1, p2, 1e-6), 1);
    ExpectNear(p1, {x, 0.5});  // only the second line crossing lies on the segment
    ASSERT_EQ(kUnitCircle.CrossWithSegline(TVLine2D({-2, 0.5}, {0, 0.5}), p1, p2, 1e-6), 1);
    ExpectNear(p1, {-x, 0.5});
    ExpectNear(p2, {x, 0.5});  // the other line crossing stays in p2
    EXPECT_EQ(kUnitCircle.CrossWithSegline(TVLine2D({-0.5, 0.5}, {0.5, 0.5}), p1, p2, 1e-6), 0);
    EXPECT_EQ(kUnitCircle.CrossWithSegline(TVLine2D({-2, 0.5}, {2, 0.5}), p1, p2, 1e-6), 2);
    // A segment of one point meets the arc only there.
    EXPECT_EQ(kUnitCircle.CrossWithSegline(TVLine2D({0, 0.5}, {0, 0.5}), p1, p2, 1e-6), 0);
    ASSERT_EQ(kUpperHalf.CrossWithSegline(TVLine2D({0, 1 + 5e-7}, {0, 1 + 5e-7}), p1, p2, 1e-6), 1);
    ExpectNear(p1, {0, 1 + 5e-7});
    EXPECT_EQ(kUpperHalf.CrossWithLine(TVLine2D({0, -1}, {0, -1}), p1, p2, 1e-6), 0);
    // An end of the segment on the arc.
    ASSERT_EQ(kUpperHalf.CrossWithSegline(TVLine2D({0, 1}, {0, 3}), p1, p2, 1e-6), 1);
    ExpectNear(p1, {0, 1});
}

TEST(ArcCrossings, CircleCrossingsOnTheArc) {
    const TVArc2D lowerLeft({0, 0}, {-1, 0}, {0, -1}, false);
    TPoint2D p1(9, 9);
    TPoint2D p2(9, 9);
    // The circle about (-1, 0) crosses at 120 and 240 degrees; only the second lies on the arc.
    ASSERT_EQ(lowerLeft.CrossWithCircle(TVCircle2D({-1, 0}, 1), p1, p2), 1);
    ExpectNear(p1, OnUnitCircle(4 * kPi / 3));
    ASSERT_EQ(kUnitCircle.CrossWithCircle(TVCircle2D({-1, 0}, 1), p1, p2), 2);
    EXPECT_EQ(lowerLeft.CrossWithCircle(TVCircle2D({1, 0}, 1), p1, p2), 0);
    ASSERT_EQ(kUpperHalf.CrossWithCircle(TVCircle2D({2, 0}, 1), p1, p2), 1);  // touching at the start
    ExpectNear(p1, {1, 0});
    p1 = p2 = TPoint2D(9, 9);
    EXPECT_EQ(lowerLeft.CrossWithCircle(TVCircle2D({0, 0}, 1), p1, p2), 3);
    EXPECT_EQ(p1, TPoint2D(9, 9));
    EXPECT_EQ(p2, TPoint2D(9, 9));
}

// An arc on the unit circle from angle `from` through the signed sweep.
TVArc2D UnitArc(double from, double sweep) { return TVArc2D({0, 0}, 1, from, sweep); }

TEST(ArcCrossings, ArcsOnOneCircleOverlap) {
    TPoint2D p1(9, 9);
    TPoint2D p2(9, 9);
    TVArc2D a1;
    TVArc2D a2;
    ASSERT_EQ(UnitArc(0, 1.5 * kPi).CrossWithArc(UnitArc(kPi, 1.5 * kPi), p1, p2, a1, a2), 8);
    ExpectNear(a1.StartPoint, {-1, 0});
    ExpectNear(a1.EndPoint, {0, -1});
    EXPECT_FALSE(a1.IsClockwise);
    ExpectNear(a2.StartPoint, {1, 0});
    ExpectNear(a2.EndPoint, {0, 1});
    EXPECT_FALSE(a2.IsClockwise);
    // A clockwise arc gives the same pieces, counter-clockwise.
    ASSERT_EQ(UnitArc(1.5 * kPi, -1.5 * kPi).CrossWithArc(UnitArc(kPi, 1.5 * kPi), p1, p2, a1, a2), 8);
    EXPECT_FALSE(a1.IsClockwise);
    // One inside the other.
    ASSERT_EQ(UnitArc(0, kPi).CrossWithArc(UnitArc(1, 1), p1, p2, a1, a2), 4);
    ExpectNear(a1.StartPoint, OnUnitCircle(1));
    ExpectNear(a1.EndPoint, OnUnitCircle(2));

    // End angles overlapping by less than 1e-6 touch; exactly equal ones or a gap give nothing.
    const TVArc2D quarter({0, 0}, {1, 0}, {0, 1}, false);
    ASSERT_EQ(quarter.CrossWithArc(TVArc2D({0, 0}, OnUnitCircle(kPi / 2 - 5e-7), {-1, 0}, false), p1, p2, a1, a2), 1);
    ExpectNear(p1, {0, 1}, 1e-6);
    EXPECT_EQ(quarter.CrossWithArc(TVArc2D({0, 0}, {0, 1}, {-1, 0}, false), p1, p2, a1, a2), 0);
    EXPECT_EQ(quarter.CrossWithArc(TVArc2D({0, 0}, OnUnitCircle(kPi / 2 + 1e-3), {-1, 0}, false), p1, p2, a1, a2), 0);
}

TEST(ArcCrossings, FullCircleAgainstArcs) {
    TPoint2D p1;
    TPoint2D p2;
    TVArc2D a1;
    TVArc2D a2;
    const TVArc2D arc = UnitArc(1, 2);
    ASSERT_EQ(kUnitCircle.CrossWithArc(arc, p1, p2, a1, a2), 4);
    EXPECT_EQ(a1, arc);
    ASSERT_EQ(arc.CrossWithArc(kUnitCircle, p1, p2, a1, a2), 4);
    EXPECT_EQ(a1, arc);
    const TVArc2D otherStart({0, 0}, {0, 1}, true);
    ASSERT_EQ(kUnitCircle.CrossWithArc(otherStart, p1, p2, a1, a2), 4);
    EXPECT_EQ(a1, kUnitCircle);
    // Different circles.
    ASSERT_EQ(kUnitCircle.CrossWithArc(TVArc2D({1, 0}, {2, 0}, false), p1, p2, a1, a2), 2);
    ASSERT_EQ(kUpperHalf.CrossWithArc(TVArc2D({1, 0}, {2, 0}, false), p1, p2, a1, a2), 1);
    ExpectNear(p1, {0.5, std::sqrt(0.75)});
    ASSERT_EQ(kUpperHalf.CrossWithArc(TVArc2D({1, 0}, 1, 0, kPi), p1, p2, a1, a2), 1);
    ExpectNear(p1, {0.5, std::sqrt(0.75)});
}

TEST(ArcCrossings, FarthestPointFromAPoint) {
    double distance = 0;
    EXPECT_EQ(kUpperHalf.FarthestPt(TPoint2D(5e-7, 0), distance), kUpperHalf.StartPoint);
    EXPECT_EQ(distance, 1.0);
    ExpectNear(kUpperHalf.FarthestPt(TPoint2D(-3, 0), distance), {1, 0});
    EXPECT_NEAR(distance, 4.0, 1e-12);
    // The opposite point is not on the arc: the ends tie and the start wins.
    EXPECT_EQ(kUpperHalf.FarthestPt(TPoint2D(0, 3), distance), kUpperHalf.StartPoint);
    EXPECT_NEAR(distance, std::sqrt(10.0), 1e-12);
    EXPECT_EQ(kUpperHalf.FarthestPt(TPoint2D(0.5, 3), distance), kUpperHalf.EndPoint);
}

TEST(ArcCrossings, FarthestPointFromASegment) {
    double distance = 0;
    // A half circle bulging away over the segment's middle: its top.
    const TVArc2D bump({0, 1}, {1, 1}, {-1, 1}, false);
    ExpectNear(bump.FarthestPt(TVLine2D({-2, 0}, {2, 0}), distance), {0, 2});
    EXPECT_NEAR(distance, 2.0, 1e-12);
    ExpectNear(bump.Reverse().FarthestPt(TVLine2D({2, 0}, {-2, 0}), distance), {0, 2});
    // The centre beside the segment: the point opposite the near end.
    ExpectNear(TVArc2D({-2, 0}, {-1, 0}, false).FarthestPt(TVLine2D({0, 0}, {1, 0}), distance), {-3, 0});
    EXPECT_NEAR(distance, 3.0, 1e-12);
    // The centre on the segment's end: the point behind that end, not the centre itself.
    ExpectNear(kUnitCircle.FarthestPt(TVLine2D({0, 0}, {10, 0}), distance), {-1, 0});
    EXPECT_NEAR(distance, 1.0, 1e-12);
    ExpectNear(kUnitCircle.FarthestPt(TVLine2D({-10, 0}, {0, 0}), distance), {1, 0});
    EXPECT_NEAR(distance, 1.0, 1e-12);
    // A pie slice: the chord from the centre to the arc's end.
    const TVArc2D slice({0, 0}, {0, 1}, {1, 0}, true);
    ExpectNear(slice.FarthestPt(TVLine2D({0, 0}, {1, 0}), distance), {0, 1});
    EXPECT_NEAR(distance, 1.0, 1e-12);
    // A segment of one point is that point.
    ExpectNear(kUpperHalf.FarthestPt(TVLine2D({-3, 0}, {-3, 5e-7}), distance), {1, 0});
    EXPECT_NEAR(distance, 4.0, 1e-12);
}

// A counter-clockwise sliver of radius 10 from the angle -5e-7 to 0: both of its end angles fold to 0, yet
// its ends lie 5e-6 apart, so it is no full circle and everything reported must lie on the sliver.
TEST(ArcCrossings, SliverBelowTheAngleZeroKeepsItsSweep) {
    const TVArc2D sliver({0, 0}, 10, -5e-7, 5e-7);
    ASSERT_FALSE(sliver.IsCircle());
    ASSERT_NEAR(sliver.AngleRange(), 5e-7, 1e-12);
    const auto onSliver = [&](const TPoint2D& p) { return sliver.IsPointOn(p, 1e-9); };
    ExpectNear(sliver.CalcPointByParam(0), sliver.StartPoint);
    ExpectNear(sliver.CalcPointByParam(1), sliver.EndPoint);

    double distance = 0;
    const TPoint2D fromPoint = sliver.FarthestPt(TPoint2D(5, 0), distance);
    EXPECT_TRUE(onSliver(fromPoint)) << fromPoint.X << " " << fromPoint.Y;
    EXPECT_NEAR(distance, 5.0, 1e-9);
    const TPoint2D fromSegment = sliver.FarthestPt(TVLine2D({-20, -1}, {20, -1}), distance);
    EXPECT_TRUE(onSliver(fromSegment)) << fromSegment.X << " " << fromSegment.Y;
    EXPECT_NEAR(distance, 1.0, 1e-9);
    // The segment crosses the circle only opposite the sliver.
    TPoint2D p1(9, 9);
    TPoint2D p2(9, 9);
    EXPECT_EQ(sliver.CrossWithSegline(TVLine2D({-10, -5}, {-10, 5}), p1, p2, 1e-6), 0);
    EXPECT_EQ(sliver.CrossWithSegline(TVLine2D({10, -5}, {10, 5}), p1, p2, 1e-6), 1);
    EXPECT_TRUE(onSliver(p1));

    // A disjoint arc of the same circle shares nothing; an arc that holds the sliver shares it, as a point,
    // since the sliver sweeps less than 1e-6 radians.
    TVArc2D a1;
    TVArc2D a2;
    EXPECT_EQ(sliver.CrossWithArc(TVArc2D({0, 0}, 10, kPi / 2, kPi / 2), p1, p2, a1, a2), 0);
    EXPECT_EQ(TVArc2D({0, 0}, 10, kPi / 2, kPi / 2).CrossWithArc(sliver, p1, p2, a1, a2), 0);
    EXPECT_EQ(sliver.Reverse().CrossWithArc(TVArc2D({0, 0}, 10, kPi, -kPi / 2), p1, p2, a1, a2), 0);
    ASSERT_EQ(sliver.CrossWithArc(TVArc2D({0, 0}, 10, -1e-3, 2e-3), p1, p2, a1, a2), 1);
    EXPECT_TRUE(onSliver(p1));
    // A different circle through the far side of the sliver's circle misses it.
    EXPECT_EQ(sliver.CrossWithArc(TVArc2D({-20, 0}, 10.5, 0, kTwoPi), p1, p2, a1, a2), 0);
    EXPECT_EQ(sliver.CrossWithArc(TVArc2D({-20, 0}, 10.5, -1, 2), p1, p2, a1, a2), 0);
}

// An arc with the sweep it was made with, sampled by its parameter without the arc's own measures.
struct TSampledArc {
    TVArc2D Arc;
    double Sweep;

    [[nodiscard]] TPoint2D At(double u) const { return Arc.Center + (Arc.StartPoint - Arc.Center).RotateBy(u * Sweep); }
    // The point's direction lies on the swept span.
    [[nodiscard]] bool Spans(const TPoint2D& p) const {
        if (std::fabs(Sweep) >= kTwoPi) return true;
        const TPoint2D from = Arc.StartPoint - Arc.Center;
        const TPoint2D to = p - Arc.Center;
        double turn = std::atan2(from.CrossMul(to), from.DotMul(to));
        if (Sweep < 0) turn = -turn;
        if (turn < 0) turn += kTwoPi;
        return turn <= std::fabs(Sweep);
    }
    // p lies on the arc within tol: on its circle and its span, or at an end.
    [[nodiscard]] bool Holds(const TPoint2D& p, double tol) const {
        if (std::fabs(p.DistanceTo(Arc.Center) - Arc.Radius()) > tol) return false;
        return Spans(p) || p.DistanceTo(Arc.StartPoint) <= tol || p.DistanceTo(Arc.EndPoint) <= tol;
    }
};

// Random arcs of the plane, full circles among them.
struct TArcMaker {
    std::mt19937_64 Engine{20240611};

    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(Engine); }
    TPoint2D Point(double extent) { return {Uniform(-extent, extent), Uniform(-extent, extent)}; }
    TSampledArc Arc() {
        if (Uniform(0, 1) < 0.1) {
            const bool clockwise = Uniform(0, 1) < 0.5;
            const TPoint2D center = Point(10);
            return {TVArc2D(center, center + TPoint2D(Uniform(0.5, 10), 0).RotateBy(Uniform(0, kTwoPi)), clockwise),
                    clockwise ? -kTwoPi : kTwoPi};
        }
        const double sweep = Uniform(0.1, kTwoPi - 0.1) * (Uniform(0, 1) < 0.5 ? -1 : 1);
        return {TVArc2D(Point(10), Uniform(0.5, 10), Uniform(0, kTwoPi), sweep), sweep};
    }
};

// The roots in (0, 1) of f along the arc, by sign changes of dense samples refined by bisection.
template <typename F>
std::vector<double> RootsAlong(F f, int samples = 4000) {
    std::vector<double> roots;
    double previous = f(0.0);
    for (int i = 1; i <= samples; ++i) {
        const double u = static_cast<double>(i) / samples;
        const double value = f(u);
        if ((previous < 0) != (value < 0)) {
            double low = u - 1.0 / samples;
            double high = u;
            for (int k = 0; k < 80; ++k) {
                const double middle = (low + high) / 2;
                ((f(middle) < 0) == (f(low) < 0) ? low : high) = middle;
            }
            roots.push_back((low + high) / 2);
        }
        previous = value;
    }
    return roots;
}

// Each expected point is matched by one of the first `count` of p1, p2.
void ExpectSamePoints(const std::vector<TPoint2D>& expected, int count, const TPoint2D& p1, const TPoint2D& p2, double tol) {
    std::vector<TPoint2D> found;
    if (count >= 1) found.push_back(p1);
    if (count >= 2) found.push_back(p2);
    ASSERT_EQ(found.size(), expected.size());
    for (const TPoint2D& e : expected) {
        const bool matched = std::any_of(found.begin(), found.end(), [&](const TPoint2D& f) { return f.DistanceTo(e) <= tol; });
        EXPECT_TRUE(matched) << "(" << e.X << ", " << e.Y << ") not found";
    }
}

TEST(ArcCrossings, SegmentCrossingsAgreeWithDenseSampling) {
    TArcMaker maker;
    constexpr double kMargin = 1e-3;
    int compared = 0;
    for (int round = 0; round < 600; ++round) {
        const TSampledArc sampled = maker.Arc();
        const TVArc2D& arc = sampled.Arc;
        const TVLine2D segment(maker.Point(15), maker.Point(15));
        const TPoint2D normal = segment.Vector().RotateCcw90().Normal();
        const auto side = [&](double u) { return normal.DotMul(sampled.At(u) - segment.StartPoint); };
        // Skip what the tolerance may decide either way: near tangents, crossings near the ends of either.
        if (std::fabs(segment.LineDistanceTo(arc.Center) - arc.Radius()) < kMargin) continue;
        if (!arc.IsCircle() && (std::fabs(side(0)) < kMargin || std::fabs(side(1)) < kMargin)) continue;
        std::vector<TPoint2D> expected;
        bool ambiguous = false;
        for (const double u : RootsAlong(side)) {
            const TPoint2D p = sampled.At(u);
            const double t = segment.CalcParamByPointProjection(p);
            if (std::fabs(t) * segment.Length() < kMargin || std::fabs(t - 1) * segment.Length() < kMargin) ambiguous = true;
            if (t >= 0 && t <= 1) expected.push_back(p);
        }
        if (ambiguous) continue;
        TPoint2D p1(1e9, 1e9);
        TPoint2D p2(1e9, 1e9);
        const int count = arc.CrossWithSegline(segment, p1, p2, 1e-6);
        SCOPED_TRACE(round);
        ExpectSamePoints(expected, count, p1, p2, 1e-9 * (1 + arc.Radius()));
        if (count == 2) {
            EXPECT_LT(segment.CalcParamByPointProjection(p1), segment.CalcParamByPointProjection(p2));
        }
        ++compared;
    }
    EXPECT_GT(compared, 400);
}

TEST(ArcCrossings, ArcCrossingsAgreeWithDenseSampling) {
    TArcMaker maker;
    constexpr double kMargin = 1e-3;
    int compared = 0;
    for (int round = 0; round < 600; ++round) {
        const TSampledArc sampledSelf = maker.Arc();
        const TSampledArc sampledOther = maker.Arc();
        const TVArc2D& self = sampledSelf.Arc;
        const TVArc2D& other = sampledOther.Arc;
        const double d = self.Center.DistanceTo(other.Center);
        if (std::fabs(d - self.Radius() - other.Radius()) < kMargin || std::fabs(d - std::fabs(self.Radius() - other.Radius())) < kMargin)
            continue;
        const auto offCircle = [](const TSampledArc& arc, const TSampledArc& circle) {
            return [&arc, &circle](double u) { return arc.At(u).DistanceTo(circle.Arc.Center) - circle.Arc.Radius(); };
        };
        const auto selfOff = offCircle(sampledSelf, sampledOther);
        const auto otherOff = offCircle(sampledOther, sampledSelf);
        if (!self.IsCircle() && (std::fabs(selfOff(0)) < kMargin || std::fabs(selfOff(1)) < kMargin)) continue;
        if (!other.IsCircle() && (std::fabs(otherOff(0)) < kMargin || std::fabs(otherOff(1)) < kMargin)) continue;
        std::vector<TPoint2D> expected;
        for (const double u : RootsAlong(selfOff)) {
            const TPoint2D p = sampledSelf.At(u);
            if (sampledOther.Spans(p)) expected.push_back(p);
        }
        TPoint2D p1(1e9, 1e9);
        TPoint2D p2(1e9, 1e9);
        TVArc2D a1;
        TVArc2D a2;
        const int packed = self.CrossWithArc(other, p1, p2, a1, a2);
        SCOPED_TRACE(round);
        ASSERT_EQ(packed & 12, 0);
        ExpectSamePoints(expected, packed & 3, p1, p2, 1e-9 * (1 + self.Radius() + other.Radius()));
        ++compared;
    }
    EXPECT_GT(compared, 400);
}

TEST(ArcCrossings, FarthestPointsAgreeWithDenseSampling) {
    TArcMaker maker;
    constexpr int kSamples = 20000;
    for (int round = 0; round < 300; ++round) {
        const TSampledArc sampled = maker.Arc();
        const TVArc2D& arc = sampled.Arc;
        // Segments of every kind: apart, through the circle, starting or ending at the centre.
        TVLine2D segment(maker.Point(15), maker.Point(15));
        if (round % 10 == 0) segment.StartPoint = arc.Center;
        if (round % 10 == 1) segment.EndPoint = arc.Center;
        const TPoint2D point = round % 10 == 2 ? arc.Center + TPoint2D(1e-3, 0) : maker.Point(15);
        double toSegment = 0;
        double toPoint = 0;
        for (int i = 0; i <= kSamples; ++i) {
            const TPoint2D p = sampled.At(static_cast<double>(i) / kSamples);
            toSegment = std::max(toSegment, segment.SegmentDistanceTo(p));
            toPoint = std::max(toPoint, p.DistanceTo(point));
        }
        SCOPED_TRACE(round);
        const double slack = 1e-6 * arc.Radius();
        double distance = -1;
        const TPoint2D fromSegment = arc.FarthestPt(segment, distance);
        EXPECT_TRUE(sampled.Holds(fromSegment, 1e-9 * (1 + arc.Radius())));
        EXPECT_NEAR(distance, segment.SegmentDistanceTo(fromSegment), 1e-9 * (1 + distance));
        EXPECT_NEAR(distance, toSegment, slack);
        const TPoint2D fromPoint = arc.FarthestPt(point, distance);
        EXPECT_TRUE(sampled.Holds(fromPoint, 1e-9 * (1 + arc.Radius())));
        EXPECT_NEAR(distance, fromPoint.DistanceTo(point), 1e-9 * (1 + distance));
        EXPECT_NEAR(distance, toPoint, slack);
    }
}

}  // namespace
}  // namespace vornalgo
