/*
 * Creates the nodes of an expression graph, frees them, answers structural questions about them,
 * and copies or edits them. Create, From and EAnyOp all build through NewNode, which also reports
 * the node to the process-wide handler. Most queries and copies hand a callback to one of two
 * walkers: with PreOrder the callback steers the descent by returning wsDescend, wsSkip or wsStop,
 * while with PostOrder it combines the results of a node's operands into its own. Equals, the
 * destructor and AnyBelow keep explicit stacks of their own instead. Parameters are matched in two
 * ways that must not be mixed up: DependsOn and both Substitute go by GetID, whereas Equals,
 * ReferencedParams and DeepCopyExceptKnownParam go by the object.
 */
#include "vornalgo/algorithms/UMExpr/MExpr.h"

#include <limits>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/UMExpr/MExprAccess.h"
#include "vornalgo/algorithms/UMExpr/MExprList.h"
#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/HashTable.h"

namespace vornalgo {

double NANRangeBoundary = 1e11;

namespace {

bool IsSoleOwner(const TMExprPtr& node) { return node != nullptr && node.use_count() == 1; }

// Walks the nodes below `root` (not `root` itself), each shared node once, until `found` holds for one.
template <typename Found>
bool AnyBelow(const TMExpr& root, Found&& found) {
    // Without this set the walk would follow every path: a node added to itself 30 times over has
    // 31 distinct nodes but about 2^30 paths.
    THashSet<const TMExpr*> seen;
    std::vector<const TMExpr*> stack;
    const auto push = [&](const TMExprPtr& node) {
        if (node != nullptr && seen.Add(node.get())) stack.push_back(node.get());
    };
    push(root.OperandA());
    push(root.OperandB());
    while (!stack.empty()) {
        const TMExpr* node = stack.back();
        stack.pop_back();
        if (found(*node)) return true;
        push(node->OperandA());
        push(node->OperandB());
    }
    return false;
}

// The parameters of `paramList` as a set of objects.
THashSet<const IParam*> ParamSet(const TIParamList& paramList) {
    // The set holds raw pointers, so it must not outlive the list whose entries keep the
    // parameters alive.
    THashSet<const IParam*> set;
    for (const auto& param : paramList) set.Add(param.get());
    return set;
}

}  // namespace

TMExpr::~TMExpr() {
    // Operands that only this node holds would be freed recursively, one stack frame per level of a deep chain;
    // they are taken over here and freed one by one with their operands detached.
    if (!IsSoleOwner(FMA) && !IsSoleOwner(FMB)) return;
    std::vector<TMExprPtr> doomed;
    doomed.push_back(std::move(FMA));
    doomed.push_back(std::move(FMB));
    while (!doomed.empty()) {
        TMExprPtr node = std::move(doomed.back());
        doomed.pop_back();
        // A node with another owner just loses this reference and keeps its operands. If the list
        // itself holds a node twice, the first pop lets go of one reference and the second takes
        // the node apart. Once both operands are moved out, the node's own destructor finds
        // nothing to free and returns at once.
        if (IsSoleOwner(node)) {
            doomed.push_back(std::move(node->FMA));
            doomed.push_back(std::move(node->FMB));
        }
    }
}

TOnCollection& TMExpr::FOnCollection() {
    // A function-local handler: a host may set it from its own start-up code, whatever the order.
    static TOnCollection handler;
    return handler;
}

TMExprPtr TMExpr::NewNode(TOpType op, double value, const std::shared_ptr<IParam>& param, const TMExprPtr& a,
                          const TMExprPtr& b, bool tag) {
    auto node = std::make_shared<TMExpr>(TCreateKey{});
    node->FOp = op;
    node->FTag = tag;
    node->FValue = value;
    node->FParh = param;
    node->FMA = a;
    node->FMB = b;
    // Runs last, so the handler sees a complete node and may keep it by copying the pointer. A
    // handler that itself builds nodes is entered again for each of them.
    if (const TOnCollection& handler = FOnCollection()) handler(node);
    return node;
}

TMExprPtr TMExpr::Create() { return NewNode(opConstant, 0.0, nullptr, nullptr, nullptr, false); }

TMExprPtr TMExpr::From(double value) { return NewNode(opConstant, value, nullptr, nullptr, nullptr, false); }

TMExprPtr TMExpr::From(const std::shared_ptr<IParam>& param) {
    VORNALGO_ASSERT(param != nullptr);
    return NewNode(opParam, 0.0, param, nullptr, nullptr, false);
}

TMExprPtr TMExpr::EAnyOp(TOpType op, const TMExprPtr& b) {
    // The new node refers to Self and does not copy it, so a later in-place change of Self shows
    // in every expression built on it. Self must already be owned by a shared_ptr, or
    // shared_from_this throws.
    return NewNode(op, 0.0, nullptr, shared_from_this(), b, false);
}

void TMExpr::BecomeConstant(double value) {
    // FTag is left alone, so the sign with which the node enters an enclosing sum survives the
    // change.
    FOp = opConstant;
    FValue = value;
    FParh.reset();
    FMA.reset();
    FMB.reset();
}

int TMExpr::ChildCount() const { return KindOperandCount(FOp); }

int TMExpr::NodesCount() const {
    const std::int64_t count = PostOrder<std::int64_t>(*this, [](const TMExpr& node, std::span<std::int64_t> operands) {
        // -1 marks an undefined kind and is passed up through every enclosing operator, so one
        // such node makes the whole count -1. Otherwise a + b * 2 gives 1 + 1 + (1 + 1 + 1) = 5.
        if (node.ChildCount() < 0) return std::int64_t{-1};
        std::int64_t total = 1;
        for (const std::int64_t operand : operands) {
            if (operand < 0) return std::int64_t{-1};
            total += operand;
        }
        return total;
    });
    if (count > std::numeric_limits<int>::max()) throw EIntOverflow("TMExpr.NodesCount: more than 2^31 - 1 nodes");
    return static_cast<int>(count);
}

bool TMExpr::IsConstant() const {
    bool constant = true;
    PreOrder(*this, [&constant](const TMExpr& node) {
        switch (node.FOp) {
            case opConstant:
                return wsSkip;
            case opParam:
                constant = ParamOf(node).IsKnown();
                return constant ? wsSkip : wsStop;
            default:
                // An operator is constant so far and its operands decide; an undefined kind has a
                // count of -1, which ends the walk with False.
                constant = node.ChildCount() > 0;
                return constant ? wsDescend : wsStop;
        }
    });
    return constant;
}

bool TMExpr::DependsOn(const std::shared_ptr<IParam>& param) const {
    VORNALGO_ASSERT(param != nullptr);
    const std::int64_t id = param->GetID();
    bool depends = false;
    PreOrder(*this, [&](const TMExpr& node) {
        if (node.FOp != opParam) return wsDescend;
        // Two parameter objects with the same identity count as one here, although Equals would
        // tell them apart.
        depends = ParamOf(node).GetID() == id;
        return depends ? wsStop : wsSkip;
    });
    return depends;
}

bool TMExpr::Equals(const TMExprPtr& obj) {
    // A machine over pairs still to compare: each frame resumes at `Stage` with the answer of the pair it
    // pushed last in `answer`. Binary frames try A with A, B with B, then (for + and *) A with B, B with A.
    struct Frame {
        TMExpr* Self;
        TMExpr* Other;
        int Stage;
        TMExprPtr FoldedSelf;
        TMExprPtr FoldedOther;
    };
    if (obj == nullptr) return false;
    // The frames hold raw pointers and FoldNegate may replace operands during the comparison, so
    // Self is kept alive until the end.
    const TMExprPtr keepSelf = shared_from_this();
    std::vector<Frame> frames;
    frames.push_back({this, obj.get(), 0, nullptr, nullptr});
    bool answer = false;
    const auto compare = [&frames](TMExpr* self, TMExpr* other) {
        frames.push_back({self, other, 0, nullptr, nullptr});
    };
    while (!frames.empty()) {
        // A call of compare may reallocate the vector and leave this reference dangling, so each
        // one is followed directly by continue.
        Frame& frame = frames.back();
        TMExpr& self = *frame.Self;
        TMExpr& other = *frame.Other;
        // Advancing the stage first means the frame resumes one step further once the pushed pair
        // is answered. For a + b against b + a: stage 0 compares a with b (False), stage 1 jumps
        // to 3 and compares a with a (True), stage 3 compares b with b (True), and stage 4 matches
        // no branch, so the frame is popped and that answer stands.
        const int stage = frame.Stage++;
        if (stage == 0) {
            if (self.FOp != other.FOp) {
                answer = false;
            } else if (self.FOp == opConstant) {
                answer = fEqual(self.FValue, other.FValue, 1e-12);
            } else if (self.FOp == opParam) {
                answer = self.FParh == other.FParh;
            } else if (const int count = WalkedOperands(self); count > 0) {
                VORNALGO_ASSERT(WalkedOperands(other) == count);
                compare(self.FMA.get(), other.FMA.get());
                continue;
            } else {
                // A node that is no leaf and has no operands to walk equals nothing, not even
                // itself.
                answer = false;
            }
            frames.pop_back();
            continue;
        }
        const bool commutative = self.FOp == opPlus || self.FOp == opTimes;
        const bool even = self.FOp == opSquare || self.FOp == opCos;
        if (self.ChildCount() == 1) {
            // Reached only after the plain comparison of the operands failed. For Square(a - b)
            // against Square(b - a), the second operand is negated and folded to a - b, which then
            // matches the first. The folded nodes may have no other owner, so the frame holds them
            // while the pushed pair points at them.
            if (stage == 1 && !answer && even) {
                // Square(x) equals Square(-x): both operands with their negations folded.
                frame.FoldedSelf = self.FMA->FoldNegate();
                frame.FoldedOther = other.FMA->ENegate()->FoldNegate();
                compare(frame.FoldedSelf.get(), frame.FoldedOther.get());
                continue;
            }
        } else if (stage == 1) {
            if (answer) {
                compare(self.FMB.get(), other.FMB.get());
                continue;
            }
            if (commutative) {
                // Skips stage 2, which would take the coming answer for that of B with B.
                frame.Stage = 3;
                compare(self.FMA.get(), other.FMB.get());
                continue;
            }
        } else if (stage == 2) {
            if (!answer && commutative) {
                compare(self.FMA.get(), other.FMB.get());
                continue;
            }
        } else if (stage == 3) {
            if (answer) {
                compare(self.FMB.get(), other.FMA.get());
                continue;
            }
        }
        frames.pop_back();
    }
    return answer;
}

void TMExpr::ParamsUsed(TIParamList& paramList) const {
    PreOrder(*this, [&paramList](const TMExpr& node) {
        if (node.FOp == opParam) {
            ParamOf(node);
            paramList.Add(node.FParh);
        }
        return wsDescend;
    });
}

void TMExpr::ParamsUsed(TList<std::int64_t>& paramList) const {
    PreOrder(*this, [&paramList](const TMExpr& node) {
        if (node.FOp == opParam) paramList.Add(ParamOf(node).GetID());
        return wsDescend;
    });
}

TIParamStatus TMExpr::ReferencedParams(const TIParamList& paramList, std::shared_ptr<IParam>& refParam) const {
    struct TReference {
        TIParamStatus Status = psNoParams;
        std::shared_ptr<IParam> Param;
    };
    const THashSet<const IParam*> listed = ParamSet(paramList);
    // Cleared before the walk, so the caller does not keep an old parameter if the walk throws.
    refParam.reset();
    TReference result = PostOrder<TReference>(*this, [&listed](const TMExpr& node, std::span<TReference> operands) {
        if (node.FOp == opParam) {
            ParamOf(node);
            if (!listed.Contains(node.FParh.get())) return TReference{};
            return TReference{psSingleParam, node.FParh};
        }
        if (operands.empty()) return TReference{};
        if (operands.size() == 1) return std::move(operands[0]);
        TReference& a = operands[0];
        TReference& b = operands[1];
        // A side without listed parameters is neutral. With x and y listed, x * 2 + x stays
        // psSingleParam with x, because both sides name the same object; adding y turns it into
        // psMultipleParams, which no later operand can undo.
        if (a.Status == psNoParams) return std::move(b);
        if (b.Status == psNoParams) return std::move(a);
        if (a.Status == psSingleParam && b.Status == psSingleParam && a.Param == b.Param) return std::move(a);
        return TReference{psMultipleParams, nullptr};
    });
    refParam = std::move(result.Param);
    return result.Status;
}

void TMExpr::AddMonoToList(TMExprList& monoList) const {
    PreOrder(*this, [&monoList](const TMExpr& node) {
        // The copy gets null operands whatever the leaf holds, since EAnyOp can build a leaf kind
        // that has some.
        if (KindOperandCount(node.FOp) == 0) monoList.Add(TMExprAccess::Copy(node, nullptr, nullptr));
        return wsDescend;
    });
}

void TMExpr::SearchExprEqul(const TMExprPtr& objExpr, const TMExprPtr& neObjExpr, TMExprList& outExprs,
                            TMExprList& neOutExprs) {
    const TMExprPtr keepSelf = shared_from_this();
    PreOrder(*this, [&](TMExpr& node) {
        // The order decides: a node that matches both expressions is listed in outExprs only. If
        // Self matches, it is the single result.
        if (node.Equals(objExpr)) {
            outExprs.Add(node.shared_from_this());
            return wsSkip;
        }
        if (node.Equals(neObjExpr)) {
            neOutExprs.Add(node.shared_from_this());
            return wsSkip;
        }
        return wsDescend;
    });
}

void TMExpr::AssignTo(TMExpr& dest) const {
    if (&dest == this) return;
    // Operand references are shared, so a destination below the source would close a cycle: walks
    // would not end and the reference counts would never reach zero.
    if (AnyBelow(*this, [&dest](const TMExpr& node) { return &node == &dest; }))
        throw EParamError("[Error] TMExpr.AssignTo: the destination lies below the source");
    TMExprAccess::Assign(*this, dest);
}

TMExprPtr TMExpr::DeepCopy() const {
    return PostOrder<TMExprPtr>(*this, [](const TMExpr& node, std::span<TMExprPtr> operands) {
        // When the walk supplies no operand results, the node's own operand pointers are carried
        // over, so anything they hold stays shared with the original.
        if (operands.empty()) return TMExprAccess::Copy(node, node.FMA, node.FMB);
        return TMExprAccess::Copy(node, operands[0], operands.size() == 2 ? operands[1] : nullptr);
    });
}

TMExprPtr TMExpr::DeepCopyExceptKnownParam(const TIParamList& paramList) const {
    const THashSet<const IParam*> listed = ParamSet(paramList);
    return PostOrder<TMExprPtr>(*this, [&listed](const TMExpr& node, std::span<TMExprPtr> operands) {
        if (node.FOp == opParam) {
            const IParam& param = ParamOf(node);
            // The value is read now, so later changes of the parameter do not reach the copy.
            if (!listed.Contains(&param) || param.IsKnown()) return From(param.GetValue());
        }
        if (operands.empty()) return TMExprAccess::Copy(node, node.FMA, node.FMB);
        return TMExprAccess::Copy(node, operands[0], operands.size() == 2 ? operands[1] : nullptr);
    });
}

namespace {

// Applies `change` to every parameter node below `root` that holds a parameter of identity `id`; a node
// shared by several parents is visited once.
template <typename Change>
void ChangeParamNodes(TMExpr& root, std::int64_t id, Change&& change) {
    // Only nodes with several owners are recorded. A node with one owner can be reached only
    // through that owner, and a second visit to a shared ancestor is already cut off.
    THashSet<const TMExpr*> seen;
    PreOrder(root, [&](TMExpr& node) {
        // A node held by several owners may be reached again through another parent: its parameters are
        // changed already.
        if (node.weak_from_this().use_count() > 1 && !seen.Add(&node)) return wsSkip;
        if (node.Op() == opParam && ParamOf(node).GetID() == id) change(node);
        return wsDescend;
    });
}

}  // namespace

void TMExpr::Substitute(const std::shared_ptr<IParam>& oldParam, double value) {
    VORNALGO_ASSERT(oldParam != nullptr);
    // The identity is read before the walk starts. This matters when oldParam refers to the
    // Param() of a node in this expression, because BecomeConstant resets that very pointer.
    ChangeParamNodes(*this, oldParam->GetID(), [value](TMExpr& node) { node.BecomeConstant(value); });
}

void TMExpr::Substitute(const std::shared_ptr<IParam>& oldParam, const std::shared_ptr<IParam>& newParam,
                        bool& succeed) {
    VORNALGO_ASSERT(oldParam != nullptr && newParam != nullptr);
    ChangeParamNodes(*this, oldParam->GetID(), [&](TMExpr& node) {
        node.FParh = newParam;
        // Only ever set to True, so one flag can gather the outcome of several calls; the caller
        // must clear it first.
        succeed = true;
    });
}

void TMExpr::Show(const std::string& /*mess*/, bool /*flag*/) const {}

}  // namespace vornalgo
