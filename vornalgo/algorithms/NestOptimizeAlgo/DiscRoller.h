#pragma once
// TDiscRoller: the two simplified outlines of a part that nesting works with. The precise outline is the
// concave hull traced by rolling a disc of radius R around the outside of the part's closed outline,
// decimated toward a target point count on request; the rough outline is a coarser restricted
// Douglas-Peucker reduction of the precise one whose tolerance grows with the point count.
//
// A roller serves one request: construct it on the part's closed outline with a radius or a coarseness level,
// call one run operation, read the outlines. Outlines of fewer than 81 points are not rolled (small-outline
// mode): their prepared points are the result. Larger ones are reduced (Douglas-Peucker, 0.002), turned
// counter-clockwise, densified at a step of min(R, 7.4) and rolled starting below their lowest point; the
// outline that comes back runs counter-clockwise. Through IPolyConcave a roller is held by std::shared_ptr.
//
// Implemented by subject: DiscRoller.cpp (radius, preparation, runs, rough outline), DiscRolling.cpp (the
// roll itself: neighbour search, candidate order, disc placement, bridged pockets, corners).

#include <cstdint>
#include <memory>
#include <vector>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

namespace nest_outline {
class TRingGrid;
}

/// A rolling-disc outline: run once, then read the precise and the rough outline as new lists.
class IPolyConcave {
public:
    virtual ~IPolyConcave() = default;
    /// Rolls over every point within the disc's diameter, forward or back.
    virtual void Run() = 0;
    /// Rolls forward only, never past a convex hull vertex; with keepCorner the true corners of long straight
    /// edges that the disc cut are put back.
    virtual void RunSimple(bool keepCorner) = 0;
    /// As RunSimple, then decimates the outline toward the target point count.
    virtual void RunSimpleAndDecimate(bool keepCorner) = 0;
    /// A copy of the precise outline.
    [[nodiscard]] virtual TList<TPoint2D> PreciseHull() = 0;
    /// A copy of the rough outline, built on the first request.
    [[nodiscard]] virtual TList<TPoint2D> RoughHull() = 0;
};

class TDiscRoller : public IPolyConcave {
public:
    /// The point count that the decimation and the rough outline aim at; shared by all rollers.
    static inline int FTargetPoints = 200;
    /// Upper bound of the rough outline's Douglas-Peucker tolerance; shared by all rollers.
    static inline double MAX_ROUGHTOL = 0.035;

    /// Every constructor throws ERangeError where the densified ring of a rolled outline would exceed 1e8
    /// points (an outline some 1e8 times longer than the disc's radius).
    /// A roller of disc radius r, held within [0.5, 20].
    TDiscRoller(const TDynPoints2D& srcPoints, double r);
    /// A roller whose radius grows with the point count, the area and (above 500 points) the width's share of
    /// the area, times a factor of the coarseness level: 1.2, 1.5, then 2.0 to 4.0 by halves, 5 from level 8.
    TDiscRoller(const TDynPoints2D& srcPoints, std::uint8_t level);
    /// The same for a polyline, by its own formula; the level factors run 1.36, 1.66, 2.16, 2.76, 3.36, 4.26,
    /// and 4.76 from level 7.
    TDiscRoller(const TVPolyline2D& srcPoints, std::uint8_t level);
    ~TDiscRoller() override;
    TDiscRoller(const TDiscRoller&) = delete;
    TDiscRoller& operator=(const TDiscRoller&) = delete;

    /// Rolls with every point within the diameter as a candidate; the roll ends when it comes back to its
    /// start, when no candidate is acceptable, or after as many pivots as the ring has points. The precise
    /// outline comes back closed.
    void Run() override;
    /// Rolls forward from convex hull vertex to convex hull vertex; a nearly convex outline (hull vertex count
    /// within 2.5 % of its point count) is taken as it is. The precise outline comes back closed. An outline
    /// of fewer than three distinct points throws Exception "Error Input for [MelkmanAlg]".
    void RunSimple(bool keepCorner) override;
    /// As RunSimple, but an outline of concavity below 0.05 is not rolled, and a roll that gives more points
    /// than the reduced outline is dropped for it; then DecimatePoints (never keeping corners) runs.
    void RunSimpleAndDecimate(bool keepCorner) override;
    [[nodiscard]] TList<TPoint2D> PreciseHull() override { return FPoints; }
    [[nodiscard]] TList<TPoint2D> RoughHull() override { return GetRoughHull(); }

    /// The rough outline, owned by the roller: a copy of the precise one when that has at most FTargetPoints
    /// points (or the outline is nearly convex), else the restricted Douglas-Peucker of it with a tolerance
    /// in [0.015, MAX_ROUGHTOL] (MAX_ROUGHTOL when that is below 0.015).
    virtual const TList<TPoint2D>& GetRoughHull();
    /// `points` decimated toward FTargetPoints (tolerance 0.1, hybrid schedule; with keepCorner by the share
    /// of long edges), then with near-duplicate points removed, which may open a closed list. Five points or
    /// fewer, an area of at most 0.001, or a concavity below 0.003: a copy.
    [[nodiscard]] TList<TPoint2D> DecimatePoints(TList<TPoint2D>& points, bool keepCorner) const;

