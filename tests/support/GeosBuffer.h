#pragma once
// GEOS as the peer of polygon offsetting: the area of its buffer of one integer polygon. Used by the offset
// oracle tests and the offset benchmark.

#define GEOS_USE_ONLY_R_API
#include <geos_c.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo::testing {

/// A GEOS polygon made of one closed integer path, each coordinate multiplied by `scale`.
class TGeosPolygon {
public:
    TGeosPolygon(const TPath& path, double scale) : FHandle(GEOS_init_r()) {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(FHandle, static_cast<unsigned>(path.size() + 1), 2);
        for (std::size_t i = 0; i <= path.size(); ++i) {
            const TIntPoint& p = path[i % path.size()];
            GEOSCoordSeq_setXY_r(FHandle, sequence, static_cast<unsigned>(i), p.X * scale, p.Y * scale);
        }
        FPolygon = GEOSGeom_createPolygon_r(FHandle, GEOSGeom_createLinearRing_r(FHandle, sequence), nullptr, 0);
        if (FPolygon == nullptr) throw std::runtime_error("GEOS rejected the polygon");
    }
    TGeosPolygon(const TGeosPolygon&) = delete;
    TGeosPolygon& operator=(const TGeosPolygon&) = delete;
    ~TGeosPolygon() {
        GEOSGeom_destroy_r(FHandle, FPolygon);
        GEOS_finish_r(FHandle);
    }

    /// Area of the buffer by `distance` with round joins, `quadrantSegments` chords to a quarter circle.
    [[nodiscard]] double BufferArea(double distance, int quadrantSegments) const {
        GEOSGeometry* buffer = GEOSBuffer_r(FHandle, FPolygon, distance, quadrantSegments);
        if (buffer == nullptr) throw std::runtime_error("GEOS buffer failed");
        double area = 0.0;
        GEOSArea_r(FHandle, buffer, &area);
        GEOSGeom_destroy_r(FHandle, buffer);
        return area;
    }

private:
    GEOSContextHandle_t FHandle;
    GEOSGeometry* FPolygon = nullptr;
};

/// The quadrant segment count whose chords come within `arcTolerance` of a circle of radius `distance`.
inline int QuadrantSegmentsFor(double distance, double arcTolerance) {
    const double chordAngle = 2.0 * std::acos(1.0 - arcTolerance / distance);
    return static_cast<int>(CeilToInt64(std::numbers::pi / 2.0 / chordAngle));
}

/// The largest distance of a GEOS buffer chord from its circle.
inline double GeosSagitta(double distance, int quadrantSegments) {
    return distance * (1.0 - std::cos(std::numbers::pi / 4.0 / quadrantSegments));
}

}  // namespace vornalgo::testing
