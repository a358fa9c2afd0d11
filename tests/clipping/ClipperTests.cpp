#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ClipTestShapes.h"
#include "tests/support/ClipWorkloads.h"
#include "vornalgo/algorithms/clipping.h"
#include "vornalgo/platform/IntArith.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {
namespace {

using testing::Clip;
using testing::Filled;
using testing::Rect;
using testing::TotalArea;

TEST(Clipper, FourOperationsOnOverlappingSquares) {
    const TPaths a{Rect(0, 0, 10, 10)};
    const TPaths b{Rect(5, 5, 15, 15)};
    struct Case {
        TClipType clipType;
        double area;
        std::size_t rings;
    };
    for (const Case& c : {Case{ctIntersection, 25, 1}, Case{ctUnion, 175, 1}, Case{ctDifference, 75, 1},
                          Case{ctXor, 150, 2}}) {
        for (TPolyFillType fillType : {pftEvenOdd, pftNonZero, pftPositive}) {
            const TPaths solution = Clip(c.clipType, a, b, fillType);
            EXPECT_EQ(TotalArea(solution), c.area) << int(c.clipType) << " " << int(fillType);
            EXPECT_EQ(solution.size(), c.rings) << int(c.clipType);
            for (const TPath& ring : solution) EXPECT_GT(Area(ring), 0.0);
        }
    }
}

TEST(Clipper, DifferenceLeavesAnOutlineWithItsHole) {
    const TPaths outer{Rect(0, 0, 30, 30)};
    const TPaths inner{Rect(10, 10, 20, 20)};
    for (bool reverse : {false, true}) {
        const double sign = reverse ? -1.0 : 1.0;
        TInitOptions options;
        if (reverse) options.Include(ioReverseSolution);
        const TPaths solution = Clip(ctDifference, outer, inner, pftNonZero, options);
        ASSERT_EQ(solution.size(), 2u);
        EXPECT_EQ(Area(solution[0]) + Area(solution[1]), sign * 800);
        EXPECT_EQ(std::max(sign * Area(solution[0]), sign * Area(solution[1])), 900);

        TClipper clipper(options);
        clipper.AddPaths(outer, ptSubject, true);
        clipper.AddPaths(inner, ptClip, true);
        TPolyTree tree;
        ASSERT_TRUE(clipper.Execute(ctDifference, tree, pftNonZero, pftNonZero));
        ASSERT_EQ(tree.ChildCount(), 1);
        const TPolyNode* outline = tree.GetChild(0);
        EXPECT_FALSE(outline->IsHole());
        EXPECT_EQ(Area(outline->Contour()), sign * 900);
        ASSERT_EQ(outline->ChildCount(), 1);
        EXPECT_TRUE(outline->GetChild(0)->IsHole());
        EXPECT_EQ(Area(outline->GetChild(0)->Contour()), sign * -100);
        EXPECT_EQ(tree.Total(), 2);
    }
}

TEST(Clipper, FillRulesOfNestedSubjects) {
    struct Case {
        bool clockwise;
        TPolyFillType fillType;
        std::vector<double> areas;  // of the result rings, sorted descending
    };
    const Case cases[] = {
        {false, pftNonZero, {900}},          {false, pftPositive, {900}},         {false, pftEvenOdd, {900, -100}},
        {false, pftNegative, {}},            {true, pftNonZero, {900}},           {true, pftNegative, {900}},
        {true, pftEvenOdd, {900, -100}},     {true, pftPositive, {}},
    };
    for (const Case& c : cases) {
        TPaths subjects{Rect(0, 0, 30, 30), Rect(10, 10, 20, 20)};
        if (c.clockwise) subjects = ReversePaths(subjects);
        TClipper clipper;
        clipper.AddPaths(subjects, ptSubject, true);
        TPaths solution;
        ASSERT_TRUE(clipper.Execute(ctUnion, solution, c.fillType));
        std::vector<double> areas;
        for (const TPath& ring : solution) areas.push_back(Area(ring));
        StableSort(areas, [](double a, double b) { return a > b; });
        EXPECT_EQ(areas, c.areas) << c.clockwise << " " << int(c.fillType);
    }
}

TEST(Clipper, OpenPathsComeBackInTheTree) {
    TClipper clipper;
    EXPECT_TRUE(clipper.AddPath(TPath{{5, -5}, {5, 15}}, ptSubject, false));
    clipper.AddPath(Rect(0, 0, 10, 10), ptClip, true);
    TPolyTree tree;
    ASSERT_TRUE(clipper.Execute(ctIntersection, tree, pftNonZero, pftNonZero));
    const TPaths open = OpenPathsFromPolyTree(tree);
    ASSERT_EQ(open.size(), 1u);
    ASSERT_EQ(open[0].size(), 2u);
    EXPECT_EQ(std::min(open[0][0].Y, open[0][1].Y), 0);
    EXPECT_EQ(std::max(open[0][0].Y, open[0][1].Y), 10);
    EXPECT_EQ(open[0][0].X, 5);
    EXPECT_EQ(open[0][1].X, 5);
    EXPECT_TRUE(tree.GetChild(0)->IsOpen());
    EXPECT_TRUE(ClosedPathsFromPolyTree(tree).empty());

    TPaths solution{Rect(1, 1, 2, 2)};
    try {
        (void)clipper.Execute(ctIntersection, solution, pftNonZero, pftNonZero);
        ADD_FAILURE() << "open paths need a tree";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Error: TPolyTree struct is needed for open path clipping.");
    }
    EXPECT_TRUE(solution.empty());
}

double OpenLength(const TPolyTree& tree) {
    double length = 0;
    for (const TPath& piece : OpenPathsFromPolyTree(tree)) {
        for (std::size_t i = 1; i < piece.size(); ++i) length += piece[i].DistanceTo(piece[i - 1]);
    }
    return length;
}

// A polyline crossing two squares, 15 of its 30 units inside them. Counter-clockwise squares wind +1, so they
// cover their inside under every rule but pftNegative; clockwise ones under every rule but pftPositive. The
// line is cut where it enters and leaves the region under the clip's own rule.
TEST(Clipper, OpenPathAgainstFillRulesAndOperations) {
    const TPath line{{-5, 5}, {25, 5}};
    for (bool clockwise : {false, true}) {
        TPaths squares{Rect(0, 0, 10, 10), Rect(15, 0, 20, 10)};
        if (clockwise) squares = ReversePaths(squares);
        for (TPolyFillType clipFill : {pftEvenOdd, pftNonZero, pftPositive, pftNegative}) {
            const bool covered = clipFill != (clockwise ? pftPositive : pftNegative);
            const double inside = covered ? 15 : 0;
            for (TClipType clipType : {ctIntersection, ctUnion, ctDifference, ctXor}) {
                TClipper clipper;
                clipper.AddPath(line, ptSubject, false);
                clipper.AddPaths(squares, ptClip, true);
                TPolyTree tree;
                ASSERT_TRUE(clipper.Execute(clipType, tree, pftNonZero, clipFill));
                EXPECT_EQ(OpenLength(tree), clipType == ctIntersection ? inside : 30 - inside)
                    << clockwise << " " << int(clipFill) << " " << int(clipType);
            }
        }
    }
    // A union also drops what the closed subjects cover under the subjects' rule: a clockwise square covers
    // nothing under pftPositive.
    for (TPolyFillType subjectFill : {pftEvenOdd, pftNonZero, pftPositive, pftNegative}) {
        TClipper clipper;
        clipper.AddPath(line, ptSubject, false);
        clipper.AddPath(ReversePath(Rect(0, 0, 10, 10)), ptSubject, true);
        TPolyTree tree;
        ASSERT_TRUE(clipper.Execute(ctUnion, tree, subjectFill, pftNonZero));
        EXPECT_EQ(OpenLength(tree), subjectFill == pftPositive ? 30 : 20) << int(subjectFill);
    }
    // The square (0,0)-(10,10) holds no region under pftNegative: nothing of the line lies inside it.
    TClipper clipper;
    clipper.AddPath(TPath{{-5, 5}, {15, 5}}, ptSubject, false);
    clipper.AddPath(Rect(0, 0, 10, 10), ptClip, true);
    TPolyTree tree;
    ASSERT_TRUE(clipper.Execute(ctIntersection, tree, pftNonZero, pftNegative));
    EXPECT_EQ(tree.ChildCount(), 0);
}

// A flat open path at the topmost height of a run, with no scanbeam left above it, still comes back.
TEST(Clipper, FlatOpenPathAtTheTopComesBack) {
    const TPath line{{800, 200}, {500, 200}};
    for (const TPaths& closed : {TPaths{}, TPaths{TPath{{100, 400}, {600, 200}, {700, 700}}}}) {
        TClipper clipper;
        clipper.AddPath(line, ptSubject, false);
        clipper.AddPaths(closed, ptSubject, true);
        TPolyTree tree;
        ASSERT_TRUE(clipper.Execute(ctUnion, tree, pftEvenOdd));
        const TPaths pieces = OpenPathsFromPolyTree(tree);
        ASSERT_EQ(pieces.size(), 1u) << closed.size();
        EXPECT_TRUE(pieces[0] == line || pieces[0] == ReversePath(line));
    }
}

TEST(Clipper, SquaresSharingASideUniteIntoOneRing) {
    const TPaths solution = Clip(ctUnion, {Rect(0, 0, 10, 10)}, {Rect(10, 0, 20, 10)});
    ASSERT_EQ(solution.size(), 1u);
    EXPECT_EQ(solution[0].size(), 4u);
    EXPECT_EQ(Area(solution[0]), 200);
}

TEST(Clipper, StrictlySimpleCutsRingsAtTouchingVertices) {
    const TPath figureEight{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    for (bool strict : {false, true}) {
        TClipper clipper(strict ? TInitOptions{ioStrictlySimple} : TInitOptions{});
        clipper.AddPath(figureEight, ptSubject, true);
        TPaths solution;
        ASSERT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero));
        EXPECT_EQ(std::abs(TotalArea(solution)), 50);
        if (!strict) continue;
        ASSERT_EQ(solution.size(), 2u);
        for (const TPath& ring : solution) {
            EXPECT_EQ(ring.size(), 3u);
            EXPECT_EQ(std::abs(Area(ring)), 25);
        }
    }
    // Two squares touching at one corner, as one ring passing the corner twice.
    const TPath twoSquares{{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}, {0, 10}};
    TClipper clipper({ioStrictlySimple});
    clipper.AddPath(twoSquares, ptSubject, true);
    TPaths solution;
    ASSERT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero));
    ASSERT_EQ(solution.size(), 2u);
    EXPECT_EQ(Area(solution[0]), 100);
    EXPECT_EQ(Area(solution[1]), 100);
}

