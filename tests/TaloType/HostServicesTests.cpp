// A host's view of the geometric foundation: this file includes nothing of the library but the module's
// umbrella, and calls every service that the higher modules rely on, each once with a checked result.
#include <gtest/gtest.h>

#include <vornalgo/algorithms/TaloType.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vornalgo {
namespace {

// The first point is repeated at the end, so a square has five points, passes IsClosed, and
// becomes four segments in a TLABPolyline.
TVPolyline2D Square(double left, double bottom, double side) {
    return {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}, {left, bottom}};
}

TEST(HostServices, PointsRectanglesAndUtilities) {
    EXPECT_EQ(TPointL2D(3, -4).Y, -4);
    EXPECT_EQ(TPointL2D(TPoint2D(2.5, -3.5)), TPointL2D(2, -4)) << "halves to even";
    EXPECT_EQ(TLWPoint2D({1, 2}, 0.5).Bulge, 0.5);
    TLWPolyline lw;
    lw.Add(TLWPoint2D({0, 0}, 1));
    EXPECT_EQ(lw[0].Bulge, 1.0);
    lw.Clear();
    EXPECT_TRUE(lw.IsEmpty());

    // The value is the cross product of the two directions, 1 * 1 - 0 * 0 = 1; positive means that
    // the third point is left of the line.
    EXPECT_EQ(TPoint2DUtils::IsLeft({0, 0}, {1, 0}, {0, 1}), 1.0);
    // X is equal, so Y decides: 5 is greater than 2. CompareByYX does the reverse, finding equal Y
    // first and then comparing X.
    EXPECT_EQ(TPoint2DUtils::CompareByXY({1, 5}, {1, 2}), 1);
    EXPECT_EQ(TPoint2DUtils::CompareByYX({1, 5}, {2, 5}), -1);
    // In this right triangle with sides 3, 4 and 5 the inscribed circle has radius (3 + 4 - 5) / 2
    // = 1, which puts its centre at (1, 1).
    const TPoint2D incenter = TPoint2DUtils::InCenter({0, 0}, {4, 0}, {0, 3});
    EXPECT_NEAR(incenter.X, 1.0, 1e-12);
    EXPECT_NEAR(incenter.Y, 1.0, 1e-12);
    // The second argument is the new length, and a negative one reverses the direction: (3, 4) has
    // length 5, so it is scaled by -2. The zero vector has no direction and stays zero.
    EXPECT_EQ(TPoint2DUtils::Stretch({3, 4}, -10), TPoint2D(-6, -8));
    EXPECT_EQ(TPoint2DUtils::Stretch({0, 0}, 5), TPoint2D(0, 0));
    const TVLine2D bisector = TGeometryUtils::CalcAngleBisector({1, 0}, {0, 0}, {0, 1});
    EXPECT_NEAR(bisector.EndPoint.X, bisector.EndPoint.Y, 1e-12);
    EXPECT_EQ(TCADExtendUtils::CalcArea(TDynPoints2D{{0, 0}, {2, 0}, {2, 2}}), 2.0);
    EXPECT_EQ(TCADExtendUtils::CalcArea(TList<TPoint2D>{{0, 0}, {2, 0}}), 0.0);
    EXPECT_EQ(TShapeRelationUtils::CalcRegionRelation(0, 1, 2, 3, 1e-6), rgDeviate);
    EXPECT_EQ(TShapeRelationUtils::CalcRegionRelation(0, 5, 2, 3, 1e-6), rgContain);

    const TVRect2D box(4, 0, 0, 6);  // top, left, bottom, right
    // The two corners may be given in any order; here they are the lower right and the upper left.
    EXPECT_EQ(TVRect2D(TPoint2D(6, 0), TPoint2D(0, 4)), box);
    EXPECT_EQ(TVRect2D(TRect2D(0, 0, 6, 4)), box);
    EXPECT_EQ(box.Width(), 6.0);
    EXPECT_EQ(box.Height(), 4.0);
    EXPECT_EQ(box.Center(), TPoint2D(3, 2));
    EXPECT_EQ(box.GetTopLeft(), TPoint2D(0, 4));
    EXPECT_EQ(box.GetBottomLeft(), TPoint2D(0, 0));
    EXPECT_EQ(box.GetBottomRight(), TPoint2D(6, 0));
    EXPECT_EQ(box.GetTopRight(), TPoint2D(6, 4));
    EXPECT_EQ(box.Area(), 24.0);
    // An invalid rectangle reports -1, which cannot be confused with the 0 of a flat but valid
    // one.
    EXPECT_EQ(TVRect2D::InvalidRect.Area(), -1.0);
    EXPECT_EQ(box.Inflate(1), TVRect2D(5, -1, -1, 7));
    // With two arguments the first widens left and right and the second moves top and bottom: top
    // 4 + 2, left 0 - 1, bottom 0 - 2, right 6 + 1.
    EXPECT_EQ(box.Inflate(1, 2), TVRect2D(6, -1, -2, 7));
    // Takes the lower top, the larger left, the higher bottom and the smaller right.
    EXPECT_EQ(box.Intersect(TVRect2D(10, 5, 2, 10)), TVRect2D(4, 5, 2, 6));
    // The invalid rectangle is neutral for Expand, so it can start a running bounding box.
    EXPECT_EQ(TVRect2D::InvalidRect.Expand(box), box);
    EXPECT_EQ(box.Translate({1, 1}), TVRect2D(5, 1, 1, 7));
    EXPECT_TRUE(box.IsPointIn({6, 4}, 1e-6));
    EXPECT_EQ(box.RelationWithRectangle(TVRect2D(3, 1, 1, 2), 1e-6), rgContain);
    EXPECT_EQ(box.RelationWithRectangle(TVRect2D(30, 10, 20, 20), 1e-6), rgDeviate);
}

