// TPathUtils: point relations, parameters, nearness and overlap pieces on integer paths.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/algorithms/clipping/Paths.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/MergeSort.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

// Tolerances below are mostly in real units at this scale, so 1e-6 on a coordinate is a tenth of
// an integer unit.
constexpr double kRealScale = 100000.0;

TPoint2D Real(const TIntPoint& p) { return {static_cast<double>(p.X) / kRealScale, static_cast<double>(p.Y) / kRealScale}; }
TPoint2D Real(const TPathUtils::TTempRec& p) { return {static_cast<double>(p.X) / kRealScale, static_cast<double>(p.Y) / kRealScale}; }

/// The crossing walk of RelationWithPoint over one ring, toggling `inside`; True when pt lies on the ring.
bool CrossRing(const TPath& path, const TIntPoint& pt, bool& inside) {
    // `inside` is flipped, not set: the caller starts it at false and may pass the same flag
    // through several rings to get one parity over all of them. After a True return its value is
    // meaningless.
    const std::size_t n = path.size();
    if (n == 0) return false;
    std::size_t j = n - 1;
    // A vertex exactly at pt's height counts as not above. A ring passing through that height at a
    // vertex is therefore crossed once, a peak touching it from below gives no crossing, and a
    // valley touching it from above gives two that cancel.
    bool above = path[n - 1].Y > pt.Y;
    for (std::size_t i = 0; i < n; j = i++) {
        const TIntPoint& a = path[j];
        const TIntPoint& b = path[i];
        if (b.Y == pt.Y && a.Y == pt.Y) {
            if (std::min(a.X, b.X) <= pt.X && pt.X <= std::max(a.X, b.X)) return true;
            // Skipping the update of `above` is right here: both ends are at pt's height, so the
            // flag is already false and stays valid for the next edge.
            continue;
        }
        if (b == pt) return true;
        const bool current = b.Y > pt.Y;
        if (current != above) {
            // The edge crosses pt's height, so it is not level and its X there is defined.
            double x = 0.0;
            double t = 0.0;
            (void)TVLine2D(Real(a), Real(b)).CalculateX(static_cast<double>(pt.Y) / kRealScale, x, t);
            // A result of 0 puts pt on the edge, and 1 means the crossing lies to the right of pt.
            // Crossings to the left are ignored, so the parity counts one ray.
            const int side = CompareValue(x, static_cast<double>(pt.X) / kRealScale, 1e-6);
            if (side == 0) return true;
            if (side == 1) inside = !inside;
        }
        above = current;
    }
    return false;
}

/// The edge A-B runs along the chord C0-C1 of the cutter within tol (real units).
bool RunsAlongChord(const TIntPoint& a, const TIntPoint& b, const TIntPoint& c0, const TIntPoint& c1, double tol) {
    const TPoint2D chord = Real(c1) - Real(c0);
    const TPoint2D side = Real(b) - Real(a);
    // Rejects an edge nearly perpendicular to the chord, and an edge or chord of no length.
    // OverlapPiece relies on this, because SameVector fails its assertion on a zero dot product.
    if (fEqual(side.DotMul(chord), 0.0, 1e-4)) return false;
    // The chord's line as la * x + lb * y = lc, which both of its ends satisfy. Dividing by the
    // length times the scale turns the integer result into a signed distance in real units: for a
    // chord from (0, 0) to (100000, 0), a point with Y = 200 is 0.002 away.
    const double la = static_cast<double>(c0.Y) - static_cast<double>(c1.Y);
    const double lb = static_cast<double>(c1.X) - static_cast<double>(c0.X);
    const double lc = la * static_cast<double>(c0.X) + lb * static_cast<double>(c0.Y);
    const double length = std::sqrt(la * la + lb * lb) * kRealScale;
    if (length < 1e-14) return (c0.DistanceTo(a) + c1.DistanceTo(b)) / kRealScale < tol;
    const double da = (la * static_cast<double>(a.X) + lb * static_cast<double>(a.Y) - lc) / length;
    const double db = (la * static_cast<double>(b.X) + lb * static_cast<double>(b.Y) - lc) / length;
    // The start of the edge has to be within tol by itself; the tests after this one differ in how
    // much they allow its end.
    if (std::fabs(da) > tol) return false;
    // Almost equal signed offsets mean a nearly parallel edge, so the larger offset alone decides.
    if (SameValue(da, db, tol / 20.0)) return std::max(std::fabs(da), std::fabs(db)) < tol;
    if (std::fabs(da) + std::fabs(db) < tol) return true;
    const double sine = std::fabs(side.CrossMul(chord)) / (side.Mag() * chord.Mag());
    // A long edge may drift further when its angle is small. With tol 0.01, offsets of 0.005 and
    // 0.5 over an edge of length 50 give a sine of about 0.0099, under 0.02, so the edge is
    // accepted.
    return std::max(std::fabs(da), std::fabs(db)) < 1.0 && sine < 0.02;
}

