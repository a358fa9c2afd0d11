#include "vornalgo/algorithms/clipping/PathCleanup.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/algorithms/clipping/OutRec.h"
#include "vornalgo/algorithms/clipping/UnionRun.h"
#include "vornalgo/platform/IntArith.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

std::uint64_t Magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// The tolerance of both clean-ups: the square of the distance rounded to a whole number, ties to even.
double SquaredTolerance(double distance) { return RoundHalfEven(distance * distance); }

double SquaredDistance(const TIntPoint& pt1, const TIntPoint& pt2) {
    const double dx = static_cast<double>(CheckedSub(pt1.X, pt2.X));
    const double dy = static_cast<double>(CheckedSub(pt1.Y, pt2.Y));
    return dx * dx + dy * dy;
}

// Squared distance of pt from the infinite line through ln1 and ln2, or from ln1 when the two coincide.
// The line's coefficients are Doubles; products and sums in between are extended.
double DistanceFromLineSqrd(const TIntPoint& pt, const TIntPoint& ln1, const TIntPoint& ln2) {
    const long double a = static_cast<double>(CheckedSub(ln1.Y, ln2.Y));
    const long double b = static_cast<double>(CheckedSub(ln2.X, ln1.X));
    if (a == 0.0L && b == 0.0L) return SquaredDistance(pt, ln1);
    double c = static_cast<double>(a * static_cast<long double>(ln1.X) + b * static_cast<long double>(ln1.Y));
    c = static_cast<double>(a * static_cast<long double>(pt.X) + b * static_cast<long double>(pt.Y) - c);
    return static_cast<double>(static_cast<long double>(c) * c / (a * a + b * b));
}

bool PointsAreClose(const TIntPoint& pt1, const TIntPoint& pt2, double distSqrd) {
    return SquaredDistance(pt1, pt2) <= distSqrd;
}

// Measures the one of three points that lies between the other two along the dominant axis of pt1 - pt2,
// so that a spike (a point beyond both others) is caught as well.
bool SlopesNearCollinear(const TIntPoint& pt1, const TIntPoint& pt2, const TIntPoint& pt3, double distSqrd) {
    const bool byX = Magnitude(CheckedSub(pt1.X, pt2.X)) > Magnitude(CheckedSub(pt1.Y, pt2.Y));
    const std::int64_t c1 = byX ? pt1.X : pt1.Y;
    const std::int64_t c2 = byX ? pt2.X : pt2.Y;
    const std::int64_t c3 = byX ? pt3.X : pt3.Y;
    if ((c1 > c2) == (c1 < c3)) return DistanceFromLineSqrd(pt1, pt2, pt3) < distSqrd;
    if ((c2 > c1) == (c2 < c3)) return DistanceFromLineSqrd(pt2, pt1, pt3) < distSqrd;
    return DistanceFromLineSqrd(pt3, pt1, pt2) < distSqrd;
}

// Unlinks `op` from its ring and returns the point before it, which is to be examined again.
TOutPt* ExcludeOp(TOutPt* op) {
    TOutPt* prev = op->Prev;
    prev->Next = op->Next;
    op->Next->Prev = prev;
    prev->Idx = 0;
    return prev;
}

TPaths SimplifyPaths(const TPaths& polys, TPolyFillType fillType, const char* operation) {
    TClipper clipper(TInitOptions{ioStrictlySimple});
    const bool hasInput = clipper.AddPaths(polys, ptSubject, true);
    TPaths result;
    RunUnion(clipper, hasInput, fillType, result, operation);
    return result;
}

}  // namespace

TPaths SimplifyPolygon(const TPath& poly, TPolyFillType fillType) {
    return SimplifyPaths(TPaths{poly}, fillType, "SimplifyPolygon");
}

TPaths SimplifyPolygons(const TPaths& polys, TPolyFillType fillType) {
    return SimplifyPaths(polys, fillType, "SimplifyPolygons");
}

// The ring is one array of records, unlinked without being freed; Idx marks a vertex that passed every test
// since its neighbours last changed. Each step removes a vertex or marks one, so the walk ends.
TPath CleanPolygon(const TPath& poly, double distance) {
    const double distSqrd = SquaredTolerance(distance);
    const std::size_t count = poly.size();
    if (count == 0) return {};
    std::vector<TOutPt> ring(count);
    for (std::size_t i = 0; i < count; ++i) {
        ring[i].Pt = poly[i];
        ring[i].Next = &ring[(i + 1) % count];
        ring[i].Prev = &ring[(i + count - 1) % count];
    }
    std::size_t len = count;
    TOutPt* op = &ring[0];
    // The order of the tests keeps the collinearity test's lines proper: the previous point differs from the
    // current one and from the next one.
    while (op->Idx == 0 && op->Next != op->Prev) {
        if (PointsAreClose(op->Pt, op->Prev->Pt, distSqrd)) {
            op = ExcludeOp(op);
            --len;
        } else if (PointsAreClose(op->Prev->Pt, op->Next->Pt, distSqrd)) {
            ExcludeOp(op->Next);
            op = ExcludeOp(op);
            len -= 2;
        } else if (SlopesNearCollinear(op->Prev->Pt, op->Pt, op->Next->Pt, distSqrd)) {
            op = ExcludeOp(op);
            --len;
        } else {
            op->Idx = 1;
            op = op->Next;
        }
    }
    if (len < 3) return {};
    TPath result;
    result.reserve(len);
    for (std::size_t i = 0; i < len; ++i, op = op->Next) result.push_back(op->Pt);
    return result;
}

TPaths CleanPolygons(const TPaths& polys, double distance) {
    TPaths result;
    result.reserve(polys.size());
    for (const TPath& poly : polys) result.push_back(CleanPolygon(poly, distance));
    return result;
}

TPath CleanPolygonEx(const TPath& poly, double distance) {
    const double distSqrd = SquaredTolerance(distance);
    const std::size_t count = poly.size();
    std::vector<bool> keep(count, true);
    for (std::size_t i = 0; i < count;) {
        const std::size_t j = (i + 1) % count;
        const std::size_t k = (j + 1) % count;
        if (DistanceFromLineSqrd(poly[i], poly[j], poly[k]) < distSqrd) {
            keep[j] = false;
            i += 2;
        } else {
            ++i;
        }
    }
    TPath result;
    for (std::size_t i = 0; i < count; ++i) {
        if (keep[i]) result.push_back(poly[i]);
    }
    return result;
}

void FreePaths(TPaths& paths) {
    for (TPath& path : paths) TPath().swap(path);
}

void FreeAllPaths(TPaths& paths) {
    FreePaths(paths);
    TPaths().swap(paths);
}

}  // namespace vornalgo
