// Path clean-up, simplification, Minkowski operations and the release of path collections.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "ClipTestShapes.h"
#include "vornalgo/algorithms/clipping.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::Rect;
using testing::TotalArea;

TEST(CleanPolygon, RemovesNearPointsSpikesAndNearCollinearVertices) {
    struct Case {
        const char* name;
        TPath poly;
        double distance;
        TPath expected;
    };
    const TPath square = Rect(0, 0, 100, 100);
    for (const Case& c : {
             // Distance 1.415: D = 2, so points whose coordinates differ by at most 1 merge.
             Case{"near point", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {1, 1}}, 1.415,
                  {{1, 1}, {100, 0}, {100, 100}, {0, 100}}},
             Case{"near the line", {{0, 0}, {50, 1}, {100, 0}, {100, 100}, {0, 100}}, 1.415, square},
             Case{"off the line", {{0, 0}, {50, -2}, {100, 0}, {100, 100}, {0, 100}}, 1.415,
                  {{0, 0}, {50, -2}, {100, 0}, {100, 100}, {0, 100}}},
             // A spike: the tip lies beyond both neighbours, and is measured against their line.
             Case{"spike", {{0, 0}, {100, 0}, {200, 1}, {100, 0}, {100, 100}, {0, 100}}, 1.415, square},
             // Below about 0.7071 (D = 0) only repeats go; an exactly collinear vertex stays.
             Case{"repeat and collinear", {{0, 0}, {50, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}}, 0.5,
                  {{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}}},
             Case{"tight triangle", {{0, 0}, {1, 0}, {0, 1}}, 1.415, {}},
             Case{"flat triangle", {{0, 0}, {100, 0}, {50, 1}}, 1.415, {}},
             Case{"two points", {{0, 0}, {100, 0}}, 0, {}},
             Case{"empty", {}, 1, {}},
         }) {
        EXPECT_EQ(CleanPolygon(c.poly, c.distance), c.expected) << c.name;
    }
    // A huge distance merges everything; with a NaN one no test holds.
    EXPECT_TRUE(CleanPolygon(square, 1e300).empty());
    EXPECT_EQ(CleanPolygon(square, std::numeric_limits<double>::quiet_NaN()), square);
}

TEST(CleanPolygon, ManyPathsKeepTheirPlaces) {
    const TPaths cleaned = CleanPolygons({Rect(0, 0, 10, 10), {{0, 0}, {1, 1}, {1, 0}}, {}, Rect(5, 5, 8, 8)}, 1.415);
    ASSERT_EQ(cleaned.size(), 4u);
    EXPECT_EQ(cleaned[0], Rect(0, 0, 10, 10));
    EXPECT_TRUE(cleaned[1].empty());
    EXPECT_TRUE(cleaned[2].empty());
    EXPECT_EQ(cleaned[3], Rect(5, 5, 8, 8));
}

