#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DrawingFixtures.h"
#include "vornalgo/algorithms/UPolygonGetter.h"
#include "vornalgo/algorithms/UPolygonGetter/BridgeTool.h"
#include "vornalgo/algorithms/UPolygonGetter/ChainsGroup.h"
#include "vornalgo/platform/FloatCompare.h"

namespace vornalgo {
namespace {

using testing::Drawing;
using testing::EntityKey;
using testing::GraphOf;
using testing::OuterContours;

using PointList = std::vector<TPoint2D>;

PointList Square(double left, double bottom, double size) {
    return {{left, bottom}, {left + size, bottom}, {left + size, bottom + size}, {left, bottom + size}, {left, bottom}};
}

// A closed ring of `corners` points on a circle, turned by `turn` radians.
PointList Ring(TPoint2D centre, double radius, int corners, double turn) {
    PointList ring;
    for (int i = 0; i <= corners; ++i) {
        const double angle = turn + (i % corners) * 2 * kPi / corners;
        ring.push_back(centre + TPoint2D(std::cos(angle), std::sin(angle)) * radius);
    }
    return ring;
}

std::unique_ptr<TPartExtends> Extract(TPointerPolyline2Ds& drawing, bool divide = true, double amplify = 0.5,
                                      double minDangling = 0.1, double offset = 0.5) {
    std::unique_ptr<TPartExtends> parts;
    TPartGetter::GetParts(drawing, parts, divide, amplify, minDangling, offset);
    return parts;
}

void ExpectBox(const TVRect2D& box, double left, double bottom, double right, double top) {
    EXPECT_NEAR(box.Left, left, 1e-6);
    EXPECT_NEAR(box.Bottom, bottom, 1e-6);
    EXPECT_NEAR(box.Right, right, 1e-6);
    EXPECT_NEAR(box.Top, top, 1e-6);
}

struct PolygonWant {
    TPolygonType type;
    TOutPolygonType outline;
    TVRect2D box;  // Top, Left, Bottom, Right
};

struct DrawingCase {
    const char* name;
    std::vector<PointList> polylines;
    std::vector<std::pair<TPartStatus, std::vector<PolygonWant>>> parts;
};

TEST(GetParts, TurnsSmallDrawingsIntoParts) {
    const DrawingCase cases[] = {
        {"closed rectangle",
         {{{0, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}}},
         {{TPartStatus{pstPartNormal}, {{ptNormal, optClose, {10, 0, 0, 20}}}}}},
        {"concentric squares",
         {Square(0, 0, 10), Square(3, 3, 4)},
         {{TPartStatus{pstPartNormal}, {{ptNormal, optClose, {10, 0, 0, 10}}, {ptNormal, optClose, {7, 3, 3, 7}}}}}},
        {"a line",
         {{{0, 0}, {10, 0}}},
         {{TPartStatus{pstPartOutSideOpen}, {{ptDangling, optConvex, {0, 0, 0, 10}}}}}},
        {"a straight polyline of two pieces",
         {{{0, 0}, {5, 0}, {10, 0}}},
         {{TPartStatus{pstPartOutSideOpen}, {{ptDangling, optOffset, {0.5, -0.5, -0.5, 10.5}}}}}},
        {"two disjoint squares",
         {Square(0, 0, 10), Square(20, 0, 10)},
         {{TPartStatus{pstPartNormal}, {{ptNormal, optClose, {10, 20, 0, 30}}}},
          {TPartStatus{pstPartNormal}, {{ptNormal, optClose, {10, 0, 0, 10}}}}}},
        {"a square with a tail and a short stub",
         {Square(0, 0, 10), {{10, 10}, {15, 15}}, {{0, 5}, {-0.05, 5}}},
         {{TPartStatus{pstPartOutSideOpen}, {{ptNormal, optClose, {10, 0, 0, 10}}, {ptDangling, optConvex, {15, 10, 10, 15}}}}}},
    };
    for (const DrawingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPointerPolyline2Ds drawing;
        for (const PointList& points : c.polylines) {
            auto polyline = std::make_unique<TVPolyline2D>();
            for (const TPoint2D& point : points) polyline->Add(point);
            testing::AddEntity(drawing, std::move(polyline));
        }
        const auto parts = Extract(drawing);
        ASSERT_EQ(parts->Count(), static_cast<int>(c.parts.size()));
        for (int i = 0; i < parts->Count(); ++i) {
            const TPartExtend& part = (*parts)[i];
            const auto& [status, polygons] = c.parts[static_cast<std::size_t>(i)];
            EXPECT_EQ(part.FStatus.Bits(), status.Bits()) << "part " << i;
            ASSERT_EQ(part.Count(), static_cast<int>(polygons.size())) << "part " << i;
            for (int k = 0; k < part.Count(); ++k) {
                const PolygonWant& want = polygons[static_cast<std::size_t>(k)];
                EXPECT_EQ(part[k].FStatus, want.type) << "polygon " << k;
                EXPECT_EQ(part[k].FOutStatus, want.outline) << "polygon " << k;
                const TVRect2D box = part[k].FPolygon.BoundBox();
                ExpectBox(box, want.box.Left, want.box.Bottom, want.box.Right, want.box.Top);
            }
        }
    }
}

TEST(GetParts, KeysEachPolygonsPiecesByTheirEntity) {
    TPointerPolyline2Ds drawing = Drawing({Square(0, 0, 10), {{0, 20}, {10, 20}}});
    const auto parts = Extract(drawing);
    // Open polygons are made before faces, and groups are placed in that order.
    ASSERT_EQ(parts->Count(), 2);
    const TPartPolygon& square = (*parts)[1][0];
    ASSERT_EQ(square.FShapesInf.Count(), 1);
    EXPECT_TRUE(square.FShapesInf.ContainsKey(EntityKey(0)));
    EXPECT_EQ(square.FPolygon.First(), square.FPolygon.Last());
    EXPECT_NEAR(std::fabs(square.FPolygon.Area()), 100.0, 1e-9);
    EXPECT_FALSE(square.FPath.IsEmpty());
    const TPartPolygon& line = (*parts)[0][0];
    EXPECT_TRUE(line.FShapesInf.ContainsKey(EntityKey(1)));
    ASSERT_EQ(line.FPolygon.Count(), 2);
    EXPECT_TRUE(line.FPath.IsEmpty());
    EXPECT_EQ((*parts)[0].FStatus.Bits(), TPartStatus{pstPartOutSideOpen}.Bits());
}

TEST(GetParts, AFaceOfAnEntityThatAlsoDanglesIsUnNormal) {
    // One entity draws a square and runs on into a tail; the other square is drawn by itself.
    TPointerPolyline2Ds drawing =
        Drawing({{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {-5, -5}}, Square(20, 0, 10)});
    const auto parts = Extract(drawing);
    ASSERT_EQ(parts->Count(), 2);
    const TPartExtend& tailed = (*parts)[0];
    EXPECT_EQ(tailed.FStatus.Bits(), (TPartStatus{pstPartUnNormal, pstPartOutSideOpen}.Bits()));
    ASSERT_EQ(tailed.Count(), 2);
    EXPECT_EQ(tailed[0].FStatus, ptUnNormal);
    EXPECT_EQ(tailed[0].FOutStatus, optClose);
    EXPECT_EQ(tailed[1].FStatus, ptDangling);
    EXPECT_EQ((*parts)[1].FStatus.Bits(), TPartStatus{pstPartNormal}.Bits());
    EXPECT_EQ((*parts)[1][0].FStatus, ptNormal);
}

TEST(GetParts, AllOpenPolylinesShorterThanTheLimitGiveNoParts) {
    TPointerPolyline2Ds drawing = Drawing({{{0, 0}, {0.05, 0}}, {{1, 1}, {1, 1.05}}});
    EXPECT_EQ(Extract(drawing)->Count(), 0);
}

TEST(GetParts, SquaresJustAboveTheMergeDistanceArePartsAnywhereOnTheGrid) {
    // Points no more than 0.001 apart merge, so a square of side 0.0009 is a point and gives nothing, while one
    // of side 0.0011 keeps its four corners on distinct grid points, near the origin and far from it.
    for (const double origin : {0.0, 0.0004, 1234.5678, 999999.9995}) {
        for (const auto& [side, parts] : std::vector<std::pair<double, int>>{{0.0009, 0}, {0.0011, 1}, {0.002, 1}}) {
            for (const bool divide : {true, false}) {
                TPointerPolyline2Ds drawing = Drawing({Square(origin, origin, side)});
                const auto found = Extract(drawing, divide);
                ASSERT_EQ(found->Count(), parts) << origin << " " << side << " " << divide;
                if (parts == 0) continue;
                EXPECT_EQ((*found)[0].FStatus, TPartStatus{pstPartNormal});
                EXPECT_EQ((*found)[0][0].FStatus, ptNormal);
                EXPECT_NEAR((*found)[0][0].Area(), side * side, 1e-6 * side * side + 1e-12);
            }
        }
    }
}

TEST(GetDanglingTopo, DropsPiecesUpToTheLimitAndKeepsLongerOnes) {
    for (const auto& [length, kept] : std::vector<std::pair<double, bool>>{{1.0, false}, {1.0 + 1e-7, true}}) {
        TPointerPolyline2Ds drawing = Drawing({{{0, 0}, {length, 0}}});
        const auto graph = GraphOf(drawing);
        const auto dangling = graph->GetDanglingTopo(1.0);
        EXPECT_TRUE(graph->IsEmpty());
        EXPECT_EQ(dangling->Count(), kept ? 2 : 0) << length;
    }
}

TEST(GetDanglingTopo, PeelsATailOffARingAndLeavesTheRing) {
    TPointerPolyline2Ds drawing = Drawing({Square(0, 0, 10), {{10, 10}, {12, 12}, {12, 20}, {15, 30}}});
    const auto graph = GraphOf(drawing);
    const auto dangling = graph->GetDanglingTopo(0.1);
    EXPECT_EQ(graph->Count(), 4);
    for (const auto& [key, node] : *graph) EXPECT_EQ(node->Count(), 2);
    testing::ExpectReverseLinksSymmetric(*graph);
    testing::ExpectReverseLinksSymmetric(*dangling);
    EXPECT_EQ(dangling->Count(), 2);
}

TEST(GetBridgeTopo, MarksASingleLineBetweenTwoSquaresButNotTwoParallelOnes) {
    {
        TPointerPolyline2Ds drawing = Drawing({Square(0, 0, 10), Square(20, 0, 10), {{10, 5}, {20, 5}}});
        const auto graph = GraphOf(drawing);
        const auto bridges = graph->GetBridgeTopo();
        EXPECT_EQ(bridges->Count(), 2);
        testing::ExpectReverseLinksSymmetric(*bridges);
        int marked = 0;
        for (const auto& [key, node] : *graph)
            for (const TMChainExtend* edge : *node)
                if (edge->FIsBridge) {
                    ++marked;
                    EXPECT_TRUE(edge->FReverseChain->FIsBridge);
                    EXPECT_NEAR(edge->Length(), 10.0, 1e-9);
                }
        EXPECT_EQ(marked, 2);

        graph->SortTopoChainsMax();
        TFaces faces;
        graph->GetOutPolygons(faces);
        ASSERT_EQ(faces.Count(), 1);
        EXPECT_EQ(faces[0].FPieces.FFlag, ptBridge);
    }
    {
        TPointerPolyline2Ds drawing =
            Drawing({Square(0, 0, 10), Square(20, 0, 10), {{10, 5}, {20, 5}}, {{10, 5}, {15, 6}, {20, 5}}});
        const auto graph = GraphOf(drawing);
        EXPECT_EQ(graph->GetBridgeTopo()->Count(), 0);
    }
}

TEST(TBridgeTool, FindsTheBridgesOfAChainOfCyclesOnAnExplicitStack) {
    // Triangles joined in a line by single edges: every joining edge is a bridge, however long the line.
    const int triangles = 50000;
    TBridgeTool tool(3 * triangles);
    for (int t = 0; t < triangles; ++t) {
        tool.AddLink(3 * t, 3 * t + 1);
        tool.AddLink(3 * t + 1, 3 * t + 2);
        tool.AddLink(3 * t + 2, 3 * t);
        if (t > 0) tool.AddLink(3 * t - 1, 3 * t);
    }
    tool.CalcBridgeByTarjan();
    ASSERT_EQ(tool.FBridgeIds.Count(), triangles - 1);
    for (const TIntPoint& bridge : tool.FBridgeIds) {
        EXPECT_EQ(bridge.X % 3, 0);
        EXPECT_EQ(bridge.Y, bridge.X - 1);
    }
    EXPECT_THROW(tool.AddEdge(0, 3 * triangles), ERangeError);
}

TEST(GetOutPolygons, TwoSquaresTouchingAtACornerTouchThemselvesThere) {
    TPointerPolyline2Ds drawing = Drawing({Square(0, 0, 10), Square(10, 10, 10)});
    {
        const TFaces faces = OuterContours(drawing);
        ASSERT_EQ(faces.Count(), 1);
        EXPECT_EQ(faces[0].FPieces.FFlag, ptIntersectSelf);
        ASSERT_EQ(faces[0].FSelfTouch.Count(), 1);
        EXPECT_EQ(faces[0].FSelfTouch[0], TPoint2D(10, 10));
        EXPECT_LT(faces[0].FPolyline.Area(), 0.0);
    }
    const auto parts = Extract(drawing);
    ASSERT_EQ(parts->Count(), 1);
    EXPECT_EQ((*parts)[0].FStatus.Bits(), TPartStatus{pstPartExInIntersect}.Bits());
    ASSERT_EQ((*parts)[0].Count(), 2);
    EXPECT_EQ((*parts)[0][1].FStatus, ptTouchOut);
}

TEST(GetOutPolygons, ASpurDrawnThereAndBackTouchesTheContourWhereverItHangs) {
    // The walk that starts at the spur's tip came back along its own first piece and went on along the other
    // copy round the inside, giving a contour of no area; it now closes at the tip as the walks from the
    // other spurs do.
    const PointList rectangle = {{0, 0}, {4, 0}, {4, 10}, {0, 10}, {0, 0}};
    const std::vector<std::pair<PointList, TPoint2D>> spurs = {
        {{{2, 0}, {2, -20}, {2, 0}}, {2, 0}}, {{{0, 5}, {-10, 5}, {0, 5}}, {0, 5}}, {{{2, 10}, {2, 20}, {2, 10}}, {2, 10}}};
    for (const auto& [spur, root] : spurs) {
        SCOPED_TRACE(root.Y);
        for (const bool twoEntities : {false, true}) {
            TPointerPolyline2Ds drawing = twoEntities ? Drawing({rectangle, {spur[0], spur[1]}, {spur[1], spur[2]}})
                                                      : Drawing({rectangle, spur});
            const TFaces faces = OuterContours(drawing);
            ASSERT_EQ(faces.Count(), 1);
            EXPECT_EQ(faces[0].FPieces.FFlag, ptIntersectSelf);
            EXPECT_NEAR(faces[0].FPolyline.Area(), -40.0, 1e-9);
            EXPECT_EQ(faces[0].FSelfTouch.Items(), std::vector<TPoint2D>{root});
        }
    }
}

TEST(GetOutPolygons, AGridDrawnTwiceGivesTheContoursOfASquareDrawnTwice) {
    // Where the rows and columns of a doubled grid cross, the two copies' cut points can differ in the last
    // bit, so a walk round a cell that ends back at its start node ended on another Double than it began: it
    // was taken for an open walk and kept as a cell-sized contour of no area (4 of them in this 5 x 5 grid).
    const int cells = 5;
    std::vector<PointList> lines;
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = 0; i <= cells; ++i) {
            lines.push_back({{0, double(i)}, {double(cells), double(i)}});
            lines.push_back({{double(i), 0}, {double(i), double(cells)}});
        }
    }
    TPointerPolyline2Ds drawing = testing::DrawingOf(lines);
    {
        const TFaces faces = OuterContours(drawing);
        ASSERT_EQ(faces.Count(), 2);
        for (const TFace* face : faces) {
            EXPECT_EQ(face->FPieces.FFlag, ptNormal);
            EXPECT_NEAR(face->FPolyline.Area(), -25.0, 1e-9);
        }
    }
    const auto parts = Extract(drawing, false);
    ASSERT_EQ(parts->Count(), 1);
    EXPECT_EQ((*parts)[0].FStatus.Bits(), TPartStatus{pstPartExInIntersect}.Bits());
    EXPECT_EQ((*parts)[0].Count(), 2);
}