/// The part of the cutter that overlaps the edge A-B, by sorting both along the cutter's chord: the piece
/// runs from the second tagged point to the third; empty when the second closes what the first opened.
TPath OverlapPiece(const TIntPoint& a, const TIntPoint& b, const TPath& cutter) {
    using TTempRec = TPathUtils::TTempRec;
    std::vector<TTempRec> points;
    points.reserve(cutter.size() + 2);
    for (std::size_t i = 0; i < cutter.size(); ++i) {
        // Negative tags open an interval and positive ones close it; 1 marks the cutter's ends, 2
        // the edge's, and 0 the cutter's inner points.
        const std::int64_t tag = i == 0 ? -1 : i + 1 == cutter.size() ? 1 : 0;
        points.push_back({cutter[i].X, cutter[i].Y, tag});
    }
    // An edge running against the chord gets its tags swapped, so that in chord order its opening
    // end still carries -2.
    const std::int64_t startTag = TPathUtils::SameVector(TPathUtils::Sub(a, b), TPathUtils::Sub(cutter.front(), cutter.back())) ? -2 : 2;
    points.push_back({a.X, a.Y, startTag});
    points.push_back({b.X, b.Y, -startTag});
    // The cutter's ends are read by position, so this must come before the sort. The comparer
    // holds copies of them, and reordering the vector does not disturb it.
    const TPathUtils::TParamComparer comparer(points.front(), points[cutter.size() - 1]);
    // Stability keeps inner cutter points that project to the same place in their original order.
    StableSort(points, [&comparer](const TTempRec& l, const TTempRec& r) { return comparer.Compare(l, r) < 0; });
    TPath piece;
    int tagged = 0;
    std::int64_t firstTag = 0;
    for (const TTempRec& p : points) {
        if (p.Idx != 0) {
            ++tagged;
            if (tagged == 1) {
                firstTag = p.Idx;
                continue;
            }
            // Equal magnitudes mean one interval closed before the other opened, so the two are
            // disjoint. With the cutter over 0 to 10 and the edge over 4 to 15 the tags come as
            // -1, -2, 1, 2, and the piece runs from 4 to 10 with the inner cutter points between.
            // Intervals that merely touch give two points at one place, since opening tags sort
            // before closing ones.
            if (tagged == 2 && std::llabs(p.Idx) == std::llabs(firstTag)) return {};
            piece.push_back({p.X, p.Y});
            if (tagged == 3) break;
        } else if (tagged == 2) {
            piece.push_back({p.X, p.Y});
        }
    }
    return piece;
}

/// The parameter of a segment that carries pt within tol with a projection in [0, 1] (within 1e-6): the first
/// such segment in path order, or with `nearest` the one nearest to pt (the first of equally near ones).
bool FindParam(const TPath& path, const TIntPoint& pt, double& param, double tol, bool nearest) {
    if (path.empty()) return false;
    if (path.size() == 1) {
        // A single point has no segment to project on, so it must match exactly and tol plays no
        // part.
        if (path.front() != pt) return false;
        param = 0.0;
        return true;
    }
    const TPoint2D p = Real(pt);
    double best = 1.7e308;
    bool found = false;
    // The closing segment is not searched, although PointByParam accepts parameters on it.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const TVLine2D segment(Real(path[i]), Real(path[i + 1]));
        if (!segment.IsPointOnSegLine(p, tol)) continue;
        const double t = segment.CalcParamByPointProjection(p);
        if (!TMathUtils::IsInFloatRange(t, 0.0, 1.0, true, true, 1e-6)) continue;
        const double distance = nearest ? segment.SegmentDistanceTo(p) : 0.0;
        // Using >= keeps the earlier of two equally near segments. `found` makes the first
        // candidate count whatever its distance.
        if (found && distance >= best) continue;
        best = distance;
        // On (0, 0), (100000, 0), (100000, 100000), the point (100000, 50000) with a small tol
        // gives 1 + 0.5 = 1.5. The fraction may overshoot 0 or 1 by up to 1e-6, which PointByParam
        // tolerates.
        param = static_cast<double>(i) + t;
        found = true;
        if (!nearest) break;
    }
    return found;
}

}  // namespace

