#pragma once
// The comparer that ordered containers take: a three-way comparison, negative when the first argument goes
// first, 0 for equal, positive when the second goes first. An empty comparer stands for none.

#include <functional>

namespace vornalgo {

template <typename T>
using TComparer = std::function<int(const T&, const T&)>;

}  // namespace vornalgo