TEST(GetOutPolygons, CurvesDrawnTwiceInsideANetworkGiveNoContourOfTheirOwn) {
    // After the walks round the bounded faces have taken one copy of each inner curve drawn twice, a walk
    // begun on the copy left over found only used half-edges, turned back and closed along it: a back-and-forth
    // contour for a shared side or a doubled diagonal, and in the tiling of squares a contour of area -36
    // wandering through the inside. Each drawing now has the one contour it has when every curve is drawn once.
    std::vector<PointList> tiles;
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < 7; ++row) tiles.push_back(Square(2.0 * column, 2.0 * row, 2));
    const std::vector<std::pair<std::vector<PointList>, double>> cases = {
        {{Square(0, 0, 2), Square(2, 0, 2)}, -8},
        {{Square(0, 0, 10), {{0, 5}, {10, 5}}, {{0, 5}, {10, 5}}}, -100},
        {{Square(0, 0, 10), {{0, 0}, {10, 10}}, {{0, 0}, {10, 10}}}, -100},
        {tiles, -196},
    };
    for (const auto& [polylines, area] : cases) {
        SCOPED_TRACE(area);
        TPointerPolyline2Ds drawing = testing::DrawingOf(polylines);
        {
            const TFaces faces = OuterContours(drawing);
            ASSERT_EQ(faces.Count(), 1);
            EXPECT_EQ(faces[0].FPieces.FFlag, ptNormal);
            EXPECT_NEAR(faces[0].FPolyline.Area(), area, 1e-9);
        }
        const auto parts = Extract(drawing, false);
        ASSERT_EQ(parts->Count(), 1);
        EXPECT_EQ((*parts)[0].FStatus.Bits(), TPartStatus{pstPartNormal}.Bits());
        EXPECT_EQ((*parts)[0].Count(), 1);
    }
}

