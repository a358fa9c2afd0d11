#pragma once
// The library's one sort. Many of its comparers are tolerant and so not strict weak orders, on which std::sort
// is undefined; this merge sort only ever reads inside the range, ends after O(n log n) comparisons whatever
// the comparer answers, and keeps elements that compare equal in their given order.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace vornalgo {

namespace merge_sort_detail {

// Runs shorter than this are sorted by insertion before merging.
inline constexpr std::ptrdiff_t kInsertionRun = 24;

// True when `right` must go before `left`: a three-way comparer (negative: first is less) or a "less" predicate.
template <typename Compare, typename T>
bool GoesBefore(Compare& compare, const T& right, const T& left) {
    if constexpr (std::is_same_v<std::decay_t<decltype(compare(right, left))>, bool>) {
        return compare(right, left);
    } else {
        return compare(right, left) < 0;
    }
}

template <typename Iterator, typename Compare>
void InsertionSort(Iterator first, Iterator last, Compare& compare) {
    if (first == last) return;
    for (Iterator next = std::next(first); next != last; ++next) {
        auto value = std::move(*next);
        Iterator hole = next;
        while (hole != first && GoesBefore(compare, value, *std::prev(hole))) {
            *hole = std::move(*std::prev(hole));
            --hole;
        }
        *hole = std::move(value);
    }
}

template <typename Source, typename Target, typename Compare>
void MergeRuns(Source first, Source middle, Source last, Target out, Compare& compare) {
    Source left = first;
    Source right = middle;
    while (left != middle && right != last) {
        if (GoesBefore(compare, *right, *left)) {
            *out = std::move(*right);
            ++right;
        } else {
            *out = std::move(*left);
            ++left;
        }
        ++out;
    }
    out = std::move(left, middle, out);
    std::move(right, last, out);
}

}  // namespace merge_sort_detail

/// Sorts [first, last) stably. `compare(a, b)` is either a three-way comparer (negative when a goes first,
/// 0 for equal, positive when b goes first) or a strict "less" predicate returning bool. `buffer`, a vector of
/// the element type, is the merge space; its contents are replaced, and callers that sort often keep it so
/// that its capacity is reused.
template <typename Iterator, typename Compare, typename Buffer>
void StableSort(Iterator first, Iterator last, Compare compare, Buffer& buffer) {
    using namespace merge_sort_detail;
    const std::ptrdiff_t count = std::distance(first, last);
    if (count < 2) return;
    for (std::ptrdiff_t start = 0; start < count; start += kInsertionRun)
        InsertionSort(first + start, first + std::min(start + kInsertionRun, count), compare);
    if (count <= kInsertionRun) return;

    // Bottom-up merging, alternating between the range and the buffer.
    buffer.assign(std::make_move_iterator(first), std::make_move_iterator(last));
    bool inBuffer = true;
    for (std::ptrdiff_t width = kInsertionRun; width < count; width *= 2) {
        for (std::ptrdiff_t start = 0; start < count; start += 2 * width) {
            const std::ptrdiff_t middle = std::min(start + width, count);
            const std::ptrdiff_t end = std::min(start + 2 * width, count);
            if (inBuffer)
                MergeRuns(buffer.begin() + start, buffer.begin() + middle, buffer.begin() + end, first + start, compare);
            else
                MergeRuns(first + start, first + middle, first + end, buffer.begin() + start, compare);
        }
        inBuffer = !inBuffer;
    }
    if (inBuffer) std::move(buffer.begin(), buffer.end(), first);
}

/// Sorts [first, last) stably with a merge space of its own; see above.
template <typename Iterator, typename Compare>
void StableSort(Iterator first, Iterator last, Compare compare) {
    std::vector<typename std::iterator_traits<Iterator>::value_type> buffer;
    StableSort(first, last, std::move(compare), buffer);
}

/// Sorts a whole container stably; see StableSort above.
template <typename Container, typename Compare>
void StableSort(Container& items, Compare compare) {
    StableSort(std::begin(items), std::end(items), std::move(compare));
}

}  // namespace vornalgo
