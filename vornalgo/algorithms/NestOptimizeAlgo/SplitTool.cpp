#include "vornalgo/algorithms/NestOptimizeAlgo/SplitTool.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
#include "vornalgo/platform/Random.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

constexpr int kTries = 40;
// Every tenth try starts afresh from a random edge.
constexpr int kTriesPerStart = 10;
constexpr int kBisectionSteps = 10;
constexpr double kLowestAngle = 0.017453292519943295;  // 1 degree
constexpr double kHighestAngle = 3.12413936106985;     // 179 degrees
constexpr double kSeparationShare = 0.45;
constexpr double kBoxTolerance = 1e-6;
constexpr int kNodeCapacity = 8;
constexpr int kMaxProbeStretches = 1024;

[[nodiscard]] TVPolyline2D ClosedCopy(const TVPolyline2D& poly) {
    TVPolyline2D copy(poly);
    if (!copy.IsEmpty() && !copy.IsClosed(1e-6)) copy.Add(copy.First());
    return copy;
}

// The boundary walked from a point on edge `fromPos` to a point on edge `toPos`, closed by the chord: `from`,
// the points after fromPos through toPos (cyclically over the m = Count - 1 edges), `to`, `from`.
[[nodiscard]] TVPolyline2D PieceBetween(const TVPolyline2D& poly, const TPoint2D& from, int fromPos,
                                        const TPoint2D& to, int toPos) {
    const int edges = poly.Count() - 1;
    TVPolyline2D piece;
    piece.Add(from);
    for (int k = (fromPos + 1) % edges;; k = (k + 1) % edges) {
        piece.Add(poly[k]);
        if (k == toPos) break;
    }
    piece.Add(to);
    piece.Add(from);
    return piece;
}

}  // namespace

TSplitTool::TSplitTool() : FNode(kNodeCapacity), FPieces(true) {}

int TSplitTool::SplitPoly(const TVPolyline2D& aPoly, std::uint8_t level) {
    FClockWise = aPoly.Area() < 0.0;
    if (aPoly.Count() < kMinSplitPoints || level == 0) {
        FPieces.Add(std::make_unique<TVPolyline2D>(aPoly));
        return 1;
    }
    // Depth first on an explicit stack: a piece is split to the end before its sibling is looked at.
    std::vector<TPending> pending;
    pending.push_back({ClosedCopy(aPoly), level});
    while (!pending.empty()) {
        TPending next = std::move(pending.back());
        pending.pop_back();
        Split(std::move(next.Poly), next.Level, pending);
    }
    for (int i = 0; i < FPieces.Count(); ++i) {
        if (FPieces[i].IsClockwise() != FClockWise) FPieces[i].Reverse();
    }
    return FChords.Count() + 1;
}

void TSplitTool::Split(TVPolyline2D poly, std::uint8_t level, std::vector<TPending>& pending) {
    if (poly.Count() < kMinPiecePoints || level == 0) {
        FPieces.Add(std::make_unique<TVPolyline2D>(std::move(poly)));
        return;
    }
    UpdataData(poly);
    // Only a chord that a search of this polygon found may cut it, and only such a chord's end may start a
    // continuing try: until one is found, the end fields hold another polygon's values.
    std::optional<TChord> chord;
    for (int attempt = 0; attempt < kTries && !FComplete; ++attempt) {
        if (attempt % kTriesPerStart == 0) {
            FStartPos = static_cast<int>(TRandom::NextInt(poly.Count() - 1));
            FStartPt = (poly[FStartPos] + poly[FStartPos + 1]) / 2;
        } else if (chord.has_value()) {
            FStartPt = FEndPt;
            FStartPos = FEndPos;
        } else {
            continue;
        }
        if (CalCross(poly)) chord = TChord{FStartPt, FEndPt, FStartPos, FEndPos};
    }
    if (!chord.has_value()) {
        FPieces.Add(std::make_unique<TVPolyline2D>(std::move(poly)));
        return;
    }
    FChords.Add(TVLine2D(chord->StartPt, chord->EndPt));
    const std::uint8_t below = static_cast<std::uint8_t>(level - 1);
    pending.push_back({PieceBetween(poly, chord->EndPt, chord->EndPos, chord->StartPt, chord->StartPos), below});
    pending.push_back({PieceBetween(poly, chord->StartPt, chord->StartPos, chord->EndPt, chord->EndPos), below});
}