TEST(GetOutPolygons, AChainDrawnTwiceIsWalkedThereAndBackLikeADoubledLine) {
    // Out along one copy and back along the other: a face of no area. Of more than one segment it was kept as
    // a closed ptNormal outline, or ptIntersectSelf where its middle nodes touch; it is typed as the
    // back-and-forth face of a doubled segment is: ptDangling when it is the call's first face, else ptCommon.
    // No face of no area is a closed outline, and no polygon of no area is closed in the parts.
    // A chain of several pieces walked from a node in its middle came back there from one end and closed: the
    // chain gave one such face for each side of that node, the second ptCommon. It is now one face along the
    // whole chain. A chain drawn three times is walked along all its copies, and that walk, which turns round
    // in its middle, was a closed ptIntersectSelf outline of no area, as was the walk round two crossing lines
    // drawn twice, whose leftover copies then gave a second such outline.
    const PointList rising = {{0, 20}, {5, 23}, {10, 26}, {15, 29}};
    const PointList zigzag = {{0, 20}, {5, 23}, {10, 20}, {15, 23}};
    const PointList segment = {{0, 20}, {10, 20}};
    const PointList corner = {{0, 0}, {5, 0}, {5, 5}, {8, 9}};
    const PointList rise = {{20, 0}, {30, 10}};
    const PointList fall = {{20, 10}, {30, 0}};
    const std::vector<std::tuple<std::vector<PointList>, TPolygonType, int>> cases = {
        {{segment, segment}, ptDangling, 3},
        {{rising, rising}, ptDangling, 7},
        {{rising, {rising.rbegin(), rising.rend()}}, ptDangling, 7},
        {{zigzag, zigzag}, ptDangling, 7},
        {{corner, corner}, ptDangling, 7},
        {{corner, {corner.rbegin(), corner.rend()}}, ptDangling, 7},
        {{zigzag, zigzag, zigzag}, ptDangling, 19},
        {{rise, fall, rise, fall}, ptDangling, 9},
        {{Square(0, 0, 10), rising, rising}, ptCommon, 7},
        {{Square(0, 0, 10), zigzag, zigzag}, ptCommon, 7},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        const auto& [polylines, type, points] = cases[c];
        TPointerPolyline2Ds drawing = testing::DrawingOf(polylines);
        {
            const TFaces faces = OuterContours(drawing);
            const TFace* backAndForth = nullptr;
            int noArea = 0;
            for (const TFace* face : faces) {
                if (std::fabs(face->FPolyline.Area()) > 1e-9) continue;
                ++noArea;
                backAndForth = face;
            }
            ASSERT_EQ(noArea, 1);
            EXPECT_EQ(backAndForth->FPieces.FFlag, type);
            EXPECT_EQ(backAndForth->FPolyline.Count(), points);
        }
        const auto parts = Extract(drawing, false);
        int polygons = 0;
        for (const TPartExtend* part : *parts) {
            for (const TPartPolygon* polygon : *part) {
                ++polygons;
                if (polygon->FOutStatus != optClose) continue;
                EXPECT_GT(std::fabs(polygon->FPolygon.Area()), 1e-9);
            }
        }
        EXPECT_EQ(polygons, polylines[0] == Square(0, 0, 10) ? 2 : 1);
    }
}

