// Path intake of the clipper: rings of edges, their clean-up, and the bounds that rise from local minima.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "vornalgo/algorithms/clipping/ClipperBase.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

namespace {

// Index of the last point that neither repeats its predecessor nor, for a closed path, the first point.
std::ptrdiff_t LastDistinctIndex(const TPath& path, bool closed) {
    std::ptrdiff_t highI = static_cast<std::ptrdiff_t>(path.size()) - 1;
    if (closed) {
        while (highI > 0 && path[static_cast<std::size_t>(highI)] == path[0]) --highI;
    }
    while (highI > 0 && path[static_cast<std::size_t>(highI)] == path[static_cast<std::size_t>(highI - 1)]) --highI;
    return highI;
}

// Makes the edges of `edges` (unwritten room), one per point of path[0 .. count - 1], with the links of
// `links` and each its ends and slope; a dropped edge keeps the geometry up to its former successor, so that a
// recorded node naming it still describes a real segment, and no predecessor. True when all vertices of the
// ring lie on one horizontal line.
bool BuildRing(const TPath& path, const std::vector<TIntakeLink>& links, TPolyType polyType, TEdge* edges) {
    bool isFlat = true;
    std::int64_t ringY = 0;
    bool first = true;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const TIntakeLink& link = links[i];
        TEdge& e = *std::construct_at(edges + i);
        e.Curr = path[i];
        e.Next = &edges[link.Next];
        e.OutIdx = Unassigned;
        SetEdgeGeometry(e, path[i], path[link.Next]);
        e.PolyType = polyType;
        if (link.Prev == TIntakeLink::Dropped) continue;
        e.Prev = &edges[link.Prev];
        if (first) ringY = path[i].Y;
        first = false;
        isFlat = isFlat && path[i].Y == ringY;
    }
    return isFlat;
}

// Coordinates below this magnitude have differences below 2^31, whose products are exact in 64 bits.
constexpr std::uint64_t kSmallMagnitude = std::uint64_t{1} << 30;

// pt1, pt2 and pt3 on one line, for coordinates below kSmallMagnitude: the products of SlopesEqual, exact here.
bool SmallPointsCollinear(const TIntPoint& pt1, const TIntPoint& pt2, const TIntPoint& pt3) {
    return (pt1.Y - pt2.Y) * (pt2.X - pt3.X) == (pt1.X - pt2.X) * (pt2.Y - pt3.Y);
}

// The next local minimum from `e` on; a run of horizontals at a minimum gives the edge at its left end.
TEdge* FindNextLocMin(TEdge* e) {
    for (;;) {
        while (e->Bot != e->Prev->Bot || e->Curr == e->Top) e = e->Next;
        if (!IsHorizontal(*e) && !IsHorizontal(*e->Prev)) return e;
        while (IsHorizontal(*e->Prev)) e = e->Prev;
        TEdge* e2 = e;
        while (IsHorizontal(*e)) e = e->Next;
        if (e->Top.Y == e->Prev->Bot.Y) continue;  // a horizontal between a rising and a falling edge
        if (e2->Prev->Bot.X < e->Bot.X) e = e2;
        return e;
    }
}

}  // namespace

