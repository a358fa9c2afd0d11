#include "vornalgo/algorithms/UPolygonGetter/TopoLinks.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/UPolygonGetter/CompareTool.h"
#include "vornalgo/algorithms/UPolygonGetter/SlabPool.h"

namespace vornalgo {

namespace {

// An exact duplicate whose box is smaller than this both ways is dropped.
constexpr double kTinyDuplicate = 0.001;
// Two-point pieces whose ends differ less than this in height are level.
constexpr double kLevel = 1e-8;

bool IsTiny(const TVRect2D& box) {
    return box.Right - box.Left < kTinyDuplicate && box.Top - box.Bottom < kTinyDuplicate;
}

// Sorts the half-edges of every node holding more than one by their first-segment angles, `descending` or not.
void SortByAngle(TTopoLinks& graph, bool descending) {
    for (const auto& [key, node] : graph) {
        if (node->Count() < 2) continue;
        // The angles were cached as the half-edges joined the node (AddValue); a piece of fewer than two points
        // has none and throws here.
        for (TMChainExtend* chain : *node)
            if (chain->Count() < 2) chain->AngleToXAxis();
        node->Sort([descending](const TMChainExtend& left, const TMChainExtend& right) {
            const double order = descending ? right.FAngleToXAxis - left.FAngleToXAxis
                                            : left.FAngleToXAxis - right.FAngleToXAxis;
            return (order > 0.0) - (order < 0.0);
        });
    }
}

constinit TSlabPool gNodePool(sizeof(TNodeEdges));

}  // namespace

void* TNodeEdges::operator new(std::size_t size) { return AllocateFrom(gNodePool, size); }

void TNodeEdges::operator delete(void* node, std::size_t size) noexcept { ReleaseTo(gNodePool, node, size); }

std::unique_ptr<TMChainExtend> TNodeEdges::DeleteReverse(const TMChainExtend& chain, bool deleContent) {
    const int index = IndexOf(&chain);
    if (index < 0) return nullptr;
    std::unique_ptr<TMChainExtend> removed = Extract(index);
    if (deleContent) removed.reset();
    return removed;
}

int TNodeEdges::IndexofByValue(const TMChainExtend& chain) const {
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i].EqualsTo(chain)) return i;
    return -1;
}

int TNodeEdges::GetNextChains(TMChainExtend& chain, bool switchReverse) {
    return NeighbourChain(chain, switchReverse, 1, false);
}

int TNodeEdges::GetPreChains(TMChainExtend& chain, bool switchReverse, bool backAlongCopy) {
    return NeighbourChain(chain, switchReverse, -1, backAlongCopy);
}

int TNodeEdges::NeighbourChain(TMChainExtend& chain, bool switchReverse, int step, bool backAlongCopy) {
    const int own = IndexOf(&chain);
    if (own < 0) return -1;
    const int count = Count();
    int firstCopy = -1;
    for (int visit = 1; visit < count; ++visit) {
        const int k = ((own + step * visit) % count + count) % count;
        TMChainExtend& candidate = (*this)[k];
        if (!candidate.FIsAvailable) continue;
        // Among three or more, a copy of the arriving piece leads nowhere new.
        if (count < 3 || !candidate.EqualsTo(chain)) return k;
        if (firstCopy < 0) firstCopy = k;
    }
    if (backAlongCopy && firstCopy >= 0) return firstCopy;
    // A full turn without a way on.
    if (!chain.FIsAvailable) return -1;
    if (switchReverse) return own;
    chain.FIsAvailable = false;
    return -1;
}

namespace {

// The grid points of a piece's two ends, each found once: linking needs them for the test below and for the
// two nodes.
struct TEndKeys {
    TIntPoint start;
    TIntPoint end;
};

// A piece without a second grid point has no edge in the graph; its keys are then of no use.
bool LinksNothing(const TMChainExtend& chain, TEndKeys& keys) {
    if (chain.Count() < 2) return true;
    keys = {TransToInt(chain.First()), TransToInt(chain.Last())};
    return chain.Count() == 2 && keys.start == keys.end;
}

// The reverse half-edge of `forward` in one pass: its points backwards, its keys, its bounds as adding the points
// in `forward`'s order widens them (TMChain::Add), and FPositive True when `forward` does not rise by more
// than 1e-6, just as the piece built from `forward`'s points and then reversed would have them.
std::unique_ptr<TMChainExtend> ReverseOf(const TMChainExtend& forward) {
    auto reverse = std::make_unique<TMChainExtend>();
    const std::vector<TPoint2D>& points = forward.Items();
    reverse->Items().assign(points.rbegin(), points.rend());
    double left = points.front().X;
    double right = left;
    for (const TPoint2D& point : points) {
        left = std::min(left, point.X);
        right = std::max(right, point.X);
    }
    reverse->FLeft = left;
    reverse->FRight = right;
    reverse->FPositive = !(forward.Last().Y > forward.First().Y + 1e-6);
    reverse->FOriInf = forward.FOriInf;
    reverse->FParent = forward.FParent;
    return reverse;
}

}  // namespace

