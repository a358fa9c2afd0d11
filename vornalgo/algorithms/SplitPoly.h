#pragma once
// Cutting polygons by a line (module SplitPoly), for hosts: TSplitHelper::SplitPoly and its ring of vertices.

#include "vornalgo/algorithms/SplitPoly/SplitHelper.h"
