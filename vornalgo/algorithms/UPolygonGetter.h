#pragma once
// Part extraction from loose drawing curves (module UPolygonGetter), for hosts. Library code includes the single
// header it needs.
//
//   UPolygonGetter/PartGetter.h      TPartGetter::GetParts, the entry point
//   UPolygonGetter/PartTypes.h       the grid (TransToInt), the enumerations, MinPolyRelationTol and the results
//   UPolygonGetter/MChainExtend.h    working polylines and monotone pieces
//   UPolygonGetter/ChainEdge.h       segments and their cut nodes
//   UPolygonGetter/MChainsScatter.h  noding of a whole drawing
//   UPolygonGetter/TopoLinks.h       the half-edge graph of the cut pieces
//   UPolygonGetter/CompareTool.h     the comparers

#include "vornalgo/algorithms/UPolygonGetter/BridgeTool.h"
#include "vornalgo/algorithms/UPolygonGetter/ChainEdge.h"
#include "vornalgo/algorithms/UPolygonGetter/ChainsGroup.h"
#include "vornalgo/algorithms/UPolygonGetter/CompareTool.h"
#include "vornalgo/algorithms/UPolygonGetter/MChainExtend.h"
#include "vornalgo/algorithms/UPolygonGetter/MChainsScatter.h"
#include "vornalgo/algorithms/UPolygonGetter/PartGetter.h"
#include "vornalgo/algorithms/UPolygonGetter/PartTypes.h"
#include "vornalgo/algorithms/UPolygonGetter/TopoLinks.h"
