/*
 * Exercises an insertion-ordered hash map and set: enumeration order, duplicate and missing keys,
 * move-only values and long random runs. Expected order follows one rule throughout, that a new
 * key goes to the end and an existing one stays put. The random test replays the same operations
 * on standard containers and compares results at each step, then the full contents once at the
 * end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "vornalgo/platform/HashTable.h"

namespace vornalgo {
namespace {

template <typename Map>
std::vector<int> KeysOf(const Map& map) {
    std::vector<int> keys;
    for (const auto& entry : map) keys.push_back(entry.Key);
    return keys;
}

TEST(HashTable, EnumeratesInInsertionOrderAcrossRemovalsAndReinsertions) {
    THashMap<int, std::string> map;
    for (int key : {50, 3, 17, 8, 42}) map.Add(key, std::to_string(key));
    EXPECT_TRUE(map.Remove(17));
    EXPECT_FALSE(map.Remove(17));
    map.Add(17, "again");
    // Key 3 stays second with its new text, whereas 17 was removed first and so comes back last.
    map.AddOrSetValue(3, "three");  // an existing key keeps its place
    EXPECT_EQ(KeysOf(map), (std::vector<int>{50, 3, 8, 42, 17}));
    EXPECT_EQ(map[3], "three");
    EXPECT_EQ(map[17], "again");
}

TEST(HashTable, DuplicatesAndMissingKeysThrowWithoutChange) {
    THashMap<int, int> map;
    map.Add(1, 10);
    EXPECT_THROW(map.Add(1, 11), ERangeError);
    // Reading a missing key throws instead of inserting a default as std::map does, hence the
    // count of 1 below.
    EXPECT_THROW((void)map[2], ERangeError);
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(map[1], 10);
    int value = -1;
    EXPECT_FALSE(map.TryGetValue(2, value));
    // A failed lookup leaves the output argument as the caller set it.
    EXPECT_EQ(value, -1);
}

TEST(HashTable, HoldsMoveOnlyValuesAndHandsThemBack) {
    THashMap<int, std::unique_ptr<int>> map;
    for (int i = 0; i < 100; ++i) map.Add(i, std::make_unique<int>(i * i));
    std::optional<std::unique_ptr<int>> taken = map.Extract(7);
    ASSERT_TRUE(taken.has_value());
    // The first star opens the optional, the second the unique_ptr. Extract removes the entry as
    // it moves the value out, so a second call yields an empty optional.
    EXPECT_EQ(**taken, 49);
    EXPECT_FALSE(map.Extract(7).has_value());
    EXPECT_EQ(*map[99], 9801);
}

// Random adds and removals against std::unordered_map for content and a plain list for order.
TEST(HashTable, AgreesWithAnOracleOnRandomOperations) {
    std::mt19937_64 random(12345);
    THashMap<std::int64_t, int> map;
    std::unordered_map<std::int64_t, int> oracle;
    std::vector<std::int64_t> order;
    for (int step = 0; step < 200000; ++step) {
        // Only 5000 keys are possible over 200000 steps, so repeated adds and removals of absent
        // keys are both common.
        const std::int64_t key = static_cast<std::int64_t>(random() % 5000) * 7919;
        if (random() % 3 == 0) {
            const bool removed = map.Remove(key);
            ASSERT_EQ(removed, oracle.erase(key) == 1);
            // Each key is in the list at most once, because it is appended only after a successful
            // add.
            if (removed) std::erase(order, key);
        } else {
            // On a duplicate, both containers keep the earlier value, so the stored step is that
            // of the add that succeeded.
            const bool added = map.TryAdd(key, step).second;
            ASSERT_EQ(added, oracle.emplace(key, step).second);
            if (added) order.push_back(key);
        }
    }
    ASSERT_EQ(map.Count(), static_cast<int>(oracle.size()));
    std::vector<std::int64_t> seen;
    for (const auto& entry : map) {
        seen.push_back(entry.Key);
        // at() throws for a key the oracle lacks, so a stray entry fails here too.
        ASSERT_EQ(entry.Value, oracle.at(entry.Key));
    }
    EXPECT_EQ(seen, order);
}

TEST(HashSet, AddsOnceAndKeepsOrder) {
    THashSet<std::string> set;
    EXPECT_TRUE(set.Add("b"));
    EXPECT_TRUE(set.Add("a"));
    EXPECT_FALSE(set.Add("b"));
    EXPECT_TRUE(set.Contains("a"));
    std::vector<std::string> seen(set.begin(), set.end());
    // Sorted order would put "a" first; the rejected second "b" does not move the original.
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "a"}));
}

}  // namespace
}  // namespace vornalgo
