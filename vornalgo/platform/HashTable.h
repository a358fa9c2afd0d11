#pragma once
// The library's one hash table, the base of every set and dictionary. It enumerates in insertion order, so no
// result depends on hash values or addresses: a removed key leaves the order, and adding it again puts it last.
//
// Layout: the entries lie densely in insertion order in one vector; an open-addressing index (linear probing,
// power-of-two size, at most half full) maps hashes to entry positions. No heap node is made per item. Removal
// leaves a gap in the entries that is squeezed out once gaps outnumber the live entries.
// Any change of the table invalidates its iterators and the references it handed out.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

/// Spreads the bits of a 64-bit hash (the finaliser of MurmurHash3), so that weak hashes such as the
/// identity on integers still fill the index evenly.
[[nodiscard]] constexpr std::uint64_t MixHash(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

/// Combines a running hash with the hash of one more field.
[[nodiscard]] constexpr std::uint64_t CombineHash(std::uint64_t seed, std::uint64_t value) {
    return MixHash(seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)));
}

/// The default hash: std::hash of the key. Key types of the library specialise std::hash or THash.
template <typename K>
struct THash {
    std::size_t operator()(const K& key) const { return std::hash<K>{}(key); }
};

template <typename K, typename V, typename Hash = THash<K>, typename Equal = std::equal_to<K>>
class THashMap {
public:
    struct Entry {
        K Key;
        V Value;
    };

    template <bool IsConst>
    class Iterator {
        using Entries = std::conditional_t<IsConst, const std::vector<std::optional<Entry>>, std::vector<std::optional<Entry>>>;

    public:
        using value_type = Entry;
        using reference = std::conditional_t<IsConst, const Entry&, Entry&>;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;

        Iterator() = default;
        Iterator(Entries* entries, std::size_t position) : FEntries(entries), FPosition(position) { SkipGaps(); }
        reference operator*() const { return *(*FEntries)[FPosition]; }
        auto* operator->() const { return &*(*FEntries)[FPosition]; }
        Iterator& operator++() {
            ++FPosition;
            SkipGaps();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.FPosition == b.FPosition; }

    private:
        void SkipGaps() {
            while (FPosition < FEntries->size() && !(*FEntries)[FPosition]) ++FPosition;
        }
        Entries* FEntries = nullptr;
        std::size_t FPosition = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    THashMap() = default;

    [[nodiscard]] int Count() const { return static_cast<int>(FLiveCount); }
    [[nodiscard]] bool IsEmpty() const { return FLiveCount == 0; }

    /// Room for `count` entries without growing the index.
    void Reserve(int count) {
        if (count <= 0) return;
        FEntries.reserve(static_cast<std::size_t>(count));
        std::size_t wanted = 16;
        while (wanted < 2 * static_cast<std::size_t>(count)) wanted *= 2;
        if (wanted > FSlots.size()) Rebuild(wanted);
    }

    [[nodiscard]] bool ContainsKey(const K& key) const { return Find(key) != kNone; }

    /// The value of `key`, or nullptr when absent. The pointer is valid until the table changes.
    [[nodiscard]] V* Lookup(const K& key) {
        const std::size_t at = Find(key);
        return at == kNone ? nullptr : &FEntries[at]->Value;
    }
    [[nodiscard]] const V* Lookup(const K& key) const {
        const std::size_t at = Find(key);
        return at == kNone ? nullptr : &FEntries[at]->Value;
    }

    /// Copies the value of `key` into `value`; False (and `value` untouched) when absent.
    bool TryGetValue(const K& key, V& value) const {
        const V* found = Lookup(key);
        if (found == nullptr) return false;
        value = *found;
        return true;
    }

    /// The value of `key`; throws ERangeError when the key is absent.
    [[nodiscard]] V& operator[](const K& key) { return const_cast<V&>(std::as_const(*this)[key]); }
    [[nodiscard]] const V& operator[](const K& key) const {
        const V* found = Lookup(key);
        if (found == nullptr) throw ERangeError("Item not found");
        return *found;
    }

