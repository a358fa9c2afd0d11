#pragma once
// Sweep-line tools over plane segments (module SweepLine), for hosts. Library code includes the single header
// it needs.
//
//   SweepLine/SweepLine.h             TSweepLine: the event order, event objects and the integer-keyed status
//   SweepLine/LineIntersector.h       TLineIntersector: every meeting point of a list of segments; CalCross
//   SweepLine/SeglinesIntersector.h   TSeglinesIntersector: every pair of segments meeting within a tolerance
//   SweepLine/MaxCutOff.h             TMaxCutOff: the longest axis-perpendicular cut across a closed outline

#include "vornalgo/algorithms/SweepLine/LineIntersector.h"
#include "vornalgo/algorithms/SweepLine/MaxCutOff.h"
#include "vornalgo/algorithms/SweepLine/SeglinesIntersector.h"
#include "vornalgo/algorithms/SweepLine/SweepLine.h"
