#pragma once
// TList<T>, a list of values, and TObjectList<T>, a list of objects that owns them or only borrows them.
// Every index is checked: a bad one throws ERangeError and changes nothing.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

[[noreturn]] void FailListIndex(std::ptrdiff_t index, std::ptrdiff_t count);

/// A growable list of values: a thin std::vector with checked indices and standard iterators.
template <typename T>
class TList {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    TList() = default;
    TList(std::initializer_list<T> items) : FItems(items) {}
    explicit TList(std::vector<T> items) : FItems(std::move(items)) {}

    [[nodiscard]] int Count() const { return static_cast<int>(FItems.size()); }
    [[nodiscard]] bool IsEmpty() const { return FItems.empty(); }
    [[nodiscard]] int Capacity() const { return static_cast<int>(FItems.capacity()); }
    void SetCapacity(int capacity) { FItems.reserve(capacity < 0 ? 0 : static_cast<std::size_t>(capacity)); }

    [[nodiscard]] T& operator[](int index) { return FItems[Checked(index)]; }
    [[nodiscard]] const T& operator[](int index) const { return FItems[Checked(index)]; }
    [[nodiscard]] T& First() { return (*this)[0]; }
    [[nodiscard]] const T& First() const { return (*this)[0]; }
    [[nodiscard]] T& Last() { return (*this)[Count() - 1]; }
    [[nodiscard]] const T& Last() const { return (*this)[Count() - 1]; }

    /// Appends and returns the new item's index.
    int Add(T item) {
        FItems.push_back(std::move(item));
        return Count() - 1;
    }
    template <typename Range>
    void AddRange(const Range& items) {
        FItems.insert(FItems.end(), std::begin(items), std::end(items));
    }
    /// Inserts before `index`; `index` = Count appends.
    void Insert(int index, T item) {
        if (index < 0 || index > Count()) FailListIndex(index, Count());
        FItems.insert(FItems.begin() + index, std::move(item));
    }
    void Delete(int index) { FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(Checked(index))); }
    /// Removes `count` items from `index` on.
    void DeleteRange(int index, int count) {
        if (count <= 0) return;
        if (index < 0 || count > Count() - index) FailListIndex(index + count - 1, Count());
        FItems.erase(FItems.begin() + index, FItems.begin() + index + count);
    }
    /// Index of the first item equal to `item`, or -1.
    [[nodiscard]] int IndexOf(const T& item) const {
        for (int i = 0; i < Count(); ++i)
            if (FItems[i] == item) return i;
        return -1;
    }
    [[nodiscard]] bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    /// Removes the first item equal to `item`; returns its former index or -1.
    int Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) Delete(index);
        return index;
    }
    void Exchange(int index1, int index2) { std::swap(FItems[Checked(index1)], FItems[Checked(index2)]); }
    void Clear() { FItems.clear(); }
    void Reverse() { std::reverse(FItems.begin(), FItems.end()); }
    /// Stable sort with a three-way comparer or a "less" predicate (see StableSort).
    template <typename Compare>
    void Sort(Compare compare) { StableSort(FItems, std::move(compare)); }

    [[nodiscard]] iterator begin() { return FItems.begin(); }
    [[nodiscard]] iterator end() { return FItems.end(); }
    [[nodiscard]] const_iterator begin() const { return FItems.begin(); }
    [[nodiscard]] const_iterator end() const { return FItems.end(); }

    [[nodiscard]] std::vector<T>& Items() { return FItems; }
    [[nodiscard]] const std::vector<T>& Items() const { return FItems; }

    friend bool operator==(const TList& a, const TList& b) { return a.FItems == b.FItems; }

private:
    std::size_t Checked(int index) const {
        if (index < 0 || index >= Count()) FailListIndex(index, Count());
        return static_cast<std::size_t>(index);
    }

    std::vector<T> FItems;
};

/// A list of objects that either owns them (freed on Delete, Clear, replacement and destruction) or only
/// borrows them. An owning list takes std::unique_ptr, a borrowing one references; mixing them up fails an
/// assertion. Items are never null.
template <typename T>
class TObjectList {
public:
    using value_type = T*;
    using const_iterator = typename std::vector<T*>::const_iterator;

    explicit TObjectList(bool ownsObjects = true) : FOwnsObjects(ownsObjects) {}
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;
    TObjectList(TObjectList&& other) noexcept
        : FItems(std::exchange(other.FItems, {})), FOwnsObjects(other.FOwnsObjects) {}
    TObjectList& operator=(TObjectList&& other) noexcept {
        if (this != &other) {
            FreeAll();
            FItems = std::exchange(other.FItems, {});
            FOwnsObjects = other.FOwnsObjects;
        }
        return *this;
    }
    virtual ~TObjectList() { FreeAll(); }

