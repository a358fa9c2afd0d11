/*
 * Checks the candidate paths that join two poses, a point and a direction each, with arcs of one
 * radius and straight pieces. ExpectTransition walks a candidate and uses Tangent and Turning to
 * check ends, joins, radius and total turn; known cases fix exact shapes, and random poses run
 * through the general check. The last test covers CalcTransitionLine, which shrinks the radius
 * until a candidate appears or the minimum is passed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "tests/support/ExpectNear.h"
#include "vornalgo/algorithms/flyscanAlgo/TransitionLine.h"

namespace vornalgo {
namespace {

using testing::ExpectNear;

constexpr double kPi = std::numbers::pi;

TPoint2D Unit(double angle) { return DcsX.RotateBy(angle); }

// Direction of travel at the start (atEnd false) or the end of a line or arc piece.
TPoint2D Tangent(const TGeCurve2D& piece, bool atEnd) {
    // An arc's tangent is its radius turned by a quarter turn, forward for a positive sweep and
    // backward for a negative one. The half circle about (0, 2) from -90 degrees with sweep pi
    // starts along angle 0 and ends along pi.
    if (const auto* arc = dynamic_cast<const TGeCircularArc2D*>(&piece)) {
        const double angle = arc->GetStartAngle() + (atEnd ? arc->GetSweepAngle() : 0.0);
        return Unit(arc->GetSweepAngle() > 0.0 ? angle + kPi / 2 : angle - kPi / 2);
    }
    return (piece.EndPoint() - piece.StartPoint()).Normal();
}

// Absolute sweeps are added, so a left and a right turn do not cancel; lines add nothing.
double Turning(const TGeCompositeCurve2D& path) {
    double turning = 0.0;
    for (int i = 0; i < path.GetCurveCount(); ++i)
        if (const auto* arc = dynamic_cast<const TGeCircularArc2D*>(&path.GetCurve(i)))
            turning += std::fabs(arc->GetSweepAngle());
    return turning;
}

// The candidate leaves the first pose along its direction, reaches the second along its direction, turns
// only on arcs of `radius`, and its pieces join with one tangent.
void ExpectTransition(const TGeCompositeCurve2D& path, const TPoint2D& p0, const TPoint2D& v0, const TPoint2D& p1,
                      const TPoint2D& v1, double radius, double maxAng) {
    ASSERT_GT(path.GetCurveCount(), 0);
    ExpectNear(path.StartPoint(), p0, 1e-6);
    ExpectNear(path.EndPoint(), p1, 1e-6);
    EXPECT_LE(Turning(path), maxAng + 1e-9);
    const TGeCurve2D* previous = nullptr;
    for (int i = 0; i < path.GetCurveCount(); ++i) {
        const TGeCurve2D& piece = path.GetCurve(i);
        // previous stays at the last piece with a length, so the join is checked across the
        // skipped one.
        if (piece.Length() < 1e-9) continue;  // a lead of length 0 has no direction
        if (const auto* arc = dynamic_cast<const TGeCircularArc2D*>(&piece)) {
            EXPECT_NEAR(arc->GetRadius(), radius, 1e-6 * (1.0 + radius));
        }
        if (previous == nullptr) {
            ExpectNear(piece.StartPoint(), p0, 1e-6);
            ExpectNear(Tangent(piece, false), v0, 1e-5);
        } else {
            ExpectNear(previous->EndPoint(), piece.StartPoint(), 1e-6);
            ExpectNear(Tangent(*previous, true), Tangent(piece, false), 1e-5);
        }
        previous = &piece;
    }
    if (previous != nullptr) ExpectNear(Tangent(*previous, true), v1, 1e-5);
}

TEST(TransitionLine, HalfCircleOnSharedCircleIsShortest) {
    TTransitionLineFunc func;
    const auto candidates = func.CalcAllTransitionLines({0, 0}, {1, 0}, {0, 4}, {-1, 0}, 2.0);
    ASSERT_FALSE(candidates.IsEmpty());
    const TGeCompositeCurve2D& shortest = candidates[0];
    // The poses lie on one circle of radius 2 about (0, 2), so a single arc of length 2 * pi joins
    // them, with no empty leads around it.
    ASSERT_EQ(shortest.GetCurveCount(), 1);
    const auto& arc = dynamic_cast<const TGeCircularArc2D&>(shortest.GetCurve(0));
    ExpectNear(arc.GetCenter(), {0, 2}, 1e-12);
    EXPECT_NEAR(arc.GetSweepAngle(), kPi, 1e-12);
    EXPECT_NEAR(shortest.Length(), 2 * kPi, 1e-12);
    for (int i = 0; i + 1 < candidates.Count(); ++i) EXPECT_LE(candidates[i].Length(), candidates[i + 1].Length());

    // Limited to a quarter turn in all, the half circle goes; so does every other way round.
    func.SetMaxAng(kPi / 2);
    // Going from heading +x to heading -x takes a total turn of at least pi on any path, so a
    // limit of pi / 2 leaves nothing.
    EXPECT_TRUE(func.CalcAllTransitionLines({0, 0}, {1, 0}, {0, 4}, {-1, 0}, 2.0).IsEmpty());
}

TEST(TransitionLine, RefusedCases) {
    TTransitionLineFunc func;
    EXPECT_TRUE(func.CalcAllTransitionLines({0, 0}, {1, 0}, {0, 4}, {-1, 0}, -1.0).IsEmpty());
    func.SetSamePtAng(0.1);
    EXPECT_TRUE(func.CalcAllTransitionLines({1, 1}, {1, 0}, {1, 1}, Unit(0.05), 1.0).IsEmpty());
}

TEST(TransitionLine, FilletRoundsTheCorner) {
    TTransitionLineFunc func;
    const auto candidates = func.CalcAllTransitionLines({0, 0}, {1, 0}, {10, 10}, {0, 1}, 2.0);
    int fillets = 0;
    for (int i = 0; i < candidates.Count(); ++i) {
        const TGeCompositeCurve2D& path = candidates[i];
        if (path.GetCurveCount() == 3 && dynamic_cast<const TGeLine2D*>(&path.GetCurve(0)) != nullptr) {
            ++fillets;
            // The two directions meet at (10, 0) at a right angle, so the tangent length is 2 *
            // tan(45 degrees) = 2: the arc starts at (8, 0) and ends at (10, 2).
            ExpectNear(path.GetCurve(0).EndPoint(), {8, 0}, 1e-9);
            ExpectNear(path.GetCurve(2).StartPoint(), {10, 2}, 1e-9);
        }
    }
    EXPECT_EQ(fillets, 1);
    // Beyond a quarter turn a fillet is refused.
    const auto wide = func.CalcAllTransitionLines({0, 0}, {1, 0}, {0, 10}, Unit(0.75 * kPi), 1.0);
    // Here the direction turns by 135 degrees. Candidates of other shapes may remain, so the list
    // is searched and not expected to be empty.
    for (int i = 0; i < wide.Count(); ++i)
        EXPECT_FALSE(wide[i].GetCurveCount() == 3 && dynamic_cast<const TGeLine2D*>(&wide[i].GetCurve(0)) != nullptr);
}

TEST(TransitionLine, CandidatesOnRandomPoses) {
    std::mt19937_64 random(104);
    std::uniform_real_distribution<double> coordinate(-10.0, 10.0);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * kPi);
    std::uniform_real_distribution<double> radius(0.1, 4.0);
    TTransitionLineFunc func;
    int candidates = 0;
    for (int i = 0; i < 1500; ++i) {
        const TPoint2D p0(coordinate(random), coordinate(random));
        // Shared points come up in one round of ten and opposite directions in one of seven; free
        // draws would hardly ever produce either.
        const TPoint2D p1 = i % 10 == 0 ? p0 : TPoint2D(coordinate(random), coordinate(random));
        const TPoint2D v0 = Unit(angle(random));
        const TPoint2D v1 = i % 7 == 0 ? -v0 : Unit(angle(random));
        const double r = radius(random);
        const auto list = func.CalcAllTransitionLines(p0, v0, p1, v1, r);
        SCOPED_TRACE(i);
        for (int k = 0; k < list.Count(); ++k) {
            ExpectTransition(list[k], p0, v0, p1, v1, r, func.MaxAng());
            if (k > 0) {
                EXPECT_LE(list[k - 1].Length(), list[k].Length());
            }
        }
        candidates += list.Count();
    }
    EXPECT_GT(candidates, 1000);
}

TEST(TransitionLine, RadiusReduction) {
    TTransitionLineFunc func;
    // No candidate at any radius: the poses share their point and barely turn.
    func.SetSamePtAng(0.1);
    func.SetMinRadius(0.5);
    double radius = 1.0;
    EXPECT_EQ(func.CalcTransitionLine({0, 0}, {1, 0}, {0, 0}, {1, 0}, radius), nullptr);
    // The radius is an in-out argument: 1, 0.8, 0.64 and 0.512 fail, and 0.4096 is below the
    // minimum of 0.5, so the search stops and leaves it there.
    EXPECT_NEAR(radius, 0.4096, 1e-15);

    // A start radius at the minimum is still tried.
    func.SetMinRadius(1.0);
    radius = 1.0;
    const auto atMinimum = func.CalcTransitionLine({0, 0}, {1, 0}, {0, 2}, {-1, 0}, radius);
    ASSERT_NE(atMinimum, nullptr);
    EXPECT_EQ(radius, 1.0);
    EXPECT_NEAR(atMinimum->Length(), kPi, 1e-12);

    // Against the candidates at each radius: the first radius of the sequence 0.8^k that has one wins.
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * kPi);
    // The settings persist in func, so those of the steps above have to be replaced here.
    func.SetSamePtAng(0.0);
    func.SetMaxAng(kPi);
    func.SetMinRadius(0.3);
    for (int i = 0; i < 300; ++i) {
        const TPoint2D p0(coordinate(random), coordinate(random));
        const TPoint2D p1(coordinate(random), coordinate(random));
        const TPoint2D v0 = Unit(angle(random));
        const TPoint2D v1 = Unit(angle(random));
        double expected = 3.0;
        bool found = false;
        // From 3 the loop can try eleven radii, the last about 0.322; if all fail, expected ends
        // at about 0.258, and CalcTransitionLine has to leave that same value in radius.
        while (expected > 0.3 && !found) {
            found = !func.CalcAllTransitionLines(p0, v0, p1, v1, expected).IsEmpty();
            if (!found) expected *= 0.8;
        }
        radius = 3.0;
        const auto result = func.CalcTransitionLine(p0, v0, p1, v1, radius);
        EXPECT_EQ(result != nullptr, found) << i;
        // The comparison is exact, so the radius has to be reduced by repeated multiplication with
        // 0.8, as above; a power computed in one go could differ in the last bits.
        EXPECT_EQ(radius, expected) << i;
        if (result != nullptr) {
            const auto shortest = func.CalcAllTransitionLines(p0, v0, p1, v1, radius);
            EXPECT_EQ(result->Length(), shortest[0].Length());
        }
    }
}

}  // namespace
}  // namespace vornalgo