// A piece cut from a ring at touching vertices can have all its corners on the other piece; it lies outside
// that piece all the same and stays a filled outline. Strict and plain results cover the same area, in the
// paths and in the tree, where every hole lies inside its parent.
TEST(Clipper, StrictlySimplePiecesWithEveryCornerOnAnotherPiece) {
    struct Case {
        TPath subject, clip;
        TClipType clipType;
        TPolyFillType subjectFill;
    };
    const Case cases[] = {
        {{{300000, 500000}, {600000, 300000}, {400000, 800000}, {500000, 200000}, {1000000, 400000},
          {400000, 800000}, {700000, 1000000}, {200000, 0}},
         {}, ctUnion, pftEvenOdd},
        {{{100000, 400000}, {900000, 900000}, {600000, 600000}, {100000, 600000}}, {}, ctUnion, pftNegative},
    };
    // A cut that leaves a piece doubling back along y = 0: the piece is cleaned like any ring.
    {
        const TPaths solution =
            Clip(ctDifference, {{{700000, 0}, {400000, 0}, {400000, 500000}}, {{1000000, 500000}, {1000000, 0}, {500000, 0}}},
                 {{{700000, 300000}, {900000, 0}, {700000, 0}}}, pftNonZero, pftEvenOdd, {ioStrictlySimple});
        for (const TPath& ring : solution) {
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const TIntPoint& a = ring[(i + ring.size() - 1) % ring.size()];
                const TIntPoint& b = ring[i];
                const TIntPoint& c = ring[(i + 1) % ring.size()];
                const bool collinear = SlopesEqual(a, b, c, true);
                EXPECT_FALSE(collinear && (b.X - a.X) * (c.X - b.X) + (b.Y - a.Y) * (c.Y - b.Y) < 0) << b.X << "," << b.Y;
            }
        }
    }
    // A cut that leaves a closed piece of two points: it bounds nothing and is not returned.
    {
        TClipper clipper({ioStrictlySimple});
        clipper.AddPaths({{{900000, 600000}, {1800000, 700000}, {300000, 1100000}},
                          {{600000, 1500000}, {900000, 600000}, {1800000, 700000}, {1000000, 600000}}},
                         ptSubject, true);
        TPaths solution;
        ASSERT_TRUE(clipper.Execute(ctUnion, solution, pftEvenOdd));
        for (const TPath& ring : solution) EXPECT_GE(ring.size(), 3u);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject.size());
        double plainArea = 0.0;
        for (bool strict : {false, true}) {
            TClipper clipper(strict ? TInitOptions{ioStrictlySimple} : TInitOptions{});
            clipper.AddPath(c.subject, ptSubject, true);
            if (!c.clip.empty()) clipper.AddPath(c.clip, ptClip, true);
            TPaths solution;
            ASSERT_TRUE(clipper.Execute(c.clipType, solution, c.subjectFill, pftEvenOdd));
            if (!strict) {
                plainArea = TotalArea(solution);
                continue;
            }
            EXPECT_NEAR(TotalArea(solution), plainArea, 1e-9 * plainArea);
            TPolyTree tree;
            ASSERT_TRUE(clipper.Execute(c.clipType, tree, c.subjectFill, pftEvenOdd));
            EXPECT_NEAR(TotalArea(PolyTreeToPaths(tree)), plainArea, 1e-9 * plainArea);
            for (const TPolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
                EXPECT_EQ(node->IsHole(), Area(node->Contour()) < 0);
                if (!node->IsHole()) continue;
                // Inside its parent: no corner outside it.
                for (const TIntPoint& p : node->Contour()) EXPECT_NE(PointInPolygon(p, node->Parent()->Contour()), 0);
            }
        }
    }
}

