// Point location and contact of single chain polygons: the named points of a square and a circle, the refused
// open outline, and the crossing test between two polygons.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/LABChain/LABChainFixtures.h"
#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/LABChain/MLABPolygon.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::Circle;
using testing::Outline;
using testing::SquareOutline;

struct TPointCase {
    TPoint2D Point;
    TShapeRelation Relation;
};

void ExpectRelations(const TMLABPolygon& polygon, std::initializer_list<TPointCase> cases) {
    for (const TPointCase& test : cases)
        EXPECT_EQ(polygon.RelationWithPoint(test.Point), test.Relation) << test.Point.X << ", " << test.Point.Y;
}

TEST(RelationWithPoint, Square) {
    ExpectRelations(TMLABPolygon(*SquareOutline(0, 0, 10), 0.01),
                    {{{5, 5}, srIn},     {{5, 0}, srOn},     {{5, 10}, srOn},    {{0, 5}, srOn},     {{10, 10}, srOn},
                     {{0, 0}, srOn},     {{11, 5}, srOut},   {{-1, 5}, srOut},   {{-5, 0}, srOut},   {{-5, 10}, srOut},
                     {{5, 10.5}, srOut}, {{15, 0}, srOut},   {{5, -1e-6}, srOut}, {{9.999, 0.001}, srIn}});
}

TEST(RelationWithPoint, Circle) {
    for (bool clockwise : {false, true})
        ExpectRelations(TMLABPolygon(*Outline({Circle({0, 0}, {5, 0}, clockwise)}), 0.01),
                        {{{0, 0}, srIn},
                         {{5, 0}, srOn},
                         {{0, 5}, srOn},
                         {{0, -5}, srOn},
                         {{-5, 0}, srOn},
                         {{6, 0}, srOut},
                         {{-6, 0}, srOut},
                         {{3, 4}, srOn},
                         {{-3.5, 3.5}, srIn},
                         {{3.6, 3.6}, srOut}});
}

// A closed outline of arcs and lines: a slot with round ends, its start inside the rising right end.
TEST(RelationWithPoint, SlotWithRoundEnds) {
    const auto slot = Outline({{{12, 0}, {10, 2}, {10, 0}, 0.41421356237309503},
                               {{10, 2}, {0, 2}},
                               {{0, 2}, {0, -2}, {0, 0}, 1.0},
                               {{0, -2}, {10, -2}},
                               {{10, -2}, {12, 0}, {10, 0}, 0.41421356237309503}});
    ExpectRelations(TMLABPolygon(*slot, 0.01), {{{5, 0}, srIn},
                                                {{11.9, 0}, srIn},
                                                {{-1.9, 0}, srIn},
                                                {{12, 0}, srOn},
                                                {{5, 2}, srOn},
                                                {{-2, 0}, srOn},
                                                {{12.1, 0}, srOut},
                                                {{5, 2.1}, srOut},
                                                {{-2.1, 0}, srOut},
                                                {{11.5, 1.5}, srOut}});
}

// A square whose top edge holds an arc so short that its ends are level (or one point): cutting it at its
// circle's top would read it as the whole way round and add that circle to the outline.
TEST(RelationWithPoint, SquareWithArcOfNoSweep) {
    const TPoint2D a(0, 0), b(10, 0), c(10, 10), d(0, 10);
    const TPoint2D arcStart(5 + 6e-8, 10), arcEnd(5 + 3e-8, 10), centre(5, 7);
    const std::unique_ptr<TLABPolyline> outlines[] = {
        Outline({{a, b}, {b, c}, {c, arcStart}, {arcStart, arcEnd, centre, std::tan(1e-8 / 4)}, {arcEnd, d}, {d, a}}),
        Outline({{a, b}, {b, c}, {c, c, centre + TPoint2D(5, 0), 1e-9}, {c, d}, {d, a}}),
    };
    for (const auto& outline : outlines) {
        const TMLABPolygon polygon(*outline, 0.01);
        EXPECT_EQ(polygon.Count(), 2);
        ExpectRelations(polygon, {{{5, 5}, srIn}, {{5, 9}, srIn}, {{9, 9}, srIn}, {{5, 10}, srOn}, {{5, 10.5}, srOut},
                                  {{12, 10}, srOut}, {{13, 7}, srOut}});
    }
}

