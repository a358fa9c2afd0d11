/*
 * Both overloads pass their points straight to ShoelaceArea, the TList one unwrapping its storage
 * through Items() first.
 */
#include "vornalgo/algorithms/TaloType/values/CADExtendUtils.h"

#include "vornalgo/algorithms/TaloType/values/VPoint2DList.h"

namespace vornalgo {

double TCADExtendUtils::CalcArea(const TDynPoints2D& ptList) { return ShoelaceArea(ptList); }

double TCADExtendUtils::CalcArea(const TList<TPoint2D>& ptList) { return ShoelaceArea(ptList.Items()); }

}  // namespace vornalgo