TEST(HostServices, LinesArcsCirclesAndSegments) {
    const TVLine2D line({0, 0}, {4, 0});
    EXPECT_EQ(line.Vector(), TPoint2D(4, 0));
    EXPECT_EQ(line.Length(), 4.0);
    EXPECT_EQ(line.BoundBox(), TVRect2D(0, 0, 0, 4));
    EXPECT_EQ(line.ReverseDirection(), TVLine2D({4, 0}, {0, 0}));
    // The parameter is not limited to the segment: X = 6 on a line of length 4 gives 6 / 4 = 1.5.
    EXPECT_EQ(line.CalcParamByPointProjection({6, 3}), 1.5);
    double y = 0.0;
    double x = 0.0;
    double t = 0.0;
    EXPECT_TRUE(TVLine2D({0, 0}, {2, 2}).CalculateY(1, y, t));
    EXPECT_EQ(y, 1.0);
    EXPECT_TRUE(TVLine2D({0, 0}, {2, 2}).CalculateX(1.5, x, t));
    EXPECT_EQ(x, 1.5);
    // A vertical line has no single Y for a given X, so the call reports failure.
    EXPECT_FALSE(TVLine2D({1, 0}, {1, 2}).CalculateY(1, y, t));
    // Only the X of the given point counts on a sloping line; the 9 has no effect. PointOfLineAtY
    // likewise ignores the X.
    EXPECT_EQ(TVLine2D({0, 0}, {2, 2}).PointOfLineAtX({1, 9}, t, 6), TPoint2D(1, 1));
    EXPECT_EQ(TVLine2D({0, 0}, {2, 2}).PointOfLineAtY({9, 0.5}, t, 6), TPoint2D(0.5, 0.5));
    // (5, 0) is on the infinite line but 1 beyond the end of the segment, and the distance is
    // taken to that end.
    EXPECT_EQ(line.SegmentDistanceTo({5, 0}), 1.0);
    EXPECT_TRUE(line.IsPointOnSegLine({2, 1e-7}, 1e-6));
    double distance = 0.0;
    TPoint2D nearest;
    EXPECT_TRUE(line.IsPointNearBySegment({2, 0.5}, 1, distance, nearest));
    EXPECT_EQ(nearest, TPoint2D(2, 0));
    // The flag chooses the end that stays fixed: true keeps the start point, false keeps the end
    // point.
    EXPECT_EQ(line.Stretch(2, true), TVLine2D({0, 0}, {2, 0}));
    EXPECT_EQ(line.Stretch(1, false), TVLine2D({3, 0}, {4, 0}));
    TPoint2D p1;
    TPoint2D p2;
    // The result is 1 for a single common point, stored in p1, and 2 for collinear segments that
    // overlap, as those spanning 0 to 4 and 3 to 6 do.
    EXPECT_EQ(line.RelationWithSegLine(TVLine2D({1, -1}, {1, 1}), p1, p2, 1e-6), 1);
    EXPECT_EQ(p1, TPoint2D(1, 0));
    EXPECT_EQ(line.RelationWithSegLine(TVLine2D({3, 0}, {6, 0}), p1, p2, 1e-6), 2);
    EXPECT_EQ(line.CrossWithSegLine(TVLine2D({2, -1}, {2, 1}), p1, p2), 1);
    // Here both lines are unbounded. The second one meets the X axis at (-1, 0), outside both
    // pairs of points, and still counts as a crossing.
    EXPECT_EQ(line.RelationWithLine(TVLine2D({0, 1}, {1, 2}), p1, 1e-6, 1e-6), 1);
    EXPECT_EQ(line.RelationWithLine(TVLine2D({5, 0}, {6, 0}), p1, 1e-6, 1e-6), 2);

    // The bulge is the tangent of a quarter of the swept angle: for a half circle tan(45 degrees)
    // = 1. A positive value runs counter-clockwise.
    const TVArc2D arc({1, 0}, {-1, 0}, 1.0);  // counter-clockwise half circle about the origin
    EXPECT_NEAR(arc.Center.Y, 0.0, 1e-12);
    EXPECT_EQ(arc.StartPoint, TPoint2D(1, 0));
    EXPECT_EQ(arc.EndPoint, TPoint2D(-1, 0));
    EXPECT_FALSE(arc.IsClockwise);
    EXPECT_NEAR(arc.Radius(), 1.0, 1e-12);
    EXPECT_NEAR(arc.Bulge(), 1.0, 1e-12);
    EXPECT_NEAR(arc.AngleRange(), kPi, 1e-12);
    EXPECT_NEAR(arc.BoundBox().Top, 1.0, 1e-12);
    EXPECT_NEAR(arc.Length(), kPi, 1e-12);
    const TVArc2D byCenter({0, 0}, {0, 1}, {1, 0}, true);
    // The swept angle is signed, so the clockwise quarter from (0, 1) to (1, 0) is -pi/2.
    EXPECT_NEAR(byCenter.AngleRange(), -kPi / 2, 1e-12);
    EXPECT_NEAR(arc.CalcParamByPoint({0, 1}), 0.5, 1e-12);
    TVArc2D first;
    TVArc2D second;
    // Parameter 0.5 is the middle of the sweep, so the first half ends at the top of the circle,
    // (0, 1).
    arc.SplitByParam(0.5, first, second);
    EXPECT_NEAR(first.EndPoint.Y, 1.0, 1e-12);
    const TPoint2D farthest = arc.FarthestPt(TVLine2D({-2, 0}, {2, 0}), distance);
    EXPECT_NEAR(distance, 1.0, 1e-12);
    EXPECT_NEAR(farthest.Y, 1.0, 1e-12);
    EXPECT_GT(arc.SampleToPolyline(0, 0.001)->Count(), 30);
    // The line at Y = 0.5 meets the unit circle at X = -0.866 and X = 0.866, both on the upper
    // half and within the segment.
    EXPECT_EQ(arc.CrossWithSegline(TVLine2D({-2, 0.5}, {2, 0.5}), p1, p2, 1e-6), 2);
    EXPECT_EQ(TVCircle2D({1, 2}, 3).Radius, 3.0);

    const TLABSegline segment({0, 0}, {1, 1});
    EXPECT_EQ(segment.SegType, stLine);
    EXPECT_EQ(segment.P2, TPoint2D(0, 0));
    const TLABSegline arcSegment({1, 0}, {-1, 0}, {0, 0}, 1.0);
    EXPECT_EQ(arcSegment.SegType, stArc);
    // In an arc segment P2 holds the centre and P4 the end point.
    EXPECT_EQ(arcSegment.P2, TPoint2D(0, 0));
    EXPECT_EQ(arcSegment.P4, TPoint2D(-1, 0));
    EXPECT_FALSE(arcSegment.IsCircle());
    // A full circle would need the tangent of 90 degrees, which is not finite. It is written as
    // equal start and end points with a bulge of huge magnitude.
    EXPECT_TRUE(TLABSegline({1, 0}, {1, 0}, {0, 0}, -3.4e38).IsCircle());
}

