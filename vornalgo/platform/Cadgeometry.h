#pragma once
// The curve objects of the curve package (module Cadgeometry), for hosts: lines, circular arcs, polylines,
// chains of cubic Beziers, composite curves and their crossings. Library code includes the single header it
// needs instead.

#include "vornalgo/platform/GeCurve2D.h"
