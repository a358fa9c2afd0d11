#pragma once
// Pools of small records with stable addresses, for the edges, output points, rings and joins of a clipping
// run. Records are handed out one by one (or a block at a time) and released all together, so a run makes no
// heap allocation per vertex; the chunks are kept for the next run, and a clipper that ends leaves them to the
// next clipper on its thread (TThreadStash), so that a run mostly writes to pages that are already mapped.
//
// Large pieces of working memory (a chunk or an array of many megabytes) are asked of the system in 2 MiB
// pages where it offers them (AdviseLargePages): a ring of a million vertices fills some 300 MB of edges,
// points and scratch, and in 4 KiB pages its first touches cost a page fault each and its walks a TLB miss
// at almost every step.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vornalgo {

/// The size of a large page, in bytes.
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

/// Asks the system to back the whole large pages inside `bytes` bytes from `data` with large pages when they
/// are first touched; call it before writing to fresh memory. Only a hint: no effect on any value, and none
/// where the system has no such pages or the range holds no whole large page.
inline void AdviseLargePages(const void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kLargePageBytes - 1);
    if (last > first) (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

/// Reserves room for at least `count` elements in `items` (a vector), so that the memory that a larger
/// capacity takes is advised for large pages before the elements are moved into it.
template <typename TVector>
void ReserveLarge(TVector& items, std::size_t count) {
    if (count <= items.capacity()) return;
    if (count * sizeof(typename TVector::value_type) < 2 * kLargePageBytes) {
        items.reserve(count);
        return;
    }
    TVector grown;
    grown.reserve(count);
    AdviseLargePages(grown.data(), grown.capacity() * sizeof(typename TVector::value_type));
    grown.insert(grown.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    items.swap(grown);
}

/// Appends `value` to `items`, which grow by doubling as vectors do, with large pages once they are large.
template <typename TVector, typename TValue>
void PushBackLarge(TVector& items, TValue&& value) {
    if (items.size() == items.capacity()) ReserveLarge(items, std::max<std::size_t>(16, 2 * items.size()));
    items.push_back(std::forward<TValue>(value));
}

namespace record_pool_detail {

// Memory of this many bytes or more is aligned to large pages and a whole number of them long.
inline constexpr std::size_t kLargeStorageBytes = kLargePageBytes;

[[nodiscard]] inline std::size_t LargeStorageBytes(std::size_t bytes) {
    if (bytes > SIZE_MAX / 2) throw std::bad_alloc();
    return (bytes + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
}

}  // namespace record_pool_detail

/// An allocator for the engine's large working arrays: a request of at least a large page gets whole large
/// pages, aligned and advised (see AdviseLargePages), so that the array's first touches and walks pay per
/// large page; smaller ones are plain heap blocks.
template <typename T>
struct TLargePageAllocator {
    using value_type = T;

    TLargePageAllocator() = default;
    template <typename U>
    explicit TLargePageAllocator(const TLargePageAllocator<U>& /*other*/) noexcept {}

    [[nodiscard]] T* allocate(std::size_t count) {
        static_assert(record_pool_detail::kLargeStorageBytes % alignof(T) == 0);
        if (count > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = count * sizeof(T);
        if (bytes < record_pool_detail::kLargeStorageBytes) return std::allocator<T>().allocate(count);
        const std::size_t rounded = record_pool_detail::LargeStorageBytes(bytes);
        void* memory = ::operator new(rounded, std::align_val_t(kLargePageBytes));
        AdviseLargePages(memory, rounded);
        return static_cast<T*>(memory);
    }
    void deallocate(T* items, std::size_t count) noexcept {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < record_pool_detail::kLargeStorageBytes) {
            std::allocator<T>().deallocate(items, count);
            return;
        }
        ::operator delete(items, record_pool_detail::LargeStorageBytes(bytes), std::align_val_t(kLargePageBytes));
    }

    friend bool operator==(const TLargePageAllocator&, const TLargePageAllocator&) { return true; }
};

/// A vector in large pages once it is large (see TLargePageAllocator).
template <typename T>
using TLargeVector = std::vector<T, TLargePageAllocator<T>>;

namespace record_pool_detail {

// The number of records that storage for at least `size` records holds: large storage is rounded up to
// whole large pages.
template <typename T>
std::size_t StorageSize(std::size_t size) {
    const std::size_t bytes = size * sizeof(T);
    if (bytes < kLargeStorageBytes) return size;
    return LargeStorageBytes(bytes) / sizeof(T);
}

// Storage for `Size` records (a StorageSize), left unwritten: the pools write every record as they hand it
// out, so the first write to a fresh page is the pool's own. The records are trivially destructible.
template <typename T>
struct TFreeStorage {
    std::size_t Size = 0;
    void operator()(T* items) const { TLargePageAllocator<T>().deallocate(items, Size); }
};

template <typename T>
using TStorage = std::unique_ptr<T[], TFreeStorage<T>>;

// Storage for at least `size` records; `size` becomes the number it holds.
template <typename T>
TStorage<T> AllocateStorage(std::size_t& size) {
    static_assert(std::is_trivially_destructible_v<T> && std::is_trivially_copyable_v<T>);
    size = StorageSize<T>(size);
    return TStorage<T>(TLargePageAllocator<T>().allocate(size), TFreeStorage<T>{size});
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
        std::size_t size = FChunks.empty() ? kFirstChunk : std::min(FChunks.back().Size * 2, kLargestChunk);
        auto items = record_pool_detail::AllocateStorage<T>(size);
        FChunks.push_back(TChunk{std::move(items), size});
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
        T* block = TakeUnwritten(count);
        std::uninitialized_fill_n(block, count, T{});
        return block;
    }

    /// Room for `count` consecutive records that stay valid until Release, left unwritten: the caller
    /// constructs each record (std::construct_at) before anything reads it, in one pass over fresh memory.
    T* TakeUnwritten(std::size_t count) {
        if (FInUse == 0 || FChunks[FInUse - 1].Used + count > FChunks[FInUse - 1].Size) OpenChunk(count);
        TChunk& chunk = FChunks[FInUse - 1];
        T* block = chunk.Items.get() + chunk.Used;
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
            std::size_t size =
                std::max({count, kSmallestChunk, std::min(2 * largest, std::max(largest, kLargestGrowth))});
            auto items = record_pool_detail::AllocateStorage<T>(size);
            FChunks.push_back(TChunk{std::move(items), size, 0});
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
