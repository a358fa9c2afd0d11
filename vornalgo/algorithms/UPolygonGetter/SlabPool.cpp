#include "vornalgo/algorithms/UPolygonGetter/SlabPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VORNALGO_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define VORNALGO_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define VORNALGO_POISON(address, size) ((void)(address), (void)(size))
#define VORNALGO_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace vornalgo {

// The head of a block; its slots follow from kSlotsAt on. Slots never handed out (at Bumped and beyond) are not
// on the free list.
struct TSlabPool::TBlock {
    void* FreeList;
    std::uint32_t Live;
    std::uint32_t Bumped;
    TBlock* Prev;
    TBlock* Next;
    bool InPartial;
};

namespace {

// The head takes the first 64 bytes, so that slots start on a cache line.
constexpr std::size_t kSlotsAt = 64;

char* SlotBase(void* block) { return static_cast<char*>(block) + kSlotsAt; }

// The free list's link lies in the slot's first bytes.
void* ReadLink(void* slot) {
    VORNALGO_UNPOISON(slot, sizeof(void*));
    void* next = *static_cast<void**>(slot);
    VORNALGO_POISON(slot, sizeof(void*));
    return next;
}

void WriteLink(void* slot, void* next) {
    VORNALGO_UNPOISON(slot, sizeof(void*));
    *static_cast<void**>(slot) = next;
    VORNALGO_POISON(slot, sizeof(void*));
}

}  // namespace

TSlabPool::~TSlabPool() {
    if (FSpare != nullptr) ::operator delete(FSpare, std::align_val_t(kBlockSize));
    FSpare = nullptr;
}

std::size_t TSlabPool::Capacity() const { return (kBlockSize - kSlotsAt) / FSlotSize; }

std::size_t TSlabPool::LiveCount() const {
    const std::lock_guard<std::mutex> guard(FLock);
    return FLive;
}

std::size_t TSlabPool::BlockCount() const {
    const std::lock_guard<std::mutex> guard(FLock);
    return FBlocks;
}

TSlabPool::TBlock* TSlabPool::NewBlock() {
    static_assert(sizeof(TBlock) <= kSlotsAt);
    void* memory = nullptr;
    if (FSpare != nullptr) {
        memory = FSpare;
        FSpare = nullptr;
    } else {
        memory = ::operator new(kBlockSize, std::align_val_t(kBlockSize));
        ++FBlocks;
    }
    auto* block = ::new (memory) TBlock{nullptr, 0, 0, nullptr, nullptr, false};
    VORNALGO_POISON(SlotBase(memory), kBlockSize - kSlotsAt);
    return block;
}

void TSlabPool::PushPartial(TBlock& block) noexcept {
    block.Prev = nullptr;
    block.Next = FPartial;
    if (FPartial != nullptr) FPartial->Prev = &block;
    FPartial = &block;
    block.InPartial = true;
}

void TSlabPool::Unlink(TBlock& block) noexcept {
    (block.Prev == nullptr ? FPartial : block.Prev->Next) = block.Next;
    if (block.Next != nullptr) block.Next->Prev = block.Prev;
    block.Prev = nullptr;
    block.Next = nullptr;
    block.InPartial = false;
}

void* TSlabPool::Allocate() {
    const std::lock_guard<std::mutex> guard(FLock);
    if (FPartial == nullptr) PushPartial(*NewBlock());
    TBlock& block = *FPartial;
    void* slot = nullptr;
    if (block.FreeList != nullptr) {
        slot = block.FreeList;
        block.FreeList = ReadLink(slot);
    } else {
        slot = SlotBase(&block) + block.Bumped * FSlotSize;
        ++block.Bumped;
    }
    ++block.Live;
    ++FLive;
    // Full: neither a free slot nor one never handed out.
    if (block.FreeList == nullptr && block.Bumped == Capacity()) Unlink(block);
    VORNALGO_UNPOISON(slot, FSlotSize);
    return slot;
}

void TSlabPool::Release(void* slot) noexcept {
    if (slot == nullptr) return;
    auto* block = reinterpret_cast<TBlock*>(reinterpret_cast<std::uintptr_t>(slot) & ~(kBlockSize - 1));
    const std::lock_guard<std::mutex> guard(FLock);
    VORNALGO_POISON(slot, FSlotSize);
    WriteLink(slot, block->FreeList);
    block->FreeList = slot;
    --block->Live;
    --FLive;
    if (block->Live == 0) {
        if (block->InPartial) Unlink(*block);
        if (FSpare == nullptr) {
            FSpare = block;
        } else {
            ::operator delete(block, std::align_val_t(kBlockSize));
            --FBlocks;
        }
        return;
    }
    // A full block has a free slot again; the block given a slot back last serves the next request.
    if (!block->InPartial) {
        PushPartial(*block);
    } else if (FPartial != block) {
        Unlink(*block);
        PushPartial(*block);
    }
}

}  // namespace vornalgo
