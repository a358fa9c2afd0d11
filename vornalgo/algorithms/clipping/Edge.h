#pragma once
// The input edges of a clipper and the records that name them.
//
// Orientation: the engine calls the end of an edge with the larger Y its bottom (`Bot`) and the other its top
// (`Top`); the sweep runs from the largest Y to the smallest.

#include <bit>
#include <cmath>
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
    // The fields that every scanbeam reads for every active edge come first, in the order the sweep reads
    // them: finding X at the top of a beam touches only the 64 bytes up to NextInAEL.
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
    int IndexBlock = -1;  // the block of TActiveEdgeIndex that holds the edge, while that index is live
    // The latest scheduled check of this edge and its right neighbour in the active list; 0 when none.
    std::uint32_t CheckStamp = 0;
    // Scratch of one step of the sweep: whether the edge waits to have its neighbours rechecked, or which
    // block of a scanbeam's crossings it belongs to. A clipper never hands out one value twice (see Reset).
    std::uint32_t Mark = 0;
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

/// TopX where the Double product cannot decide the rounding: the product rounded to extended precision first.
[[nodiscard]] std::int64_t TopXExtended(const TEdge& e, std::int64_t dy);

/// The X of the edge's line at height `y`: Bot.X plus Dx × (y - Bot.Y), the product rounded to extended
/// precision, then to Double, then to the nearest integer, a tie to the even neighbour. Throws EIntOverflow or
/// EConvertError when it leaves 64 bits.
/// Inline: the sweep asks for it for every active edge in every scanbeam. The product is formed in Double
/// first; it differs from the twice-rounded one by at most one unit in its last place, so where no half-integer
/// lies within two such units of it, both round to the same integer and the extended form is not needed.
[[nodiscard, gnu::always_inline]] inline std::int64_t TopX(const TEdge& e, std::int64_t y) {
    if (y == e.Top.Y) return e.Top.X;
    if (e.Top.X == e.Bot.X) return e.Bot.X;
    const std::int64_t dy = CheckedSub(y, e.Bot.Y);
    // |dy| < 2^53, so that it converts exactly, and |offset| < 2^50.
    constexpr std::uint64_t kExactInDouble = std::uint64_t{1} << 53;
    if (static_cast<std::uint64_t>(dy) + kExactInDouble < 2 * kExactInDouble) [[likely]] {
        const double offset = e.Dx * static_cast<double>(dy);
        const double magnitude = std::fabs(offset);
        if (magnitude < 0x1p50) [[likely]] {
            // Rounded as RoundToInt64 does, without branches: the fraction of a computed X is unpredictable.
            // |offset - whole| is exact and below 1; a unit in the last place of offset is at most
            // |offset| × 2^-52, and 4 of them keep clear of a tie.
            const auto whole = static_cast<std::int64_t>(offset);
            const double fraction = offset - static_cast<double>(whole);
            const std::int64_t rounded =
                whole + static_cast<std::int64_t>(fraction > 0.5) - static_cast<std::int64_t>(fraction < -0.5);
            if (std::fabs(std::fabs(fraction) - 0.5) > magnitude * 0x1p-50) [[likely]]
                return CheckedAdd(e.Bot.X, rounded);
        }
    }
    return TopXExtended(e, dy);
}

/// TopXInLowRange needs every coordinate in [-2^52, 2^52): MagnitudeBits of each below this.
inline constexpr std::uint64_t kTopXLowRange = std::uint64_t{1} << 52;

/// TopX for an edge and height whose coordinates all lie in [-2^52, 2^52) (see kTopXLowRange): the same
/// integer, with no overflow tests, no int-to-double round trip and no branch on the fraction.
///
/// Why it is the same: |dy| = |y - Bot.Y| is below 2^53 and converts exactly. With |offset| < 2^51, adding
/// 1.5 × 2^52 lands in [2^52, 2^53), where a Double's unit is 1, so `shifted` holds an integer and
/// r = shifted - 1.5 × 2^52 is exact (Sterbenz); so are the bits of `shifted` less those of the constant,
/// which equal r. `fraction` = offset - r is exact whenever |offset - r| <= 1/2, in any rounding mode (Sterbenz
/// for |offset| >= 1/2, r = 0 below); when |offset - r| > 1/2 the computed value is at least 1/2 too. The test
/// asks that offset lie more than |offset| × 2^-50 (four units in its last place) from the nearest half-integer,
/// which is the fast test of TopX: then r is the nearest integer to offset and to the product rounded twice,
/// and the test can only pass with |offset| < 2^49, so that r and Bot.X + r fit. Vertical edges (Dx = 0) and
/// y = Bot.Y give r = 0, and y = Top.Y gives Top.X, as in TopX. Rounding 0.5 - |fraction| can only fail the
/// test where it would pass: the bound is a Double, and no Double lies strictly between a value and its
/// rounding.
[[nodiscard, gnu::always_inline]] inline std::int64_t TopXInLowRange(const TEdge& e, std::int64_t y) {
    if (y == e.Top.Y) return e.Top.X;
    const std::int64_t dy = y - e.Bot.Y;
    const double offset = e.Dx * static_cast<double>(dy);
    constexpr double kShift = 0x1.8p52;
    const double shifted = offset + kShift;
    const double fraction = offset - (shifted - kShift);
    if (0.5 - std::fabs(fraction) > std::fabs(offset) * 0x1p-50) [[likely]]
        return e.Bot.X + static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(shifted) -
                                                   std::bit_cast<std::uint64_t>(kShift));
    return TopXExtended(e, dy);
}

/// The edge's position at height `y`, for an edge that is active there: `Curr` is brought up to that height
/// when it was left at another one. The sweep may leave the position of edges it does not visit behind.
inline const TIntPoint& CurrAt(TEdge& e, std::int64_t y) {
    if (e.Curr.Y != y) e.Curr = TIntPoint{TopX(e, y), y};
    return e.Curr;
}

/// Asks for the next edge of `e`'s bound to be brought into the cache. An edge's successor is read and written
/// when the edge ends, some beams after it entered the active list; on large inputs it would miss every cache
/// level then.
inline void PrefetchSuccessor(const TEdge& e) {
    if (const TEdge* successor = e.NextInLML; successor != nullptr) {
        const char* bytes = reinterpret_cast<const char*>(successor);
        __builtin_prefetch(bytes, 1);
        __builtin_prefetch(bytes + 64, 1);
        __builtin_prefetch(bytes + sizeof(TEdge) - 1, 1);
    }
}

/// |v| for v >= 0 and |v| - 1 below, without a branch: or-ed over many values, the result is below 2^k when
/// none of their magnitudes exceeds 2^k.
[[nodiscard]] inline std::uint64_t MagnitudeBits(std::int64_t v) { return static_cast<std::uint64_t>(v ^ (v >> 63)); }

/// True when the two edges are parallel (exact with `useFullRange`).
[[nodiscard]] bool SlopesEqual(const TEdge& e1, const TEdge& e2, bool useFullRange);

/// Exchanges Top.X and Bot.X of a horizontal edge, so that it runs the other way.
void ReverseHorizontal(TEdge& e);

}  // namespace vornalgo
