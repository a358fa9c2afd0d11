#pragma once
// The fly-cut path toolkit (module flyscanAlgo), for hosts: path elements, passes and the hole set; scan lines
// and pass building with the exported settings; connectors between passes; turn transitions; crossing tests against holes. Library code includes the single
// header it needs.

#include "vornalgo/algorithms/flyscanAlgo/CrossTool.h"
#include "vornalgo/algorithms/flyscanAlgo/FlyCurve.h"
#include "vornalgo/algorithms/flyscanAlgo/FlyscanSettings.h"
#include "vornalgo/algorithms/flyscanAlgo/FlyscanTool.h"
#include "vornalgo/algorithms/flyscanAlgo/LinearSegment.h"
#include "vornalgo/algorithms/flyscanAlgo/TransitionLine.h"
