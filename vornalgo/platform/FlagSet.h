#pragma once
// A set of the values of a small enumeration (at most 64 values, 0 to 63), as a bit mask.

#include <cstdint>
#include <initializer_list>

namespace vornalgo {

template <typename E>
class TFlagSet {
public:
    constexpr TFlagSet() = default;
    constexpr TFlagSet(std::initializer_list<E> values) {
        for (E value : values) FBits |= Bit(value);
    }

    [[nodiscard]] constexpr bool Contains(E value) const { return (FBits & Bit(value)) != 0; }
    [[nodiscard]] constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr TFlagSet& Include(E value) {
        FBits |= Bit(value);
        return *this;
    }
    constexpr TFlagSet& Exclude(E value) {
        FBits &= ~Bit(value);
        return *this;
    }
    [[nodiscard]] constexpr std::uint64_t Bits() const { return FBits; }

    /// Union, difference and intersection, as the set operators + - * of the enumeration's sets.
    friend constexpr TFlagSet operator+(TFlagSet a, TFlagSet b) { return FromBits(a.FBits | b.FBits); }
    friend constexpr TFlagSet operator-(TFlagSet a, TFlagSet b) { return FromBits(a.FBits & ~b.FBits); }
    friend constexpr TFlagSet operator*(TFlagSet a, TFlagSet b) { return FromBits(a.FBits & b.FBits); }
    friend constexpr bool operator==(TFlagSet a, TFlagSet b) = default;
    /// True when every value of `a` lies in `b`.
    [[nodiscard]] constexpr bool IsSubsetOf(TFlagSet other) const { return (FBits & ~other.FBits) == 0; }

private:
    static constexpr std::uint64_t Bit(E value) { return std::uint64_t{1} << static_cast<unsigned>(value); }
    static constexpr TFlagSet FromBits(std::uint64_t bits) {
        TFlagSet set;
        set.FBits = bits;
        return set;
    }
    std::uint64_t FBits = 0;
};

}  // namespace vornalgo
