#pragma once
// TMinHeap<T>, a binary min-heap in array form (the children of index i at 2i + 1 and 2i + 2). It orders its
// nodes either by a comparer on the data (comparer mode) or by a Double key (key mode, when no comparer is
// given). Equal elements come out in no promised order: A, B, C added with one key pop as A, C, B.

#include <cstddef>
#include <utility>
#include <vector>

#include "vornalgo/containers/Comparer.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

/// One heap entry: the data and its key (compared in key mode, only carried in comparer mode).
template <typename T>
struct THeapNode {
    T Data{};
    double Key = 0.0;

    THeapNode() = default;
    THeapNode(T data, double key) : Data(std::move(data)), Key(key) {}
};

template <typename T>
class TMinHeap {
public:
    using TNode = THeapNode<T>;

    /// An empty heap: comparer mode with `comparer`, key mode without.
    explicit TMinHeap(TComparer<T> comparer = nullptr) : FComparer(std::move(comparer)) {}
    /// One node per item of `datas`, key 0.0, then the heap is built (one sift per element).
    TMinHeap(const TList<T>& datas, TComparer<T> comparer) : FComparer(std::move(comparer)) {
        FDatas.reserve(static_cast<std::size_t>(datas.Count()));
        for (const T& data : datas) FDatas.emplace_back(data, 0.0);
        AdjustAllNodes();
    }

    [[nodiscard]] int Count() const { return static_cast<int>(FDatas.size()); }
    void Clear() { FDatas.clear(); }

    /// Adds `data` with `key` (ignored for the order in comparer mode), O(log n).
    void Add(T data, double key) {
        FDatas.emplace_back(std::move(data), key);
        AdjustOneBranchFromBottom(FDatas.size() - 1);
    }
    /// Adds every item with key 0.0. Only in comparer mode: in key mode it throws Exception and adds nothing.
    template <typename Range>
    void AddRange(const Range& datas) {
        if (!FComparer) throw Exception("[Error] TMinHeap.AddRange: 只有通过函数比较才可调用本方法");
        for (const T& data : datas) Add(data, 0.0);
    }

    /// The least element, its key and its node. On an empty heap they throw Exception
    /// "[Error] TMinHeap.Top: 堆中没有元素" (TopNode: "[Error] TMinHeap.TopNode: 堆中没有元素").
    [[nodiscard]] const T& Top() const { return Least("[Error] TMinHeap.Top: 堆中没有元素").Data; }
    [[nodiscard]] double TopKey() const { return Least("[Error] TMinHeap.Top: 堆中没有元素").Key; }
    [[nodiscard]] const TNode& TopNode() const { return Least("[Error] TMinHeap.TopNode: 堆中没有元素"); }

    /// Removes and returns the least element, O(log n); throws Exception "[Error] TMinHeap.Pop: 堆中没有元素"
    /// on an empty heap.
    T Pop() {
        (void)Least("[Error] TMinHeap.Pop: 堆中没有元素");
        T result = std::move(FDatas.front().Data);
        if (FDatas.size() > 1) FDatas.front() = std::move(FDatas.back());
        FDatas.pop_back();
        AdjustOneBranchFromTop(0);
        return result;
    }

    /// Comparer mode: the comparer on the data; key mode: the sign of node1.Key - node2.Key (exact; NaN gives 0).
    [[nodiscard]] int Compare(const TNode& node1, const TNode& node2) const {
        if (FComparer) return FComparer(node1.Data, node2.Data);
        const double difference = node1.Key - node2.Key;
        return difference < 0.0 ? -1 : (difference > 0.0 ? 1 : 0);
    }

private:
    const TNode& Least(const char* emptyMessage) const {
        if (FDatas.empty()) throw Exception(emptyMessage);
        return FDatas.front();
    }

    // Lifts node `index` above its parent when it is strictly less, sifting the demoted parent down.
    bool AdjustOneNode(std::size_t index) {
        if (index == 0) return false;
        const std::size_t parent = (index - 1) / 2;
        if (Compare(FDatas[index], FDatas[parent]) >= 0) return false;
        std::swap(FDatas[index], FDatas[parent]);
        AdjustOneBranchFromTop(index);
        return true;
    }
    // Sift up.
    bool AdjustOneBranchFromBottom(std::size_t index) {
        bool moved = false;
        while (index != 0 && AdjustOneNode(index)) {
            moved = true;
            index = (index - 1) / 2;
        }
        return moved;
    }
    // Sift down: the right child is taken only when strictly less than the left, and a child equal to its
    // parent does not rise.
    bool AdjustOneBranchFromTop(std::size_t index) {
        bool moved = false;
        const std::size_t count = FDatas.size();
        for (;;) {
            const std::size_t left = 2 * index + 1;
            if (left >= count) break;
            const std::size_t right = left + 1;
            const std::size_t child = right < count && Compare(FDatas[left], FDatas[right]) > 0 ? right : left;
            if (Compare(FDatas[child], FDatas[index]) >= 0) break;
            std::swap(FDatas[child], FDatas[index]);
            index = child;
            moved = true;
        }
        return moved;
    }
    void AdjustAllNodes() {
        for (std::size_t index = FDatas.size(); index-- > 0;) AdjustOneNode(index);
    }

    std::vector<TNode> FDatas;
    TComparer<T> FComparer;
};

}  // namespace vornalgo
