#pragma once
// TLinkedList<T>, a doubly linked list that owns its nodes, and its node TLinkedListNode<T>, which holds the
// payload by value. A node knows the list that holds it, so that a node of another list, or one removed
// already, is refused (ELinkedList) instead of corrupting the links and the count. Nodes handed out stay valid
// until they are removed or the list is cleared or freed.

#include <memory>
#include <utility>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

template <typename T>
class TLinkedList;

template <typename T>
class TLinkedListNode {
public:
    TLinkedListNode(const TLinkedListNode&) = delete;
    TLinkedListNode& operator=(const TLinkedListNode&) = delete;
    ~TLinkedListNode() = default;

    [[nodiscard]] T& Data() { return FData; }
    [[nodiscard]] const T& Data() const { return FData; }
    /// The neighbours; nullptr at the ends and for a node taken out of its list.
    [[nodiscard]] TLinkedListNode* Prev() const { return FPrev; }
    [[nodiscard]] TLinkedListNode* Next() const { return FNext; }

private:
    friend class TLinkedList<T>;
    explicit TLinkedListNode(T data) : FData(std::move(data)) {}

    T FData;
    TLinkedListNode* FPrev = nullptr;
    TLinkedListNode* FNext = nullptr;
    const TLinkedList<T>* FList = nullptr;
};

template <typename T>
class TLinkedList {
public:
    using TNode = TLinkedListNode<T>;

    TLinkedList() = default;
    /// One node per item of `list`, in order.
    explicit TLinkedList(const TList<T>& list) : TLinkedList(list, 0, list.Count()) {}
    /// One node per item of `list` at the indices startId to endId - 1, in order; empty when startId >= endId.
    /// Throws ERangeError, building nothing, when that range leaves the list.
    TLinkedList(const TList<T>& list, int startId, int endId);
    TLinkedList(const TLinkedList&) = delete;
    TLinkedList& operator=(const TLinkedList&) = delete;
    virtual ~TLinkedList() { Clear(); }

    [[nodiscard]] int Count() const { return FCount; }
    [[nodiscard]] bool Empty() const { return FHead == nullptr; }
    /// The first (last) node; nullptr when empty.
    [[nodiscard]] TNode* Head() const { return FHead; }
    [[nodiscard]] TNode* Tail() const { return FTail; }

    /// A new node before the head (after the tail); the first node of an empty list is head and tail.
    virtual TNode& AddToHead(T data) { return Link(std::move(data), nullptr, FHead); }
    virtual TNode& AddToTail(T data) { return Link(std::move(data), FTail, nullptr); }
    /// A new node right after `node`, which becomes the tail when `node` was. Throws ELinkedList, changing
    /// nothing, when `node` is not in this list.
    virtual TNode& InsertAfter(TNode& node, T data) {
        if (node.FList != this) throw ELinkedList("[Error] TLinkedList<T>.InsertAfter: 节点数据不匹配");
        return Link(std::move(data), &node, node.FNext);
    }

    /// Takes the head (tail) out, frees it and returns its payload; on an empty list T{} and no change.
    /// To keep the node, Remove (Head(), false) hands it over.
    T RemoveHead() { return TakePayload(FHead); }
    T RemoveTail() { return TakePayload(FTail); }

    /// Takes `node` out of the list: its neighbours are linked to each other and Count drops by one. With
    /// `doesRelease` the node is freed and nullptr returned; else the caller receives it, its links cleared.
    /// A null node does nothing. Throws ELinkedList "[Error] TLinkedList<T>.Remove: 节点数据不匹配", changing
    /// nothing, for a node of another list or one removed already.
    std::unique_ptr<TNode> Remove(TNode* node, bool doesRelease) {
        if (node == nullptr) return nullptr;
        if (node->FList != this) throw ELinkedList("[Error] TLinkedList<T>.Remove: 节点数据不匹配");
        Unlink(*node);
        std::unique_ptr<TNode> removed(node);
        if (doesRelease) removed.reset();
        return removed;
    }

    /// Frees every node, head to tail.
    void Clear() {
        while (FHead != nullptr) (void)Remove(FHead, true);
    }

    /// The payload of the head (tail); T{} when empty.
    [[nodiscard]] T GetHeadData() const { return FHead == nullptr ? T{} : FHead->FData; }
    [[nodiscard]] T GetTailData() const { return FTail == nullptr ? T{} : FTail->FData; }

private:
    TNode& Link(T data, TNode* prev, TNode* next) {
        TNode* const node = new TNode(std::move(data));
        node->FList = this;
        node->FPrev = prev;
        node->FNext = next;
        (prev == nullptr ? FHead : prev->FNext) = node;
        (next == nullptr ? FTail : next->FPrev) = node;
        ++FCount;
        return *node;
    }
    void Unlink(TNode& node) {
        (node.FPrev == nullptr ? FHead : node.FPrev->FNext) = node.FNext;
        (node.FNext == nullptr ? FTail : node.FNext->FPrev) = node.FPrev;
        node.FPrev = nullptr;
        node.FNext = nullptr;
        node.FList = nullptr;
        --FCount;
    }
    T TakePayload(TNode* node) {
        if (node == nullptr) return T{};
        T data = std::move(node->FData);
        (void)Remove(node, true);
        return data;
    }

    TNode* FHead = nullptr;
    TNode* FTail = nullptr;
    int FCount = 0;
};

template <typename T>
TLinkedList<T>::TLinkedList(const TList<T>& list, int startId, int endId) {
    if (startId >= endId) return;
    if (startId < 0 || startId >= list.Count()) FailListIndex(startId, list.Count());
    if (endId > list.Count()) FailListIndex(endId - 1, list.Count());
    try {
        for (int i = startId; i < endId; ++i) Link(list[i], FTail, nullptr);
    } catch (...) {
        Clear();
        throw;
    }
}

}  // namespace vornalgo
