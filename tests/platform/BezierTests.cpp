/*
 * Checks a cubic segment against results that can be worked out by hand or found by brute force.
 * Fixed curves settle splitting, end tangents, straightness and snapping to the ends. Random
 * cubics are compared with a slow search along the curve for the nearest point, and with a count
 * of sign flips for the changes of bend. The generators have fixed seeds and the tests share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "vornalgo/platform/BezierSegment2D.h"

namespace vornalgo {
namespace {

TBezierSegment2D RandomCubic(std::mt19937& random, double extent) {
    std::uniform_real_distribution<double> coordinate(-extent, extent);
    const auto point = [&] { return TPoint2D(coordinate(random), coordinate(random)); };
    return {point(), point(), point(), point()};
}

TEST(BezierSegment2D, EvaluationAndSplitting) {
    const TBezierSegment2D curve({0.1, 0.3}, {1, 2}, {3, -1}, {4.7, 0.9});
    EXPECT_EQ(curve.EvalPoint(0.0), curve.P0);
    EXPECT_EQ(curve.EvalPoint(1.0), curve.P3);
    const TPoint2D middle = curve.EvalPoint(0.5);
    EXPECT_NEAR(middle.X, (0.1 + 3 * 1 + 3 * 3 + 4.7) / 8, 1e-15);
    for (double t : {0.0, 0.3, 0.5, 0.9, 1.0}) {
        TBezierSegment2D first, second;
        curve.Split(t, first, second);
        EXPECT_EQ(first.P0, curve.P0);
        EXPECT_EQ(second.P3, curve.P3);
        EXPECT_EQ(first.P3, second.P0);
        for (double s : {0.0, 0.25, 0.7, 1.0}) {
            // Parameter s of the first half stands for s * t on the whole curve, and of the second
            // for t + s * (1 - t): with t = 0.3 and s = 0.7 these are 0.21 and 0.79. At t = 0 or 1
            // one half shrinks to a point.
            EXPECT_LE(first.EvalPoint(s).DistanceTo(curve.EvalPoint(s * t)), 1e-14);
            EXPECT_LE(second.EvalPoint(s).DistanceTo(curve.EvalPoint(t + s * (1 - t))), 1e-14);
        }
    }
    TBezierSegment2D left, right;
    curve.SplitMiddle(left, right);
    EXPECT_EQ(left.P3, middle);
    TBezierSegment2D same = curve;
    same.Split(0.5, same, right);  // the output may be the segment itself
    EXPECT_EQ(same, left);
    const TBezierSegment2D straight({0, 0}, {3, 6});
    // A quarter of the parameter must be a quarter of the way. Controls doubled on the ends would
    // give 3t^2 - 2t^3 = 0.156 instead.
    EXPECT_LE(straight.EvalPoint(0.25).DistanceTo({0.75, 1.5}), 1e-15);
}

TEST(BezierSegment2D, TangentsAndLinearity) {
    const TBezierSegment2D curve({0, 0}, {0, 2}, {3, 4}, {5, 4});
    EXPECT_EQ(curve.TangentStart(), TPoint2D(0, 1));
    EXPECT_EQ(curve.TangentEnd(), TPoint2D(1, 0));
    // With P1 on P0 and P2 on P3 the derivative vanishes at both ends, so the direction has to
    // come from the next distinct control point: (3, 4) / 5 = (0.6, 0.8).
    const TBezierSegment2D cusp({0, 0}, {0, 0}, {3, 4}, {3, 4});
    EXPECT_EQ(cusp.TangentStart(), TPoint2D(0.6, 0.8));
    EXPECT_EQ(cusp.TangentEnd(), TPoint2D(0.6, 0.8));
    EXPECT_EQ(TBezierSegment2D({1, 1}, {1, 1}).TangentStart(), TPoint2D::FZero);

    struct Case {
        const char* name;
        TBezierSegment2D curve;
        double tol;
        bool linear;
    };
    // An offset equal to the tolerance still counts as straight, and lying on the supporting line
    // is not enough: controls at 5 and 6 overshoot a chord that ends at 3. The loop has a chord of
    // zero length, yet its controls stand away from it, unlike those of the point.
    const Case cases[] = {
        {"controls on the chord", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 1e-6, true},
        {"controls off by the tolerance", {{0, 0}, {1, 1e-6}, {2, -1e-6}, {3, 0}}, 1e-6, true},
        {"controls off beyond it", {{0, 0}, {1, 2e-6}, {2, 0}, {3, 0}}, 1e-6, false},
        {"collinear but running back", {{0, 0}, {5, 0}, {6, 0}, {3, 0}}, 1e-6, false},
        {"closed loop", {{0, 0}, {1, 1}, {-1, 1}, {0, 0}}, 1e-6, false},
        {"a point", {{2, 2}, {2, 2}, {2, 2}, {2, 2}}, 0.0, true},
    };
    for (const Case& c : cases) {
        TLine2D chord;
        EXPECT_EQ(c.curve.IsLinear(chord, c.tol), c.linear) << c.name;
        // The chord is filled in even when the answer is no.
        EXPECT_EQ(chord, TLine2D(c.curve.P0, c.curve.P3)) << c.name;
    }
}

// Nearest distance by sampling, refined by ternary search around every local minimum of the samples.
double SampledDistance(const TBezierSegment2D& curve, const TPoint2D& p) {
    constexpr int kSamples = 4000;
    std::vector<double> distance(kSamples + 1);
    for (int i = 0; i <= kSamples; ++i) distance[i] = p.DistanceTo(curve.EvalPoint(static_cast<double>(i) / kSamples));
    double best = std::min(distance.front(), distance.back());
    for (int i = 0; i <= kSamples; ++i) {
        // Ties pass, so a flat run of samples is still searched. An end sample has one neighbour
        // to beat.
        if ((i > 0 && distance[i - 1] < distance[i]) || (i < kSamples && distance[i + 1] < distance[i])) continue;
        double lo = std::max(0.0, (i - 1.0) / kSamples), hi = std::min(1.0, (i + 1.0) / kSamples);
        // A step keeps two thirds of the bracket; 100 steps shrink its width of at most 1/2000 far
        // below double precision.
        for (int step = 0; step < 100; ++step) {
            const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
            if (p.DistanceTo(curve.EvalPoint(m1)) < p.DistanceTo(curve.EvalPoint(m2)))
                hi = m2;
            else
                lo = m1;
        }
        best = std::min(best, p.DistanceTo(curve.EvalPoint(0.5 * (lo + hi))));
    }
    return best;
}

TEST(BezierSegment2D, NearestPointAgreesWithDenseSampling) {
    std::mt19937 random(8);
    std::uniform_real_distribution<double> coordinate(-15, 15);
    for (int i = 0; i < 300; ++i) {
        const TBezierSegment2D curve = RandomCubic(random, 10);
        const TPoint2D p(coordinate(random), coordinate(random));
        double param = -1;
        TPoint2D foot;
        const double distance = curve.DistanceTo(p, TGeTolerance(1e-12, 1e-12), param, foot);
        ASSERT_GE(param, 0.0);
        ASSERT_LE(param, 1.0);
        // Compared exactly: the foot and the distance must belong to the returned parameter, not
        // to an earlier approximation of it.
        EXPECT_EQ(foot, curve.EvalPoint(param));
        EXPECT_EQ(distance, p.DistanceTo(foot));
        EXPECT_NEAR(distance, SampledDistance(curve, p), 1e-9) << "case " << i;
    }
    // A point on a loop's crossing, a point at a cusp, a point far away along a straight curve.
    const TBezierSegment2D loop({0, 0}, {4, 4}, {-4, 4}, {0, 0.5});
    double param;
    TPoint2D foot;
    EXPECT_NEAR(loop.DistanceTo(loop.EvalPoint(0.3), DefTol, param, foot), 0.0, 1e-12);
    const TBezierSegment2D straight({0, 0}, {10, 0});
    EXPECT_NEAR(straight.DistanceTo({25, 3}, DefTol, param, foot), std::hypot(15.0, 3.0), 1e-12);
    EXPECT_EQ(param, 1.0);
    EXPECT_NEAR(straight.DistanceTo({4, -3}, DefTol, param, foot), 3.0, 1e-12);
    EXPECT_NEAR(param, 0.4, 1e-12);
}

TEST(BezierSegment2D, NearestPlaceNearAnEndIsThatEnd) {
    const TBezierSegment2D curve({0, 0}, {1, 1}, {2, 1}, {3, 0});
    double param = -1;
    TPoint2D foot;
    // The foot of (1e-7, -1) lies a little inside the curve, within the point tolerance of its start.
    curve.DistanceTo({1e-7, -1}, DefTol, param, foot);
    EXPECT_EQ(param, 0.0);
    EXPECT_EQ(foot, curve.P0);
    // The curve reaches its end at speed 3 * sqrt(2), so this point is about 4e-8 from P3 and
    // snaps to it. The zero tolerance below switches the snapping off, and the parameter itself
    // comes back.
    curve.DistanceTo(curve.EvalPoint(1 - 1e-8), DefTol, param, foot);
    EXPECT_EQ(param, 1.0);
    curve.DistanceTo(curve.EvalPoint(1 - 1e-8), TGeTolerance(0, 0), param, foot);
    EXPECT_NEAR(param, 1 - 1e-8, 1e-12);
}

// The cross product of the first and second derivatives, written out from the control points. It
// has the sign of the curvature without the division by speed, so it stays finite at a cusp.
double CurvatureSign(const TBezierSegment2D& curve, double t) {
    const double s = 1 - t;
    const TPoint2D first = (curve.P1 - curve.P0) * (3 * s * s) + (curve.P2 - curve.P1) * (6 * s * t) + (curve.P3 - curve.P2) * (3 * t * t);
    const TPoint2D second = (curve.P2 - curve.P1 * 2.0 + curve.P0) * (6 * s) + (curve.P3 - curve.P2 * 2.0 + curve.P1) * (6 * t);
    return first.CrossMul(second);
}

TEST(BezierSegment2D, CurvatureChangesWhereTheSignOfCurvatureChanges) {
    EXPECT_EQ(TBezierSegment2D({0, 0}, {1, 1}, {2, -1}, {3, 0}).CurvatureChangedPlaces(), TList<double>({0.5}));
    EXPECT_TRUE(TBezierSegment2D({0, 0}, {0, 1}, {1, 1}, {1, 0}).CurvatureChangedPlaces().IsEmpty());
    EXPECT_TRUE(TBezierSegment2D({0, 0}, {3, 3}).CurvatureChangedPlaces().IsEmpty());
    std::mt19937 random(12);
    for (int i = 0; i < 2000; ++i) {
        const TBezierSegment2D curve = RandomCubic(random, 10);
        const TList<double> places = curve.CurvatureChangedPlaces();
        for (int k = 0; k < places.Count(); ++k) {
            ASSERT_GT(places[k], 0.0);
            ASSERT_LT(places[k], 1.0);
            if (k > 0) { EXPECT_LT(places[k - 1], places[k]); }
        }
        int changes = 0;
        bool close = false;
        constexpr int kSteps = 2000;
        for (int s = 0; s < kSteps; ++s) {
            const double a = CurvatureSign(curve, static_cast<double>(s) / kSteps);
            const double b = CurvatureSign(curve, static_cast<double>(s + 1) / kSteps);
            changes += (a < 0) != (b < 0);
            // A bend change within a thousandth of a step from a sample can fall on either side by
            // rounding, so such a curve is not compared. One at 0.5, say, would sit right on
            // sample 1000.
            for (double place : places) close |= std::fabs(place * kSteps - s) < 1e-3 || std::fabs(place * kSteps - s - 1) < 1e-3;
        }
        if (!close) { EXPECT_EQ(changes, places.Count()) << "case " << i; }
    }
}

TEST(BezierSegment2D, TransformByMapsEveryPoint) {
    TBezierSegment2D curve({1, 0}, {2, 0}, {3, 1}, {4, 4});
    TMatrix2D m;
    // The rotation acts first: (1, 0) turns to (0, 1) and then moves to (1, 2). Translating first
    // would give (-1, 2).
    m.Rotate(kPi / 2).Translate(1, 1);
    curve.TransformBy(m);
    EXPECT_LE(curve.P0.DistanceTo({1, 2}), 1e-15);
    EXPECT_LE(curve.P3.DistanceTo({-3, 5}), 1e-15);
}

}  // namespace
}  // namespace vornalgo
