/*
 * Gives both writable settings their one definition, independent after a shared start value.
 */
#include "vornalgo/algorithms/ShapeApp/ShapeAppSettings.h"

#include "vornalgo/platform/GeTolerance.h"

namespace vornalgo {

double DAccuracy = kDefaultTolerance;
double CAccuracy = kDefaultTolerance;

}  // namespace vornalgo
