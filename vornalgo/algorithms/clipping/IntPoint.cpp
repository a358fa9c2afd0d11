/*
 * Performs the integer point arithmetic and predicates of the clipping engine. RangeTest raises a
 * flag once coordinates grow past LoRange, and an edge test hands such a flag to SlopesEqual,
 * which then compares products at full width. Coordinate differences go through CheckedSub before
 * they enter a product or quotient.
 */
#include "vornalgo/algorithms/clipping/IntPoint.h"

#include <cmath>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/IntArith.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

// 3037000499 squared is 9223372030926249001, below 2^63; 3037000500 squared is above it.
std::int64_t LoRange = 3037000499;
std::int64_t HiRange = 4611686018427387903;

namespace {

// |value| > limit, defined for every 64-bit value (the most negative one included) and any limit.
bool ExceedsMagnitude(std::int64_t value, std::int64_t limit) { return limit < 0 || value > limit || value < -limit; }

bool ProductsEqual(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, bool useFullRange) {
    if (useFullRange) return CompareProducts(a, b, c, d) == 0;
    // Two coordinates within LoRange can differ by twice that, so these products are checked too.
    return CheckedMul(a, b) == CheckedMul(c, d);
}

}  // namespace

TIntPoint operator+(const TIntPoint& a, const TIntPoint& b) {
    return TIntPoint{CheckedAdd(a.X, b.X), CheckedAdd(a.Y, b.Y)};
}

TIntPoint operator-(const TIntPoint& a, const TIntPoint& b) {
    return TIntPoint{CheckedSub(a.X, b.X), CheckedSub(a.Y, b.Y)};
}

double TIntPoint::DistanceTo(const TIntPoint& p) const {
    const TIntPoint d = *this - p;
    return std::hypot(static_cast<double>(d.X), static_cast<double>(d.Y));
}

TIntPoint IntPoint(double x, double y) { return TIntPoint{RoundToInt64(x), RoundToInt64(y)}; }

void RangeTest(const TIntPoint& pt, bool& use64BitRange) {
    if (!use64BitRange) {
        if (!ExceedsMagnitude(pt.X, LoRange) && !ExceedsMagnitude(pt.Y, LoRange)) return;
        use64BitRange = true;
    }
    if (ExceedsMagnitude(pt.X, HiRange) || ExceedsMagnitude(pt.Y, HiRange))
        throw Exception("Coordinate exceeds range bounds");
}

bool SlopesEqual(const TIntPoint& pt1, const TIntPoint& pt2, const TIntPoint& pt3, bool useFullRange) {
    // Cross-multiplied to avoid dividing: (0,0), (2,1), (4,2) give -1 × -2 = -2 × -1, so they are
    // collinear.
    return ProductsEqual(CheckedSub(pt1.Y, pt2.Y), CheckedSub(pt2.X, pt3.X), CheckedSub(pt1.X, pt2.X),
                         CheckedSub(pt2.Y, pt3.Y), useFullRange);
}

bool SlopesEqual(const TIntPoint& pt1, const TIntPoint& pt2, const TIntPoint& pt3, const TIntPoint& pt4,
                 bool useFullRange) {
    // A line shrunk to a point makes both products 0 and so counts as parallel.
    return ProductsEqual(CheckedSub(pt1.Y, pt2.Y), CheckedSub(pt3.X, pt4.X), CheckedSub(pt1.X, pt2.X),
                         CheckedSub(pt3.Y, pt4.Y), useFullRange);
}

double GetDx(const TIntPoint& pt1, const TIntPoint& pt2) {
    // Keeps a zero dy out of the division below; (0,0) to (3,2) gives 1.5.
    if (pt1.Y == pt2.Y) return Horizontal;
    // Both differences are exact in extended precision; the quotient is rounded once more to Double.
    const long double dx = static_cast<long double>(CheckedSub(pt2.X, pt1.X));
    const long double dy = static_cast<long double>(CheckedSub(pt2.Y, pt1.Y));
    return static_cast<double>(dx / dy);
}

bool Pt2IsBetweenPt1AndPt3(const TIntPoint& pt1, const TIntPoint& pt2, const TIntPoint& pt3) {
    if (pt1 == pt3 || pt1 == pt2 || pt3 == pt2) return false;
    // Comparing the two results serves either direction: from 5 to 0, X = 3 gives false and false,
    // hence true; 7 gives true and false.
    if (pt1.X != pt3.X) return (pt2.X > pt1.X) == (pt2.X < pt3.X);
    return (pt2.Y > pt1.Y) == (pt2.Y < pt3.Y);
}

}  // namespace vornalgo
