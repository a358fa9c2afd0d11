/*
 * Tests polygons made of one outline followed by holes, lists of such polygons, and their
 * conversion to loops of line and arc segments. Small builders create square loops and hand them
 * to the polygon through Add, which is where orientation rules act, so whether a loop is closed
 * when added matters. Hand-computed figures cover measures, point relations, sorting and
 * ownership. Generated shapes are built a second time as Boost.Geometry polygons, and centroid,
 * area and intersection must agree within a tolerance.
 */
#include <gtest/gtest.h>

// Exact crossings for the oracle: no rescaling of the coordinates to Boost.Geometry's own integer grid.
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#include <boost/geometry.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <typeinfo>
#include <vector>

#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/TaloType/polygons/LABHPolygon.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygon.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygonList.h"
#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;
using Points = std::vector<TPoint2D>;

// The closed counter-clockwise square with its lower left corner at (left, bottom).
TVPolyline2D Square(double left, double bottom, double side) {
    return {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}, {left, bottom}};
}

// Takes its argument by value, so the caller's loop keeps its direction.
TVPolyline2D Reversed(TVPolyline2D polyline) {
    polyline.Reverse();
    return polyline;
}

// Drops the repeated last point and expects a closed loop. Without that point Add leaves the
// direction as given, which lets tests place loops that break the orientation rules.
TVPolyline2D Opened(TVPolyline2D polyline) {
    polyline.Delete(polyline.Count() - 1);
    return polyline;
}

std::unique_ptr<TVPolyline2D> Owned(const TVPolyline2D& polyline) { return std::make_unique<TVPolyline2D>(polyline); }

// A polygon of the given loops, added in order (so the orientation rules apply).
std::unique_ptr<TVHPolygon> Polygon(std::initializer_list<TVPolyline2D> loops, bool isClockwise = false) {
    auto polygon = std::make_unique<TVHPolygon>(isClockwise);
    // The elements of an initializer list are const and cannot be moved out, so each loop is
    // copied before the polygon takes ownership.
    for (const TVPolyline2D& loop : loops) polygon->Add(Owned(loop));
    return polygon;
}

// The 10 by 10 square at the origin with a 2 by 2 hole at (2, 2) and a 2 by 2 hole at (6, 6).
std::unique_ptr<TVHPolygon> SquareWithTwoHoles() { return Polygon({Square(0, 0, 10), Square(2, 2, 2), Square(6, 6, 2)}); }

TEST(VHPolygon, AddedLoopsAreOrientedByTheFlag) {
    const TVPolyline2D ccw = Square(0, 0, 10);

    auto clockwise = Polygon({ccw}, true);
    EXPECT_TRUE(clockwise->First().IsClockwise()) << "a closed outline turns to the flag";
    EXPECT_FALSE(Polygon({Opened(ccw)}, true)->First().IsClockwise()) << "an open one keeps its order";

    // With the flag false the outline must be counter-clockwise and a closed hole clockwise. All
    // three squares are built counter-clockwise, so the closed hole is the one that has to turn.
    auto holes = Polygon({ccw, Square(2, 2, 2), Opened(Square(6, 6, 2))});
    EXPECT_FALSE(holes->First().IsClockwise());
    EXPECT_TRUE((*holes)[1].IsClockwise()) << "a closed hole turns against the flag";
    EXPECT_FALSE((*holes)[2].IsClockwise()) << "an open hole keeps its order";

    // Inserted in front: the new outline to the flag, the former one against it, closed or not.
    auto inserted = Polygon({Opened(Square(2, 2, 2))});
    // The new outline arrives clockwise and open, and the former outline is counter-clockwise and
    // open. Add would leave both alone, so the two checks below can pass only if Insert itself
    // turns them.
    inserted->Insert(0, Owned(Opened(Reversed(ccw))));
    EXPECT_FALSE(inserted->First().IsClockwise());
    EXPECT_TRUE((*inserted)[1].IsClockwise());

    // Deleting the outline makes the first hole the outline and turns it; the second hole stays.
    auto deleted = SquareWithTwoHoles();
    // Both holes are clockwise before this call, so a counter-clockwise first loop afterwards
    // proves that Delete turned it.
    deleted->Delete(0);
    EXPECT_FALSE(deleted->First().IsClockwise());
    EXPECT_TRUE((*deleted)[1].IsClockwise());
    // Replacing a loop removes the old one and adds the new one.
    auto replaced = SquareWithTwoHoles();
    replaced->SetItem(2, Owned(Square(6, 6, 1)));
    EXPECT_TRUE((*replaced)[2].IsClockwise());
    // Extracting and reordering orient nothing.
    auto extracted = SquareWithTwoHoles();
    // Unlike Delete, Extract hands the outline to the caller and leaves the clockwise hole as it
    // was, although it is now the first loop.
    const std::unique_ptr<TVPolyline2D> outline = extracted->Extract(0);
    EXPECT_TRUE(extracted->First().IsClockwise());
    extracted->Exchange(0, 1);
    EXPECT_TRUE(extracted->First().IsClockwise());
    extracted->Clear();
    EXPECT_TRUE(extracted->IsEmpty());
}