TEST(HostServices, PointListsPolylinesAndPolygons) {
    TVPoint2DList points;
    points.Add({2, 0});
    points.AddRange(std::vector<TPoint2D>{{2, 2}, {0, 2}});
    points.Insert(0, {0, 0});
    points[1] = {3, 0};
    EXPECT_EQ(points.Count(), 4);
    EXPECT_EQ(points.First(), TPoint2D(0, 0));
    EXPECT_EQ(points.Last(), TPoint2D(0, 2));
    // The points are now (0, 0), (3, 0), (2, 2), (0, 2). The cross products add up to 0 + 6 + 4 +
    // 0 = 10, and half of that is 5.
    EXPECT_EQ(points.Area(), 5.0);
    EXPECT_EQ(points.BoundBox(), TVRect2D(2, 0, 0, 3));
    points.Rotate(kPi);
    // Half a turn about the origin takes (3, 0) to (-3, 0), which also makes it the smallest in X
    // for the sort below.
    EXPECT_NEAR(points[1].X, -3.0, 1e-12);
    points.Reverse();
    points.Sort([](const TPoint2D& a, const TPoint2D& b) { return TPoint2DUtils::CompareByXY(a, b); });
    EXPECT_NEAR(points.First().X, -3.0, 1e-12);
    points.Delete(0);
    points.SetCapacity(10);
    EXPECT_GE(points.Capacity(), 10);
    points.Clear();
    EXPECT_EQ(points.Count(), 0);

    TVPolyline2D polyline = Square(0, 0, 2);
    const auto copy = CloneOf(polyline);
    EXPECT_EQ(copy->Items(), polyline.Items());
    EXPECT_TRUE(polyline.IsClosed(1e-6));
    EXPECT_FALSE(polyline.IsClockwise());
    polyline.SetIsClockwise(true);
    EXPECT_TRUE(polyline.IsClockwise());
    EXPECT_EQ(polyline.TotalLength(), 8.0);
    // The turned square still starts at (0, 0) but goes up first, so its second point is (0, 2),
    // scaled by 10 to (0, 20).
    EXPECT_EQ(polyline.ToPath(10)[1], (TIntPoint{0, 20}));
    TVPolyline2D open{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 1}};
    // Removes the repeated (1, 0), leaving four points. CollinearSmooth then drops the remaining
    // (1, 0), which lies on the straight run from (0, 0) to (2, 0).
    open.DeleteNeighbourClosed(false, 1e-6);
    EXPECT_EQ(open.Count(), 4);
    open.CollinearSmooth(1e-6);
    EXPECT_EQ(open.Count(), 3);
    open.ConnectHeadTail();
    EXPECT_TRUE(open.IsClosed(1e-6));
    EXPECT_EQ(Square(0, 0, 2).RelationWithPoint({1, 1}, 1e-6), 1);
    // The point is 0.1 off the bottom side and halfway along it, hence 0.5; the huge tolerance
    // keeps the distance from ruling it out.
    EXPECT_EQ(Square(0, 0, 2).CalcParamByPoint({1, 0.1}, 1.7e308), 0.5);
    TVPolyline2D hull;
    TVPolyline2D{{0, 0}, {2, 0}, {1, 0.5}, {2, 2}, {0, 2}}.ConvexHull(hull);
    // The inner point (1, 0.5) is dropped, and the hull repeats its first point: four corners plus
    // one.
    EXPECT_EQ(hull.Count(), 5);
    TList<TPoint2D> crossings;
    TList<TVLine2D> overlaps;
    Square(0, 0, 2).CrossWith(TVPolyline2D{{1, -1}, {1, 3}}, crossings, overlaps);
    EXPECT_EQ(crossings.Count(), 2);
    std::ostringstream dump;
    TVPolyline2D{{1, 2}}.WriteToFile(dump, "#000000", false);
    EXPECT_EQ(dump.str(), "((1.00, 2.00))");

    TVPolyline2DList polylines(true);
    polylines.Add(std::make_unique<TVPolyline2D>(TVPolyline2D{{0, 0}, {1, 0}}));
    polylines.Add(std::make_unique<TVPolyline2D>(TVPolyline2D{{1, 0}, {1, 1}}));
    EXPECT_EQ(polylines.First().Count(), 2);
    EXPECT_EQ(polylines[1].First(), TPoint2D(1, 0));
    EXPECT_EQ(polylines.Last()[1], TPoint2D(1, 1));
    EXPECT_EQ(polylines.ToPaths(1).size(), 2u);
    // The first piece ends where the second begins, at (1, 0). Joining keeps that point once, so 2
    // + 2 points become 3 in a single polyline.
    polylines.ConnectPolylines(1e-6);
    EXPECT_EQ(polylines.Count(), 1);
    int loops = 0;
    for (const TVPolyline2D* item : polylines) loops += item->Count();
    EXPECT_EQ(loops, 3);
    polylines.Clear();

    TVHPolygon polygon(false);
    polygon.Add(std::make_unique<TVPolyline2D>(Square(0, 0, 10)));
    polygon.Add(std::make_unique<TVPolyline2D>(Square(2, 2, 2)));
    EXPECT_FALSE(polygon.IsClockwise());
    polygon.SetIsClockwise(true);
    EXPECT_TRUE(polygon.First().IsClockwise());
    EXPECT_FALSE(polygon[1].IsClockwise());
    EXPECT_EQ(polygon.BoundBox(), TVRect2D(10, 0, 0, 10));

    TClipper clipper;
    clipper.AddPath(TPath{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, ptSubject, true);
    clipper.AddPath(TPath{{20, 20}, {40, 20}, {40, 40}, {20, 40}}, ptSubject, true);
    TPolyTree tree;
    ASSERT_TRUE(clipper.Execute(ctUnion, tree, pftEvenOdd));
    // The tree holds integers and 10 is the divisor, so 100 becomes 10 and the hole has a side of
    // 2: 100 - 4 = 96.
    TVHPolygonList polygons(tree, 10);
    ASSERT_EQ(polygons.Count(), 1);
    EXPECT_EQ(polygons.First().Count(), 2);
    EXPECT_DOUBLE_EQ(polygons.Area(), 96.0);
    EXPECT_EQ(polygons.BoundBox(), TVRect2D(10, 0, 0, 10));
    polygons.SetIsClockwise(true);
    EXPECT_TRUE(polygons.First().First().IsClockwise());
    EXPECT_EQ(CloneOf(polygons)->Count(), 1);
    EXPECT_TRUE(TVHPolygonList(false).IsEmpty());

    TLABPolyline mixed;
    TLABPolyline fromPoints(&polygon.First());
    EXPECT_EQ(fromPoints.Count(), 4);
    mixed.Add(TLABSegline({0, 0}, {2, 0}));
    mixed.Add(TLABSegline({2.5, 0}, {0, 0}, {1, 0}, 1.0));
    // The arc was given a start at (2.5, 0), but Add moves it to the end of the previous segment,
    // (2, 0), so that the chain has no gap.
    EXPECT_EQ(mixed.Last().P1, TPoint2D(2, 0));
    EXPECT_TRUE(mixed.IsClosed(1e-6));
    // The line closes the upper half of a circle of radius 1 about (1, 0), whose area is pi/2. The
    // tolerance leaves room for the moved start point.
    EXPECT_NEAR(mixed.Area(), kPi / 2, 0.01);
    mixed.SetIsClockwise(true);
    // The area is signed: once the loop is turned clockwise it becomes negative.
    EXPECT_LT(mixed.Area(), 0.0);
    EXPECT_EQ(mixed.RelationWithPoint({1, 0.5}), 1);
    mixed.Reverse();
    mixed.Translate({1, 0});
    mixed.RoundTo(3);
    mixed.YMirror();
    mixed.Transform(TMatrix2D());
    // Reversing, moving, rounding and mirroring change the coordinates and direction but keep the
    // two segments.
    EXPECT_EQ(CloneOf(mixed)->Count(), 2);
    TLABPolyline joined;
    joined.AddRange(mixed);
    EXPECT_EQ(joined.Count(), 2);
    joined.Clear();
    // A polyline without segments does not count as closed.
    EXPECT_FALSE(joined.IsClosed(1e-6));

    TLABHPolygon labPolygon(&polygon, polygon.IsClockwise());
    EXPECT_EQ(labPolygon.Count(), 2);
    const TLABHPolygonList labPolygons(&polygons, true);
    EXPECT_EQ(labPolygons.First().Count(), 2);

    TVGeometry2DList<TVPolyline2D> geometries(true);
    geometries.Add(std::make_unique<TVPolyline2D>(Square(0, 0, 1)));
    geometries.Add(std::make_unique<TVPolyline2D>(Square(0, 0, 3)));
    EXPECT_EQ(geometries.New(false)->Count(), 0);
    EXPECT_EQ(CloneOf(geometries)->Count(), 2);
    // The list adds up the areas of its members, 1 + 9.
    EXPECT_EQ(geometries.Area(), 10.0);
    EXPECT_EQ(geometries.BoundBox(), TVRect2D(3, 0, 0, 3));
    // The comparison answers whether a comes before b, so greater areas go to the front.
    geometries.Sort([](const TVPolyline2D& a, const TVPolyline2D& b) { return a.Area() > b.Area(); });
    EXPECT_EQ(geometries.First().Area(), 9.0);
    EXPECT_EQ(geometries.Last().Area(), 1.0);
    geometries.Translate({1, 1});
    geometries.RoundTo(2);
    geometries.Rotate(0.0);
    geometries.RotateBy90();
    geometries.RotateBy_90();
    geometries.YMirror();
    // The larger square moved to 1 to 4 on both axes. The two quarter turns cancel, and YMirror
    // negates X, so left and right become -4 and -1 while top and bottom stay.
    EXPECT_EQ(geometries[0].BoundBox(), TVRect2D(4, -4, 1, -1));
    geometries.Delete(0);
    EXPECT_EQ(geometries.Count(), 1);
    for (const TVPolyline2D* item : geometries) EXPECT_EQ(item->Count(), 5);
}

