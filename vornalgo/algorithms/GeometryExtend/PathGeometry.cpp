// TPathUtils: integer vectors, measures, orientation, transforms and extreme points of single paths.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/clipping/Paths.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/IntArith.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

// Integer units per real unit wherever this code goes through Real or a polyline. At this scale a
// tolerance of 1000 integer units, as the default extreme-point searches use, is 0.01 real units.
constexpr double kRealScale = 100000.0;
constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();

TPoint2D Real(const TIntPoint& p) { return {static_cast<double>(p.X) / kRealScale, static_cast<double>(p.Y) / kRealScale}; }

/// The point turned by an angle whose cosine and sine are given, rounded.
TIntPoint Turned(const TIntPoint& v, double cosine, double sine) {
    // The products are formed in long double and narrowed once, just before rounding, so each
    // coordinate is rounded to an integer a single time. With cosine 0 and sine 1, (100, 0)
    // becomes (0, 100), a counter-clockwise quarter turn with Y up.
    const long double x = static_cast<long double>(v.X);
    const long double y = static_cast<long double>(v.Y);
    return {RoundToInt64(static_cast<double>(x * cosine - y * sine)), RoundToInt64(static_cast<double>(x * sine + y * cosine))};
}

/// One axis of a band search: which coordinate, and whether greater is better.
struct TCriterion {
    bool onX;
    bool greaterIsBetter;

    [[nodiscard]] std::int64_t Of(const TIntPoint& p) const { return onX ? p.X : p.Y; }
    [[nodiscard]] bool Better(const TIntPoint& p, const TIntPoint& than) const {
        // Strict in both directions, so a tie is not an improvement and the earlier point of the
        // path stays the winner.
        return greaterIsBetter ? Of(p) > Of(than) : Of(p) < Of(than);
    }
};

/// The band search: the best primary coordinate; a point within tol of the best on the primary axis replaces
/// it only by a strictly better secondary coordinate. `sentinel` is what an empty path gives.
TIntPoint BandSearch(const TPath& path, int& id, std::int64_t tol, TCriterion primary, TCriterion secondary, TIntPoint sentinel) {
    // The sentinel only has to lose on the primary axis: its primary coordinate is the worst value
    // for the criterion, so point 0 replaces it unless it holds that same extreme value. When
    // nothing replaces it, id is not written.
    TIntPoint best = sentinel;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const TIntPoint& p = path[i];
        // The band is measured from the current best, so it moves when a secondary win shifts the
        // primary coordinate. With least X, then greatest Y and tol 1000, the path (0, 0), (-500,
        // 0) keeps (0, 0): the second point is in the band and its Y is no better. A tol of 0
        // makes the band empty and leaves a plain primary search. The i > 0 test keeps the
        // sentinel from acting as a band centre, and the floating-point difference cannot overflow
        // as an integer one could.
        const bool inBand = i > 0 && std::fabs(static_cast<long double>(primary.Of(best)) - primary.Of(p)) < static_cast<long double>(tol);
        if (inBand ? secondary.Better(p, best) : primary.Better(p, best)) {
            best = p;
            id = static_cast<int>(i);
        }
    }
    return best;
}

/// A band search whose index the caller does not want.
TIntPoint WithoutId(TIntPoint (*search)(const TPath&, int&, std::int64_t), const TPath& path, std::int64_t tol) {
    // The pointer type of `search` is what selects the three-argument overload when an overloaded
    // name such as LeftTopPoint is passed in; changing that signature makes the calls below
    // ambiguous or invalid.
    int id = 0;
    return search(path, id, tol);
}

constexpr TCriterion kLeastX{true, false};
constexpr TCriterion kGreatestX{true, true};
constexpr TCriterion kLeastY{false, false};
constexpr TCriterion kGreatestY{false, true};

}  // namespace

// The order is end minus start: Sub((10, 10), (30, 5)) is (20, -5). CornerRadian, IsRectangle and
// the cutting code depend on that direction.
TIntPoint TPathUtils::Sub(const TIntPoint& a, const TIntPoint& b) { return {WrappingSub(b.X, a.X), WrappingSub(b.Y, a.Y)}; }

