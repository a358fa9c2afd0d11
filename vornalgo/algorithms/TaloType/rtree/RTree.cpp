#include "vornalgo/algorithms/TaloType/rtree/RTree.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <string>

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo::rtree_detail {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kLargest = std::numeric_limits<double>::max();

// An integer in the order of the doubles (both zeros give 0), and back.
std::int64_t OrderKey(double x) {
    const auto bits = std::bit_cast<std::int64_t>(x);
    return bits < 0 ? -(bits & std::numeric_limits<std::int64_t>::max()) : bits;
}
double FromOrderKey(std::int64_t key) {
    return key < 0 ? -std::bit_cast<double>(-key) : std::bit_cast<double>(key);
}

// The double after x, or before it, for finite x (both zeros count as one).
double StepUp(double x) { return FromOrderKey(OrderKey(x) + 1); }
double StepDown(double x) { return FromOrderKey(OrderKey(x) - 1); }

// The threshold t for which, over the finite doubles b, edge - b > tol (as rounded) holds exactly when b < t.
// The rounded difference never grows with b, so such a t exists; tol is positive.
double ApartBelow(double edge, double tol) {
    const auto apart = [edge, tol](double b) { return edge - b > tol; };
    if (!apart(-kLargest)) return -kInfinity;
    if (apart(kLargest)) return kInfinity;
    // edge - tol lies within a few steps of the threshold, unless rounding to a huge tol swamps edge.
    double below = -kLargest;
    double above = kLargest;
    const double guess = std::max(std::min(edge - tol, kLargest), -kLargest);
    if (apart(guess)) {
        below = guess;
        for (int step = 0; step < 4; ++step) {
            const double next = StepUp(below);
            if (!apart(next)) return next;
            below = next;
        }
    } else {
        above = guess;
        for (int step = 0; step < 4; ++step) {
            const double next = StepDown(above);
            if (apart(next)) return above;
            above = next;
        }
    }
    // Bisection over the doubles between the last apart value and the first one that is not.
    std::int64_t low = OrderKey(below);
    std::int64_t high = OrderKey(above);
    if (!apart(FromOrderKey(low))) low = OrderKey(-kLargest);
    if (apart(FromOrderKey(high))) high = OrderKey(kLargest);
    while (low + 1 < high) {
        const std::int64_t middle = std::midpoint(low, high);
        (apart(FromOrderKey(middle)) ? low : high) = middle;
    }
    return FromOrderKey(high);
}

// The threshold t for which, over the finite doubles b, b - edge > tol holds exactly when b > t: b - edge is
// rounded exactly as (-edge) - (-b).
double ApartAbove(double edge, double tol) { return -ApartBelow(-edge, tol); }

}  // namespace

namespace {

// Blocks in the first chunk of a pool; each further chunk doubles the pool, up to kLargestChunk blocks.
constexpr std::size_t kFirstChunk = 64;
constexpr std::size_t kLargestChunk = 4096;
// The size of a cache line on the processors the library runs on.
constexpr std::size_t kLine = 64;

}  // namespace

TNodePool::TNodePool(std::size_t blockSize)
    : FBlockSize((std::max(blockSize, sizeof(TFreeBlock)) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                 alignof(std::max_align_t)) {}

TNodePool::~TNodePool() = default;

void* TNodePool::Allocate() {
    ++FInUse;
    if (FFree != nullptr) {
        TFreeBlock* const block = FFree;
        FFree = block->Next;
        return block;
    }
    if (FNext == FEnd) {
        const std::size_t blocks = std::min(kLargestChunk, std::max(kFirstChunk, FInUse));
        try {
            FChunks.push_back(std::make_unique_for_overwrite<std::byte[]>(blocks * FBlockSize + kLine));
        } catch (...) {
            --FInUse;
            throw;
        }
        // Blocks start on a cache line: a block of a multiple of the line's size then fills whole lines.
        std::byte* const chunk = FChunks.back().get();
        FNext = chunk + (kLine - reinterpret_cast<std::uintptr_t>(chunk) % kLine) % kLine;
        FEnd = FNext + blocks * FBlockSize;
    }
    void* const block = FNext;
    FNext += FBlockSize;
    return block;
}

void TNodePool::Release(void* block) noexcept {
    --FInUse;
    FFree = ::new (block) TFreeBlock{FFree};
}

void TNodePool::Trim() noexcept {
    if (FInUse != 0) return;
    FChunks.clear();
    FFree = nullptr;
    FNext = FEnd = nullptr;
}

TRegionProbe::TRegionProbe(const TVRect2D& region, double tol) : FRegion(region), FTol(tol), FInlined(tol > 0.0) {
    if (!FInlined || !region.IsValid()) return;
    FThresholds.RightBelow = ApartBelow(region.Left, tol);
    FThresholds.LeftAbove = ApartAbove(region.Right, tol);
    FThresholds.TopBelow = ApartBelow(region.Bottom, tol);
    FThresholds.BottomAbove = ApartAbove(region.Top, tol);
}

void FailChooseInsertLeaf(const char* file, int line) {
    FailAssertion("[ERROR] TRTreeNode<T>.ChooseInsertLeaf: 数据节点中不能插入子节点。", file, line);
}

void RefuseForeignNode() { throw EParamError("[Error] TRTreeNode<T>.AddChildNode: 参数错误"); }

void RefuseTreeNodeChange(const char* method) {
    throw EParamError(std::string("[Error] TRTreeNode<T>.") + method + ": 树的节点只能由树修改");
}

void RefuseCapacity() { throw EParamError("[Error] TRTree<T>.Create: 参数错误"); }

void RefuseNonFiniteBox() { throw EParamError("[Error] TRTree<T>.Insert: 包围盒坐标不是有限数"); }

void RefuseNonFiniteNodeBox() { throw EParamError("[Error] TRTreeNode<T>.Create: 包围盒坐标不是有限数"); }

void FailEmptyTree() { throw ERangeError("[Error] TRTree<T>.GetRandomData: 树中没有数据"); }

}  // namespace vornalgo::rtree_detail
