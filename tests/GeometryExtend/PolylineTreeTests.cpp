#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/GeometryExtend/PolylineTree.h"

namespace vornalgo {
namespace {

TVPolyline2D SquareOf(double half) { return {{-half, -half}, {half, -half}, {half, half}, {-half, half}, {-half, -half}}; }

TPath PathOf(const TVPolyline2D& polyline) { return polyline.ToPath(1); }

TEST(PolylineTree, NestedSquaresInAnyOrder) {
    const TVPolyline2D squares[] = {SquareOf(5), SquareOf(3), SquareOf(1)};
    const int orders[][3] = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}, {2, 0, 1}};
    for (const auto& order : orders) {
        std::vector<const TVPolyline2D*> input;
        for (int k : order) input.push_back(&squares[k]);
        const TVPolyline2DTree tree(input);
        ASSERT_FALSE(tree.IsEmpty());
        EXPECT_EQ(tree.Root()->Data()->Area(), 100.0);
        ASSERT_EQ(tree.Root()->ChildNodes().Count(), 1);
        const auto& middle = tree.Root()->ChildNodes().First();
        EXPECT_EQ(middle.Depth(), 1);
        ASSERT_EQ(middle.ChildNodes().Count(), 1);
        EXPECT_EQ(middle.ChildNodes().First().Depth(), 2);

        const std::unique_ptr<TVHPolygonList> polygons = tree.CreateHPolygons();
        ASSERT_EQ(polygons->Count(), 2);
        EXPECT_DOUBLE_EQ((*polygons)[0].Area(), 64.0);
        EXPECT_FALSE((*polygons)[0][0].IsClockwise());
        EXPECT_TRUE((*polygons)[0][1].IsClockwise());
        EXPECT_DOUBLE_EQ((*polygons)[1].Area(), 4.0);

        EXPECT_EQ(tree.RelationWith({0, 0}), 1);
        EXPECT_EQ(tree.RelationWith({2, 0}), -1);
        EXPECT_EQ(tree.RelationWith({4, 0}), 1);
        EXPECT_EQ(tree.RelationWith({6, 0}), -1);
        EXPECT_EQ(tree.RelationWith({5, 0}), 0);
        EXPECT_EQ(tree.RelationWith({3, 0}), 0);
        EXPECT_EQ(tree.RelationWith({1, 0}), 0);
    }
}

TEST(PolylineTree, TheRootIsNeverTested) {
    const TVPolyline2D big = SquareOf(5);
    TVPolyline2D far = SquareOf(1);
    far.Translate({50, 0});
    const TVPolyline2DTree tree(std::vector<const TVPolyline2D*>{&far, &big});
    ASSERT_EQ(tree.Root()->ChildNodes().Count(), 1);
    EXPECT_EQ(tree.RelationWith({50, 0}), -1);  // outside the root: the disjoint square counts for nothing
    const TVPolyline2DTree empty(std::vector<const TVPolyline2D*>{});
    EXPECT_EQ(empty.RelationWith({0, 0}), -1);
    EXPECT_EQ(empty.CreateHPolygon(), nullptr);
    EXPECT_EQ(empty.CreateHPolygons()->Count(), 0);
}

TEST(PolylineTreeList, PathsInTheirGivenOrder) {
    TVPolyline2D far = SquareOf(1);
    far.Translate({50, 0});
    const auto twoTrees = TPathUtils::CreatePolylineTreeList({PathOf(SquareOf(5)), PathOf(far)}, 1);
    EXPECT_EQ(twoTrees->Count(), 2);
    EXPECT_EQ(twoTrees->RelationWith({50, 0}), 1);
    EXPECT_EQ(twoTrees->RelationWith({0, 0}), 1);
    EXPECT_EQ(twoTrees->RelationWith({20, 0}), -1);
    // A hole listed before its outline becomes material of its own.
    const auto holeFirst = TPathUtils::CreatePolylineTreeList({PathOf(SquareOf(3)), PathOf(SquareOf(5))}, 1);
    EXPECT_EQ(holeFirst->Count(), 2);
    EXPECT_EQ(holeFirst->RelationWith({0, 0}), 1);
    const auto nested = TPathUtils::CreatePolylineTreeList({PathOf(SquareOf(5)), PathOf(SquareOf(3)), PathOf(SquareOf(1))}, 1);
    ASSERT_EQ(nested->Count(), 1);
    EXPECT_EQ(nested->RelationWith({2, 0}), -1);
    EXPECT_EQ(nested->CreateHPolygons()->Count(), 2);
    EXPECT_EQ(TPathUtils::CreatePolylineTreeList({}, 1)->Count(), 0);
}

