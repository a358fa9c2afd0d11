#pragma once
// A pool of small records with stable addresses, for the output points, rings and joins of a clipping run.
// Records are handed out one by one and released all together, so a run makes no heap allocation per vertex;
// the chunks are kept for the next run.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace vornalgo {

template <typename T>
class TRecordPool {
public:
    /// A value-initialised record that stays valid until Release.
    T* New() {
        if (FUsedInChunk == ChunkSize(FCurrentChunk)) NextChunk();
        T* item = &FChunks[FCurrentChunk].Items[FUsedInChunk++];
        *item = T{};
        return item;
    }

    /// Gives back every record at once; their memory is reused by later calls of New.
    void Release() {
        FCurrentChunk = 0;
        FUsedInChunk = 0;
    }

private:
    struct TChunk {
        std::unique_ptr<T[]> Items;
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
        FChunks.push_back(TChunk{std::make_unique<T[]>(size), size});
    }

    std::vector<TChunk> FChunks;
    std::size_t FCurrentChunk = 0;
    std::size_t FUsedInChunk = 0;
};

}  // namespace vornalgo
