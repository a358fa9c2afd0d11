#pragma once
// TSlabPool: the storage of part extraction's most numerous records (the pieces, half-edges of the graph, and the
// graph's nodes), a drawing making hundreds of thousands of each. Slots of one size are cut from blocks of
// kBlockSize bytes aligned to that size, so that a slot finds its block by masking its address. A freed slot goes
// on its block's free list and is the next one handed out, so the records made after a free land where the freed
// ones lay; a block whose last slot is freed goes back to the heap at once, except one empty block that the pool
// keeps for the next run. Neither call coalesces neighbours or walks a list: a few pointer moves under the pool's
// lock, so records may be made and freed on any thread.
//
// Under AddressSanitizer free slots are poisoned, so a use after free is caught as it is for plain heap memory.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

namespace vornalgo {

class TSlabPool {
public:
    /// A pool of slots of `slotSize` bytes (rounded up to 8), 8-aligned. Constant-initialised, so a pool may be a
    /// global that any start-up code uses.
    explicit constexpr TSlabPool(std::size_t slotSize) : FSlotSize((slotSize + 7) / 8 * 8) {}
    TSlabPool(const TSlabPool&) = delete;
    TSlabPool& operator=(const TSlabPool&) = delete;
    ~TSlabPool();

    /// A slot of the pool's size, uninitialised; throws std::bad_alloc when no block can be had.
    [[nodiscard]] void* Allocate();
    /// Gives back a slot that Allocate of this pool handed out.
    void Release(void* slot) noexcept;

    [[nodiscard]] std::size_t SlotSize() const { return FSlotSize; }
    /// How many slots are handed out and not given back.
    [[nodiscard]] std::size_t LiveCount() const;
    /// How many blocks the pool holds, its empty spare included.
    [[nodiscard]] std::size_t BlockCount() const;

    static constexpr std::size_t kBlockSize = 65536;

private:
    struct TBlock;

    [[nodiscard]] TBlock* NewBlock();
    void Unlink(TBlock& block) noexcept;
    void PushPartial(TBlock& block) noexcept;
    [[nodiscard]] std::size_t Capacity() const;

    std::size_t FSlotSize;
    mutable std::mutex FLock;
    /// Blocks with at least one free slot, the one last given a slot back first.
    TBlock* FPartial = nullptr;
    /// An empty block kept for the next run; nullptr when none.
    TBlock* FSpare = nullptr;
    std::size_t FLive = 0;
    std::size_t FBlocks = 0;
};

/// The body of a class-specific operator new that keeps objects of exactly the pool's slot size in `pool`; any
/// other size (a derived class) comes from the heap.
[[nodiscard]] inline void* AllocateFrom(TSlabPool& pool, std::size_t size) {
    return size == pool.SlotSize() ? pool.Allocate() : ::operator new(size);
}
/// The matching operator delete (`size` as the sized delete receives it).
inline void ReleaseTo(TSlabPool& pool, void* object, std::size_t size) noexcept {
    if (size == pool.SlotSize())
        pool.Release(object);
    else
        ::operator delete(object);
}

}  // namespace vornalgo
