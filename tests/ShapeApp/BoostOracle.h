#pragma once
// Outlines as Boost.Geometry polygons, for the oracle tests of the area operations.

// Boost.Geometry rescales double coordinates to an integer grid by default, which moves exact crossings.
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#include <boost/geometry.hpp>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"

namespace vornalgo::testing {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint, false, true>;
using BoostMultiPolygon = bg::model::multi_polygon<BoostPolygon>;

/// The outline, closed where it is not, oriented as Boost.Geometry wants it.
inline BoostPolygon ToBoost(const TVPolyline2D& polyline) {
    BoostPolygon polygon;
    for (const TPoint2D& p : polyline) bg::append(polygon.outer(), BoostPoint(p.X, p.Y));
    if (!polyline.IsClosed(0.0)) bg::append(polygon.outer(), BoostPoint(polyline.First().X, polyline.First().Y));
    bg::correct(polygon);
    return polygon;
}

}  // namespace vornalgo::testing