TEST(CleanPolygonEx, OnePassAgainstTheLineThroughTheNextTwo) {
    const TPath square = Rect(0, 0, 10, 10);
    EXPECT_EQ(CleanPolygonEx(square, 1), square);
    // Vertex 0 lies on the line through (5, 0) and (10, 0): (5, 0) goes and the pass goes on at (10, 0).
    EXPECT_EQ(CleanPolygonEx({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 1), square);
    // Measured at input positions and without a minimum size: a flat triangle keeps one vertex.
    EXPECT_EQ(CleanPolygonEx({{0, 0}, {100, 0}, {50, 1}}, 2), (TPath{{50, 1}}));
    // A repeated pair makes the line a point: the first of the pair goes when the vertex before lies near it.
    EXPECT_EQ(CleanPolygonEx({{0, 0}, {1, 0}, {1, 0}, {50, 50}, {100, -10}}, 1.415),
              (TPath{{0, 0}, {1, 0}, {50, 50}, {100, -10}}));
    EXPECT_TRUE(CleanPolygonEx({}, 1).empty());
}

TEST(SimplifyPolygon, FigureEightSplitsIntoTwoTriangles) {
    const TPath figureEight{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    for (TPolyFillType fillType : {pftNonZero, pftEvenOdd}) {
        const TPaths solution = SimplifyPolygon(figureEight, fillType);
        ASSERT_EQ(solution.size(), 2u);
        for (const TPath& ring : solution) {
            EXPECT_EQ(ring.size(), 3u);
            EXPECT_EQ(Area(ring), 25);
        }
    }
    EXPECT_TRUE(SimplifyPolygon({{0, 0}, {10, 0}, {0, 0}}, pftNonZero).empty());
    // Strictly simple: two squares touching at a corner stay two rings.
    const TPaths touching = SimplifyPolygons({Rect(0, 0, 10, 10), Rect(10, 10, 20, 20)}, pftNonZero);
    EXPECT_EQ(touching.size(), 2u);
    EXPECT_EQ(TotalArea(touching), 200);
    EXPECT_THROW((void)SimplifyPolygon(Rect(0, 0, HiRange, std::numeric_limits<std::int64_t>::max()), pftNonZero),
                 Exception);
}

// A vertex on one of the ring's own edges is a touch as much as a vertex passed twice: the ring is cut there into
// two triangles that share it, under either fill rule.
TEST(SimplifyPolygon, RingIsCutWhereAVertexLiesOnItsOwnEdge) {
    const TPath poly{{0, 0}, {1000000, 1000000}, {200000, 800000}, {500000, 500000}, {0, 800000}};
    for (TPolyFillType fillType : {pftNonZero, pftEvenOdd}) {
        const TPaths solution = SimplifyPolygon(poly, fillType);
        ASSERT_EQ(solution.size(), 2u);
        std::vector<double> areas;
        for (const TPath& ring : solution) {
            EXPECT_EQ(ring.size(), 3u);
            EXPECT_NE(std::find(ring.begin(), ring.end(), TIntPoint{500000, 500000}), ring.end());
            areas.push_back(Area(ring));
        }
        std::sort(areas.begin(), areas.end());
        EXPECT_EQ(areas, (std::vector<double>{1.5e11, 2e11}));
    }
}

TEST(Minkowski, SumsAndDifferencesOfSquares) {
    const TPath pattern = Rect(-1, -1, 1, 1);
    const TPath square = Rect(0, 0, 10, 10);
    // Along an open line the pattern sweeps a rectangle; around a closed path a band, whose interior only
    // the multi-path form adds.
    EXPECT_EQ(TotalArea(MinkowskiSum(pattern, TPath{{0, 0}, {10, 0}}, false)), 24);
    const TPaths band = MinkowskiSum(pattern, square, true);
    EXPECT_EQ(TotalArea(band), 144 - 64);
    EXPECT_EQ(band.size(), 2u);
    EXPECT_EQ(TotalArea(MinkowskiSum(pattern, TPaths{square}, pftNonZero, true)), 144);
    EXPECT_EQ(TotalArea(MinkowskiSum(pattern, TPaths{square, Rect(20, 0, 30, 10)}, pftNonZero, true)), 288);
    // The difference sweeps square - pattern: the band of (-2, -2) - (10, 10) less (0, 0) - (8, 8).
    const TPaths difference = MinkowskiDiff(Rect(0, 0, 2, 2), square);
    EXPECT_EQ(TotalArea(difference), 144 - 64);
    EXPECT_EQ(GetBounds(difference), (TIntRect{-2, -2, 10, 10}));

    EXPECT_TRUE(MinkowskiSum({}, TPaths{square}, pftNonZero, true).empty());
    EXPECT_TRUE(MinkowskiSum(pattern, TPath{{5, 5}}, false).empty());
    EXPECT_TRUE(MinkowskiSum(pattern, TPath{}, true).empty());
    const std::int64_t big = std::numeric_limits<std::int64_t>::max();
    EXPECT_THROW((void)MinkowskiSum(pattern, TPath{{big, 0}, {big, 10}}, false), EIntOverflow);
}

TEST(FreePaths, EmptiesThePathsAndOptionallyTheCollection) {
    TPaths paths{Rect(0, 0, 1, 1), {}, {{1, 2}}};
    FreePaths(paths);
    ASSERT_EQ(paths.size(), 3u);
    for (const TPath& path : paths) EXPECT_TRUE(path.empty());
    FreeAllPaths(paths);
    EXPECT_TRUE(paths.empty());
}

}  // namespace
}  // namespace vornalgo
