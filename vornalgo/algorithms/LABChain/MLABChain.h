#pragma once
// TMLABChain: a rising chain of lines and circular arcs, the line-arc twin of TMChain. The chain polygons
// (MLABPolygon.h) cut every outline into such chains; each chain then keeps these invariants: its segments
// are lines and arcs joined end to start, every segment's end lies at least as high as its start, and every
// arc lies in one half (left or right of the centre) of its circle, so that it meets a horizontal line once.
// The chain does not check them: its producer keeps them.
//
// Bounds. FLeft and FRight are the X extent of the segments, arcs included, and follow every change of the
// segment list (Notify), transforms included. An empty chain has 0 and 0 before its first segment and
// 1.7e308 and -1.7e308 once its segments are removed. A chain cannot be rotated: Rotate, RotateBy90 and
// RotateBy_90 throw and leave it as it was.

#include <memory>

#include "vornalgo/algorithms/TaloType/curves/LABPolyline.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TMLABChain : public TLABPolyline {
public:
    TMLABChain() = default;

    /// A new, empty TMLABChain.
    [[nodiscard]] std::unique_ptr<TLABPolyline> New() const override;
    /// A new chain with the segments, FPositive and FNext (the copy refers to the same next chain as this one).
    [[nodiscard]] std::unique_ptr<IVGeometry2D> Clone() const override;

    /// Appends every segment of `polyline` (which may be this chain) as TLABPolyline::AddRange does, with one
    /// bound update at the end instead of one for each segment.
    void AddRange(const TLABPolyline& polyline);
    /// Recomputes FLeft and FRight from every segment: the ends, and the leftmost or rightmost point of the
    /// circle for an arc that passes it (its ends on opposite sides of, or on, the centre's height).
    void ResetBound();
    /// Top and Bottom from the first segment's start and the last segment's end (the chain rises), Left and
    /// Right from the bounds. An empty chain throws ERangeError.
    [[nodiscard]] TVRect2D BoundBox() const override;
    /// Throws Exception "[Error] TMLABChain.Rotate: 禁止旋转".
    void Rotate(double radian) override;
    /// Throws Exception "[Error] TMLABChain.RotateBy90: 禁止旋转".
    void RotateBy90() override;
    /// Throws Exception "[Error] TMLABChain.RotateBy_90: 禁止旋转".
    void RotateBy_90() override;

    /// The two rising chains touch or cross within their common height range, within `tol`: one merge walk
    /// from the bottom up that tracks on which side of `chain` this one lies between line pairs; a side change,
    /// a point of one on the other, level runs meeting at one height, or an arc meeting the other segment
    /// (TArc2D::Intersect, or angular ranges of one circle meeting within tol) is a contact. False when either
    /// chain is empty or their height ranges lie apart by more than tol.
    [[nodiscard]] bool IsOverlap(const TMLABChain& chain, double tol) const;

    [[nodiscard]] double Left() const { return FLeft; }
    [[nodiscard]] double Right() const { return FRight; }
    [[nodiscard]] bool Positive() const { return FPositive; }

    // Public: the chain polygons set them while they split an outline.
    double FLeft = 0.0;
    double FRight = 0.0;
    /// True after construction; while a polygon splits an outline, whether the chain rises in running order.
    /// Every chain of a finished polygon has it True.
    bool FPositive = true;
    /// The chain that follows in the outline's running order, not owned.
    TMLABChain* FNext = nullptr;

protected:
    /// The polyline's own notification (it drops the samples), then ResetBound unless AddRange is under way.
    void Notify() override;

private:
    bool FBoundsDeferred = false;
};

}  // namespace vornalgo