    /// Adds a new entry; throws ERangeError when the key is present already (the table is then unchanged).
    V& Add(K key, V value) {
        auto [entry, added] = TryAdd(std::move(key), std::move(value));
        if (!added) throw ERangeError("Duplicates not allowed");
        return entry;
    }

    /// Adds the entry unless the key is present; returns the key's value and whether it was added.
    std::pair<V&, bool> TryAdd(K key, V value) {
        const std::uint64_t hash = HashOf(key);
        const std::size_t at = Find(key, hash);
        if (at != kNone) return {FEntries[at]->Value, false};
        return {Append(std::move(key), std::move(value), hash), true};
    }

    /// Sets the value of `key`, adding the entry at the end when the key is new.
    V& AddOrSetValue(K key, V value) {
        const std::uint64_t hash = HashOf(key);
        const std::size_t at = Find(key, hash);
        if (at != kNone) return FEntries[at]->Value = std::move(value);
        return Append(std::move(key), std::move(value), hash);
    }

    /// Removes the entry of `key`; False when there is none.
    bool Remove(const K& key) { return Extract(key).has_value(); }

    /// Removes the entry of `key` and hands its value back; empty when there is none.
    std::optional<V> Extract(const K& key) {
        if (FSlots.empty()) return std::nullopt;
        const std::uint64_t hash = HashOf(key);
        std::size_t slot = static_cast<std::size_t>(hash) & Mask();
        for (;; slot = (slot + 1) & Mask()) {
            const Slot& probe = FSlots[slot];
            if (probe.Position == kEmptySlot) return std::nullopt;
            if (probe.Position != kDeletedSlot && probe.Tag == TagOf(hash) && FEqual(FEntries[probe.Position]->Key, key)) break;
        }
        const std::size_t at = FSlots[slot].Position;
        std::optional<V> value(std::move(FEntries[at]->Value));
        FEntries[at].reset();
        FSlots[slot].Position = kDeletedSlot;
        --FLiveCount;
        ++FDeletedSlots;
        if (FEntries.size() > 32 && FEntries.size() > 2 * FLiveCount) Rebuild(FSlots.size());
        return value;
    }

    void Clear() {
        FEntries.clear();
        FSlots.clear();
        FLiveCount = 0;
        FDeletedSlots = 0;
    }

    [[nodiscard]] iterator begin() { return iterator(&FEntries, 0); }
    [[nodiscard]] iterator end() { return iterator(&FEntries, FEntries.size()); }
    [[nodiscard]] const_iterator begin() const { return const_iterator(&FEntries, 0); }
    [[nodiscard]] const_iterator end() const { return const_iterator(&FEntries, FEntries.size()); }

private:
    // An index slot: the entry's position and the upper half of its hash, which rules out most mismatches
    // without touching the entry.
    struct Slot {
        std::uint32_t Position;
        std::uint32_t Tag;
    };
    static constexpr std::uint32_t TagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
    static constexpr std::uint32_t kEmptySlot = 0xFFFFFFFFu;
    static constexpr std::uint32_t kDeletedSlot = 0xFFFFFFFEu;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t Mask() const { return FSlots.size() - 1; }
    std::uint64_t HashOf(const K& key) const { return MixHash(static_cast<std::uint64_t>(FHash(key))); }

    std::size_t Find(const K& key) const { return Find(key, HashOf(key)); }
    std::size_t Find(const K& key, std::uint64_t hash) const {
        if (FSlots.empty()) return kNone;
        for (std::size_t slot = static_cast<std::size_t>(hash) & Mask();; slot = (slot + 1) & Mask()) {
            const Slot& probe = FSlots[slot];
            if (probe.Position == kEmptySlot) return kNone;
            if (probe.Position != kDeletedSlot && probe.Tag == TagOf(hash) && FEqual(FEntries[probe.Position]->Key, key))
                return probe.Position;
        }
    }

