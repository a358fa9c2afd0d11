// Our exact offsets of generated line-arc outlines against GEOS buffers of the same outlines sampled finely.
//
// What may differ: both sides are sampled at kChord (ours after the offset, GEOS's input before it, and GEOS's
// round joins within the same chord height), which moves each boundary by at most kChord, so the symmetric
// difference stays below 3 kChord times the perimeter. Miter joins at an arc end extend the arc's tangent
// where GEOS extends its first chord: the two corners differ by less than |d| times the chord's angle squared
// per corner, far below the perimeter term.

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

// A star-shaped outline of lines and arcs of small bulge, counter-clockwise.
std::unique_ptr<TGeCompositeCurve2D> RandomOutline(std::mt19937& random) {
    std::uniform_int_distribution<int> sides(4, 12);
    std::uniform_real_distribution<double> radius(8.0, 10.0);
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

TDynPoints2D Samples(const TGeCurve2D& curve) {
    TDynPoints2D points;
    curve.GetSamplePoints(kChord, points);
    return points;
}

TEST(OffsetOracle, GeneratedLineArcOutlinesAgreeWithGeosBuffers) {
    std::mt19937 random(26);
    std::uniform_real_distribution<double> distance(0.2, 1.5);
    const int rounds = testing::FuzzRounds(40);
    for (int round = 0; round < rounds; ++round) {
        const auto outline = RandomOutline(random);
        const double d = (round % 2 == 0 ? 1.0 : -1.0) * distance(random);
        for (const TJoinType join : {jtRound, jtMiter}) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " distance " << d << " join " << int(join));
            testing::TGeosOffsetOracle geos;
            const int segments = testing::QuadrantSegmentsFor(std::fabs(d), kChord);
            GEOSGeometry* buffer = geos.Buffer(geos.Polygon(Samples(*outline)), d, segments, join == jtMiter, 1000.0);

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
            EXPECT_EQ(geos.Components(ours), geos.Components(buffer));
            const double allowed = 3.0 * kChord * geos.Length(buffer) + 1e-6;
            EXPECT_LE(geos.SymmetricDifferenceArea(ours, buffer), allowed) << "area " << geos.Area(buffer) << " ours " << geos.Area(ours);
        }
    }
}

}  // namespace
}  // namespace vornalgo
