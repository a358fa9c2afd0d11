#include "vornalgo/algorithms/GeometryExtend/MChain.h"

#include <algorithm>

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/algorithms/TaloType/values/ShapeRelation.h"
#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {

namespace {

constexpr double kTol = 1e-6;

int Cmp(double a, double b) { return CompareValue(a, b, kTol); }

/// The X of segment s1-s2 at height y. A segment level within the line's tolerance has no such X there;
/// then it is interpolated directly, or taken as s2.X for a segment that is exactly level.
double XAtHeight(const TPoint2D& s1, const TPoint2D& s2, double y) {
    double x = 0.0;
    double t = 0.0;
    if (TVLine2D(s1, s2).CalculateX(y, x, t)) return x;
    const double dy = s2.Y - s1.Y;
    return dy != 0.0 ? s1.X + (s2.X - s1.X) * ((y - s1.Y) / dy) : s2.X;
}

/// The merge walk of IsOverlap over chains a (this) and b, with their cursors and the side flag: True while
/// chain a lies left of chain b.
class TOverlapWalk {
public:
    TOverlapWalk(const TMChain& a, const TMChain& b) : FA(a), FB(b) {}

    bool Run() {
        if (FA.IsEmpty() || FB.IsEmpty()) return false;
        if (TMathUtils::FloatLess(FA.Last().Y, FB.First().Y, kTol) || TMathUtils::FloatGreater(FA.First().Y, FB.Last().Y, kTol))
            return false;
        if (Start()) return true;
        const bool side = FSide;
        while (FCursorA != FA.Count() - 1 && FCursorB != FB.Count() - 1) {
            const double d = FA[FCursorA + 1].Y - FB[FCursorB + 1].Y;
            bool hit = false;
            // On a tie A advances first, unless its current segment is level or is its last one.
            const bool advanceA = TMathUtils::FloatLess(d, 0.0, kTol) ||
                                  (TMathUtils::FloatLessEquals(d, 0.0, kTol) && FCursorA < FA.Count() - 2 &&
                                   TMathUtils::FloatGreater(FA[FCursorA + 1].Y - FA[FCursorA].Y, 0.0, kTol));
            if (advanceA) {
                ++FCursorA;
                hit = PointOfAAgainstB(FCursorB, FCursorB + 1);
            } else {
                ++FCursorB;
                hit = PointOfBAgainstA(FCursorA, FCursorA + 1);
            }
            if (hit || FSide != side) return true;
        }
        if (FCursorB != FB.Count() - 1) return false;
        // B is exhausted: the rest of A at B's last height is tested against B's last segment.
        const int lastFrom = std::max(FCursorB - 1, 0);
        while (FCursorA != FA.Count() - 1 && TMathUtils::FloatLessEquals(FA[FCursorA + 1].Y, FB[FCursorB].Y, kTol)) {
            ++FCursorA;
            if (PointOfAAgainstB(lastFrom, FCursorB) || FSide != side) return true;
        }
        return false;
    }

private:
    /// Places the cursors where the two chains first share a height and sets the side; True on a hit there.
    bool Start() {
        const double d = FA.First().Y - FB.First().Y;
        if (TMathUtils::FloatEquals(d, 0.0, kTol)) return SameHeight();
        if (d < 0.0) {
            const int i = FirstAtOrAbove(FA, FB[0].Y);
            FCursorA = i - 1;
            return PointOfBAgainstA(FCursorA, i);
        }
        const int i = FirstAtOrAbove(FB, FA[0].Y);
        FCursorB = i - 1;
        return PointOfAAgainstB(FCursorB, i);
    }

    /// The first index from 1 whose point is not below y; the Y ranges overlap, so there is one.
    static int FirstAtOrAbove(const TMChain& chain, double y) {
        for (int i = 1; i < chain.Count(); ++i)
            if (TMathUtils::FloatGreaterEquals(chain[i].Y, y, kTol)) return i;
        return chain.Count() - 1;
    }

    /// Both current points at one height: each chain's level run from its cursor, the side from the runs' left
    /// ends, the cursors to the runs' ends; a hit when the runs' X ranges meet.
    bool SameHeight() {
        const int endA = RunEnd(FA, FCursorA);
        const int endB = RunEnd(FB, FCursorB);
        const double minA = std::min(FA[FCursorA].X, FA[endA].X);
        const double maxA = std::max(FA[FCursorA].X, FA[endA].X);
        const double minB = std::min(FB[FCursorB].X, FB[endB].X);
        const double maxB = std::max(FB[FCursorB].X, FB[endB].X);
        FSide = Cmp(minA, minB) < 0;
        FCursorA = endA;
        FCursorB = endB;
        return TShapeRelationUtils::CalcRegionRelation(minA, maxA, minB, maxB, kTol) != rgDeviate;
    }

    /// The last point of the level run that starts at `from`, before the first point of another height; the
    /// run is the single point `from` when no point of another height follows.
    static int RunEnd(const TMChain& chain, int from) {
        for (int i = from + 1; i < chain.Count(); ++i)
            if (!TMathUtils::FloatEquals(chain[from].Y, chain[i].Y, kTol)) return i - 1;
        return from;
    }

