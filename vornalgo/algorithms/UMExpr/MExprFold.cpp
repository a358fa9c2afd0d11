// The folds: constants, negations, the constants of a chain of sums and the terms of one parameter in a chain.

#include <utility>
#include <vector>

#include "vornalgo/algorithms/UMExpr/MExpr.h"
#include "vornalgo/algorithms/UMExpr/MExprAccess.h"
#include "vornalgo/platform/HashTable.h"

namespace vornalgo {

namespace {

// Constant-ness of a node that FoldConstants has returned. Folding turns every node over constants into a
// constant leaf, so a folded node is constant exactly when it is a constant or a known parameter; this
// spares the walk of IsConstant on every level of a deep chain.
bool IsFoldedConstant(const TMExpr& node) {
    return node.Op() == opConstant || (node.Op() == opParam && ParamOf(node).IsKnown());
}

bool IsChainKind(TOpType op) { return op == opPlus || op == opMinus || op == opNegate; }

}  // namespace

TMExprPtr TMExpr::FoldConstants() {
    struct Frame {
        TMExprPtr Node;
        int Stage;
    };
    // A node held by several parents is folded once; later paths take the first result.
    THashMap<const TMExpr*, std::pair<TMExprPtr, TMExprPtr>> folded;
    const auto rules = [](const TMExprPtr& node) -> TMExprPtr {
        TMExpr& self = *node;
        const int count = self.ChildCount();
        if (count == 1) {
            if (IsFoldedConstant(*self.FMA)) {
                self.BecomeConstant(self.Eval());
                return node;
            }
            return self.FOp == opNegate ? self.FoldNegate() : node;
        }
        const TMExprPtr a = self.FMA;
        const TMExprPtr b = self.FMB;
        const bool constantA = IsFoldedConstant(*a);
        const bool constantB = IsFoldedConstant(*b);
        if (constantA && constantB) {
            self.BecomeConstant(self.Eval());
            return node;
        }
        const auto near = [](bool constant, const TMExprPtr& operand, double value) {
            return constant && Tol(operand->Eval(), value);
        };
        switch (self.FOp) {
            case opPlus:
                if (near(constantB, b, 0.0)) return a;
                if (near(constantA, a, 0.0)) return b;
                break;
            case opMinus:
                if (near(constantB, b, 0.0)) return a;
                if (near(constantA, a, 0.0)) return b->ENegate()->FoldNegate();
                if (a->FOp == opParam && b->FOp == opParam && a->FParh == b->FParh) {
                    self.BecomeConstant(0.0);
                    return node;
                }
                break;
            case opTimes:
                if (near(constantB, b, 1.0)) return a;
                if (near(constantA, a, 1.0)) return b;
                if (near(constantB, b, -1.0)) return a->ENegate()->FoldNegate();
                if (near(constantA, a, -1.0)) return b->ENegate()->FoldNegate();
                if (near(constantB, b, 0.0) || near(constantA, a, 0.0)) {
                    self.BecomeConstant(0.0);
                    return node;
                }
                break;
            case opDiv:
                if (near(constantA, a, 0.0)) {
                    self.BecomeConstant(0.0);
                    return node;
                }
                break;
            default:
                break;
        }
        return node;
    };

    std::vector<Frame> frames;
    frames.push_back({shared_from_this(), 0});
    TMExprPtr result;
    while (!frames.empty()) {
        Frame& frame = frames.back();
        TMExpr& node = *frame.Node;
        const int count = node.ChildCount();
        if (frame.Stage == 0) {
            // The frame and one parent hold a node that no one else shares.
            if (frame.Node.use_count() > 2) {
                if (const auto* done = folded.Lookup(&node)) {
                    result = done->second;
                    frames.pop_back();
                    continue;
                }
            }
            if (count <= 0) {
                result = frame.Node;
                frames.pop_back();
                continue;
            }
            VORNALGO_ASSERT(node.FMA != nullptr);
            frame.Stage = 1;
            frames.push_back({node.FMA, 0});
            continue;
        }
        if (frame.Stage == 1) {
            node.FMA = std::move(result);
            if (count == 2) {
                VORNALGO_ASSERT(node.FMB != nullptr);
                frame.Stage = 2;
                frames.push_back({node.FMB, 0});
                continue;
            }
        } else {
            node.FMB = std::move(result);
        }
        result = rules(frame.Node);
        if (frame.Node.use_count() > 2) folded.AddOrSetValue(&node, {frame.Node, result});
        frames.pop_back();
    }
    return result;
}

TMExprPtr TMExpr::FoldNegate() {
    // FoldNegate(X) strips X to R and then strips R's operands in place; stripping an odd run of negations
    // over Atan2(A, B) needs FoldNegate(-A) first. Both run on one stack of frames; `result` carries the
    // answer of the frame popped last.
    struct Frame {
        bool Strip;
        TMExprPtr Node;
        int Stage;
    };
    std::vector<Frame> frames;
    frames.push_back({false, shared_from_this(), 0});
    TMExprPtr result;
    while (!frames.empty()) {
        Frame& frame = frames.back();
        const int stage = frame.Stage++;
        if (frame.Strip) {
            if (stage == 0) {
                bool odd = false;
                TMExprPtr below = frame.Node;
                while (below->FOp == opNegate) {
                    VORNALGO_ASSERT(below->FMA != nullptr);
                    odd = !odd;
                    below = below->FMA;
                }
                if (!odd) {
                    result = std::move(below);
                } else if (below->FOp == opMinus) {
                    WalkedOperands(*below);
                    result = below->FMB->EMinus(below->FMA);
                } else if (below->FOp == opAtan2) {
                    WalkedOperands(*below);
                    frame.Node = below;
                    TMExprPtr negated = below->FMA->ENegate();
                    frames.push_back({false, std::move(negated), 0});
                    continue;
                } else {
                    result = below->ENegate();
                }
            } else {
                result = NewNode(opAtan2, 0.0, nullptr, result, frame.Node->FMB, false);
            }
            frames.pop_back();
            continue;
        }
        // Stage 0 strips the node itself, stages 1 and 2 its operands.
        if (stage == 0) {
            TMExprPtr node = frame.Node;
            frames.push_back({true, std::move(node), 0});
            continue;
        }
        if (stage == 1) frame.Node = std::move(result);
        if (stage == 2) frame.Node->FMA = std::move(result);
        const int count = WalkedOperands(*frame.Node);
        if (stage < count + 1) {
            TMExprPtr operand = stage == 1 ? frame.Node->FMA : frame.Node->FMB;
            frames.push_back({true, std::move(operand), 0});
            continue;
        }
        if (stage == 3) frame.Node->FMB = std::move(result);
        result = std::move(frame.Node);
        frames.pop_back();
    }
    return result;
}

void TMExpr::ClearTag() {
    PreOrder(*this, [](TMExpr& node) {
        node.FTag = false;
        return wsDescend;
    });
}

void TMExpr::CalcTag() {
    // Each node's tag flips once for every subtracted position (B of a minus, A of a negation) on its path.
    std::vector<std::pair<TMExpr*, bool>> stack{{this, false}};
    while (!stack.empty()) {
        auto [node, flip] = stack.back();
        stack.pop_back();
        node->FTag = node->FTag != flip;
        const int count = WalkedOperands(*node);
        if (count == 2) stack.emplace_back(node->FMB.get(), flip != (node->FOp == opMinus));
        if (count >= 1) stack.emplace_back(node->FMA.get(), flip != (node->FOp == opNegate));
    }
}

TMExprPtr TMExpr::FoldConstantsNonAdjacent() const {
    // The signs are taken after folding: folding turns (-1) * (a - b) into b - a and 0 - b into -b, which
    // moves constants between added and subtracted positions.
    const TMExprPtr copy = DeepCopy()->FoldConstants();
    copy->ClearTag();
    copy->CalcTag();

    // Tasks run in stack order. A visit of a sum or difference first takes its constant operands into the
    // accumulator, then visits the others with it; any other node visits each operand with no accumulator
    // and restores the accumulator afterwards.
    struct Task {
        TMExpr* Node;  // nullptr: set the accumulator to Accumulator
        TMExpr* Accumulator;
    };
    TMExpr* accumulator = nullptr;
    std::vector<Task> tasks{{copy.get(), nullptr}};
    const auto gather = [&accumulator](TMExprPtr& slot) {
        TMExpr& operand = *slot;
        if (!IsFoldedConstant(operand)) return false;
        const double value = operand.Eval();
        if (accumulator == nullptr) {
            slot = NewNode(opConstant, value, nullptr, nullptr, nullptr, operand.FTag);
            accumulator = slot.get();
        } else {
            accumulator->FValue += operand.FTag == accumulator->FTag ? value : -value;
            slot = NewNode(opConstant, 0.0, nullptr, nullptr, nullptr, operand.FTag);
        }
        return true;
    };
    while (!tasks.empty()) {
        const Task task = tasks.back();
        tasks.pop_back();
        if (task.Node == nullptr) {
            accumulator = task.Accumulator;
            continue;
        }
        TMExpr& node = *task.Node;
        const int count = WalkedOperands(node);
        if (node.FOp == opPlus || node.FOp == opMinus) {
            const bool constantA = gather(node.FMA);
            const bool constantB = gather(node.FMB);
            if (!constantB) tasks.push_back({node.FMB.get(), nullptr});
            if (!constantA) tasks.push_back({node.FMA.get(), nullptr});
            continue;
        }
        for (int operand = count - 1; operand >= 0; --operand) {
            tasks.push_back({nullptr, accumulator});
            tasks.push_back({(operand == 0 ? node.FMA : node.FMB).get(), nullptr});
            tasks.push_back({nullptr, nullptr});
        }
    }
    return copy->FoldConstants();
}

TMExprPtr TMExpr::FoldParamNonAdjacent() {
    const TMExprPtr keepSelf = shared_from_this();
    const auto isChain = [](const TMExpr& root) {
        bool chain = true;
        PreOrder(root, [&chain](const TMExpr& node) {
            if (node.ChildCount() == 0) return wsSkip;
            chain = IsChainKind(node.FOp);
            return chain ? wsDescend : wsStop;
        });
        return chain;
    };
    // Rewrites the linear chain `chain` (a leaf, a negation of a chain, a sum or difference of two chains):
    // the first node of each parameter object becomes c(1) * p, whose constant the later ones count up or
    // down by their sign, and they become 0. This works on a copy, whose folded form `chain` then takes over;
    // the nodes below `chain`, which other expressions may share, stay as they are and keep their values.
    // Whether it is a chain is checked here, when it is rewritten: a shared part of it may have been gathered
    // through another parent since, into a product that is no chain.
    const auto gatherTerms = [&isChain](TMExpr& chain) {
        if (chain.ChildCount() <= 0 || !isChain(chain)) return;
        const TMExprPtr copy = chain.DeepCopy();
        copy->ClearTag();
        copy->CalcTag();
        struct TTerm {
            TMExpr* Coefficient;
            bool Tag;
        };
        THashMap<const IParam*, TTerm> terms;
        std::vector<std::pair<TMExpr*, bool>> slots;  // parent, second operand
        const auto pushOperands = [&slots](TMExpr& node) {
            const int count = WalkedOperands(node);
            if (count == 2) slots.emplace_back(&node, true);
            if (count >= 1) slots.emplace_back(&node, false);
        };
        pushOperands(*copy);
        while (!slots.empty()) {
            auto [parent, second] = slots.back();
            slots.pop_back();
            TMExprPtr& slot = second ? parent->FMB : parent->FMA;
            TMExpr& node = *slot;
            if (node.FOp != opParam) {
                pushOperands(node);
                continue;
            }
            const IParam* param = &ParamOf(node);
            if (TTerm* term = terms.Lookup(param)) {
                term->Coefficient->FValue += node.GetTagValue() * (term->Tag ? -1 : 1);
                slot = NewNode(opConstant, 0.0, nullptr, nullptr, nullptr, node.FTag);
            } else {
                TMExprPtr coefficient = From(1.0);
                terms.Add(param, {coefficient.get(), node.FTag});
                slot = NewNode(opTimes, 0.0, nullptr, coefficient, From(node.FParh), node.FTag);
            }
        }
        const TMExprPtr folded = copy->FoldConstants();
        folded->ClearTag();
        TMExprAccess::Assign(*folded, chain);
    };
    if (isChain(*this)) {
        gatherTerms(*this);
        for (const TMExprPtr& operand : {FMA, FMB})
            if (operand != nullptr && ChildCount() > 0) gatherTerms(*operand);
        return FoldConstants();
    }
    // Bottom-up, so that whether a node is a chain follows from its operands: a node that is not a chain
    // gathers the terms of each operand that is one.
    struct Frame {
        TMExpr* Node;
        bool Expanded;
    };
    std::vector<Frame> frames{{this, false}};
    std::vector<char> chains;
    while (!frames.empty()) {
        TMExpr& node = *frames.back().Node;
        const int count = WalkedOperands(node);
        if (!frames.back().Expanded && count > 0) {
            frames.back().Expanded = true;
            if (count == 2) frames.push_back({node.FMB.get(), false});
            frames.push_back({node.FMA.get(), false});
            continue;
        }
        frames.pop_back();
        const std::size_t first = chains.size() - static_cast<std::size_t>(count);
        bool chain = node.ChildCount() == 0 || IsChainKind(node.FOp);
        for (std::size_t i = first; i < chains.size(); ++i) chain = chain && chains[i] != 0;
        if (!chain) {
            if (count >= 1 && chains[first] != 0) gatherTerms(*node.FMA);
            if (count == 2 && chains[first + 1] != 0) gatherTerms(*node.FMB);
        }
        chains.resize(first);
        chains.push_back(chain ? 1 : 0);
    }
    return FoldConstants();
}

}  // namespace vornalgo