bool TClipperBase::AddPath(const TPath& path, TPolyType polyType, bool closed) {
    if (!closed && polyType == ptClip) throw Exception("AddPath: Open paths must be subject.");
    const std::ptrdiff_t highI = LastDistinctIndex(path, closed);
    if (highI < (closed ? 2 : 1)) return false;
    // Every point is range-tested first, so that a failure leaves nothing behind. Each |coordinate| is at most
    // one more than the or of their MagnitudeBits; below both bounds no point needs the test.
    const auto count = static_cast<std::size_t>(highI) + 1;
    std::uint64_t magnitude = 0;
    for (std::size_t i = 0; i < count; ++i) magnitude |= MagnitudeBits(path[i].X) | MagnitudeBits(path[i].Y);
    if (LoRange <= 0 || HiRange <= 0 || magnitude >= static_cast<std::uint64_t>(std::min(LoRange, HiRange))) {
        for (std::size_t i = 0; i < count; ++i) RangeTest(path[i], FUse64BitRange);
    }
    TEdge* edges = FEdges.TakeUnwritten(count);
    // The block goes back to the pool unless the path is accepted.
    struct TBlockGuard {
        TBlockPool<TEdge>& Pool;
        std::size_t Count;
        bool Kept = false;
        ~TBlockGuard() {
            if (!Kept) Pool.GiveBackLast(Count);
        }
    } block{FEdges, count};
    FCoordinateMagnitude |= magnitude;

    // The ring is cleaned on links by index over the path's points, which stay in the caches where the new
    // edges do not, and the edges are then written in one pass. Nodes of dropped vertices are kept only when
    // the path is accepted.
    std::vector<TIntersectNode> dropped;
    const std::uint32_t start = RemoveDuplicateAndCollinear(path, count, closed, magnitude < kSmallMagnitude, edges,
                                                            FIntakeLinks, dropped);
    if (start == TIntakeLink::Dropped) return false;
    if (!closed) FHasOpenPaths = true;
    const bool isFlat = BuildRing(path, FIntakeLinks, polyType, edges);
    TEdge* eStart = edges + start;
    if (!closed) eStart->Prev->OutIdx = Skip;
    if (isFlat && closed) return false;

    block.Kept = true;
    if (isFlat) AddFlatOpenBound(eStart);
    else AddLocalMinima(eStart, closed);
    for (const TIntersectNode& node : dropped) StoreIntersectNode(node.Edge1, node.Edge2, node.Pt);
    return true;
}

bool TClipperBase::AddPaths(const TPaths& paths, TPolyType polyType, bool closed) {
    bool result = false;
    for (const TPath& path : paths) {
        if (AddPath(path, polyType, closed)) result = true;
    }
    return result;
}

// Removes repeated vertices, and for a closed path the collinear ones, from the ring of path[0 .. count - 1]
// in `links` (Next and Prev by index; a dropped vertex keeps the successor it had, and Prev Dropped); returns
// the ring's new start, or Dropped when too few vertices are left. `edges` names the edges the vertices will
// become, for the nodes of dropped vertices. The count fits: room for its edges was found.
std::uint32_t TClipperBase::RemoveDuplicateAndCollinear(const TPath& path, std::size_t count, bool closed,
                                                        bool smallCoordinates, TEdge* edges,
                                                        std::vector<TIntakeLink>& links,
                                                        std::vector<TIntersectNode>& dropped) const {
    VORNALGO_ASSERT(count < TIntakeLink::Dropped);
    const auto n = static_cast<std::uint32_t>(count);
    links.resize(count);
    for (std::uint32_t i = 0; i < n; ++i) links[i] = TIntakeLink{i + 1 < n ? i + 1 : 0, i > 0 ? i - 1 : n - 1};
    // Unlinks vertex i and returns its former successor.
    const auto remove = [&links](std::uint32_t i) {
        const TIntakeLink link = links[i];
        links[link.Prev].Next = link.Next;
        links[link.Next].Prev = link.Prev;
        links[i].Prev = TIntakeLink::Dropped;
        return link.Next;
    };
    std::uint32_t eStart = 0;
    std::uint32_t e = eStart;
    std::uint32_t loopStop = eStart;
    while (links[e].Next != e) {
        const std::uint32_t next = links[e].Next;
        const std::uint32_t prev = links[e].Prev;
        if (path[e] == path[next] && (closed || next != eStart)) {
            if (e == eStart) eStart = next;
            e = remove(e);
            loopStop = e;
            continue;
        }
        if (prev == next) break;
        if (closed &&
            (smallCoordinates ? SmallPointsCollinear(path[prev], path[e], path[next])
                              : SlopesEqual(path[prev], path[e], path[next], FUse64BitRange)) &&
            (!FPreserveCollinear || !Pt2IsBetweenPt1AndPt3(path[prev], path[e], path[next]))) {
            if (FStoreIntersection && FAllIntersection) {
                RecordDroppedVertex(path[prev], path[e], path[next], edges + prev, edges + e, edges + next, dropped);
            }
            if (e == eStart) eStart = next;
            e = links[remove(e)].Prev;
            loopStop = e;
            continue;
        }
        e = next;
        if (e == loopStop) break;
    }
    if ((!closed && e == links[e].Next) || (closed && links[e].Prev == links[e].Next)) return TIntakeLink::Dropped;
    return eStart;
}

