#pragma once
// TCollection<T>, a hash set with the set algebra in an in-place and a new-set form. It stands on the library's
// hash table, so it enumerates in insertion order. Elements are equal by operator== of T and hashed by THash<T>:
// records field by field (as they define it), shared pointers by identity (the same object). The set never frees
// what its elements point to.

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

#include "vornalgo/platform/HashTable.h"

namespace vornalgo {

template <typename T, typename Hash = THash<T>, typename Equal = std::equal_to<T>>
class TCollection {
    using Set = THashSet<T, Hash, Equal>;

public:
    using value_type = T;
    using const_iterator = typename Set::const_iterator;

    TCollection() = default;
    TCollection(std::initializer_list<T> datas) { AddRange(datas); }
    /// Adds the elements of `datas` in its order.
    template <typename Range>
        requires(!std::is_base_of_v<TCollection, Range>)
    explicit TCollection(const Range& datas) {
        AddRange(datas);
    }
    TCollection(const TCollection&) = default;
    TCollection(TCollection&&) noexcept = default;
    TCollection& operator=(const TCollection&) = default;
    TCollection& operator=(TCollection&&) noexcept = default;
    virtual ~TCollection() = default;

    [[nodiscard]] int Count() const { return FData.Count(); }
    [[nodiscard]] bool IsEmpty() const { return FData.IsEmpty(); }
    [[nodiscard]] bool Contains(const T& value) const { return FData.Contains(value); }

    /// Adds `value` unless an equal element is present; True when added.
    bool Add(const T& value) { return FData.Add(value); }
    template <typename Range>
    void AddRange(const Range& values) {
        for (const T& value : values) FData.Add(value);
    }
    /// Removes `value`; an absent one is no error.
    void Remove(const T& value) { FData.Remove(value); }
    void Clear() { FData.Clear(); }

    /// Adds every element of `source`, after emptying Self when `clearFirst`: a copy of `source` or the union.
    /// Copying a set onto itself leaves it as it is.
    void CopyFrom(const TCollection& source, bool clearFirst) {
        if (&source == this) return;
        if (clearFirst) Clear();
        AddRange(source);
    }
    /// A new set of the same elements, in the same order.
    [[nodiscard]] std::unique_ptr<TCollection> Clone() const { return std::make_unique<TCollection>(*this); }

    /// True when both hold the same elements, in whatever order; False for nullptr.
    [[nodiscard]] bool Equals(const TCollection* other) const {
        if (other == nullptr || other->Count() != Count()) return false;
        for (const T& value : *other)
            if (!Contains(value)) return false;
        return true;
    }
    friend bool operator==(const TCollection& a, const TCollection& b) { return a.Equals(&b); }

    /// In-place algebra: Self becomes its union, intersection, difference or symmetric difference with
    /// `collection` (which may be Self). Elements that stay keep their order; new ones come last.
    void Union(const TCollection& collection) { AddRange(collection); }
    void Intersection(const TCollection& collection) { RemoveWhere(collection, false); }
    void Difference(const TCollection& collection) { RemoveWhere(collection, true); }
    void ExclusiveOr(const TCollection& collection) {
        if (&collection == this) {
            Clear();
            return;
        }
        for (const T& value : collection)
            if (!FData.Remove(value)) FData.Add(value);
    }

    /// New-set algebra: Self and `collection` stay as they are; the caller owns the result.
    [[nodiscard]] std::unique_ptr<TCollection> UnionTo(const TCollection& collection) const {
        auto result = Clone();
        result->Union(collection);
        return result;
    }
    [[nodiscard]] std::unique_ptr<TCollection> IntersectionTo(const TCollection& collection) const {
        return Filtered(collection, true);
    }
    [[nodiscard]] std::unique_ptr<TCollection> DifferenceTo(const TCollection& collection) const {
        return Filtered(collection, false);
    }
    /// The elements of `collection` not in Self, in its order, then those of Self not in `collection`.
    [[nodiscard]] std::unique_ptr<TCollection> ExclusiveOrTo(const TCollection& collection) const {
        auto result = collection.Clone();
        result->ExclusiveOr(*this);
        return result;
    }

    [[nodiscard]] const_iterator begin() const { return FData.begin(); }
    [[nodiscard]] const_iterator end() const { return FData.end(); }

private:
    // Removes the elements whose presence in `collection` equals `present`. They are gathered first: the set
    // cannot change while it is walked.
    void RemoveWhere(const TCollection& collection, bool present) {
        std::vector<T> doomed;
        for (const T& value : FData)
            if (collection.Contains(value) == present) doomed.push_back(value);
        for (const T& value : doomed) FData.Remove(value);
    }
    // A new set of Self's elements whose presence in `collection` equals `present`.
    std::unique_ptr<TCollection> Filtered(const TCollection& collection, bool present) const {
        auto result = std::make_unique<TCollection>();
        for (const T& value : FData)
            if (collection.Contains(value) == present) result->FData.Add(value);
        return result;
    }

    Set FData;
};

}  // namespace vornalgo