TEST(VHPolygon, SetIsClockwise) {
    TVHPolygon empty(false);
    empty.SetIsClockwise(true);
    EXPECT_FALSE(empty.IsClockwise()) << "an empty polygon keeps its flag";

    auto polygon = SquareWithTwoHoles();
    // A changed flag turns the outline and the holes together, so holes stay opposite to the
    // outline.
    polygon->SetIsClockwise(true);
    EXPECT_TRUE(polygon->IsClockwise());
    EXPECT_TRUE(polygon->First().IsClockwise());
    EXPECT_FALSE((*polygon)[1].IsClockwise());
    EXPECT_FALSE((*polygon)[2].IsClockwise());

    // The current value re-orients nothing, even loops that differ from it.
    polygon->YMirror();
    // Mirroring reverses the direction of the loops but not the flag, so the flag still says
    // clockwise while the outline runs counter-clockwise.
    EXPECT_FALSE(polygon->First().IsClockwise());
    polygon->SetIsClockwise(true);
    EXPECT_FALSE(polygon->First().IsClockwise());
}

TEST(VHPolygon, CloneOrientsCopiesAndLeavesSharedLoopsAlone) {
    // Loops against the rules, as a mirror leaves them.
    auto owning = SquareWithTwoHoles();
    // After the mirror the outline is clockwise under a false flag. The clone owns new loops and
    // can put them right without touching the source.
    owning->YMirror();
    const auto copy = CloneOf(*owning);
    EXPECT_EQ(typeid(*copy), typeid(TVHPolygon));
    EXPECT_TRUE(copy->OwnsObjects());
    EXPECT_FALSE(copy->First().IsClockwise());
    EXPECT_TRUE((*copy)[1].IsClockwise());
    EXPECT_TRUE(owning->First().IsClockwise()) << "the source stays mirrored";
    EXPECT_NE(&copy->First(), &owning->First());

    // A borrowing polygon shares its loops with its copy and turns none of them.
    auto loops = SquareWithTwoHoles();
    TVHPolygon borrowing(false);
    // Ownership must be off before the loops are added by reference, or two polygons would delete
    // the same loops. The variable loops is declared first and so outlives the borrower.
    borrowing.SetOwnsObjects(false);
    for (TVPolyline2D* loop : *loops) borrowing.Add(*loop);
    loops->YMirror();
    // Taken after the mirror, so the later comparison shows that cloning changed no point of the
    // shared loops.
    const Points before = loops->First().Items();
    const auto shared = CloneOf(borrowing);
    EXPECT_FALSE(shared->OwnsObjects());
    EXPECT_EQ(&shared->First(), &loops->First());
    EXPECT_EQ(loops->First().Items(), before);
    EXPECT_TRUE(loops->First().IsClockwise());
    EXPECT_EQ(typeid(*borrowing.New(true)), typeid(TVHPolygon));
    EXPECT_FALSE(borrowing.New(true)->OwnsObjects()) << "New keeps the polygon's ownership";
}

