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

#include "vornalgo/algorithms/TaloType/polygons/VHPolygon.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygonList.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"
#include "vornalgo/algorithms/clipping/ClipTypes.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/algorithms/clipping/PolyTree.h"

namespace vornalgo {

class TPolyOffsetter {
public:
    /// Integer units per drawing unit of every engine-based operation.
    static constexpr double kRate = 100000.0;

    /// A walker for DoOffset whose normals and corner arcs have the length `distance` (drawing units).
    explicit TPolyOffsetter(double distance = 1.0) : FDistance(distance) {}
    virtual ~TPolyOffsetter() = default;

    /// Replaces the content of `results` (an owning list) with the offset loops of `polyline` by `distance`,
    /// each closed by a repeated first point, the loop of greatest area first (the first of equal ones) and
    /// the others in the engine's order. A closed polyline (1e-6) of non-zero area is grown or shrunk; one of
    /// area 0 within 1e-6 (a segment traced forth and back) becomes a band of half-width |distance| around
    /// it; with `checkSelfCross` a closed outline is first united with itself under the non-zero rule, so a
    /// figure-eight is offset as the region it encloses. An open polyline becomes a band with square ends.
    /// When no loop results, `results` stays as it was.
    static void OffsetSimplePolyline2(const TVPolyline2D& polyline, double distance, TVPolyline2DList& results,
                                      int joinType, bool checkSelfCross, double miterRadian);
    /// A closed polyline as OffsetSimplePolyline2; an open one gets its one-sided offset
    /// (IsometricNotClosedPolyline with the low byte of `joinType`) appended to `results` (an owning list),
    /// whose earlier items stay. `checkSelfCross` is read for closed polylines only.
    static void IsometricPolyline(const TVPolyline2D& polyline, double distance, TVPolyline2DList& results,
                                  int joinType, bool checkSelfCross, double miterRadian);
    /// The loops of `polyline` read as a closed polygon, open or not, offset by `distance` rounded to the
    /// integer grid: in the engine's order, each closed. A polyline of fewer than three distinct points (or
    /// all on one line) gives an empty list.
    [[nodiscard]] static std::unique_ptr<TVPolyline2DList> OffsetPolyline(const TVPolyline2D& polyline, double distance,
                                                                          std::uint8_t joinType, double miterRadian);
    /// The largest loop of the outline `aPoly` (closed first when it is not) grown by |aDistance|; nil when
    /// nothing results. The sign of aDistance is ignored on purpose: the outline tools call this to grow
    /// outlines, whichever sign they carry. Code 3 uses a miter angle of 2 degrees.
    [[nodiscard]] static std::unique_ptr<TVPolyline2D> OffsetOutline(const TVPolyline2D& aPoly, double aDistance,
                                                                     int joinType);
    /// Every loop of the polygon offset alone (the outline by `distance`, each hole by -distance), then all
    /// united under the orientation of `hPolygon`: holes that grow together merge, a hole that closes
    /// vanishes, islands that touch merge. The polygons keep hPolygon's orientation flag, the one of greatest
    /// area first. An empty polygon, or an outline that shrinks away, gives an empty list.
    [[nodiscard]] static std::unique_ptr<TVHPolygonList> OffsetHPolygonTrue(const TVHPolygon& hPolygon, double distance,
                                                                            std::uint8_t joinType, double miterRadian);
    /// All loops of the polygon offset together in one engine run by `distance` rounded to the integer grid
    /// (holes must be oriented against the outline), as polygons with holes, breadth-first.
    [[nodiscard]] static std::unique_ptr<TVHPolygonList> OffsetHPolygon(const TVHPolygon& hPolygon, double distance,
                                                                        std::uint8_t joinType, double miterRadian);
    /// All loops of all polygons offset together in one engine run (so overlapping results merge), as
    /// polygons with holes, breadth-first.
    [[nodiscard]] static std::unique_ptr<TVHPolygonList> OffsetHPolygons(const TVHPolygonList& hPolygons,
                                                                         double distance, std::uint8_t joinType,
                                                                         double miterRadian);
    /// Integer paths, no scaling: every path offset as a closed polygon by `distance` integer units, the
    /// result tree as the engine built it.
    [[nodiscard]] static std::unique_ptr<TPolyTree> OffsetPathsToPolyTree(const TPaths& paths, std::int64_t distance,
                                                                          std::uint8_t joinType, double miterRadian);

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

protected:
    /// Appends to `target` one offset outline of `source`, built segment by segment: a closed source (1e-6)
    /// once around, an open one forward along one side and back along the other. At a left turn the corner
    /// gets the two envelope points of the clockwise arc of radius |distance| between the moved segments; at
    /// any other vertex the vertex itself. No operation of the library walks this way; it is kept for hosts
    /// that derive their own walk.
    virtual void DoOffset(const TVPolyline2D& source, TVPolyline2D& target);
    /// One step of the walk: the corner at FCur and the moved segment from FCur to FPro.
    void OffsetOneSeg(const TVPolyline2D& source, TVPolyline2D& target);

    int FCur = 0;  // current vertex of the walk
    int FPre = 0;  // vertex before it
    int FPro = 0;  // vertex after it

private:
    [[nodiscard]] static TJoinType GetJoinType(int joinType);
    [[nodiscard]] static double CalcMiterLimit(double miterRadian);
    /// The engine's miter limit for a valid join code: CalcMiterLimit for code 3, else no limit.
    [[nodiscard]] static double MiterLimitFor(int joinType, double miterRadian);
    [[nodiscard]] static TPaths OffsetPathToPath(const TPath& path, std::int64_t distance, int joinType,
                                                 double miterRadian);
    [[nodiscard]] static TPaths OffsetPathsToPaths(const TPaths& paths, std::int64_t distance, std::uint8_t joinType,
                                                   double miterRadian);

    double FDistance;
};

}  // namespace vornalgo
