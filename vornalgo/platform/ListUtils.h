#pragma once
// TListUtils: sorting lists of key/value pairs and copying a range of a list. Sorting goes through the
// library's stable merge sort, which is safe for tolerant comparers that are no strict order.

#include "vornalgo/platform/List.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

/// A key with its value.
template <typename K, typename V>
struct TPair {
    K Key;
    V Value;

    friend constexpr bool operator==(const TPair&, const TPair&) = default;
};

namespace list_utils_detail {

template <typename Pair>
const auto& KeyOf(const Pair& pair) {
    if constexpr (requires { pair.Key; })
        return pair.Key;
    else
        return pair.first;
}

template <typename Pair>
const auto& ValueOf(const Pair& pair) {
    if constexpr (requires { pair.Value; })
        return pair.Value;
    else
        return pair.second;
}

}  // namespace list_utils_detail

class TListUtils {
public:
    /// Sorts the items with indices l..r of `list` (a TList of TPair or std::pair) by their keys in the order
    /// that `comparer(key1, key2)` defines: three-way (negative: key1 first) or a bool "less". Nothing happens
    /// when the list is empty or r - l < 1; otherwise l and r must be indices of the list (ERangeError, the list
    /// unchanged). Items whose keys compare equal keep their order.
    template <typename List, typename Compare>
    static void QuickSortByKey(List& list, Compare comparer, int l, int r) {
        SortRange(list, l, r, [&comparer](const auto& a, const auto& b) {
            return comparer(list_utils_detail::KeyOf(a), list_utils_detail::KeyOf(b));
        });
    }
    /// The same, ordering the items by their values.
    template <typename List, typename Compare>
    static void QuickSortByValue(List& list, Compare comparer, int l, int r) {
        SortRange(list, l, r, [&comparer](const auto& a, const auto& b) {
            return comparer(list_utils_detail::ValueOf(a), list_utils_detail::ValueOf(b));
        });
    }
    /// Appends to `dst` the items of `src` with indices from .. to - 1, in order; nothing when to <= from.
    /// Indices outside `src` throw ERangeError before anything is appended.
    template <typename SrcList, typename DstList>
    static void CopyRange(const SrcList& src, DstList& dst, int from, int to) {
        if (to <= from) return;
        if (from < 0 || from >= src.Count()) FailListIndex(from, src.Count());
        if (to > src.Count()) FailListIndex(to - 1, src.Count());
        for (int i = from; i < to; ++i) dst.Add(src[i]);
    }

private:
    template <typename List, typename Compare>
    static void SortRange(List& list, int l, int r, Compare compare) {
        if (list.Count() == 0 || r - l < 1) return;
        if (l < 0 || l >= list.Count()) FailListIndex(l, list.Count());
        if (r >= list.Count()) FailListIndex(r, list.Count());
        StableSort(list.begin() + l, list.begin() + r + 1, compare);
    }
};

}  // namespace vornalgo