TEST(VHPolygon, Measures) {
    const auto polygon = SquareWithTwoHoles();
    // Three loops of five points, as the closing point of a square counts too.
    EXPECT_EQ(polygon->PtCount(), 15);
    EXPECT_TRUE(polygon->CheckClosed());
    EXPECT_FALSE(Polygon({Square(0, 0, 10), Opened(Square(2, 2, 2))})->CheckClosed());
    EXPECT_TRUE(TVHPolygon().CheckClosed());
    // The outline gives 100 and the holes take away 4 each: 100 - 4 - 4 = 92.
    EXPECT_DOUBLE_EQ(polygon->Area(), 92.0);
    EXPECT_EQ(TVHPolygon().Area(), 0.0);
    // Nothing clamps the result: 1 - 100 = -99.
    EXPECT_DOUBLE_EQ(Polygon({Square(0, 0, 1), Square(-5, -5, 10)})->Area(), -99.0) << "holes larger than the outline";
    // The rectangle's arguments are top, left, bottom, right, so this is the box from (0, 0) to
    // (10, 10).
    EXPECT_EQ(polygon->BoundBox(), TVRect2D(10, 0, 0, 10));
    EXPECT_EQ(Polygon({Square(0, 0, 1), Square(-5, -5, 10)})->BoundBox(), TVRect2D(1, 0, 0, 1)) << "holes are not looked at";
    EXPECT_EQ(TVHPolygon().BoundBox(), TVRect2D::InvalidRect);

    // The centroid of the region with the holes removed: (5 * 100 - 3 * 4 - 7 * 4) / 92 on both axes.
    const TPoint2D gravity = polygon->Gravity();
    EXPECT_NEAR(gravity.X, 460.0 / 92.0, 1e-12);
    EXPECT_NEAR(gravity.Y, 460.0 / 92.0, 1e-12);
    EXPECT_EQ(polygon->XGravity(), gravity.X);
    // The three points lie on one line, so the area is 0 and cannot serve as a divisor. The box
    // runs from (0, 0) to (4, 2), which puts its centre at (2, 1).
    EXPECT_EQ(Polygon({TVPolyline2D{{0, 0}, {4, 2}, {2, 1}}})->Gravity(), TPoint2D(2, 1)) << "a degenerate polygon: its box centre";
    EXPECT_EQ(TVHPolygon().Gravity(), TPoint2D(0, 0));
    auto withEmptyLoop = SquareWithTwoHoles();
    withEmptyLoop->Add(std::make_unique<TVPolyline2D>());
    EXPECT_EQ(withEmptyLoop->Gravity(), gravity) << "an empty loop contributes nothing";

    EXPECT_TRUE(polygon->IsEqualTo(*SquareWithTwoHoles()));
    // Two polygons without loops are equal even though their flags differ.
    EXPECT_TRUE(TVHPolygon().IsEqualTo(TVHPolygon(true)));
    auto shifted = SquareWithTwoHoles();
    (*shifted)[2].Translate({1e-7, 0});
    // The comparison has a tolerance: a shift of 1e-7 passes. The next shift adds to it, and the
    // total of about 1e-5 does not.
    EXPECT_TRUE(polygon->IsEqualTo(*shifted));
    (*shifted)[2].Translate({1e-5, 0});
    EXPECT_FALSE(polygon->IsEqualTo(*shifted));
    EXPECT_FALSE(polygon->IsEqualTo(*Polygon({Square(0, 0, 10), Square(2, 2, 2)})));
}

TEST(VHPolygon, GravityAgreesWithBoostGeometry) {
    namespace bg = boost::geometry;
    using BoostPoint = bg::model::d2::point_xy<double>;
    using BoostPolygon = bg::model::polygon<BoostPoint>;
    // The fixed seed keeps the sequence of engine values the same in every run, so a failing trial
    // can be repeated.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int trial = 0; trial < 50; ++trial) {
        const TPoint2D corner(20 * unit(random) - 10, 20 * unit(random) - 10);
        const double side = 5 + 10 * unit(random);
        auto polygon = Polygon({Square(corner.X, corner.Y, side)});
        BoostPolygon expected;
        for (int hole = 0; hole < 3; ++hole) {
            // A hole's side is between 0.025 and 0.15 of the outline's side.
            const double holeSide = side / 8 * (0.2 + unit(random));
            // The holes start at 0.1, 0.4 and 0.7 of the side in X and end by 0.25, 0.55 and 0.85,
            // so they cannot overlap. In Y they stay between 0.1 and 0.85, inside the outline. The
            // plain subtraction of hole areas depends on both.
            const TPoint2D at = corner + TPoint2D(side * (0.1 + 0.3 * hole), side * (0.1 + 0.6 * unit(random)));
            polygon->Add(Owned(Square(at.X, at.Y, holeSide)));
        }
        for (int i = 0; i < polygon->Count(); ++i) {
            // The comma expression first appends an empty inner ring and then yields a reference
            // to it, so every loop after the outline fills a ring of its own.
            auto& ring = i == 0 ? expected.outer() : (expected.inners().emplace_back(), expected.inners().back());
            for (const TPoint2D& p : (*polygon)[i]) bg::append(ring, BoostPoint(p.X, p.Y));
        }
        // Boost.Geometry expects outer and inner rings in opposite directions of its own choosing.
        // Without this call its area and centroid could come out with the wrong signs.
        bg::correct(expected);
        BoostPoint centroid;
        bg::centroid(expected, centroid);
        const TPoint2D gravity = polygon->Gravity();
        // The tolerances grow with the figure: lengths with the side, areas with its square.
        EXPECT_NEAR(gravity.X, centroid.x(), 1e-9 * side);
        EXPECT_NEAR(gravity.Y, centroid.y(), 1e-9 * side);
        EXPECT_NEAR(polygon->Area(), bg::area(expected), 1e-9 * side * side);
    }
}