// Whether a grid path goes along each of its steps as often one way as the other: it encloses nothing.
bool EveryStepGoneBack(const TIntPointList& path) {
    std::map<std::pair<std::pair<std::int64_t, std::int64_t>, std::pair<std::int64_t, std::int64_t>>, int> steps;
    for (int i = 0; i + 1 < path.Count(); ++i) {
        const std::pair<std::int64_t, std::int64_t> from{path[i].X, path[i].Y};
        const std::pair<std::int64_t, std::int64_t> to{path[i + 1].X, path[i + 1].Y};
        if (from == to) continue;
        if (from < to)
            ++steps[{from, to}];
        else
            --steps[{to, from}];
    }
    if (steps.empty()) return false;
    for (const auto& [step, balance] : steps)
        if (balance != 0) return false;
    return true;
}

// The number of random doubled-curve drawings a test runs: 300, or VORNALGO_DOUBLED_CURVE_DRAWINGS.
int DoubledCurveDrawingCount() {
    const char* const configured = std::getenv("VORNALGO_DOUBLED_CURVE_DRAWINGS");
    return configured != nullptr ? std::atoi(configured) : 300;
}

// Appends `chain` twice, the second copy backwards half of the time.
void AddDrawnTwice(std::vector<PointList>& polylines, PointList chain, std::mt19937_64& random) {
    polylines.push_back(chain);
    if (random() % 2 != 0) std::reverse(chain.begin(), chain.end());
    polylines.push_back(std::move(chain));
}

// Up to three random squares and one to four chains of two to six integer points, each chain drawn twice (half
// of them backwards), so that doubled chains cross each other and the squares.
std::vector<PointList> DoubledCurveDrawing(std::mt19937_64& random) {
    std::uniform_real_distribution<double> coordinate(0, 50);
    std::uniform_real_distribution<double> size(2, 20);
    std::uniform_int_distribution<int> count(1, 4);
    std::uniform_int_distribution<int> points(2, 6);
    std::vector<PointList> polylines;
    for (int i = count(random) - 1; i > 0; --i)
        polylines.push_back(Square(coordinate(random), coordinate(random), size(random)));
    for (int i = count(random); i > 0; --i) {
        PointList chain;
        for (int k = points(random); k > 0; --k)
            chain.push_back({std::round(coordinate(random)), std::round(coordinate(random))});
        AddDrawnTwice(polylines, std::move(chain), random);
    }
    return polylines;
}

TEST(GetOutPolygons, CurvesDrawnTwiceAndWalkedRoundAreNeverClosedOutlines) {
    // Random rectangles and chains of integer points, each chain drawn twice (half of them backwards), so that
    // doubled chains cross each other and the rectangles. The outer walk round a tree of doubled curves was kept
    // as a closed ptIntersectSelf outline of no area (26 in these 300 drawings), and the copies it left over
    // gave a second one. VORNALGO_DOUBLED_CURVE_DRAWINGS=<count> for a longer run.
    const int drawings = DoubledCurveDrawingCount();
    std::mt19937_64 random(20261230);
    int closedTours = 0;
    for (int d = 0; d < drawings; ++d) {
        TPointerPolyline2Ds drawing = testing::DrawingOf(DoubledCurveDrawing(random));
        const auto parts = Extract(drawing, false);
        for (const TPartExtend* part : *parts)
            for (const TPartPolygon* polygon : *part)
                if (polygon->FOutStatus == optClose && EveryStepGoneBack(polygon->FPath)) {
                    ++closedTours;
                    ADD_FAILURE() << "drawing " << d << ": a closed outline walked round curves drawn twice";
                }
    }
    EXPECT_EQ(closedTours, 0);
}

TEST(GetPolygons, ASquareWithADiagonalGivesTwoTrianglesAndTheOuterWalkItsOutline) {
    TPointerPolyline2Ds drawing = Drawing({Square(0, 0, 10), {{0, 0}, {10, 10}}});
    const auto graph = GraphOf(drawing);
    graph->SortTopoChainsMin();
    TFaces inner;
    graph->GetPolygons(inner);
    ASSERT_EQ(inner.Count(), 2);
    for (const TFace* face : inner) {
        EXPECT_EQ(face->FPieces.FFlag, ptNormal);
        EXPECT_NEAR(face->FPolyline.Area(), 50.0, 1e-9);
        EXPECT_EQ(face->FPath.First(), face->FPath.Last());
    }
    const TFaces outer = OuterContours(drawing);
    // The diagonal lies on the two bounded faces only: no back-and-forth face along it.
    ASSERT_EQ(outer.Count(), 1);
    EXPECT_EQ(outer[0].FPieces.FFlag, ptNormal);
    EXPECT_NEAR(outer[0].FPolyline.Area(), -100.0, 1e-9);
    // Nor along the other diagonal, or the four half-diagonals of both: one contour, one part of one polygon.
    const std::vector<std::vector<PointList>> drawings = {
        {Square(0, 0, 10), {{10, 0}, {0, 10}}},
        {Square(0, 0, 10), {{0, 0}, {10, 10}}, {{10, 0}, {0, 10}}},
    };
    for (const std::vector<PointList>& polylines : drawings) {
        SCOPED_TRACE(polylines.size());
        TPointerPolyline2Ds crossed = testing::DrawingOf(polylines);
        const TFaces contours = OuterContours(crossed);
        ASSERT_EQ(contours.Count(), 1);
        EXPECT_NEAR(contours[0].FPolyline.Area(), -100.0, 1e-9);
        const auto parts = Extract(crossed, false);
        ASSERT_EQ(parts->Count(), 1);
        ASSERT_EQ((*parts)[0].Count(), 1);
        EXPECT_EQ((*parts)[0][0].FStatus, ptNormal);
    }
    const auto parts = Extract(drawing, false);
    ASSERT_EQ(parts->Count(), 1);
    EXPECT_EQ((*parts)[0].Count(), 1);
}

TEST(GetPolygons, TwoSquaresOfTwoEntitiesSharingAnEdgeGiveTwoFacesAndNoZeroAreaOnes) {
    // The shared edge is there twice; a walk along its second copy finds no way on and bounds nothing.
    for (const double shift : {0.0, 5.0}) {
        TPointerPolyline2Ds drawing = Drawing({Square(0, 0, 10), Square(10, shift, 10)});
        const auto graph = GraphOf(drawing);
        graph->SortTopoChainsMin();
        TFaces faces;
        graph->GetPolygons(faces);
        ASSERT_EQ(faces.Count(), 2) << shift;
        for (const TFace* face : faces) {
            EXPECT_EQ(face->FPieces.FFlag, ptNormal);
            EXPECT_NEAR(face->FPolyline.Area(), 100.0, 1e-9);
        }
    }
}

// The bounded faces of a drawing (one entity a polyline) with dangling trees and bridges taken out first, as
// part extraction walks them, by area ascending.
std::vector<double> InnerFaceAreas(const std::vector<PointList>& polylines) {
    TPointerPolyline2Ds drawing = testing::DrawingOf(polylines);
    const auto graph = GraphOf(drawing);
    (void)graph->GetDanglingTopo(0.1);
    (void)graph->GetBridgeTopo();
    graph->SortTopoChainsMin();
    TFaces faces;
    graph->GetPolygons(faces);
    std::vector<double> areas;
    for (const TFace* face : faces) areas.push_back(face->FPolyline.Area());
    std::sort(areas.begin(), areas.end());
    return areas;
}