int TPathUtils::TParamComparer::Compare(const TTempRec& left, const TTempRec& right) const {
    const TVLine2D chord(Real(FSt), Real(FEnd));
    // Positions are fractions of the chord, so the 1e-6 is relative to its length. Within it the
    // tags decide, running from -2 to 2, an order OverlapPiece depends on when ends coincide.
    const int byPosition = CompareValue(chord.CalcParamByPointProjection(Real(left)), chord.CalcParamByPointProjection(Real(right)), 1e-6);
    if (byPosition != 0) return byPosition;
    return left.Idx < right.Idx ? -1 : left.Idx > right.Idx ? 1 : 0;
}

int TPathUtils::PointInRect(const TIntPoint& pt, const TIntRect& rect) {
    // The strict test has to come first, since the inclusive one below also holds for inner
    // points. With Bottom greater than Top neither can hold and the result is 0.
    if (rect.Left < pt.X && pt.X < rect.Right && rect.Bottom < pt.Y && pt.Y < rect.Top) return 1;
    if (rect.Left <= pt.X && pt.X <= rect.Right && rect.Bottom <= pt.Y && pt.Y <= rect.Top) return -1;
    return 0;
}

int TPathUtils::PointInPolygon(const TIntPoint& pt, const TPath& poly, const TIntRect& rect) {
    // A box with Top as its least Y, as IntBoundbox makes it, is not solid unless flat; the
    // rejection is then skipped and the full polygon test decides, so the box affects speed and
    // not the answer.
    const bool boxIsSolid = rect.Left <= rect.Right && rect.Bottom <= rect.Top;
    if (boxIsSolid && PointInRect(pt, rect) == 0) return 0;
    // The qualified name reaches the free function; unqualified, the lookup would stop at the
    // class's own overloads, which take a rectangle.
    return vornalgo::PointInPolygon(pt, poly);
}

int TPathUtils::PointInPolygons(const TIntPoint& pt, const TPaths& poly, int& outline) {
    if (poly.empty()) return 0;
    outline = vornalgo::PointInPolygon(pt, poly.front());
    // Outside or on the outline, the holes cannot matter, so the outline's code is the answer.
    if (outline <= 0) return outline;
    for (std::size_t i = 1; i < poly.size(); ++i) {
        const int hole = vornalgo::PointInPolygon(pt, poly[i]);
        // -2 keeps a hole's boundary distinguishable from the outline's -1. The first hole that
        // holds or touches pt decides, and later ones are not tested.
        if (hole == -1) return -2;
        if (hole == 1) return 0;
    }
    return 1;
}

int TPathUtils::PointInPolygons(const TIntPoint& pt, const TPaths& poly) {
    int outline = 0;
    return PointInPolygons(pt, poly, outline);
}

int TPathUtils::PointInPolygons(const TIntPoint& pt, const TPaths& poly, const TList<TIntRect>& rects, int& outline) {
    if (poly.empty()) return 0;
    // `rects` runs parallel to `poly`, so it needs an entry for each path in the same order. The
    // unqualified call picks the member with the rectangle check.
    outline = PointInPolygon(pt, poly.front(), rects[0]);
    if (outline <= 0) return outline;
    for (std::size_t i = 1; i < poly.size(); ++i) {
        const int hole = PointInPolygon(pt, poly[i], rects[static_cast<int>(i)]);
        if (hole == -1) return -2;
        if (hole == 1) return 0;
    }
    return 1;
}

int TPathUtils::RelationWithPoint(const TPath& path, const TIntPoint& pt) {
    bool inside = false;
    if (CrossRing(path, pt, inside)) return 0;
    return inside ? 1 : 2;
}

int TPathUtils::RelationWithPoint(const TPaths& paths, const TIntPoint& pt) {
    bool inside = false;
    for (const TPath& path : paths)
        if (CrossRing(path, pt, inside)) return 0;
    return inside ? 1 : 2;
}

bool TPathUtils::ParamByPoint(const TPath& path, const TIntPoint& pt, double& param, double tol) {
    return FindParam(path, pt, param, tol, false);
}

bool TPathUtils::AccurateParamByPoint(const TPath& path, const TIntPoint& pt, double& param, double tol) {
    return FindParam(path, pt, param, tol, true);
}

