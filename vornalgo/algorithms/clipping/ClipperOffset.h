#pragma once
// Polygon offsetting: grows or shrinks integer polygons and widens integer polylines by a signed distance.
//
//   TClipperOffset offsetter(2.0, 0.25);
//   const TPath square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
//   offsetter.AddPath(square, jtMiter, etClosedPolygon);
//   TPaths solution;
//   offsetter.Execute(solution, 10);   // the square (-10, -10) - (110, 110), area 14,400
//
// Each path is offset vertex by vertex along the unit normals of its edges; the raw outlines, which overlap
// themselves at concave corners, are then united by a TClipper, so the result holds simple rings: outlines of
// positive Area (counter-clockwise, Y up) and holes of negative Area, in no containment order.
//
// Several paths give the union of each path's own offset, less what the grown or shrunk holes (closed
// polygons of the other orientation) cover: overlapping outlines shrink into one region without holes where
// they overlap, and overlapping holes shrink into one hole.
//
// Orientation: the normal of an edge points to its right-hand side, the outside of a counter-clockwise
// outline, so a positive Delta grows outlines of positive Area and shrinks holes. Before every Execute the
// closed polygons are oriented so that the one holding the lowest vertex (largest Y, then smallest X) runs
// counter-clockwise: when it runs clockwise, every closed polygon is reversed (in place; the reversal stays for
// later runs). Closed lines are turned clockwise in that case and counter-clockwise otherwise, which gives the
// same band. Open paths keep their order.
//
// A closed polygon that crosses itself has no single inside to grow: its raw outline is united under the
// positive fill rule, which keeps what the offset edges enclose counter-clockwise, so loops that wind the
// other way shrink or vanish. Run SimplifyPolygon on such input first to offset the region it encloses.
//
// Joins (TJoinType) fill convex corners: jtSquare cuts a corner by the line perpendicular to its bisector at
// distance |Delta| from the vertex; jtRound follows the circle of radius |Delta| about the vertex; jtMiter
// extends both offset edges to their meeting point while that lies at most MiterLimit × |Delta| from the vertex,
// and squares the corner otherwise. MiterLimit is used as given, also below 2 (below 1 every corner is squared;
// 0 or NaN squares every corner too). A vertex where the path turns so little that the corner would move a
// point by less than one unit gets a single point.
//
// Ends (TEndType): etClosedPolygon offsets the ring to one side (grows it for Delta > 0); etClosedLine widens
// the ring to a band of half-width Delta on both sides; etOpenButt, etOpenSquare and etOpenRound widen an open
// line by Delta on both sides and end it flat at the end points, with a half square reaching Delta beyond them,
// or with a half circle. A kept path of one distinct point becomes a circle (jtRound) or the square of
// half-side Delta about the point (other joins); AddPath keeps no etClosedPolygon of fewer than 3 points.
//
// Arcs: round joins and caps are polygons whose chords stay within about Y of the true circle, where Y is
// ArcTolerance (0.25 when ArcTolerance is 0, negative or NaN) but at most a quarter of |Delta|. A full circle
// takes Steps = min(π / ArcCos(1 - Y / |Delta|), π × |Delta|, kMaxCircleSteps) steps, and a join or cap turning
// by angle A takes max(Round(Steps × |A| / 2π), 1) steps plus its end point, so no join or cap ever has more
// than kMaxCircleSteps / 2 + 1 points and no circle of a single point more than kMaxCircleSteps. Where the
// π × |Delta| or kMaxCircleSteps bound binds, the chords lie farther from the circle than Y.
//
// Coordinates: every offset point is rounded to the nearest integer (a tie to the even neighbour), so results
// lie within one unit of the exact offset polygons.
//
// Failures, for both forms of Execute; the caller's solution is written only when Execute succeeds:
// - Exception "Coordinate exceeds range bounds" when an offset point lies beyond ±HiRange;
// - EIntOverflow when a coordinate difference or an offset point leaves 64 bits, EConvertError when an offset
//   (Delta times a normal) does;
// - EParamError "TClipperOffset.Execute: Delta is not a finite number" for a NaN or infinite Delta;
// - Exception "TClipperOffset.Execute: the union failed" when the clean-up union fails (see TClipper::Execute),
//   or when its result lacks the frame of a shrinking run.
//
// One offsetter belongs to one thread at a time.