TEST(HostServices, Containers) {
    TRTree<int> rtree(8);
    // Box i is a unit square on the diagonal from (i, i) to (i + 1, i + 1); neighbours share just
    // a corner, which makes the expected hits easy to tell.
    for (int i = 0; i < 20; ++i) rtree.Insert(i, TVRect2D(i + 1.0, i, i, i + 1.0));
    EXPECT_EQ(rtree.Search(TVRect2D(2.5, 2.5, 2.5, 2.5), 1e-6), TList<int>{2});
    TList<int> found{-1};
    // This form adds its hits to the list it is given, so the -1 placed there beforehand must
    // survive.
    rtree.Search(TVRect2D(20, 19.5, 19.5, 20), found, 0.001);
    EXPECT_EQ(found, (TList<int>{-1, 19}));
    rtree.Remove(19);
    EXPECT_TRUE(rtree.Search(TVRect2D(20, 19.5, 19.5, 20), 0.001).IsEmpty());
    ASSERT_NE(rtree.Root(), nullptr);
    // Item 19 reached to 20 and is gone, and the farthest remaining box ends at 19, yet the root
    // box still reaches 20. After a removal it must not be taken for the tight extent of the
    // items.
    EXPECT_EQ(rtree.Root()->Box().Right, 20.0);
    rtree.Clear();
    EXPECT_EQ(rtree.Root(), nullptr);

    TOwnValueDic<int, TVPolyline2DList> dictionary;
    dictionary.Add(7, std::make_unique<TVPolyline2DList>());
    TVPolyline2DList* value = nullptr;
    EXPECT_TRUE(dictionary.TryGetValue(7, value));
    // The dictionary keeps ownership; TryGetValue and indexing both give access to the same stored
    // object.
    EXPECT_EQ(&dictionary[7], value);
    // Adding a key twice throws and does not replace the first value.
    EXPECT_THROW(dictionary.Add(7, std::make_unique<TVPolyline2DList>()), ERangeError);
    for (const auto& entry : dictionary) EXPECT_EQ(entry.Key, 7);
    EXPECT_TRUE(dictionary.Remove(7));
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);

    TCollection<TPointL2D> cells;
    EXPECT_TRUE(cells.Add(TPointL2D(1, 1)));
    // Add reports whether the set changed, so the duplicate gives false and is not stored again.
    EXPECT_FALSE(cells.Add(TPointL2D(1, 1)));
    EXPECT_TRUE(cells.Contains(TPointL2D(1, 1)));
    cells.Union(TCollection<TPointL2D>{TPointL2D(2, 2)});
    int counted = 0;
    for (const TPointL2D& cell : cells) counted += static_cast<int>(cell.X);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(cells.Count(), 2);
    cells.Clear();
    EXPECT_EQ(cells.Count(), 0);

    TTreeNode<int> lone(5);
    // A node that belongs to no tree has depth -1.
    EXPECT_EQ(lone.Depth(), -1);
    EXPECT_EQ(lone.Parent(), nullptr);
    EXPECT_TRUE(lone.IsLeaf());
    auto forest = std::make_unique<TMultiTree<int>>(0);
    // Constructing with a value creates a root that holds it; the default constructor leaves the
    // tree without one.
    EXPECT_FALSE(forest->IsEmpty());
    EXPECT_TRUE(TMultiTree<int>().IsEmpty());
    TTreeNode<int>& child = forest->AddChildNode(*forest->Root(), std::make_unique<TTreeNode<int>>(1));
    // Node 3 is added below node 1 before node 2 exists. This shape makes the two traversals
    // differ: by levels 0, 1, 2, 3, and in preorder 0, 1, 3, 2.
    child.AddChildNode(std::make_unique<TTreeNode<int>>(3));
    forest->AddChildNode(*forest->Root(), std::make_unique<TTreeNode<int>>(2));
    EXPECT_EQ(child.Depth(), 1);
    EXPECT_EQ(forest->Root()->ChildNodes().Count(), 2);
    EXPECT_EQ(child.Parent(), forest->Root());
    std::vector<int> levels;
    for (const TTreeNode<int>* node : forest->HierarchicalTraversal()) levels.push_back(node->Data());
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 3}));
    std::vector<int> preorder;
    for (const TTreeNode<int>* node : forest->PreorderTraversal()) preorder.push_back(node->Data());
    EXPECT_EQ(preorder, (std::vector<int>{0, 1, 3, 2}));
    TMultiTreeList<int> trees;
    // The list takes over the tree, so forest is null from here on.
    trees.Add(std::move(forest));
    EXPECT_EQ(trees.Count(), 1);

    TLinkedList<int> linked;
    TLinkedListNode<int>& head = linked.AddToTail(1);
    linked.AddToTail(3);
    linked.InsertAfter(head, 2);
    EXPECT_EQ(head.Next()->Data(), 2);
    linked.Remove(head.Next(), true);
    EXPECT_EQ(linked.Count(), 2);

    // The comparison returns a negative, zero or positive number, and the smallest item comes out
    // first.
    TMinHeap<int> heap([](const int& a, const int& b) { return a - b; });
    for (const int item : {5, 1, 4}) heap.Add(item, 0.0);
    EXPECT_EQ(heap.Pop(), 1);
    EXPECT_EQ(heap.Count(), 2);

    TGeneralSBTree<int, int> sbtree([](const int& a, const int& b) { return a < b ? -1 : (a > b ? 1 : 0); });
    sbtree.Insert(5, 50);
    TGeneralSBTreeNode<int, int>& low = sbtree.Insert(3, 30);
    EXPECT_EQ(low.Key, 3);
    // Neighbours follow key order, not the order of insertion: after key 3 comes key 5 with the
    // value 50, and before 3 there is nothing.
    EXPECT_EQ(sbtree.NextNode(&low)->Value, 50);
    EXPECT_EQ(sbtree.PreviousNode(&low), nullptr);
    sbtree.RemoveNode(&low);
    EXPECT_EQ(sbtree.Root()->Key, 5);

    TList<int> place;
    const std::vector<Tuple2> pattern{Tuple2(1, 1), Tuple2(2, 2)};
    const std::vector<Tuple2> text{Tuple2(1, 1), Tuple2(2, 2.0000001), Tuple2(1, 1), Tuple2(2, 2)};
    EXPECT_TRUE(TKMP<Tuple2>::KMP(pattern, text, place, 1e-6));
    // The positions are zero-based starts of the matches. The first match is accepted because
    // 2.0000001 differs from 2 by 1e-7, less than the tolerance.
    EXPECT_EQ(place, (TList<int>{0, 2}));

    const TNullable<double> none;
    const TNullable<double> some(true, 2.5);
    EXPECT_TRUE(none.GetIsNull());
    EXPECT_EQ(some.GetValueOrDefault(), 2.5);

    TVPolyline2D a;
    TVPolyline2D b;
    TList<TPair<TVPolyline2D*, double>> pairs{{&a, 2.0}, {&b, 1.0}};
    // The last argument is an inclusive index, hence Count() - 1. The pairs are ordered by value,
    // so b with 1.0 moves ahead of a with 2.0.
    TListUtils::QuickSortByValue(pairs, [](double x, double y) { return x < y; }, 0, pairs.Count() - 1);
    EXPECT_EQ(pairs[0].Key, &b);
}

