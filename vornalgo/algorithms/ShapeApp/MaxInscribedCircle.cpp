/*
 * Approximates the largest circle inside a region by bisecting on how far the region can be offset
 * inward before nothing is left. The polygon overload converts to integer paths and hands over to
 * the path overload, which answers a lone axis-parallel rectangle directly. Otherwise the last
 * core that survived shrinking supplies the centre, through its chords, and the distance that
 * produced it is the radius.
 */
#include "vornalgo/algorithms/ShapeApp/MaxInscribedCircle.h"

#include <algorithm>
#include <functional>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/clipping/ClipperOffset.h"
#include "vornalgo/platform/IntArith.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

constexpr double kMiterLimit = 2.0;

[[nodiscard]] TPaths ShrinkBy(const TPaths& region, double distance) {
    TClipperOffset offsetter(kMiterLimit, TMaxInscribedCircle::kArcTolerance);
    offsetter.AddPaths(region, jtRound, etClosedPolygon);
    TPaths core;
    // A negative delta moves the boundary inward; an empty result tells the caller that the
    // distance is too large.
    offsetter.Execute(core, -distance);
    return core;
}

[[nodiscard]] const TPath* FirstPathWithPoints(const TPaths& paths) {
    for (const TPath& path : paths) {
        if (!path.empty()) return &path;
    }
    return nullptr;
}

struct TStretch {
    // -1 means no stretch was found, which keeps it distinct from a stretch of length 0.
    std::int64_t Length = -1;
    std::int64_t Start = 0;
};

// Taken by value because sorting reorders it; MaxLenSeg pairs neighbours and so needs ascending
// order.
[[nodiscard]] TStretch LongestStretch(TList<std::int64_t> crossings) {
    crossings.Sort(std::less<std::int64_t>());
    TStretch stretch;
    TMaxInscribedCircle::MaxLenSeg(crossings, stretch.Length, stretch.Start);
    return stretch;
}

// The centre: the middle of the longer inside stretch of the two axis lines through the box centre of the
// core's first path; the box centre itself when neither line runs inside.
[[nodiscard]] TPoint2D CentreOnLongestChord(const TPaths& core) {
    const TPath* first = FirstPathWithPoints(core);
    if (first == nullptr) return {};
    const TPoint2D boxCentre = TPathUtils::BoundBox(*first).Center();
    // The line is placed by the first path's box, but its crossings come from the whole core.
    const TStretch vertical = LongestStretch(TPathUtils::CalcYByX(core, RoundToInt64(boxCentre.X), true, 0));
    const TStretch horizontal = LongestStretch(TPathUtils::CalcXByY(core, RoundToInt64(boxCentre.Y), true, 0));
    if (vertical.Length < 0 && horizontal.Length < 0) return boxCentre;
    // A tie goes to the horizontal line. Start 10 and length 5 give X = 12.5, since the halving is
    // done in double.
    if (horizontal.Length >= vertical.Length)
        return {static_cast<double>(horizontal.Start) + static_cast<double>(horizontal.Length) / 2.0, boxCentre.Y};
    return {boxCentre.X, static_cast<double>(vertical.Start) + static_cast<double>(vertical.Length) / 2.0};
}

}  // namespace

TVCircle2D TMaxInscribedCircle::MIC(const TVHPolygonList& polygons, int maxRounds) {
    const TVCircle2D circle = MIC(TPathUtils::CreatePaths(polygons, kScale), maxRounds);
    return {{circle.Center.X * 1e-05, circle.Center.Y * 1e-05}, circle.Radius * 1e-05};
}

TVCircle2D TMaxInscribedCircle::MIC(const TPaths& region, int maxRounds) {
    TVCircle2D circle;
    if (TryRectMIC(region, circle)) return circle;
    const TVRect2D box = TPathUtils::BoundBox(region);
    if (!box.IsValid()) return circle;

    // Each round shrinks the given region afresh, so rounding in one core never carries into the next.
    double lo = 0.0;
    // No inscribed circle is wider than the box's shorter side: a 100 by 40 box starts with hi =
    // 20 and first tries 10.
    double hi = std::min(box.Width(), box.Height()) / 2.0;
    // Invariant: core is the region shrunk by lo, so with no rounds the centre comes from the
    // region itself and the radius is 0.
    TPaths core = region;
    for (int round = 0; round < maxRounds && hi - lo >= kBracketWidth; ++round) {
        const double mid = (lo + hi) / 2.0;
        TPaths shrunk = ShrinkBy(region, mid);
        if (shrunk.empty()) {
            hi = mid;
        } else {
            lo = mid;
            core = std::move(shrunk);
        }
    }
    return {CentreOnLongestChord(core), lo};
}

bool TMaxInscribedCircle::TryRectMIC(const TPaths& region, TVCircle2D& circle) {
    if (region.size() != 1 || region[0].size() != 5 || region[0][0] != region[0][4]) return false;
    const TPath& p = region[0];
    const auto half = [](std::int64_t value) { return static_cast<double>(value / 2); };
    const auto span = [](std::int64_t from, std::int64_t to) {
        const std::int64_t difference = CheckedSub(to, from);
        return difference < 0 ? CheckedNeg(difference) : difference;
    };
    // First edge vertical: (0,0), (0,40), (100,40), (100,0), (0,0) gives centre (50,20) and radius
    // 20.
    if (p[0].X == p[1].X && p[1].Y == p[2].Y && p[2].X == p[3].X && p[3].Y == p[4].Y) {
        circle = {{half(CheckedAdd(p[1].X, p[2].X)), half(CheckedAdd(p[0].Y, p[1].Y))},
                  half(std::min(span(p[0].Y, p[1].Y), span(p[1].X, p[2].X)))};
        return true;
    }
    if (p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[4].X) {
        circle = {{half(CheckedAdd(p[0].X, p[1].X)), half(CheckedAdd(p[1].Y, p[2].Y))},
                  half(std::min(span(p[0].X, p[1].X), span(p[1].Y, p[2].Y)))};
        return true;
    }
    return false;
}

void TMaxInscribedCircle::MaxLenSeg(const TList<std::int64_t>& crossings, std::int64_t& length, std::int64_t& start) {
    length = -1;
    start = 0;
    // Crossings pair up as entry and exit: 0, 10, 20, 50 gives length 30 from 20, and 10 to 20 is
    // a gap. An unpaired last crossing is ignored, and the first of equal stretches wins.
    for (int i = 0; i + 1 < crossings.Count(); i += 2) {
        const std::int64_t stretch = CheckedSub(crossings[i + 1], crossings[i]);
        if (stretch > length) {
            length = stretch;
            start = crossings[i];
        }
    }
}

}  // namespace vornalgo
