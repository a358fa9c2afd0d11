#pragma once
// TNullable<T>: an optional value: a has-value flag and the value, which is T's all-zero (value-initialised)
// value whenever the flag is off.

namespace vornalgo {

template <typename T>
struct TNullable {
    bool FHasValue = false;
    T Value{};

    constexpr TNullable() = default;
    /// The flag from the argument, the value all-zero.
    constexpr explicit TNullable(bool hasValue) : FHasValue(hasValue) {}
    constexpr TNullable(bool hasValue, const T& value) : FHasValue(hasValue), Value(value) {}

    /// No value; the value all-zero.
    constexpr void Clear() { *this = TNullable(); }
    [[nodiscard]] constexpr bool GetIsNull() const { return !FHasValue; }
    /// The value when present, else T's all-zero value.
    [[nodiscard]] constexpr T GetValueOrDefault() const { return FHasValue ? Value : T{}; }
    /// The value when present, else `fallback`.
    [[nodiscard]] constexpr T GetValueOrDefault(const T& fallback) const { return FHasValue ? Value : fallback; }
};

}  // namespace vornalgo
