#pragma once
// Polygon regions and integer paths (module GeometryExtend), for hosts: y-monotone chains, polygons held as
// chains with their point and overlap tests, polygons with holes of them, the grouping of overlapping
// polygons, the bridge between the clipping engine's integer paths and real geometry, and containment trees.
// Library code includes the single header it needs.
//
//   GeometryExtend/CadBasicAlgo.h  TCadBasicAlgo: cubic Beziers replaced by biarcs and lines within a tolerance
//   GeometryExtend/MChain.h    TMChain, the y-monotone chain with its bounds, height search and overlap walk
//   GeometryExtend/MPolygon.h  TMPolygon, TMPolygonList (with Merge), TMHPolygon, TMHPolygonList
//   GeometryExtend/PathUtils.h TPathUtils (integer paths to and from real geometry, path geometry, point
//                              relations), TPathsList, TPolyTreeUtils
//   GeometryExtend/PolylineTree.h  containment trees of outlines: TVPolyline2DTree, TVPolyline2DTreeList,
//                              TLABPolylineTree

#include "vornalgo/algorithms/GeometryExtend/CadBasicAlgo.h"
#include "vornalgo/algorithms/GeometryExtend/MChain.h"
#include "vornalgo/algorithms/GeometryExtend/MPolygon.h"
#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/GeometryExtend/PolylineTree.h"
