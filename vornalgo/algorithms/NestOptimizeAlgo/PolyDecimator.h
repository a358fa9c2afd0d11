#pragma once
// TPolyDecimator: point-count reduction of a closed or open point list for nesting outlines. Douglas-Peucker
// in a plain and a restricted variant, removal of near-duplicate and of collinear points, clipping of small
// concave corners, and a schedule that adapts the tolerance to a target point count. The decimator works on
// a list it does not own: the caller keeps it alive while the decimator is used. Every new list belongs to
// the caller. Distances are drawing units.

#include <cstdint>
#include <memory>
#include <vector>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TPolyDecimator {
public:
    /// Keep flags of one run, indexed from the start of the range.
    using BooleanArray = std::vector<bool>;

    /// The base tolerance of HybridDecimate; shared by all decimators.
    static inline double DEFAULT_TOL = 0.015;
    /// An edge longer than this counts as long in DecimateWithRestrictions.
    static constexpr double kLongEdge = 5.0;

    /// Works on `list` with tolerance `tol`; `list` must outlive the decimator's use.
    TPolyDecimator(TList<TPoint2D>& list, double tol) { SetParams(list, tol); }
    virtual ~TPolyDecimator() = default;
    TPolyDecimator(const TPolyDecimator&) = delete;
    TPolyDecimator& operator=(const TPolyDecimator&) = delete;

    void SetParams(TList<TPoint2D>& list, double tol) {
        FPolyline = &list;
        FTol = tol;
    }
    [[nodiscard]] double Tol() const { return FTol; }

    /// Douglas-Peucker over the whole list: a closed list (last point equal to the first) is reduced without
    /// its closing point, which is appended again, so the result stays closed. Restrict also keeps every
    /// vertex at the end of an edge longer than 10. A tolerance of 0 becomes 0.01. An empty list throws.
    [[nodiscard]] TList<TPoint2D> DouglasPeucker(bool restrict);
    /// The surviving points of the range beginIndex .. endIndex (both ends always survive). Ranges of more
    /// than 7,500 points run in blocks of 5,000 whose ends survive too. An empty range throws Exception "Bad
    /// Input: beginIndex must less than endIndex."; an index outside the list throws ERangeError.
    [[nodiscard]] TList<TPoint2D> DouglasPeucker(int beginIndex, int endIndex, bool restrict);
    /// Plain Douglas-Peucker between s and e: sets the flags of the points farther than the tolerance.
    void DPDecimate(int s, int e, BooleanArray& keep);
    /// As DPDecimate, and where every point lies within the tolerance, also keeps the point with the longest
    /// adjacent edge when that edge is longer than 10.
    void DPDecimateRestrict(int s, int e, BooleanArray& keep);

    /// In place: deletes every point within 0.00035 in both X and Y of its predecessor, then the last point
    /// when it lies that close to the first (a closed list comes back open).
    void SimplifyRadialDistance();
    /// In place: deletes the closing point of a closed list, then every point where the unit directions in
    /// and out differ by a cross product below crossMulTolerance. The list comes back open; fewer than 3
    /// points are left as they are.
    void CollinearSmooth(double crossMulTolerance);

    /// The corner at P[i] seen from the last kept vertex P[j] bends against `sense` and the triangle j, i,
    /// i + 1 has less than half the allowance as area; `cross` receives (P[i] - P[j]) x (P[i + 1] - P[i]).
    [[nodiscard]] virtual bool IsSmallConcaveTriangle(int i, int j, double allowance, double& cross, bool sense);
    /// The points of the range without its small concave corners: a run of clipped corners stops when their
    /// areas used up the tolerance. The outline's sense comes from the turn at its lowest point; the
    /// repeated closing point of a closed list is no neighbour there. Empty range: as DouglasPeucker.
    [[nodiscard]] virtual TList<TPoint2D> ClipTriangles(int beginIndex, int endIndex);
    /// ClipTriangles over the whole list (a closed list stays closed); a tolerance of 0 becomes 3.0.
    [[nodiscard]] virtual TList<TPoint2D> ClipConcaveTriangles();
    /// A copy when target >= Count. Otherwise the restricted Douglas-Peucker at a base tolerance of 0.9 to
    /// 1.15 times DEFAULT_TOL (rising with the point count around 700); with smooth set and more than target
    /// points left, the reduction is offset outward by a tolerance grown with the excess (at most half the
    /// decimator's tolerance, 1.0 when that is 0) and reduced again with that tolerance.
    [[nodiscard]] virtual TList<TPoint2D> HybridDecimate(int target, bool smooth);
    /// HybridDecimate(target, share of the perimeter in edges longer than 5 <= ratio). A list without length
    /// counts as having no long edges.
    [[nodiscard]] TList<TPoint2D> DecimateWithRestrictions(int target, double ratio);

    /// A part's outline offset inward by min(6, level + 1) * 0.005 (miter joins) and reduced by the
    /// restricted Douglas-Peucker with 0.01 more than that; the input's points when that leaves fewer than 3
    /// or more points than the input.
    [[nodiscard]] static std::unique_ptr<TVPolyline2D> GetInscribedHull(const TVPolyline2D& aPoly, std::uint8_t level);
    /// A sheet's outline offset inward by min(25, level + 1) * 0.008 (square joins) and reduced by the plain
    /// Douglas-Peucker; large plates at level 2 and above are also made simple. Fewer than 100 points: a copy.
    [[nodiscard]] static std::unique_ptr<TVPolyline2D> PlateSimplify(const TVPolyline2D& plate, std::uint8_t level);

private:
    // One recursion of either variant, driven by an explicit stack.
    void Decimate(int s, int e, BooleanArray& keep, bool restrict);
    [[nodiscard]] const TPoint2D& P(int i) const { return (*FPolyline)[i]; }

    TList<TPoint2D>* FPolyline = nullptr;
    double FTol = 0.0;
    int FBegin = 0;
};

}  // namespace vornalgo
