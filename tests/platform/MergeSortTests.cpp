/*
 * Checks StableSort against std::stable_sort on data full of duplicates, then with comparers that
 * are inconsistent, where just termination and an unchanged set of values can be demanded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {
namespace {

TEST(MergeSort, AgreesWithStdStableSortAndKeepsEqualsInOrder) {
    std::mt19937 random(7);
    for (int size : {0, 1, 2, 23, 24, 25, 100, 1000, 4097}) {
        std::vector<std::pair<int, int>> items;
        // The second member is the original position, so comparing whole pairs reveals equal keys
        // that changed places.
        for (int i = 0; i < size; ++i) items.emplace_back(static_cast<int>(random() % 17), i);
        auto expected = items;
        std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // Subtraction cannot overflow here because the keys lie between 0 and 16.
        StableSort(items, [](auto& a, auto& b) { return a.first - b.first; });  // three-way comparer
        EXPECT_EQ(items, expected) << size;
    }
}

TEST(MergeSort, EndsAndPermutesWithComparersThatAreNoOrder) {
    std::mt19937 random(11);
    std::vector<double> values;
    for (int i = 0; i < 5000; ++i) values.push_back(static_cast<double>(random() % 1000) * 1e-3);
    auto sorted = values;
    // Tolerant equality is not transitive; a comparer that answers at random is no order at all.
    StableSort(sorted, [](double a, double b) { return std::fabs(a - b) <= 0.01 ? 0 : (a < b ? -1 : 1); });
    StableSort(sorted, [&random](double, double) { return static_cast<int>(random() % 3) - 1; });
    // Sorting both sides with the plain order makes them equal exactly when no value was lost or
    // doubled. The inconsistent comparers above could not be given to std::sort, which requires a
    // strict weak ordering.
    std::sort(sorted.begin(), sorted.end());
    std::sort(values.begin(), values.end());
    EXPECT_EQ(sorted, values);
}

}  // namespace
}  // namespace vornalgo