// The node of a collinear vertex C (edge `ec`) between P (edge `ep`, its predecessor) and N (edge `en`, its
// successor): the point where the two remaining edges meet or end, with the two edges it lies on.
void TClipperBase::RecordDroppedVertex(const TIntPoint& p, const TIntPoint& c, const TIntPoint& n, TEdge* ep,
                                       TEdge* ec, TEdge* en, std::vector<TIntersectNode>& dropped) {
    if (Pt2IsBetweenPt1AndPt3(c, p, n)) dropped.push_back(TIntersectNode{ec, ep, p});
    else if (Pt2IsBetweenPt1AndPt3(p, c, n)) dropped.push_back(TIntersectNode{ep, en, c});
    else dropped.push_back(TIntersectNode{ec, ep, n});
}

// An open path on one horizontal line: a single bound from a single local minimum.
void TClipperBase::AddFlatOpenBound(TEdge* e) {
    TLocalMinimum locMin;
    locMin.Y = e->Bot.Y;
    locMin.RightBound = e;
    e->Side = esRight;
    e->WindDelta = 0;
    for (;;) {
        if (e->Bot.X != e->Prev->Top.X) ReverseHorizontal(*e);
        if (e->Next->OutIdx == Skip) {
            e->TopMeetsNext = true;
            break;
        }
        e->NextInLML = e->Next;
        e = e->Next;
    }
    FLocMinList.push_back(locMin);
}

void TClipperBase::AddLocalMinima(TEdge* eStart, bool closed) {
    TEdge* eMin = nullptr;
    TEdge* e = eStart;
    if (e->Prev->Bot == e->Prev->Top) e = e->Next;
    for (;;) {
        e = FindNextLocMin(e);
        if (e == eMin) break;
        if (eMin == nullptr) eMin = e;

        TLocalMinimum locMin;
        locMin.Y = e->Bot.Y;
        bool leftBoundIsForward;
        if (e->Dx < e->Prev->Dx) {
            locMin.LeftBound = e->Prev;
            locMin.RightBound = e;
            leftBoundIsForward = false;
        } else {
            locMin.LeftBound = e;
            locMin.RightBound = e->Prev;
            leftBoundIsForward = true;
        }
        if (!closed) locMin.LeftBound->WindDelta = 0;
        else if (locMin.LeftBound->Next == locMin.RightBound) locMin.LeftBound->WindDelta = -1;
        else locMin.LeftBound->WindDelta = 1;
        locMin.RightBound->WindDelta = -locMin.LeftBound->WindDelta;

        e = ProcessBound(locMin.LeftBound, leftBoundIsForward);
        if (e->OutIdx == Skip) e = ProcessBound(e, leftBoundIsForward);
        TEdge* e2 = ProcessBound(locMin.RightBound, !leftBoundIsForward);
        if (e2->OutIdx == Skip) e2 = ProcessBound(e2, !leftBoundIsForward);

        if (locMin.LeftBound->OutIdx == Skip) locMin.LeftBound = nullptr;
        else if (locMin.RightBound->OutIdx == Skip) locMin.RightBound = nullptr;
        FLocMinList.push_back(locMin);
        if (!leftBoundIsForward) e = e2;
    }
}

