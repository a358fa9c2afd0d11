#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ExpectNear.h"
#include "tests/support/FuzzRounds.h"
#include "vornalgo/algorithms/ShapeApp/PolyOffsetter.h"

namespace vornalgo {
namespace {

using testing::ExpectNear;

constexpr double kTwoDegrees = 2.0 * std::numbers::pi / 180.0;
constexpr double kRoot2 = std::numbers::sqrt2;

std::unique_ptr<TVPolyline2D> OneSided(const TVPolyline2D& polyline, double offset, int joinType,
                                       double miterRadian = kTwoDegrees) {
    return TPolyOffsetter::IsometricNotClosedPolyline(polyline, offset, static_cast<std::uint8_t>(joinType),
                                                      miterRadian);
}

void ExpectPoints(const TVPolyline2D& actual, const std::vector<TPoint2D>& expected, const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(actual.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < actual.Count(); ++i) ExpectNear(actual[i], expected[i], 1e-9);
}

const TVPolyline2D kSegment{{0, 0}, {10, 0}};
const TVPolyline2D kRightAngle{{0, 0}, {10, 0}, {10, 10}};  // a left turn
const TVPolyline2D kTurnBack{{0, 0}, {10, 0}, {5, 0}};

TEST(OneSidedOffset, CornersByJoinCode) {
    struct TCase {
        const char* name;
        const TVPolyline2D* polyline;
        double offset;
        int joinType;
        std::vector<TPoint2D> expected;
    };
    const double cut = kRoot2 - 1.0;  // where the square cut meets the moved segments
    const std::vector<TCase> cases{
        {"segment to the right", &kSegment, 1, 2, {{0, -1}, {10, -1}}},
        {"segment to the left", &kSegment, -1, 2, {{0, 1}, {10, 1}}},
        {"outer miter", &kRightAngle, 1, 2, {{0, -1}, {11, -1}, {11, 10}}},
        {"outer miter, unknown code", &kRightAngle, 1, 7, {{0, -1}, {11, -1}, {11, 10}}},
        {"outer limited miter, 90 degrees stays sharp", &kRightAngle, 1, 3, {{0, -1}, {11, -1}, {11, 10}}},
        {"outer square cut", &kRightAngle, 1, 0, {{0, -1}, {10 + cut, -1}, {11, -cut}, {11, 10}}},
        {"inner, square", &kRightAngle, -1, 0, {{0, 1}, {9, 1}, {9, 10}}},
        {"inner, round", &kRightAngle, -1, 1, {{0, 1}, {9, 1}, {9, 10}}},
        {"inner, miter", &kRightAngle, -1, 2, {{0, 1}, {9, 1}, {9, 10}}},
        {"inner, limited miter", &kRightAngle, -1, 3, {{0, 1}, {9, 1}, {9, 10}}},
        {"turn back, square ends", &kTurnBack, 1, 2, {{0, -1}, {11, -1}, {11, 1}, {5, 1}}},
        {"turn back, square ends, code 0", &kTurnBack, 1, 0, {{0, -1}, {11, -1}, {11, 1}, {5, 1}}},
    };
    for (const TCase& c : cases) ExpectPoints(*OneSided(*c.polyline, c.offset, c.joinType), c.expected, c.name);
}

// Round corners are arcs about the vertex: every inner point of one lies at |offset| from it, in the sense of
// the side offset.
void ExpectArc(const TVPolyline2D& result, int from, int to, const TPoint2D& centre, double radius) {
    ASSERT_LT(from + 1, to);
    for (int i = from; i <= to; ++i) EXPECT_NEAR(result[i].DistanceTo(centre), radius, 1e-9) << i;
    for (int i = from; i + 1 <= to; ++i) {
        EXPECT_LE(result[i].DistanceTo(result[i + 1]), 2 * std::sqrt(2 * radius * 0.001) + 1e-9) << i;
    }
}

TEST(OneSidedOffset, RoundCornersAndHalfCircles) {
    const auto corner = OneSided(kRightAngle, 1, 1);
    ASSERT_GT(corner->Count(), 4);
    ExpectNear(corner->First(), {0, -1});
    ExpectNear((*corner)[1], {10, -1});
    ExpectNear((*corner)[corner->Count() - 2], {11, 0});
    ExpectNear(corner->Last(), {11, 10});
    ExpectArc(*corner, 1, corner->Count() - 2, {10, 0}, 1);
    EXPECT_GT(corner->Area(), 0);  // counter-clockwise round the vertex

    const auto back = OneSided(kTurnBack, 1, 1);
    ASSERT_GT(back->Count(), 5);
    ExpectNear(back->First(), {0, -1});
    ExpectNear((*back)[1], {10, -1});
    ExpectNear((*back)[back->Count() - 2], {10, 1});
    ExpectNear(back->Last(), {5, 1});
    ExpectArc(*back, 1, back->Count() - 2, {10, 0}, 1);
    EXPECT_NEAR((*back)[back->Count() / 2].X, 11, 1e-3);  // through (11, 0)
}

TEST(OneSidedOffset, LimitedMiterSquaresSharpCornersOnly) {
    const double degree = std::numbers::pi / 180.0;
    // A left turn of 179 degrees: the corner has an interior angle of 1 degree.
    const TVPolyline2D sharp{{0, 0}, {10, 0}, {10 - 10 * std::cos(degree), 10 * std::sin(degree)}};
    const auto limited = OneSided(sharp, 1, 3);
    ExpectPoints(*limited, OneSided(sharp, 1, 0)->Items(), "1 degree: square cut");
    EXPECT_EQ(limited->Count(), 4);
    // Below the limit's angle the corner is mitred: the miter point lies about 1 / sin(0.5 degree) away.
    const auto mitred = OneSided(sharp, 1, 3, 0.5 * degree);
    ASSERT_EQ(mitred->Count(), 3);
    EXPECT_NEAR((*mitred)[1].DistanceTo({10, 0}), 1 / std::sin(0.5 * degree), 1e-6);
    // The same sharp corner to the right with a negative offset is outer too.
    TVPolyline2D mirrored;
    for (const TPoint2D& p : sharp) mirrored.Add({p.X, -p.Y});
    EXPECT_EQ(OneSided(mirrored, -1, 3)->Count(), 4);
}

TEST(OneSidedOffset, SwallowedSegmentIsDropped) {
    // A V with a short flat bottom: offset 3 into the V, the bottom's moved copy falls behind the first corner.
    const TVPolyline2D vee{{0, 10}, {9, 0}, {11, 0}, {20, 10}};
    const auto result = OneSided(vee, -3, 2);
    ASSERT_EQ(result->Count(), 3);
    // The join lies on the V's axis at distance 3 from both arms: 10 x + 9 y - 90 = 0 is the first arm.
    const double y = (3 * std::sqrt(181.0) - 10) / 9;
    ExpectNear((*result)[1], {10, y}, 1e-9);
    ExpectNear(result->First(), TPoint2D(0, 10) + TPoint2D(10, 9) * (3 / std::sqrt(181.0)), 1e-9);
    ExpectNear(result->Last(), TPoint2D(20, 10) + TPoint2D(-10, 9) * (3 / std::sqrt(181.0)), 1e-9);
    // With a smaller offset the bottom stays.
    EXPECT_EQ(OneSided(vee, -0.5, 2)->Count(), 4);
}

TEST(OneSidedOffset, DegenerateInput) {
    ExpectPoints(*OneSided(TVPolyline2D{{3, 4}}, 1, 2), {{3, 4}}, "one point");
    EXPECT_TRUE(OneSided(TVPolyline2D(), 1, 2)->IsEmpty());
    const TVPolyline2D repeated{{0, 0}, {0, 0}, {5, 0}, {5, 0.0000004}, {5, 5}};
    ExpectPoints(*OneSided(repeated, 0, 2), {{0, 0}, {5, 0}, {5, 5}}, "offset 0");
    ExpectPoints(*OneSided(repeated, 1, 2), {{0, -1}, {6, -1}, {6, 5}}, "near-equal points merged");
    ExpectPoints(*OneSided(TVPolyline2D{{2, 2}, {2, 2}}, 1, 2), {{2, 2}}, "all points equal");
    // A straight run is one line: no corner piece.
    ExpectPoints(*OneSided(TVPolyline2D{{0, 0}, {4, 0}, {10, 0}}, 1, 1), {{0, -1}, {10, -1}}, "collinear");
    // Tiny round corners whose arc ends nearly meet keep a point, not a whole circle.
    const auto gentle = OneSided(TVPolyline2D{{0, 0}, {10, 0}, {20, 0.00003}}, 0.2, 1);
    EXPECT_EQ(gentle->Count(), 3);
}

// Brute force: on the convex side of a polyline that turns only one way, with round joins, every point of
// the offset lies at |offset| from the polyline, and on the side the sign asks for.
double DistanceToPolyline(const TVPolyline2D& polyline, const TPoint2D& p, int& side) {
    double best = 1e300;
    for (int i = 0; i + 1 < polyline.Count(); ++i) {
        const TVLine2D segment = polyline.Line(i);
        const double distance = segment.SegmentDistanceTo(p);
        if (distance < best) {
            best = distance;
            const double cross = segment.Vector().CrossMul(p - segment.StartPoint);
            side = cross > 1e-12 ? -1 : (cross < -1e-12 ? 1 : side);  // right of travel: +1
        }
    }
    return best;
}

TEST(OneSidedOffsetOracle, RoundOffsetsKeepTheirDistance) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> turn(0.05, 0.6);
    std::uniform_real_distribution<double> length(2.0, 8.0);
    std::uniform_real_distribution<double> offset(0.05, 1.5);
    const int rounds = testing::FuzzRounds(200);
    for (int round = 0; round < rounds; ++round) {
        TVPolyline2D polyline;
        TPoint2D p(length(random), -length(random));
        double heading = turn(random) * 10;
        const int segments = 2 + round % 5;
        polyline.Add(p);
        for (int i = 0; i < segments; ++i) {
            p = p + TPoint2D(std::cos(heading), std::sin(heading)) * length(random);
            polyline.Add(p);
            heading += turn(random);  // left turns only, less than half a turn in all
        }
        const double d = offset(random);
        const auto outer = OneSided(polyline, d, 1);
        for (int i = 0; i < outer->Count(); ++i) {
            int side = 0;
            EXPECT_NEAR(DistanceToPolyline(polyline, (*outer)[i], side), d, 1e-9) << round << " " << i;
            if (i > 0 && i + 1 < outer->Count()) {
                EXPECT_EQ(side, 1) << round << " " << i;
            }
        }
        // The inner side: the mitred crossings lie at |offset| too while no segment is swallowed.
        const auto inner = OneSided(polyline, -d, 1);
        EXPECT_EQ(inner->Count(), polyline.Count()) << round;
        for (int i = 0; i < inner->Count(); ++i) {
            int side = 0;
            EXPECT_NEAR(DistanceToPolyline(polyline, (*inner)[i], side), d, 1e-9) << round << " " << i;
        }
    }
}

}  // namespace
}  // namespace vornalgo
