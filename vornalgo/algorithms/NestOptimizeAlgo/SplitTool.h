#pragma once
// TSplitTool: cuts a large closed polygon into smaller pieces along straight chords, level by level, so that
// nesting can handle parts of many vertices piece by piece. The host creates a tool, calls SplitPoly once and
// reads the pieces through FPoly; they stay the tool's and go with it.
//
// A chord starts on the boundary and runs into the interior at an angle found by bisection between 1 and 179
// degrees from its start edge, so that its nearest boundary crossing lies as far around the polygon, counted
// in edges, as possible: ideally half the edges lie on either side. A search of 10 bisection steps ends early
// once more than 45 % of the edges (rounded) lie between the chord's ends both ways. A polygon gets up to 40
// searches: the first of each ten starts at the midpoint of an edge drawn from the library's generator
// (platform/Random.h, which the tool never seeds: the same generator state gives the same pieces), the others
// continue from the end of the previous chord. The chord of the last search that crossed the boundary cuts
// the polygon in two; each half is split again one level down.
//
// A polygon is a TVPolyline2D whose last point repeats its first; one that is not closed is read as if it
// were. Edge i runs from point i to point i + 1.

#include <cstdint>
#include <vector>

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"
#include "vornalgo/algorithms/TaloType/rtree/RTree.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TSplitTool {
public:
    /// Polygons of fewer points than this are returned whole by SplitPoly.
    static constexpr int kMinSplitPoints = 100;
    /// Pieces of fewer points than this are not split further.
    static constexpr int kMinPiecePoints = 20;

    TSplitTool();
    TSplitTool(const TSplitTool&) = delete;
    TSplitTool& operator=(const TSplitTool&) = delete;

    /// Splits `aPoly` into pieces, at most `level` chords deep, and appends them to FPoly: closed, each
    /// oriented like `aPoly` (clockwise when its signed area is negative). A polygon of fewer than 100
    /// points, or level 0, gives one piece, a copy as given. Returns the number of chords in FSplitLine plus 1, which
    /// is the number of pieces of a single call. A polygon (or piece) on which no search crosses the boundary,
    /// one without area for instance, stays whole. A polygon to be split whose coordinates are not all finite
    /// throws the edge index's EParamError before any piece is added. `aPoly` stays as it was.
    int SplitPoly(const TVPolyline2D& aPoly, std::uint8_t level);

    /// The final pieces, in the order they were completed: depth first, of each cut first the piece that runs
    /// along the boundary from the chord's start to its end. The tool owns them.
    [[nodiscard]] const TVPolyline2DList& FPoly() const { return FPieces; }
    /// Every chord used, in order, from its start to its end.
    [[nodiscard]] const TList<TVLine2D>& FSplitLine() const { return FChords; }

private:
    struct TChord {
        TPoint2D StartPt;
        TPoint2D EndPt;
        int StartPos = 0;
        int EndPos = 0;
    };
    struct TCrossing {
        TPoint2D Pt;
        int Pos = -1;
    };
    struct TPending {
        TVPolyline2D Poly;
        std::uint8_t Level = 0;
    };

    /// One level: `poly` becomes a final piece or is cut in two, which are pushed onto `pending`, the piece
    /// from the chord's start to its end on top.
    void Split(TVPolyline2D poly, std::uint8_t level, std::vector<TPending>& pending);
    /// The edge index, FConCave and FDiam for `poly`.
    void UpdataData(const TVPolyline2D& poly);
    /// One bisection search for a chord from FStartPt on edge FStartPos; True when some probe crossed an
    /// edge, with the best chord's end in FEndPt and FEndPos.
    bool CalCross(const TVPolyline2D& poly);
    /// The crossing nearest to FStartPt, in the Manhattan distance, of the probe from FStartPt to `probeEnd`
    /// with an edge other than FStartPos; Pos -1 when the probe crosses none in a single point.
    [[nodiscard]] TCrossing NearestCrossing(const TVPolyline2D& poly, const TPoint2D& probeEnd);
    /// The probe's unit direction, FMidAng from `v` and turned into the interior.
    [[nodiscard]] TPoint2D CalDirect(const TPoint2D& v) const;

    TRTree<int> FNode;
    TPoint2D FStartPt;
    TPoint2D FEndPt;
    int FStartPos = 0;
    int FEndPos = 0;
    double FDiam = 0.0;
    bool FComplete = false;
    bool FClockWise = false;
    double FMidAng = 0.0;
    TVPolyline2D FConCave;
    TList<TVLine2D> FChords;
    TList<int> FCandidates;
    TVPolyline2DList FPieces;
};

}  // namespace vornalgo
