#pragma once
// TOwnValueDic<K,V>, a dictionary that owns its values: a value is freed when its entry is removed, when it is
// replaced, when the dictionary is cleared and when the dictionary is freed. Keys are never freed (a pointer key
// is only a name). It stands on the library's hash table and enumerates in insertion order.

#include <memory>
#include <optional>
#include <utility>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/HashTable.h"

namespace vornalgo {

template <typename K, typename V, typename Hash = THash<K>, typename Equal = std::equal_to<K>>
class TOwnValueDic {
    using Map = THashMap<K, std::unique_ptr<V>, Hash, Equal>;

public:
    /// Entries are {Key, Value} with Value a std::unique_ptr<V> that is never null.
    using const_iterator = typename Map::const_iterator;

    TOwnValueDic() = default;
    TOwnValueDic(const TOwnValueDic&) = delete;
    TOwnValueDic& operator=(const TOwnValueDic&) = delete;
    TOwnValueDic(TOwnValueDic&&) noexcept = default;
    TOwnValueDic& operator=(TOwnValueDic&&) noexcept = default;
    virtual ~TOwnValueDic() = default;

    [[nodiscard]] int Count() const { return FItems.Count(); }
    /// Room for `count` entries without growing the index; the enumeration order is not affected.
    void Reserve(int count) { FItems.Reserve(count); }
    [[nodiscard]] bool IsEmpty() const { return FItems.IsEmpty(); }
    [[nodiscard]] bool ContainsKey(const K& key) const { return FItems.ContainsKey(key); }

    /// Adds an entry and returns its value. Throws ERangeError when the key is present (`value` is then freed
    /// and the dictionary unchanged); a null value fails an assertion.
    V& Add(K key, std::unique_ptr<V> value) {
        VORNALGO_ASSERT(value != nullptr);
        return *FItems.Add(std::move(key), std::move(value));
    }
    /// Sets the value of `key`, freeing the value it replaces; a new key goes last.
    V& AddOrSetValue(K key, std::unique_ptr<V> value) {
        VORNALGO_ASSERT(value != nullptr);
        return *FItems.AddOrSetValue(std::move(key), std::move(value));
    }

    /// The value of `key`; when the key is absent, a new entry holding a default value goes last. One search of
    /// the table either way.
    V& Ensure(const K& key) {
        auto [value, added] = FItems.TryAdd(key, nullptr);
        if (added) {
            try {
                value = std::make_unique<V>();
            } catch (...) {
                FItems.Remove(key);  // no entry may hold a null value
                throw;
            }
        }
        return *value;
    }

    /// The value of `key`, or nullptr when absent. Valid until the entry is removed or replaced.
    [[nodiscard]] V* Lookup(const K& key) const {
        const std::unique_ptr<V>* found = FItems.Lookup(key);
        return found == nullptr ? nullptr : found->get();
    }
    /// Sets `value` to the value of `key`; False (and `value` untouched) when absent.
    bool TryGetValue(const K& key, V*& value) const {
        V* const found = Lookup(key);
        if (found == nullptr) return false;
        value = found;
        return true;
    }
    /// The value of `key`; throws ERangeError when absent.
    [[nodiscard]] V& operator[](const K& key) const { return *FItems[key]; }

    /// Removes the entry of `key` and frees its value; False when there is none.
    bool Remove(const K& key) { return FItems.Remove(key); }
    /// Removes the entry of `key` and hands its value to the caller; nullptr when there is none.
    [[nodiscard]] std::unique_ptr<V> Extract(const K& key) {
        std::optional<std::unique_ptr<V>> value = FItems.Extract(key);
        return value ? std::move(*value) : nullptr;
    }
    /// Removes every entry, freeing the values.
    void Clear() { FItems.Clear(); }

    [[nodiscard]] const_iterator begin() const { return FItems.begin(); }
    [[nodiscard]] const_iterator end() const { return FItems.end(); }

private:
    Map FItems;
};

}  // namespace vornalgo
