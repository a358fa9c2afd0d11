#pragma once
// Walks over expression graphs with explicit stacks, shared by the sources of the module; not for hosts.

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/UMExpr/MExpr.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

/// The number of operands of a kind: 0 for leaves, 1 or 2, -1 for an undefined kind.
[[nodiscard]] constexpr int KindOperandCount(TOpType op) {
    switch (op) {
        case opParam:
        case opConstant:
            return 0;
        case opPlus:
        case opMinus:
        case opTimes:
        case opDiv:
        case opAtan2:
            return 2;
        case opNegate:
        case opSqrt:
        case opSquare:
        case opSin:
        case opCos:
        case opASin:
        case opACos:
        case opLog:
        case opExp:
            return 1;
        default:
            return -1;
    }
}

/// The operands a walk descends into: those of the node's kind, which must be present (EAssertionFailed
/// otherwise); none for a leaf or a node of undefined kind.
inline int WalkedOperands(const TMExpr& node) {
    const int count = KindOperandCount(node.Op());
    if (count <= 0) return 0;
    VORNALGO_ASSERT(node.OperandA() != nullptr);
    if (count == 2) VORNALGO_ASSERT(node.OperandB() != nullptr);
    return count;
}

/// The parameter of a parameter node, which must have one.
inline IParam& ParamOf(const TMExpr& node) {
    VORNALGO_ASSERT(node.Param() != nullptr);
    return *node.Param();
}

/// Bottom-up over every path: `combine(node, operandResults)` gets the results of the walked operands in
/// order (A, then B) and returns the node's result. The subtree of A is finished before that of B is begun.
template <typename Result, typename Combine>
Result PostOrder(const TMExpr& root, Combine&& combine) {
    struct Frame {
        const TMExpr* Node;
        bool Expanded;
    };
    std::vector<Frame> frames;
    std::vector<Result> results;
    // Room for ordinary expressions, so that the stacks grow at most rarely.
    frames.reserve(64);
    results.reserve(64);
    frames.push_back({&root, false});
    while (!frames.empty()) {
        const TMExpr* node = frames.back().Node;
        const int count = WalkedOperands(*node);
        if (!frames.back().Expanded && count > 0) {
            frames.back().Expanded = true;
            if (count == 2) frames.push_back({node->OperandB().get(), false});
            frames.push_back({node->OperandA().get(), false});
            continue;
        }
        frames.pop_back();
        const std::size_t first = results.size() - static_cast<std::size_t>(count);
        Result value = combine(*node, std::span<Result>(results.data() + first, static_cast<std::size_t>(count)));
        results.resize(first);
        results.push_back(std::move(value));
    }
    return std::move(results.back());
}

/// What a pre-order visit asks of the walk.
enum TWalkStep : std::uint8_t { wsDescend, wsSkip, wsStop };

/// Top-down over every path, A before B; `visit(node)` says whether to descend, to skip the node's operands
/// or to stop. `Node` is TMExpr or const TMExpr.
template <typename Node, typename Visit>
void PreOrder(Node& root, Visit&& visit) {
    std::vector<Node*> stack{&root};
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        const TWalkStep step = visit(*node);
        if (step == wsStop) return;
        if (step == wsSkip) continue;
        const int count = WalkedOperands(*node);
        if (count == 2) stack.push_back(node->OperandB().get());
        if (count >= 1) stack.push_back(node->OperandA().get());
    }
}

/// The module's own access to the fields that hosts only read.
struct TMExprAccess {
    /// A new node with the fields of `node` and the operands `a` and `b`.
    static TMExprPtr Copy(const TMExpr& node, const TMExprPtr& a, const TMExprPtr& b) {
        return TMExpr::NewNode(node.FOp, node.FValue, node.FParh, a, b, node.FTag);
    }
    /// `dest` takes every field of `source`; the caller makes sure that no cycle arises.
    static void Assign(const TMExpr& source, TMExpr& dest) {
        if (&source == &dest) return;
        // Held here, since `dest` may be the last holder of `source`.
        const TMExprPtr keepSource = std::const_pointer_cast<TMExpr>(source.shared_from_this());
        dest.FOp = source.FOp;
        dest.FTag = source.FTag;
        dest.FValue = source.FValue;
        dest.FParh = source.FParh;
        dest.FMA = source.FMA;
        dest.FMB = source.FMB;
    }
};

}  // namespace vornalgo
