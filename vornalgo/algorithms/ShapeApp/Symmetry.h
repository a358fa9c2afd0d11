#pragma once
// TSymmetry: symmetry and congruence of outlines, a holder of static operations. Every test reads an outline as
// a cyclic sequence of (edge length, corner angle) tuples and searches it, doubled, with the tolerant matcher
// TKMP: a rotation symmetry is a nontrivial cyclic shift of the sequence onto itself, a mirror axis a cyclic
// shift of the sequence read backwards onto the forward one, and two outlines are congruent when one sequence
// is a cyclic shift of the other. Inputs are never changed.
//
// Outlines are TVPolyline2D, open or closed: points that repeat the point before them (within 1e-6), and last
// points that repeat the first within 0.001, are left out, so a closed outline gives what the open one gives
// and a repeated vertex changes nothing. Angles are radians, except the congruence results, which are
// degrees in [0, 360) with -1 and -2 as codes.
//
// Symmetry tests (RotateAxisSymmetry.cpp): the "Digit" variants compare every vertex with the length tolerance
// sqrt(|A|) / 2000 (A the outline's area); the plain variants first merge every run of edges shorter than
// sqrt(|A|) / 50 into one tuple measured along its chord, so that small chamfers and sampling noise do not break
// the comparison, and compare lengths within sqrt(|A|) / 500. Corner angles agree within
// SymmetryAngleTolerance in all four. An outline whose edges are all shorter than the merge threshold (a finely
// sampled circle) counts as symmetric, with no fold and no axes.
//
// Congruence (Congruence.cpp): PolyEqual and VHEqual compare (edge length, turn) tuples, PosEqual point sets by
// (distance from the centroid, angular gap) tuples in polar order; `digit` is the tolerance of both values of
// every tuple (drawing units and radians). Mirror images are not congruent.

#include <memory>

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygon.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

/// Radians within which two corner angles agree in the symmetry tests of TSymmetry (the rotation and axis
/// tests; the congruence tests take their own tolerance). Default 1e-3.
extern double SymmetryAngleTolerance;

class TSymmetry {
public:
    TSymmetry() = delete;

    // Symmetry of one outline. Each test first sets its out-parameters to 0 (the centroid to (0, 0)); a test
    // that finds nothing returns False and leaves them so. An empty outline is not symmetric.

    /// Rotational symmetry with short edges merged: True with `rotateFold` the order of the symmetry (4 for a
    /// square, 2 for a rectangle) and `centroid` the average of the outline's vertices. An outline whose edges
    /// are all short returns True with fold 0 and centroid (0, 0).
    static bool IsRotateSymmetry(const TVPolyline2D& poly, int& rotateFold, TPoint2D& centroid);
    /// The same on every vertex, with the fine tolerance.
    static bool IsRotateSymDigit(const TVPolyline2D& poly, int& rotateFold, TPoint2D& centroid);
    /// Mirror symmetry with short edges merged: True with `axisCount` the number of mirror axes, each appended
    /// to `axes` (created when null, otherwise appended to; the caller owns it) as a segment between the two
    /// vertices or edge midpoints (for a merged run, the midpoint of its chord) that the mirror fixes. An
    /// outline whose edges are all short returns True with no axes.
    static bool IsAxisSymmetry(const TVPolyline2D& polyline, int& axisCount, std::unique_ptr<TList<TVLine2D>>& axes);
    /// The same on every vertex, with the fine tolerance.
    static bool IsAxisSymDigit(const TVPolyline2D& polyline, int& axisCount, std::unique_ptr<TList<TVLine2D>>& axes);

    // Congruence.

    /// The rotation in degrees, in [0, 360), that turns the outline poly1 counter-clockwise into the
    /// orientation of poly2 when they are the same outline at another place (either may be listed backwards or
    /// from another vertex); -1 when they are not. Of the rotations under which a symmetric outline maps onto
    /// itself, the first match decides: a rectangle against itself listed from its second point gives 180. An
    /// outline that is a single point after dropping its closing points gives -1.
    static double PolyEqual(const TVPolyline2D& poly1, const TVPolyline2D& poly2, double digit);
    /// The same for two point sets (the polylines' points in any order): the rotation about their centroids
    /// (vertex averages); points on the centroid (within 1e-6) are left out. Sets of different sizes, or
    /// nothing left, give -1.
    static double PosEqual(const TVPolyline2D& pts1, const TVPolyline2D& pts2, double digit);
    /// Two polygons with holes: -1 when they have different numbers of loops or their outlines are not
    /// congruent, else the outline rotation (PolyEqual) when every hole of poly1 has its own partner among
    /// poly2's holes under that rotation (at the same place within `digit`, of the same shape, at a rotation
    /// the hole's own symmetry allows), else -2.
    static double VHEqual(const TVHPolygon& poly1, const TVHPolygon& poly2, double digit);

private:
    friend struct TSymmetryAccess;

    /// The axis tests, with or without merging short edges.
    static bool AxisTest(const TVPolyline2D& polyline, bool merge, int& axisCount, std::unique_ptr<TList<TVLine2D>>& axes);

    /// Appends one axis line for every match position of the reversed tuples in the forward ones; `ids` are
    /// the vertices where the tuples start (filled with 0 to Count - 1 when empty).
    static void AddAxis(const TVPolyline2D& polyline, TList<int>& ids, const TList<int>& matches, TList<TVLine2D>& axes);
    /// Whether every hole of `first` has a partner among the holes of `second` once second is turned back by
    /// `angle` degrees; each hole of `second` partners one hole at most. Both polygons have the same number of
    /// loops.
    static bool IsSameInner(const TVHPolygon& first, const TVHPolygon& second, double angle, double tolerance);
};

}  // namespace vornalgo
