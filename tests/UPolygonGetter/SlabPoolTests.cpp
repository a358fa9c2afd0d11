#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "vornalgo/algorithms/UPolygonGetter/SlabPool.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace vornalgo {
namespace {

// Slots over several blocks, each filled with its own byte, freed in a shuffled order with new slots taken in
// between: no two live slots overlap, each keeps its bytes, and the pool ends with no live slot and at most its
// one spare block.
TEST(SlabPool, SlotsOverSeveralBlocksStayApartAndAllBlocksButTheSpareGoBack) {
    for (const std::size_t size : {std::size_t{8}, std::size_t{80}, std::size_t{117}, std::size_t{120}}) {
        TSlabPool pool(size);
        EXPECT_EQ(pool.SlotSize() % 8, 0U);
        EXPECT_GE(pool.SlotSize(), size);
        const std::size_t count = 3 * TSlabPool::kBlockSize / pool.SlotSize() + 17;
        std::vector<std::pair<unsigned char*, unsigned char>> live;
        std::mt19937 random(static_cast<unsigned>(size));
        const auto take = [&] {
            auto* slot = static_cast<unsigned char*>(pool.Allocate());
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(slot) % 8, 0U);
            const auto mark = static_cast<unsigned char>(random());
            std::memset(slot, mark, size);
            live.emplace_back(slot, mark);
        };
        for (std::size_t i = 0; i < count; ++i) take();
        EXPECT_GE(pool.BlockCount(), 3U);
        std::shuffle(live.begin(), live.end(), random);
        for (std::size_t round = 0; !live.empty(); ++round) {
            const auto [slot, mark] = live.back();
            live.pop_back();
            for (std::size_t b = 0; b < size; ++b) ASSERT_EQ(slot[b], mark);
            pool.Release(slot);
            if (round % 5 == 0 && round < count / 2) take();
        }
        EXPECT_EQ(pool.LiveCount(), 0U);
        EXPECT_LE(pool.BlockCount(), 1U);
    }
}

// The slot freed last is the next handed out, and a pool of one block reuses it rather than taking another.
TEST(SlabPool, AFreedSlotIsTheNextOneHandedOut) {
    TSlabPool pool(120);
    void* first = pool.Allocate();
    void* second = pool.Allocate();
    pool.Release(first);
    EXPECT_EQ(pool.Allocate(), first);
    pool.Release(second);
    pool.Release(first);
    EXPECT_EQ(pool.LiveCount(), 0U);
    void* again = pool.Allocate();
    EXPECT_TRUE(again == first || again == second);
    EXPECT_EQ(pool.BlockCount(), 1U);
    pool.Release(again);
    pool.Release(nullptr);
    EXPECT_EQ(pool.LiveCount(), 0U);
}

// Threads that make and free slots at once never get the same slot, and the counts add up afterwards.
TEST(SlabPool, ThreadsShareOnePool) {
    TSlabPool pool(64);
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    std::vector<std::vector<void*>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&pool, &kept, t] {
            std::vector<void*> mine;
            for (int i = 0; i < kRounds; ++i) {
                auto* slot = static_cast<std::uint64_t*>(pool.Allocate());
                *slot = static_cast<std::uint64_t>(t) << 32 | static_cast<std::uint64_t>(i);
                mine.push_back(slot);
                if (i % 3 == 2) {
                    pool.Release(mine[mine.size() - 2]);
                    mine.erase(mine.end() - 2);
                }
            }
            kept[static_cast<std::size_t>(t)] = mine;
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::set<void*> distinct;
    std::size_t total = 0;
    for (int t = 0; t < kThreads; ++t) {
        for (void* slot : kept[static_cast<std::size_t>(t)]) {
            EXPECT_EQ(*static_cast<std::uint64_t*>(slot) >> 32, static_cast<std::uint64_t>(t));
            distinct.insert(slot);
            ++total;
        }
    }
    EXPECT_EQ(distinct.size(), total);
    EXPECT_EQ(pool.LiveCount(), total);
    for (const std::vector<void*>& slots : kept)
        for (void* slot : slots) pool.Release(slot);
    EXPECT_EQ(pool.LiveCount(), 0U);
    EXPECT_LE(pool.BlockCount(), 1U);
}

#if defined(__SANITIZE_ADDRESS__)
// A free slot is poisoned, so that a piece used after it is freed fails as heap memory would.
TEST(SlabPool, AFreeSlotIsPoisoned) {
    TSlabPool pool(120);
    auto* slot = static_cast<char*>(pool.Allocate());
    auto* other = static_cast<char*>(pool.Allocate());
    EXPECT_EQ(__asan_region_is_poisoned(slot, 120), nullptr);
    pool.Release(slot);
    EXPECT_NE(__asan_address_is_poisoned(slot), 0);
    EXPECT_NE(__asan_address_is_poisoned(slot + 119), 0);
    EXPECT_EQ(__asan_region_is_poisoned(other, 120), nullptr);
    // Never handed out: poisoned too.
    EXPECT_NE(__asan_address_is_poisoned(other + 2 * pool.SlotSize()), 0);
    pool.Release(other);
}
#endif

}  // namespace
}  // namespace vornalgo
