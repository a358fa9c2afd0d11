#pragma once
// An index over the active edge list. Each new edge would otherwise walk the list three times: to find its
// place, to find the nearest closed edge of its own set and the windings between, and to find the ring that
// encloses a new output ring. The index cuts the list into blocks of consecutive edges that carry their counts,
// so that each answer walks one or two blocks and steps over the others; every answer is the one the walk
// gives.
//
// It serves a batch of many local minima at one height, and, while the sweep checks only the neighbours that
// may cross, every minimum across the beams: then the sweep's own work per beam is far below the length of the
// list, and one minimum's three walks would cost n / 2 edges each where the index costs about 2 √n.
// The list must be ordered by Curr.X when it is built (else the index stays off), and it is kept up through
// every change of the list: the clipper reports each edge it links in or out, each swap, each edge replaced by
// its successor in the bound and each change of an active edge's OutIdx.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/clipping/Edge.h"

namespace vornalgo {

class TActiveEdgeIndex {
public:
    /// Batches of fewer minima walk the list: building the index costs one pass over it.
    static inline int MinMinima = 32;
    /// The number of edges a block is built with; 0 chooses it from the list's length. Tests set both, while no
    /// clipper runs, so that every batch runs through the index and small lists span many blocks.
    static inline int FixedBlock = 0;

    /// Edge counts between two edges: closed edges by PolyType, and the sum of every WindDelta.
    struct TCounts {
        int Closed[2] = {0, 0};
        std::int64_t WindSum = 0;
    };

    /// Indexes the list from `head` for a batch of `minima` local minima (0: for the edges alone); stays off
    /// when the list is not ordered by Curr.X.
    void Build(TEdge* head, int minima);
    void Clear() { FLive = false; }
    [[nodiscard]] bool Live() const { return FLive; }

    /// `e` has just been linked into the list.
    void Inserted(TEdge* e);
    /// `e` is about to be unlinked from the list; its links are still in place.
    void Removing(TEdge* e);
    /// `e1` and `e2` have exchanged their places in the list.
    void Swapped(TEdge* e1, TEdge* e2);
    /// `successor` has taken the place of `e` in the list, with its WindDelta and OutIdx.
    void Replaced(TEdge* e, TEdge* successor);
    /// Whether building the index again over `count` edges costs less than going on with it: its blocks have
    /// grown or shrunk far from the size it would choose now, or emptied blocks pile up.
    [[nodiscard]] bool Worn(std::ptrdiff_t count) const;
    /// The OutIdx of `e` has changed.
    void Touched(const TEdge* e) {
        if (e->IndexBlock >= 0 && e->IndexBlock < static_cast<int>(FBlocks.size())) FBlocks[e->IndexBlock].Stale = true;
    }

    /// The last edge of the list whose X at height `y` lies below `x`, or nullptr. The list must be ordered by
    /// X at that height; the positions it reads are brought up to it (see CurrAt).
    [[nodiscard]] TEdge* LastLeftOf(std::int64_t x, std::int64_t y);
    /// How many times LastLeftOf has answered, over the index's life.
    [[nodiscard]] std::uint64_t Answers() const { return FAnswers; }
    /// The nearest closed edge left of `edge` of its PolyType, or nullptr.
    [[nodiscard]] TEdge* NearestClosedLeft(const TEdge* edge) const;
    /// The counts over the edges strictly between `left` (nullptr: the head of the list) and `edge`.
    [[nodiscard]] TCounts Between(const TEdge* left, const TEdge* edge) const;
    /// The OutIdx of the ring a new ring at `e` lies in, or -1: over the contributing closed edges left of `e`,
    /// from the nearest, the first is the candidate, an edge of the candidate's ring drops it, and the next
    /// edge becomes the candidate.
    [[nodiscard]] int EnclosingRing(const TEdge* e);

private:
    struct TBlock {
        TEdge* First = nullptr;
        int Count = 0;
        int Rank = 0;  // place in FOrder
        int Closed[2] = {0, 0};
        std::int64_t WindSum = 0;
        // The enclosing-ring walk over the block, right to left, for each candidate it may enter with:
        // FromNone for none, Exits for the rings of the block's edges; any other candidate leaves unchanged.
        bool Stale = true;
        int FromNone = -1;
        std::vector<std::pair<int, int>> Exits;  // (candidate, candidate after the block), sorted
    };

    void Add(TBlock& block, const TEdge* e, int sign);
    void Split(int id);
    void Rank(std::size_t from);
    // The candidate after the walk over `block` when it enters with the ring `candidate`.
    static int Across(const TBlock& block, int candidate);
    void Summarise(TBlock& block);

    std::vector<TBlock> FBlocks;  // by id; an edge names its block in IndexBlock
    std::vector<int> FOrder;      // ids of the blocks in list order
    TEdge* FTail = nullptr;       // the last edge of the list
    int FTarget = 0;              // the number of edges a block is built with
    int FMaxCount = 0;            // a block that grows past it is split
    bool FLive = false;
    std::uint64_t FAnswers = 0;
    // Scratch of Summarise, by OutIdx
    std::vector<int> FSeenAt;
    std::vector<std::uint32_t> FSeenMark;
    std::uint32_t FMark = 0;
    std::vector<int> FValues;
    std::vector<int> FAfter;
};

}  // namespace vornalgo
