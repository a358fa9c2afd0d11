#include "vornalgo/algorithms/clipping/ActiveEdgeIndex.h"

#include <algorithm>
#include <cmath>

#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

bool IsClosed(const TEdge* e) { return e->WindDelta != 0; }

// Whether the enclosing-ring walk looks at the edge: a closed edge that feeds a ring.
bool CarriesRing(const TEdge* e) { return e->OutIdx >= 0 && e->WindDelta != 0; }

// Blocks of about the square root of the edges: a query walks one or two blocks and steps over the others.
int BlockFor(double edges) {
    constexpr int kMinBlock = 32;
    return std::max(kMinBlock, static_cast<int>(FloorToInt64(std::sqrt(edges))));
}

}  // namespace

void TActiveEdgeIndex::Build(TEdge* head, int minima) {
    FLive = false;
    FBlocks.clear();
    FOrder.clear();
    FTail = nullptr;
    int count = 0;
    for (TEdge* e = head; e != nullptr; e = e->NextInAEL) {
        if (e->NextInAEL != nullptr && e->NextInAEL->Curr.X < e->Curr.X) return;
        ++count;
        FTail = e;
    }
    // Sized for the edges the batch ends with.
    const int target = FixedBlock > 0 ? FixedBlock : BlockFor(count + 2.0 * minima);
    FTarget = target;
    FMaxCount = 2 * target;
    int filled = target;
    for (TEdge* e = head; e != nullptr; e = e->NextInAEL) {
        if (filled == target) {
            FOrder.push_back(static_cast<int>(FBlocks.size()));
            FBlocks.emplace_back();
            FBlocks.back().First = e;
            FBlocks.back().Rank = static_cast<int>(FOrder.size()) - 1;
            filled = 0;
        }
        e->IndexBlock = FOrder.back();
        Add(FBlocks.back(), e, 1);
        ++filled;
    }
    FLive = true;
}

void TActiveEdgeIndex::Add(TBlock& block, const TEdge* e, int sign) {
    block.Count += sign;
    if (IsClosed(e)) block.Closed[e->PolyType] += sign;
    block.WindSum += sign * e->WindDelta;
    // The summary reads only the edges that carry rings.
    if (CarriesRing(e)) block.Stale = true;
}

void TActiveEdgeIndex::Inserted(TEdge* e) {
    int id;
    if (e->PrevInAEL != nullptr) {
        id = e->PrevInAEL->IndexBlock;
    } else if (!FOrder.empty()) {
        id = FOrder.front();
        FBlocks[static_cast<std::size_t>(id)].First = e;
    } else {
        id = static_cast<int>(FBlocks.size());
        FBlocks.emplace_back();
        FBlocks.back().First = e;
        FOrder.push_back(id);
        Rank(0);
    }
    e->IndexBlock = id;
    if (e->NextInAEL == nullptr) FTail = e;
    TBlock& block = FBlocks[static_cast<std::size_t>(id)];
    Add(block, e, 1);
    if (block.Count > FMaxCount) Split(id);
}

void TActiveEdgeIndex::Removing(TEdge* e) {
    if (FTail == e) FTail = e->PrevInAEL;
    TBlock& block = FBlocks[static_cast<std::size_t>(e->IndexBlock)];
    Add(block, e, -1);
    if (block.Count == 0) {
        const int rank = block.Rank;
        FOrder.erase(FOrder.begin() + rank);
        Rank(static_cast<std::size_t>(rank));
        block.First = nullptr;
    } else if (block.First == e) {
        block.First = e->NextInAEL;
    }
    e->IndexBlock = -1;
}

void TActiveEdgeIndex::Swapped(TEdge* e1, TEdge* e2) {
    if (FTail == e1) FTail = e2;
    else if (FTail == e2) FTail = e1;
    const int id1 = e1->IndexBlock;
    const int id2 = e2->IndexBlock;
    TBlock& block1 = FBlocks[static_cast<std::size_t>(id1)];
    TBlock& block2 = FBlocks[static_cast<std::size_t>(id2)];
    if (id1 == id2) {
        // Neighbours of which at most one carries a ring leave the order of the block's rings as it was.
        const bool neighbours = e1->NextInAEL == e2 || e2->NextInAEL == e1;
        if (!neighbours || (CarriesRing(e1) && CarriesRing(e2))) block1.Stale = true;
        if (block1.First == e1) block1.First = e2;
        else if (block1.First == e2) block1.First = e1;
        return;
    }
    Add(block1, e1, -1);
    Add(block1, e2, 1);
    Add(block2, e2, -1);
    Add(block2, e1, 1);
    if (block1.First == e1) block1.First = e2;
    if (block2.First == e2) block2.First = e1;
    e1->IndexBlock = id2;
    e2->IndexBlock = id1;
}

