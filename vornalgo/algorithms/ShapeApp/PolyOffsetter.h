#pragma once
// TPolyOffsetter: offsets of polylines, polygons with holes and integer paths by a signed distance, a holder of
// static operations. Inputs are never changed; every list, polygon or tree returned is new and the caller's.
//
// Engine-based operations (PolyOffsetter.cpp) hand the geometry to the clipping engine's TClipperOffset at
// kRate = 100000 integer units per drawing unit, with an arc tolerance of 100 units (0.001 drawing units), and
// divide the results by the same scale: every result vertex lies on the 1e-5 grid. A positive distance grows
// outlines (the right-hand side of a counter-clockwise loop); for an open polyline it is the half-width of a
// band with square ends. An offset that consumes the whole shape is a result, not a failure: no loop, nil,
// an empty list.
//
// Join codes, passed as integers by the outline tools:
//   0 square  1 round  2 miter, every corner mitred (limit 1000000)
//   3 miter limited by the angle MiterRadian: a corner whose interior angle is below MiterRadian is squared
//     (limit 1 / sin(MiterRadian / 2)), the others mitred
// Any other code throws Exception "[Error] TPolyOffsetter.GetJoinType: 角处理参数错误" before any work.
//
// The one-sided offset of an open polyline (IsometricNotClosedPolyline, OneSidedOffset.cpp) is exact: it
// moves every segment sideways and joins the moved segments, with no engine and no grid; it refuses no join
// code (2 and any code outside 0 to 3 give sharp corners).
//
// Failures of the engine (a coordinate beyond its range, a failed run) and of the coordinate conversion (a
// NaN or a coordinate beyond the 64-bit range) pass to the caller as exceptions; nothing is left half-built.

#include <cstdint>
#include <memory>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"

namespace vornalgo {

class TPolyOffsetter {
public:
    /// Integer units per drawing unit of every engine-based operation.
    static constexpr double kRate = 100000.0;

    /// The parallel of the open polyline on one side at the signed distance `offset`: positive to the right
    /// of the direction of travel, negative to the left, as a new open polyline. Consecutive points within
    /// 1e-6 are merged first. At a corner the moved segments are joined at their crossing on the inner side;
    /// on the outer side by `joinType`: 0 a square cut at |offset| from the vertex, 1 an arc about the vertex
    /// (chords within 0.001), 3 a square cut where the corner is sharper than `miterRadian` and a miter
    /// elsewhere, 2 and any other code a miter. A segment that a sharp inner corner swallows is dropped and
    /// its neighbours joined directly; a turn straight back gets a half circle (code 1) or a square end. One
    /// point, or offset 0, gives a copy of the merged points.
    [[nodiscard]] static std::unique_ptr<TVPolyline2D> IsometricNotClosedPolyline(const TVPolyline2D& polyline,
                                                                                  double offset, std::uint8_t joinType,
                                                                                  double miterRadian);
};

}  // namespace vornalgo