    V& Append(K key, V value, std::uint64_t hash) {
        if (FEntries.size() >= kDeletedSlot - 1) throw ERangeError("Hash table is full");
        // Keep the index at most half full, counting the deleted marks that probing still walks over; when the
        // marks are what fills it, rebuilding at the same size clears them.
        if (2 * (FLiveCount + FDeletedSlots + 1) > FSlots.size()) {
            const bool crowded = 4 * (FLiveCount + 1) > FSlots.size();
            Rebuild(FSlots.empty() ? 16 : (crowded ? 2 * FSlots.size() : FSlots.size()));
        }
        FEntries.push_back(Entry{std::move(key), std::move(value)});
        ++FLiveCount;
        Place(static_cast<std::uint32_t>(FEntries.size() - 1), hash);
        return FEntries.back()->Value;
    }

    void Place(std::uint32_t entry, std::uint64_t hash) {
        std::size_t slot = static_cast<std::size_t>(hash) & Mask();
        while (FSlots[slot].Position != kEmptySlot) slot = (slot + 1) & Mask();
        FSlots[slot] = Slot{entry, TagOf(hash)};
    }

    // Squeezes the gaps out of the entries and re-indexes them into `slotCount` slots.
    void Rebuild(std::size_t slotCount) {
        if (FLiveCount != FEntries.size()) {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < FEntries.size(); ++i)
                if (FEntries[i]) {
                    if (kept != i) FEntries[kept] = std::move(FEntries[i]);
                    ++kept;
                }
            FEntries.resize(kept);
        }
        while (slotCount < 2 * (FEntries.size() + 1)) slotCount *= 2;
        FSlots.assign(slotCount, Slot{kEmptySlot, 0});
        FDeletedSlots = 0;
        for (std::size_t i = 0; i < FEntries.size(); ++i)
            Place(static_cast<std::uint32_t>(i), HashOf(FEntries[i]->Key));
    }

    std::vector<std::optional<Entry>> FEntries;
    std::vector<Slot> FSlots;
    std::size_t FLiveCount = 0;
    std::size_t FDeletedSlots = 0;
    [[no_unique_address]] Hash FHash;
    [[no_unique_address]] Equal FEqual;
};

/// A set of keys on the same table: insertion-ordered, no node per key.
template <typename K, typename Hash = THash<K>, typename Equal = std::equal_to<K>>
class THashSet {
    struct Nothing {};
    using Map = THashMap<K, Nothing, Hash, Equal>;

public:
    class const_iterator {
    public:
        using value_type = K;
        using reference = const K&;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;
        const_iterator() = default;
        explicit const_iterator(typename Map::const_iterator at) : FAt(at) {}
        const K& operator*() const { return FAt->Key; }
        const K* operator->() const { return &FAt->Key; }
        const_iterator& operator++() {
            ++FAt;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++FAt;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.FAt == b.FAt; }

    private:
        typename Map::const_iterator FAt;
    };

    [[nodiscard]] int Count() const { return FMap.Count(); }
    [[nodiscard]] bool IsEmpty() const { return FMap.IsEmpty(); }
    void Reserve(int count) { FMap.Reserve(count); }
    /// Adds `key` unless an equal one is present; True when added.
    bool Add(K key) { return FMap.TryAdd(std::move(key), Nothing{}).second; }
    [[nodiscard]] bool Contains(const K& key) const { return FMap.ContainsKey(key); }
    /// Removes `key`; False when it was not present.
    bool Remove(const K& key) { return FMap.Remove(key); }
    void Clear() { FMap.Clear(); }

    [[nodiscard]] const_iterator begin() const { return const_iterator(FMap.begin()); }
    [[nodiscard]] const_iterator end() const { return const_iterator(FMap.end()); }

private:
    Map FMap;
};

}  // namespace vornalgo