TIntPoint TPathUtils::PointMul(const TIntPoint& v, double k) {
    // Ties go to the even neighbour, so (5, 7) times 0.5 gives (2, 4) from 2.5 and 3.5. A product
    // beyond the 64-bit range throws in the rounding instead of wrapping.
    return {RoundToInt64(static_cast<double>(static_cast<long double>(v.X) * k)),
            RoundToInt64(static_cast<double>(static_cast<long double>(v.Y) * k))};
}

TIntPoint TPathUtils::Divide(const TIntPoint& v, double k) {
    // A k of 0 yields infinity, or NaN for a zero coordinate, and the rounding turns either into
    // EConvertError, so no separate check is made here.
    return {RoundToInt64(static_cast<double>(static_cast<long double>(v.X) / k)),
            RoundToInt64(static_cast<double>(static_cast<long double>(v.Y) / k))};
}

// The least 64-bit value has no positive counterpart and wraps to itself.
TIntPoint TPathUtils::Negative(const TIntPoint& v) { return {WrappingNeg(v.X), WrappingNeg(v.Y)}; }

TIntPoint TPathUtils::Rotate(const TIntPoint& v, double angle) { return Turned(v, std::cos(angle), std::sin(angle)); }

TIntPoint TPathUtils::Strech(const TIntPoint& v, double length) {
    // The zero vector has no direction and a magnitude of 0, so it must leave before the division.
    if (v.X == 0 && v.Y == 0) return v;
    const long double magnitude = v.DistanceTo(TIntPoint{0, 0});
    // Multiplying before dividing keeps the ratio unrounded until the end: (3, 4) stretched to 10
    // is (30 / 5, 40 / 5) = (6, 8). A negative length turns the vector round.
    return {RoundToInt64(static_cast<double>(v.X * static_cast<long double>(length) / magnitude)),
            RoundToInt64(static_cast<double>(v.Y * static_cast<long double>(length) / magnitude))};
}

bool TPathUtils::SameVector(const TIntPoint& vecA, const TIntPoint& vecB) {
    const double dot = static_cast<double>(vecA.X) * static_cast<double>(vecB.X) + static_cast<double>(vecA.Y) * static_cast<double>(vecB.Y);
    // Perpendicular vectors fail here just as zero vectors do, so a caller has to rule both out
    // first; CutByPath does so through the dot product test in RunsAlongChord.
    if (dot == 0.0) FailAssertion("Zero Vector or Zero Dot!", __FILE__, __LINE__);
    return dot > 0.0;
}

// The receiver is the target vector and the argument the reference, so swapping them would give
// the complementary angle, 2 pi minus the result, for vectors in different directions.
double TPathUtils::Angle(const TIntPoint& vec1, const TIntPoint& vec2) { return Real(vec2).AngleFrom(Real(vec1)); }

TIntRect TPathUtils::IntBoundbox(const TPath& path) {
    TIntRect box;
    if (path.empty()) return box;
    // Seeding from the first point, not from zero, keeps the origin out of the box. It also makes
    // Left <= Right and Top <= Bottom from the start, which is why the else-if branches below are
    // enough: a point under the minimum cannot also be over the maximum.
    box.Left = box.Right = path.front().X;
    box.Top = box.Bottom = path.front().Y;
    for (const TIntPoint& p : path) {
        if (p.X < box.Left)
            box.Left = p.X;
        else if (p.X > box.Right)
            box.Right = p.X;
        if (p.Y < box.Top)
            box.Top = p.Y;
        else if (p.Y > box.Bottom)
            box.Bottom = p.Y;
    }
    return box;
}

