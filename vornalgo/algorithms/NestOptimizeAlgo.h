#pragma once
// Nesting outlines and the preparation of parts for nesting (module NestOptimizeAlgo), for hosts. Library code
// includes the single header it needs.
//
//   NestOptimizeAlgo/PolyDecimator.h   TPolyDecimator: Douglas-Peucker, near-duplicate, collinear and concave
//                                      corner removal, decimation toward a target point count
//   NestOptimizeAlgo/HullRoutines.h    MelkmanAlg, MelkmanAlg64, GetConcaveHull, CleanPolyline, DPSimplify,
//                                      PolyDeburring
//   NestOptimizeAlgo/DiscRoller.h      TDiscRoller, IPolyConcave: precise and rough rolling-disc outlines
//   NestOptimizeAlgo/SplitTool.h       TSplitTool: a large polygon cut into smaller pieces along chords

#include "vornalgo/algorithms/NestOptimizeAlgo/DiscRoller.h"
#include "vornalgo/algorithms/NestOptimizeAlgo/HullRoutines.h"
#include "vornalgo/algorithms/NestOptimizeAlgo/PolyDecimator.h"
#include "vornalgo/algorithms/NestOptimizeAlgo/SplitTool.h"