#include <cstdint>
#include <vector>

#include "vornalgo/algorithms/clipping/ClipTypes.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/algorithms/clipping/PolyTree.h"

namespace vornalgo {

class TClipperOffset {
public:
    /// The arc tolerance used where ArcTolerance is 0 or negative, in integer units.
    static constexpr double kDefaultArcTolerance = 0.25;
    /// The most steps a full circle of a round join or cap is ever split into.
    static constexpr double kMaxCircleSteps = 100000.0;

    /// An offsetter with no paths; both settings are stored unchanged (see MiterLimit and ArcTolerance). It takes
    /// over the outline buffers that the last offsetter to end on this thread left.
    TClipperOffset(double miterLimit, double arcTolerance);
    TClipperOffset(const TClipperOffset&) = delete;
    TClipperOffset& operator=(const TClipperOffset&) = delete;
    ~TClipperOffset();

    /// Drops every added path.
    void Clear();
    /// Stores a copy of `path` for every later Execute, without consecutive repeated points and, for the two
    /// closed end types, without repeats of its first point at its end. An empty path, and an etClosedPolygon
    /// with fewer than 3 points left, are ignored.
    void AddPath(const TPath& path, TJoinType joinType, TEndType endType);
    /// AddPath for every path in order, all with the same types.
    void AddPaths(const TPaths& paths, TJoinType joinType, TEndType endType);

    /// Replaces `solution` with the offset of every added path by `delta` integer units, united under the
    /// positive fill rule: rings of positive Area for outlines, negative for holes. With |delta| < 1e-15 the
    /// closed polygons alone are united, unchanged. With delta <= 0 only closed polygons of 3 or more points
    /// take part (they shrink; open paths and closed lines vanish); a polygon that shrinks away leaves nothing.
    /// The added paths stay for further runs. Throws as listed above.
    void Execute(TPaths& solution, double delta);
    /// The same result as a tree of outlines and holes: `solution` is replaced by the outermost outlines with
    /// their holes as children, the outlines inside a hole as its children, and so on.
    void Execute(TPolyTree& solution, double delta);

    /// The largest distance of a miter point from its vertex, in multiples of |Delta|.
    [[nodiscard]] double MiterLimit() const { return FMiterLimit; }
    void SetMiterLimit(double value) { FMiterLimit = value; }
    /// The largest distance, in integer units, of a round join's chords from the true arc (see above).
    [[nodiscard]] double ArcTolerance() const { return FArcTolerance; }
    void SetArcTolerance(double value) { FArcTolerance = value; }

private:
    struct TOffsetPath {
        TPath Path;
        TJoinType JoinType = jtSquare;
        TEndType EndType = etClosedPolygon;
    };

    /// Replaces `rawPaths` with the raw offset outlines by `delta` of the paths, oriented first; not yet united.
    void RawOutlines(double delta, TPaths& rawPaths);
    void FixOrientations();
    void ReverseStoredPath(int index);
    /// Makes the children of the frame, the tree's one top-level node, the top-level nodes; clears the tree
    /// when the frame has no children.
    static void LiftOutOfFrame(TPolyTree& tree, const TPath& frame);
    /// Moves every node of `from` into `to`, which loses its own.
    static void MoveTree(TPolyTree& from, TPolyTree& to);

    std::vector<TOffsetPath> FPaths;
    // Path index and vertex index of the lowest vertex of all closed polygons; Path = -1 when there is none.
    struct TLowest {
        int Path = -1;
        int Vertex = 0;
    } FLowest;
    double FMiterLimit;
    double FArcTolerance;
    // Emptied paths whose capacity the raw outlines of the next run fill, so that a run mostly writes to
    // memory that an earlier one mapped.
    std::vector<TPath> FSpareOutlines;
};

}  // namespace vornalgo