// The top edge rises by 5e-7: too level for the line's own X at a height, so X is interpolated along it.
TEST(RelationWithPoint, NearlyLevelEdge) {
    const TPoint2D a(0, 0), b(10, 0), c(10, 10), d(0, 10.0000005);
    ExpectRelations(TMLABPolygon(*Outline({{a, b}, {b, c}, {c, d}, {d, a}}), 0.01),
                    {{{5, 10.0000002}, srIn}, {{6, 10.0000002}, srOn}, {{7, 10.0000002}, srOut}});
}

TEST(RelationWithPoint, OpenOutlineIsRefused) {
    const TMLABPolygon open(*Outline({{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}}), 0.01);
    testing::ExpectFailure<Exception>([&] { (void)open.RelationWithPoint({100, 100}); }, "Polygon is not closed!");
    const TMLABPolygon empty;
    testing::ExpectFailure<Exception>([&] { (void)empty.RelationWithPoint({0, 0}); }, "Polygon is not closed!");
}

// A finely sampled circle: two runs of 50000 lines each, built without a bound update per segment.
TEST(RelationWithPoint, LargeOutline) {
    constexpr int kPoints = 100000;
    TLABPolyline outline;
    for (int i = 0; i < kPoints; ++i) {
        const double a0 = 2.0 * std::numbers::pi * i / kPoints;
        const double a1 = 2.0 * std::numbers::pi * (i + 1) / kPoints;
        outline.Add(TLABSegline({100 * std::cos(a0), 100 * std::sin(a0)}, {100 * std::cos(a1), 100 * std::sin(a1)}));
    }
    const TMLABPolygon polygon(outline, 0.01);
    EXPECT_EQ(polygon.Count(), 2);
    ExpectRelations(polygon, {{{0, 0}, srIn}, {{99.9, 0.5}, srIn}, {{100.1, 0}, srOut}, {{100, 0}, srOn}});
}

TEST(IsCrossWith, Squares) {
    const TMLABPolygon big(*SquareOutline(0, 0, 10), 0.01);
    EXPECT_TRUE(big.IsCrossWith(TMLABPolygon(*SquareOutline(10, 0, 10), 0.01), 1e-6));
    EXPECT_TRUE(big.IsCrossWith(TMLABPolygon(*SquareOutline(5, 5, 10), 0.01), 1e-6));
    EXPECT_TRUE(big.IsCrossWith(TMLABPolygon(*SquareOutline(10, 10, 3), 0.01), 1e-6));
    EXPECT_FALSE(big.IsCrossWith(TMLABPolygon(*SquareOutline(2, 2, 3), 0.01), 1e-6));
    EXPECT_FALSE(big.IsCrossWith(TMLABPolygon(*SquareOutline(10.5, 0, 3), 0.01), 1e-6));
    EXPECT_TRUE(big.IsCrossWith(TMLABPolygon(*SquareOutline(10.5, 0, 3), 0.01), 1.0));
    EXPECT_TRUE(TMLABPolygon(*SquareOutline(2, 2, 3), 0.01).IsCrossWith(big, 1e-6) == false);
}

TEST(IsCrossWith, CircleAgainstSquares) {
    const TMLABPolygon circle(*Outline({Circle({0, 0}, {5, 0})}), 0.01);
    EXPECT_TRUE(circle.IsCrossWith(TMLABPolygon(*SquareOutline(4, -1, 2), 0.01), 1e-6));
    EXPECT_TRUE(circle.IsCrossWith(TMLABPolygon(*SquareOutline(-5, -5, 10), 0.01), 1e-6));  // touching inside
    EXPECT_FALSE(circle.IsCrossWith(TMLABPolygon(*SquareOutline(-2, -2, 4), 0.01), 1e-6));
    EXPECT_FALSE(circle.IsCrossWith(TMLABPolygon(*SquareOutline(-6, -6, 12), 0.01), 1e-6));
    EXPECT_FALSE(TMLABPolygon(*SquareOutline(-2, -2, 4), 0.01).IsCrossWith(circle, 1e-6));
}

}  // namespace
}  // namespace vornalgo
