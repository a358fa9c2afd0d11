// Drawings of outlines nested inside each other's boxes: a frame around parts, squares in squares. Each outline's
// box holds all the others inside it, so these check that the pairs noding intersects and the groups that merge
// are found by what lies near each outline, not only by boxes.

#include <gtest/gtest.h>

#include <cmath>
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
}  // namespace vornalgo
