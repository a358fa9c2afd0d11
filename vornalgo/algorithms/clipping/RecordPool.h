#pragma once
// Pools of small records with stable addresses, for the edges, output points, rings and joins of a clipping
// run. Records are handed out one by one (or a block at a time) and released all together, so a run makes no
// heap allocation per vertex; the chunks are kept for the next run, and a clipper that ends leaves them to the
// next clipper on its thread (TThreadStash), so that a run mostly writes to pages that are already mapped.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace vornalgo {

namespace record_pool_detail {

// Storage for `size` records, left unwritten: the pools write every record as they hand it out, so the first
// write to a fresh page is the pool's own. The records are trivially destructible.
template <typename T>
struct TFreeStorage {
    std::size_t Size = 0;
    void operator()(T* items) const { std::allocator<T>().deallocate(items, Size); }
};

template <typename T>
using TStorage = std::unique_ptr<T[], TFreeStorage<T>>;

template <typename T>
TStorage<T> AllocateStorage(std::size_t size) {
    static_assert(std::is_trivially_destructible_v<T> && std::is_trivially_copyable_v<T>);
    return TStorage<T>(std::allocator<T>().allocate(size), TFreeStorage<T>{size});
}

// The bytes of the records that `chunks` (with their `Size` in records) hold.
template <typename T, typename TChunk>
std::size_t ChunkBytes(const std::vector<TChunk>& chunks) {
    std::size_t items = 0;
    for (const TChunk& chunk : chunks) items += chunk.Size;
    return items * sizeof(T);
}

}  // namespace record_pool_detail

template <typename T>
class TRecordPool {
public:
    /// A value-initialised record that stays valid until Release.
    T* New() {
        if (FUsedInChunk == ChunkSize(FCurrentChunk)) NextChunk();
        T* item = FChunks[FCurrentChunk].Items.get() + FUsedInChunk++;
        return std::construct_at(item);
    }

    /// Gives back every record at once; their memory is reused by later calls of New.
    void Release() {
        FCurrentChunk = 0;
        FUsedInChunk = 0;
    }

    /// The memory the chunks hold, in bytes.
    [[nodiscard]] std::size_t Bytes() const { return record_pool_detail::ChunkBytes<T>(FChunks); }

private:
    struct TChunk {
        record_pool_detail::TStorage<T> Items;
        std::size_t Size;
    };

    static constexpr std::size_t kFirstChunk = 256;
    static constexpr std::size_t kLargestChunk = 65536;

    std::size_t ChunkSize(std::size_t chunk) const { return chunk < FChunks.size() ? FChunks[chunk].Size : 0; }

    void NextChunk() {
        if (!FChunks.empty() && FUsedInChunk > 0) ++FCurrentChunk;
        FUsedInChunk = 0;
        if (FCurrentChunk < FChunks.size()) return;
        const std::size_t size =
            FChunks.empty() ? kFirstChunk : std::min(FChunks.back().Size * 2, kLargestChunk);
        FChunks.push_back(TChunk{record_pool_detail::AllocateStorage<T>(size), size});
    }

    std::vector<TChunk> FChunks;
    std::size_t FCurrentChunk = 0;
    std::size_t FUsedInChunk = 0;
};

/// Blocks of consecutive records (the edges of one path) with stable addresses, released all together.
template <typename T>
class TBlockPool {
public:
    /// `count` value-initialised consecutive records that stay valid until Release.
    T* Take(std::size_t count) {
        if (FInUse == 0 || FChunks[FInUse - 1].Used + count > FChunks[FInUse - 1].Size) OpenChunk(count);
        TChunk& chunk = FChunks[FInUse - 1];
        T* block = chunk.Items.get() + chunk.Used;
        std::uninitialized_fill_n(block, count, T{});
        chunk.Used += count;
        FTaken += count;
        return block;
    }

    /// Gives back the block of `count` records that the last Take handed out.
    void GiveBackLast(std::size_t count) {
        FChunks[FInUse - 1].Used -= count;
        FTaken -= count;
    }

