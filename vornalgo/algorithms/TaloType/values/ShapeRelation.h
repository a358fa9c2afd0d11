#pragma once
// The relation codes of shapes, points and ranges, and the classifier of two intervals.

#include <cstdint>

namespace vornalgo {

/// How a point or shape lies against another. Point-against-outline tests answer with the first three
/// (0 on the outline, 1 inside, 2 outside); relations of two shapes use the others, read as "the first shape
/// contains the second, is contained in it, crosses it, is apart from it, equals it".
enum TShapeRelation : std::uint8_t { srOn, srIn, srOut, srContain, srContained, srCross, srDeviate, srEqual };

/// How a first range or box lies against a second one.
enum TRangeRelation : std::uint8_t {
    rgContained,  // the first lies inside the second
    rgCross,      // they overlap (touching included) and neither holds the other
    rgContain,    // the first holds the second, also when they are equal
    rgDeviate     // they are apart
};

class TShapeRelationUtils {
public:
    TShapeRelationUtils() = delete;

    /// The relation of [l1, r1] to [l2, r2]; each interval's lower end comes first (the ends are not sorted).
    /// Ends are compared with CompareValue(a, b, tol) (tol 0: the runtime's default resolution). Equal
    /// intervals give rgContain, intervals that only touch rgCross.
    [[nodiscard]] static TRangeRelation CalcRegionRelation(double l1, double r1, double l2, double r2, double tol);
};

}  // namespace vornalgo
