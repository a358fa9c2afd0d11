#pragma once
// Preparing parts for nesting (module NestOptimizeAlgo), for hosts. Library code includes the single header it
// needs.
//
//   NestOptimizeAlgo/SplitTool.h   TSplitTool: a large polygon cut into smaller pieces along chords

#include "vornalgo/algorithms/NestOptimizeAlgo/SplitTool.h"
