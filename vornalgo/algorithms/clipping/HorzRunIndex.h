#pragma once
// An index over the horizontals waiting in one pass over a scanbeam's horizontals. The pass takes them from the
// front of their list one by one and adds none, so the list is a fixed sequence consumed from its head; the
// index answers which of the waiting ones have an X run that overlaps a given run, in list order, without
// walking the whole list for every horizontal. The runs are held sorted by their left end, with a max tree of
// their right ends over that order; a taken horizontal's right end drops to the lowest value.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "vornalgo/algorithms/clipping/Edge.h"

namespace vornalgo {

class THorzRunIndex {
public:
    /// Lists shorter than this are walked: the index pays for itself only when the list is long.
    static constexpr std::size_t kMinEdges = 64;

    /// Takes the list from `head` along NextInSEL; false (and no index) when it is shorter than kMinEdges.
    bool Build(TEdge* head) {
        FActive = false;
        FEdges.clear();
        for (TEdge* e = head; e != nullptr; e = e->NextInSEL) FEdges.push_back(e);
        if (FEdges.size() < kMinEdges) return false;
        const std::size_t n = FEdges.size();
        FRuns.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const TEdge* e = FEdges[i];
            FRuns[i] = {std::min(e->Bot.X, e->Top.X), std::max(e->Bot.X, e->Top.X), i};
        }
        std::sort(FRuns.begin(), FRuns.end(), [](const TRun& a, const TRun& b) {
            return a.Left != b.Left ? a.Left < b.Left : a.Position < b.Position;
        });
        FLeafOf.resize(n);
        FLeaves = 1;
        while (FLeaves < n) FLeaves *= 2;
        FMaxRight.assign(2 * FLeaves, kTaken);
        for (std::size_t i = 0; i < n; ++i) {
            FLeafOf[FRuns[i].Position] = i;
            FMaxRight[FLeaves + i] = FRuns[i].Right;
        }
        for (std::size_t node = FLeaves - 1; node >= 1; --node)
            FMaxRight[node] = std::max(FMaxRight[2 * node], FMaxRight[2 * node + 1]);
        FNext = 0;
        FActive = true;
        return true;
    }

    [[nodiscard]] bool Active() const { return FActive; }
    void Clear() { FActive = false; }

    /// The list's head has been taken: it must be the next edge of the sequence.
    [[nodiscard]] bool Take(const TEdge* edge) {
        if (FNext >= FEdges.size() || FEdges[FNext] != edge) return false;
        std::size_t node = FLeaves + FLeafOf[FNext++];
        FMaxRight[node] = kTaken;
        for (node /= 2; node >= 1; node /= 2) FMaxRight[node] = std::max(FMaxRight[2 * node], FMaxRight[2 * node + 1]);
        return true;
    }

    /// The waiting edges whose run overlaps the open run (left, right), in list order, into `hits`.
    void Overlapping(std::int64_t left, std::int64_t right, std::vector<TEdge*>& hits) {
        hits.clear();
        FFound.clear();
        // Runs that start left of `right` form a prefix of the sorted runs; of those, the ones that end right of
        // `left` overlap.
        const auto end = static_cast<std::size_t>(
            std::lower_bound(FRuns.begin(), FRuns.end(), right, [](const TRun& run, std::int64_t x) { return run.Left < x; }) -
            FRuns.begin());
        if (end == 0) return;
        FStack.clear();
        FStack.push_back({1, 0, FLeaves});
        while (!FStack.empty()) {
            const TNode at = FStack.back();
            FStack.pop_back();
            if (at.Begin >= end || FMaxRight[at.Node] <= left) continue;
            if (at.Node >= FLeaves) {
                FFound.push_back(FRuns[at.Begin].Position);
                continue;
            }
            const std::size_t mid = at.Begin + (at.End - at.Begin) / 2;
            FStack.push_back({2 * at.Node + 1, mid, at.End});
            FStack.push_back({2 * at.Node, at.Begin, mid});
        }
        std::sort(FFound.begin(), FFound.end());
        for (const std::size_t position : FFound) hits.push_back(FEdges[position]);
    }

private:
    static constexpr std::int64_t kTaken = std::numeric_limits<std::int64_t>::min();
    struct TRun {
        std::int64_t Left;
        std::int64_t Right;
        std::size_t Position;  // in list order
    };
    struct TNode {
        std::size_t Node;
        std::size_t Begin;  // the node's leaves, in sorted order
        std::size_t End;
    };
    std::vector<TEdge*> FEdges;  // in list order
    std::vector<TRun> FRuns;     // sorted by left end
    std::vector<std::size_t> FLeafOf;
    std::vector<std::int64_t> FMaxRight;
    std::vector<TNode> FStack;
    std::vector<std::size_t> FFound;
    std::size_t FLeaves = 1;
    std::size_t FNext = 0;
    bool FActive = false;
};

}  // namespace vornalgo
