#pragma once
// TIntegerVec: a growable vector of 32-bit signed integers with the storage rules of TFloatVector: a copy shares
// the element store, a change of size first gives the vector a private store, Clone is a deep copy. The row
// senses of a linear program are held in one. An index out of range throws ERangeError.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "vornalgo/algorithms/UMatrixAlgo/DynArray.h"

namespace vornalgo {

struct TIntegerVec {
    TMDynArray<std::int32_t> FData;

    TIntegerVec() = default;
    explicit TIntegerVec(int size) : FData(size, 0) {}
    TIntegerVec(std::initializer_list<std::int32_t> values) : FData(std::vector<std::int32_t>(values)) {}

    [[nodiscard]] int GetSize() const { return FData.Length(); }
    /// New entries are 0; a negative size is an assertion failure.
    void SetSize(int size) {
        VORNALGO_ASSERT(size >= 0);
        FData.SetLength(size, 0);
    }
    void FreeData() { FData.SetLength(0); }
    [[nodiscard]] std::int32_t GetItem(int index) const { return FData.Data()[Checked(index)]; }
    void SetItem(int index, std::int32_t value) { FData.Data()[Checked(index)] = value; }
    [[nodiscard]] std::int32_t& operator[](int index) const { return FData.Data()[Checked(index)]; }
    [[nodiscard]] TIntegerVec Clone() const {
        TIntegerVec copy;
        copy.FData = FData.Clone();
        return copy;
    }

private:
    [[nodiscard]] int Checked(int index) const {
        if (index < 0 || index >= GetSize())
            throw ERangeError("TIntegerVec index " + std::to_string(index) + " out of range 0.." +
                              std::to_string(GetSize() - 1));
        return index;
    }
};

}  // namespace vornalgo