// A join that cuts a ring carrying a zero-width tail used to take one piece for a hole of the other: with
// ReverseSolution that piece kept the orientation of an outline.
TEST(Clipper, ReverseSolutionTurnsEveryRingOfACutRing) {
    const TPaths subjects{{{1000000, 500000}, {1000000, 900000}, {0, 900000}},
                          {{500000, 600000}, {500000, 1000000}, {400000, 1000000}}};
    const TPaths clips{{{900000, 200000}, {900000, 800000}, {400000, 800000}},
                       {{200000, 800000}, {600000, 800000}, {200000, 700000}},
                       {{800000, 800000}, {900000, 800000}, {800000, 900000}}};
    std::vector<double> areas[2];
    for (bool reverse : {false, true}) {
        const TPaths solution = Clip(ctDifference, subjects, clips, pftNonZero, pftEvenOdd,
                                     reverse ? TInitOptions{ioReverseSolution} : TInitOptions{});
        for (const TPath& ring : solution) areas[reverse].push_back(reverse ? -Area(ring) : Area(ring));
        StableSort(areas[reverse], [](double a, double b) { return a < b; });
    }
    EXPECT_EQ(areas[0], areas[1]);
    ASSERT_EQ(areas[0].size(), 2u);
    for (const double area : areas[0]) EXPECT_GT(area, 0.0);  // two outlines side by side
}

