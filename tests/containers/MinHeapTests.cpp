/*
 * Exercises a heap that orders its elements either by a separate numeric key or, when built with a
 * comparer, by the data itself. The randomized test fills heaps in several ways, drains them and
 * compares the result with a sorted copy or with the least pending value. The other tests pin the
 * order of equal keys and the exact messages of refused calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "vornalgo/containers/MinHeap.h"

namespace vornalgo {
namespace {

int CompareInts(const int& a, const int& b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Drains the caller's heap through the reference, so its order can be read only once and the heap
// is empty afterwards.
template <typename T>
std::vector<T> PopAll(TMinHeap<T>& heap) {
    std::vector<T> popped;
    while (heap.Count() > 0) popped.push_back(heap.Pop());
    return popped;
}

TEST(MinHeap, KeyModePopsByAscendingKey) {
    TMinHeap<std::string> heap;
    heap.Add("three", 3.0);
    heap.Add("one", 1.0);
    heap.Add("two", 2.0);
    EXPECT_EQ(heap.Top(), "one");
    EXPECT_EQ(heap.TopKey(), 1.0);
    EXPECT_EQ(heap.TopNode().Data, "one");
    EXPECT_EQ(PopAll(heap), (std::vector<std::string>{"one", "two", "three"}));
}

TEST(MinHeap, EqualKeysDoNotKeepInsertionOrder) {
    TMinHeap<std::string> heap;
    for (const char* name : {"A", "B", "C"}) heap.Add(name, 1.0);
    // The last element added overtakes B once A has left, so callers must not rely on first-in,
    // first-out order among ties.
    EXPECT_EQ(PopAll(heap), (std::vector<std::string>{"A", "C", "B"}));
}

// Random keys in key mode and random data in comparer mode, filled by Add, by the constructor and by
// AddRange, interleaved with pops, against a sorted copy.
TEST(MinHeap, PopsInSortedOrderInBothModes) {
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        // The count can be 0, which covers empty input, and up to 399 values from -50 to 49 make
        // duplicates frequent.
        const int count = static_cast<int>(random() % 400);
        std::vector<int> values;
        for (int i = 0; i < count; ++i) values.push_back(static_cast<int>(random() % 100) - 50);
        std::vector<int> sorted = values;
        std::sort(sorted.begin(), sorted.end());

        TMinHeap<int> byKey;
        // Data is ten times the key, so equal keys carry equal data and the unspecified order of
        // ties cannot fail the check.
        for (int value : values) byKey.Add(value * 10, value);
        std::vector<int> keys;
        while (byKey.Count() > 0) {
            keys.push_back(static_cast<int>(byKey.TopKey()));
            EXPECT_EQ(byKey.Pop(), keys.back() * 10);
        }
        EXPECT_EQ(keys, sorted);

        TMinHeap<int> built(TList<int>(values), CompareInts);
        EXPECT_EQ(PopAll(built), sorted);

        TMinHeap<int> ranged(CompareInts);
        ranged.AddRange(values);
        EXPECT_EQ(PopAll(ranged), sorted);

        // Keys are carried but not compared in comparer mode.
        TMinHeap<int> mixed(CompareInts);
        std::vector<int> expected;
        std::vector<int> popped;
        std::vector<int> pending;
        for (int value : values) {
            // The key runs against the data: with 3 and 8 pending, a heap that compared keys would
            // pop 8 instead of 3.
            mixed.Add(value, -value);
            pending.push_back(value);
            if (random() % 3 == 0) {
                const auto least = std::min_element(pending.begin(), pending.end());
                expected.push_back(*least);
                // The value was copied to expected first, because erase invalidates the iterator.
                pending.erase(least);
                popped.push_back(mixed.Pop());
            }
        }
        EXPECT_EQ(popped, expected);
        EXPECT_EQ(mixed.Count(), static_cast<int>(pending.size()));
    }
}

TEST(MinHeap, EmptyHeapAndKeyModeRangesThrow) {
    auto expectMessage = [](auto&& operation, const char* message) {
        try {
            operation();
            ADD_FAILURE() << "no exception for " << message;
        } catch (const Exception& failure) {
            EXPECT_STREQ(failure.what(), message);
        }
    };
    TMinHeap<int> heap;
    heap.Add(1, 1.0);
    EXPECT_EQ(heap.Pop(), 1);
    expectMessage([&] { (void)heap.Top(); }, "[Error] TMinHeap.Top: 堆中没有元素");
    // TopKey reports the same text as Top, so the message alone does not tell the two calls apart.
    expectMessage([&] { (void)heap.TopKey(); }, "[Error] TMinHeap.Top: 堆中没有元素");
    expectMessage([&] { (void)heap.TopNode(); }, "[Error] TMinHeap.TopNode: 堆中没有元素");
    expectMessage([&] { (void)heap.Pop(); }, "[Error] TMinHeap.Pop: 堆中没有元素");
    expectMessage([&] { heap.AddRange(std::vector<int>{1, 2}); },
                  "[Error] TMinHeap.AddRange: 只有通过函数比较才可调用本方法");
    // The refused AddRange must not have added a part of its range.
    EXPECT_EQ(heap.Count(), 0);
    heap.Add(4, 0.0);
    heap.Clear();
    EXPECT_EQ(heap.Count(), 0);
}

}  // namespace
}  // namespace vornalgo
