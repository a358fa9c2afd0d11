// Drawings of outlines nested inside each other's boxes: a frame around parts, squares in squares. Each outline's
// box holds all the others inside it, so these check that the pairs noding intersects and the groups that merge
// are found by what lies near each outline, not only by boxes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "DrawingFixtures.h"
#include "vornalgo/algorithms/UPolygonGetter.h"

namespace vornalgo {
namespace {

using PointList = std::vector<TPoint2D>;

PointList Square(double centre, double half) {
    return {{centre - half, centre - half}, {centre + half, centre - half}, {centre + half, centre + half},
            {centre - half, centre + half}, {centre - half, centre - half}};
}

std::unique_ptr<TPartExtends> Extract(std::vector<PointList> polylines, bool divide, double amplify = 0.5) {
    TPointerPolyline2Ds drawing = testing::DrawingOf(polylines);
    std::unique_ptr<TPartExtends> parts;
    TPartGetter::GetParts(drawing, parts, divide, amplify, 0.1, 0.5);
    return parts;
}

TEST(NestedDrawing, ConcentricSquaresAreOnePartOfTheOuterSquareAndItsHoles) {
    // 40 squares of half-sides 1 .. 40, drawn from the inside out, and a line right across all of them just
    // above the centre, which cuts the inner square and each ring between two squares in two.
    std::vector<PointList> polylines;
    for (int i = 1; i <= 40; ++i) polylines.push_back(Square(0.0, i));
    for (const bool divide : {true, false}) {
        const auto parts = Extract(polylines, divide);
        ASSERT_EQ(parts->Count(), 1) << divide;
        const TPartExtend& part = (*parts)[0];
        ASSERT_EQ(part.Count(), 40) << divide;
        EXPECT_TRUE(part.FStatus.Contains(pstPartNormal));
        EXPECT_DOUBLE_EQ(std::fabs(part[0].FPolygon.Area()), 6400.0) << divide;
        for (int k = 1; k < 40; ++k) {
            // Holes follow from the largest to the smallest.
            EXPECT_EQ(part[k].FStatus, ptNormal);
            EXPECT_DOUBLE_EQ(std::fabs(part[k].FPolygon.Area()), 4.0 * (40 - k) * (40 - k)) << divide << " " << k;
        }
    }
    polylines.push_back({{-41.0, 0.5}, {41.0, 0.5}});
    const auto parts = Extract(polylines, true);
    int faces = 0;
    double area = 0.0;
    int dangling = 0;
    for (const TPartExtend* part : *parts)
        for (const TPartPolygon* polygon : *part) {
            if (polygon->FStatus == ptDangling) {
                ++dangling;
                continue;
            }
            ++faces;
            area += std::fabs(polygon->FPolygon.Area());
        }
    EXPECT_EQ(faces, 80);
    EXPECT_NEAR(area, 6400.0, 1e-6);
    EXPECT_EQ(dangling, 2);  // the line's ends outside the outer square
}

TEST(NestedDrawing, OpenFramesNestedInsideEachOtherMergeOnlyWithTheLinesBesideThem) {
    // 30 open square frames, 2 units apart, each with a short line 0.3 outside its right side: within a
    // merge distance of 0.5 each line joins its frame's group, within 0.1 it stays a part of its own. The
    // widened hulls of the frames nest without meeting, so the frames never merge with each other.
    std::vector<PointList> polylines;
    for (int i = 1; i <= 30; ++i) {
        const double half = 2.0 * i;
        polylines.push_back({{-half + 0.5, -half}, {half, -half}, {half, half}, {-half, half}, {-half, -half}});
        polylines.push_back({{half + 0.3, -0.5}, {half + 0.3, 0.5}});
    }
    for (const auto& [amplify, groups] : {std::pair{0.5, 30}, std::pair{0.1, 60}}) {
        const auto parts = Extract(polylines, true, amplify);
        int polygons = 0;
        int merged = 0;
        for (const TPartExtend* part : *parts)
            for (const TPartPolygon* polygon : *part) {
                ++polygons;
                EXPECT_EQ(polygon->FStatus, ptDangling);
                merged += polygon->FShapesInf.Count() == 2 ? 1 : 0;
            }
        EXPECT_EQ(polygons, groups) << amplify;
        EXPECT_EQ(merged, groups == 30 ? 30 : 0) << amplify;
    }
}

}  // namespace
// n unit squares two apart along X, square k entity k * (1 + copies), each joined to the next by `copies` copies
// of a line between the middles of their sides. Placement looks up parts through an index of their boxes and
// points on the long outer contour through an index of its sides: the parts each line joins must be the ones
// the plain walk of every part in list order gives, noted here for 300 squares.
std::vector<PointList> ChainOfSquares(int n, int copies) {
    std::vector<PointList> polylines;
    for (int k = 0; k < n; ++k) {
        const double x = 2.0 * k;
        polylines.push_back({{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}, {x, 0}});
        if (k + 1 < n)
            for (int c = 0; c < copies; ++c) polylines.push_back({{x + 1, 0.5}, {x + 2, 0.5}});
    }
    return polylines;
}

// The entities of each part, as "S<k>" for square k and "L<k>" for a line from square k to k + 1.
// An entity's name in these tests: its kind's letter and its number, built by appending (GCC 12 warns of a false
// overlap in operator+ of a short literal and a temporary).
std::string EntityName(char letter, int number) {
    std::string name(1, letter);
    name += std::to_string(number);
    return name;
}

std::vector<std::vector<std::string>> PartEntities(const TPartExtends& parts, int copies) {
    std::vector<std::vector<std::string>> names;
    for (const TPartExtend* part : parts) {
        names.emplace_back();
        for (const TPartPolygon* polygon : *part)
            for (const auto& [key, pieces] : polygon->FShapesInf) {
                const auto number = static_cast<int>(reinterpret_cast<std::uintptr_t>(key) / 16 - 1);
                const int k = number / (1 + copies);
                names.back().push_back(EntityName(number % (1 + copies) == 0 ? 'S' : 'L', k));
            }
    }
    return names;
}

TEST(ChainedSquares, EachLineJoinsThePartThatThePlainWalkOfAllPartsGives) {
    constexpr int n = 300;
    for (const int copies : {1, 2}) {
        // Dividing False: one outer contour around all squares and lines.
        const auto whole = Extract(ChainOfSquares(n, copies), false);
        ASSERT_EQ(whole->Count(), 1) << copies;
        // The contour holds every entity once; the lines come again in the open features placed onto it.
        const std::vector<std::string> all = PartEntities(*whole, copies)[0];
        EXPECT_EQ(all.size(), static_cast<std::size_t>((2 + copies) * n - 2)) << copies;
        EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), static_cast<std::size_t>(2 * n - 1));

