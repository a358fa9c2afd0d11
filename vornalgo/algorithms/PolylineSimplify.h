#pragma once
// Outline simplification for nesting (module PolylineSimplify), for hosts. Library code includes the single
// header it needs.
//
//   PolylineSimplify/VPolylineOptimizer.h   TVPolylineOptimizer: point and bulge polylines, polygons with holes
//                                           and integer paths simplified within a distance, sharp corners and
//                                           arcs kept
//   PolylineSimplify/PolyInterProfile.h     TPolyInterProfile: the rolling-disc outline traced in two halves

#include "vornalgo/algorithms/PolylineSimplify/PolyInterProfile.h"
#include "vornalgo/algorithms/PolylineSimplify/VPolylineOptimizer.h"