// Winding number of `paths` about the point (x, y), by crossings of a ray towards +X.
int WindingAt(const TPaths& paths, double x, double y) {
    int winding = 0;
    for (const TPath& ring : paths) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const TIntPoint& a = ring[i];
            const TIntPoint& b = ring[(i + 1) % ring.size()];
            const double side = (double(b.X) - a.X) * (y - a.Y) - (x - a.X) * (double(b.Y) - a.Y);
            if (a.Y <= y && b.Y > y && side > 0) ++winding;
            if (a.Y > y && b.Y <= y && side < 0) --winding;
        }
    }
    return winding;
}

// Rings cut apart by joins keep the area of the operation: checked against winding numbers of the inputs at
// the centres of a 500 x 500 grid over the unit square of 1e6.
TEST(Clipper, CutRingsAgreeWithAWindingOracle) {
    struct Case {
        TPaths subjects, clips;
        TClipType clipType;
        TPolyFillType subjectFill, clipFill;
    };
    const Case cases[] = {
        {{{{700000, 200000}, {100000, 1000000}, {900000, 200000}, {300000, 0}, {600000, 400000}}},
         {{{600000, 500000}, {100000, 1000000}, {700000, 200000}, {0, 100000}}},
         ctXor, pftNonZero, pftEvenOdd},
        {{{{1000000, 500000}, {1000000, 900000}, {0, 900000}}, {{500000, 600000}, {500000, 1000000}, {400000, 1000000}}},
         {{{900000, 200000}, {900000, 800000}, {400000, 800000}}, {{200000, 800000}, {600000, 800000}, {200000, 700000}},
          {{800000, 800000}, {900000, 800000}, {800000, 900000}}},
         ctDifference, pftNonZero, pftEvenOdd},
    };
    constexpr int kGrid = 500;
    constexpr double kCell = 1e6 / kGrid;
    for (const Case& c : cases) {
        const TPaths solution = Clip(c.clipType, c.subjects, c.clips, c.subjectFill, c.clipFill);
        int filled = 0;
        for (int i = 0; i < kGrid; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                const double x = (i + 0.5) * kCell;
                const double y = (j + 0.5) * kCell;
                const bool inSubject = Filled(WindingAt(c.subjects, x, y), c.subjectFill);
                const bool inClip = Filled(WindingAt(c.clips, x, y), c.clipFill);
                const bool expected = c.clipType == ctXor ? inSubject != inClip : inSubject && !inClip;
                filled += expected;
                EXPECT_EQ(WindingAt(solution, x, y), expected ? 1 : 0) << x << " " << y;
            }
        }
        EXPECT_NEAR(TotalArea(solution), filled * kCell * kCell, 0.01 * TotalArea(solution));
    }
}

// Sign of the turn a -> b -> c, exact for every coordinate in range.
int TurnSign(const TIntPoint& a, const TIntPoint& b, const TIntPoint& c) {
    return CompareProducts(b.X - a.X, c.Y - a.Y, b.Y - a.Y, c.X - a.X);
}

