#pragma once
// The generated shapes of the clipping workloads on the engine's integer grid, shared by the benchmarks and
// by the test that pins the engine's results, so that both run exactly the same input.

#include <cmath>
#include <cstdint>
#include <numbers>

#include "vornalgo/algorithms/clipping.h"

namespace vornalgo::testing {

/// The grid units of one drawing unit in the workloads.
constexpr double kWorkloadScale = 1e5;

/// wavy(n): n points at equal angles a, at radius 100 + 10 sin(50a), moved by (dx, dy) drawing units.
inline TPath Wavy(int n, double dx = 0.0, double dy = 0.0) {
    TPath result;
    result.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        const double r = 100.0 + 10.0 * std::sin(50.0 * a);
        result.push_back(
            IntPoint((r * std::cos(a) + dx) * kWorkloadScale, (r * std::sin(a) + dy) * kWorkloadScale));
    }
    return result;
}

/// A regular `sides`-gon of radius `radius` about (cx, cy) in drawing units, counter-clockwise.
inline TPath RegularPolygon(int sides, double radius, double cx, double cy) {
    TPath result;
    for (int i = 0; i < sides; ++i) {
        const double a = 2.0 * std::numbers::pi * i / sides;
        result.push_back(IntPoint((cx + radius * std::cos(a)) * kWorkloadScale,
                                  (cy + radius * std::sin(a)) * kWorkloadScale));
    }
    return result;
}

/// A comb of `teeth` teeth, counter-clockwise: teeth 1 wide at pitch 2 reaching up to y = 11 from a back 1 high from
/// x = 0 to x = 2 × teeth - 1, moved by `dx` drawing units. Every tooth's two sides are active in one beam.
inline TPath Comb(int teeth, double dx = 0.0) {
    const auto at = [&](double x, double y) { return IntPoint((x + dx) * kWorkloadScale, y * kWorkloadScale); };
    TPath result;
    result.reserve(static_cast<std::size_t>(4 * teeth));
    result.push_back(at(0.0, 0.0));
    result.push_back(at(2.0 * teeth - 1.0, 0.0));
    for (int i = teeth - 1; i >= 0; --i) {
        if (i < teeth - 1) result.push_back(at(2.0 * i + 1.0, 1.0));
        result.push_back(at(2.0 * i + 1.0, 11.0));
        result.push_back(at(2.0 * i, 11.0));
        if (i > 0) result.push_back(at(2.0 * i, 1.0));
    }
    return result;
}

/// `count` disjoint squares of side 1 at pitch 2 in one row, counter-clockwise.
inline TPaths SquaresInRow(int count) {
    TPaths result;
    result.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double x = 2.0 * i;
        result.push_back({IntPoint(x * kWorkloadScale, 0.0), IntPoint((x + 1.0) * kWorkloadScale, 0.0),
                          IntPoint((x + 1.0) * kWorkloadScale, kWorkloadScale), IntPoint(x * kWorkloadScale, kWorkloadScale)});
    }
    return result;
}

/// A circle of `n` vertices and radius `radius` grid units about the origin, counter-clockwise.
inline TPath Circle(int n, double radius) {
    TPath result;
    result.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        result.push_back(IntPoint(radius * std::cos(a), radius * std::sin(a)));
    }
    return result;
}

}  // namespace vornalgo::testing