// Sum of X_i * (Y_next - Y_prev): the differences are exact, each product is formed in extended precision.
double TPathUtils::Area(const TPath& path, bool isPositive) {
    const std::size_t n = path.size();
    // Fewer than three points enclose nothing.
    if (n < 3) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const TIntPoint& prev = path[i == 0 ? n - 1 : i - 1];
        const TIntPoint& next = path[i == n - 1 ? 0 : i + 1];
        const long double dy = static_cast<long double>(next.Y) - static_cast<long double>(prev.Y);
        // For the counter-clockwise square (0, 0), (10, 0), (10, 10), (0, 10) the terms are 0,
        // 100, 100 and 0, so the halved sum is 100; reversed, it is -100. A repeated closing point
        // splits the first vertex's term in two, X0 * (Y1 - Y0) and X0 * (Y0 - Ylast), which add
        // up to the original one.
        sum += static_cast<double>(static_cast<long double>(path[i].X) * dy);
    }
    const double area = sum / 2.0;
    return isPositive ? std::fabs(area) : area;
}

double TPathUtils::Area(const TPaths& paths, int areaType) {
    double sum = 0.0;
    // With an outline of 100 and an opposite hole of -20, types 0 and 1 give 80 and any other type
    // gives 120. For the same paths reversed, type 0 gives -80 and type 1 still 80.
    for (const TPath& path : paths) sum += areaType == 0 || areaType == 1 ? Area(path, false) : Area(path, true);
    return areaType == 1 ? std::fabs(sum) : sum;
}

double TPathUtils::Perimeter(const TPath& path) {
    if (path.empty()) return 0.0;
    double length = 0.0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) length += path[i].DistanceTo(path[i + 1]);
    // The closing side is added unconditionally: it is 0 for a path that already repeats its first
    // point, while two points 10 apart give 20, there and back.
    return length + path.back().DistanceTo(path.front());
}

// Orientation holds for a non-negative area, so a path without area counts as counter-clockwise.
bool TPathUtils::GetIsClockwise(const TPath& path) { return !Orientation(path); }

void TPathUtils::SetIsClockwise(TPath& path, bool isClockwise) {
    // Reversal cannot change the sign of a zero area, so asking for clockwise on such a path
    // reverses its points on each call.
    if (GetIsClockwise(path) != isClockwise) Reverse(path);
}

void TPathUtils::SetIsClockwise(TPaths& paths, bool isClockwise, bool isAllSame) {
    if (paths.empty()) return;
    if (isAllSame) {
        for (TPath& path : paths) SetIsClockwise(path, isClockwise);
    } else if (GetIsClockwise(paths.front()) != isClockwise) {
        // Reversing the whole set keeps holes opposite to their outline, which setting each path
        // separately would destroy.
        Reverse(paths);
    }
}

void TPathUtils::Negative(TPath& path) {
    // Negating both coordinates is a half turn about the origin, so the path keeps its
    // orientation.
    for (TIntPoint& p : path) p = Negative(p);
}

void TPathUtils::Negative(TPaths& paths) {
    for (TPath& path : paths) Negative(path);
}

void TPathUtils::Rotate(TPath& path, double radian) {
    // The cosine and sine are computed once per path. The points are rounded after turning, so
    // many small rotations in a row drift where one rotation by the total angle would not.
    const double cosine = std::cos(radian);
    const double sine = std::sin(radian);
    for (TIntPoint& p : path) p = Turned(p, cosine, sine);
}

void TPathUtils::Rotate(TPaths& paths, double radian) {
    for (TPath& path : paths) Rotate(path, radian);
}

void TPathUtils::Translate(TPath& path, const TPointL2D& transVec) {
    // Whole-number offsets need no rounding, so translating back by the opposite vector restores
    // the path exactly.
    for (TIntPoint& p : path) p = {WrappingAdd(p.X, transVec.X), WrappingAdd(p.Y, transVec.Y)};
}

void TPathUtils::Translate(TPaths& paths, const TPointL2D& transVec) {
    for (TPath& path : paths) Translate(path, transVec);
}

void TPathUtils::Zoom(TPath& path, double rate) {
    for (TIntPoint& p : path) p = PointMul(p, rate);
}

void TPathUtils::Zoom(TPaths& paths, double rate) {
    for (TPath& path : paths) Zoom(path, rate);
}

