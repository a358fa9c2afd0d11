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
    TList<int> candidates;
    for (int step = 0; step < kBisectionSteps; ++step) {
        FMidAng = (lo + hi) / 2;
        const TVLine2D probe(FStartPt, FStartPt + CalDirect(startEdge) * FDiam);
        candidates.Clear();
        FNode.Search(probe.BoundBox(), candidates, kBoxTolerance);
        // The nearest crossing, by Manhattan distance from the start, decides.
        double nearest = 9e9;
        bool forward = false;
        TPoint2D nearestPt;
        int nearestPos = -1;
        for (const int k : candidates) {
            if (k == FStartPos) continue;
            TPoint2D cross, unused;
            if (probe.CrossWithSegLine(TVLine2D(poly[k], poly[(k + 1) % edges]), cross, unused) != 1) continue;
            const double distance = std::abs(cross.X - FStartPt.X) + std::abs(cross.Y - FStartPt.Y);
            if (distance >= nearest) continue;
            const int offset = ((k - FStartPos) % edges + edges) % edges;
            separation = std::min(offset, edges - offset);
            nearestPt = cross;
            nearestPos = k;
            forward = edges / 2 > offset;
            nearest = distance;
        }
        if (nearestPos >= 0 && separation > best) {
            best = separation;
            FEndPt = nearestPt;
            FEndPos = nearestPos;
            crossed = true;
        }
        if (separation > enoughSeparation) {
            FComplete = true;
            break;
        }
        (forward ? lo : hi) = FMidAng;
    }
    return crossed;
}

TPoint2D TSplitTool::CalDirect(const TPoint2D& v) const {
    const double angle = FClockWise ? v.Angle() - FMidAng : v.Angle() + FMidAng;
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace vornalgo
