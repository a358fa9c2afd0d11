#pragma once
// The input edges of a clipper and the records that name them.
//
// Orientation: the engine calls the end of an edge with the larger Y its bottom (`Bot`) and the other its top
// (`Top`); the sweep runs from the largest Y to the smallest.

#include <cstdint>

#include "vornalgo/algorithms/clipping/ClipTypes.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/platform/IntArith.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

/// `OutIdx` of an edge that feeds no output record.
inline constexpr int Unassigned = -1;
/// `OutIdx` of the edge that closes an open path's ring; it never becomes part of a result.
inline constexpr int Skip = -2;

/// One edge of an input ring. A clipper owns its edges; `Bot`, `Top` and `Dx` are fixed once the path is
/// taken in, the sweep changes only `Curr`, the winding counts, `OutIdx`, `Side` and the list links.
struct TEdge {
    // The fields that every scanbeam reads for every active edge come first, within one cache line.
    TIntPoint Curr;  // while paths are taken in the vertex the edge starts at; in the sweep its current position
    TIntPoint Top;   // the end with the smaller Y; for a horizontal, the other end
    TIntPoint Bot;   // the end with the larger Y; for a horizontal, the end at which its bound enters it
    double Dx = 0.0;  // (Top.X - Bot.X) / (Top.Y - Bot.Y), or Horizontal
    TEdge* NextInAEL = nullptr;
    TEdge* NextInLML = nullptr;  // the next edge upward in the same bound; nullptr at the bound's top
    TEdge* PrevInAEL = nullptr;
    int OutIdx = Unassigned;
    int WindDelta = 0;  // +1 or -1 for a closed path: the winding change crossing it left to right; 0 for open
    int WindCnt = 0;    // winding count of the edge's own polygon type
    int WindCnt2 = 0;   // winding count of the other polygon type
    TPolyType PolyType = ptSubject;
    TEdgeSide Side = esLeft;
    // At the top of a bound: whether the bound meets its partner there through `Next` (else through `Prev`).
    bool TopMeetsNext = false;
    TEdge* Next = nullptr;  // the input ring in path order
    TEdge* Prev = nullptr;
    TEdge* NextInSEL = nullptr;
    TEdge* PrevInSEL = nullptr;
};

/// A lowest point of an input ring (the largest Y) with the two bounds that rise from it; either bound may be
/// nullptr for an open path.
struct TLocalMinimum {
    std::int64_t Y = 0;
    TEdge* LeftBound = nullptr;
    TEdge* RightBound = nullptr;
};

/// One meeting of two edges at `Pt`. In the crossing list of a scanbeam `Edge1` is the edge on the left below
/// the crossing. Nodes of a clipper's StoreIntersectList name edges that stay valid as long as the nodes.
struct TIntersectNode {
    TEdge* Edge1 = nullptr;
    TEdge* Edge2 = nullptr;
    TIntPoint Pt;
};

[[nodiscard]] inline bool IsHorizontal(const TEdge& e) { return e.Dx == Horizontal; }

/// A winding count of magnitude 1.
[[nodiscard]] inline bool IsUnitWinding(int windCnt) { return windCnt == 1 || windCnt == -1; }

/// Gives the edge its ends and inverse slope from the points `from` and `to`, ordered by Y.
void SetEdgeGeometry(TEdge& e, const TIntPoint& from, const TIntPoint& to);

/// The X of the edge's line at height `y`, rounded to the nearest integer, a tie to the even neighbour; the
/// product is formed in extended precision. Throws EIntOverflow or EConvertError when it leaves 64 bits.
/// Inline: the sweep asks for it for every active edge in every scanbeam.
[[nodiscard]] inline std::int64_t TopX(const TEdge& e, std::int64_t y) {
    if (y == e.Top.Y) return e.Top.X;
    if (e.Top.X == e.Bot.X) return e.Bot.X;
    const long double offset = static_cast<long double>(e.Dx) * static_cast<long double>(CheckedSub(y, e.Bot.Y));
    return CheckedAdd(e.Bot.X, RoundToInt64(static_cast<double>(offset)));
}

/// True when the two edges are parallel (exact with `useFullRange`).
[[nodiscard]] bool SlopesEqual(const TEdge& e1, const TEdge& e2, bool useFullRange);

/// Exchanges Top.X and Bot.X of a horizontal edge, so that it runs the other way.
void ReverseHorizontal(TEdge& e);

}  // namespace vornalgo
