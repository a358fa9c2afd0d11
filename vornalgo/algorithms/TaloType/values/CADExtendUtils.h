#pragma once
// TCADExtendUtils: the signed area of a point sequence. A holder of class operations.

#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TCADExtendUtils {
public:
    TCADExtendUtils() = delete;

    /// The signed shoelace area of the points taken as a closed polygon: positive counter-clockwise (Y up),
    /// 0 for fewer than three points; a repeated closing point adds nothing.
    [[nodiscard]] static double CalcArea(const TDynPoints2D& ptList);
    /// The same for a point list.
    [[nodiscard]] static double CalcArea(const TList<TPoint2D>& ptList);
};

}  // namespace vornalgo
