/*
 * Splits cubic Beziers, folds a list of turn-and-move steps into one step, and builds the bisector
 * at a corner. The functions work on their arguments alone and keep no state between calls. The
 * two-step overload of the composition wraps its values in lists and hands them to the list
 * version, so both follow one formula.
 */
#include "vornalgo/algorithms/TaloType/curves/GeometryUtils.h"

#include <cmath>

#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {

void TGeometryUtils::SplitBezier(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p3, double t,
                                 TPoint2D& l1, TPoint2D& l2, TPoint2D& m, TPoint2D& r1, TPoint2D& r2) {
    TBezierSegment2D left;
    TBezierSegment2D right;
    TBezierSegment2D(p0, p1, p2, p3).Split(t, left, right);
    l1 = left.P1;
    l2 = left.P2;
    m = left.P3;
    r1 = right.P1;
    r2 = right.P2;
}

bool TGeometryUtils::CalcEqualRotateAndTrans(const TList<double>& radians, const TList<TPoint2D>& trans, double& equRadian,
                                             TPoint2D& equTrans) {
    if (radians.Count() != trans.Count()) return false;
    const int count = radians.Count();
    if (count == 0) {
        equRadian = 0.0;
        equTrans = TPoint2D(0.0, 0.0);
        return true;
    }
    // From the last step backwards: each earlier move is turned by every turn that follows it.
    double turn = 0.0;
    TPoint2D move = trans[count - 1];
    for (int i = count - 1; i >= 1; --i) {
        // The turn is summed before the rotation, so trans[i - 1] is turned by radians[i] and all
        // later ones, but not by its own. Two steps of a quarter turn and a move of (1, 0) give
        // (1, 0) turned to (0, 1), plus (1, 0), so (1, 1) and a half turn.
        turn += radians[i];
        const double s = std::sin(turn);
        const double c = std::cos(turn);
        const TPoint2D& earlier = trans[i - 1];
        move = TPoint2D(earlier.X * c + move.X - earlier.Y * s, earlier.X * s + move.Y + earlier.Y * c);
    }
    equRadian = turn + radians[0];
    equTrans = move;
    return true;
}

bool TGeometryUtils::CalcEqualRotateAndTrans(double radian1, const TPoint2D& trans1, double radian2, const TPoint2D& trans2,
                                             double& equRadian, TPoint2D& equTrans) {
    return CalcEqualRotateAndTrans(TList<double>{radian1, radian2}, TList<TPoint2D>{trans1, trans2}, equRadian, equTrans);
}

TVLine2D TGeometryUtils::CalcAngleBisector(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p3) {
    // Opposite arms must leave here: their unit points cancel out, and the midpoint below would
    // fall on p2 and give no direction.
    if (TMathUtils::FloatEquals((p3.Y - p2.Y) * (p2.X - p1.X), (p2.Y - p1.Y) * (p3.X - p2.X), 1e-6))
        return {p2, p2 + (p1 - p2).RotateCcw90()};
    const TPoint2D towardsFirst = TVLine2D(p2, p1).Stretch(1.0, true).EndPoint;
    const TPoint2D towardsThird = TVLine2D(p2, p3).Stretch(1.0, true).EndPoint;
    // With p2 at (0, 0), p1 at (5, 0) and p3 at (0, 3), the unit points (1, 0) and (0, 1) give the
    // end (0.5, 0.5).
    return {p2, (towardsFirst + towardsThird) / 2};
}

}  // namespace vornalgo
