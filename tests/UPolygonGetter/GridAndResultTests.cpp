/*
 * Checks how drawing coordinates become integer grid values, how GetParts answers refused, extreme
 * and ordinary drawings, and how the part types it returns behave. A grid value is the coordinate
 * times 1000, rounded up, and GetParts refuses coordinates that have none. Two of the grid tests
 * draw random input from a fixed seed and compare with an exact answer computed beside it. Several
 * GetParts tests keep a reference to a polyline, or the address of the old result, across the call
 * to see what it changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "DrawingFixtures.h"
#include "vornalgo/algorithms/UPolygonGetter.h"
#include "vornalgo/algorithms/clipping/Paths.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {
namespace {

using testing::AddEntity;
using testing::Drawing;
using testing::Polyline;

struct GridCase {
    double coordinate;
    std::int64_t grid;
};

TEST(TransToInt, RoundsToFiveDecimalsThenUpToTheThousandthOfTheExactProduct) {
    // The step up acts on the exact value of the Double, not on the decimal as written: 0.002 is
    // stored slightly above two thousandths and gives 3, 0.009 slightly below nine and gives 9. It
    // goes towards positive infinity, so 0.0012 gives 2 but -0.0012 gives -1. The five-decimal
    // rounding comes first: 0.0000049 drops to 0, while 0.0000051 becomes 0.00001 and goes up to
    // 1.
    const GridCase cases[] = {
        {0.0012, 2},        {-0.0012, -1},      {0.0015, 2},         {0.002, 3},     {-0.002, -2},
        {0.009, 9},         {1.0, 1000},        {123.456, 123457},   {0.0, 0},       {-1.0, -1000},
        {0.0000049, 0},     {0.0000051, 1},     {2147483.6475, 2147483648},           {3000000.0, 3000000000},
        {-3000000.0, -3000000000},              {1e12, 1000000000000000},
    };
    for (const GridCase& c : cases) {
        EXPECT_EQ(TransToInt(TPoint2D(c.coordinate, 0.0)).X, c.grid) << c.coordinate;
        EXPECT_EQ(TransToInt(TPoint2D(0.0, c.coordinate)).Y, c.grid) << c.coordinate;
    }
}

// The grid value by its definition, in 64-bit-mantissa arithmetic where the product with 1000 is exact: against
// it, coordinates of every magnitude the grid holds, exact thousandths and their neighbouring Doubles, and ties
// of the fifth decimal.
TEST(TransToInt, AgreesWithTheExactDefinitionOnGeneratedCoordinates) {
    // A Double has 53 mantissa bits and 1000 is 125 times 8, so the product needs at most 60 bits.
    // In plain Double arithmetic the product could itself be rounded, and its ceiling could then
    // be one off.
    static_assert(std::numeric_limits<long double>::digits >= 64, "the oracle needs an exact product");
    const auto expected = [](double coordinate) {
        const long double product = static_cast<long double>(RoundToDigits(coordinate, -5)) * 1000.0L;
        return static_cast<std::int64_t>(std::ceil(product));
    };
    std::mt19937_64 random(24);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-4, 10);
    std::uniform_int_distribution<std::int64_t> thousandths(-2000000000, 2000000000);
    std::vector<double> coordinates;
    for (int i = 0; i < 200000; ++i) {
        coordinates.push_back(unit(random) * std::pow(10.0, exponent(random)));
        const double exact = static_cast<double>(thousandths(random)) / 1000.0;
        coordinates.push_back(exact);
        coordinates.push_back(std::nextafter(exact, 1e300));
        coordinates.push_back(std::nextafter(exact, -1e300));
        coordinates.push_back((static_cast<double>(thousandths(random)) + 0.5) / 1e5);
    }
    int failures = 0;
    for (const double coordinate : coordinates) {
        if (TransToInt(TPoint2D(coordinate, -coordinate)) == TIntPoint{expected(coordinate), expected(-coordinate)}) continue;
        ADD_FAILURE() << std::hexfloat << coordinate;
        if (++failures == 10) break;
    }
}

TEST(TransToInt, RefusesWhatHasNoGridValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_THROW((void)TransToInt(TPoint2D(nan, 0.0)), EConvertError);
    EXPECT_THROW((void)TransToInt(TPoint2D(0.0, infinity)), EConvertError);
    // 1e17 is finite, but times 1000 it is 1e20, past the largest 64-bit integer of about 9.22e18.
    EXPECT_THROW((void)TransToInt(TPoint2D(1e17, 0.0)), EConvertError);
    // So does a comparison of one such point with itself.
    EXPECT_THROW((void)SameGridPoint(TPoint2D(1e17, 0.0), TPoint2D(1e17, 0.0)), EConvertError);
    EXPECT_THROW((void)SameGridPoint(TPoint2D(nan, 0.0), TPoint2D(nan, 0.0)), EConvertError);
    EXPECT_TRUE(SameGridPoint(TPoint2D(4e10, -4e10), TPoint2D(4e10, -4e10)));
}

TEST(TransToInt, GridPointsRoundTripAndKeyTheSameCell) {
    EXPECT_EQ(TransToTVPoint(TIntPoint{1500, -2}), TPoint2D(1.5, -0.002));
    // The way back is not exact for every grid value: the Double 0.002 goes to 3 in the table
    // above. These values work because their Doubles do not lie above the thousandths they stand
    // for.
    EXPECT_EQ(TransToInt(TransToTVPoint(TIntPoint{123457, -99})), (TIntPoint{123457, -99}));
    // Both pairs are 0.0003 apart. 0.0002 and 0.0005 round up to cell 1 together, while 0 stays in
    // cell 0 and 0.0003 goes to 1, so sharing a cell is not a matter of distance.
    EXPECT_TRUE(SameGridPoint(TPoint2D(0.0002, 0.0), TPoint2D(0.0005, 0.0)));
    EXPECT_FALSE(SameGridPoint(TPoint2D(0.0, 0.0), TPoint2D(0.0003, 0.0)));
}

// The face test against the exact area of the grid polygon, on rings made to sit on the edge of the answer:
// slivers and rings a few grid cells across, points on exact thousandths and their neighbouring Doubles (where
// the move to the grid is largest), rings run there and back, far from the origin and beyond the range the
// test decides from the points, each against several tolerances.
TEST(GridAreaAbove, AgreesWithTheExactGridAreaOnGeneratedRings) {
    const char* const configured = std::getenv("VORNALGO_GRID_AREA_RINGS");
    const int rings = configured != nullptr ? std::atoi(configured) : 60000;
    // The fixed seed lets a ring number from a failure message be found again. All rings draw from
    // this one generator, so an extra draw anywhere in the loop changes the rings after it.
    std::mt19937_64 random(20261230);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> pick(0, 5);
    std::uniform_int_distribution<int> corners(3, 9);
    const double offsets[] = {0.0, 0.5, 1234.5678, 1e6, 7.5e8, 2e9};
    const double scales[] = {0.0005, 0.002, 0.01, 1.0, 300.0};
    // Measured in square grid cells, as they are compared with the area of an integer path: 0.5
    // here is 5e-7 in square drawing units.
    const double tolerances[] = {1e-8, 0.5, 2.0, -0.5};
    int failures = 0;
    for (int r = 0; r < rings && failures < 10; ++r) {
        const double originX = offsets[pick(random)] * (unit(random) < 0 ? -1 : 1);
        const double originY = offsets[pick(random)];
        // pick gives 0 to 5 but there are five scales, so the remainder keeps the index in range.
        // A 5 wraps to 0, which makes the smallest scale twice as likely.
        const double scale = scales[pick(random) % 5];
        const int kind = pick(random);
        TVPolyline2D ring;
        const int count = corners(random);
        for (int i = 0; i < count; ++i) {
            double x = originX + scale * unit(random);
            double y = originY + scale * unit(random);
            if (kind == 1) {
                // A sliver: every point near one line.
                const double t = unit(random);
                // The points follow a slope of one half, and the wobble across it is at most 3e-5
                // at the largest scale. That is far below a cell of 0.001, so the grid area comes
                // almost wholly from rounding.
                x = originX + scale * t;
                y = originY + scale * 0.5 * t + 1e-7 * scale * unit(random);
            }
            if (kind == 2 || kind == 3) {
                x = std::round(x * 1000.0) / 1000.0;
                y = std::round(y * 1000.0) / 1000.0;
                if (kind == 3) {
                    x = std::nextafter(x, unit(random) < 0 ? -1e300 : 1e300);
                    y = std::nextafter(y, unit(random) < 0 ? -1e300 : 1e300);
                }
            }
            ring.Add(TPoint2D(x, y));
        }
        // Corners A, B, C become A, B, C, B, A; the turning point is not repeated. Such a ring
        // encloses nothing, so the right answer is no for the positive tolerances and yes for
        // -0.5.
        if (kind == 4)
            for (int i = count - 2; i >= 0; --i) ring.Add(ring[i]);
        if (kind == 5) {
            // A thin triangle on thousandths, each corner nudged to a neighbouring Double: its height is about
            // what the move to the grid takes away or adds.
            ring.Clear();
            const double length = scale * 10.0;
            const double height = 0.003 * unit(random);
            const TPoint2D corners3[] = {{originX, originY}, {originX + length, originY},
                                         {originX + length * (0.5 + 0.5 * unit(random)), originY + height}};
            for (const TPoint2D& corner : corners3) {
                const double x = std::round(corner.X * 1000.0) / 1000.0;
                const double y = std::round(corner.Y * 1000.0) / 1000.0;
                ring.Add(TPoint2D(std::nextafter(x, unit(random) < 0 ? -1e300 : 1e300),
                                  std::nextafter(y, unit(random) < 0 ? -1e300 : 1e300)));
            }
        }
        TPath path;
        for (const TPoint2D& point : ring) path.push_back(TransToInt(point));
        const double exact = Area(path);
        for (const double tolerance : tolerances) {
            if (GridAreaAbove(ring, tolerance) == (exact > tolerance)) continue;
            ADD_FAILURE() << "ring " << r << " (kind " << kind << "), grid area " << exact << ", tolerance "
                          << tolerance;
            ++failures;
        }
    }
}

TEST(GetParts, AnEmptyDrawingFailsAnAssertionAndLeavesPartsAlone) {
    TPointerPolyline2Ds drawing;
    auto before = std::make_unique<TPartExtends>();
    TPartExtends* const held = before.get();
    std::unique_ptr<TPartExtends> parts = std::move(before);
    try {
        TPartGetter::GetParts(drawing, parts, true, 0.5, 0.1, 0.5);
        ADD_FAILURE() << "no assertion";
    } catch (const EAssertionFailed& failure) {
        EXPECT_EQ(std::string(failure.what()).rfind("Assertion failure", 0), 0u) << failure.what();
    }
    EXPECT_EQ(parts.get(), held);
}

TEST(GetParts, ACoordinateWithoutAGridValueIsRefusedBeforeAnyPolylineIsClosed) {
    // The last value gives -9.1e18 on the grid, which a 64-bit integer would still hold, so it
    // pins a tighter limit for GetParts. 9e15 is accepted in a later test.
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(), 1e17,
                             -9.1e15}) {
        TPointerPolyline2Ds drawing;
        // The nearly closed polyline stands before the bad one. If GetParts checked and closed one
        // polyline after another, this end would already have moved to (0, 0) when the bad
        // coordinate was met, and the last check of the loop would fail.
        TVPolyline2D& nearlyClosed = AddEntity(drawing, Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 0.0005}}));
        AddEntity(drawing, Polyline({{0, 0}, {bad, 5}}));
        std::unique_ptr<TPartExtends> parts;
        EXPECT_THROW(TPartGetter::GetParts(drawing, parts, true, 0.5, 0.1, 0.5), EParamError);
        EXPECT_EQ(parts, nullptr);
        EXPECT_EQ(nearlyClosed.Last(), TPoint2D(0, 0.0005));
    }
}

TEST(GetParts, AFactorThatIsNotANumberIsRefusedBeforeAnyPolylineIsClosed) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Widths above 1e12 do not fit the offsetter's grid: they ended the call with a conversion error.
    const std::vector<std::tuple<double, double, double, std::string>> factors = {
        {nan, 0.1, 0.5, "OpenAmplifyFactor is not a number"},
        {inf, 0.1, 0.5, "OpenAmplifyFactor is not a finite number"},
        {0.5, nan, 0.5, "MinDanglingLen is not a number"},
        {0.5, 0.1, nan, "OffsetFactor is not a number"},
        {0.5, 0.1, -inf, "OffsetFactor is not a finite number"},
        {1e300, 0.1, 0.5, "OpenAmplifyFactor is out of range (above 1e12)"},
        {0.5, 0.1, 1e300, "OffsetFactor is out of range (above 1e12)"},
        {0.5, 0.1, 1.01e12, "OffsetFactor is out of range (above 1e12)"}};
    // One factor is bad in each row and the whole message is compared, so it must name that factor
    // and tell not a number, infinite and out of range apart. 1.01e12 lies just over the limit.
    for (const auto& [amplify, minDangling, offset, message] : factors) {
        TPointerPolyline2Ds drawing;
        TVPolyline2D& nearlyClosed = AddEntity(drawing, Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 0.0005}}));
        AddEntity(drawing, Polyline({{12, 0}, {15, 0}, {18, 0}}));
        std::unique_ptr<TPartExtends> parts;
        try {
            TPartGetter::GetParts(drawing, parts, true, amplify, minDangling, offset);
            ADD_FAILURE() << message;
        } catch (const EParamError& error) {
            EXPECT_EQ(std::string(error.what()), "[Error] TPartGetter.GetParts: " + message);
        }
        EXPECT_EQ(parts, nullptr);
        EXPECT_EQ(nearlyClosed.Last(), TPoint2D(0, 0.0005));
    }
    // The widest accepted width still gives its parts.
    TPointerPolyline2Ds drawing = Drawing({{{12, 0}, {15, 0}, {18, 0}}, {{12, 3}, {14, 5}, {12, 7}}});
    std::unique_ptr<TPartExtends> parts;
    TPartGetter::GetParts(drawing, parts, true, 1e12, 0.1, 1e12);
    // The two lines are three units apart, so a merge width of 1e12 makes them one part. The same
    // lines stay separate in the next test, where the width is tiny.
    EXPECT_EQ(parts->Count(), 1);
}

TEST(GetParts, FactorsOfZeroOrBelowWidenOpenGroupsByTheBandsResolution) {
    // The offsetter gives nothing for a width under its unit of 1e-6, which ended the call with an index or
    // assertion failure whenever a drawing had open groups: a hook (closed by its hull, widened for the merge)
    // and a straight three-point line (closed by a band).
    for (const double factor : {0.0, 1e-9, -1.0}) {
        SCOPED_TRACE(factor);
        TPointerPolyline2Ds drawing = Drawing({{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
                                               {{12, 0}, {15, 0}, {18, 0}},
                                               {{12, 3}, {14, 5}, {12, 7}}});
        std::unique_ptr<TPartExtends> parts;
        TPartGetter::GetParts(drawing, parts, true, factor, 0.1, factor);
        ASSERT_EQ(parts->Count(), 3);
        int bands = 0;
        int hulls = 0;
        for (const TPartExtend* part : *parts) {
            const TPartPolygon& first = (*part)[0];
            if (first.FStatus == ptNormal) continue;
            EXPECT_EQ(first.FStatus, ptDangling);
            if (first.FOutStatus == optConvex) ++hulls;
            if (first.FOutStatus != optOffset) continue;
            ++bands;
            const TVRect2D box = first.FPolygon.BoundBox();
            // The line runs from X 12 to 18 at Y 0. Widened by 1e-6 on all sides, its box reaches
            // from 11.999999 to 18.000001 and is 2e-6 high.
            EXPECT_NEAR(box.Left, 12 - 1e-6, 1e-9);
            EXPECT_NEAR(box.Right, 18 + 1e-6, 1e-9);
            EXPECT_NEAR(box.Top - box.Bottom, 2e-6, 1e-9);
        }
        EXPECT_EQ(hulls, 1);
        EXPECT_EQ(bands, 1);
    }
}

TEST(GetParts, AFailureLeavesPartsAsTheyWere) {
    TPointerPolyline2Ds drawing = Drawing({{{0, 0}, {1e17, 1}}});
    auto before = std::make_unique<TPartExtends>();
    TPartExtends* const held = before.get();
    std::unique_ptr<TPartExtends> parts = std::move(before);
    EXPECT_THROW(TPartGetter::GetParts(drawing, parts, true, 0.5, 0.1, 0.5), EParamError);
    EXPECT_EQ(parts.get(), held);
}

TEST(GetParts, TheLargestCoordinatesOnTheGridAreNoded) {
    // Two crossing lines near the edge of the supported range meet where they cross.
    TPointerPolyline2Ds drawing = Drawing({{{-9e15, -9e15}, {9e15, 9e15}}, {{-9e15, 9e15}, {9e15, -9e15}}});
    const auto graph = testing::GraphOf(drawing);
    // Four line ends and the crossing make five nodes. On the grid 9e15 is 9e18, just inside 64
    // bits, but the difference between two opposite ends, 1.8e19, no longer fits a signed 64-bit
    // integer.
    ASSERT_EQ(graph->Count(), 5);
    int crossings = 0;
    for (const auto& [key, node] : *graph) crossings += node->Count() == 4 ? 1 : 0;
    EXPECT_EQ(crossings, 1);
}

TEST(GetParts, HandsOverANewOwningListAndClosesNearlyClosedPolylinesInPlace) {
    TPointerPolyline2Ds drawing;
    TVPolyline2D& closed = AddEntity(drawing, Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 0.0005}}));
    TVPolyline2D& open = AddEntity(drawing, Polyline({{20, 0}, {30, 0}, {30, 10}, {20, 0.002}}));
    std::unique_ptr<TPartExtends> parts;
    TPartGetter::GetParts(drawing, parts, false, 0.5, 0.1, 0.5);
    ASSERT_NE(parts, nullptr);
    EXPECT_TRUE(parts->OwnsObjects());
    // The references show that GetParts changes the caller's own polylines. A gap of 0.0005 is
    // closed, so the polyline now ends on its first point. A gap of 0.002 stays, and the count of
    // 4 shows that no closing point was appended.
    EXPECT_EQ(closed.Last(), TPoint2D(0, 0));
    EXPECT_EQ(open.Last(), TPoint2D(20, 0.002));
    EXPECT_EQ(open.Count(), 4);
}

TEST(PartPolygon, AreaActualBoxAndTheTree) {
    const auto square = Polyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}});
    TPartPolygon face(*square, ptNormal, optClose);
    EXPECT_EQ(face.FPolygon.Count(), 5);
    EXPECT_FALSE(face.FIsUsed);
    EXPECT_EQ(face.FIndex, 0);
    EXPECT_DOUBLE_EQ(face.Area(), 16.0);
    EXPECT_DOUBLE_EQ(face.FArea, 16.0);
    TPartPolygon band(*square, ptDangling, optOffset);
    EXPECT_EQ(band.Area(), 0.0);

    // ActualBox comes from the pieces in FShapesInf, not from FPolygon: the face already has an
    // outline here, but no pieces, so its box is invalid.
    EXPECT_EQ(face.ActualBox(), TVRect2D::InvalidRect);
    auto pieces = std::make_unique<TVPolyline2DList>(true);
    pieces->Add(Polyline({{-1, 2}, {3, 2}}));
    pieces->Add(Polyline({{3, 2}, {3, 7}}));
    face.FShapesInf.Add(testing::EntityKey(0), std::move(pieces));
    // The rectangle is written top, left, bottom, right: the two pieces span Y from 2 to 7 and X
    // from -1 to 3.
    EXPECT_EQ(face.ActualBox(), (TVRect2D{7, -1, 2, 3}));
    face.DoConnect();
    EXPECT_EQ(face.FShapesInf[testing::EntityKey(0)].Count(), 1);

    // The list must not own its items, because face and band are local objects that are destroyed
    // at the end of the test.
    TPartPolygons polygons(false);
    polygons.Add(face);
    polygons.Add(band);
    const auto tree = polygons.CreateARtree();
    // The search box starts at X 3.5, inside the square but to the right of the pieces, which end
    // at 3. Finding both polygons shows that the tree holds the boxes of the outlines, not the
    // actual boxes.
    EXPECT_EQ(tree->Search(TVRect2D{5, 3.5, 3.5, 5}, 1e-6).Count(), 2);
    EXPECT_EQ(tree->Search(TVRect2D{5, 4.1, 3.5, 5}, 1e-6).Count(), 0);
}

TEST(PartExtend, StartsNormalWithAnEmptyOutlineAndStatusBitsInOrder) {
    const TPartExtend part;
    EXPECT_EQ(part.FStatus, TPartStatus{pstPartNormal});
    EXPECT_TRUE(part.OwnsObjects());
    EXPECT_FALSE(part.FOutPartPolygons.OwnsObjects());
    EXPECT_TRUE(part.FOutPolygon.IsEmpty());
    // 0x401 is bits 0 and 10, so a status inserted between these two in the enumeration would
    // change the value and fail here.
    EXPECT_EQ(TPartStatus({pstPartNormal, PstPartForceSet}).Bits(), 0x401u);
    EXPECT_EQ(MinPolyRelationTol, 5e-05);
}

}  // namespace
}  // namespace vornalgo
