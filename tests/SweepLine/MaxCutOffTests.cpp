/*
 * Checks TMaxCutOff, which sweeps a line across a closed outline and gives the largest cut within
 * a given distance of the side it starts from. Fixed outlines with known widths come first, then
 * the input the constructor refuses, and last random polygons compared with a brute-force answer.
 * The direction numbers 0 to 3 run through all of it: Ahead and Across turn a point into sweep
 * coordinates, BruteCut measures one cut line with them, and BruteMaxCut tries the few places
 * where the largest cut can lie.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/SweepLine.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

// Outlines are closed by giving the first vertex again at the end; without it the constructor
// throws, as RefusedInput shows.
const TVPolyline2D kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
// Two arms 10 wide, standing from y = 10 to 20 on a base 30 wide, so that the longest span and the
// total differ near the top.
const TVPolyline2D kU = {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}, {0, 0}};

TEST(MaxCutOff, SquareFromTheTop) {
    for (const double maxLength : {100.0, 5.0}) {
        TMaxCutOff cut(kSquare, maxLength, 1);
        // Starting values that are no corner of the square, so the checks below show that both
        // points were written.
        TPoint2D pt1(-1, -1);
        TPoint2D pt2(-1, -1);
        EXPECT_NEAR(cut.MaxCutOffLen(true, pt1, pt2), 10, 1e-9) << maxLength;
        EXPECT_EQ(pt1, TPoint2D(10, 10)) << maxLength;
        EXPECT_EQ(pt2, TPoint2D(0, 10)) << maxLength;
    }
}

TEST(MaxCutOff, SingleSpanAndTotal) {
    TPoint2D pt1;
    TPoint2D pt2;
    // Direction 1 goes down from y = 20 and a length of 5 stops at y = 15, where the line crosses
    // both arms: 10 for the longest span, 20 for the total.
    EXPECT_NEAR(TMaxCutOff(kU, 5, 1).MaxCutOffLen(true, pt1, pt2), 10, 1e-9);
    EXPECT_NEAR(TMaxCutOff(kU, 5, 1).MaxCutOffLen(false, pt1, pt2), 20, 1e-9);
    // From the bottom the whole width is inside.
    EXPECT_NEAR(TMaxCutOff(kU, 5, 3).MaxCutOffLen(true, pt1, pt2), 30, 1e-9);
    // Across X: the two arms and the base.
    EXPECT_NEAR(TMaxCutOff(kU, 5, 0).MaxCutOffLen(true, pt1, pt2), 20, 1e-9);
    // Direction 2 starts at x = 30 and gets to x = 15. The right arm is 20 high; the base reached
    // after it gives only 10.
    EXPECT_NEAR(TMaxCutOff(kU, 15, 2).MaxCutOffLen(false, pt1, pt2), 20, 1e-9);
}

TEST(MaxCutOff, SmallGainKeepsTheEarlierCut) {
    // The outline widens by 0.0005 below its top: not enough to replace the first cut.
    const TVPolyline2D trapezoid = {{0, 0}, {10.0005, 0}, {10, 10}, {0, 10}, {0, 0}};
    TPoint2D pt1;
    TPoint2D pt2;
    // The margin of 1e-9 tells 10 from the 10.0005 at the bottom, which a length of 100 does
    // reach.
    EXPECT_NEAR(TMaxCutOff(trapezoid, 100, 1).MaxCutOffLen(true, pt1, pt2), 10, 1e-9);
    EXPECT_EQ(pt1, TPoint2D(10, 10));
    TPoint2D untouched(7, 7);
    TPoint2D untouched2(8, 8);
    const TVPolyline2D sliver = {{0, 0}, {0.0005, 0}, {0.0005, 10}, {0, 10}, {0, 0}};
    // A cut of 0.0005 is too small to replace even the initial nothing, so the length is exactly 0
    // and the first point keeps the caller's value.
    EXPECT_EQ(TMaxCutOff(sliver, 100, 1).MaxCutOffLen(true, untouched, untouched2), 0.0);
    EXPECT_EQ(untouched, TPoint2D(7, 7));
}

TEST(MaxCutOff, RepeatedVertices) {
    // A vertex given twice, next to a vertical edge, in every direction.
    const TVPolyline2D repeated = {{0, 0}, {10, 0}, {10, 5}, {10, 5}, {10, 10}, {0, 10}, {0, 10}, {0, 0}, {0, 0}};
    const double expected[] = {10, 10, 10, 10};
    for (std::uint8_t direct = 0; direct < 4; ++direct) {
        TPoint2D pt1;
        TPoint2D pt2;
        // int{direct} makes the message print a number; a std::uint8_t would be streamed as a
        // character.
        EXPECT_NEAR(TMaxCutOff(repeated, 100, direct).MaxCutOffLen(true, pt1, pt2), expected[direct], 1e-9) << int{direct};
    }
}

TEST(MaxCutOff, RefusedInput) {
    testing::ExpectFailure<Exception>([] { TMaxCutOff({{0, 0}, {10, 0}, {10, 10}}, 10, 1); }, "此图形不封闭,无法计算");
    testing::ExpectFailure<EParamError>([] { TMaxCutOff(kSquare, 10, 4); }, "[Error] TMaxCutOff.Create: 参数错误");
    // A NaN vertex ended the run on an assertion of the status.
    testing::ExpectFailure<EParamError>([] { TMaxCutOff({{0, 0}, {10, 0}, {std::nan(""), 10}, {0, 10}, {0, 0}}, 10, 1); },
                                        "[Error] TMaxCutOff.Create: 参数错误");
}

// A polygon star-shaped about the origin (every angular gap below pi), hence simple.
TVPolyline2D RandomStar(std::mt19937& random, int count) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    TVPolyline2D star;
    for (int i = 0; i < count; ++i) {
        // Vertex i stays in the first 0.8 of its own sector, so angles grow with i and a gap is
        // below 1.8 sectors. With the 5 vertices used at least, that is under 129.6 degrees.
        const double angle = (i + 0.8 * unit(random)) / count * 2 * kPi;
        const double radius = 5 + 20 * unit(random);
        star.Add({std::round(radius * std::cos(angle) * 1e4) / 1e4, std::round(radius * std::sin(angle) * 1e4) / 1e4});
    }
    star.Add(star[0]);
    return star;
}

// Sweep coordinate of p (growing in the sweep direction) and its place along the cut line.
double Ahead(const TPoint2D& p, int direct) {
    // Direction 0 moves right, 1 down, 2 left and 3 up. For direction 1 the top of the square has
    // -10, the smallest value, and is met first.
    const double values[] = {p.X, -p.Y, -p.X, p.Y};
    return values[direct];
}
double Across(const TPoint2D& p, int direct) { return direct % 2 == 0 ? p.Y : p.X; }

// The spans of the cut line at sweep coordinate c: the longest one, or their total.
double BruteCut(const TVPolyline2D& poly, int direct, double c, bool single) {
    std::vector<double> crossings;
    for (int i = 0; i + 1 < poly.Count(); ++i) {
        const double a = Ahead(poly[i], direct);
        const double b = Ahead(poly[i + 1], direct);
        // Edges that lie on the line or only touch it are passed over, which also keeps b - a
        // below from being 0. Callers take c 1e-9 off the vertices so that crossings come in
        // pairs.
        if ((a - c) * (b - c) >= 0) continue;
        const double t = (c - a) / (b - a);
        crossings.push_back(Across(poly[i], direct) * (1 - t) + Across(poly[i + 1], direct) * t);
    }
    std::sort(crossings.begin(), crossings.end());
    double best = 0.0;
    double total = 0.0;
    // Along the line the outline is entered and left in turn, so sorted crossings pair up as
    // spans. For kU at y = 15 they are 0, 10, 20, 30: longest 10, total 20.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        best = std::max(best, crossings[k + 1] - crossings[k]);
        total += crossings[k + 1] - crossings[k];
    }
    return single ? best : total;
}

// The largest cut just before and just after each vertex within the stretch, and at its far end.
double BruteMaxCut(const TVPolyline2D& poly, int direct, double maxLength, bool single) {
    // Between two vertices each span changes linearly with the sweep coordinate, so the maximum
    // lies beside a vertex or at an end of the stretch.
    double first = Ahead(poly[0], direct);
    for (const TPoint2D& p : poly) first = std::min(first, Ahead(p, direct));
    const double last = first + maxLength;
    double best = BruteCut(poly, direct, std::min(last, first + 1e-9), single);
    for (const TPoint2D& p : poly) {
        const double at = Ahead(p, direct);
        if (at > last) continue;
        // Both sides are needed because the cut can jump at a vertex: the total for kU from the
        // top is 20 just before y = 10 and 30 just after.
        for (const double c : {at - 1e-9, at + 1e-9})
            if (c > first && c < last) best = std::max(best, BruteCut(poly, direct, c, single));
    }
    return std::max(best, BruteCut(poly, direct, last - 1e-9, single));
}

TEST(MaxCutOff, AgreesWithBruteForceOnRandomPolygons) {
    std::mt19937 random(77);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 60; ++round) {
        const TVPolyline2D star = RandomStar(random, 5 + round % 20);
        for (int direct = 0; direct < 4; ++direct) {
            for (const bool single : {true, false}) {
                // From 5 up to 55, while a star is at most about 50 across, so some stretches end
                // inside the polygon and others pass it.
                const double maxLength = 5 + 50 * unit(random);
                TPoint2D pt1;
                TPoint2D pt2;
                double length = -1;
                try {
                    length = TMaxCutOff(star, maxLength, static_cast<std::uint8_t>(direct)).MaxCutOffLen(single, pt1, pt2);
                } catch (const Exception& e) {
                    ADD_FAILURE() << e.what() << " round " << round << " direction " << direct;
                    continue;
                }
                const double expected = BruteMaxCut(star, direct, maxLength, single);
                // Looser than the margins above, because a cut that gains too little does not
                // replace an earlier one and the result may fall short of the true maximum.
                EXPECT_NEAR(length, expected, 0.0011) << "round " << round << " direction " << direct << " single " << single;
                if (single && length > 0) {
                    // Checked for the single span only: a total may add up several spans, which
                    // two points cannot show.
                    EXPECT_NEAR(pt1.DistanceTo(pt2), length, 1e-6) << "round " << round;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vornalgo