    /// The precise outline (owned by the roller).
    [[nodiscard]] const TList<TPoint2D>& PrecisePoints() const { return FPoints; }
    /// The rough outline (owned by the roller); see GetRoughHull.
    [[nodiscard]] const TList<TPoint2D>& RoughPoints() { return GetRoughHull(); }
    /// The first pocket the disc bridged and recorded, or nullptr.
    [[nodiscard]] const TList<TPoint2D>* Omited() const { return FOmitedPoly.get(); }
    /// The densified ring that is rolled, starting at its lowest point (empty in small-outline mode).
    [[nodiscard]] const TList<TPoint2D>& PrePoly() const { return FPolyline; }
    /// Up to 9 bridged pockets whose area reaches min(0.8 * the part's area, 3000).
    [[nodiscard]] const TVPolyline2DList& OmitedHoles() const { return FOmitedHoles; }
    /// The disc radius.
    [[nodiscard]] double Radius() const { return FR; }
    /// Rolling mode (81 input points or more) rather than small-outline mode.
    [[nodiscard]] bool Rolling() const { return FSwitch; }
    /// Rolling mode and the input ran clockwise.
    [[nodiscard]] bool CWDirection() const { return FCWDirection; }
    /// The concavity measure of RunSimpleAndDecimate in rolling mode; 0 before.
    [[nodiscard]] double ConcaveRatio() const { return FConcaveRatio; }
    /// Rolling mode: the reduced input, closed and counter-clockwise.
    [[nodiscard]] const TList<TPoint2D>& OriginalPoly() const { return FOriginalPoly; }
    /// One signed edge number per PrePoly point: negative at both ends of an edge longer than 9.9999.
    [[nodiscard]] const TList<int>& InsertFlags() const { return FInsertFlag; }
    /// The last two steps between pivots were parallel within 1e-6.
    [[nodiscard]] bool IsInSegment() const { return FBaseVector.IsParallelTo(FLastBaseVector, 1e-6); }

    /// Index of the lowest point; of equally low ones (within 1e-9) the one of greatest X. 0 for an empty list.
    [[nodiscard]] static int GetYExtrema(const TList<TPoint2D>& list);
    /// Rotates the list left by k mod Count: the item at that index comes first.
    template <typename T>
    static void LeftShift(TList<T>& list, int k) {
        const int count = list.Count();
        if (count == 0) return;
        const int shift = ((k % count) + count) % count;
        Reverse(list, 0, shift);
        Reverse(list, shift, count);
        Reverse(list, 0, count);
    }
    /// Reverses the items from .. to - 1 in place.
    template <typename T>
    static void Reverse(TList<T>& list, int from, int to) {
        for (--to; from < to; ++from, --to) list.Exchange(from, to);
    }
    /// Flag False: reverses the items after the first and answers True. Flag True: does so only where the turn
    /// from the last item over the first to the second is clockwise (so never for a closed list).
    static bool ChangeDirection(TList<TPoint2D>& list, bool flag);

protected:
    // Appends the first point when the last differs from it.
    static void CloseList(TList<TPoint2D>& list) {
        if (list.Count() > 0 && list.Last() != list.First()) list.Add(list.First());
    }
    // The constructors' common end: the result list, or in rolling mode the ring that is rolled.
    void Initialize(const TDynPoints2D& srcPoints);
    // FPolyline and FInsertFlag from the reduced closed outline.
    void Preprocessing(const TList<TPoint2D>& poly);
    // The roll: its pivots in order into res (rolling mode); refreshes Omited in every mode.
    void RollDisk(TList<TPoint2D>& res, bool keepCorner);
    // The rough outline's tolerance schedule shared with descendants: t from the point count and the ring's
    // density.
    [[nodiscard]] double RoughGrowth(double factor, double knee) const;

    double FPolyArea = 0.0;
    bool FPolyDir = false;
    double FConcaveRatio = 0.0;
    double FR = 0.0;
    double FD = 0.0;
    int FPrev = 0;
    TPoint2D FBaseVector;
    TPoint2D FLastBaseVector;
    TPoint2D FRollVector;
    TList<int> FNeighbors;
    TList<TPoint2D> FOriginalPoly;
    TList<TPoint2D> FPolyline;
    std::vector<double> FPolarAngles;
    bool FSwitch = false;
    bool FCWDirection = false;
    int FNextConvexVertex = 0;
    TList<int> FConvexVertices;
    TList<int> FInsertFlag;
    bool FSimpleNeighbors = false;
    TList<TPoint2D> FPoints;
    std::unique_ptr<TList<TPoint2D>> FRoughPoints;
    std::unique_ptr<TList<TPoint2D>> FOmitedPoly;
    TVPolyline2DList FOmitedHoles{true};

private:
    [[nodiscard]] int MoveNext();
    void GetDNeighbors(int index);
    void GetDNeighborsSimple(int index);
    [[nodiscard]] int FindNextConvexVertex();
    void PolarSort(TList<int>& neighbors, const TPoint2D& rollVector);
    [[nodiscard]] bool CheckCircle(const TPoint2D& a, const TPoint2D& b, const TList<int>& neighbors, TPoint2D& center) const;
    [[nodiscard]] int GetCircleCenter(const TPoint2D& a, const TPoint2D& b, double r, TPoint2D& center) const;
    [[nodiscard]] static bool IsInCircle(const TPoint2D& p, const TPoint2D& c, double r2) { return (p - c).DotMul(p - c) < r2; }
    // The hull vertices of the ring, for the forward search.
    void FindConvexVertices();

    // Index grid of the ring for the all-neighbour search, built on its first use.
    std::unique_ptr<nest_outline::TRingGrid> FGrid;
};

}  // namespace vornalgo
