#pragma once
// What a round-join offset is compared with, by the offset tests and the offset benchmark: GEOS buffers of the
// same integer polygon, and a bound on what arc approximation and rounding may change in an area.
//
// The bound: a chord cuts off a circular segment of at most 2/3 × chord × sagitta, so chords within a sagitta
// s of arcs of radius Delta that turn by T radians lose at most 2/3 × s × Delta × T. Our chords span at most
// 1.5 arc steps (the last step of a join is what rounding the step count leaves), so s <= 2.25 Y for the
// effective arc tolerance Y; a GEOS buffer with q segments to a quadrant has s = Delta × (1 - cos(π / 4q)).
// Rounding the vertices to integers, and the single point of an almost straight vertex, move the boundary by
// less than one unit, which changes the area by less than the perimeter.

#define GEOS_USE_ONLY_R_API
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo::testing {

/// A new GEOS polygon of one closed integer path, each coordinate multiplied by `scale`; the caller destroys it.
inline GEOSGeometry* MakeGeosPolygon(GEOSContextHandle_t handle, const TPath& path, double scale) {
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(handle, static_cast<unsigned>(path.size() + 1), 2);
    for (std::size_t i = 0; i <= path.size(); ++i) {
        const TIntPoint& p = path[i % path.size()];
        GEOSCoordSeq_setXY_r(handle, sequence, static_cast<unsigned>(i), p.X * scale, p.Y * scale);
    }
    GEOSGeometry* polygon = GEOSGeom_createPolygon_r(handle, GEOSGeom_createLinearRing_r(handle, sequence), nullptr, 0);
    if (polygon == nullptr) throw std::runtime_error("GEOS rejected the polygon");
    return polygon;
}

/// The area of a GEOS result, which it destroys; a null result (GEOS failed at `what`) throws.
inline double TakeGeosArea(GEOSContextHandle_t handle, GEOSGeometry* geometry, const char* what) {
    if (geometry == nullptr) throw std::runtime_error(std::string("GEOS ") + what + " failed");
    double area = 0.0;
    GEOSArea_r(handle, geometry, &area);
    GEOSGeom_destroy_r(handle, geometry);
    return area;
}

/// A GEOS polygon made of one closed integer path, each coordinate multiplied by `scale`.
class TGeosPolygon {
public:
    TGeosPolygon(const TPath& path, double scale)
        : FHandle(GEOS_init_r()), FPolygon(MakeGeosPolygon(FHandle, path, scale)) {}
    TGeosPolygon(const TGeosPolygon&) = delete;
    TGeosPolygon& operator=(const TGeosPolygon&) = delete;
    ~TGeosPolygon() {
        GEOSGeom_destroy_r(FHandle, FPolygon);
        GEOS_finish_r(FHandle);
    }

    /// Area of the buffer by `distance` with round joins, `quadrantSegments` chords to a quarter circle.
    [[nodiscard]] double BufferArea(double distance, int quadrantSegments) const {
        return TakeGeosArea(FHandle, GEOSBuffer_r(FHandle, FPolygon, distance, quadrantSegments), "buffer");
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

/// The most area that chords within `sagitta` of arcs of radius `delta`, turning by `turn` radians, cut off.
inline double ArcLoss(double sagitta, double delta, double turn) { return 2.0 / 3.0 * sagitta * delta * turn; }

/// The farthest a chord of our round joins lies from its arc, for the effective arc tolerance `arcTolerance`.
inline double OurSagitta(double arcTolerance) { return 2.25 * arcTolerance; }

inline double Perimeter(const TPaths& paths) {
    double length = 0.0;
    for (const TPath& path : paths) {
        for (std::size_t i = 0; i < path.size(); ++i) length += path[i].DistanceTo(path[(i + 1) % path.size()]);
    }
    return length;
}

/// The sum of the left turns of a counter-clockwise polygon, in radians: the arcs a positive offset adds.
inline double ConvexTurn(const TPath& path) {
    double turn = 0.0;
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TDoublePoint a = DoublePoint(path[(i + n - 1) % n]);
        const TDoublePoint b = DoublePoint(path[i]);
        const TDoublePoint c = DoublePoint(path[(i + 1) % n]);
        const double cross = (b.X - a.X) * (c.Y - b.Y) - (b.Y - a.Y) * (c.X - b.X);
        const double dot = (b.X - a.X) * (c.X - b.X) + (b.Y - a.Y) * (c.Y - b.Y);
        turn += std::max(0.0, std::atan2(cross, dot));
    }
    return turn;
}

}  // namespace vornalgo::testing
