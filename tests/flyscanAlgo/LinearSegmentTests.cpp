/*
 * Follows edges on their way to a scan pass: TLinearSegment normalises an edge, TLinearSegments
 * stores and sorts segments, TLinearSegmentList joins those of one scan line into a TFlyCurves,
 * and TSegmentGroups orders the scan lines. TScanLine builds a line from plain edges, and Kinds
 * turns a finished pass into a short string to compare. The expected shapes depend on the
 * constants in flyscanAlgo, which the last test pins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/support/ExpectNear.h"
#include "vornalgo/algorithms/flyscanAlgo/FlyscanSettings.h"
#include "vornalgo/algorithms/flyscanAlgo/LinearSegment.h"

namespace vornalgo {
namespace {

using testing::ExpectNear;

constexpr double kPi = std::numbers::pi;

TPoint2D Polar(double angle, double length) { return DcsX.RotateBy(angle) * length; }

TEST(LinearSegment, NormalisesDirectionAngleAndIntercept) {
    TFlyCurve owner;
    struct Case {
        const char* Name;
        TLine2D Edge;
        bool Reversed;
        double Angle;
        double Intercept;
    };
    // Directions are folded into a half turn by swapping the ends, so opposite edges on one line
    // get the same angle. An edge at pi - 0.0005 is swapped too and becomes -0.0005, so the angle
    // can be slightly negative. Near vertical the intercept is the x where the line meets y = 0:
    // the nearly vertical edge gives 3, where its y at x = 0 would be about 75.
    const Case cases[] = {
        {"half turn", {{10, 0}, {0, 0}}, true, 0.0, 0.0},
        {"just below half turn", {{0, 1}, Polar(kPi - 0.0005, 5) + TPoint2D(0, 1)}, true, -0.0005, 1.0},
        {"just below full turn", {{0, 2}, Polar(2 * kPi - 0.0005, 5) + TPoint2D(0, 2)}, true, kPi - 0.0005, 2.0},
        {"vertical up", {{3, 0}, {3, 7}}, false, kPi / 2, 3.0},
        {"vertical down", {{3, 7}, {3, 0}}, true, kPi / 2, 3.0},
        {"nearly vertical", {{3, 0}, TPoint2D(3, 0) + Polar(kPi / 2 + 0.04, 5)}, false, kPi / 2 + 0.04, 3.0},
        {"sloped", {{1, 1}, {3, 2}}, false, std::atan(0.5), 0.5},
        {"full turn", {{0, 4}, Polar(2 * kPi - 1e-7, 1) + TPoint2D(0, 4)}, false, 0.0, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TLinearSegment segment(owner, c.Edge);
        // The full turn case is 1e-7 away from 0, far more than this tolerance, so it passes when
        // the angle is snapped to 0.
        EXPECT_NEAR(segment.LineAngle, c.Angle, 1e-9);
        EXPECT_NEAR(segment.Intercept, c.Intercept, 1e-9);
        EXPECT_EQ(segment.Line.StartPoint, c.Reversed ? c.Edge.EndPoint : c.Edge.StartPoint);
        EXPECT_EQ(segment.RefCurve, &owner);
    }
}

TEST(LinearSegments, SortsByPortAngleIntercept) {
    TFlyCurve port0(nullptr, 0, false, 0);
    TFlyCurve port1(nullptr, 0, false, 1);
    TLinearSegments segments;
    TLinearSegment& steepPort0 = segments.AddLine(port0, {{0, 5}, {1, 6}});
    TLinearSegment& flatPort1 = segments.AddLine(port1, {{0, -9}, {1, -9}});
    TLinearSegment& flatHigh = segments.AddLine(port0, {{0, 3}, {1, 3}});
    // Within half the angle tolerance of flat: same angle band, ordered by intercept.
    TLinearSegment& nearlyFlatLow = segments.AddLine(port0, {{0, 1}, Polar(0.02, 1) + TPoint2D(0, 1)});
    TLinearSegment& flatLowTie = segments.AddLine(port0, {{5, 1.0000005}, {9, 1.0000005}});

    // The port is compared before the angle: 45 degrees on port 0 comes before 0 degrees on port
    // 1.
    EXPECT_LT(TLinearSegments::CompareAngleIntercept(steepPort0, flatPort1), 0);
    // The angles 0.02 and 0 differ by less than half of AngleTolerance, about 0.026, and the
    // intercepts by 5e-7, so both count as equal. The sort keeps the insertion order for such a
    // tie.
    EXPECT_EQ(TLinearSegments::CompareAngleIntercept(nearlyFlatLow, flatLowTie), 0);
    segments.SortByAngleIntercept();
    const TLinearSegment* expected[] = {&nearlyFlatLow, &flatLowTie, &flatHigh, &steepPort0, &flatPort1};
    for (int i = 0; i < segments.Count(); ++i) EXPECT_EQ(&segments[i], expected[i]) << i;
}

// Members are destroyed in reverse order, so the owner and the stored segments outlive the list
// that is filled from them.
struct TScanLine {
    TFlyCurve Owner{nullptr, 0, false, 4};
    TLinearSegments Segments;
    TLinearSegmentList Line;

    TScanLine(double angle, std::initializer_list<TLine2D> edges) {
        Line.Angle = angle;
        for (const TLine2D& edge : edges) Line.Add(Segments.AddLine(Owner, edge));
    }
};

// Kind of each element of a pass: 'c' cut, 'b' gap on a cubic, 'g' straight gap.
std::string Kinds(const TFlyCurves& pass) {
    std::string kinds;
    for (int i = 0; i < pass.Count(); ++i) {
        const TFlyCurve& element = pass[i];
        EXPECT_EQ(element.ChannelPort(), 4);
        if (dynamic_cast<const TGePolyBezier2D*>(element.GeCurve()) != nullptr)
            kinds += element.IsFlyGap() ? 'b' : '?';
        else
            kinds += element.IsFlyGap() ? 'g' : 'c';
    }
    return kinds;
}

TEST(LinearSegmentList, BuildsPasses) {
    struct Case {
        const char* Name;
        double Angle;
        std::initializer_list<TLine2D> Edges;
        std::string Kinds;
    };
    // The second case lists its edges back to front; the build puts them in order along the scan
    // direction. Measured along that direction, the next four moves from there are 3, 0.2, 0.5 and
    // 0.2, and the two of 0.2, below CamSampleLen, get no gap even where the next cut is 2 to the
    // side. In the last case both cuts run down while the scan runs up, so they are reversed and
    // the pass goes from y = 0 to y = 9.
    const Case cases[] = {
        {"one segment", 0.0, {{{0, 0}, {2, 0}}}, "c"},
        {"cubic gap", 0.0, {{{5, 0}, {8, 0}}, {{0, 0}, {2, 0}}}, "cbc"},
        {"too close for a cubic, no gap", 0.0, {{{0, 0}, {2, 0}}, {{2.2, 0}, {4, 0}}}, "cc"},
        {"sideways: straight gap", 0.0, {{{0, 0}, {2, 0}}, {{2.5, 2}, {4, 2}}}, "cgc"},
        {"sideways, near along", 0.0, {{{0, 0}, {2, 0}}, {{2.2, 2}, {4, 2}}}, "cc"},
        {"against the direction", kPi / 2, {{{1, 9}, {1, 6}}, {{1, 3}, {1, 0}}}, "cbc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TScanLine scan(c.Angle, c.Edges);
        TFlyCurves pass;
        scan.Line.BuildResult(pass);
        EXPECT_EQ(Kinds(pass), c.Kinds);
        EXPECT_EQ(pass.OwnedCurveCount(), pass.Count());
        // Cuts that follow each other directly may leave a short jump; every gap joins its neighbours.
        for (int i = 0; i + 1 < pass.Count(); ++i)
            if (pass[i].IsFlyGap() || pass[i + 1].IsFlyGap()) {
                EXPECT_EQ(pass[i].GeCurve()->EndPoint(), pass[i + 1].GeCurve()->StartPoint()) << i;
            }
        if (c.Angle > 0.0) {
            ExpectNear(pass.StartPoint(), {1, 0});
            ExpectNear(pass.EndPoint(), {1, 9});
        }
    }
}

TEST(LinearSegmentList, EdgeOfNoLengthKeepsThePassJoined) {
    // A repeated point among the edges has no direction of its own; the moves around it still run along the
    // scan line, so no jump longer than CamSampleLen is left without a gap move.
    struct Case {
        const char* Name;
        std::initializer_list<TLine2D> Edges;
        std::string Kinds;
    };
    // The repeated point still counts as a cut, so the three edges of the middle case give
    // "cbcbc", with a cubic on both sides of the point.
    const Case cases[] = {
        {"first", {{{0, 0}, {0, 0}}, {{3, 0}, {5, 0}}}, "cbc"},
        {"middle", {{{0, 0}, {2, 0}}, {{3, 0}, {3, 0}}, {{6, 0}, {8, 0}}}, "cbcbc"},
        {"last, sideways", {{{0, 0}, {2, 0}}, {{4, 1}, {4, 1}}}, "cbc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TScanLine scan(0.0, c.Edges);
        TFlyCurves pass;
        scan.Line.BuildResult(pass);
        EXPECT_EQ(Kinds(pass), c.Kinds);
        for (int i = 0; i + 1 < pass.Count(); ++i)
            EXPECT_LE(pass[i].GeCurve()->EndPoint().DistanceTo(pass[i + 1].GeCurve()->StartPoint()),
                      flyscanAlgo::CamSampleLen)
                << i;
    }
}

TEST(LinearSegmentList, CubicGapRunsOnTheLineWithUnitLeads) {
    // Long edges: the connector's arms are the lead length, whatever the edge length (unit directions).
    for (const double length : {2.0, 200.0}) {
        // The gap runs from x = 0 to x = 3, so arms of 0.5 put the inner control points at 0.5 and
        // 2.5. Arms scaled by the edge length would move them between the two rounds.
        TScanLine scan(0.0, {{{-length, 0}, {0, 0}}, {{3, 0}, {3 + length, 0}}});
        TFlyCurves pass;
        scan.Line.BuildResult(pass);
        ASSERT_EQ(Kinds(pass), "cbc");
        const auto& cubic = dynamic_cast<const TGePolyBezier2D&>(*pass[1].GeCurve()).GetBezier(0);
        EXPECT_EQ(cubic.P0, TPoint2D(0, 0));
        ExpectNear(cubic.P1, {flyscanAlgo::ScanConnectSegLength, 0});
        ExpectNear(cubic.P2, {3 - flyscanAlgo::ScanConnectSegLength, 0});
        EXPECT_EQ(cubic.P3, TPoint2D(3, 0));
    }
}

TEST(LinearSegmentList, RebuildFreesThePreviousPass) {
    TScanLine scan(0.0, {{{0, 0}, {2, 0}}, {{5, 0}, {8, 0}}});
    TFlyCurves pass;
    scan.Line.BuildResult(pass);
    // BuildResult replaces what the pass held: two cuts and one gap again, not six elements.
    scan.Line.BuildResult(pass);
    EXPECT_EQ(pass.Count(), 3);
    EXPECT_EQ(pass.OwnedCurveCount(), 3);
    TScanLine empty(0.0, {});
    empty.Line.BuildResult(pass);
    EXPECT_EQ(pass.Count(), 0);
    EXPECT_EQ(pass.OwnedCurveCount(), 0);
}

TEST(LinearSegmentList, CheckOverlapAlongTheLine) {
    TScanLine scan(0.0, {{{0, 0}, {2, 0}}, {{5, 0}, {8, 0}}});
    scan.Line.AngVec = DcsX;
    // The cuts cover 0 to 2 and 5 to 8 along the line. The offset of 3 to the side does not
    // matter, a start 5e-7 past 2 still counts as touching, an edge may run backwards, and 2.1 to
    // 4.9 fits between the cuts.
    EXPECT_TRUE(scan.Line.CheckOverlap({{1, 3}, {1.5, 3}}));
    EXPECT_TRUE(scan.Line.CheckOverlap({{2.0000005, 0}, {4, 0}}));
    EXPECT_TRUE(scan.Line.CheckOverlap({{9, 0}, {7, 0}}));
    EXPECT_FALSE(scan.Line.CheckOverlap({{2.1, 0}, {4.9, 0}}));
}

TEST(SegmentGroups, SortsByInterceptStably) {
    TSegmentGroups groups;
    for (const double intercept : {3.0, 1.0, 3.0000001, 2.0}) {
        auto line = std::make_unique<TLinearSegmentList>();
        line->Intercept = intercept;
        groups.Add(std::move(line));
    }
    groups.SortByIntercept();
    const double expected[] = {1.0, 2.0, 3.0, 3.0000001};
    for (int i = 0; i < groups.Count(); ++i) EXPECT_EQ(groups[i].Intercept, expected[i]);
}

TEST(FlyscanSettings, Defaults) {
    EXPECT_EQ(flyscanAlgo::InterceptTolerance, 0.1);
    // The value is in radians, about 0.0524. The expected side is calculated, so the comparison
    // allows a few units in the last place.
    EXPECT_DOUBLE_EQ(flyscanAlgo::AngleTolerance, 3.0 * kPi / 180.0);
    EXPECT_EQ(flyscanAlgo::MaxConnectDistance, 20.0);
    EXPECT_EQ(flyscanAlgo::MaxScanLineLength, 50.0);
    EXPECT_EQ(flyscanAlgo::MinScanLineLength, 0.5);
    EXPECT_EQ(flyscanAlgo::ScanConnectSegLength, 0.5);
    EXPECT_EQ(flyscanAlgo::BezierControlLength, 1.0);
    EXPECT_EQ(flyscanAlgo::MaxSharpAngle, 30.0);
    EXPECT_EQ(flyscanAlgo::ConnectStyle, 0);
    EXPECT_EQ(flyscanAlgo::CamSampleLen, 0.3);
}

}  // namespace
}  // namespace vornalgo
