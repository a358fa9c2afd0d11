/*
 * Tests how TSplitTool cuts a closed polygon into pieces along chords, to a depth set by the
 * level. SplitPoly returns the piece count, and the tests then read the pieces from FPoly and the
 * chords from FSplitLine. Two random sources are kept apart: a local std::mt19937_64 shapes the
 * polygons, while the shared TRandom state steers the cuts, so a test that needs repeatable cuts
 * seeds TRandom right before splitting. The last test checks the geometry independently with a
 * clipper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "tests/support/FuzzRounds.h"
#include "vornalgo/algorithms/NestOptimizeAlgo/SplitTool.h"
#include "vornalgo/algorithms/clipping/CheckedExecute.h"
#include "vornalgo/algorithms/clipping/Paths.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {
namespace {

// A closed polygon of `points` points (the last repeating the first), star-shaped about the origin, with radii
// drawn between 60 % and 100 % of 100 units; counter-clockwise unless `clockwise`.
TVPolyline2D StarPolygon(int points, std::mt19937_64& random, bool clockwise = false) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    TVPolyline2D polygon;
    for (int i = 0; i + 1 < points; ++i) {
        // The jitter stays under half a step, so neighbouring angles are at least half a step
        // apart and the last stays below a full turn.
        const double angle = 2.0 * std::numbers::pi * (i + 0.5 * unit(random)) / (points - 1);
        const double radius = 100.0 * (0.6 + 0.4 * unit(random));
        polygon.Add({radius * std::cos(angle), radius * std::sin(angle)});
    }
    polygon.Add(polygon.First());
    if (clockwise) polygon.Reverse();
    return polygon;
}

// The point count includes the closing repeat, so 101 points give 100 edges. Being convex, the
// polygon contains any chord between two of its boundary points.
TVPolyline2D RegularPolygon(int points) {
    TVPolyline2D polygon;
    for (int i = 0; i + 1 < points; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / (points - 1);
        polygon.Add({50.0 * std::cos(angle), 50.0 * std::sin(angle)});
    }
    polygon.Add(polygon.First());
    return polygon;
}

TEST(SplitTool, LevelsAndSizes) {
    struct TCase {
        int Points;
        int Level;
        bool Clockwise;
        int Pieces;
    };
    const TCase cases[] = {
        {99, 3, false, 1},  // too small to split at all
        {200, 0, false, 1},
        {200, 1, false, 2},
        {200, 1, true, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Points * 10 + c.Level);
        // Seeded for each case, so its cuts do not depend on what earlier cases drew.
        TRandom::SetSeed(TRandom::kDefaultSeed);
        std::mt19937_64 random(c.Points);
        const TVPolyline2D polygon = StarPolygon(c.Points, random, c.Clockwise);
        TSplitTool tool;
        EXPECT_EQ(tool.SplitPoly(polygon, static_cast<std::uint8_t>(c.Level)), c.Pieces);
        ASSERT_EQ(tool.FPoly().Count(), c.Pieces);
        // Each cut adds one chord and one piece, so an unsplit polygon has no chord.
        EXPECT_EQ(tool.FSplitLine().Count(), c.Pieces - 1);
        if (c.Pieces == 1) {
            EXPECT_TRUE(tool.FPoly()[0].IsEqualTo(polygon, 0.0));
        }
        for (const TVPolyline2D* piece : tool.FPoly()) {
            EXPECT_EQ(piece->IsClockwise(), c.Clockwise);
            EXPECT_TRUE(piece->IsClosed(0.0));
        }
    }
}

TEST(SplitTool, ChordNearlyHalvesAConvexPolygon) {
    // 100 edges: the search stops at a chord with more than 45 edges on either side.
    TRandom::SetSeed(TRandom::kDefaultSeed);
    TSplitTool tool;
    ASSERT_EQ(tool.SplitPoly(RegularPolygon(101), 1), 2);
    // More than 45 edges means at least 46, so a piece must hold 49 points or more.
    for (const TVPolyline2D* piece : tool.FPoly()) EXPECT_GE(piece->Count(), 46 + 3);
}

TEST(SplitTool, SameGeneratorStateSamePieces) {
    std::mt19937_64 random(7);
    const TVPolyline2D polygon = StarPolygon(500, random);
    TSplitTool first, second;
    TRandom::SetSeed(99);
    first.SplitPoly(polygon, 4);
    // The first split advanced the shared generator, so it is set back before the second.
    TRandom::SetSeed(99);
    second.SplitPoly(polygon, 4);
    ASSERT_EQ(first.FPoly().Count(), second.FPoly().Count());
    for (int i = 0; i < first.FPoly().Count(); ++i) EXPECT_TRUE(first.FPoly()[i].IsEqualTo(second.FPoly()[i], 0.0));
}

TEST(SplitTool, PolygonWithoutCrossingStaysWhole) {
    // 200 times the same point: no probe crosses an edge in a single point, so no chord is found, and the
    // polygon is not cut along an end left from nowhere (the origin).
    TVPolyline2D collapsed;
    // A 200-point star does split at level 1, so size alone does not keep this one whole.
    for (int i = 0; i < 200; ++i) collapsed.Add({7.0, 3.0});
    TRandom::SetSeed(TRandom::kDefaultSeed);
    TSplitTool tool;
    EXPECT_EQ(tool.SplitPoly(collapsed, 3), 1);
    ASSERT_EQ(tool.FPoly().Count(), 1);
    EXPECT_TRUE(tool.FPoly()[0].IsEqualTo(collapsed, 0.0));
    EXPECT_EQ(tool.FSplitLine().Count(), 0);
}

TEST(SplitTool, NonFiniteCoordinateThrowsAndAddsNothing) {
    std::mt19937_64 random(3);
    TVPolyline2D polygon = StarPolygon(200, random);
    polygon[50] = {std::nan(""), 0.0};
    TSplitTool tool;
    EXPECT_THROW(tool.SplitPoly(polygon, 2), EParamError);
    EXPECT_EQ(tool.FPoly().Count(), 0);
    // NaN never equals itself, so isnan is the way to see that the input kept its bad point.
    EXPECT_TRUE(std::isnan(polygon[50].X));
}

// The pieces tile the polygon: their areas add up to its area, and their union covers exactly it.
TEST(SplitTool, PiecesTileThePolygon) {
    constexpr double kScale = 1e6;
    std::mt19937_64 random(21);
    const int rounds = testing::FuzzRounds(30);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const int points = 100 + static_cast<int>(random() % 900);
        const bool clockwise = random() % 2 == 0;
        const auto level = static_cast<std::uint8_t>(1 + random() % 6);
        const TVPolyline2D polygon = StarPolygon(points, random, clockwise);
        TSplitTool tool;
        // Every fifth round passes 255, deep enough that piece size ends the splitting; those
        // rounds also check that each piece is below kMinPiecePoints.
        const int pieces = tool.SplitPoly(polygon, round % 5 == 0 ? 255 : level);
        ASSERT_EQ(pieces, tool.FPoly().Count());
        EXPECT_GT(pieces, 1);
        double pieceArea = 0.0;
        TClipper clipper;
        clipper.AddPath(polygon.ToPath(kScale), ptClip, true);
        for (const TVPolyline2D* piece : tool.FPoly()) {
            EXPECT_EQ(piece->IsClockwise(), clockwise);
            if (round % 5 == 0) {
                EXPECT_LT(piece->Count(), TSplitTool::kMinPiecePoints);
            }
            pieceArea += piece->Area();
            clipper.AddPath(piece->ToPath(kScale), ptSubject, true);
        }
        // Catches pieces that overlap, which the XOR below would miss because the non-zero rule
        // merges overlapping subjects of one sense.
        EXPECT_NEAR(pieceArea, polygon.Area(), 1e-9 * std::abs(polygon.Area()));
        TPaths difference;
        // What remains is covered by the polygon or by the pieces but not by both: a gap or an
        // overhang.
        ExecuteClipper(clipper, ctXor, difference, pftNonZero, "SplitToolTests");
        double differenceArea = 0.0;
        for (const TPath& path : difference) differenceArea += std::abs(Area(path));
        // Areas grow with the square of the scale, hence the two divisions. Rounding to the
        // integer grid can leave slivers, so a small remainder is allowed.
        EXPECT_LT(differenceArea / kScale / kScale, 1e-6 * std::abs(polygon.Area()));
    }
}

}  // namespace
}  // namespace vornalgo