TEST(VHPolygon, RelationWithPointAndCrossing) {
    const auto polygon = SquareWithTwoHoles();
    struct TCase {
        TPoint2D Point;
        int Relation;
    };
    // The codes are 0 for on an edge, 1 for inside the region and 2 for outside it. A point in a
    // hole is outside, as (3, 3) is, and a hole's side is an edge. The last row lies 1e-7 off such
    // a side, within the tolerance of 1e-6.
    const TCase cases[] = {{{5, 5}, 1}, {{3, 3}, 2}, {{4, 3}, 0}, {{7, 7}, 2}, {{0, 5}, 0}, {{11, 5}, 2}, {{4 + 1e-7, 3}, 0}};
    for (const TCase& c : cases) EXPECT_EQ(polygon->RelationWithPoint(c.Point, 1e-6), c.Relation) << c.Point.X << ", " << c.Point.Y;
    EXPECT_EQ(TVHPolygon().RelationWithPoint({0, 0}, 1e-6), 2);
    // A negative tolerance is refused with an exception instead of being read as zero.
    EXPECT_THROW((void)polygon->RelationWithPoint({5, 5}, -1), EParamError);

    EXPECT_TRUE(polygon->IsCrossWith(TVPolyline2D{{3, 1}, {3, 3}})) << "a hole's side";
    EXPECT_TRUE(polygon->IsCrossWith(TVPolyline2D{{-1, 5}, {1, 5}}));
    // Being inside is not crossing: the line has to meet an edge of the outline or of a hole.
    EXPECT_FALSE(polygon->IsCrossWith(TVPolyline2D{{5, 5}, {5, 5.5}})) << "inside the region";
    EXPECT_FALSE(polygon->IsCrossWith(TVPolyline2D{{20, 20}, {30, 30}}));
    EXPECT_FALSE(TVHPolygon().IsCrossWith(TVPolyline2D{{0, 0}, {1, 1}}));
}

TEST(VHPolygonList, MeasuresOfAllPolygons) {
    TVHPolygonList list;
    list.Add(SquareWithTwoHoles());
    list.Add(Polygon({Square(20, 0, 10), Square(22, 2, 2)}));
    // An empty polygon in the list must not disturb any total or make the list count as not
    // closed.
    list.Add(std::make_unique<TVHPolygon>());
    // Three loops, two loops and none make 5.
    EXPECT_EQ(list.PtCount(), 5) << "loops, not points";
    EXPECT_TRUE(list.CheckClosed());
    EXPECT_DOUBLE_EQ(list.Area(), 92.0 + 96.0);
    EXPECT_EQ(list.BoundBox(), TVRect2D(10, 0, 0, 30));
    // A point inside one polygon is inside for the list. (23, 3) is in the second polygon's hole
    // and outside the first, hence 2, and (10, 5) is on the first outline's right side, hence 0.
    EXPECT_EQ(list.RelationWithPoint({25, 5}, 1e-6), 1);
    EXPECT_EQ(list.RelationWithPoint({23, 3}, 1e-6), 2);
    EXPECT_EQ(list.RelationWithPoint({10, 5}, 1e-6), 0);
    EXPECT_EQ(TVHPolygonList().RelationWithPoint({0, 0}, 1e-6), 2);
    EXPECT_TRUE(list.IsCrossWith(TVPolyline2D{{23, 1}, {23, 3}}));
    // The gap between the two outlines runs from X = 10 to X = 20, so a line at X = 15 meets
    // neither.
    EXPECT_FALSE(list.IsCrossWith(TVPolyline2D{{15, 1}, {15, 3}}));

    // The centroid of all loops: the holes subtract; of the outlines alone: two equal squares.
    const TPoint2D gravity = list.Gravity();
    // The first polygon contributes its centroid 5 times its area 92, which is 460. The second
    // contributes 2500 - 92 = 2408. Divided by the total area 188 this is about 15.26, against 15
    // for the outlines alone.
    EXPECT_NEAR(gravity.X, (460.0 + 25 * 100 - 23 * 4) / 188.0, 1e-12);
    EXPECT_EQ(list.XGravity(), gravity.X);
    EXPECT_NEAR(list.GravityOutline().X, 15.0, 1e-12);
    EXPECT_NEAR(list.XGravityOutline(), 15.0, 1e-12);
    EXPECT_EQ(TVHPolygonList().Gravity(), TPoint2D(0, 0));

    list.SetIsClockwise(true);
    EXPECT_TRUE(list[1].IsClockwise());
    EXPECT_TRUE(list[1].First().IsClockwise());
    EXPECT_FALSE(list[1][1].IsClockwise());

    const auto copy = CloneOf(list);
    EXPECT_EQ(typeid(*copy), typeid(TVHPolygonList));
    EXPECT_EQ(copy->Count(), 3);
    EXPECT_TRUE(copy->First().IsEqualTo(list.First()));
}