void TPathUtils::CollinearSmooth(TPath& path) {
    // The smoothing works on a real-valued copy and the path is then rebuilt from it, so indexes
    // and parameters taken before the call no longer fit. Both conversions must use the same scale
    // or the path would change size.
    std::unique_ptr<TVPolyline2D> polyline = CreatePolyline(path, kRealScale);
    polyline->CollinearSmooth(1e-6);
    path = CreatePath(*polyline, kRealScale);
}

void TPathUtils::CollinearSmooth(TPaths& paths) {
    for (TPath& path : paths) CollinearSmooth(path);
}

double TPathUtils::CornerRadian(const TPath& path, int id) {
    const auto n = static_cast<int>(path.size());
    // This comes before the index check, so a path of fewer than two points gives pi for any id,
    // even one out of range.
    if (n < 2) return std::numbers::pi;
    if (id < 0 || id >= n) throw ERangeError("[Error] TPathUtils.CornerRadian: 下标越界");
    const bool closed = path.front() == path.back();
    int prev = 0;
    int next = 0;
    if (!closed) {
        prev = TMathUtils::CycInc(id, -1, n);
        next = TMathUtils::CycInc(id, 1, n);
    } else if (id > 0 && id < n - 1) {
        prev = id - 1;
        next = id + 1;
    } else {
        // Vertex 0 and vertex n - 1 are the same point here. For n = 5 both take neighbours 3 and
        // 1; a plain cyclic step from 0 would land on 4, the same place, and give a zero vector.
        prev = std::max(n - 2, 0);
        next = std::min(1, n - 1);
    }
    const TIntPoint& at = path[static_cast<std::size_t>(id)];
    // The result depends on orientation: a square's corner gives 3 pi / 2 when the path runs
    // counter-clockwise and pi / 2 when it runs clockwise.
    return Angle(Sub(at, path[static_cast<std::size_t>(prev)]), Sub(at, path[static_cast<std::size_t>(next)]));
}

bool TPathUtils::IsRectangle(const TPath& path) {
    if (path.size() != 4 && !(path.size() == 5 && path[4] == path[0])) return false;
    auto edge = [&](std::size_t from, std::size_t to) { return Sub(path[from], path[to]); };
    auto dot = [](const TIntPoint& a, const TIntPoint& b) { return WrappingAdd(WrappingMul(a.X, b.X), WrappingMul(a.Y, b.Y)); };
    const TIntPoint e1 = edge(0, 1), e2 = edge(1, 2), e3 = edge(2, 3), e4 = edge(3, 0);
    // The test is exact, with no tolerance. (0, 0), (10, 0), (10, 5), (0, 5) passes; moving the
    // third point to (11, 5) makes e2 = (1, 5) and e1.e2 = 10, which fails. Three right angles
    // between non-zero sides settle the fourth, so e4 with e1 is not tested.
    return dot(e1, e2) == 0 && dot(e2, e3) == 0 && dot(e3, e4) == 0;
}

// In these seven searches the first word of the name is the primary axis and the second the
// tie-break, so the word order matters: for (0, 0), (5000, 9000) with the default tolerances,
// LeftTopPoint gives (0, 0) and TopLeftPoint gives (5000, 9000).
TIntPoint TPathUtils::LeftTopPoint(const TPath& path, int& id, std::int64_t tol) { return BandSearch(path, id, tol, kLeastX, kGreatestY, {kMost, kLeast}); }
TIntPoint TPathUtils::RightBottomPoint(const TPath& path, int& id, std::int64_t tol) { return BandSearch(path, id, tol, kGreatestX, kLeastY, {kLeast, kMost}); }
TIntPoint TPathUtils::RightTopPoint(const TPath& path, int& id, std::int64_t tol) { return BandSearch(path, id, tol, kGreatestX, kGreatestY, {kLeast, kMost}); }
TIntPoint TPathUtils::BottomLeftPoint(const TPath& path, int& id, std::int64_t tol) { return BandSearch(path, id, tol, kLeastY, kLeastX, {kMost, kMost}); }
TIntPoint TPathUtils::BottomRightPoint(const TPath& path, int& id, std::int64_t tol) { return BandSearch(path, id, tol, kLeastY, kGreatestX, {kLeast, kMost}); }
TIntPoint TPathUtils::TopLeftPoint(const TPath& path, int& id, std::int64_t tol) { return BandSearch(path, id, tol, kGreatestY, kLeastX, {kMost, kLeast}); }
TIntPoint TPathUtils::TopRightPoint(const TPath& path, int& id, std::int64_t tol) { return BandSearch(path, id, tol, kGreatestY, kGreatestX, {kLeast, kLeast}); }

