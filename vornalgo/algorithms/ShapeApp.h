#pragma once
// Shape analysis (module ShapeApp), for hosts. Library code includes the single header it needs.
//
//   ShapeApp/ConvexHullCalculator.h   TConvexHullCalculator: hulls of point sets and simple polylines
//   ShapeApp/PolygonBasicAlgo.h       TPolygonBasicAlgo: extents, tangents, minimum-area rectangles, widths,
//                                     diameters, random convex polygons, ear-clipping triangulation, distances
//   ShapeApp/PointsBasicAlgo.h        TPointsBasicAlgo: the minimum enclosing circle
//   ShapeApp/PolyMidLinesGenerator.h  TPolyMidLinesGenerator: the mid-line of a polygon
//   ShapeApp/MaxInscribedCircle.h     TMaxInscribedCircle: an approximate largest inscribed circle

#include "vornalgo/algorithms/ShapeApp/ConvexHullCalculator.h"
#include "vornalgo/algorithms/ShapeApp/MaxInscribedCircle.h"
#include "vornalgo/algorithms/ShapeApp/PointsBasicAlgo.h"
#include "vornalgo/algorithms/ShapeApp/PolyMidLinesGenerator.h"
#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
