#pragma once
// TMDynArray<T>: the reference-counted growable array under the toolkit's vectors and matrices. Copying a
// TMDynArray copies the reference only, so every copy reads and writes one element store. A change of length
// first gives the array a private store holding its old elements when the store is shared, so the other
// copies keep theirs; an unshared store is changed in place. Clone is always a private deep copy.

#include <memory>
#include <vector>

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

template <typename T>
class TMDynArray {
public:
    TMDynArray() = default;
    /// `length` elements equal to `value`; an empty array holds no store at all.
    explicit TMDynArray(int length, T value = T()) {
        VORNALGO_ASSERT(length >= 0);
        if (length > 0) FStore = std::make_shared<std::vector<T>>(static_cast<std::size_t>(length), value);
    }
    explicit TMDynArray(std::vector<T> items) {
        if (!items.empty()) FStore = std::make_shared<std::vector<T>>(std::move(items));
    }

    [[nodiscard]] int Length() const { return FStore ? static_cast<int>(FStore->size()) : 0; }
    /// The elements, contiguous; null when the array is empty. Valid until the length changes.
    [[nodiscard]] T* Data() const { return FStore ? FStore->data() : nullptr; }
    /// True when another array refers to the same store.
    [[nodiscard]] bool IsShared() const { return FStore && FStore.use_count() > 1; }
    /// True when both arrays refer to one store (two empty arrays share nothing).
    [[nodiscard]] bool SharesWith(const TMDynArray& other) const { return FStore && FStore == other.FStore; }

    /// Length `length`: elements kept up to it, new ones `fill`. Detaches first when the store is shared.
    void SetLength(int length, T fill = T()) {
        VORNALGO_ASSERT(length >= 0);
        if (length == Length()) return;
        if (length == 0) {
            FStore.reset();
            return;
        }
        Detach();
        if (!FStore) FStore = std::make_shared<std::vector<T>>();
        FStore->resize(static_cast<std::size_t>(length), fill);
    }
    /// Gives this array a private store with the same elements when the store is shared.
    void Detach() {
        if (IsShared()) FStore = std::make_shared<std::vector<T>>(*FStore);
    }
    /// Replaces the elements by `items` in a private store (the other copies keep the old ones).
    void Assign(std::vector<T> items) {
        if (items.empty())
            FStore.reset();
        else
            FStore = std::make_shared<std::vector<T>>(std::move(items));
    }
    [[nodiscard]] TMDynArray Clone() const {
        TMDynArray copy;
        if (FStore) copy.FStore = std::make_shared<std::vector<T>>(*FStore);
        return copy;
    }

private:
    std::shared_ptr<std::vector<T>> FStore;
};

using TMFloatDynArray = TMDynArray<double>;

}  // namespace vornalgo