void TActiveEdgeIndex::Replaced(TEdge* e, TEdge* successor) {
    // The successor inherits the WindDelta and OutIdx that the counts and the summary hold, and its PolyType
    // is that of its bound.
    const int id = e->IndexBlock;
    successor->IndexBlock = id;
    e->IndexBlock = -1;
    TBlock& block = FBlocks[static_cast<std::size_t>(id)];
    if (block.First == e) block.First = successor;
    if (FTail == e) FTail = successor;
}

bool TActiveEdgeIndex::Worn(std::ptrdiff_t count) const {
    if (!FLive) return true;
    const auto blocks = static_cast<std::ptrdiff_t>(FOrder.size());
    if (static_cast<std::ptrdiff_t>(FBlocks.size()) > 2 * blocks + 16) return true;
    // A block holds from one edge up to twice the target; a list of small blocks costs every query more.
    if (blocks > 2 * (count / FTarget + 1) + 2) return true;
    if (FixedBlock > 0) return false;
    const int target = BlockFor(static_cast<double>(count));
    return FTarget > 2 * target || 2 * FTarget < target;
}

// Moves the second half of a block into a new block that follows it.
void TActiveEdgeIndex::Split(int id) {
    const int keep = FBlocks[static_cast<std::size_t>(id)].Count / 2;
    const int newId = static_cast<int>(FBlocks.size());
    FBlocks.emplace_back();
    TBlock& block = FBlocks[static_cast<std::size_t>(id)];
    TBlock& added = FBlocks.back();
    TEdge* e = block.First;
    for (int i = 0; i < keep; ++i) e = e->NextInAEL;
    added.First = e;
    for (int moved = block.Count - keep; moved > 0; --moved, e = e->NextInAEL) {
        Add(block, e, -1);
        Add(added, e, 1);
        e->IndexBlock = newId;
    }
    const int rank = block.Rank + 1;
    FOrder.insert(FOrder.begin() + rank, newId);
    Rank(static_cast<std::size_t>(rank));
}

void TActiveEdgeIndex::Rank(std::size_t from) {
    for (std::size_t r = from; r < FOrder.size(); ++r) FBlocks[static_cast<std::size_t>(FOrder[r])].Rank = static_cast<int>(r);
}

TEdge* TActiveEdgeIndex::LastLeftOf(std::int64_t x, std::int64_t y) {
    ++FAnswers;
    // Whether the edge's X at y lies below x. An edge's rounded X lies within the X range of its ends, so an x
    // outside that range needs no position.
    const auto leftOf = [x, y](TEdge* e) {
        if (e->Curr.Y != y) {
            if (x > std::max(e->Bot.X, e->Top.X)) return true;
            if (x <= std::min(e->Bot.X, e->Top.X)) return false;
        }
        return CurrAt(*e, y).X < x;
    };
    // The list is ordered by X, so the blocks that start left of x are a prefix of the order.
    std::size_t low = 0;
    std::size_t high = FOrder.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (leftOf(FBlocks[static_cast<std::size_t>(FOrder[mid])].First)) low = mid + 1;
        else high = mid;
    }
    if (low == 0) return nullptr;
    // Back from the block's last edge: edges are mostly added at the right. Its first edge lies left of x in
    // an ordered list; should it not, nullptr sends the caller's walk from the head of the list.
    const TEdge* const first = FBlocks[static_cast<std::size_t>(FOrder[low - 1])].First;
    TEdge* e = low < FOrder.size() ? FBlocks[static_cast<std::size_t>(FOrder[low])].First->PrevInAEL : FTail;
    while (e != first && !leftOf(e)) e = e->PrevInAEL;
    return leftOf(e) ? e : nullptr;
}

TEdge* TActiveEdgeIndex::NearestClosedLeft(const TEdge* edge) const {
    const TPolyType type = edge->PolyType;
    const auto matches = [type](const TEdge* e) { return e->PolyType == type && IsClosed(e); };
    // Back from `last` to the first edge of its block.
    const auto search = [&matches](TEdge* last, const TEdge* first) -> TEdge* {
        for (TEdge* e = last;; e = e->PrevInAEL) {
            if (matches(e)) return e;
            if (e == first) return nullptr;
        }
    };
    const TBlock& own = FBlocks[static_cast<std::size_t>(edge->IndexBlock)];
    if (edge != own.First) {
        if (TEdge* found = search(edge->PrevInAEL, own.First); found != nullptr) return found;
    }
    for (int r = own.Rank - 1; r >= 0; --r) {
        const TBlock& block = FBlocks[static_cast<std::size_t>(FOrder[static_cast<std::size_t>(r)])];
        if (block.Closed[type] == 0) continue;
        return search(FBlocks[static_cast<std::size_t>(FOrder[static_cast<std::size_t>(r) + 1])].First->PrevInAEL,
                      block.First);
    }
    return nullptr;
}

