#pragma once
// The curve objects of the curve package (module Cadgeometry), for hosts: lines, circular arcs, chains of
// cubic Beziers and composite curves. Library code includes the single header it needs instead.

#include "vornalgo/platform/GeCurve2D.h"
