#pragma once
// The crossing-count step shared by the point-in-polygon tests of paths and of output rings.

#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/platform/IntArith.h"

namespace vornalgo {

/// Adds the edge ip -> ipNext to the crossing count `inside` (0 or 1) of `pt`. Returns false when `pt` lies
/// on the edge, in which case `inside` is not changed. The side test is an exact 128-bit cross product.
[[nodiscard]] inline bool CountRingCrossing(const TIntPoint& pt, const TIntPoint& ip, const TIntPoint& ipNext,
                                            int& inside) {
    if (ipNext.Y == pt.Y && (ipNext.X == pt.X || (ip.Y == pt.Y && (ipNext.X > pt.X) == (ip.X < pt.X)))) return false;
    if ((ip.Y < pt.Y) == (ipNext.Y < pt.Y)) return true;
    if (ip.X >= pt.X && ipNext.X > pt.X) {
        inside = 1 - inside;
        return true;
    }
    if (ip.X < pt.X && ipNext.X <= pt.X) return true;
    const int side = CompareProducts(CheckedSub(ip.X, pt.X), CheckedSub(ipNext.Y, pt.Y), CheckedSub(ipNext.X, pt.X),
                                     CheckedSub(ip.Y, pt.Y));
    if (side == 0) return false;
    if ((side > 0) == (ipNext.Y > ip.Y)) inside = 1 - inside;
    return true;
}

}  // namespace vornalgo