// The tree of an outer square with a square hole that holds an island, from the clipping engine.
TEST(VHPolygonList, CreateFromAResultTree) {
    // The engine works on integers, so coordinates are multiplied by 1000 here and the list is
    // given the same 1000 to divide by. The closing point is dropped because AddPath is told that
    // the path is closed.
    const auto path = [](const TVPolyline2D& loop) { return Opened(loop).ToPath(1000); };
    TClipper clipper;
    clipper.AddPath(path(Square(0, 0, 10)), ptSubject, true);
    clipper.AddPath(path(Square(2, 2, 6)), ptSubject, true);
    clipper.AddPath(path(Square(4, 4, 2)), ptSubject, true);
    TPolyTree tree;
    // Under the even-odd rule each nested square switches between filled and empty: filled up to
    // the square at 2, empty up to the square at 4, and filled again inside it.
    ASSERT_TRUE(clipper.Execute(ctUnion, tree, pftEvenOdd));
    const TVHPolygonList list(tree, 1000);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.OwnsObjects());
    ASSERT_EQ(list[0].Count(), 2);
    ASSERT_EQ(list[1].Count(), 1);
    // The outer square less its hole is 100 - 36 = 64; the island is a separate polygon of area 4.
    EXPECT_DOUBLE_EQ(list[0].Area(), 64.0);
    EXPECT_DOUBLE_EQ(list[1].Area(), 4.0);
    EXPECT_EQ(list[1].BoundBox(), TVRect2D(6, 4, 4, 6));
    for (const TVHPolygon* polygon : list) {
        EXPECT_FALSE(polygon->IsClockwise());
        for (const TVPolyline2D* loop : *polygon) EXPECT_EQ(loop->First(), loop->Last()) << "every loop ends on its first point";
    }
    // The loops keep the engine's orientation: outlines counter-clockwise, holes clockwise.
    EXPECT_FALSE(list[0][0].IsClockwise());
    EXPECT_TRUE(list[0][1].IsClockwise());

    TPolyTree reversed;
    // The clipper still holds its three paths, so a second run gives the same region with the
    // directions reversed.
    clipper.SetReverseSolution(true);
    ASSERT_TRUE(clipper.Execute(ctUnion, reversed, pftEvenOdd));
    const TVHPolygonList kept(reversed, 1000);
    EXPECT_TRUE(kept[0][0].IsClockwise()) << "added open, the loops are not re-oriented";
    EXPECT_TRUE(TVHPolygonList(TPolyTree(), 1).IsEmpty());
    for (const TPolyTree* badTree : {&tree, &reversed}) {
        ExpectFailure<EFloatingPoint>([&] { TVHPolygonList(*badTree, 0.0); }, "Floating point division by zero");
        ExpectFailure<EFloatingPoint>([&] { TVHPolygonList(*badTree, std::nan("")); }, "Invalid floating point operation");
    }
    // Even an empty tree throws, so the scale is rejected although there is no coordinate to
    // divide.
    ExpectFailure<EFloatingPoint>([&] { TVHPolygonList(TPolyTree(), 0.0); }, "Floating point division by zero");
}

