#pragma once
// GEOS as the oracle of curve offsetting: buffers of a finely sampled outline against our exact offset, sampled
// as finely, compared by component count and by the area of their symmetric difference.

#define GEOS_USE_ONLY_R_API
#include <geos_c.h>

#include <stdexcept>
#include <vector>

#include "vornalgo/platform/Point2D.h"

namespace vornalgo::testing {

/// A GEOS context with the few operations the offset oracle needs; geometries it returns are its own.
class TGeosOffsetOracle {
public:
    TGeosOffsetOracle() : FHandle(GEOS_init_r()) {}
    TGeosOffsetOracle(const TGeosOffsetOracle&) = delete;
    TGeosOffsetOracle& operator=(const TGeosOffsetOracle&) = delete;
    ~TGeosOffsetOracle() {
        for (GEOSGeometry* geometry : FOwned) GEOSGeom_destroy_r(FHandle, geometry);
        GEOS_finish_r(FHandle);
    }

    /// The polygon of a closed ring of points (the last may repeat the first, within 1e-9: a closing stub of no
    /// length would give GEOS a direction from rounding noise).
    GEOSGeometry* Polygon(const TDynPoints2D& ring) {
        const bool repeated = ring.front().DistanceTo(ring.back()) <= 1e-9;
        const auto count = static_cast<unsigned>(ring.size() + (repeated ? 0 : 1));
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(FHandle, count, 2);
        for (unsigned i = 0; i < count; ++i) {
            const TPoint2D& p = i + 1 == count ? ring.front() : ring[i];
            GEOSCoordSeq_setXY_r(FHandle, sequence, i, p.X, p.Y);
        }
        GEOSGeometry* shell = GEOSGeom_createLinearRing_r(FHandle, sequence);
        GEOSGeometry* polygon = GEOSGeom_createPolygon_r(FHandle, shell, nullptr, 0);
        if (polygon == nullptr) throw std::runtime_error("GEOS rejected a ring");
        return Own(polygon);
    }
    /// The union of the polygons of several rings (nothing for none).
    GEOSGeometry* Region(const std::vector<TDynPoints2D>& rings) {
        GEOSGeometry* region = Own(GEOSGeom_createEmptyPolygon_r(FHandle));
        for (const TDynPoints2D& ring : rings) region = Own(GEOSUnion_r(FHandle, region, Polygon(ring)));
        return region;
    }
    /// The buffer with round joins (`mitre` false) or mitre joins up to `mitreLimit`.
    GEOSGeometry* Buffer(GEOSGeometry* geometry, double distance, int quadrantSegments, bool mitre, double mitreLimit) {
        return Own(GEOSBufferWithStyle_r(FHandle, geometry, distance, quadrantSegments, GEOSBUF_CAP_ROUND,
                                         mitre ? GEOSBUF_JOIN_MITRE : GEOSBUF_JOIN_ROUND, mitreLimit));
    }
    double Area(GEOSGeometry* geometry) {
        double area = 0.0;
        GEOSArea_r(FHandle, geometry, &area);
        return area;
    }
    double Length(GEOSGeometry* geometry) {
        double length = 0.0;
        GEOSLength_r(FHandle, geometry, &length);
        return length;
    }
    /// The number of polygons; 0 for an empty geometry.
    int Components(GEOSGeometry* geometry) {
        return GEOSisEmpty_r(FHandle, geometry) ? 0 : GEOSGetNumGeometries_r(FHandle, geometry);
    }
    double SymmetricDifferenceArea(GEOSGeometry* a, GEOSGeometry* b) {
        return Area(Own(GEOSSymDifference_r(FHandle, a, b)));
    }

private:
    GEOSGeometry* Own(GEOSGeometry* geometry) {
        if (geometry == nullptr) throw std::runtime_error("GEOS failed");
        FOwned.push_back(geometry);
        return geometry;
    }

    GEOSContextHandle_t FHandle;
    std::vector<GEOSGeometry*> FOwned;
};

}  // namespace vornalgo::testing
