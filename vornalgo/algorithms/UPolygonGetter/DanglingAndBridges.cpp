#include "vornalgo/algorithms/UPolygonGetter/BridgeTool.h"
#include "vornalgo/algorithms/UPolygonGetter/TopoLinks.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

namespace {

// A dangling piece must be longer than the limit by this much to stay.
constexpr double kDanglingMargin = 1e-8;

// A piece with the points of `piece` in the same order, its keys and its overlap mark; no reverse yet.
std::unique_ptr<TMChainExtend> SameWayCopy(const TMChainExtend& piece) {
    auto copy = std::make_unique<TMChainExtend>(piece, piece.FOriInf, piece.FParent);
    copy->FPositive = piece.FPositive;
    copy->FIsOverLap = piece.FIsOverLap;
    return copy;
}

}  // namespace

std::unique_ptr<TTopoLinks> TTopoLinks::GetDanglingTopo(double minDanglingLen) {
    auto dangling = std::make_unique<TTopoLinks>();
    TIntPointList leaves;
    for (const auto& [key, node] : *this)
        if (node->Count() == 1) leaves.Add(key);
    for (TIntPoint key : leaves) {
        TNodeEdges* node = Lookup(key);
        if (node == nullptr) continue;
        while (true) {
            std::unique_ptr<TMChainExtend> chain = node->Extract(0);
            const TIntPoint far = TransToInt(chain->Last());
            TNodeEdges& farNode = (*this)[far];
            std::unique_ptr<TMChainExtend> reverse = farNode.DeleteReverse(*chain->FReverseChain, false);
            Remove(key);
            // Both have the same length, so both stay or both go: a kept half-edge never loses its reverse.
            dangling->AddDanglingValue(key, std::move(chain), minDanglingLen);
            if (reverse != nullptr) dangling->AddDanglingValue(far, std::move(reverse), minDanglingLen);
            if (farNode.Count() == 1) {
                key = far;
                node = &farNode;
                continue;
            }
            if (farNode.IsEmpty()) Remove(far);
            break;
        }
    }
    return dangling;
}

bool TTopoLinks::AddDanglingValue(const TIntPoint& intPoint, std::unique_ptr<TMChainExtend> valueItem,
                                  double minDanglingLen) {
    if (valueItem->Length() < minDanglingLen + kDanglingMargin) return false;
    return AddValue(intPoint, std::move(valueItem));
}

std::unique_ptr<TTopoLinks> TTopoLinks::GetBridgeTopo() {
    auto bridges = std::make_unique<TTopoLinks>();
    TIntPointList keys;
    keys.SetCapacity(Count());
    for (const auto& [key, node] : *this) {
        node->FNumber = keys.Count();
        keys.Add(key);
    }
    TBridgeTool tool(keys.Count());
    int u = 0;
    for (const auto& [key, node] : *this) {
        if (node->FIsAvailable) {
            for (const TMChainExtend* edge : *node) {
                // The reverse lies in the node of the edge's last grid point.
                VORNALGO_ASSERT(edge->FReverseChain != nullptr && edge->FReverseChain->FNode != nullptr);
                const int far = edge->FReverseChain->FNode->FNumber;
                if (u > far) tool.AddLink(u, far);
            }
        }
        ++u;
    }
    tool.CalcBridgeByTarjan();
    for (const TIntPoint& bridge : tool.FBridgeIds) {
        const TIntPoint& child = keys[static_cast<int>(bridge.X)];
        const TIntPoint& parent = keys[static_cast<int>(bridge.Y)];
        TMChainExtend* common = nullptr;
        if (HaveLoop(child, parent, common) || common == nullptr) continue;
        common->SetIsBridge(true, true);
        bridges->AddBridgeValue(child, *common);
    }
    return bridges;
}

void TTopoLinks::AddBridgeValue(const TIntPoint& intPoint, const TMChainExtend& valueItem) {
    // Same-way copies keep the graph's invariant (a half-edge starts on its node), which Copy's turning
    // upward would break for a falling piece.
    std::unique_ptr<TMChainExtend> forward = SameWayCopy(valueItem);
    std::unique_ptr<TMChainExtend> backward = SameWayCopy(*valueItem.FReverseChain);
    forward->FReverseChain = backward.get();
    backward->FReverseChain = forward.get();
    const TIntPoint far = TransToInt(valueItem.Last());
    AddValue(intPoint, std::move(forward));
    AddValue(far, std::move(backward));
}

bool TTopoLinks::HaveLoop(const TIntPoint& intP1, const TIntPoint& intP2, TMChainExtend*& commonEdge) const {
    commonEdge = nullptr;
    const TNodeEdges* node = Lookup(intP1);
    if (node == nullptr) return false;
    int count = 0;
    for (TMChainExtend* edge : *node) {
        if (TransToInt(edge->Last()) != intP2) continue;
        ++count;
        commonEdge = edge;
    }
    return count >= 2;
}

bool TTopoLinks::HaveLoop(const TPoint2D& startPoint, const TPoint2D& endPoint) const {
    const TNodeEdges& node = (*this)[TransToInt(startPoint)];
    const TIntPoint end = TransToInt(endPoint);
    int count = 0;
    for (const TMChainExtend* edge : node)
        if (TransToInt(edge->Last()) == end) ++count;
    return count >= 2;
}

}  // namespace vornalgo
