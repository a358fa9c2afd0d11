#pragma once
// TPoint2DUtils: operations on plane points and vectors (TPoint2D) that the value-type package does not
// offer: exact orderings for sorting, quadrants, mirror images, scaling, angles, triangle measures and the
// text dump of a point. Y points up; angles are radians, counter-clockwise positive.

#include <cmath>
#include <ostream>
#include <string_view>

#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TPoint2DUtils {
public:
    TPoint2DUtils() = delete;

    /// Both coordinates are finite (neither NaN nor infinite).
    [[nodiscard]] static bool IsFinite(const TPoint2D& pt) { return std::isfinite(pt.X) && std::isfinite(pt.Y); }
    /// pt.X when coorId is 0, pt.Y for any other value.
    [[nodiscard]] static double GetCoor(const TPoint2D& pt, int coorId) { return coorId == 0 ? pt.X : pt.Y; }
    /// -1, 0 or 1 by X, then by Y; exact, no tolerance (a three-way comparer for StableSort).
    [[nodiscard]] static int CompareByXY(const TPoint2D& left, const TPoint2D& right);
    /// -1, 0 or 1 by Y, then by X; exact.
    [[nodiscard]] static int CompareByYX(const TPoint2D& left, const TPoint2D& right);
    /// 1 to 4 for the open quadrants counted counter-clockwise from (+, +); on an axis -1 (+X), -2 (+Y),
    /// -3 (-X), -4 (-Y); 0 at the origin. Exact comparisons with 0 (-0.0 is 0).
    [[nodiscard]] static int Quadrant(const TPoint2D& point);
    /// (-X, Y): the mirror image in the Y axis.
    [[nodiscard]] static constexpr TPoint2D YMirror(const TPoint2D& p) { return {-p.X, p.Y}; }
    /// The mirror image of p in the line through a and b; a point on the line is its own image. Equal a and b
    /// name no line: EFloatingPoint.
    [[nodiscard]] static TPoint2D Mirror(const TPoint2D& p, const TPoint2D& a, const TPoint2D& b);
    /// vec scaled to length len (a negative len reverses it); a vector of length exactly 0 comes back unchanged.
    [[nodiscard]] static TPoint2D Stretch(const TPoint2D& vec, double len);
    /// The unsigned angle between the two vectors, in [0, pi].
    [[nodiscard]] static double AbsAngle(const TPoint2D& vec1, const TPoint2D& vec2);
    /// Half of IsLeft(p1, p2, p3): positive for counter-clockwise order; its absolute value when isAbs.
    [[nodiscard]] static double TriangleArea(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p3, bool isAbs);
    /// The centre of the triangle's inscribed circle: the vertices weighted by the lengths of the opposite
    /// sides. Three points whose side lengths sum to at most 1e-16 give p1.
    [[nodiscard]] static TPoint2D InCenter(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p3);
    /// (p2 - p1) x (p3 - p1): positive when p3 lies left of the directed line p1 -> p2, negative when right,
    /// 0 when the three are collinear.
    [[nodiscard]] static constexpr double IsLeft(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p3) {
        return (p2.X - p1.X) * (p3.Y - p1.Y) - (p3.X - p1.X) * (p2.Y - p1.Y);
    }
    /// Writes the colour, one blank and "(x, y)" with 16 decimals when highPrecision, else 2; "#000000" is
    /// written as the empty colour, no line break follows. A failing stream throws EInOutError.
    static void WriteToFile(const TPoint2D& pt, std::ostream& f, std::string_view color, bool highPrecision);
};

}  // namespace vornalgo
