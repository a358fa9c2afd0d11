#pragma once
// The generated shapes of the clipping workloads, on the integer grid at scale 1e5, and the same shapes as
// Boost.Geometry and GEOS polygons with the same coordinates in drawing units, so that every peer gets exactly
// the input that our engine gets.

#include <boost/geometry.hpp>

#include <stdexcept>

#include "tests/support/ClipWorkloads.h"
#include "tests/support/OffsetOracle.h"
#include "vornalgo/algorithms/clipping.h"

namespace vornalgo::bench {

constexpr double kScale = testing::kWorkloadScale;

using testing::Circle;
using testing::Comb;
using testing::RegularPolygon;
using testing::SquaresInRow;
using testing::Wavy;

/// The summed signed area of integer paths, in square drawing units.
inline double AreaOf(const TPaths& paths) {
    double area = 0.0;
    for (const TPath& path : paths) area += Area(path);
    return area / (kScale * kScale);
}

namespace bg = boost::geometry;
using TBoostPoint = bg::model::d2::point_xy<double>;
// Counter-clockwise rings, closed by repeating the first point: the orientation of our shapes.
using TBoostPolygon = bg::model::polygon<TBoostPoint, false, true>;
using TBoostMultiPolygon = bg::model::multi_polygon<TBoostPolygon>;

inline TBoostPolygon ToBoost(const TPath& path) {
    TBoostPolygon polygon;
    auto& ring = polygon.outer();
    ring.reserve(path.size() + 1);
    for (const TIntPoint& p : path) ring.emplace_back(p.X / kScale, p.Y / kScale);
    ring.push_back(ring.front());
    return polygon;
}

/// A GEOS context that lives as long as the workload's data.
class TGeosContext {
public:
    TGeosContext() : FHandle(GEOS_init_r()) {}
    TGeosContext(const TGeosContext&) = delete;
    TGeosContext& operator=(const TGeosContext&) = delete;
    ~TGeosContext() { GEOS_finish_r(FHandle); }
    [[nodiscard]] GEOSContextHandle_t Handle() const { return FHandle; }

    /// A GEOS polygon of one closed integer path in drawing units; the caller destroys it.
    [[nodiscard]] GEOSGeometry* Polygon(const TPath& path) const { return testing::MakeGeosPolygon(FHandle, path, 1.0 / kScale); }

    /// The area of a GEOS result, which it destroys.
    [[nodiscard]] double TakeArea(GEOSGeometry* geometry) const {
        return testing::TakeGeosArea(FHandle, geometry, "operation");
    }

private:
    GEOSContextHandle_t FHandle;
};

}  // namespace vornalgo::bench
