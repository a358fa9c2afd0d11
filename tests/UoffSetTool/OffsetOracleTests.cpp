// Our exact offsets of generated line-arc outlines against GEOS buffers of the same outlines sampled finely.
//
// What may differ: both sides are sampled at kChord (ours after the offset, GEOS's input before it, and GEOS's
// round joins within the same chord height), which moves each boundary by at most kChord, so the symmetric
// difference stays below 3 kChord times the perimeter. Miter joins at an arc end extend the arc's tangent
// where GEOS extends its first chord: the corners differ by slivers that grow with the square of the miter's
// reach (MiterAtArcAllowance).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "OffsetOracle.h"
#include "OffsetTestSupport.h"
#include "tests/support/FuzzRounds.h"
#include "tests/support/OffsetOracle.h"

namespace vornalgo {
namespace {

constexpr double kChord = 1e-3;

// A star-shaped outline of lines and arcs of small bulge, counter-clockwise, its corners at radii from
// `minRadius` to 10 (the smaller, the deeper its notches).
std::unique_ptr<TGeCompositeCurve2D> RandomOutline(std::mt19937& random, double minRadius, int maxSides) {
    std::uniform_int_distribution<int> sides(4, maxSides);
    std::uniform_real_distribution<double> radius(minRadius, 10.0);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    std::uniform_real_distribution<double> bulge(-0.25, 0.25);
    std::bernoulli_distribution isArc(0.5);
    const int n = sides(random);
    std::vector<TPoint2D> corners;
    for (int k = 0; k < n; ++k) {
        const double angle = 2.0 * std::numbers::pi * (k + 0.5 + jitter(random)) / n;
        const double r = radius(random);
        corners.emplace_back(r * std::cos(angle), r * std::sin(angle));
    }
    auto outline = std::make_unique<TGeCompositeCurve2D>();
    for (int k = 0; k < n; ++k) {
        const TPoint2D& a = corners[static_cast<std::size_t>(k)];
        const TPoint2D& b = corners[static_cast<std::size_t>((k + 1) % n)];
        const double b0 = bulge(random);
        if (isArc(random) && std::fabs(b0) > 0.02)
            outline->AddCurve(std::make_unique<TGeCircularArc2D>(a, b0, b));
        else
            outline->AddCurve(std::make_unique<TGeLine2D>(a, b));
    }
    return outline;
}

// What miter joins at arc ends may add: our miter extends an arc's tangent, GEOS's its first chord, which turns
// from the tangent by up to half a chord angle phi. Where the miter reaches m from the offset end, the two
// corners differ by two slivers of at most m^2 phi each. Corners that open no gap have no miter.
double MiterAtArcAllowance(const TGeCompositeCurve2D& outline, double d) {
    double allowed = 0.0;
    const int n = outline.GetCurveCount();
    for (int i = 0; i < n; ++i) {
        const TGeCurve2D& pre = outline.GetCurve(i);
        const TGeCurve2D& cur = outline.GetCurve((i + 1) % n);
        const auto* preArc = testing::AsArc(&pre);
        const auto* curArc = testing::AsArc(&cur);
        if (preArc == nullptr && curArc == nullptr) continue;
        const auto tangents = [](const TGeCurve2D& piece) {
            if (const auto* arc = testing::AsArc(&piece)) return TCADOffsetTool::GetAngle(*arc);
            return TCADOffsetTool::GetAngle(*testing::AsLine(&piece));
        };
        const double turn = tangents(cur).StartVec.AngleFrom(tangents(pre).EndVec);
        if (!TCADOffsetTool::CheckIsConvex(turn, d)) continue;
        const double folded = turn <= std::numbers::pi ? turn : 2.0 * std::numbers::pi - turn;
        const double reach = std::fabs(d) * std::tan(folded / 2.0);
        double radius = 1e300;
        for (const auto* arc : {preArc, curArc})
            if (arc != nullptr) radius = std::min(radius, arc->GetRadius());
        const double halfChordAngle = std::acos(1.0 - std::min(1.0, kChord / radius));
        allowed += 2.0 * reach * reach * halfChordAngle;
    }
    return allowed;
}

TDynPoints2D Samples(const TGeCurve2D& curve) {
    TDynPoints2D points;
    curve.GetSamplePoints(kChord, points);
    return points;
}

void CompareWithGeos(unsigned seed, double minRadius, int maxSides, double maxDistance) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> distance(0.2, maxDistance);
    const int rounds = testing::FuzzRounds(40);
    for (int round = 0; round < rounds; ++round) {
        const auto outline = RandomOutline(random, minRadius, maxSides);
        const double d = (round % 2 == 0 ? 1.0 : -1.0) * distance(random);
        for (const TJoinType join : {jtRound, jtMiter}) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " distance " << d << " join " << int(join));
            testing::TGeosOffsetOracle geos;
            const int segments = testing::QuadrantSegmentsFor(std::fabs(d), kChord);
            // Our miters turn square where the turn comes within AngleTol (0.1) of a reversal: a limit of
            // 1 / sin(0.05).
            GEOSGeometry* buffer =
                geos.Buffer(geos.Polygon(Samples(*outline)), d, segments, join == jtMiter, 1.0 / std::sin(0.05));

            TCADOffsetTool off(d, 0.01, join, join == jtRound ? 1e-3 : 0.1, true);
            const auto result = off.CalcOffset(*outline);
            ASSERT_NE(result, nullptr);
            std::vector<TDynPoints2D> rings;
            for (const TGeCurve2D* chain : *result) {
                EXPECT_TRUE(chain->GetIsClosed(TGeTolerance{1e-6, 1e-6}));
                EXPECT_FALSE(chain->IsClockwise());
                rings.push_back(Samples(*chain));
            }
            GEOSGeometry* ours = geos.Region(rings);
            const double miterAtArcs = join == jtMiter ? MiterAtArcAllowance(*outline, d) : 0.0;
            // Long miters at arc ends differ in direction by half a chord angle; where such spikes reach across
            // the offset, slivers of that width may join pieces on one side and not on the other.
            if (miterAtArcs < 0.01) {
                EXPECT_EQ(geos.Components(ours), geos.Components(buffer));
            }
            const double allowed = 3.0 * kChord * geos.Length(buffer) + 1e-6 + miterAtArcs;
            EXPECT_LE(geos.SymmetricDifferenceArea(ours, buffer), allowed)
                << "area " << geos.Area(buffer) << " ours " << geos.Area(ours);
        }
    }
}

TEST(OffsetOracle, GeneratedLineArcOutlinesAgreeWithGeosBuffers) { CompareWithGeos(26, 8.0, 12, 1.5); }

// Deep notches: offsets whose loops the clean-up must cut away and rebuild, outlines that split when shrunk.
TEST(OffsetOracle, NotchedLineArcOutlinesAgreeWithGeosBuffers) { CompareWithGeos(2026, 4.0, 16, 2.5); }

}  // namespace
}  // namespace vornalgo