TIntPoint TPathUtils::LeftTopPoint(const TPath& path) { return WithoutId(&TPathUtils::LeftTopPoint, path, 1000); }
TIntPoint TPathUtils::RightBottomPoint(const TPath& path) { return WithoutId(&TPathUtils::RightBottomPoint, path, 1000); }
TIntPoint TPathUtils::RightTopPoint(const TPath& path) { return WithoutId(&TPathUtils::RightTopPoint, path, 1000); }
TIntPoint TPathUtils::BottomLeftPoint(const TPath& path) { return WithoutId(&TPathUtils::BottomLeftPoint, path, 100); }
TIntPoint TPathUtils::BottomRightPoint(const TPath& path) { return WithoutId(&TPathUtils::BottomRightPoint, path, 100); }
TIntPoint TPathUtils::TopLeftPoint(const TPath& path) { return WithoutId(&TPathUtils::TopLeftPoint, path, 100); }
TIntPoint TPathUtils::TopRightPoint(const TPath& path) { return WithoutId(&TPathUtils::TopRightPoint, path, 1000); }

TIntPoint TPathUtils::LeftTopPoint(const TPath& path, int& id) {
    // This anchor is kept apart from `current` because the final decision measures the whole climb
    // from it. For an empty path it is the sentinel, the loop does nothing, and the sentinel is
    // returned with id unchanged.
    const TIntPoint best = LeftTopPoint(path, id, 300);
    TIntPoint current = best;
    int currentId = id;
    // The window follows the point as it climbs.
    for (std::size_t i = 0; i < path.size(); ++i) {
        const TIntPoint& p = path[i];
        // The 10000 limit is taken from the moving point, so several steps can carry it further
        // aside than that in total; the slope test after the loop bounds the sum.
        if (std::fabs(static_cast<long double>(current.X) - p.X) < 10000.0L && p.Y > current.Y) {
            current = p;
            currentId = static_cast<int>(i);
        }
    }
    const double dx = std::fabs(static_cast<double>(current.X) - static_cast<double>(best.X));
    const double dy = std::fabs(static_cast<double>(current.Y) - static_cast<double>(best.Y));
    // From an anchor at (0, 0), a point at (9000, 120000) is accepted, since 12000 > 9000. One at
    // (9000, 80000) is not high enough, so the anchor and its id stand.
    if (dy > 100000.0 && dy / 10.0 > dx) {
        id = currentId;
        return current;
    }
    return best;
}

TIntPoint TPathUtils::LeftBottomPoint(const TPath& path, std::int64_t tol) {
    if (path.empty()) throw ERangeError("[Error] TPathUtils.LeftBottomPoint: 下标越界");
    TIntPoint best = path.front();
    for (std::size_t i = 1; i < path.size(); ++i) {
        const TIntPoint& p = path[i];
        const long double dx = static_cast<long double>(p.X) - static_cast<long double>(best.X);
        // The band includes its edge, unlike the one in BandSearch. With tol 10 and a best of (0,
        // 0), (-10, 0) changes nothing, (-10, -1) wins on Y, and (-11, 50) wins on X alone.
        if (dx < -static_cast<long double>(tol) || (std::fabs(dx) <= static_cast<long double>(tol) && p.Y < best.Y)) best = p;
    }
    return best;
}

}  // namespace vornalgo
