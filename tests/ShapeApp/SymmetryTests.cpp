#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/ShapeApp/SymmetryFixtures.h"
#include "vornalgo/algorithms/ShapeApp/Symmetry.h"

namespace vornalgo {

struct TSymmetryAccess {
    static void AddAxis(const TVPolyline2D& polyline, TList<int>& ids, const TList<int>& matches, TList<TVLine2D>& axes) {
        TSymmetry::AddAxis(polyline, ids, matches, axes);
    }
};

namespace {

using testing::Closed;
using testing::Outline;

struct TRotation {
    bool Symmetric = false;
    int Fold = 0;
    TPoint2D Centroid;
};

TRotation Rotation(const TVPolyline2D& outline, bool digit) {
    TRotation result;
    result.Fold = -7;
    result.Centroid = {-7, -7};
    result.Symmetric = digit ? TSymmetry::IsRotateSymDigit(outline, result.Fold, result.Centroid)
                             : TSymmetry::IsRotateSymmetry(outline, result.Fold, result.Centroid);
    return result;
}

struct TAxes {
    bool Symmetric = false;
    int Count = 0;
    std::vector<TVLine2D> Lines;
};

TAxes Axes(const TVPolyline2D& outline, bool digit) {
    TAxes result;
    result.Count = -7;
    std::unique_ptr<TList<TVLine2D>> axes;
    result.Symmetric = digit ? TSymmetry::IsAxisSymDigit(outline, result.Count, axes)
                             : TSymmetry::IsAxisSymmetry(outline, result.Count, axes);
    EXPECT_NE(axes, nullptr);
    if (axes != nullptr) result.Lines = axes->Items();
    return result;
}

// The line through the segment, as a pair of points compared in either order.
bool SameLine(const TVLine2D& a, const TVLine2D& b) {
    const auto on = [](const TVLine2D& line, const TPoint2D& p) { return line.LineDistanceTo(p) < 1e-9; };
    return on(a, b.StartPoint) && on(a, b.EndPoint);
}

// The vertex set maps onto itself under `map`.
template <typename Map>
bool MapsOntoItself(const TVPolyline2D& outline, Map map, double tol) {
    for (const TPoint2D& p : outline) {
        const TPoint2D image = map(p);
        bool found = false;
        for (const TPoint2D& q : outline) found = found || image.DistanceTo(q) < tol;
        if (!found) return false;
    }
    return true;
}

TPoint2D Reflect(const TPoint2D& p, const TVLine2D& axis) {
    double t = 0.0;
    (void)axis.LineDistanceTo(p, t);
    const TPoint2D foot = axis.EvalPoint(t);
    return foot * 2 - p;
}

struct TSymmetryCase {
    std::string Name;
    TVPolyline2D Outline;
    int Fold;  // 0: not rotationally symmetric
    TPoint2D Centroid;
    std::vector<TVLine2D> AxisLines;
};

std::vector<TSymmetryCase> SmallCases() {
    const TVPolyline2D square = Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const TVPolyline2D rectangle = Outline({{0, 0}, {10, 0}, {10, 4}, {0, 4}});
    const TVPolyline2D triangle = Outline({{0, 0}, {10, 0}, {5, 8}});
    return {
        {"square", square, 4, {5, 5}, {{{0, 0}, {10, 10}}, {{5, 0}, {5, 10}}, {{10, 0}, {0, 10}}, {{10, 5}, {0, 5}}}},
        {"closed square", Closed(square), 4, {5, 5}, {{{0, 0}, {10, 10}}, {{5, 0}, {5, 10}}, {{10, 0}, {0, 10}}, {{10, 5}, {0, 5}}}},
        {"rectangle", rectangle, 2, {5, 2}, {{{5, 0}, {5, 4}}, {{10, 2}, {0, 2}}}},
        {"isosceles triangle, base first", triangle, 0, {}, {{{5, 0}, {5, 8}}}},
        {"closed triangle", Closed(triangle), 0, {}, {{{5, 0}, {5, 8}}}},
        {"square with a repeated vertex", Outline({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}), 4, {5, 5},
         {{{0, 0}, {10, 10}}, {{5, 0}, {5, 10}}, {{10, 0}, {0, 10}}, {{10, 5}, {0, 5}}}},
    };
}

TEST(Symmetry, SmallOutlinesInBothVariants) {
    for (const TSymmetryCase& c : SmallCases()) {
        for (const bool digit : {false, true}) {
            SCOPED_TRACE(c.Name + (digit ? " (digit)" : " (merged)"));
            const TRotation rotation = Rotation(c.Outline, digit);
            EXPECT_EQ(rotation.Symmetric, c.Fold != 0);
            EXPECT_EQ(rotation.Fold, c.Fold);
            EXPECT_NEAR(rotation.Centroid.X, c.Centroid.X, 1e-12);
            EXPECT_NEAR(rotation.Centroid.Y, c.Centroid.Y, 1e-12);
            const TAxes axes = Axes(c.Outline, digit);
            EXPECT_TRUE(axes.Symmetric);
            EXPECT_EQ(axes.Count, static_cast<int>(c.AxisLines.size()));
            ASSERT_EQ(axes.Lines.size(), c.AxisLines.size());
            for (std::size_t i = 0; i < axes.Lines.size(); ++i) EXPECT_TRUE(SameLine(axes.Lines[i], c.AxisLines[i])) << i;
        }
    }
    // The triangle's axis runs from the base's midpoint to the apex, in that direction.
    const TAxes triangle = Axes(Outline({{0, 0}, {10, 0}, {5, 8}}), true);
    ASSERT_EQ(triangle.Lines.size(), 1u);
    EXPECT_EQ(triangle.Lines[0], TVLine2D({5, 0}, {5, 8}));
}

TEST(Symmetry, AxesAreAppendedToAGivenList) {
    auto axes = std::make_unique<TList<TVLine2D>>();
    axes->Add(TVLine2D({1, 2}, {3, 4}));
    int count = -1;
    EXPECT_TRUE(TSymmetry::IsAxisSymmetry(Outline({{0, 0}, {10, 0}, {10, 4}, {0, 4}}), count, axes));
    EXPECT_EQ(count, 2);
    ASSERT_EQ(axes->Count(), 3);
    EXPECT_EQ((*axes)[0], TVLine2D({1, 2}, {3, 4}));
    // Ids given by the caller are used as they stand; empty ids are every vertex.
    TList<int> ids;
    TList<TVLine2D> lines;
    TSymmetryAccess::AddAxis(Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), ids, TList<int>({0, 1}), lines);
    EXPECT_EQ(ids.Items(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(lines.Items(), (std::vector<TVLine2D>{{{0, 0}, {10, 10}}, {{5, 0}, {5, 10}}}));
}

TEST(Symmetry, RoundedCornersMergeIntoOneTuple) {
    // Corners rounded by arcs of 5, 6, 7 and 8 edges: merged, each arc is one tuple along its chord.
    const TVPolyline2D rounded = testing::RoundedSquare(100, 5, {5, 6, 7, 8});
    const TRotation merged = Rotation(rounded, false);
    EXPECT_TRUE(merged.Symmetric);
    EXPECT_EQ(merged.Fold, 4);
    EXPECT_FALSE(Rotation(rounded, true).Symmetric);
    EXPECT_EQ(Rotation(rounded, true).Fold, 0);
    EXPECT_EQ(Axes(rounded, false).Count, 4);
    EXPECT_FALSE(Axes(rounded, true).Symmetric);
    // Equal corners keep every mirror axis, also when the closing edge lies inside a run.
    const TVPolyline2D even = testing::StartedAt(testing::RoundedSquare(100, 5, {6, 6, 6, 6}), 3);
    EXPECT_EQ(Rotation(even, false).Fold, 4);
    const TAxes evenAxes = Axes(even, false);
    EXPECT_EQ(evenAxes.Count, 4);
    for (const TVLine2D& axis : evenAxes.Lines)
        EXPECT_TRUE(MapsOntoItself(even, [&](const TPoint2D& p) { return Reflect(p, axis); }, 1e-6));
}

TEST(Symmetry, OutlinesOfOnlyShortEdges) {
    // A finely sampled circle: every edge is below sqrt(area) / 50, so the merged tests call it symmetric
    // without a fold or an axis.
    const TVPolyline2D circle = testing::RegularPolygon(400, 10, {3, 4});
    const TRotation rotation = Rotation(circle, false);
    EXPECT_TRUE(rotation.Symmetric);
    EXPECT_EQ(rotation.Fold, 0);
    EXPECT_EQ(rotation.Centroid, TPoint2D());
    const TAxes axes = Axes(circle, false);
    EXPECT_TRUE(axes.Symmetric);
    EXPECT_EQ(axes.Count, 0);
    EXPECT_TRUE(axes.Lines.empty());
    EXPECT_EQ(Rotation(circle, true).Fold, 400);

    // Nothing to test: no points, or all on one point.
    for (const TVPolyline2D& empty : {TVPolyline2D(), Outline({{1, 1}, {1, 1}, {1, 1.0001}})}) {
        EXPECT_FALSE(Rotation(empty, false).Symmetric);
        EXPECT_EQ(Rotation(empty, false).Fold, 0);
        EXPECT_FALSE(Axes(empty, true).Symmetric);
        EXPECT_EQ(Axes(empty, true).Count, 0);
    }
}

// The merge threshold scales with the outline: a small part is not all short edges.
TEST(Symmetry, SmallOutlinesAreTestedAtTheirOwnScale) {
    const TVPolyline2D small = Outline({{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}});
    const TRotation square = Rotation(small, false);
    EXPECT_TRUE(square.Symmetric);
    EXPECT_EQ(square.Fold, 4);
    EXPECT_NEAR(square.Centroid.X, 0.25, 1e-12);
    const TVPolyline2D ell = Outline({{0, 0}, {0.4, 0}, {0.4, 0.1}, {0.1, 0.1}, {0.1, 0.3}, {0, 0.3}});
    EXPECT_FALSE(Rotation(ell, false).Symmetric);
    EXPECT_FALSE(Axes(ell, false).Symmetric);
}

// Corner angles have their own tolerance: a rhombus of side 10,000 has equal sides but two different angles.
TEST(Symmetry, CornerAnglesHaveTheirOwnTolerance) {
    const auto rhombus = [](double degrees) {
        const double side = 10000;
        const TPoint2D arm = TPoint2D(std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180)) * side;
        return Outline({{0, 0}, {side, 0}, TPoint2D(side, 0) + arm, arm});
    };
    for (const bool digit : {false, true}) {
        EXPECT_EQ(Rotation(rhombus(60), digit).Fold, 2);
        EXPECT_EQ(Axes(rhombus(60), digit).Count, 2);
        // Corners 0.2 degrees apart (3.5e-3 radians) differ, 0.02 degrees apart they agree.
        EXPECT_EQ(Rotation(rhombus(89.9), digit).Fold, 2);
        EXPECT_EQ(Rotation(rhombus(89.99), digit).Fold, 4);
    }
    // The angle tolerance is the host's setting.
    const double saved = SymmetryAngleTolerance;
    SymmetryAngleTolerance = 1.1;
    EXPECT_EQ(Rotation(rhombus(60), false).Fold, 4);
    SymmetryAngleTolerance = saved;
}

// Oracle: stars with k-fold rotation (and with k mirror axes when each sector is mirrored), turned, moved and
// restarted at random: the fold is k, the centroid maps the outline onto itself, every axis mirrors it onto
// itself, and an unmirrored star has no axis.
TEST(SymmetryOracle, GeneratedStarsWithKnownSymmetry) {
    std::mt19937_64 random(21);
    for (int round = 0; round < 300; ++round) {
        const int sectors = 2 + round % 7;
        const int perSector = 1 + (round / 7) % 5;
        const bool mirrored = round % 2 == 0;
        std::uniform_real_distribution<double> degrees(0, 360);
        std::uniform_real_distribution<double> shift(-1000, 1000);
        TVPolyline2D star = testing::SymmetricStar(random, sectors, perSector, mirrored);
        star = testing::Turned(star, degrees(random), {shift(random), shift(random)});
        star = testing::StartedAt(star, static_cast<int>(random() % star.Count()));
        // A sector of one vertex mirrors itself whatever its radius: those are regular polygons.
        const bool hasAxes = mirrored || perSector == 1;
        SCOPED_TRACE(::testing::PrintToString(round));
        for (const bool digit : {false, true}) {
            const TRotation rotation = Rotation(star, digit);
            ASSERT_TRUE(rotation.Symmetric);
            EXPECT_EQ(rotation.Fold, sectors);
            const double turn = kTwoPi / sectors;
            EXPECT_TRUE(MapsOntoItself(star, [&](const TPoint2D& p) { return rotation.Centroid + (p - rotation.Centroid).RotateBy(turn); }, 1e-6));
            const TAxes axes = Axes(star, digit);
            EXPECT_EQ(axes.Symmetric, hasAxes);
            EXPECT_EQ(axes.Count, hasAxes ? sectors : 0);
            for (const TVLine2D& axis : axes.Lines)
                EXPECT_TRUE(MapsOntoItself(star, [&](const TPoint2D& p) { return Reflect(p, axis); }, 1e-6));
        }
    }
}

}  // namespace
}  // namespace vornalgo