TEST(VHPolygonList, IntersectSelf) {
    TVHPolygonList overlapping;
    overlapping.Add(Polygon({Square(0, 0, 10)}));
    overlapping.Add(Polygon({Square(5, 5, 10)}));
    // The squares span 0 to 10 and 5 to 15 on both axes, leaving 5 to 10 in common: 5 * 5 = 25.
    const auto common = overlapping.IntersectSelf();
    ASSERT_EQ(common->Count(), 1);
    EXPECT_DOUBLE_EQ(common->Area(), 25.0);
    EXPECT_EQ(common->First().BoundBox(), TVRect2D(10, 5, 5, 10));

    TVHPolygonList disjoint;
    disjoint.Add(Polygon({Square(0, 0, 10)}));
    disjoint.Add(Polygon({Square(20, 0, 10)}));
    disjoint.Add(Polygon({Square(0, 0, 30)}));
    // The region must belong to all polygons at once. The large square meets each of the others,
    // but those two are apart, so nothing is left.
    EXPECT_TRUE(disjoint.IntersectSelf()->IsEmpty());

    TVHPolygonList single;
    single.Add(SquareWithTwoHoles());
    // With one polygon there is nothing to intersect, yet the result holds a copy, not the polygon
    // of the source list.
    const auto copy = single.IntersectSelf();
    ASSERT_EQ(copy->Count(), 1);
    EXPECT_NE(&copy->First(), &single.First());
    EXPECT_TRUE(copy->First().IsEqualTo(single.First()));

    // A hole cuts out of the common region; open loops and loops of two points take no part.
    TVHPolygonList holed;
    holed.Add(SquareWithTwoHoles());
    // The square covers 1 to 5 and contains the first polygon's hole from 2 to 4, so 16 - 4 = 12
    // remains. If the open loop counted as a hole, another 1 would be missing.
    holed.Add(Polygon({Square(1, 1, 4), Opened(Square(1, 1, 1)), TVPolyline2D{{1, 1}, {1, 1}}}));
    holed.Add(Polygon({Square(-1, -1, 12)}));
    const auto cut = holed.IntersectSelf();
    ASSERT_EQ(cut->Count(), 1);
    EXPECT_EQ(cut->First().Count(), 2);
    EXPECT_DOUBLE_EQ(cut->Area(), 12.0);
    // A polygon of which nothing takes part empties the region.
    holed.Add(Polygon({Opened(Square(0, 0, 10))}));
    // The open outline is ignored, which leaves that polygon without any region. It must then
    // empty the result; skipping the polygon instead would have kept the 12.
    EXPECT_TRUE(holed.IntersectSelf()->IsEmpty());
}

// A run of the engine that fails inside (here beyond what its arithmetic can sum, with the range raised)
// throws instead of reporting an empty common region.
TEST(VHPolygonList, IntersectSelfThrowsWhenTheEngineFails) {
    struct TRangeGuard {
        // HiRange is shared state of the clipping engine. The guard saves it before the change and
        // puts it back however the test ends, so later tests see the usual range.
        std::int64_t Saved = HiRange;
        ~TRangeGuard() { HiRange = Saved; }
    } guard;
    // Raised so that the engine accepts these coordinates: on the 1e-5 grid the X of
    // 92233720368547.75 becomes about 9.22e18, just under the largest 64-bit integer.
    HiRange = std::numeric_limits<std::int64_t>::max();
    // At the right end of the 64-bit range the crossing of two steep edges rounds to an X beyond it, so the
    // engine's run fails.
    const TVPolyline2D first{{92233720368547.75, 227000000000.0},
                             {92233720368547.734, 334000000000.0},
                             {92233720368547.719, 555000000000.0},
                             {92233720368547.75, 227000000000.0}};
    const TVPolyline2D second{{92233720368547.75, 231000000000.0},
                              {92233720368547.719, 246000000000.0},
                              {92233720368547.719, 274000000000.0},
                              {92233720368547.75, 231000000000.0}};
    // Run with the failing pair alone and with one more polygon behind it; the failure has to
    // surface in both.
    for (const int count : {2, 3}) {
        TVHPolygonList far;
        far.Add(Polygon({first}));
        for (int i = 1; i < count; ++i) far.Add(Polygon({second}));
        ExpectFailure<Exception>([&] { (void)far.IntersectSelf(); }, "[Error] TVHPolygonList.IntersectSelf: 求交失败");
    }
}

