#pragma once
// Polygon regions on monotone chains (module GeometryExtend), for hosts: y-monotone chains, polygons held as
// chains with their point and overlap tests, polygons with holes of them, and the grouping of overlapping
// polygons. Library code includes the single header it needs.
//
//   GeometryExtend/MChain.h    TMChain, the y-monotone chain with its bounds, height search and overlap walk
//   GeometryExtend/MPolygon.h  TMPolygon, TMPolygonList (with Merge), TMHPolygon, TMHPolygonList

#include "vornalgo/algorithms/GeometryExtend/MChain.h"
#include "vornalgo/algorithms/GeometryExtend/MPolygon.h"
