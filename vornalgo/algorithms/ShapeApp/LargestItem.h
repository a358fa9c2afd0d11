#pragma once
// The choice of the largest of several results (loops, pieces, regions) that the shape tools put first.

namespace vornalgo {

/// The index of the item of greatest size(i) among 0 .. count - 1: a later item wins only when strictly
/// greater, so the first of equal ones stays; 0 for fewer than two items.
template <typename Size>
[[nodiscard]] int IndexOfLargest(int count, Size size) {
    int largest = 0;
    double largestSize = count > 0 ? size(0) : 0.0;
    for (int i = 1; i < count; ++i) {
        const double candidate = size(i);
        if (candidate > largestSize) {
            largestSize = candidate;
            largest = i;
        }
    }
    return largest;
}

}  // namespace vornalgo