// The common region of generated polygons with holes against Boost.Geometry's intersection: star-shaped
// outlines about random centres (their sides stay farther than 7 from the centre), each with up to three
// star-shaped holes that reach no farther than 7.
TEST(VHPolygonList, IntersectSelfAgreesWithBoostGeometry) {
    namespace bg = boost::geometry;
    using BoostPoint = bg::model::d2::point_xy<double>;
    using BoostPolygon = bg::model::polygon<BoostPoint>;
    using BoostMultiPolygon = bg::model::multi_polygon<BoostPolygon>;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto star = [&](const TPoint2D& center, double minRadius, double maxRadius, int count) {
        TVPolyline2D loop;
        for (int i = 0; i < count; ++i) {
            // Vertex i stays in the first 80 percent of its own sector, so the angles keep rising
            // around the centre and the loop cannot cross itself.
            const double angle = kTwoPi * (i + 0.8 * unit(random)) / count;
            const double radius = minRadius + (maxRadius - minRadius) * unit(random);
            loop.Add(center + TPoint2D(std::cos(angle), std::sin(angle)) * radius);
        }
        // Closing is required: IntersectSelf leaves out open loops, and Add turns holes only when
        // they are closed.
        loop.ConnectHeadTail();
        return loop;
    };
    for (int trial = 0; trial < 60; ++trial) {
        TVHPolygonList list;
        BoostMultiPolygon expected;
        const int count = 2 + trial % 3;
        for (int k = 0; k < count; ++k) {
            // Centres lie at most about 4.3 from the origin and the sides farther than 7 from
            // their centre, so every outline contains the origin and the outlines always overlap.
            const TPoint2D center(6 * unit(random) - 3, 6 * unit(random) - 3);
            auto polygon = Polygon({star(center, 8, 10, 16 + trial % 20)});
            const int holes = static_cast<int>(4 * unit(random));
            const double turn = kTwoPi * unit(random);
            for (int h = 0; h < holes; ++h) {
                // Hole centres are 4.5 out and 120 degrees apart, about 7.8 from each other. With
                // radii of at most 2.5 the holes can neither touch one another nor reach the
                // outline.
                const TPoint2D at = center + TPoint2D(std::cos(turn + kTwoPi * h / 3), std::sin(turn + kTwoPi * h / 3)) * 4.5;
                polygon->Add(Owned(star(at, 0.5, 2.5, 4 + h)));
            }
            BoostPolygon boost;
            for (int i = 0; i < polygon->Count(); ++i) {
                auto& ring = i == 0 ? boost.outer() : (boost.inners().emplace_back(), boost.inners().back());
                for (const TPoint2D& p : (*polygon)[i]) bg::append(ring, BoostPoint(p.X, p.Y));
            }
            bg::correct(boost);
            // The first polygon seeds the expected region; starting from an empty one would leave
            // every later intersection empty.
            if (k == 0) {
                expected.push_back(boost);
            } else {
                // The output is a separate variable because intersection reads its input while it
                // adds to its output.
                BoostMultiPolygon next;
                bg::intersection(expected, boost, next);
                expected = next;
            }
            list.Add(std::move(polygon));
        }
        const auto common = list.IntersectSelf();
        // The result lies on the 1e-5 grid: each vertex moves by at most half a grid step.
        const double tolerance = 1e-5 * (1 + bg::perimeter(expected));
        EXPECT_NEAR(common->Area(), bg::area(expected), tolerance) << "trial " << trial;
        EXPECT_EQ(common->Count(), static_cast<int>(expected.size())) << "trial " << trial;
        EXPECT_TRUE(common->CheckClosed());
    }
}