// Pairs of result edges, of one ring or of two, whose interiors cross at a single point.
int ProperCrossings(const TPaths& paths) {
    std::vector<std::pair<TIntPoint, TIntPoint>> edges;
    for (const TPath& ring : paths)
        for (std::size_t i = 0; i < ring.size(); ++i) edges.emplace_back(ring[i], ring[(i + 1) % ring.size()]);
    int crossings = 0;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            const auto& [a, b] = edges[i];
            const auto& [c, d] = edges[j];
            crossings += TurnSign(a, b, c) * TurnSign(a, b, d) < 0 && TurnSign(c, d, a) * TurnSign(c, d, b) < 0;
        }
    }
    return crossings;
}

// B - A: A covers B's lower left and upper right quarters, and the bottom side of B's hole lies on A's
// boundary, so the result's two pieces are joined only by a stretch of y = 20 with no area on either side. No
// ring may run along that stretch twice (a cutter would cut it twice): both modes give the two pieces apart.
TEST(Clipper, PiecesJoinedByAZeroWidthBridgeComeApart) {
    const TPaths a{Rect(10, 10, 20, 20), Rect(20, 20, 30, 30)};
    const TPaths b{Rect(13, 13, 27, 27), ReversePath(Rect(15, 20, 20, 25))};
    for (const bool strict : {false, true}) {
        for (const TPolyFillType fillType : {pftEvenOdd, pftNonZero}) {
            TInitOptions options;
            if (strict) options.Include(ioStrictlySimple);
            const TPaths solution = Clip(ctDifference, b, a, fillType, options);
            std::vector<double> areas;
            for (const TPath& ring : solution) {
                areas.push_back(Area(ring));
                EXPECT_EQ(testing::SharedStretch(ring), "") << strict;
            }
            StableSort(areas, [](double x, double y) { return x < y; });
            EXPECT_EQ(areas, (std::vector<double>{24, 49})) << strict;
        }
    }
}

// A horizontal run of a ring that doubles back along the line (a zero-width spike) has no single direction:
// its end points understate the stretch it covers. Splicing another ring onto it used to lead the joined ring
// across its own spike; such rings now stay apart and touch along the line. The area is the same either way.
TEST(Clipper, HorizontalJoinsOnARunThatTurnsBackLeaveNoCrossing) {
    struct Case {
        TPaths subjects, clips;
        TClipType clipType;
        TPolyFillType subjectFill, clipFill;
        double area;
    };
    const Case cases[] = {
        {{{{500000, 500000}, {900000, 500000}, {900000, 700000}}, {{500000, 0}, {900000, 1000000}, {500000, 1000000}}},
         {{{900000, 900000}, {900000, 500000}, {400000, 500000}},
          {{300000, 500000}, {1000000, 500000}, {1000000, 600000}, {300000, 600000}},
          {{300000, 100000}, {1000000, 100000}, {1000000, 500000}, {300000, 500000}}},
         ctXor, pftEvenOdd, pftEvenOdd, 408617637500.0},
    };
    for (const Case& c : cases) {
        const TPaths solution = Clip(c.clipType, c.subjects, c.clips, c.subjectFill, c.clipFill);
        EXPECT_EQ(ProperCrossings(solution), 0);
        EXPECT_NEAR(TotalArea(solution), c.area, 1.0);
    }
}

// A join that cuts an outline into two pieces side by side hands each of its holes to the piece that holds it.
// The hole below touches the piece boundary where the cut runs, and one of its corners sits a rounding step
// beyond it; that corner alone used to send the hole to the other piece, far away from it.
TEST(Clipper, HolesOfACutOutlineGoToThePieceThatHoldsThem) {
    struct Case {
        TPaths subjects, clips;
        TClipType clipType;
        TPolyFillType subjectFill, clipFill;
    };
    const Case cases[] = {
        {{{{100000, 0}, {300000, 400000}, {700000, 100000}, {0, 400000}, {500000, 400000}},
          {{0, 900000}, {200000, 200000}, {0, 200000}},
          {{0, 800000}, {0, 900000}, {900000, 600000}, {100000, 100000}}},
         {},
         ctUnion, pftEvenOdd, pftEvenOdd},
    };
    for (const Case& c : cases) {
        TClipper clipper;
        clipper.AddPaths(c.subjects, ptSubject, true);
        clipper.AddPaths(c.clips, ptClip, true);
        TPolyTree tree;
        ASSERT_TRUE(clipper.Execute(c.clipType, tree, c.subjectFill, c.clipFill));
        int holes = 0;
        for (const TPolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
            if (!node->IsHole()) continue;
            ++holes;
            const TPath& parent = node->Parent()->Contour();
            // Inside its parent or on its boundary, up to the rounding of crossings to the grid.
            for (const TIntPoint& p : node->Contour())
                EXPECT_TRUE(PointInPolygon(p, parent) != 0 || testing::DistanceToPaths(p, {parent}) <= 1.0)
                    << p.X << "," << p.Y;
        }
        EXPECT_GT(holes, 0);
    }
}

