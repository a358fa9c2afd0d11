// Regions with holes and lists of them: contact, shared area and containment for the named square layouts,
// empty lists, and regions made from point polygons whose loops do not repeat their first point.

#include <gtest/gtest.h>

#include "tests/LABChain/LABChainFixtures.h"
#include "vornalgo/algorithms/LABChain/MLABHPolygon.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygonList.h"

namespace vornalgo {
namespace {

using testing::Region;
using testing::SquareOutline;

struct TRegions {
    std::unique_ptr<TLABPolyline> Big = SquareOutline(0, 0, 100);
    std::unique_ptr<TLABPolyline> Hole = SquareOutline(40, 40, 20);
    std::unique_ptr<TMLABHPolygon> Ring = Region({Big.get(), Hole.get()});
};

TEST(MLABHPolygon, SquaresSharingAnEdge) {
    const auto a = SquareOutline(0, 0, 10);
    const auto b = SquareOutline(10, 0, 10);
    const auto ra = Region({a.get()});
    const auto rb = Region({b.get()});
    EXPECT_TRUE(ra->IsCrossWith(*rb, 1e-6));
    EXPECT_TRUE(ra->Overlap(*rb, 1e-6));
    EXPECT_TRUE(rb->Overlap(*ra, 1e-6));
    EXPECT_FALSE(ra->Contains(*rb));
    EXPECT_FALSE(rb->Contains(*ra));
}

TEST(MLABHPolygon, SmallSquareInsideALargeOne) {
    const auto big = SquareOutline(0, 0, 10);
    const auto small = SquareOutline(2, 2, 3);
    const auto rBig = Region({big.get()});
    const auto rSmall = Region({small.get()});
    EXPECT_FALSE(rBig->IsCrossWith(*rSmall, 1e-6));
    EXPECT_TRUE(rBig->Overlap(*rSmall, 1e-6));
    EXPECT_TRUE(rSmall->Overlap(*rBig, 1e-6));
    EXPECT_TRUE(rBig->Contains(*rSmall));
    EXPECT_FALSE(rSmall->Contains(*rBig));
}

TEST(MLABHPolygon, SquaresAndAHole) {
    const TRegions regions;
    const auto inHole = SquareOutline(45, 45, 5);
    const auto touchingHole = SquareOutline(45, 45, 15);  // its top right corner lies on the hole's corner
    const auto inSolid = SquareOutline(10, 10, 5);
    const auto aroundHole = SquareOutline(30, 30, 40);
    const auto holeOfAround = SquareOutline(35, 35, 30);
    const auto rInHole = Region({inHole.get()});
    EXPECT_FALSE(regions.Ring->Overlap(*rInHole, 1e-6));
    EXPECT_FALSE(rInHole->Overlap(*regions.Ring, 1e-6));
    EXPECT_FALSE(regions.Ring->Contains(*rInHole));
    const auto rTouching = Region({touchingHole.get()});
    EXPECT_TRUE(regions.Ring->Overlap(*rTouching, 1e-6));
    EXPECT_TRUE(rTouching->Overlap(*regions.Ring, 1e-6));
    EXPECT_FALSE(regions.Ring->Contains(*rTouching));
    EXPECT_TRUE(regions.Ring->Contains(*Region({inSolid.get()})));
    // A square over the hole shares area but is not contained; with a hole of its own around the ring's hole
    // it lies wholly in the solid part.
    const auto rAround = Region({aroundHole.get()});
    EXPECT_TRUE(regions.Ring->Overlap(*rAround, 1e-6));
    EXPECT_FALSE(regions.Ring->Contains(*rAround));
    EXPECT_TRUE(regions.Ring->Contains(*Region({aroundHole.get(), holeOfAround.get()})));
    // A hole of the contained region inside the ring's hole leaves the ring's hole inside solid area.
    const auto holeInHole = SquareOutline(45, 45, 5);
    EXPECT_FALSE(regions.Ring->Contains(*Region({aroundHole.get(), holeInHole.get()})));
}

TEST(MLABHPolygonList, EmptyListsAndPairScans) {
    TRegions regions;
    TMLABHPolygonList list;
    list.Add(std::move(regions.Ring));
    const TMLABHPolygonList empty;
    EXPECT_TRUE(list.Contains(empty));
    EXPECT_FALSE(list.IsCrossWith(empty, 1e-6));
    EXPECT_FALSE(list.Overlap(empty, 1e-6));
    EXPECT_FALSE(empty.Overlap(list, 1e-6));
    EXPECT_FALSE(empty.Contains(list));
    const auto a = SquareOutline(10, 10, 5);
    const auto b = SquareOutline(200, 200, 5);
    TMLABHPolygonList others;
    others.Add(Region({a.get()}));
    EXPECT_TRUE(list.Contains(others));
    EXPECT_TRUE(list.Overlap(others, 1e-6));
    others.Add(Region({b.get()}));
    EXPECT_FALSE(list.Contains(others));
    EXPECT_TRUE(list.Overlap(others, 1e-6));
    EXPECT_FALSE(list.IsCrossWith(others, 1e-6));
}

// Point polygons whose loops do not repeat their first point still give closed chain polygons.
TEST(MLABHPolygonList, FromPointPolygonsClosesEveryLoop) {
    auto makeList = [](bool repeatFirst) {
        auto loop = [repeatFirst](double left, double side) {
            auto polyline = std::make_unique<TVPolyline2D>(TVPolyline2D{
                {left, left}, {left + side, left}, {left + side, left + side}, {left, left + side}});
            if (repeatFirst) polyline->Add(polyline->First());
            return polyline;
        };
        auto polygon = std::make_unique<TVHPolygon>();
        polygon->Add(loop(0, 100));
        polygon->Add(loop(40, 20));
        auto polygons = std::make_unique<TVHPolygonList>();
        polygons->Add(std::move(polygon));
        return polygons;
    };
    for (bool repeatFirst : {false, true}) {
        const auto source = makeList(repeatFirst);
        const TMLABHPolygonList regions(*source, 0.01);
        ASSERT_EQ(regions.Count(), 1);
        ASSERT_EQ(regions[0].Count(), 2);
        EXPECT_TRUE(regions[0][0].IsClosed());
        EXPECT_TRUE(regions[0][1].IsClosed());
        const auto inSolid = SquareOutline(10, 10, 5);
        const auto inHole = SquareOutline(45, 45, 5);
        TMLABHPolygonList solid;
        solid.Add(Region({inSolid.get()}));
        TMLABHPolygonList hole;
        hole.Add(Region({inHole.get()}));
        EXPECT_TRUE(regions.Contains(solid)) << repeatFirst;
        EXPECT_TRUE(regions.Overlap(solid, 1e-6)) << repeatFirst;
        EXPECT_FALSE(regions.Overlap(hole, 1e-6)) << repeatFirst;
        EXPECT_EQ(source->First().First().Count(), repeatFirst ? 5 : 4);  // the source is only read
    }
}

}  // namespace
}  // namespace vornalgo
