/*
 * Defines the offsetting switch and the two timers with their start values.
 */
#include "vornalgo/algorithms/UoffSetTool/OffsetSettings.h"

namespace vornalgo {

bool ShowInfo = false;
double ClipperTime = 0.0;
double MaMethodTime = 0.0;

}  // namespace vornalgo
