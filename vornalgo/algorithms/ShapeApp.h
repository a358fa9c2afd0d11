#pragma once
// Shape analysis (module ShapeApp), for hosts. Library code includes the single header it needs.
//
//   ShapeApp/ConvexHullCalculator.h   TConvexHullCalculator: hulls of point sets and simple polylines
//   ShapeApp/PolygonBasicAlgo.h       TPolygonBasicAlgo: extents, tangents, minimum-area rectangles, widths,
//                                     diameters, random convex polygons, ear-clipping triangulation, distances,
//                                     simplicity, simple pieces, common regions and containment
//   ShapeApp/PolyOffsetter.h          TPolyOffsetter: offsets of polylines and polygons, one-sided offsets
//   ShapeApp/PointsBasicAlgo.h        TPointsBasicAlgo: the minimum enclosing circle
//   ShapeApp/PolyMidLinesGenerator.h  TPolyMidLinesGenerator: the mid-line of a polygon
//   ShapeApp/Symmetry.h               TSymmetry: rotation and mirror symmetry of outlines, congruence of outlines,
//                                     point sets and polygons with holes
//   ShapeApp/SymmetryFinder.h         TSymmetryFinder: the rotation under which a part covers itself by area

#include "vornalgo/algorithms/ShapeApp/ConvexHullCalculator.h"
#include "vornalgo/algorithms/ShapeApp/PointsBasicAlgo.h"
#include "vornalgo/algorithms/ShapeApp/PolyMidLinesGenerator.h"
#include "vornalgo/algorithms/ShapeApp/PolyOffsetter.h"
#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
#include "vornalgo/algorithms/ShapeApp/Symmetry.h"
#include "vornalgo/algorithms/ShapeApp/SymmetryFinder.h"