TIntPoint TPathUtils::PointByParam(const TPath& path, double param) {
    if (path.empty()) throw ERangeError("[Error] TPathUtils.PointByParam: 下标越界");
    const auto n = static_cast<int>(path.size());
    if (!TMathUtils::IsInFloatRange(param, 0.0, n, true, true, 1e-6))
        throw Exception("[Error] TPathUtils.PointByParam: 参数超出取值范围");
    // Clamping removes the tolerated overshoot. Without it a parameter just below 0 would give a
    // negative fraction and step outside the first segment.
    const double clamped = std::clamp(param, 0.0, static_cast<double>(n));
    const auto i = static_cast<int>(clamped);
    // Parameter n has no segment of its own, and indexing with it would run past the end.
    if (i == n) return path.front();
    const double t = clamped - i;
    const TIntPoint& a = path[static_cast<std::size_t>(i)];
    const TIntPoint& b = path[static_cast<std::size_t>(i + 1 < n ? i + 1 : 0)];
    const double ax = static_cast<double>(a.X);
    const double ay = static_cast<double>(a.Y);
    // For the square (0, 0), (100, 0), (100, 100), (0, 100), parameter 3.25 lies on the closing
    // side from (0, 100) to (0, 0) and gives (0, 75).
    return {RoundToInt64(ax + (static_cast<double>(b.X) - ax) * t), RoundToInt64(ay + (static_cast<double>(b.Y) - ay) * t)};
}

bool TPathUtils::IsNearByPoint(const TPaths& paths, const TPointL2D& point, std::int64_t range, double& nearestDistance,
                               TPointL2D& nearestPoint) {
    const double limit = static_cast<double>(range);
    // `best` is both the record so far and the search radius: each hit narrows the tests that
    // follow. It starts at the range, so the final comparison with `limit` tells whether anything
    // nearer was found.
    double best = limit;
    TPoint2D nearest;
    const TPoint2D p(static_cast<double>(point.X), static_cast<double>(point.Y));
    auto real = [](const TIntPoint& q) { return TPoint2D(static_cast<double>(q.X), static_cast<double>(q.Y)); };
    for (const TPath& path : paths) {
        if (path.empty()) continue;
        // Testing the first vertex directly covers a path of one point, which has no segments.
        const double toFirst = p.DistanceTo(real(path.front()));
        if (toFirst < best) {
            best = toFirst;
            nearest = real(path.front());
        }
        auto visit = [&](const TIntPoint& a, const TIntPoint& b) {
            const TVLine2D segment(real(a), real(b));
            double distance = 0.0;
            TPoint2D foot;
            // The box grown by the current best is a cheap filter ahead of the distance
            // calculation, and it tightens as `best` shrinks.
            if (segment.BoundBox().Inflate(best).IsPointIn(p, 1e-6) && segment.IsPointNearBySegment(p, best, distance, foot)) {
                best = distance;
                nearest = foot;
            }
        };
        for (std::size_t i = 0; i + 1 < path.size(); ++i) visit(path[i], path[i + 1]);
        // With two points the closing edge would be the same segment again.
        if (path.size() > 2) visit(path.back(), path.front());
    }
    if (best == limit) return false;
    // The outputs are written after the failure return, so a caller's values survive a miss;
    // DistanceTo depends on that for its initial distance.
    nearestPoint = TPointL2D(RoundToInt64(nearest.X), RoundToInt64(nearest.Y));
    nearestDistance = static_cast<double>(RoundToInt64(best));
    return true;
}

double TPathUtils::DistanceTo(const TPaths& paths, const TPointL2D& point, TPointL2D& nearestPoint) {
    // This value remains when the search finds nothing. Otherwise it is replaced by a distance
    // rounded to a whole number.
    double distance = 1.7e308;
    (void)IsNearByPoint(paths, point, std::numeric_limits<std::int64_t>::max(), distance, nearestPoint);
    return distance;
}

TPaths TPathUtils::CutByPath(const TPath& path, const TPath& cutter, double tol) {
    TPaths pieces;
    if (path.empty() || cutter.empty()) return pieces;
    const TIntPoint& c0 = cutter.front();
    const TIntPoint& c1 = cutter.back();
    for (std::size_t i = 0; i < path.size(); ++i) {
        const TIntPoint& a = path[i];
        // For a path that repeats its first point this last edge has no length, and RunsAlongChord
        // rejects it, so closed and open forms give the same pieces.
        const TIntPoint& b = path[i + 1 < path.size() ? i + 1 : 0];
        if (!RunsAlongChord(a, b, c0, c1, tol)) continue;
        // The piece is ordered from the cutter's first point towards its last, whichever way the
        // edge runs.
        TPath piece = OverlapPiece(a, b, cutter);
        if (!piece.empty()) pieces.push_back(std::move(piece));
    }
    return pieces;
}

TPaths TPathUtils::CutByPaths(const TPaths& paths, const TPath& cutter, double tol) {
    TPaths pieces;
    for (const TPath& path : paths) {
        TPaths more = CutByPath(path, cutter, tol);
        // The pieces are moved out of `more`, a local result that is discarded after each path.
        pieces.insert(pieces.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return pieces;
}

}  // namespace vornalgo
