#pragma once
// TCompareTool: the three-way comparers of part extraction (negative: the left one goes first). They are
// tolerant where they say so, so they are meant for the stable merge sort (platform/MergeSort.h).

#include "vornalgo/algorithms/UPolygonGetter/ChainEdge.h"
#include "vornalgo/algorithms/UPolygonGetter/MChainExtend.h"
#include "vornalgo/algorithms/UPolygonGetter/PartTypes.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"

namespace vornalgo {

class TCompareTool {
public:
    TCompareTool() = delete;

    /// Y ascending, then, on one height, X descending.
    [[nodiscard]] static int CompareByYX(const TIntPoint& left, const TIntPoint& right);
    /// The sign of left - right.
    [[nodiscard]] static int CompareByValue(int left, int right);
    /// The sign of left.FPara - right.FPara.
    [[nodiscard]] static int CompareByParam(const TCutNode& left, const TCutNode& right);
    /// Ascending direction angle of the first segment (recomputed and cached on both pieces).
    [[nodiscard]] static int CompareByAngleMin(TMChainExtend& left, TMChainExtend& right);
    /// Descending direction angle of the first segment.
    [[nodiscard]] static int CompareByAngleMax(TMChainExtend& left, TMChainExtend& right);
    /// The order in which polygons are placed into parts: larger outline box area first, then larger box
    /// Left, then larger box Bottom (each compared within 1e-6), then FStatus ascending.
    [[nodiscard]] static int CompareByPolygonArea(const TPartPolygon& left, const TPartPolygon& right);
    /// The same order on outline boxes and types computed once, for sorting many polygons.
    [[nodiscard]] static int CompareByPolygonBox(const TVRect2D& leftBox, TPolygonType leftStatus,
                                                 const TVRect2D& rightBox, TPolygonType rightStatus);
};

}  // namespace vornalgo