// 20,000 separate parts, each followed by a hole, and one part in the notch of an L whose box holds it: each
// path asks only the trees whose root box holds its first point (asking every tree made this quadratic),
// and still goes to the first tree in list order whose root holds it.
TEST(PolylineTreeList, ManyTreesFindTheirPathsByBox) {
    constexpr int kParts = 20000;
    auto square = [](std::int64_t left, std::int64_t bottom, std::int64_t side) {
        return TPath{{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}};
    };
    TPaths paths;
    for (int i = 0; i < kParts; ++i) {
        const std::int64_t left = (i % 200) * 20;
        const std::int64_t bottom = (i / 200) * 20;
        paths.push_back(square(left, bottom, 10));
        paths.push_back(square(left + 2, bottom + 2, 3));
    }
    paths.push_back({});
    const TPath ell{{-100, -100}, {-40, -100}, {-40, -80}, {-80, -80}, {-80, -40}, {-100, -40}};
    paths.push_back(ell);
    paths.push_back(square(-60, -60, 5));  // in the notch: inside the L's box, not inside the L
    paths.push_back(square(-100, -100, 50));  // overlaps the L; its first point lies on the L's corner
    paths.push_back(square(-95, -95, 2));  // inside both: the L is first
    const auto trees = TPathUtils::CreatePolylineTreeList(paths, 1);
    ASSERT_EQ(trees->Count(), kParts + 4);
    EXPECT_EQ((*trees)[7].Root()->ChildNodes().Count(), 1);
    EXPECT_EQ((*trees)[kParts - 1].RelationWith({(kParts - 1) % 200 * 20 + 3.0, (kParts - 1) / 200 * 20 + 3.0}), -1);
    EXPECT_TRUE((*trees)[kParts].IsEmpty() || (*trees)[kParts].Root()->Data()->IsEmpty());
    EXPECT_EQ((*trees)[kParts + 1].Root()->ChildNodes().Count(), 1);  // the L holds the last square
    EXPECT_EQ((*trees)[kParts + 2].Root()->ChildNodes().Count(), 0);  // the notch square stands alone
}

TEST(LABPolylineTree, OrientationsByDepth) {
    std::vector<std::unique_ptr<TLABPolyline>> owned;
    std::vector<const TLABPolyline*> input;
    for (double half : {1.0, 5.0, 3.0}) {
        const TVPolyline2D square = SquareOf(half);
        owned.push_back(std::make_unique<TLABPolyline>(&square));
        input.push_back(owned.back().get());
    }
    const TLABPolylineTree tree(input);
    const auto outlines = tree.GetLABPolylines(1);
    ASSERT_EQ(outlines->Count(), 3);
    EXPECT_GT((*outlines)[0].Area(), 0.0);
    EXPECT_LT((*outlines)[1].Area(), 0.0);
    EXPECT_GT((*outlines)[2].Area(), 0.0);
    const auto clockwise = tree.GetLABPolylines(3);
    for (TLABPolyline* outline : *clockwise) EXPECT_LT(outline->Area(), 0.0);
    EXPECT_EQ(tree.RelationWith({0, 0}), 1);
    EXPECT_EQ(tree.RelationWith({2, 0}), -1);
}

}  // namespace
}  // namespace vornalgo