TEST(GetParts, ALineDrawnTwiceOnItsOwnIsAnOpenFeatureAsWhenDrawnOnce) {
    // The pieces of a doubled line make a loop, so it is no dangling tree; its inner walk goes there and back
    // and has no area, and was dropped with the other faces of no area: the host's line was in no part.
    const PointList segment = {{2, 5}, {8, 5}};
    const PointList rising = {{2, 5}, {4, 6}, {6, 7}, {8, 8}};
    const std::vector<std::pair<std::vector<PointList>, TPartStatus>> cases = {
        {{segment, segment}, TPartStatus{pstPartOutSideOpen}},
        {{{{2, 5}, {8, 5}, {2, 5}}}, TPartStatus{pstPartOutSideOpen}},
        {{rising, rising}, TPartStatus{pstPartOutSideOpen}},
        {{rising, {rising.rbegin(), rising.rend()}}, TPartStatus{pstPartOutSideOpen}},
        {{Square(0, 0, 10), segment, segment}, TPartStatus{pstPartInSideOpen}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        TPointerPolyline2Ds drawing = testing::DrawingOf(cases[c].first);
        const auto parts = Extract(drawing);
        ASSERT_EQ(parts->Count(), 1);
        EXPECT_EQ((*parts)[0].FStatus.Bits(), cases[c].second.Bits());
        const TPartPolygon& line = (*parts)[0][(*parts)[0].Count() - 1];
        EXPECT_EQ(line.FStatus, ptDangling);
        EXPECT_EQ(line.FOutStatus, optOffset);
        ExpectBox(line.FPolygon.BoundBox(), 2, 5, 8, c >= 2 && c <= 3 ? 8 : 5);
    }
    // As a dangling piece, one no longer than MinDanglingLen is dropped.
    for (const auto& [minDangling, partCount] : std::vector<std::pair<double, int>>{{0.1, 0}, {0.05, 1}}) {
        TPointerPolyline2Ds drawing = Drawing({{{2, 5}, {2.08, 5}}, {{2, 5}, {2.08, 5}}});
        EXPECT_EQ(Extract(drawing, true, 0.5, minDangling)->Count(), partCount) << minDangling;
    }
}

TEST(GetParts, AChainOrTreeDrawnTwiceIsOneBackAndForthOpenFeatureWhereverTheWalkStarts) {
    // An inner walk begun at a middle node of a chain drawn twice came back there from one end and closed, so
    // the chain gave one back-and-forth polygon for each side of that node; a tree drawn twice, walked round,
    // does not run back over itself point for point and was dropped as a face of no area, leaving no part; one
    // hanging from a square's outside (drawn once or twice) was walked only by the walk round the outside and
    // dropped with it. Each is now one ptDangling polygon going along every drawn step once each way.
    const PointList ell = {{0, 0}, {10, 0}, {10, 10}};
    const PointList mirrored = {{0, 10}, {0, 0}, {10, 0}};
    const PointList zigzag = {{0, 20}, {5, 23}, {10, 20}, {15, 23}};
    const PointList bar = {{0, 0}, {10, 0}}, stem = {{5, 0}, {5, 5}};
    struct TCase {
        std::vector<PointList> polylines;
        int points;
        TVRect2D box;  // Top, Left, Bottom, Right
        TPartStatus status;
    };
    const std::vector<TCase> cases = {
        {{ell, ell}, 5, {10, 0, 0, 10}, TPartStatus{pstPartOutSideOpen}},
        {{ell, {ell.rbegin(), ell.rend()}}, 5, {10, 0, 0, 10}, TPartStatus{pstPartOutSideOpen}},
        {{mirrored, mirrored}, 5, {10, 0, 0, 10}, TPartStatus{pstPartOutSideOpen}},
        {{zigzag, zigzag}, 7, {23, 0, 20, 15}, TPartStatus{pstPartOutSideOpen}},
        {{bar, stem, bar, stem}, 7, {5, 0, 0, 10}, TPartStatus{pstPartOutSideOpen}},
        {{Square(-10, -10, 30), ell, ell}, 5, {10, 0, 0, 10}, TPartStatus{pstPartInSideOpen}},
        {{Square(-10, -10, 10), ell, ell}, 5, {10, 0, 0, 10}, TPartStatus{pstPartOutSideOpen}},
        {{Square(-10, -10, 10), bar, stem, bar, stem}, 7, {5, 0, 0, 10}, TPartStatus{pstPartOutSideOpen}},
        {{Square(-10, -10, 10), Square(-10, -10, 10), ell, ell}, 5, {10, 0, 0, 10}, TPartStatus{pstPartOutSideOpen}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        const TCase& want = cases[c];
        TPointerPolyline2Ds drawing = testing::DrawingOf(want.polylines);
        const auto parts = Extract(drawing);
        ASSERT_EQ(parts->Count(), 1);
        EXPECT_EQ((*parts)[0].FStatus.Bits(), want.status.Bits());
        int dangling = 0;
        for (const TPartPolygon* polygon : (*parts)[0]) {
            if (polygon->FStatus != ptDangling) continue;
            ++dangling;
            EXPECT_EQ(polygon->FOutStatus, optOffset);
            EXPECT_EQ(polygon->FPolygon.Count(), want.points);
            EXPECT_TRUE(EveryStepGoneBack(polygon->FPath));
            ExpectBox(polygon->FPolygon.BoundBox(), want.box.Left, want.box.Bottom, want.box.Right, want.box.Top);
        }
        EXPECT_EQ(dangling, 1);
    }
}

TEST(GetParts, ACurveDrawnTwiceBetweenFacesIsABackAndForthOpenFeatureOfBothCopies) {
    // Drawn once, a line between two squares, or a square and a ring, is a bridge; drawn twice its copies form
    // a loop, so it is no bridge, and only the walk round the outside goes along it: dropped with that walk, the
    // line was in no part. Each is now a ptDangling polygon there and back, out along one copy and back along
    // the other, placed with a square it joins (or inside the frame around both); a doubled tail on the way is
    // part of it.
    const PointList line = {{10, 5}, {20, 5}}, backwards = {{20, 5}, {10, 5}};
    const PointList toRing = {{10, 5}, {25, 5}}, onward = {{30, 5}, {40, 5}};
    const PointList bend = {{10, 5}, {15, 8}, {20, 5}}, tail = {{15, 8}, {15, 12}};
    const PointList octagon = Ring({30, 5}, 5, 8, 0);
    struct TOpen {
        int points;
        int entities;
        TVRect2D box;  // Top, Left, Bottom, Right
    };
    struct TCase {
        const char* name;
        std::vector<PointList> polylines;
        int parts;
        std::vector<TOpen> open;
        TPartStatusType openStatus = pstPartOutSideOpen;
    };
    const std::vector<TCase> cases = {
        {"two squares", {Square(0, 0, 10), Square(20, 0, 10), line, line}, 2, {{3, 2, {5, 10, 5, 20}}}},
        {"two squares, one copy backwards", {Square(0, 0, 10), Square(20, 0, 10), line, backwards}, 2,
         {{3, 2, {5, 10, 5, 20}}}},
        {"a square and a ring", {Square(0, 0, 10), octagon, toRing, toRing}, 2, {{3, 2, {5, 10, 5, 25}}}},
        {"a chain of three squares", {Square(0, 0, 10), Square(20, 0, 10), Square(40, 0, 10), line, line, onward,
          {onward.rbegin(), onward.rend()}}, 3, {{3, 2, {5, 30, 5, 40}}, {3, 2, {5, 10, 5, 20}}}},
        {"two squares and a doubled tail on the way", {Square(0, 0, 10), Square(20, 0, 10), bend, bend, tail, tail},
         2, {{7, 4, {12, 10, 5, 20}}}},
        {"two squares inside a frame", {Square(-10, -10, 50), Square(0, 0, 10), Square(20, 0, 10), line, line}, 1,
         {{3, 2, {5, 10, 5, 20}}}, pstPartInSideOpen},
    };
    for (const TCase& want : cases) {
        SCOPED_TRACE(want.name);
        TPointerPolyline2Ds drawing = testing::DrawingOf(want.polylines);
        const auto parts = Extract(drawing);
        ASSERT_EQ(parts->Count(), want.parts);
        std::vector<const TPartPolygon*> open;
        for (const TPartExtend* part : *parts) {
            for (const TPartPolygon* polygon : *part) {
                if (polygon->FStatus != ptDangling) continue;
                open.push_back(polygon);
                EXPECT_TRUE(part->FStatus.Contains(want.openStatus));
            }
        }
        ASSERT_EQ(open.size(), want.open.size());
        for (std::size_t i = 0; i < open.size(); ++i) {
            EXPECT_EQ(open[i]->FOutStatus, optOffset);
            EXPECT_EQ(open[i]->FPolygon.Count(), want.open[i].points);
            EXPECT_EQ(open[i]->FShapesInf.Count(), want.open[i].entities);
            EXPECT_TRUE(EveryStepGoneBack(open[i]->FPath));
            const TVRect2D& box = want.open[i].box;
            ExpectBox(open[i]->FPolygon.BoundBox(), box.Left, box.Bottom, box.Right, box.Top);
        }
    }
}

// Whether `point` lies within `reach` of a segment of `polyline`.
bool OnPolyline(const TPoint2D& point, const TVPoint2DList& polyline, double reach = 1e-6) {
    for (int i = 0; i + 1 < polyline.Count(); ++i) {
        const TPoint2D& a = polyline[i];
        const TPoint2D& b = polyline[i + 1];
        const double dx = b.X - a.X, dy = b.Y - a.Y;
        const double length = dx * dx + dy * dy;
        const double t = length > 0 ? std::clamp(((point.X - a.X) * dx + (point.Y - a.Y) * dy) / length, 0.0, 1.0) : 0.0;
        if (std::hypot(a.X + t * dx - point.X, a.Y + t * dy - point.Y) < reach) return true;
    }
    return false;
}

// Curves nearer than the 1/1000 grid share their nodes, so a polygon may run through another curve's point that
// near: within two grid steps of a polygon, a point lies on it.
constexpr double kGridReach = 0.002;

// The number of drawn segments (of nonzero length) whose middle lies within `reach` of no polygon of any part,
// each reported.
int LostSegments(const std::vector<PointList>& polylines, const TPartExtends& parts, int drawing,
                 double reach = 1e-6) {
    int lost = 0;
    for (const PointList& polyline : polylines) {
        for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
            if (polyline[i] == polyline[i + 1]) continue;
            const TPoint2D middle = (polyline[i] + polyline[i + 1]) * 0.5;
            bool found = false;
            for (const TPartExtend* part : parts)
                for (const TPartPolygon* polygon : *part) found = found || OnPolyline(middle, polygon->FPolygon, reach);
            if (found) continue;
            ++lost;
            ADD_FAILURE() << "drawing " << drawing << ": nothing holds (" << middle.X << ", " << middle.Y << ")";
        }
    }
    return lost;
}

TEST(GetParts, NoTreeOfCurvesDrawnTwiceIsLost) {
    // The drawings of the outer walk's run above that bound nothing (the outer walk goes along each step of
    // its contours as often one way as the other), parts found by the inner walk: the middle of every drawn
    // segment lies on a polygon of some part. Such a tree, walked round by the inner walk, was dropped as a
    // face of no area (5 of the 22 trees here). VORNALGO_DOUBLED_CURVE_DRAWINGS=<count> for a longer run.
    const int drawings = DoubledCurveDrawingCount();
    std::mt19937_64 random(20261230);
    int trees = 0;
    int lost = 0;
    for (int d = 0; d < drawings; ++d) {
        const std::vector<PointList> polylines = DoubledCurveDrawing(random);
        TPointerPolyline2Ds outline = testing::DrawingOf(polylines);
        bool boundsNothing = true;
        const auto contours = Extract(outline, false);
        for (const TPartExtend* part : *contours)
            for (const TPartPolygon* polygon : *part) boundsNothing = boundsNothing && EveryStepGoneBack(polygon->FPath);
        if (!boundsNothing) continue;
        ++trees;
        TPointerPolyline2Ds drawing = testing::DrawingOf(polylines);
        lost += LostSegments(polylines, *Extract(drawing), d);
    }
    EXPECT_GT(trees, drawings / 20);
    EXPECT_EQ(lost, 0);
}

// Two to four squares or rings, and one to three chains each joining a corner of one to a corner of another
// through up to three integer points, each chain drawn twice (half of them backwards).
std::vector<PointList> JoinedRingsDrawing(std::mt19937_64& random) {
    std::uniform_real_distribution<double> coordinate(0, 60);
    std::uniform_real_distribution<double> size(2, 12);
    std::uniform_real_distribution<double> turn(0, kPi);
    std::uniform_int_distribution<int> rings(2, 4);
    std::uniform_int_distribution<int> chains(1, 3);
    std::uniform_int_distribution<int> between(0, 3);
    std::uniform_int_distribution<int> corners(3, 8);
    std::vector<PointList> polylines;
    for (int i = rings(random); i > 0; --i) {
        // One draw a statement: the order in which a call's arguments are evaluated is the compiler's.
        const double x = coordinate(random);
        const double y = coordinate(random);
        const double across = size(random);
        if (random() % 2 != 0) {
            polylines.push_back(Square(x, y, across));
            continue;
        }
        const int count = corners(random);
        polylines.push_back(Ring({x, y}, across / 2, count, turn(random)));
    }
    const std::size_t ringCount = polylines.size();
    const auto corner = [&](std::size_t ring) {
        const PointList& points = polylines[ring];
        return points[static_cast<std::size_t>(random() % (points.size() - 1))];
    };
    for (int i = chains(random); i > 0; --i) {
        const std::size_t from = random() % ringCount;
        const std::size_t to = (from + 1 + random() % (ringCount - 1)) % ringCount;
        PointList chain = {corner(from)};
        for (int k = between(random); k > 0; --k)
            chain.push_back({std::round(coordinate(random)), std::round(coordinate(random))});
        chain.push_back(corner(to));
        AddDrawnTwice(polylines, std::move(chain), random);
    }
    return polylines;
}

TEST(GetParts, NoCurveDrawnTwiceBetweenFacesIsLost) {
    // Curves drawn twice that join two faces, or a face and a ring: drawn once they are bridges, drawn twice
    // their copies form a loop, and the walk round the outside that alone goes along them was dropped with
    // them: curves were lost in 122 of these 300 drawings, and in 25 of the 300 drawings of random doubled chains
    // above, all of which are taken here. The middle of every drawn segment lies on a polygon of some part.
    // VORNALGO_DOUBLED_CURVE_DRAWINGS=<count> for a longer run.
    const int drawings = DoubledCurveDrawingCount();
    int lost = 0;
    const auto run = [&](std::vector<PointList> (*generate)(std::mt19937_64&), std::uint64_t seed, int firstNumber) {
        std::mt19937_64 random(seed);
        for (int d = 0; d < drawings; ++d) {
            const std::vector<PointList> polylines = generate(random);
            TPointerPolyline2Ds drawing = testing::DrawingOf(polylines);
            lost += LostSegments(polylines, *Extract(drawing), firstNumber + d, kGridReach);
        }
    };
    run(JoinedRingsDrawing, 20261231, 0);
    run(DoubledCurveDrawing, 20261230, drawings);
    EXPECT_EQ(lost, 0);
}

TEST(GetPolygons, ARingJoinedToItsFaceIsWalkedWithItAndANearEndTouches) {
    // A ring joined to the boundary of the face around it, by a bridge or at one vertex, is walked round as
    // part of that face, which then bounds the ring's outside too; a line ending 0.0004 short of a side
    // touches it and splits the square.
    const std::vector<std::pair<std::vector<PointList>, std::vector<double>>> cases = {
        {{Square(0, 0, 10), Square(3, 3, 4), {{7, 5}, {10, 5}}}, {16, 84}},
        {{Square(0, 0, 10), {{6, 3}, {10, 5}, {6, 7}, {6, 3}}}, {8, 92}},
        {{Square(0, 0, 10), {{0, 5}, {9.9996, 5}}}, {50, 50}},
    };
    for (const auto& [polylines, areas] : cases) {
        SCOPED_TRACE(polylines.size());
        const std::vector<double> found = InnerFaceAreas(polylines);
        ASSERT_EQ(found.size(), areas.size());
        for (std::size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(found[i], areas[i], 0.01);
    }
}

TEST(GetPolygons, CurvesDrawnTwiceOrMoreBoundTheirFacesLikeOneCurve) {
    // Copies of a curve meet the walks in any order. A walk starting on the second copy of a doubled spur,
    // after the outside walk has gone round the spur on its first copy, ran past its twin into the rectangle
    // and joined both halves into one face of 40; a dead end of three copies stopped the outside walk there,
    // and the rest of the outside came out as faces of its own. The spurs outside the rectangle are walked
    // there and back as faces of no area of their own.
    const PointList rectangle = {{0, 0}, {4, 0}, {4, 10}, {0, 10}, {0, 0}};
    const PointList there = {{2, 10}, {2, 0}}, back = {{2, 0}, {2, 10}};
    const std::vector<std::pair<std::vector<PointList>, std::vector<double>>> cases = {
        {{rectangle, {{2, 10}, {2, 0}, {2, 10}}, {{2, 20}, {2, 10}, {2, 20}}, {{2, 20}, {2, 23}},
          {{2, 0}, {2, -20}, {2, 0}}, {{2, -20}, {0, -22}}, {{2, -20}, {4, -22}}},
         {0, 0, 20, 20}},
        {{rectangle, there, back, {{2, 10}, {2, 20}}, {{2, 20}, {2, 10}}, {{2, 0}, {2, -20}}, {{2, -20}, {2, 0}}},
         {0, 0, 20, 20}},
        {{rectangle, there, {{0, 5}, {-10, 5}}, {{0, 5}, {-10, 5}}, {{0, 5}, {-10, 5}}}, {0, 20, 20}},
        {{rectangle, rectangle, there, back, back}, {20, 20}},
        {{Square(0, 0, 10), Square(0, 0, 10), Square(10, 0, 10)}, {100, 100}},
    };
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        const auto& [polylines, areas] = cases[c];
        const std::vector<double> found = InnerFaceAreas(polylines);
        EXPECT_EQ(found, areas) << "case " << c;
    }
}

TEST(GroupUnlawChains, MergesDanglingLinesWhoseWidenedOutlinesMeet) {
    for (const auto& [gap, factor, groups] :
         std::vector<std::tuple<double, double, int>>{{0.3, 0.2, 1}, {0.5, 0.2, 2}}) {
        TPointerPolyline2Ds drawing = Drawing({{{0, 0}, {10, 0}}, {{0, gap}, {10, gap}}});
        const auto graph = GraphOf(drawing);
        const auto dangling = graph->GetDanglingTopo(0.1);
        const auto merged = dangling->GroupUnlawChains(factor);
        ASSERT_EQ(merged->Count(), groups) << gap;
        if (groups == 1) {
            EXPECT_TRUE((*merged)[0].FisMerged);
        }
        const auto parts = Extract(drawing, true, factor);
        EXPECT_EQ(parts->Count(), groups) << gap;
        if (groups == 1) {
            EXPECT_EQ((*parts)[0][0].FOutStatus, optConvex);
        }
    }
}

TEST(GetGroupByDic, FollowsAChainOfManyPiecesWithoutDeepRecursion) {
    // A zigzag of 60000 two-point pieces, one group; the plain recursion would go 60000 calls deep.
    const int pieces = 60000;
    auto chains = std::make_unique<TMChainExtends>(true);
    for (int i = 0; i < pieces; ++i) {
        TVPoint2DList points;
        points.Add(TPoint2D(i, i % 2));
        points.Add(TPoint2D(i + 1, (i + 1) % 2));
        chains->Add(std::make_unique<TMChainExtend>(points, EntityKey(0), EntityKey(0)));
    }
    const auto graph = TTopoLinks::CreateTopoLink(*chains);
    const auto groups = graph->CreateAGroupByCommonNode();
    ASSERT_EQ(groups->Count(), 1);
    EXPECT_EQ((*groups)[0].Count(), pieces);
}

TEST(GetGroupByDic, VisitsDepthFirstInNodeOrder) {
    // A star of three arms from (0,0), the middle one bent: depth first, arm by arm in the node's order.
    auto chains = std::make_unique<TMChainExtends>(true);
    const std::vector<PointList> arms = {{{0, 0}, {0, 5}}, {{0, 0}, {5, 1}}, {{5, 1}, {6, 8}}, {{0, 0}, {-5, 2}}};
    for (const PointList& arm : arms) {
        TVPoint2DList points;
        for (const TPoint2D& point : arm) points.Add(point);
        chains->Add(std::make_unique<TMChainExtend>(points, EntityKey(0), EntityKey(0)));
    }
    const auto graph = TTopoLinks::CreateTopoLink(*chains);
    TChainsGroup group(false);
    graph->GetGroupByDic(TIntPoint{0, 0}, group);
    ASSERT_EQ(group.Count(), 4);
    const TNodeEdges& center = (*graph)[TIntPoint{0, 0}];
    // The node's half-edges in order, with the bent arm's second piece right after its first.
    std::vector<TPoint2D> expected;
    for (const TMChainExtend* edge : center) {
        expected.push_back(edge->Last());
        if (edge->Last() == TPoint2D(5, 1)) expected.push_back(TPoint2D(6, 8));
    }
    for (int i = 0; i < group.Count(); ++i) EXPECT_EQ(group[i].Last(), expected[static_cast<std::size_t>(i)]) << i;
}

TEST(GetParts, AnOpenLineOutsideASquareJoinsItsPartOnlyWithinTheWideningMargin) {
    // Three points in a row 0.3 below the square's lower side: a band whose box meets the square's.
    for (const auto& [factor, partCount] : std::vector<std::pair<double, int>>{{0.5, 1}, {0.1, 2}}) {
        TPointerPolyline2Ds drawing = Drawing({Square(0, 0, 10), {{1, -0.3}, {5, -0.3}, {9, -0.3}}});
        const auto parts = Extract(drawing, true, factor);
        ASSERT_EQ(parts->Count(), partCount) << factor;
        EXPECT_EQ((*parts)[0][0].FStatus, ptNormal);
        if (partCount == 1) {
            EXPECT_EQ((*parts)[0].FStatus.Bits(), TPartStatus{pstPartOutSideOpen}.Bits());
            EXPECT_EQ((*parts)[0].FOutPartPolygons.Count(), 2);
            EXPECT_NEAR((*parts)[0].FOutPolygon.BoundBox().Bottom, -0.8, 1e-6);
        } else {
            EXPECT_EQ((*parts)[0].FStatus.Bits(), TPartStatus{pstPartNormal}.Bits());
            EXPECT_EQ((*parts)[1].FStatus.Bits(), TPartStatus{pstPartOutSideOpen}.Bits());
            EXPECT_EQ((*parts)[1][0].FOutStatus, optOffset);
        }
    }
}

TEST(GetParts, AClosedPolygonInsideAnOutlineGrownByAnOpenFeatureJoinsThatPart) {
    // The band below the square widens the part's outline down to -0.8; the small square lies outside the big
    // one's box but inside the widened outline, so it is a hole of that part, not a part of its own.
    TPointerPolyline2Ds drawing =
        Drawing({Square(0, 0, 10), {{1, -0.3}, {5, -0.3}, {9, -0.3}}, Square(4.5, -0.7, 0.3)});
    const auto parts = Extract(drawing);
    ASSERT_EQ(parts->Count(), 1);
    ASSERT_EQ((*parts)[0].Count(), 3);
    EXPECT_EQ((*parts)[0][2].FStatus, ptNormal);
    ExpectBox((*parts)[0][2].FPolygon.BoundBox(), 4.5, -0.7, 4.8, -0.4);
}

TEST(GetParts, AnOpenLineInsideASquareIsAnInsideFeatureOfItsPart) {
    TPointerPolyline2Ds drawing = Drawing({Square(0, 0, 10), {{2, 5}, {8, 5}}});
    const auto parts = Extract(drawing);
    ASSERT_EQ(parts->Count(), 1);
    EXPECT_EQ((*parts)[0].FStatus.Bits(), TPartStatus{pstPartInSideOpen}.Bits());
    ASSERT_EQ((*parts)[0].Count(), 2);
    EXPECT_EQ((*parts)[0][1].FStatus, ptDangling);
}

TEST(GetParts, LooseLinesInAGridOfTouchingCellsAreTestedAgainstTheFirstCellOfEachPart) {
    // Cells are placed from the right, top to bottom; a cell sharing a vertex with a part's first cell joins
    // that part, whose test outline stays its first cell. A line joins the part whose outline holds it (an
    // inside feature) or whose outline box its box meets once widened (an outside one), else it is a part of
    // its own, also when it lies in a cell that joined a part through a touch.
    struct PartWant {
        TPartStatus status;
        TVRect2D outlineBox;  // Top, Left, Bottom, Right
        int polygons;
    };
    const TPartStatus touchingWithLine{pstPartInSideOpen, pstPartExInIntersect};
    const TPartStatus line{pstPartOutSideOpen};
    const std::vector<std::tuple<int, double, std::vector<std::pair<int, int>>, std::vector<PartWant>>> cases = {
        {3, 0.2, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}},
         {{touchingWithLine, {3, 2, 2, 3}, 5}, {touchingWithLine, {1, 2, 0, 3}, 3},
          {touchingWithLine, {3, 0, 2, 1}, 3}, {TPartStatus{pstPartInSideOpen}, {1, 0, 0, 1}, 2},
          {line, {1.5, 2.3, 1.5, 2.7}, 1}, {line, {2.5, 1.3, 2.5, 1.7}, 1}, {line, {1.5, 1.3, 1.5, 1.7}, 1},
          {line, {0.5, 1.3, 0.5, 1.7}, 1}, {line, {1.5, 0.3, 1.5, 0.7}, 1}}},
        // Widened by 0.5 the line's box crosses the first cell's: an outside feature, the outline grown to
        // the hull of both.
        {2, 0.5, {{0, 1}}, {{TPartStatus{pstPartOutSideOpen, pstPartExInIntersect}, {2, 0.3, 1, 2}, 5}}},
    };
    for (const auto& [cells, factor, lineCells, wants] : cases) {
        SCOPED_TRACE(cells);
        std::vector<PointList> polylines;
        for (int i = 0; i <= cells; ++i) {
            polylines.push_back({{0, double(i)}, {double(cells), double(i)}});
            polylines.push_back({{double(i), 0}, {double(i), double(cells)}});
        }
        for (const auto& [column, row] : lineCells)
            polylines.push_back({{column + 0.3, row + 0.5}, {column + 0.7, row + 0.5}});
        TPointerPolyline2Ds drawing = testing::DrawingOf(polylines);
        const auto parts = Extract(drawing, true, factor);
        ASSERT_EQ(parts->Count(), static_cast<int>(wants.size()));
        for (int i = 0; i < parts->Count(); ++i) {
            SCOPED_TRACE(i);
            const PartWant& want = wants[static_cast<std::size_t>(i)];
            EXPECT_EQ((*parts)[i].FStatus.Bits(), want.status.Bits());
            const TVRect2D& box = want.outlineBox;
            ExpectBox((*parts)[i].FOutPolygon.BoundBox(), box.Left, box.Bottom, box.Right, box.Top);
            EXPECT_EQ((*parts)[i].Count(), want.polygons);
        }
    }
}