TEST(VHPolygonList, SortByAreaAndByRegionArea) {
    // A 10 by 10 square (key 100) and an L of area 75 in a 10 by 10 box (key 75 * 0.75).
    const TVPolyline2D ell{{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}, {0, 0}};
    TVHPolygonList list;
    list.Add(Polygon({Square(0, 0, 10)}));
    list.Add(Polygon({ell}));
    list.Add(Polygon({Square(0, 0, 8)}));
    list.Add(std::make_unique<TVHPolygon>());
    const auto areas = [&list] {
        std::vector<double> result;
        for (const TVHPolygon* polygon : list) result.push_back(polygon->Area());
        return result;
    };
    list.SortByRegArea(false);
    // The key is the area times the share of the bounding box it fills. The L has 75 * 75 / 100 =
    // 56.25 and so comes before the full 8 by 8 square with 64, although its area is larger.
    // SortByArea reverses these two.
    EXPECT_EQ(areas(), (std::vector<double>{0, 75, 64, 100})) << "keys 0, 56.25, 64, 100";
    list.SortByRegArea(true);
    EXPECT_EQ(areas(), (std::vector<double>{100, 64, 75, 0}));
    list.SortByArea(false);
    EXPECT_EQ(areas(), (std::vector<double>{0, 64, 75, 100}));
    list.SortByArea(true);
    EXPECT_EQ(areas(), (std::vector<double>{100, 75, 64, 0}));

    // The list borrows because it holds the same polygon twice; as an owner it would delete it
    // twice.
    TVHPolygonList borrowing(false);
    borrowing.Add(list[0]);
    borrowing.Add(list[1]);
    borrowing.Add(list[0]);
    ExpectFailure<ERangeError>([&] { borrowing.SortByArea(false); }, "Duplicates not allowed");
    // An ascending sort would have put list[1], the smaller one, in front. The unchanged first
    // entry shows that the exception comes before any reordering.
    EXPECT_EQ(&borrowing[0], &list[0]);
}

TEST(LABHPolygon, ConvertedFromPolygonsWithHoles) {
    TVHPolygonList polygons;
    polygons.Add(SquareWithTwoHoles());
    // The closed square is turned on Add, so this outline is clockwise and its converted loop has
    // a negative area.
    polygons.Add(Polygon({Square(20, 0, 10)}, true));
    const TLABHPolygonList converted(&polygons, true);
    ASSERT_EQ(converted.Count(), 2);
    EXPECT_FALSE(converted[0].IsClockwise());
    EXPECT_TRUE(converted[1].IsClockwise());
    ASSERT_EQ(converted[0].Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(converted[0][i].Count(), 4) << "one line segment per edge";
        EXPECT_NEAR(converted[0][i].Area(), polygons[0][i].Area(), 1e-12) << "loops keep their direction";
    }
    EXPECT_EQ(converted[1][0].First(), TLABSegline(polygons[1][0][0], polygons[1][0][1]));
    // The loop areas are 100, -4, -4 and -100, so the sum is -8. Clockwise outlines subtract here,
    // unlike in TVHPolygonList.Area.
    EXPECT_NEAR(converted.Area(), polygons[0][0].Area() + polygons[0][1].Area() + polygons[0][2].Area() + polygons[1][0].Area(), 1e-9)
        << "the signed sum of the loops";
    EXPECT_EQ(converted[0].BoundBox(), TVRect2D(10, 0, 0, 10));
    // A null source is accepted with false, while a real source with false is refused by the next
    // check.
    EXPECT_TRUE(TLABHPolygonList(nullptr, false).IsEmpty());
    ExpectFailure<EParamError>([&] { TLABHPolygonList(&polygons, false); }, "[Error] TLABHPolygonList.Create: 参数错误");

    // No orientation rules: a loop added to a clockwise polygon keeps its direction.
    TLABHPolygon clockwise(true);
    const TVPolyline2D ccw = Square(0, 0, 1);
    clockwise.Add(std::make_unique<TLABPolyline>(&ccw));
    EXPECT_FALSE(clockwise.First().GetIsClockwise());
    const auto copy = CloneOf(clockwise);
    EXPECT_EQ(typeid(*copy), typeid(TLABHPolygon));
    EXPECT_TRUE(copy->IsClockwise());
    // For this type the argument sets ownership; TVHPolygon.New above ignored a true and kept
    // borrowing.
    EXPECT_FALSE(clockwise.New(false)->OwnsObjects());

    // CollinearSmooth reaches every loop of every polygon.
    TVHPolygonList split;
    // The point (1, 0) lies in the middle of the bottom side. The conversion gives five segments,
    // and smoothing merges the two along the bottom into one.
    split.Add(Polygon({TVPolyline2D{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}}));
    TLABHPolygonList smoothed(&split, true);
    smoothed.CollinearSmooth(false, 1e-6);
    EXPECT_EQ(smoothed[0][0].Count(), 4);
    const auto listCopy = CloneOf(smoothed);
    EXPECT_EQ(typeid(*listCopy), typeid(TLABHPolygonList));
    EXPECT_EQ((*listCopy)[0][0].Count(), 4);
}

}  // namespace
}  // namespace vornalgo
