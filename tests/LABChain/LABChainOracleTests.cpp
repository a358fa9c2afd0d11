// Generated outlines of lines, arcs and Beziers against brute-force and peer answers on their dense samples:
// point location against the winding number, region overlap and containment against GEOS intersects and
// containsProperly. Cases closer to the boundary (or to touching) than the fitting and sampling error are
// left out. VORNALGO_LONG_TESTS runs more trials.

#define GEOS_USE_ONLY_R_API
#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "tests/GeometryExtend/ChainFixtures.h"
#include "tests/LABChain/LABChainFixtures.h"
#include "vornalgo/algorithms/LABChain/MLABHPolygon.h"
#include "vornalgo/platform/Arc2D.h"

namespace vornalgo {
namespace {

constexpr double kFitTol = 0.01;
// Beziers are fitted within kFitTol and everything is sampled much finer: farther than this from a sampled
// boundary, a point lies on the same side of the exact one.
constexpr double kMargin = 0.05;

int Trials(int quick) { return std::getenv("VORNALGO_LONG_TESTS") != nullptr ? quick * 20 : quick; }

/// A closed star-shaped outline about `centre`: corners at increasing angles with radii in [rMin, rMax], joined
/// by lines, shallow arcs and Beziers (some S-shaped), counter-clockwise or not.
std::unique_ptr<TLABPolyline> MixedStar(std::mt19937_64& random, const TPoint2D& centre, double rMin, double rMax,
                                        bool clockwise) {
    std::uniform_real_distribution<double> radius(rMin, rMax);
    std::uniform_real_distribution<double> jitter(0.15, 0.85);
    std::uniform_real_distribution<double> bend(-0.25, 0.25);
    std::uniform_int_distribution<int> kind(0, 2);
    const int corners = std::uniform_int_distribution<int>(3, 12)(random);
    std::vector<TPoint2D> points;
    for (int i = 0; i < corners; ++i) {
        const double angle = (i + jitter(random)) * 2.0 * std::numbers::pi / corners;
        const double r = radius(random);
        points.push_back(centre + TPoint2D(std::cos(angle), std::sin(angle)) * r);
    }
    if (clockwise) std::reverse(points.begin(), points.end());
    auto outline = std::make_unique<TLABPolyline>();
    for (int i = 0; i < corners; ++i) {
        const TPoint2D& a = points[i];
        const TPoint2D& b = points[(i + 1) % corners];
        const TPoint2D normal = TPoint2D(a.Y - b.Y, b.X - a.X);
        switch (kind(random)) {
        case 0:
            outline->Add(TLABSegline(a, b));
            break;
        case 1: {
            const double bulge = bend(random);
            const TArc2D arc = TArc2D::CreateBulge(a, b, bulge);
            outline->Add(arc.IsLine ? TLABSegline(a, b) : TLABSegline(a, b, arc.Center, bulge));
            break;
        }
        default:
            outline->Add(TLABSegline(a, a + (b - a) / 3.0 + normal * bend(random), a + (b - a) * (2.0 / 3.0) + normal * bend(random), b));
        }
    }
    return outline;
}

/// The outline sampled densely into a closed point ring.
TVPolyline2D Ring(const TLABPolyline& outline) {
    TVPolyline2D ring;
    for (const TPoint2D& p : outline.SampleWithoutClone(0.002, 0.002)) ring.Add(p);
    if (!ring.Last().Equals(ring.First(), 0.0)) ring.Add(ring.First());
    return ring;
}

/// GEOS geometries of sampled regions, destroyed with the oracle.
class TGeos {
public:
    TGeos() : FHandle(GEOS_init_r()) {}
    TGeos(const TGeos&) = delete;
    TGeos& operator=(const TGeos&) = delete;
    ~TGeos() {
        for (GEOSGeometry* geometry : FMade) GEOSGeom_destroy_r(FHandle, geometry);
        GEOS_finish_r(FHandle);
    }