    [[nodiscard]] bool OwnsObjects() const { return FOwnsObjects; }
    /// For hosts that take items out by hand: the list then frees (or keeps) what it still holds accordingly.
    void SetOwnsObjects(bool ownsObjects) { FOwnsObjects = ownsObjects; }

    [[nodiscard]] int Count() const { return static_cast<int>(FItems.size()); }
    [[nodiscard]] bool IsEmpty() const { return FItems.empty(); }
    /// Room for `capacity` items without growing; a smaller value changes nothing.
    void SetCapacity(int capacity) { FItems.reserve(capacity < 0 ? 0 : static_cast<std::size_t>(capacity)); }
    [[nodiscard]] T& operator[](int index) const { return *FItems[Checked(index)]; }
    [[nodiscard]] T& First() const { return (*this)[0]; }
    [[nodiscard]] T& Last() const { return (*this)[Count() - 1]; }
    [[nodiscard]] T* Item(int index) const { return FItems[Checked(index)]; }

    /// Appends an object that the (owning) list takes over; returns its index.
    int Add(std::unique_ptr<T> item) {
        VORNALGO_ASSERT(FOwnsObjects && item != nullptr);
        FItems.push_back(item.get());
        item.release();
        return Count() - 1;
    }
    /// Appends an object that the (borrowing) list only refers to; returns its index.
    int Add(T& item) {
        VORNALGO_ASSERT(!FOwnsObjects);
        FItems.push_back(&item);
        return Count() - 1;
    }
    void Insert(int index, std::unique_ptr<T> item) {
        VORNALGO_ASSERT(FOwnsObjects && item != nullptr);
        if (index < 0 || index > Count()) FailListIndex(index, Count());
        FItems.insert(FItems.begin() + index, item.get());
        item.release();
    }
    void Insert(int index, T& item) {
        VORNALGO_ASSERT(!FOwnsObjects);
        if (index < 0 || index > Count()) FailListIndex(index, Count());
        FItems.insert(FItems.begin() + index, &item);
    }
    /// Replaces the item at `index`, freeing the old one.
    void SetItem(int index, std::unique_ptr<T> item) {
        VORNALGO_ASSERT(FOwnsObjects && item != nullptr);
        T*& slot = FItems[Checked(index)];
        std::unique_ptr<T> old(slot);
        slot = item.release();
    }
    void SetItem(int index, T& item) {
        VORNALGO_ASSERT(!FOwnsObjects);
        FItems[Checked(index)] = &item;
    }
    /// Removes the item at `index`, freeing it when the list owns it.
    void Delete(int index) {
        T* item = FItems[Checked(index)];
        FItems.erase(FItems.begin() + index);
        if (FOwnsObjects) delete item;
    }
    /// Removes the item at `index` from an owning list and hands it to the caller.
    [[nodiscard]] std::unique_ptr<T> Extract(int index) {
        VORNALGO_ASSERT(FOwnsObjects);
        T* item = FItems[Checked(index)];
        FItems.erase(FItems.begin() + index);
        return std::unique_ptr<T>(item);
    }
    /// Moves every item of `other` (same ownership) to the end of this list; `other` ends empty.
    void TakeAll(TObjectList& other) {
        VORNALGO_ASSERT(FOwnsObjects == other.FOwnsObjects);
        FItems.insert(FItems.end(), other.FItems.begin(), other.FItems.end());
        other.FItems.clear();
    }
    [[nodiscard]] int IndexOf(const T* item) const {
        for (int i = 0; i < Count(); ++i)
            if (FItems[i] == item) return i;
        return -1;
    }
    void Exchange(int index1, int index2) { std::swap(FItems[Checked(index1)], FItems[Checked(index2)]); }
    void Reverse() { std::reverse(FItems.begin(), FItems.end()); }
    void Clear() {
        FreeAll();
        FItems.clear();
    }
    /// Stable sort with a three-way comparer or a "less" predicate on `const T&`.
    template <typename Compare>
    void Sort(Compare compare) {
        StableSort(FItems, [&compare](const T* a, const T* b) { return compare(*a, *b); });
    }

    [[nodiscard]] const_iterator begin() const { return FItems.begin(); }
    [[nodiscard]] const_iterator end() const { return FItems.end(); }

private:
    std::size_t Checked(int index) const {
        if (index < 0 || index >= Count()) FailListIndex(index, Count());
        return static_cast<std::size_t>(index);
    }
    void FreeAll() {
        if (FOwnsObjects)
            for (T* item : FItems) delete item;
    }

    std::vector<T*> FItems;
    bool FOwnsObjects;
};

}  // namespace vornalgo