void TTopoLinks::Link(std::unique_ptr<TMChainExtend> forward, TIntPoint start, TIntPoint end) {
    if (forward->Count() == 2 && std::fabs(forward->First().Y - forward->Last().Y) < kLevel &&
        forward->Last().X > forward->First().X) {
        forward->Reverse();
        std::swap(start, end);
    }
    TMChainExtend& stored = *forward;
    if (!AddValue(start, std::move(forward))) return;

    // Linked pieces have two points or more.
    std::unique_ptr<TMChainExtend> reverse = ReverseOf(stored);
    reverse->FReverseChain = &stored;
    TMChainExtend& storedReverse = *reverse;
    if (AddValue(end, std::move(reverse))) {
        stored.FReverseChain = &storedReverse;
        return;
    }
    // A piece whose reverse is refused (a tiny piece from one grid point back to it, equal to its own
    // reverse) would be left without one: it goes too, and its node with it when that is all it held.
    TNodeEdges& node = (*this)[start];
    (void)node.DeleteReverse(stored, true);
    if (node.IsEmpty()) Remove(start);
}

std::unique_ptr<TTopoLinks> TTopoLinks::CreateTopoLink(const TMChainExtends& chains) {
    auto graph = std::make_unique<TTopoLinks>();
    TEndKeys keys;
    for (const TMChainExtend* chain : chains) {
        if (LinksNothing(*chain, keys)) continue;
        std::unique_ptr<TMChainExtend> copy = chain->Copy();
        // Copy turns a falling piece upward, its ends with it.
        if (copy->First() != chain->First()) std::swap(keys.start, keys.end);
        graph->Link(std::move(copy), keys.start, keys.end);
    }
    return graph;
}

std::unique_ptr<TTopoLinks> TTopoLinks::CreateTopoLink(std::unique_ptr<TMChainExtends> chains) {
    // Taken out from the back, each in constant time, then linked in list order.
    std::vector<std::unique_ptr<TMChainExtend>> pieces(static_cast<std::size_t>(chains->Count()));
    for (int i = chains->Count() - 1; i >= 0; --i) pieces[static_cast<std::size_t>(i)] = chains->Extract(i);
    chains.reset();
    auto graph = std::make_unique<TTopoLinks>();
    // About one node a piece where pieces meet in pairs; rehashing a growing table of nodes costs more.
    graph->Reserve(static_cast<int>(pieces.size()) + 1);
    TEndKeys keys;
    for (std::unique_ptr<TMChainExtend>& piece : pieces) {
        if (LinksNothing(*piece, keys)) {
            piece.reset();
            continue;
        }
        const TPoint2D first = piece->First();
        piece->BecomeCopy();
        if (piece->First() != first) std::swap(keys.start, keys.end);
        graph->Link(std::move(piece), keys.start, keys.end);
    }
    return graph;
}

bool TTopoLinks::AddValue(const TIntPoint& intPoint, std::unique_ptr<TMChainExtend> value) {
    // The angle sorts read the cached angle: a half-edge's points stay as they are while it is in a node, and
    // they are in the cache now, where the sorts would fetch them once more each.
    if (value->Count() >= 2) value->AngleToXAxis();
    // One search of the table: a new node is an empty one (a node left empty is removed at once).
    TNodeEdges& node = Ensure(intPoint);
    if (node.IsEmpty()) {
        node.FKey = intPoint;
        // Most nodes join two pieces.
        node.SetCapacity(2);
    } else {
        const int equal = node.IndexofByValue(*value);
        if (equal >= 0) {
            if (IsTiny(value->BoundBox())) return false;
            value->FIsOverLap = true;
            node[equal].FIsOverLap = true;
        }
    }
    value->FNode = &node;
    node.Add(std::move(value));
    return true;
}

TIntPointList TTopoLinks::SortDicIntPoint(bool changeStauts) {
    TIntPointList keys;
    keys.SetCapacity(Count());
    for (const auto& [key, node] : *this) {
        keys.Add(key);
        if (changeStauts)
            for (TMChainExtend* chain : *node) chain->FIsAvailable = true;
    }
    keys.Sort(TCompareTool::CompareByYX);
    return keys;
}

void TTopoLinks::SortTopoChainsMin() { SortByAngle(*this, false); }

void TTopoLinks::SortTopoChainsMax() { SortByAngle(*this, true); }

}  // namespace vornalgo