// Several minima at one vertex, with horizontals among their bounds: the right bound of the last one passes
// the others' edges, and a ring that one of those crossings starts used to take its hole state from edges the
// bound had not passed yet. The answer then depended on the order in which the paths were added. The areas
// are exact up to rounding the crossings to the grid.
TEST(Clipper, MinimaMeetingAtOneVertexGiveTheSameAreaInEveryOrder) {
    struct TCase {
        std::vector<std::pair<TPath, TPolyType>> paths;
        TClipType clipType;
        double area;
    };
    const TCase cases[] = {
        {{{{{0, 900000}, {500000, 400000}, {800000, 900000}}, ptSubject},
          {{{100000, 1000000}, {0, 1000000}, {900000, 200000}}, ptSubject},
          {{{0, 1000000}, {900000, 800000}, {100000, 1000000}}, ptClip},
          {{{0, 1000000}, {400000, 1000000}, {0, 700000}}, ptClip}},
         ctUnion, 228912744943.0},
        {{{{{250000, 500000}, {0, 0}, {1000000, 750000}}, ptSubject},
          {{{250000, 0}, {500000, 500000}, {250000, 500000}}, ptSubject},
          {{{250000, 500000}, {750000, 250000}, {750000, 500000}}, ptClip},
          {{{250000, 500000}, {1000000, 500000}, {0, 250000}, {500000, 750000}, {500000, 250000}}, ptClip}},
         ctIntersection, 25074404761.9},
    };
    for (const TCase& c : cases) {
        std::vector<std::size_t> order{0, 1, 2, 3};
        do {
            TClipper clipper;
            for (const std::size_t i : order) clipper.AddPath(c.paths[i].first, c.paths[i].second, true);
            TPaths solution;
            ASSERT_TRUE(clipper.Execute(c.clipType, solution, pftEvenOdd));
            EXPECT_NEAR(TotalArea(solution), c.area, 1e-5 * c.area)
                << order[0] << order[1] << order[2] << order[3];
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

TEST(Clipper, EmptyAndDegenerateInput) {
    TClipper empty;
    TPaths solution{Rect(0, 0, 1, 1)};
    EXPECT_FALSE(empty.Execute(ctUnion, solution, pftNonZero));
    EXPECT_TRUE(solution.empty());

    TClipper rejected;
    EXPECT_FALSE(rejected.AddPath(TPath{{0, 0}, {5, 5}, {10, 10}}, ptSubject, true));
    EXPECT_FALSE(rejected.Execute(ctUnion, solution, pftNonZero));

    // Disjoint squares: nothing in common, both in the union; no clip paths at all is valid too.
    EXPECT_TRUE(Clip(ctIntersection, {Rect(0, 0, 1, 1)}, {Rect(5, 5, 6, 6)}).empty());
    EXPECT_EQ(Clip(ctUnion, {Rect(0, 0, 1, 1)}, {Rect(5, 5, 6, 6)}).size(), 2u);
    EXPECT_EQ(TotalArea(Clip(ctDifference, {Rect(0, 0, 2, 2)}, {})), 4);
    EXPECT_TRUE(Clip(ctIntersection, {Rect(0, 0, 2, 2)}, {}).empty());
}

TEST(Clipper, CoordinatesBeyondTheRangeAreRefused) {
    const std::int64_t beyond = HiRange + 1;
    for (const TIntPoint bad : {TIntPoint{beyond, 0}, TIntPoint{0, -beyond},
                                TIntPoint{std::numeric_limits<std::int64_t>::min(), 0},
                                TIntPoint{0, std::numeric_limits<std::int64_t>::min()}}) {
        TClipper clipper;
        try {
            (void)clipper.AddPath(TPath{{0, 0}, {10, 0}, bad}, ptSubject, true);
            ADD_FAILURE() << "accepted " << bad.X << " " << bad.Y;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Coordinate exceeds range bounds");
        }
        TPaths solution;
        EXPECT_FALSE(clipper.Execute(ctUnion, solution, pftNonZero)) << "nothing of the path stays";
    }
    TClipper clipper;
    EXPECT_TRUE(clipper.AddPath(TPath{{0, 0}, {HiRange, 0}, {0, -HiRange}}, ptSubject, true));
}

// Near the top of the range the orientation of a result ring still follows its exact area.
TEST(Clipper, OutlinesNearTheTopOfTheRangeRunCounterClockwise) {
    const std::int64_t h = HiRange - 100;
    const TPaths squares{Rect(h, h, h + 100, h + 100), Rect(h - 50, h - 50, h + 50, h + 50)};
    for (bool reverse : {false, true}) {
        TInitOptions options;
        if (reverse) options.Include(ioReverseSolution);
        const TPaths solution = Clip(ctUnion, squares, {}, pftNonZero, options);
        ASSERT_EQ(solution.size(), 1u);
        EXPECT_EQ(Area(solution[0]), reverse ? -17500.0 : 17500.0);
    }
}

TEST(Clipper, RepeatedRunsGiveTheSameResult) {
    TClipper clipper;
    clipper.AddPath(Rect(0, 0, 10, 10), ptSubject, true);
    clipper.AddPath(Rect(5, 5, 15, 15), ptClip, true);
    TPaths first;
    TPaths second;
    ASSERT_TRUE(clipper.Execute(ctXor, first, pftNonZero));
    ASSERT_TRUE(clipper.Execute(ctXor, second, pftNonZero));
    EXPECT_EQ(first, second);
    ASSERT_TRUE(clipper.Execute(ctIntersection, second, pftNonZero));
    EXPECT_EQ(TotalArea(second), 25);
    // Paths added after a run take part in the next one.
    clipper.AddPath(Rect(0, 0, 15, 15), ptClip, true);
    ASSERT_TRUE(clipper.Execute(ctIntersection, second, pftNonZero));
    EXPECT_EQ(TotalArea(second), 100);
}

// A clipper that ends leaves its memory to the next one on its thread: clippers made one after another, two at
// a time, on several threads at once, and one that ends with its thread after the kept memory was freed, all
// give the rings of a clipper run alone. The paths are added in another order each time, with rejected paths
// between them, so that a reused block of edges that kept anything of an earlier run would show.
TEST(Clipper, ClippersReusingMemoryOnManyThreadsGiveTheSameRings) {
    const TPath subject = vornalgo::testing::Wavy(3000);
    const TPath clip = vornalgo::testing::Wavy(2000, 7.0, 3.0);
    const TPath rejected{{0, 0}, {5, 5}, {10, 10}};
    const auto run = [&](TClipper& clipper, bool clipFirst) {
        if (clipFirst) clipper.AddPath(clip, ptClip, true);
        EXPECT_FALSE(clipper.AddPath(rejected, ptSubject, true));
        clipper.AddPath(subject, ptSubject, true);
        if (!clipFirst) clipper.AddPath(clip, ptClip, true);
        TPaths solution;
        EXPECT_TRUE(clipper.Execute(ctXor, solution, pftNonZero));
        return solution;
    };
    TPaths expected;
    {
        TClipper alone;
        expected = run(alone, false);
    }
    ASSERT_GT(expected.size(), 10u);
    const auto work = [&](int rounds) {
        bool same = true;
        for (int i = 0; i < rounds; ++i) {
            TClipper first;
            TClipper second;
            same = run(first, i % 2 == 0) == expected && same;
            same = run(second, i % 2 == 1) == expected && same;
            // A clipper cleared and used again takes its own blocks anew.
            second.Clear();
            same = run(second, true) == expected && same;
        }
        return same;
    };
    std::vector<char> same(4, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < same.size(); ++t) {
        threads.emplace_back([&, t] {
            thread_local TClipper endsWithTheThread;
            const bool lastSame = run(endsWithTheThread, true) == expected;
            same[t] = static_cast<char>(work(3) && lastSame);
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t t = 0; t < same.size(); ++t) EXPECT_TRUE(same[t]) << "thread " << t;
    EXPECT_TRUE(work(2));
}

// With the range raised beyond what the engine's coordinate differences can hold, a run fails inside: Execute
// answers False and leaves no partial result behind, in a tree that held an earlier result too. Each path fits
// by itself; only the ring of their union is too wide.
TEST(Clipper, AFailedRunLeavesAnEmptyResult) {
    struct TRangeGuard {
        std::int64_t Saved = HiRange;
        ~TRangeGuard() { HiRange = Saved; }
    } guard;
    TClipper earlier;
    earlier.AddPath(Rect(0, 0, 10, 10), ptSubject, true);
    TPolyTree tree;
    ASSERT_TRUE(earlier.Execute(ctUnion, tree, pftNonZero));
    ASSERT_EQ(tree.Total(), 1);

    HiRange = std::numeric_limits<std::int64_t>::max();
    const std::int64_t far = 5'000'000'000'000'000'000;
    TClipper clipper;
    ASSERT_TRUE(clipper.AddPath(Rect(-far, 0, 1000, 1000), ptSubject, true));
    ASSERT_TRUE(clipper.AddPath(Rect(0, 0, far, 1000), ptSubject, true));
    EXPECT_FALSE(clipper.Execute(ctUnion, tree, pftNonZero));
    EXPECT_EQ(tree.ChildCount(), 0);
    EXPECT_EQ(tree.Total(), 0);
    TPaths solution{Rect(0, 0, 1, 1)};
    EXPECT_FALSE(clipper.Execute(ctUnion, solution, pftNonZero));
    EXPECT_TRUE(solution.empty());

    // The same clipper, cleared and given ordinary paths, runs normally again.
    clipper.Clear();
    clipper.AddPath(Rect(0, 0, 10, 10), ptSubject, true);
    EXPECT_TRUE(clipper.Execute(ctUnion, solution, pftNonZero));
    EXPECT_EQ(TotalArea(solution), 100);
}

// A run starts from an empty scanbeam queue, whatever an earlier run left in it.
TEST(Clipper, EveryRunStartsFromEmptyScanbeams) {
    struct TProbe : TClipper {
        void LeaveScanbeam(std::int64_t y) { InsertScanbeam(y); }
        std::vector<std::int64_t> HeightsOfNextRun() {
            Reset();
            std::vector<std::int64_t> heights;
            std::int64_t y = 0;
            while (PopScanbeam(y)) heights.push_back(y);
            return heights;
        }
    } probe;
    probe.AddPath(Rect(0, 0, 10, 10), ptSubject, true);
    probe.AddPath(Rect(0, 20, 10, 40), ptSubject, true);
    probe.LeaveScanbeam(99);
    probe.LeaveScanbeam(40);
    EXPECT_EQ(probe.HeightsOfNextRun(), (std::vector<std::int64_t>{40, 10}));
}

// The scanbeam queue gives each height once, the largest first, as a set does: through its sorted form, the
// heap of up to thousands of heights with repeats, and the changes between the two.
TEST(Clipper, ScanbeamQueuePopsLikeASet) {
    struct TProbe : TClipper {
        void Start() { Reset(); }
        void Insert(std::int64_t y) { InsertScanbeam(y); }
        bool Pop(std::int64_t& y) { return PopScanbeam(y); }
    } probe;
    probe.Start();
    std::set<std::int64_t> expected;
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    const auto next = [&state](std::uint64_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 33) % bound;
    };
    for (int round = 0; round < 20000; ++round) {
        // Phases of growth and of draining, so that the queue passes its size bounds both ways.
        const bool growing = (round / 2000) % 2 == 0;
        if (next(4) != 0 && (growing || next(3) == 0)) {
            const auto y = static_cast<std::int64_t>(next(round % 3 == 0 ? 50 : 100000)) - 500;
            probe.Insert(y);
            expected.insert(y);
        } else {
            std::int64_t y = 0;
            ASSERT_EQ(probe.Pop(y), !expected.empty());
            if (expected.empty()) continue;
            ASSERT_EQ(y, *expected.rbegin()) << "round " << round;
            expected.erase(std::prev(expected.end()));
        }
    }
}


// Open paths take no part in the closed result: a strict run gave the square's horizontals a vertex where
// an open line crossed them, (50,0) and (50,100), and kept them as collinear points.
TEST(Clipper, OpenPathsLeaveNoVertexOnClosedHorizontals) {
    const TPath square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const TPath frame{{-20, -20}, {200, -20}, {200, 200}, {-20, 200}};
    const TPath line{{50, -10}, {50, 110}};
    const TPath peak{{30, -10}, {40, 0}, {50, -10}};  // an open maximum at the height of the bottom side
    const auto closedRings = [&](bool strict, TClipType clipType, bool withOpen) {
        TClipper clipper;
        clipper.SetStrictlySimple(strict);
        clipper.AddPath(square, ptSubject, true);
        clipper.AddPath(frame, ptClip, true);
        if (withOpen) {
            clipper.AddPath(line, ptSubject, false);
            clipper.AddPath(peak, ptSubject, false);
        }
        TPolyTree tree;
        EXPECT_TRUE(clipper.Execute(clipType, tree, pftNonZero));
        std::vector<TPath> rings;
        for (const auto& node : tree.AllNodes())
            if (!node->IsOpen()) rings.push_back(node->Contour());
        return rings;
    };
    for (const bool strict : {false, true}) {
        for (const TClipType clipType : {ctIntersection, ctUnion, ctDifference, ctXor}) {
            SCOPED_TRACE(::testing::Message() << "strict " << strict << ", operation " << static_cast<int>(clipType));
            EXPECT_EQ(closedRings(strict, clipType, true), closedRings(strict, clipType, false));
        }
    }
}

}  // namespace
}  // namespace vornalgo