TActiveEdgeIndex::TCounts TActiveEdgeIndex::Between(const TEdge* left, const TEdge* edge) const {
    TCounts counts;
    const auto add = [&counts](const TEdge* e) {
        if (IsClosed(e)) ++counts.Closed[e->PolyType];
        counts.WindSum += e->WindDelta;
    };
    const int id = edge->IndexBlock;
    const TEdge* e = left == nullptr ? nullptr : left->NextInAEL;
    if (left != nullptr && left->IndexBlock == id) {
        for (; e != edge; e = e->NextInAEL) add(e);
        return counts;
    }
    int rank = 0;
    if (left != nullptr) {
        // `edge` lies in a later block, so the walk leaves this one before it ends.
        for (; e->IndexBlock == left->IndexBlock; e = e->NextInAEL) add(e);
        rank = FBlocks[static_cast<std::size_t>(left->IndexBlock)].Rank + 1;
    }
    const TBlock& own = FBlocks[static_cast<std::size_t>(id)];
    for (; rank < own.Rank; ++rank) {
        const TBlock& block = FBlocks[static_cast<std::size_t>(FOrder[static_cast<std::size_t>(rank)])];
        counts.Closed[0] += block.Closed[0];
        counts.Closed[1] += block.Closed[1];
        counts.WindSum += block.WindSum;
    }
    for (e = own.First; e != edge; e = e->NextInAEL) add(e);
    return counts;
}

int TActiveEdgeIndex::EnclosingRing(const TEdge* e) {
    int candidate = -1;
    const TBlock& own = FBlocks[static_cast<std::size_t>(e->IndexBlock)];
    for (const TEdge* left = e; left != own.First;) {
        left = left->PrevInAEL;
        if (!CarriesRing(left)) continue;
        if (candidate < 0) candidate = left->OutIdx;
        else if (candidate == left->OutIdx) candidate = -1;
    }
    for (int r = own.Rank - 1; r >= 0; --r) {
        TBlock& block = FBlocks[static_cast<std::size_t>(FOrder[static_cast<std::size_t>(r)])];
        if (block.Stale) Summarise(block);
        if (candidate < 0) candidate = block.FromNone;
        else if (!block.Exits.empty() && candidate >= block.Exits.front().first && candidate <= block.Exits.back().first)
            candidate = Across(block, candidate);
    }
    return candidate;
}

int TActiveEdgeIndex::Across(const TBlock& block, int candidate) {
    const auto at = std::lower_bound(block.Exits.begin(), block.Exits.end(), candidate,
                                     [](const std::pair<int, int>& exit, int value) { return exit.first < value; });
    return at != block.Exits.end() && at->first == candidate ? at->second : candidate;
}

// The walk enters the block from the right. Started with no candidate at the block's p-th ring edge from the
// left, it takes that edge's ring, drops it at the nearest edge of the same ring to the left and starts again
// from the edge after that one; FAfter[p] is where it ends at the block's left end. Entered with a ring of the
// block as candidate, it drops it at that ring's rightmost edge here and goes on as from the edge after it.
void TActiveEdgeIndex::Summarise(TBlock& block) {
    FValues.clear();
    const TEdge* e = block.First;
    for (int i = 0; i < block.Count; ++i, e = e->NextInAEL)
        if (CarriesRing(e)) FValues.push_back(e->OutIdx);
    if (++FMark == 0) {
        std::fill(FSeenMark.begin(), FSeenMark.end(), 0U);
        FMark = 1;
    }
    const std::size_t count = FValues.size();
    FAfter.resize(count);
    for (std::size_t p = 0; p < count; ++p) {
        const auto ring = static_cast<std::size_t>(FValues[p]);
        if (ring >= FSeenAt.size()) {
            FSeenAt.resize(ring + 1);
            FSeenMark.resize(ring + 1, 0U);
        }
        if (FSeenMark[ring] == FMark) {
            const int previous = FSeenAt[ring];
            FAfter[p] = previous > 0 ? FAfter[static_cast<std::size_t>(previous) - 1] : -1;
        } else {
            FAfter[p] = FValues[p];
        }
        FSeenMark[ring] = FMark;
        FSeenAt[ring] = static_cast<int>(p);
    }
    block.FromNone = count > 0 ? FAfter[count - 1] : -1;
    block.Exits.clear();
    for (std::size_t p = 0; p < count; ++p) {
        const auto ring = static_cast<std::size_t>(FValues[p]);
        if (FSeenAt[ring] == static_cast<int>(p)) block.Exits.emplace_back(FValues[p], p > 0 ? FAfter[p - 1] : -1);
    }
    std::sort(block.Exits.begin(), block.Exits.end());
    block.Stale = false;
}

}  // namespace vornalgo