    bool PointOfAAgainstB(int s1, int s2) { return PointAgainstSegment(true, s1, s2); }
    bool PointOfBAgainstA(int s1, int s2) { return PointAgainstSegment(false, s1, s2); }

    /// The current point of one chain (A when pointOfA) against the other chain's segment s1..s2: a hit when
    /// it lies on the segment; otherwise the side is set (A lies left of B).
    bool PointAgainstSegment(bool pointOfA, int s1, int s2) {
        const TPoint2D& p = pointOfA ? FA[FCursorA] : FB[FCursorB];
        const TMChain& other = pointOfA ? FB : FA;
        const TPoint2D& seg1 = other[s1];
        const TPoint2D& seg2 = other[s2];
        // For a point of A, A is left when the point is; for a point of B, when the segment is.
        auto aIsLeft = [pointOfA](double pointX, double segmentX) {
            return pointOfA ? Cmp(pointX, segmentX) < 0 : Cmp(segmentX, pointX) < 0;
        };
        if (Cmp(p.X, std::min(seg1.X, seg2.X)) < 0) return FSide = pointOfA, false;
        if (Cmp(p.X, std::max(seg1.X, seg2.X)) > 0) return FSide = !pointOfA, false;
        if (TMathUtils::FloatEquals(seg1.Y, p.Y, kTol)) {
            if (SameHeight()) return true;
            FSide = aIsLeft(p.X, seg1.X);
            return false;
        }
        const double x = XAtHeight(seg1, seg2, p.Y);
        if (TMathUtils::FloatEquals(x, p.X, kTol)) return true;
        FSide = aIsLeft(p.X, x);
        return false;
    }

    const TMChain& FA;
    const TMChain& FB;
    int FCursorA = 0;
    int FCursorB = 0;
    bool FSide = false;
};

}  // namespace

std::unique_ptr<TVPoint2DList> TMChain::New() const { return std::make_unique<TMChain>(); }

std::unique_ptr<IVGeometry2D> TMChain::Clone() const {
    auto copy = std::make_unique<TMChain>();
    copy->SetCapacity(Count());
    for (const TPoint2D& point : *this) copy->Add(point);
    copy->FPositive = FPositive;
    return copy;
}

void TMChain::Widen(double x) {
    if (Count() == 1) {
        FLeft = FRight = x;
    } else {
        FLeft = std::min(FLeft, x);
        FRight = std::max(FRight, x);
    }
}

int TMChain::Add(const TPoint2D& point) {
    const int index = TVPolyline2D::Add(point);
    Widen(point.X);
    return index;
}

void TMChain::Insert(int index, const TPoint2D& point) {
    TVPolyline2D::Insert(index, point);
    Widen(point.X);
}

void TMChain::ResetBound() {
    if (IsEmpty()) {
        FLeft = FRight = 0.0;
        return;
    }
    FLeft = 1.7e308;
    FRight = -1.7e308;
    for (const TPoint2D& point : *this) {
        FLeft = std::min(FLeft, point.X);
        FRight = std::max(FRight, point.X);
    }
}

TVRect2D TMChain::BoundBox() const {
    TVRect2D box;
    box.Top = std::max(First().Y, Last().Y);
    box.Bottom = std::min(First().Y, Last().Y);
    box.Left = std::min(FLeft, FRight);
    box.Right = std::max(FLeft, FRight);
    return box;
}

void TMChain::Translate(const TPoint2D& vector) {
    TVPolyline2D::Translate(vector);
    FLeft += vector.X;
    FRight += vector.X;
}

// The points rise in Y, but a level run may run either way in X (a falling chain is stored reversed), so the
// search goes by Y alone and the walks below settle the run; a point at the top height lies after the chain
// only beyond the whole top run.
std::pair<int, int> TMChain::GetRangeIdsByPt(const TPoint2D& pt) const {
    const auto& points = Items();
    const int count = Count();
    const int index = static_cast<int>(
        std::lower_bound(points.begin(), points.end(), pt, [](const TPoint2D& a, const TPoint2D& b) { return a.Y < b.Y; }) -
        points.begin());
    if (index >= count || AfterTopRun(pt)) return {-1, -1};
    if (index == 0 && Cmp(points[0].Y, pt.Y) > 0) return {-1, -1};
    int low = index;
    while (low > 0 && Cmp(points[low].Y, pt.Y) >= 0) --low;
    if (low < count - 1 && Cmp(points[low].Y, pt.Y) < 0 && Cmp(points[low + 1].Y, pt.Y) == 0) ++low;
    int high = index;
    while (high < count - 1 && Cmp(points[high].Y, pt.Y) <= 0) ++high;
    if (high > 0 && Cmp(points[high].Y, pt.Y) > 0 && Cmp(points[high - 1].Y, pt.Y) == 0) --high;
    return {low, high};
}

bool TMChain::AfterTopRun(const TPoint2D& pt) const {
    const double top = Last().Y;
    if (pt.Y != top) return false;
    double maxX = Last().X;
    for (int i = Count() - 2; i >= 0 && (*this)[i].Y == top; --i) maxX = std::max(maxX, (*this)[i].X);
    return pt.X > maxX;
}

bool TMChain::IsOverlap(const TMChain& chain) const { return TOverlapWalk(*this, chain).Run(); }

}  // namespace vornalgo
