#pragma once
// TVarUtils: choosing between two values and exchanging two variables.

#include <utility>

namespace vornalgo {

class TVarUtils {
public:
    /// a when cond is True, else b.
    template <typename T>
    [[nodiscard]] static constexpr T IfThen(bool cond, const T& a, const T& b) {
        return cond ? a : b;
    }
    /// Exchanges a and b.
    template <typename T>
    static constexpr void Swap(T& a, T& b) {
        std::swap(a, b);
    }
};

}  // namespace vornalgo
