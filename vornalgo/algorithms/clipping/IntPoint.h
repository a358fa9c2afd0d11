#pragma once
// The clipping engine's coordinate types and the exact predicates on them. The engine works on integer
// coordinates only; callers scale their drawing units by a factor of their own (1e5 in most calls) and divide
// results by it on the way back.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "vornalgo/platform/HashTable.h"

namespace vornalgo {

/// A point of the engine: two signed 64-bit integers. `+` and `-` are exact and throw EIntOverflow when a
/// coordinate leaves the signed 64-bit range.
struct TIntPoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;

    friend bool operator==(const TIntPoint& a, const TIntPoint& b) = default;
    friend TIntPoint operator+(const TIntPoint& a, const TIntPoint& b);
    friend TIntPoint operator-(const TIntPoint& a, const TIntPoint& b);

    /// Euclidean distance to `p`: each difference is formed exactly in 64 bits (EIntOverflow when it does not
    /// fit), then the length is taken without intermediate overflow.
    [[nodiscard]] double DistanceTo(const TIntPoint& p) const;
};

/// One polygon (implicitly closed: the last point connects back to the first) or one polyline.
using TPath = std::vector<TIntPoint>;
using TPaths = std::vector<TPath>;

struct TDoublePoint {
    double X = 0.0;
    double Y = 0.0;
};
using TArrayOfDoublePoint = std::vector<TDoublePoint>;

/// An integer rectangle; `Top` holds the smallest Y and `Bottom` the largest.
struct TIntRect {
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    std::int64_t Right = 0;
    std::int64_t Bottom = 0;

    friend bool operator==(const TIntRect& a, const TIntRect& b) = default;
};

/// Magnitude above which 64-bit products of coordinate differences may overflow (the largest value whose
/// square fits in 63 bits). A coordinate beyond it switches a clipper to full-range arithmetic.
extern std::int64_t LoRange;
/// The largest coordinate magnitude a clipper accepts (2^62 - 1), so that the difference of two accepted
/// coordinates always fits in 64 bits. Hosts may change both before adding paths; they are not synchronised.
extern std::int64_t HiRange;

/// The inverse slope given to every horizontal edge: an ordinary finite value equal only to itself.
inline constexpr double Horizontal = -3.4e+38;

/// The point (x, y).
template <std::integral A, std::integral B>
[[nodiscard]] constexpr TIntPoint IntPoint(A x, B y) {
    return TIntPoint{static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)};
}
/// The point with each coordinate rounded to the nearest integer, a tie to the even neighbour
/// (2.5 gives 2, 3.5 gives 4, -2.5 gives -2). Throws EConvertError for NaN or a value outside 64 bits.
[[nodiscard]] TIntPoint IntPoint(double x, double y);

[[nodiscard]] constexpr TDoublePoint DoublePoint(double x, double y) { return TDoublePoint{x, y}; }
/// Each integer coordinate converted to the nearest Double.
[[nodiscard]] constexpr TDoublePoint DoublePoint(const TIntPoint& p) {
    return TDoublePoint{static_cast<double>(p.X), static_cast<double>(p.Y)};
}

/// Both coordinates equal; the comparison the engine uses internally.
[[nodiscard]] constexpr bool PointsEqual(const TIntPoint& a, const TIntPoint& b) { return a.X == b.X && a.Y == b.Y; }

/// Checks a coordinate for a clipper. With `use64BitRange` set it throws Exception "Coordinate exceeds range
/// bounds" when |X| or |Y| exceeds HiRange (the most negative 64-bit value included). Otherwise a magnitude
/// above LoRange sets `use64BitRange` and the point is checked again; the flag is never cleared here.
void RangeTest(const TIntPoint& pt, bool& use64BitRange);

/// True when pt1, pt2 and pt3 lie on one line: (pt1.Y - pt2.Y)(pt2.X - pt3.X) = (pt1.X - pt2.X)(pt2.Y - pt3.Y).
/// With `useFullRange` the products are exact 128-bit values; otherwise they are 64-bit and throw EIntOverflow
/// when they do not fit. A difference outside 64 bits throws EIntOverflow in both forms.
[[nodiscard]] bool SlopesEqual(const TIntPoint& pt1, const TIntPoint& pt2, const TIntPoint& pt3, bool useFullRange);
/// True when line pt1-pt2 is parallel to line pt3-pt4 (either may be a single point); products as above.
[[nodiscard]] bool SlopesEqual(const TIntPoint& pt1, const TIntPoint& pt2, const TIntPoint& pt3,
                               const TIntPoint& pt4, bool useFullRange);

/// The inverse slope (pt2.X - pt1.X) / (pt2.Y - pt1.Y): the change of X per unit increase of Y; Horizontal
/// when the Y values are equal.
[[nodiscard]] double GetDx(const TIntPoint& pt1, const TIntPoint& pt2);

/// False when any two of the points coincide. Otherwise, when pt1.X differs from pt3.X:
/// (pt2.X > pt1.X) = (pt2.X < pt3.X), else the same on Y. True for a point strictly inside the range, and
/// also when pt2.X = pt1.X > pt3.X: intake and ring clean-up rely on exactly this test.
[[nodiscard]] bool Pt2IsBetweenPt1AndPt3(const TIntPoint& pt1, const TIntPoint& pt2, const TIntPoint& pt3);

}  // namespace vornalgo

template <>
struct std::hash<vornalgo::TIntPoint> {
    std::size_t operator()(const vornalgo::TIntPoint& p) const {
        return static_cast<std::size_t>(
            vornalgo::CombineHash(vornalgo::MixHash(static_cast<std::uint64_t>(p.X)), static_cast<std::uint64_t>(p.Y)));
    }
};