// The edge cases of the services above that the higher modules rely on, one table row each.
TEST(HostServices, EdgeCasesTheHigherModulesRelyOn) {
    struct TRegionCase {
        double L1, R1, L2, R2;
        TRangeRelation Expected;
    };
    // Equal ranges count as containing, not as contained, and a shared end still allows
    // containment. In the last row a gap of 1e-7 is below the tolerance, so the ranges cross
    // instead of being apart.
    const TRegionCase regions[] = {
        {0, 2, 1, 3, rgCross},      {0, 1, 2, 3, rgDeviate},   {0, 5, 2, 3, rgContain},
        {2, 3, 0, 1, rgDeviate},    {1, 3, 0, 2, rgCross},     {1, 2, 0, 3, rgContained},
        {0, 1, 0, 2, rgContained},  {0, 2, 0, 2, rgContain},   {1e-7, 2, 0, 3, rgContained},
        {0, 1, 1 + 1e-7, 2, rgCross},
    };
    for (const TRegionCase& c : regions)
        EXPECT_EQ(TShapeRelationUtils::CalcRegionRelation(c.L1, c.R1, c.L2, c.R2, 1e-6), c.Expected)
            << "[" << c.L1 << ", " << c.R1 << "] against [" << c.L2 << ", " << c.R2 << "]";

    struct TRectCase {
        const char* Name;
        TVRect2D Self;
        TVRect2D Other;
        TRangeRelation Expected;
    };
    // An inverted rectangle on either side gives rgDeviate, so it never appears to touch anything.
    const TRectCase rects[] = {
        {"inside", TVRect2D(2, 1, 1, 2), TVRect2D(3, 0, 0, 3), rgContained},
        {"around", TVRect2D(3, 0, 0, 3), TVRect2D(2, 1, 1, 2), rgContain},
        {"overlapping", TVRect2D(2, 0, 0, 2), TVRect2D(3, 1, 1, 3), rgCross},
        {"apart beyond tol", TVRect2D(1, 0, 0, 1), TVRect2D(1, 1.1, 0, 2), rgDeviate},
        {"apart within tol", TVRect2D(1, 0, 0, 1), TVRect2D(1, 1 + 1e-7, 0, 2), rgCross},
        {"inverted self", TVRect2D::InvalidRect, TVRect2D(1, 0, 0, 1), rgDeviate},
        {"inverted other", TVRect2D(1, 0, 0, 1), TVRect2D::InvalidRect, rgDeviate},
    };
    for (const TRectCase& c : rects) EXPECT_EQ(c.Self.RelationWithRectangle(c.Other, 1e-6), c.Expected) << c.Name;
    EXPECT_EQ(TVRect2D::InvalidRect.Area(), -1.0);
    EXPECT_EQ(TVRect2D(1, 0, 1, 5).Area(), 0.0) << "a flat box is valid";
    EXPECT_EQ(TVRect2D(1, 5, 0, 4).Area(), -1.0) << "left of its right";

    EXPECT_EQ(TPointL2D(TPoint2D(2.5, -3.5)), TPointL2D(2, -4));
    // With halves, the even neighbour wins in both directions: 3.5 goes up to 4 and -2.5 up to -2.
    EXPECT_EQ(TPointL2D(TPoint2D(3.5, -2.5)), TPointL2D(4, -2));
    // A difference of 1e-15 in X already decides. A comparison with a tolerance would go on to Y
    // and return 1.
    EXPECT_EQ(TPoint2DUtils::CompareByXY({1, 2}, {1 + 1e-15, 0}), -1) << "exact";

    // The value 7 is a marker that shows below whether RelationWithLine wrote to its output.
    TPoint2D p1(7, 7);
    TPoint2D p2(7, 7);
    double t = 0.0;
    // A line of length 0 gives parameter 0 instead of a division by zero.
    EXPECT_EQ(TVLine2D({1, 1}, {1, 1}).CalcParamByPointProjection({5, 5}), 0.0);
    // On a vertical line X cannot select a point, so the Y of the given point does: 1 is halfway
    // between 0 and 2, hence t = 0.5.
    EXPECT_EQ(TVLine2D({1, 0}, {1, 2}).PointOfLineAtX({5, 1}, t, 6), TPoint2D(1, 1));
    EXPECT_EQ(t, 0.5);
    EXPECT_EQ(TVLine2D({1, 0}, {1, 2}).PointOfLineAtX({5, 1e-13}, t, 15), TPoint2D(1, 0)) << "snapped to the start";
    EXPECT_EQ(TVLine2D({0, 0}, {4, 0}).RelationWithLine(TVLine2D({0, 1}, {4, 1}), p1, 1e-6, 1e-6), 0);
    EXPECT_EQ(p1, TPoint2D(7, 7)) << "written only for a crossing";
    const int apart = TVLine2D({0, 0}, {1, 0}).RelationWithSegLine(TVLine2D({2, -1}, {2, 1}), p1, p2, 1e-6);
    // Segments that do not meet are promised no particular code, so the check just excludes the
    // two codes that mean contact.
    EXPECT_TRUE(apart != 1 && apart != 2);
    EXPECT_EQ(TVLine2D({0, 0}, {1, 0}).CrossWithSegLine(TVLine2D({2, -1}, {2, 1}), p1, p2), 0);
    const TVArc2D halfCircle({1, 0}, {-1, 0}, 1.0);
    // The line would meet the arc at X = -0.866 and 0.866, but this segment stops at -1.5.
    // Extended to X = 0 in the next check, it reaches the first of the two.
    EXPECT_EQ(halfCircle.CrossWithSegline(TVLine2D({-2, 0.5}, {-1.5, 0.5}), p1, p2, 1e-6), 0)
        << "crossings beyond the segment's ends";
    EXPECT_EQ(halfCircle.CrossWithSegline(TVLine2D({-2, 0.5}, {0, 0.5}), p1, p2, 1e-6), 1);
    // The sign of the huge bulge does not matter for the circle test; the negative one was
    // accepted earlier.
    EXPECT_TRUE(TLABSegline({1, 0}, {1, 0}, {0, 0}, 3.4e38).IsCircle());

    TVPolyline2D empty;
    // Code 2 means outside: an empty polyline contains no point.
    EXPECT_EQ(empty.RelationWithPoint({0, 0}, 1e-6), 2);
    EXPECT_FALSE(empty.IsClosed(1e-6));
    // Closing an empty polyline adds nothing, as there is no first point to repeat.
    empty.ConnectHeadTail();
    EXPECT_EQ(empty.Count(), 0);
    TVHPolygon noLoops(false);
    noLoops.SetIsClockwise(true);
    EXPECT_FALSE(noLoops.IsClockwise()) << "nothing without loops";
    EXPECT_EQ(TVGeometry2DList<TVPolyline2D>(true).BoundBox(), TVRect2D::InvalidRect);

    // An outline inside a hole is a polygon of its own, after the outer one.
    TClipper clipper;
    clipper.AddPath(TPath{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, ptSubject, true);
    clipper.AddPath(TPath{{10, 10}, {90, 10}, {90, 90}, {10, 90}}, ptSubject, true);
    clipper.AddPath(TPath{{40, 40}, {60, 40}, {60, 60}, {40, 60}}, ptSubject, true);
    TPolyTree tree;
    ASSERT_TRUE(clipper.Execute(ctUnion, tree, pftEvenOdd));
    const TVHPolygonList nested(tree, 10);
    ASSERT_EQ(nested.Count(), 2);
    // The outer polygon keeps its hole and the square from 40 to 60 becomes a second polygon,
    // scaled down to 4 to 6.
    EXPECT_EQ(nested[0].Count(), 2);
    EXPECT_EQ(nested[1].Count(), 1);
    EXPECT_EQ(nested[1].BoundBox(), TVRect2D(6, 4, 4, 6));

    TRTree<int> rtree(8);
    // RootBox can be asked on an empty tree, where Root is null, and it then gives the invalid
    // rectangle.
    EXPECT_EQ(rtree.RootBox(), TVRect2D::InvalidRect);
    rtree.Insert(1, TVRect2D(1, 0, 0, 1));
    rtree.Insert(2, TVRect2D(5, 3, 4, 9));
    EXPECT_EQ(rtree.RootBox(), TVRect2D(5, 0, 0, 9));

    TOwnValueDic<int, TVPolyline2DList> dictionary;
    // Indexing a missing key throws and does not create an entry, unlike std::map.
    EXPECT_THROW((void)dictionary[3], ERangeError);
    TMinHeap<int> heap([](const int& a, const int& b) { return a - b; });
    // The two equal items must both stay in the heap and come out one after the other.
    for (const int item : {5, 1, 4, 1, 9}) heap.Add(item, 0.0);
    std::vector<int> popped;
    while (heap.Count() > 0) popped.push_back(heap.Pop());
    EXPECT_EQ(popped, (std::vector<int>{1, 1, 4, 5, 9}));

    const Tuple2 a(1, 2);
    TList<int> place;
    // After a match at 0 the search continues inside it, so the shared middle element also begins
    // the match at 1.
    EXPECT_TRUE(TKMP<Tuple2>::KMP(std::vector<Tuple2>{a, a}, std::vector<Tuple2>{a, a, a}, place, 1e-6));
    EXPECT_EQ(place, (TList<int>{0, 1})) << "overlapping matches";
    EXPECT_FALSE(TKMP<Tuple2>::KMP(std::vector<Tuple2>{a}, std::vector<Tuple2>{}, place, 1e-6));
}

}  // namespace
}  // namespace vornalgo
