#pragma once
// TGeInterval: a closed interval of Doubles with its own tolerance.

namespace vornalgo {

struct TGeInterval {
    double LowerBound = 0.0;
    double UpperBound = 0.0;
    double Tolerance = 1e-6;

    constexpr TGeInterval() = default;
    /// The interval between the two ends, in either order.
    constexpr TGeInterval(double end1, double end2, double tolerance)
        : LowerBound(end1 < end2 ? end1 : end2), UpperBound(end1 < end2 ? end2 : end1), Tolerance(tolerance) {}

    /// The two intervals overlap or touch within this interval's tolerance.
    [[nodiscard]] bool IntersectWith(const TGeInterval& other) const;
    /// The same; when True, `common` receives the shared part (a single value, the middle of the gap, when
    /// they only touch within the tolerance) with this interval's tolerance.
    bool IntersectWith(const TGeInterval& other, TGeInterval& common) const;

    friend constexpr bool operator==(const TGeInterval&, const TGeInterval&) = default;
};

}  // namespace vornalgo
