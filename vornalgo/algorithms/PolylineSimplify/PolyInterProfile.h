#pragma once
// TPolyInterProfile: a rolling-disc outline traced in two halves. A part wider than high is first turned a
// quarter turn so that its long sides run vertically; its outline is cut at its lowest and highest points
// into two chains, each chain is closed into a ring by a detour around its own side of the part's box grown
// by 1.1 R, a plain TDiscRoller with a radius corrected for that ring traces each ring, and the two traced
// chains are joined into one outline (small loops at the two joints trimmed) and turned back. The outline
// comes back counter-clockwise, closed when the input was.
//
// Inputs of fewer than 81 points, or of an absolute area below 900, are not divided (small-outline mode):
// their prepared points are the result. A profile serves one request, like its base; through IPolyConcave
// RunSimple, RunSimpleAndDecimate and RoughHull are the profile's own.

#include <cstdint>
#include <memory>

#include "vornalgo/algorithms/NestOptimizeAlgo/DiscRoller.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"
#include "vornalgo/platform/Rect2D.h"

namespace vornalgo {

class TPolyInterProfile : public TDiscRoller {
public:
    /// A profile whose base roller has radius r (held within [0.5, 20]).
    TPolyInterProfile(const TDynPoints2D& srcPoints, double r);
    /// A profile whose base radius comes from the points and the level (TDiscRoller's array formula); the
    /// level also scales the rings' corrected radii: 1.25, 1.65, then 2.15 to 4.15 by halves, 5.1 from 8.
    TPolyInterProfile(const TDynPoints2D& srcPoints, std::uint8_t level);
    ~TPolyInterProfile() override;

    /// Traces both rings (rings of at most 85 points are taken as they are) and joins them.
    void RunSimple(bool keepCorner) override;
    /// As RunSimple, then DecimatePoints; an undivided profile keeps its prepared points untouched.
    void RunSimpleAndDecimate(bool keepCorner) override;
    /// The rough outline: the restricted Douglas-Peucker of the precise one with a tolerance of at most
    /// MAX_ROUGHTOL that grows with the point count; a copy for at most FTargetPoints points.
    const TList<TPoint2D>& GetRoughHull() override;
    /// The restricted Douglas-Peucker with 0.8 to 1 times DEFAULT_TOL (rising with the point count around
    /// 700); with keepCorner (250 points or more), the plain one at 0.022 of the outline offset inward by
    /// 0.015, or at 0.01 where that offset yields nothing.
    [[nodiscard]] virtual TList<TPoint2D> DecimatePoints(TList<TPoint2D>& points, bool keepCorner);

    /// The quarter turn applied before the division (pi / 2), or 0.
    [[nodiscard]] double Rotation() const { return FRotate; }
    /// The outline was divided into two rings.
    [[nodiscard]] bool Divided() const { return FDivided; }
    /// The left and the right ring in the turned frame: chain, then detour.
    [[nodiscard]] const TList<TPoint2D>& LeftRing() const { return FsrcPointsLeft; }
    [[nodiscard]] const TList<TPoint2D>& RightRing() const { return FsrcPointsRight; }
    /// The grown box of the turned outline.
    [[nodiscard]] const TRect2D& BoxBound() const { return FBoxBound; }

    /// The corrected disc radius of a ring: from its point count and area, at most the profile's radius,
    /// times the level factor.
    void CorrectionFR(double& r, const TList<TPoint2D>& list) const;
    /// A closed ring of negative area, or an open list turning clockwise at its last point, has its items
    /// after the first reversed (a closed ring then starts with its first point twice and has no closing
    /// point). Fewer than 5 points stay.
    static void ChangeDirection2(TList<TPoint2D>& list);
    /// Reverses the items from .. to - 1 in place.
    static void ReversePoints(TList<TPoint2D>& list, int from, int to) { Reverse(list, from, to); }

protected:
    // Both rings traced (or taken as they are), joined by Merge and turned back into FPoints.
    void GetResultPtList(bool keepCorner);
    // The traced left chain from the lowest point up, then the traced right chain from the highest point
    // down, with small loops at the two joints cut.
    void Merge();

private:
    struct TPrepared {
        TDynPoints2D Points;
        bool IsClose = false;
        double Rotate = 0.0;
    };
    [[nodiscard]] static TPrepared Pretreatment(const TDynPoints2D& srcPoints);
    TPolyInterProfile(TPrepared prepared, double r);
    TPolyInterProfile(TPrepared prepared, std::uint8_t level);
    void Prepare(const TPrepared& prepared, std::uint8_t level);

    [[nodiscard]] bool PolyArea(const TDynPoints2D& points);
    [[nodiscard]] bool DividePoly();
    [[nodiscard]] TRect2D PolyBoxBound(const TList<TPoint2D>& list, int& iMin, int& iMax);
    void ClosurePoly(const TPoint2D& a, const TPoint2D& b);
    void ResampleBoxSide(const TPoint2D& s, const TPoint2D& e, TList<TPoint2D>& list) const;
    // Appends one side's points between the extreme heights, walking the traced ring from its detour corner,
    // or the untraced chain where the trace lacks that corner.
    void WalkSide(const TList<TPoint2D>& traced, const TPoint2D& corner, const TList<TPoint2D>& chain, bool up);
    // Inserts, between FPoints[at] and the point after it (or the first, at the end), the convex stretch of
    // the part's own points that this joining edge cuts off; the heights low .. high are searched besides
    // the edge's own.
    void KeepJointStretch(int at, double low, double high);

protected:
    TRect2D FBoxBound;
    bool FIsClose = false;
    TList<TPoint2D> FsrcPointsRight;
    TList<TPoint2D> FsrcPointsLeft;
    TList<TPoint2D> FleftResult;
    double FRL = 0.0;
    double FRR = 0.0;
    TList<TPoint2D> FRightResult;
    std::unique_ptr<TDiscRoller> FLeftP;
    std::unique_ptr<TDiscRoller> FRightP;
    TDynPoints2D FleftA;
    TDynPoints2D FRightA;
    TPoint2D FMinPoint;
    TPoint2D FMaxPoint;
    double FRotate = 0.0;
    std::uint8_t FLevel = 0;
    bool FDivided = false;
    // The two chains as divided, before their detours.
    TList<TPoint2D> FLeftChain;
    TList<TPoint2D> FRightChain;
};

}  // namespace vornalgo