void TSplitTool::UpdataData(const TVPolyline2D& poly) {
    FNode.Clear();
    FConCave.Clear();
    for (int i = 0; i + 1 < poly.Count(); ++i) {
        FNode.Insert(i, TVRect2D(poly[i], poly[i + 1]));
        FConCave.Add(poly[i]);
    }
    FDiam = TPolygonBasicAlgo::SimpleDiameter(FConCave);
    FComplete = false;
}

bool TSplitTool::CalCross(const TVPolyline2D& poly) {
    FComplete = false;
    const int edges = poly.Count() - 1;
    const std::int64_t enoughSeparation = RoundToInt64(edges * kSeparationShare);
    const TPoint2D startEdge = poly[(FStartPos + 1) % edges] - poly[FStartPos];
    double lo = kLowestAngle;
    double hi = kHighestAngle;
    int best = 0;
    int separation = 0;
    bool crossed = false;
    for (int step = 0; step < kBisectionSteps; ++step) {
        FMidAng = (lo + hi) / 2;
        const TCrossing nearest = NearestCrossing(poly, FStartPt + CalDirect(startEdge) * FDiam);
        bool forward = false;
        if (nearest.Pos >= 0) {
            const int offset = ((nearest.Pos - FStartPos) % edges + edges) % edges;
            separation = std::min(offset, edges - offset);
            forward = edges / 2 > offset;
            if (separation > best) {
                best = separation;
                FEndPt = nearest.Pt;
                FEndPos = nearest.Pos;
                crossed = true;
            }
        }
        // Without a crossing the separation of the step before stands, and the angle shrinks.
        if (separation > enoughSeparation) {
            FComplete = true;
            break;
        }
        (forward ? lo : hi) = FMidAng;
    }
    return crossed;
}

TSplitTool::TCrossing TSplitTool::NearestCrossing(const TVPolyline2D& poly, const TPoint2D& probeEnd) {
    const int edges = poly.Count() - 1;
    const TVLine2D probe(FStartPt, probeEnd);
    const TPoint2D reach = probe.Vector();
    const double reachDistance = std::abs(reach.X) + std::abs(reach.Y);
    // The probe's own box would hold most edges of the polygon for a diagonal probe, so its stretches are
    // searched from the start outwards, until the nearest crossing found lies within the stretches searched.
    // Distances are Manhattan distances from the start, which grow in proportion along the probe. Of crossings
    // equally near (the two edges at a vertex) the first found wins.
    const int stretches = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(edges))), 1, kMaxProbeStretches);
    TCrossing nearest;
    double nearestDistance = 9e9;
    for (int stretch = 0; stretch < stretches; ++stretch) {
        const double from = static_cast<double>(stretch) / stretches;
        const double to = static_cast<double>(stretch + 1) / stretches;
        FCandidates.Clear();
        FNode.Search(TVRect2D(FStartPt + reach * from, stretch + 1 == stretches ? probeEnd : FStartPt + reach * to),
                     FCandidates, kBoxTolerance);
        for (const int k : FCandidates) {
            if (k == FStartPos) continue;
            TPoint2D cross, unused;
            if (probe.CrossWithSegLine(TVLine2D(poly[k], poly[(k + 1) % edges]), cross, unused) != 1) continue;
            const double distance = std::abs(cross.X - FStartPt.X) + std::abs(cross.Y - FStartPt.Y);
            if (distance >= nearestDistance) continue;
            nearest = {cross, k};
            nearestDistance = distance;
        }
        if (nearest.Pos >= 0 && nearestDistance <= reachDistance * to) break;
    }
    return nearest;
}

TPoint2D TSplitTool::CalDirect(const TPoint2D& v) const {
    const double angle = FClockWise ? v.Angle() - FMidAng : v.Angle() + FMidAng;
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace vornalgo
