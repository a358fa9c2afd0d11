#pragma once
// A max-heap by height in array form with four children a node (node i's children are 4i + 1 to 4i + 4). The
// sweep pops a height for every scanbeam and an entry for every edge top it reaches: four children a node take
// half the levels of a binary heap, a node's children lie side by side, and the larger child is chosen without
// branches, as which one it is cannot be predicted. Entries of equal height come out in no promised order.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vornalgo {

/// The height of an entry: the entry itself for plain heights, a member for records (see TTopEvent).
struct THeightOfValue {
    std::int64_t operator()(std::int64_t height) const { return height; }
};

template <typename T, typename THeightOf = THeightOfValue>
void PushHeightHeap(std::vector<T>& heap, const T& item) {
    const THeightOf heightOf;
    const std::int64_t height = heightOf(item);
    std::size_t place = heap.size();
    heap.push_back(item);
    T* const entries = heap.data();
    while (place > 0) {
        const std::size_t parent = (place - 1) / 4;
        if (heightOf(entries[parent]) >= height) break;
        entries[place] = entries[parent];
        place = parent;
    }
    entries[place] = item;
}

/// Removes the entry at the front, one of the greatest height, from a heap that holds one at least.
template <typename T, typename THeightOf = THeightOfValue>
void PopHeightHeap(std::vector<T>& heap) {
    const THeightOf heightOf;
    const std::size_t size = heap.size() - 1;
    T* const entries = heap.data();
    const T last = entries[size];
    const std::int64_t height = heightOf(last);
    std::size_t place = 0;
    for (;;) {
        const std::size_t first = 4 * place + 1;
        std::size_t larger;
        if (first + 4 <= size) {
            const std::size_t left = first + static_cast<std::size_t>(heightOf(entries[first + 1]) > heightOf(entries[first]));
            const std::size_t right =
                first + 2 + static_cast<std::size_t>(heightOf(entries[first + 3]) > heightOf(entries[first + 2]));
            larger = heightOf(entries[right]) > heightOf(entries[left]) ? right : left;
        } else {
            if (first >= size) break;
            larger = first;
            for (std::size_t child = first + 1; child < size; ++child)
                if (heightOf(entries[child]) > heightOf(entries[larger])) larger = child;
        }
        if (heightOf(entries[larger]) <= height) break;
        entries[place] = entries[larger];
        place = larger;
    }
    entries[place] = last;
    heap.pop_back();
}

}  // namespace vornalgo