        const auto parts = Extract(ChainOfSquares(n, copies), true);
        ASSERT_EQ(parts->Count(), n) << copies;
        const std::vector<std::vector<std::string>> names = PartEntities(*parts, copies);
        // The squares from the last to the first, one a part.
        for (int p = 0; p < n; ++p) EXPECT_EQ(names[p][0], EntityName('S', n - 1 - p)) << copies << " " << p;
        EXPECT_EQ(names[0].size(), 1u);
        EXPECT_EQ(names[n - 1].size(), 1u);
        if (copies == 1) {
            // The lines, bridges between faces, merge into one open group that joins the second square placed.
            ASSERT_EQ(names[1].size(), static_cast<std::size_t>(n)) << copies;
            for (int p = 2; p < n; ++p) EXPECT_EQ(names[p].size(), 1u) << p;
            continue;
        }
        // A line drawn twice is a back-and-forth open feature of its own, joining the square on its right,
        // except the last one, which joins the last square but one.
        const std::vector<std::string> second{EntityName('S', n - 2), EntityName('L', n - 2),
                                              EntityName('L', n - 2), EntityName('L', n - 3),
                                              EntityName('L', n - 3)};
        EXPECT_EQ(names[1], second);
        for (int p = 2; p < n - 1; ++p) {
            const std::string line = EntityName('L', n - 2 - p);
            EXPECT_EQ(names[p], (std::vector<std::string>{EntityName('S', n - 1 - p), line, line})) << p;
        }
    }
}

}  // namespace vornalgo
