/*
 * Turns and resizes axis-parallel rectangles, relates them to points and to each other, and
 * compares their sizes. The methods are const and hand back new values. Inflate, the point and
 * rectangle relations and SizeEquals test IsValid first and answer an invalid rectangle with a
 * result of their own; the others calculate with the sides as they stand. The size comparisons
 * look at Width and Height alone, so position plays no part in them.
 */
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"

#include <utility>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {

namespace {

// Sizes closer than this count as the same in Holds and Holds90.
constexpr double kSameSize = 1e-14;

// Sizes up to this are compared absolutely in SizeEquals.
constexpr double kTinySide = 1e-12;

bool SameSizes(const TVRect2D& a, const TVRect2D& b) {
    return std::fabs(a.Width() - b.Width()) <= kSameSize && std::fabs(a.Height() - b.Height()) <= kSameSize;
}

// |own - other| < tol, relative to own when own exceeds kTinySide.
bool SideEquals(double own, double other, double tol) {
    const double difference = std::fabs(own - other);
    // The absolute branch also keeps a zero side from being a divisor. With own 200, other 201 and
    // tol 0.01 the relative difference is 0.005, so the sides count as equal.
    return own > kTinySide ? difference / own < tol : difference < tol;
}

}  // namespace

double TVRect2D::GetCoor(TDir dir) const {
    switch (dir) {
        case drLeft: return Left;
        case drRight: return Right;
        case drDown: return Bottom;
        case drUp: return Top;
        default: throw Exception("[Error] TVRect2D.GetCoor: 参数错误");
    }
}

double TVRect2D::Ratio() const {
    const double width = Width();
    const double height = Height();
    return width > height ? FloatDivide(width, height) : FloatDivide(height, width);
}

TVRect2D TVRect2D::Rotate(double angle) const {
    const TPoint2D corners[] = {GetTopLeft().RotateBy(angle), GetBottomLeft().RotateBy(angle),
                                GetBottomRight().RotateBy(angle), GetTopRight().RotateBy(angle)};
    // Any corner may become an extreme after the turn, so all four are taken in. The box usually
    // grows: a unit square turned by pi/4 gives a box about 1.414 wide, and turning that box back
    // gives one 2 wide, not 1.
    TVRect2D box(corners[0]);
    for (const TPoint2D& corner : corners) box = box.Expand(corner);
    return box;
}

TVRect2D TVRect2D::Inflate(double dx, double dy) const {
    if (!IsValid()) return *this;
    // With Width 4, a dx of -2 passes and leaves zero width, while -3 would put Left beyond Right
    // and gives InvalidRect instead.
    if (-Width() / 2 > dx || -Height() / 2 > dy) return InvalidRect;
    return {Top + dy, Left - dx, Bottom - dy, Right + dx};
}

TVRect2D TVRect2D::Zoom(double factor) const {
    // Written so that NaN fails the test too.
    if (!(factor > 0.0)) throw Exception("Error Input");
    const TPoint2D center = Center();
    return {(Top - center.Y) * factor + center.Y, (Left - center.X) * factor + center.X,
            (Bottom - center.Y) * factor + center.Y, (Right - center.X) * factor + center.X};
}

bool TVRect2D::IsPointIn(const TPoint2D& p, double tol) const {
    return IsValid() && CompareValue(p.X, Left, tol) >= 0 && CompareValue(p.X, Right, tol) <= 0 &&
           CompareValue(p.Y, Bottom, tol) >= 0 && CompareValue(p.Y, Top, tol) <= 0;
}

int TVRect2D::RelationWith(const TPoint2D& p) const {
    constexpr double tol = kDefaultTolerance;
    if (!IsValid()) return -2;
    // This test must come before the border test: a point far above Top but in line with Left
    // equals a side on X and would otherwise be reported as on the border.
    if (TMathUtils::FloatLess(p.X, Left, tol) || TMathUtils::FloatGreater(p.X, Right, tol) ||
        TMathUtils::FloatLess(p.Y, Bottom, tol) || TMathUtils::FloatGreater(p.Y, Top, tol))
        return -1;
    if (TMathUtils::FloatEquals(p.X, Left, tol) || TMathUtils::FloatEquals(p.X, Right, tol) ||
        TMathUtils::FloatEquals(p.Y, Bottom, tol) || TMathUtils::FloatEquals(p.Y, Top, tol))
        return 0;
    return 1;
}

TRangeRelation TVRect2D::RelationWithRectangle(const TVRect2D& r, double tol) const {
    if (!IsValid() || !r.IsValid()) return rgDeviate;
    const TRangeRelation alongX = TShapeRelationUtils::CalcRegionRelation(Left, Right, r.Left, r.Right, tol);
    if (alongX == rgDeviate) return rgDeviate;
    const TRangeRelation alongY = TShapeRelationUtils::CalcRegionRelation(Bottom, Top, r.Bottom, r.Top, tol);
    if (alongY == rgDeviate) return rgDeviate;
    // Containment needs both axes to agree. A wide bar, X 0..10 and Y 4..6, against a tall one, X
    // 4..6 and Y 0..10, contains it on X but is contained on Y, so the result is rgCross.
    if (alongX == alongY && (alongX == rgContained || alongX == rgContain)) return alongX;
    return rgCross;
}

int TVRect2D::Holds(const TVRect2D& r) const {
    if (SameSizes(*this, r)) return 0;
    // A result of -1 does not mean that r holds this rectangle: 4 by 2 and 2 by 4 give -1
    // whichever one is asked.
    return Width() < r.Width() || Height() < r.Height() ? -1 : 1;
}

int TVRect2D::Holds90(const TVRect2D& r) const {
    if (SameSizes(*this, r)) return 0;
    if (Width() >= r.Width() && Height() >= r.Height()) return 1;
    // Here r is tried on its side: 4 by 2 holds 2 by 3 this way, since 4 >= 3 and 2 >= 2, where
    // Holds gives -1.
    return Width() >= r.Height() && Height() >= r.Width() ? 1 : -1;
}

bool TVRect2D::SameAs(const TVRect2D& r, double tol) const {
    // The divisor is this rectangle's side, so swapping the operands can change the answer: with
    // tol 0.095, width 100 against 110 gives 0.1 and fails, while 110 against 100 gives about
    // 0.091 and passes.
    const bool sameWidth = FloatDivide(std::fabs(Width() - r.Width()), Width()) < tol;
    const bool sameHeight = FloatDivide(std::fabs(Height() - r.Height()), Height()) < tol;
    return sameWidth && sameHeight;
}

bool TVRect2D::SizeEquals(const TVRect2D& r, double tol) const {
    if (!IsValid() || !r.IsValid()) return false;
    const double width = Width();
    const double height = Height();
    double otherWidth = r.Width();
    double otherHeight = r.Height();
    // Swaps r's sides when the two rectangles lie in different directions, so 2 by 5 is compared
    // with 5 by 2 as 2 by 5.
    if ((height < width) != (otherWidth > otherHeight)) std::swap(otherWidth, otherHeight);
    return SideEquals(width, otherWidth, tol) && SideEquals(height, otherHeight, tol);
}

}  // namespace vornalgo
