/*
 * Point-wise geometry on a growable list of plane points: signed area, bounding box, in-place
 * transforms, copying and lookup. The transforms overwrite each point with its image through
 * Items(), so the earlier positions are not kept. Clone builds its result through the virtual New,
 * while Snip makes the plain list class. The lookup by coordinates halves the list, so the caller
 * must have sorted it first; nothing here sorts it or checks the order.
 */
#include "vornalgo/algorithms/TaloType/values/VPoint2DList.h"

#include <cmath>

#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

double ShoelaceArea(std::span<const TPoint2D> points) {
    const std::size_t count = points.size();
    if (count < 3) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const TPoint2D& next = points[i + 1 == count ? 0 : i + 1];
        const TPoint2D& previous = points[i == 0 ? count - 1 : i - 1];
        // The sum is twice the signed area. For (0,0), (2,0), (2,1) the terms are 0, 2 * (1 - 0) =
        // 2 and 2 * (0 - 0) = 0, so the area is 1; the reverse order gives -1.
        sum += points[i].X * (next.Y - previous.Y);
    }
    return sum / 2;
}

std::unique_ptr<TVPoint2DList> TVPoint2DList::New() const { return std::make_unique<TVPoint2DList>(); }

std::unique_ptr<IVGeometry2D> TVPoint2DList::Clone() const {
    std::unique_ptr<TVPoint2DList> copy = New();
    copy->SetCapacity(Count());
    copy->AddRange(*this);
    return copy;
}

double TVPoint2DList::Area() const { return ShoelaceArea(Items()); }

TVRect2D TVPoint2DList::BoundBox() const {
    if (IsEmpty()) return TVRect2D::InvalidRect;
    TVRect2D box(Items().front());
    for (const TPoint2D& p : Items()) box.ExpandInPlace(p);
    return box;
}

void TVPoint2DList::RoundTo(int accuracy) {
    const int digits = RoundingDigits(accuracy);
    for (const TPoint2D& p : Items())
        if (std::isnan(p.X) || std::isnan(p.Y)) (void)p.RoundTo(digits);  // throws before anything changed
    for (TPoint2D& p : Items()) p = p.RoundTo(digits);
}

void TVPoint2DList::Translate(const TPoint2D& vector) {
    for (TPoint2D& p : Items()) p += vector;
}

void TVPoint2DList::Rotate(double radian) {
    const double cosAngle = std::cos(radian);
    const double sinAngle = std::sin(radian);
    for (TPoint2D& p : Items()) p = p.RotateBy(cosAngle, sinAngle);
}

void TVPoint2DList::RotateBy90() {
    for (TPoint2D& p : Items()) p = p.RotateCcw90();
}

void TVPoint2DList::RotateBy_90() {
    for (TPoint2D& p : Items()) p = p.RotateCw90();
}

void TVPoint2DList::YMirror() {
    for (TPoint2D& p : Items()) p = TPoint2DUtils::YMirror(p);
}

void TVPoint2DList::Transform(const TMatrix2D& matrix) {
    for (TPoint2D& p : Items()) p = matrix.Transform(p);
}

std::unique_ptr<TVPoint2DList> TVPoint2DList::Snip(int s1, int s2) const {
    auto piece = std::make_unique<TVPoint2DList>();
    if (s2 <= s1 || s1 < 0 || s2 > Count()) return piece;
    // The range is half open: Snip(1, 3) copies points 1 and 2. The test above keeps both
    // iterators within the list.
    piece->Items().assign(Items().begin() + s1, Items().begin() + s2);
    return piece;
}

void TVPoint2DList::Zoom(double coeff) {
    for (TPoint2D& p : Items()) p = p * coeff;
}

int TVPoint2DList::IndexOfByXY(const TPoint2D& pt, double tol) const {
    const std::vector<TPoint2D>& points = Items();
    if (points.empty()) return -1;
    int low = 0;
    int high = Count() - 1;
    int probe = 0;
    while (low <= high) {
        probe = low + (high - low) / 2;
        if (pt.Equals(points[probe], tol)) return probe;
        // The halving follows the exact order although the match uses tol, so it can step past a
        // match. With (1.00, 9), (1.02, 0), (1.05, 0), pt (1.04, 9) and tol 0.1, it probes 1, then
        // 2, and ends; only the downward scan finds index 0.
        if (TPoint2DUtils::CompareByXY(pt, points[probe]) < 0)
            high = probe - 1;
        else
            low = probe + 1;
    }
    // The tolerance lets an equal point sit on either side of where the exact order put pt.
    for (int i = probe - 1; i >= 0 && !TMathUtils::FloatLess(points[i].X, pt.X, tol); --i)
        if (pt.Equals(points[i], tol)) return i;
    for (int i = probe + 1; i < Count() && !TMathUtils::FloatGreater(points[i].X, pt.X, tol); ++i)
        if (pt.Equals(points[i], tol)) return i;
    return -1;
}

int TVPoint2DList::FindMostValueId(std::uint8_t coordinate, bool isMax) const {
    int best = -1;
    double extreme = isMax ? -1.7e308 : 1.7e308;
    for (int i = 0; i < Count(); ++i) {
        const double value = TPoint2DUtils::GetCoor(Items()[i], coordinate);
        // The comparison is false for NaN as well as for ties, so a NaN value is passed over, and
        // a list with only NaN on this axis gives -1.
        if (isMax ? value > extreme : value < extreme) {
            extreme = value;
            best = i;
        }
    }
    return best;
}

}  // namespace vornalgo