TEST(PartPolygonTransToPart, ARepeatedFaceMakesARepeatPartOfCommonPolygon) {
    TPartPolygons polygons(true);
    TVPolyline2D square;
    for (const TPoint2D& point : Square(0, 0, 10)) square.Add(point);
    polygons.Add(std::make_unique<TPartPolygon>(square, ptRepeat, optOffset));
    TPartExtends parts(true);
    TPartGetter getter;
    getter.PartPolygonTransToPart(polygons, 0.5, parts);
    ASSERT_EQ(parts.Count(), 1);
    EXPECT_EQ(parts[0].FStatus.Bits(), TPartStatus{pstPartRepeat}.Bits());
    EXPECT_EQ(parts[0][0].FStatus, ptCommon);
    EXPECT_TRUE(polygons.IsEmpty());
}

TEST(CompareByPolygonArea, PlacesTheFurtherRightOfEqualBoxesFirst) {
    TVPolyline2D left;
    TVPolyline2D right;
    for (const TPoint2D& point : Square(0, 0, 10)) left.Add(point);
    for (const TPoint2D& point : Square(5, 0, 10)) right.Add(point);
    const TPartPolygon a(left, ptNormal, optClose);
    const TPartPolygon b(right, ptNormal, optClose);
    EXPECT_GT(TCompareTool::CompareByPolygonArea(a, b), 0);
    EXPECT_LT(TCompareTool::CompareByPolygonArea(b, a), 0);
}

}  // namespace
}  // namespace vornalgo