// Links the edges of one bound from `e` upward (NextInLML), turning its horizontals to run the way the bound
// enters them; returns the edge just beyond the bound, from which the search for the next bound goes on.
TEdge* TClipperBase::ProcessBound(TEdge* e, bool nextIsForward) {
    TEdge* result = e;
    if (result->OutIdx == Skip) {
        // `e` follows the skip edge of an open path: the run that continues upward from it is a bound of its
        // own, from a minimum without a left bound.
        if (nextIsForward) {
            while (e->Top.Y == e->Next->Bot.Y) e = e->Next;
            while (e != result && IsHorizontal(*e)) e = e->Prev;
        } else {
            while (e->Top.Y == e->Prev->Bot.Y) e = e->Prev;
            while (e != result && IsHorizontal(*e)) e = e->Next;
        }
        if (e == result) return nextIsForward ? e->Next : e->Prev;
        e = nextIsForward ? result->Next : result->Prev;
        TLocalMinimum locMin;
        locMin.Y = e->Bot.Y;
        locMin.RightBound = e;
        e->WindDelta = 0;
        result = ProcessBound(e, nextIsForward);
        FLocMinList.push_back(locMin);
        return result;
    }

    if (IsHorizontal(*e)) {
        // A horizontal at the start of a bound runs away from the edge before it, from the bottom they share;
        // behind an open path's skipped edge, from the path's end, which may be the top of the skipped edge.
        const TEdge* before = nextIsForward ? e->Prev : e->Next;
        if (before->OutIdx == Skip) {
            const TIntPoint& start = nextIsForward ? e->Curr : e->Next->Curr;
            if (e->Bot.X != start.X) ReverseHorizontal(*e);
        } else if (IsHorizontal(*before)) {
            if (before->Bot.X != e->Bot.X && before->Top.X != e->Bot.X) ReverseHorizontal(*e);
        } else if (before->Bot.X != e->Bot.X) {
            ReverseHorizontal(*e);
        }
    }

    TEdge* eStart = e;
    if (nextIsForward) {
        while (result->Top.Y == result->Next->Bot.Y && result->Next->OutIdx != Skip) result = result->Next;
        if (IsHorizontal(*result) && result->Next->OutIdx != Skip) {
            // Horizontals at the top: those beyond the bound's last rise belong to the next bound.
            TEdge* horz = result;
            while (IsHorizontal(*horz->Prev)) horz = horz->Prev;
            if (horz->Prev->Top.X > result->Next->Top.X) result = horz->Prev;
        }
        while (e != result) {
            e->NextInLML = e->Next;
            if (IsHorizontal(*e) && e != eStart && e->Bot.X != e->Prev->Top.X) ReverseHorizontal(*e);
            e = e->Next;
        }
        if (IsHorizontal(*e) && e != eStart && e->Bot.X != e->Prev->Top.X) ReverseHorizontal(*e);
        result->TopMeetsNext = true;
        return result->Next;
    }
    while (result->Top.Y == result->Prev->Bot.Y && result->Prev->OutIdx != Skip) result = result->Prev;
    if (IsHorizontal(*result) && result->Prev->OutIdx != Skip) {
        TEdge* horz = result;
        while (IsHorizontal(*horz->Next)) horz = horz->Next;
        if (horz->Next->Top.X >= result->Prev->Top.X) result = horz->Next;
    }
    while (e != result) {
        e->NextInLML = e->Prev;
        if (IsHorizontal(*e) && e != eStart && e->Bot.X != e->Next->Top.X) ReverseHorizontal(*e);
        e = e->Prev;
    }
    if (IsHorizontal(*e) && e != eStart && e->Bot.X != e->Next->Top.X) ReverseHorizontal(*e);
    result->TopMeetsNext = false;
    return result->Prev;
}

}  // namespace vornalgo