    /// The polygon of an outline and its holes, each densely sampled.
    GEOSGeometry* Polygon(const std::vector<const TLABPolyline*>& loops) {
        std::vector<GEOSGeometry*> rings;
        for (const TLABPolyline* loop : loops) {
            const TVPolyline2D ring = Ring(*loop);
            GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(FHandle, static_cast<unsigned>(ring.Count()), 2);
            for (int i = 0; i < ring.Count(); ++i) GEOSCoordSeq_setXY_r(FHandle, sequence, static_cast<unsigned>(i), ring[i].X, ring[i].Y);
            rings.push_back(GEOSGeom_createLinearRing_r(FHandle, sequence));
        }
        GEOSGeometry* polygon =
            GEOSGeom_createPolygon_r(FHandle, rings[0], rings.size() > 1 ? &rings[1] : nullptr, static_cast<unsigned>(rings.size() - 1));
        if (polygon == nullptr) throw std::runtime_error("GEOS rejected the polygon");
        FMade.push_back(polygon);
        return polygon;
    }
    bool IsValid(const GEOSGeometry* g) { return GEOSisValid_r(FHandle, g) == 1; }
    bool Intersects(const GEOSGeometry* a, const GEOSGeometry* b) { return GEOSIntersects_r(FHandle, a, b) == 1; }
    bool ContainsProperly(const GEOSGeometry* a, const GEOSGeometry* b) {
        const GEOSPreparedGeometry* prepared = GEOSPrepare_r(FHandle, a);
        const bool result = GEOSPreparedContainsProperly_r(FHandle, prepared, b) == 1;
        GEOSPreparedGeom_destroy_r(FHandle, prepared);
        return result;
    }
    /// The distance between the two boundaries.
    double BoundaryDistance(const GEOSGeometry* a, const GEOSGeometry* b) {
        GEOSGeometry* boundaryA = GEOSBoundary_r(FHandle, a);
        GEOSGeometry* boundaryB = GEOSBoundary_r(FHandle, b);
        double distance = 0.0;
        GEOSDistance_r(FHandle, boundaryA, boundaryB, &distance);
        GEOSGeom_destroy_r(FHandle, boundaryA);
        GEOSGeom_destroy_r(FHandle, boundaryB);
        return distance;
    }
    /// Each region has area outside the other and they share area: their boundaries cross.
    bool SharesAreaAcrossBoundaries(const GEOSGeometry* a, const GEOSGeometry* b) {
        const double areaA = Area(a);
        const double areaB = Area(b);
        const double shared = TakeArea(GEOSIntersection_r(FHandle, a, b));
        const double least = 1e-3 * std::min(areaA, areaB);
        return shared > least && areaA - shared > least && areaB - shared > least;
    }
    double DistanceToBoundary(const GEOSGeometry* a, const TPoint2D& p) {
        GEOSGeometry* point = GEOSGeom_createPointFromXY_r(FHandle, p.X, p.Y);
        GEOSGeometry* boundary = GEOSBoundary_r(FHandle, a);
        double distance = 0.0;
        GEOSDistance_r(FHandle, boundary, point, &distance);
        GEOSGeom_destroy_r(FHandle, boundary);
        GEOSGeom_destroy_r(FHandle, point);
        return distance;
    }

private:
    double Area(const GEOSGeometry* g) {
        double area = 0.0;
        GEOSArea_r(FHandle, g, &area);
        return area;
    }
    double TakeArea(GEOSGeometry* g) {
        const double area = Area(g);
        GEOSGeom_destroy_r(FHandle, g);
        return area;
    }

    GEOSContextHandle_t FHandle;
    std::vector<GEOSGeometry*> FMade;
};

/// A rising chain of lines from height `bottom`: steps up (some level) to random X.
std::unique_ptr<TMLABChain> RisingChain(std::mt19937_64& random, double bottom) {
    std::uniform_real_distribution<double> x(-5.0, 5.0);
    std::uniform_real_distribution<double> rise(0.0, 3.0);
    std::uniform_int_distribution<int> count(1, 6);
    auto chain = std::make_unique<TMLABChain>();
    TPoint2D at(x(random), bottom);
    for (int i = count(random); i > 0; --i) {
        const double step = rise(random);
        const TPoint2D next(x(random), at.Y + (step < 0.5 ? 0.0 : step));
        chain->Add(TLABSegline(at, next));
        at = next;
    }
    return chain;
}

GEOSGeometry* LineString(GEOSContextHandle_t handle, const TMLABChain& chain) {
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(handle, static_cast<unsigned>(chain.Count() + 1), 2);
    GEOSCoordSeq_setXY_r(handle, sequence, 0, chain.First().P1.X, chain.First().P1.Y);
    for (int i = 0; i < chain.Count(); ++i)
        GEOSCoordSeq_setXY_r(handle, sequence, static_cast<unsigned>(i + 1), chain[i].P4.X, chain[i].P4.Y);
    return GEOSGeom_createLineString_r(handle, sequence);
}

/// GEOS's answer for two chains' line strings, which it destroys: whether they meet; none for a near miss
/// (closer than 1e-3) or a meeting where the interiors do not cross (an end touching the other).
std::optional<bool> GeosMeeting(GEOSContextHandle_t handle, GEOSGeometry* lineA, GEOSGeometry* lineB) {
    double distance = 0.0;
    GEOSDistance_r(handle, lineA, lineB, &distance);
    const bool meet = GEOSIntersects_r(handle, lineA, lineB) == 1;
    char* pattern = GEOSRelate_r(handle, lineA, lineB);
    const bool crossing = pattern != nullptr && pattern[0] == '0';
    GEOSFree_r(handle, pattern);
    GEOSGeom_destroy_r(handle, lineA);
    GEOSGeom_destroy_r(handle, lineB);
    if (meet ? !crossing : distance <= 1e-3) return std::nullopt;
    return meet;
}

/// IsOverlap both ways against GEOS's answer, counting what was compared.
struct TMeetingCheck {
    int Compared = 0;
    int Meeting = 0;