    /// Gives back every block at once; their memory is reused by later calls of Take.
    void Release() {
        for (std::size_t i = 0; i < FInUse; ++i) FChunks[i].Used = 0;
        FInUse = 0;
        FTaken = 0;
    }

    /// The number of records handed out and not given back.
    [[nodiscard]] std::size_t Taken() const { return FTaken; }

    /// Calls `visit` for every record handed out, block by block in the order taken.
    template <typename F>
    void ForEach(F&& visit) {
        for (std::size_t i = 0; i < FInUse; ++i) {
            T* items = FChunks[i].Items.get();
            for (std::size_t j = 0; j < FChunks[i].Used; ++j) visit(items[j]);
        }
    }

    /// The memory the chunks hold, in bytes.
    [[nodiscard]] std::size_t Bytes() const { return record_pool_detail::ChunkBytes<T>(FChunks); }

private:
    struct TChunk {
        record_pool_detail::TStorage<T> Items;
        std::size_t Size = 0;
        std::size_t Used = 0;
    };

    static constexpr std::size_t kSmallestChunk = 1024;
    static constexpr std::size_t kLargestGrowth = 65536;

    // Makes a chunk with room for `count` records the one in use: a free one that is large enough, else a
    // new one. Free chunks follow the ones in use.
    void OpenChunk(std::size_t count) {
        std::size_t found = FInUse;
        while (found < FChunks.size() && FChunks[found].Size < count) ++found;
        if (found == FChunks.size()) {
            std::size_t largest = 0;
            for (const TChunk& chunk : FChunks) largest = std::max(largest, chunk.Size);
            const std::size_t size =
                std::max({count, kSmallestChunk, std::min(2 * largest, std::max(largest, kLargestGrowth))});
            FChunks.push_back(TChunk{record_pool_detail::AllocateStorage<T>(size), size, 0});
        }
        std::swap(FChunks[found], FChunks[FInUse]);
        ++FInUse;
    }

    std::vector<TChunk> FChunks;
    std::size_t FInUse = 0;  // chunks 0 .. FInUse - 1 hold taken blocks, the last of them may have room
    std::size_t FTaken = 0;
};

/// One piece of working memory per thread, left by an object that ends to the next one made on the same
/// thread. `TMemory` is a movable struct of pools and vectors, emptied but with their capacity.
/// A thread keeps at most one piece; it is freed when the thread ends.
template <typename TMemory>
class TThreadStash {
public:
    /// Moves the kept memory into `memory` and returns true; false when the thread keeps none.
    static bool Take(TMemory& memory) noexcept {
        TSlot& slot = Slot();
        if (!slot.Held) return false;
        memory = std::move(*slot.Memory);
        slot.Held = false;
        return true;
    }

    /// Keeps `memory` for the next Take on this thread, unless the thread keeps a piece already or ends.
    static void Keep(TMemory& memory) noexcept {
        TSlot& slot = Slot();
        if (slot.Held || slot.Closed) return;
        if (slot.Memory == nullptr) {
            try {
                TOwner& owner = Owner();
                owner.Memory = std::make_unique<TMemory>();
                slot.Memory = owner.Memory.get();
            } catch (...) {
                return;
            }
        }
        *slot.Memory = std::move(memory);
        slot.Held = true;
    }

private:
    // Trivially destructible, so that it stays readable while the thread's other objects end, in any order.
    struct TSlot {
        TMemory* Memory = nullptr;
        bool Held = false;
        bool Closed = false;  // the thread is ending: objects that end from now on keep nothing
    };
    // Owns the slot's memory and frees it when the thread ends.
    struct TOwner {
        std::unique_ptr<TMemory> Memory;
        ~TOwner() {
            TSlot& slot = Slot();
            slot.Memory = nullptr;
            slot.Held = false;
            slot.Closed = true;
        }
    };

    static TSlot& Slot() noexcept {
        static thread_local constinit TSlot slot;
        return slot;
    }
    static TOwner& Owner() {
        static thread_local TOwner owner;
        return owner;
    }
};

}  // namespace vornalgo
