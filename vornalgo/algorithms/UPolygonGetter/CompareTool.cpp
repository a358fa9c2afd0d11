/*
 * Each comparer boils its ordering down to -1, 0 or 1; the polygon one only fetches outline boxes
 * and types and leaves the decision to the box comparer.
 */
#include "vornalgo/algorithms/UPolygonGetter/CompareTool.h"

#include <cmath>

namespace vornalgo {

namespace {

template <typename T>
int Sign(T value) {
    // Both comparisons are false for NaN, so a NaN difference counts as a tie.
    return (value > T{0}) - (value < T{0});
}

// Box areas, Left and Bottom values closer than this count as equal when polygons are ordered.
constexpr double kPlacementTie = 1e-6;

double BoxArea(const TVRect2D& box) { return (box.Right - box.Left) * (box.Top - box.Bottom); }

}  // namespace

int TCompareTool::CompareByYX(const TIntPoint& left, const TIntPoint& right) {
    if (left.Y != right.Y) return left.Y < right.Y ? -1 : 1;
    return left.X == right.X ? 0 : (left.X > right.X ? -1 : 1);
}

// Widening to 64 bits first keeps the difference from overflowing, as INT_MIN minus 1 would in
// int.
int TCompareTool::CompareByValue(int left, int right) { return Sign(left - static_cast<long long>(right)); }

int TCompareTool::CompareByParam(const TCutNode& left, const TCutNode& right) { return Sign(left.FPara - right.FPara); }

int TCompareTool::CompareByAngleMin(TMChainExtend& left, TMChainExtend& right) {
    return Sign(left.AngleToXAxis() - right.AngleToXAxis());
}

int TCompareTool::CompareByAngleMax(TMChainExtend& left, TMChainExtend& right) {
    return Sign(right.AngleToXAxis() - left.AngleToXAxis());
}

int TCompareTool::CompareByPolygonArea(const TPartPolygon& left, const TPartPolygon& right) {
    return CompareByPolygonBox(left.FPolygon.BoundBox(), left.FStatus, right.FPolygon.BoundBox(), right.FStatus);
}

int TCompareTool::CompareByPolygonBox(const TVRect2D& leftBox, TPolygonType leftStatus, const TVRect2D& rightBox,
                                      TPolygonType rightStatus) {
    const double leftArea = BoxArea(leftBox);
    const double rightArea = BoxArea(rightBox);
    // The operands are swapped so that the larger area goes first: 9 against 4 gives Sign(-5),
    // which is -1. Ties do not chain: areas 0, 0.6e-6 and 1.2e-6 tie as neighbours, yet the outer
    // two are ordered.
    if (std::fabs(leftArea - rightArea) >= kPlacementTie) return Sign(rightArea - leftArea);
    if (std::fabs(leftBox.Left - rightBox.Left) >= kPlacementTie) return Sign(rightBox.Left - leftBox.Left);
    if (std::fabs(leftBox.Bottom - rightBox.Bottom) >= kPlacementTie) return Sign(rightBox.Bottom - leftBox.Bottom);
    return Sign(static_cast<int>(leftStatus) - static_cast<int>(rightStatus));
}

}  // namespace vornalgo