    void Check(const TMLABChain& a, const TMLABChain& b, std::optional<bool> meet, int trial) {
        if (!meet) return;
        EXPECT_EQ(a.IsOverlap(b, 1e-6), *meet) << "trial " << trial;
        EXPECT_EQ(b.IsOverlap(a, 1e-6), *meet) << "trial " << trial;
        ++Compared;
        Meeting += *meet ? 1 : 0;
    }
    /// Both answers occurred often enough to mean something.
    void ExpectBothAnswers() const {
        EXPECT_GT(Meeting, Compared / 20);
        EXPECT_GT(Compared - Meeting, Compared / 10);
    }
};

// Chains of lines: IsOverlap is whether the two polylines meet, away from near misses.
TEST(LABChainOracle, IsOverlapOfLineChainsAgreesWithGeos) {
    std::mt19937_64 random(1811);
    std::uniform_real_distribution<double> bottom(0.0, 6.0);
    GEOSContextHandle_t handle = GEOS_init_r();
    TMeetingCheck check;
    for (int trial = 0; trial < Trials(3000); ++trial) {
        const auto a = RisingChain(random, bottom(random));
        const auto b = RisingChain(random, bottom(random));
        check.Check(*a, *b, GeosMeeting(handle, LineString(handle, *a), LineString(handle, *b)), trial);
    }
    GEOS_finish_r(handle);
    check.ExpectBothAnswers();
}

/// The densely sampled chain as a GEOS line string.
GEOSGeometry* SampledLineString(GEOSContextHandle_t handle, const TMLABChain& chain) {
    const TVPolyline2D& points = chain.SampleWithoutClone(0.002, 0.002);
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(handle, static_cast<unsigned>(points.Count()), 2);
    for (int i = 0; i < points.Count(); ++i)
        GEOSCoordSeq_setXY_r(handle, sequence, static_cast<unsigned>(i), points[i].X, points[i].Y);
    return GEOSGeom_createLineString_r(handle, sequence);
}

/// An open outline of lines and arcs wandering about `start`, cut into chains by the polygon constructor.
std::unique_ptr<TMLABPolygon> ChainsOfOpenPath(std::mt19937_64& random, const TPoint2D& start) {
    std::uniform_real_distribution<double> step(-3.0, 3.0);
    std::uniform_real_distribution<double> bulge(-0.6, 0.6);
    TLABPolyline path;
    TPoint2D at = start;
    for (int i = 0; i < 4; ++i) {
        const TPoint2D next = at + TPoint2D(step(random), step(random));
        const TArc2D arc = TArc2D::CreateBulge(at, next, bulge(random));
        path.Add(arc.IsLine || i % 3 == 0 ? TLABSegline(at, next) : TLABSegline(at, next, arc.Center, arc.Bulge()));
        at = next;
    }
    return std::make_unique<TMLABPolygon>(path, kFitTol);
}

// Chains of lines and arc pieces: IsOverlap is whether the two chains meet, away from near misses.
TEST(LABChainOracle, IsOverlapOfArcChainsAgreesWithGeos) {
    std::mt19937_64 random(1813);
    std::uniform_real_distribution<double> coordinate(-2.0, 2.0);
    GEOSContextHandle_t handle = GEOS_init_r();
    TMeetingCheck check;
    for (int trial = 0; trial < Trials(100); ++trial) {
        const auto first = ChainsOfOpenPath(random, {coordinate(random), coordinate(random)});
        const auto second = ChainsOfOpenPath(random, {coordinate(random), coordinate(random)});
        for (const TMLABChain* a : *first)
            for (const TMLABChain* b : *second)
                check.Check(*a, *b, GeosMeeting(handle, SampledLineString(handle, *a), SampledLineString(handle, *b)), trial);
    }
    GEOS_finish_r(handle);
    check.ExpectBothAnswers();
}

TEST(LABChainOracle, RelationWithPointAgreesWithTheWindingNumber) {
    std::mt19937_64 random(1810);
    std::uniform_real_distribution<double> coordinate(-14.0, 14.0);
    TGeos geos;
    int checked = 0;
    for (int trial = 0; trial < Trials(60); ++trial) {
        const auto outline = MixedStar(random, {0, 0}, 4.0, 12.0, trial % 2 == 1);
        const TVPolyline2D ring = Ring(*outline);
        GEOSGeometry* sampled = geos.Polygon({outline.get()});
        if (!geos.IsValid(sampled)) continue;
        const TMLABPolygon polygon(*outline, kFitTol);
        for (int i = 0; i < 200; ++i) {
            const TPoint2D p(coordinate(random), coordinate(random));
            if (geos.DistanceToBoundary(sampled, p) <= kMargin) continue;
            const bool inside = testing::Winding(ring, p) != 0;
            ASSERT_EQ(polygon.RelationWithPoint(p), inside ? srIn : srOut) << "trial " << trial << " at " << p.X << ", " << p.Y;
            ++checked;
        }
        // Points on the chains themselves: every segment end lies on the boundary.
        for (const TMLABChain* chain : polygon)
            for (const TLABSegline& seg : *chain) ASSERT_EQ(polygon.RelationWithPoint(seg.P4), srOn) << "trial " << trial;
    }
    EXPECT_GT(checked, Trials(60) * 100);
}

TEST(LABChainOracle, OverlapAndContainsAgreeWithGeos) {
    std::mt19937_64 random(1812);
    std::uniform_real_distribution<double> offset(-16.0, 16.0);
    std::uniform_real_distribution<double> size(0.1, 0.6);
    TGeos geos;
    int compared = 0;
    int overlapping = 0;
    int contained = 0;
    int crossing = 0;
    for (int trial = 0; trial < Trials(150); ++trial) {
        const auto outlineA = MixedStar(random, {0, 0}, 8.0, 12.0, false);
        const auto holeA = MixedStar(random, {0, 0}, 2.0, 4.0, true);
        const double scale = size(random) * 12.0;
        const TPoint2D centreB(offset(random), offset(random));
        const auto outlineB = MixedStar(random, centreB, scale * 0.6, scale, trial % 3 == 0);
        const auto holeB = MixedStar(random, centreB, scale * 0.1, scale * 0.3, true);
        const bool aHasHole = trial % 2 == 0;
        const bool bHasHole = trial % 4 == 1;
        std::vector<const TLABPolyline*> loopsA{outlineA.get()};
        if (aHasHole) loopsA.push_back(holeA.get());
        std::vector<const TLABPolyline*> loopsB{outlineB.get()};
        if (bHasHole) loopsB.push_back(holeB.get());
        GEOSGeometry* a = geos.Polygon(loopsA);
        GEOSGeometry* b = geos.Polygon(loopsB);
        if (!geos.IsValid(a) || !geos.IsValid(b)) continue;
        TMLABHPolygon regionA;
        for (const TLABPolyline* loop : loopsA) regionA.Add(std::make_unique<TMLABPolygon>(*loop, kFitTol));
        TMLABHPolygon regionB;
        for (const TLABPolyline* loop : loopsB) regionB.Add(std::make_unique<TMLABPolygon>(*loop, kFitTol));
        if (geos.BoundaryDistance(a, b) <= kMargin) {
            // Boundaries that cross clearly (they share a good part of an area that neither holds) must be found.
            if (geos.SharesAreaAcrossBoundaries(a, b)) {
                EXPECT_TRUE(regionA.IsCrossWith(regionB, 1e-6)) << "trial " << trial;
                EXPECT_TRUE(regionA.Overlap(regionB, 1e-6)) << "trial " << trial;
                EXPECT_FALSE(regionA.Contains(regionB)) << "trial " << trial;
                ++crossing;
            }
            continue;
        }
        const bool intersects = geos.Intersects(a, b);
        EXPECT_EQ(regionA.Overlap(regionB, 1e-6), intersects) << "trial " << trial;
        EXPECT_EQ(regionB.Overlap(regionA, 1e-6), intersects) << "trial " << trial;
        EXPECT_EQ(regionA.Contains(regionB), geos.ContainsProperly(a, b)) << "trial " << trial;
        EXPECT_EQ(regionB.Contains(regionA), geos.ContainsProperly(b, a)) << "trial " << trial;
        EXPECT_FALSE(regionA.IsCrossWith(regionB, 1e-6)) << "trial " << trial;
        ++compared;
        overlapping += intersects ? 1 : 0;
        contained += geos.ContainsProperly(a, b) ? 1 : 0;
    }
    // The layouts must exercise every answer.
    EXPECT_GT(compared, Trials(150) / 3);
    EXPECT_GT(overlapping, 0);
    EXPECT_GT(contained, 0);
    EXPECT_GT(compared - overlapping, 0);
    EXPECT_GT(crossing, 0);
}

}  // namespace
}  // namespace vornalgo
