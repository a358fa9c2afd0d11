/*
 * Checks TLine2D from its memory layout and projections up to segment intersection and the
 * crossing of infinite lines. Intersect is tested twice: a named table pins the tolerance and
 * degenerate cases by hand, then 40000 random integer segment pairs are compared with
 * ExactIntersection, which decides the hit count in 64-bit integers and goes to double just for
 * the resulting points. Both tests hold Intersect to one contract: it returns the number of hits,
 * and two hits come in order along the segment it is called on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "vornalgo/platform/Line2D.h"

namespace vornalgo {
namespace {

TEST(Line2D, RecordHoldsTheEndFirstAndConstructorsTakeTheStartFirst) {
    // EndPoint sits at offset 0 although arguments are given start first, so raw memory order and
    // constructor order are opposite.
    static_assert(offsetof(TLine2D, EndPoint) == 0 && offsetof(TLine2D, StartPoint) == sizeof(TPoint2D));
    const TLine2D line = Line2D({1, 2}, {4, 6});
    EXPECT_EQ(line.StartPoint, TPoint2D(1, 2));
    EXPECT_EQ(line.EndPoint, TPoint2D(4, 6));
    EXPECT_EQ(line.GetDirection(), TPoint2D(3, 4));
    EXPECT_EQ(line.Length(), 5.0);
    EXPECT_EQ(line.EvalPoint(0.0), line.StartPoint);
    EXPECT_EQ(line.PointAt(1.0), line.EndPoint);
    EXPECT_EQ(line.GetBoundBox(), TRect2D(1, 2, 4, 6));
    TLine2D reversed = line;
    reversed.ReverseParam();
    EXPECT_EQ(reversed, TLine2D({4, 6}, {1, 2}));
    EXPECT_NEAR(TLine2D({0, 0}, {-1, -1}).Angle(), 1.25 * kPi, 1e-15);
}

TEST(Line2D, ParametersProjectionsAndDistances) {
    const TLine2D line({0, 0}, {4, 0});
    // The projection is (6*4 + 3*0) / 4^2 = 1.5; a value above 1 means the foot lies beyond the
    // end.
    EXPECT_EQ(line.ParamOfPoint({6, 3}), 1.5);  // not clamped
    // A zero-length line has no direction to project on, so the parameter is defined as 0 instead
    // of 0/0.
    EXPECT_EQ(TLine2D({1, 1}, {1, 1}).ParamOfPoint({6, 3}), 0.0);
    EXPECT_EQ(line.DistanceDirect({2, -3}), 3.0);
    EXPECT_EQ(line.DistanceDirect({7, 4}), 5.0);  // beyond the end: to the end point
    EXPECT_EQ(TLine2D({0, 0}, {2, 1}).PointAtX(6), TPoint2D(6, 3));
    EXPECT_EQ(TLine2D({0, 0}, {2, 1}).PointAtY(-1), TPoint2D(-2, -1));
    // Where the line has no point at the asked coordinate, the start point comes back.
    EXPECT_EQ(TLine2D({5, 0}, {5, 9}).PointAtX(1), TPoint2D(5, 0));  // vertical: no such point
    EXPECT_EQ(line.PointAtY(2), TPoint2D(0, 0));                      // horizontal
    double param = -1.0;
    // The point lies 5e-7 past the end, within the 1e-6 of DefTol, and the reported parameter is
    // pulled back to exactly 1 instead of 1 + 1.25e-7.
    EXPECT_TRUE(line.IsOn({4 + 5e-7, 0}, DefTol, param));
    EXPECT_EQ(param, 1.0);
    EXPECT_FALSE(line.IsOn({2, 2e-6}, DefTol, param));
    EXPECT_TRUE(line.IsOn({2, 2e-6}, TGeTolerance(1e-5, 1e-6)));
}

// One row of the Intersect table: a is the segment the method is called on, so Param1 runs along a
// and Param2 along b. ip1 has meaning from count 1 on, ip2 just for count 2.
struct NamedCase {
    const char* name;
    TLine2D a, b;
    int count;
    TIntersectPoint2D ip1, ip2;
};

TEST(Line2D, IntersectCountsCrossingsTouchesAndOverlaps) {
    // Hits are ordered along a, whatever the direction of b. In "collinear against the direction"
    // a runs from x = 4 to 0, so x = 3 comes first with Param1 = (4-3)/4 = 0.25 and Param2 =
    // (3-1)/2 = 1. An overlap shorter than the tolerance collapses to one hit. In "short one along
    // a long one" the start of a projects onto b at 5e-13 / 4 = 1.25e-13.
    const NamedCase cases[] = {
        {"cross", {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, 1, {0.5, 0.5, {1, 1}}, {}},
        {"T junction", {{0, 0}, {2, 0}}, {{1, 0}, {1, 1}}, 1, {0.5, 0, {1, 0}}, {}},
        {"end to end", {{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, 1, {1, 0, {1, 0}}, {}},
        {"end within tolerance", {{0, 0}, {1, 0}}, {{1 + 5e-7, 1e-7}, {1.5, 1}}, 1, {1, 0, {1, 0}}, {}},
        {"end beyond tolerance", {{0, 0}, {1, 0}}, {{1 + 2e-6, 1e-7}, {1.5, 1}}, 0, {}, {}},
        {"parallel apart", {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, 0, {}, {}},
        {"collinear overlap", {{0, 0}, {4, 0}}, {{3, 0}, {1, 0}}, 2, {0.25, 1, {1, 0}}, {0.75, 0, {3, 0}}},
        {"collinear inside the other", {{1, 0}, {2, 0}}, {{0, 0}, {4, 0}}, 2, {0, 0.25, {1, 0}}, {1, 0.5, {2, 0}}},
        {"collinear against the direction", {{4, 0}, {0, 0}}, {{1, 0}, {3, 0}}, 2, {0.25, 1, {3, 0}}, {0.75, 0, {1, 0}}},
        {"collinear end to end", {{0, 0}, {1, 0}}, {{1, 0}, {3, 0}}, 1, {1, 0, {1, 0}}, {}},
        {"collinear gap within tolerance", {{0, 0}, {1, 0}}, {{1 + 5e-7, 0}, {3, 0}}, 1, {1, 0, {1, 0}}, {}},
        {"collinear overlap shorter than tolerance", {{0, 0}, {1, 0}}, {{1 - 5e-7, 0}, {3, 0}}, 1, {1, 5e-7 / (2 + 5e-7), {1, 0}}, {}},
        {"collinear apart", {{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}, 0, {}, {}},
        {"collinear within tolerance", {{0, 0}, {10, 0}}, {{5, 5e-7}, {15, -5e-7}}, 2, {0.5, 0, {5, 5e-7}}, {1, 0.5, {10, 0}}},
        {"short one along a long one", {{0, 0}, {1000, 0}}, {{0, -5e-7}, {2, 5e-7}}, 2, {0, 1.25e-13, {0, 0}}, {0.002, 1, {2, 5e-7}}},
        {"short crossing within tolerance", {{0, 0}, {10, 0}}, {{5, -1e-6}, {5, 1e-6}}, 1, {0.5, 0.5, {5, 0}}, {}},
        {"point on segment", {{0.5, 0}, {0.5, 0}}, {{0, 0}, {1, 0}}, 1, {0, 0.5, {0.5, 0}}, {}},
        {"point off segment", {{0.5, 1}, {0.5, 1}}, {{0, 0}, {1, 0}}, 0, {}, {}},
    };
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The value -9 lies outside the parameter range 0 to 1 and outside the table's
        // coordinates, so an output that was not written can be recognised below.
        TIntersectPoint2D ip1{-9, -9, {-9, -9}};
        TIntersectPoint2D ip2 = ip1;
        ASSERT_EQ(c.a.Intersect(c.b, ip1, ip2), c.count);
        if (c.count >= 1) {
            EXPECT_NEAR(ip1.Param1, c.ip1.Param1, 1e-12);
            EXPECT_NEAR(ip1.Param2, c.ip1.Param2, 1e-12);
            // Points are compared exactly while parameters get 1e-12, so a hit near a segment end
            // must return one of the given end points, not a recomputed neighbour.
            EXPECT_EQ(ip1.Point, c.ip1.Point);
        } else {
            EXPECT_EQ(ip1.Param1, -9.0);  // untouched
        }
        if (c.count == 2) {
            EXPECT_NEAR(ip2.Param1, c.ip2.Param1, 1e-12);
            EXPECT_NEAR(ip2.Param2, c.ip2.Param2, 1e-12);
            EXPECT_EQ(ip2.Point, c.ip2.Point);
        } else {
            EXPECT_EQ(ip2.Param1, -9.0);
        }
        TPoint2D first(-9, -9);
        // The overload with a single point must agree with the full one on the count, and its
        // point must be the first hit.
        EXPECT_EQ(c.a.Intersect(c.b, first), c.count);
        if (c.count > 0) { EXPECT_EQ(first, ip1.Point); }
    }
}

// Exact answer for integer segments: orientations and interval overlaps in 64-bit integers.
struct IntPoint {
    std::int64_t X, Y;
    bool operator==(const IntPoint&) const = default;
};

// Twice the signed area of triangle a, b, c: positive when c lies left of a to b, zero when the
// three are collinear. For (0,0), (1,0), (0,1) it is 1*1 - 0*0 = 1.
std::int64_t Orient(IntPoint a, IntPoint b, IntPoint c) { return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X); }

// Collinearity alone would accept points on the line beyond the ends; the bounding box test cuts
// those off. Both ends count as on the segment.
bool OnSegment(IntPoint p, IntPoint a, IntPoint b) {
    return Orient(a, b, p) == 0 && std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
           p.Y <= std::max(a.Y, b.Y);
}

TPoint2D ToPoint(IntPoint p) { return {static_cast<double>(p.X), static_cast<double>(p.Y)}; }

struct Exact {
    int Count = 0;
    TPoint2D First, Second;  // in order along the first segment
};

// Points are handled first, because a zero-length segment makes its orientations zero and would
// fall into the collinear branch, where a without a direction gives the same key to all positions.
Exact ExactIntersection(IntPoint a0, IntPoint a1, IntPoint b0, IntPoint b1) {
    const bool aPoint = a0 == a1;
    const bool bPoint = b0 == b1;
    if (aPoint && bPoint) return a0 == b0 ? Exact{1, ToPoint(a0), {}} : Exact{};
    if (aPoint) return OnSegment(a0, b0, b1) ? Exact{1, ToPoint(a0), {}} : Exact{};
    if (bPoint) return OnSegment(b0, a0, a1) ? Exact{1, ToPoint(b0), {}} : Exact{};
    const std::int64_t o1 = Orient(a0, a1, b0), o2 = Orient(a0, a1, b1);
    const std::int64_t o3 = Orient(b0, b1, a0), o4 = Orient(b0, b1, a1);
    if (o1 == 0 && o2 == 0) {
        // One line: compare positions along A's direction, exactly.
        const auto key = [&](IntPoint p) { return (p.X - a0.X) * (a1.X - a0.X) + (p.Y - a0.Y) * (a1.Y - a0.Y); };
        // key(a0) is 0 and key(a1) is the squared length of A, so A covers the keys from 0 to
        // aHigh.
        const std::int64_t aHigh = key(a1);
        IntPoint bLow = b0, bHigh = b1;
        if (key(bLow) > key(bHigh)) std::swap(bLow, bHigh);
        // The overlap runs from the later start to the earlier end. For A from (0,0) to (4,0) and
        // B from (3,0) to (1,0), B is swapped to keys 4 and 12, both within 0 to 16, giving (1,0)
        // and (3,0). Equal keys are a touch in one point; low above high is a gap.
        const IntPoint low = key(bLow) > 0 ? bLow : a0;
        const IntPoint high = key(bHigh) < aHigh ? bHigh : a1;
        if (key(low) < key(high)) return {2, ToPoint(low), ToPoint(high)};
        if (key(low) == key(high)) return {1, ToPoint(low), {}};
        return {};
    }
    // An orientation of 0 is a touch and must pass, hence the strict signs. Parallel lines that
    // are apart have o1 == o2 != 0 and leave here, so the denominator below, which equals o2 - o1,
    // cannot be zero.
    if ((o1 > 0 && o2 > 0) || (o1 < 0 && o2 < 0) || (o3 > 0 && o4 > 0) || (o3 < 0 && o4 < 0)) return {};
    const std::int64_t dax = a1.X - a0.X, day = a1.Y - a0.Y, dbx = b1.X - b0.X, dby = b1.Y - b0.Y;
    const std::int64_t denominator = dax * dby - day * dbx;
    // numerator / denominator is the parameter along A. Summing in integers leaves one rounding in
    // the division. For (0,0)-(2,2) and (0,2)-(2,0) the values are -4 and -8, so x = (0 - 4*2) /
    // -8 = 1.
    const std::int64_t numerator = (b0.X - a0.X) * dby - (b0.Y - a0.Y) * dbx;
    const double x = static_cast<double>(a0.X * denominator + numerator * dax) / static_cast<double>(denominator);
    const double y = static_cast<double>(a0.Y * denominator + numerator * day) / static_cast<double>(denominator);
    return {1, {x, y}, {}};
}

TEST(Line2D, IntersectAgreesWithExactIntegerOracle) {
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> coordinate(-5, 5);
    const auto draw = [&] { return IntPoint{coordinate(random), coordinate(random)}; };
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 40000; ++i) {
        const IntPoint a0 = draw(), a1 = draw(), b0 = draw(), b1 = draw();
        // Collinear pairs are rare among random segments: make a quarter of them share A's line.
        IntPoint c0 = b0, c1 = b1;
        if (i % 4 == 0 && !(a0 == a1)) {
            // Whole multiples of A's vector keep the coordinates integral, at most 55 in
            // magnitude, so the oracle stays exact. Equal s and t give a zero-length B on A's
            // line.
            const int s = coordinate(random), t = coordinate(random);
            c0 = {a0.X + s * (a1.X - a0.X), a0.Y + s * (a1.Y - a0.Y)};
            c1 = {a0.X + t * (a1.X - a0.X), a0.Y + t * (a1.Y - a0.Y)};
        }
        const TLine2D a(ToPoint(a0), ToPoint(a1));
        const TLine2D b(ToPoint(c0), ToPoint(c1));
        const Exact expected = ExactIntersection(a0, a1, c0, c1);
        TIntersectPoint2D ip1, ip2;
        const int count = a.Intersect(b, ip1, ip2);
        // Stopping on a mismatch also keeps the index of counts within 0 to 2.
        ASSERT_EQ(count, expected.Count) << "case " << i;
        ++counts[count];
        if (count == 0) continue;
        EXPECT_NEAR(ip1.Point.X, expected.First.X, 1e-12) << "case " << i;
        EXPECT_NEAR(ip1.Point.Y, expected.First.Y, 1e-12) << "case " << i;
        // With one hit the list names ip1 twice, so ip2 is not read when it was not set.
        for (const TIntersectPoint2D* hit : {&ip1, count == 2 ? &ip2 : &ip1}) {
            EXPECT_GE(hit->Param1, 0.0);
            EXPECT_LE(hit->Param1, 1.0);
            EXPECT_GE(hit->Param2, 0.0);
            EXPECT_LE(hit->Param2, 1.0);
            EXPECT_LE(a.EvalPoint(hit->Param1).DistanceTo(hit->Point), 1e-12);
            EXPECT_LE(b.EvalPoint(hit->Param2).DistanceTo(hit->Point), 1e-12);
        }
        if (count == 2) {
            EXPECT_EQ(ip2.Point, expected.Second) << "case " << i;
            EXPECT_LT(ip1.Param1, ip2.Param1);
        }
    }
    // The sample holds every kind of answer many times.
    EXPECT_GT(counts[0], 1000);
    EXPECT_GT(counts[1], 1000);
    EXPECT_GT(counts[2], 1000);
}

// Cross works on the infinite lines and returns 1 for a crossing. It returns 2 for parallel,
// coincident or zero-length lines and then leaves p alone, which the sentinel shows after three
// such calls.
TEST(Line2D, CrossOfTheSupportingLines) {
    TPoint2D p(-9, -9);
    EXPECT_EQ(TLine2D({0, 0}, {1, 0}).Cross(TLine2D({3, 1}, {3, 2}), p), 1);
    EXPECT_EQ(p, TPoint2D(3, 0));
    p = {-9, -9};
    EXPECT_EQ(TLine2D({0, 0}, {1, 0}).Cross(TLine2D({0, 1}, {5, 1 + 1e-7}), p), 2);
    EXPECT_EQ(TLine2D({0, 0}, {1, 0}).Cross(TLine2D({0, 0}, {-7, 0}), p), 2);
    EXPECT_EQ(TLine2D({0, 0}, {0, 0}).Cross(TLine2D({0, 1}, {1, 1}), p), 2);
    EXPECT_EQ(p, TPoint2D(-9, -9));
    // A slope of 1e-4 / 5 = 2e-5 is steep enough to cross: 1 + 2e-5 * x = 0 gives x = -50000. The
    // slope 2e-8 above still counted as parallel.
    EXPECT_EQ(TLine2D({0, 0}, {1, 0}).Cross(TLine2D({0, 1}, {5, 1 + 1e-4}), p), 1);
    EXPECT_NEAR(p.X, -5e4, 1e-6);
}

}  // namespace
}  // namespace vornalgo
