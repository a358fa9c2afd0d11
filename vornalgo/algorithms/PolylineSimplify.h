#pragma once
// Outline simplification (module PolylineSimplify), for hosts. Library code includes the single header it needs.
//
//   PolylineSimplify/PolyInterProfile.h   TPolyInterProfile: the rolling-disc outline traced in two halves

#include "vornalgo/algorithms/PolylineSimplify/PolyInterProfile.h"
