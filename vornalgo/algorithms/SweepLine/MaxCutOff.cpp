/*
 * Sweeps a cut line over the vertices of a closed outline and keeps the longest stretch of it
 * found inside. The constructor turns each vertex into an event carrying the index of the edge
 * that starts there, and drops the events beyond the length limit. MaxCutOffLen takes the rest in
 * order, measuring through ProcessLen while HandleEventPoint exchanges edges in the integer-keyed
 * status. FCurEvent places the cut line for these steps, so it must be set before any of them
 * runs.
 */
#include "vornalgo/algorithms/SweepLine/MaxCutOff.h"

#include <algorithm>
#include <cmath>

#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

// A new maximum must exceed the old one by more than this.
constexpr double kLengthStep = 0.001;
// Below this key gap the whole status is re-keyed.
constexpr std::int64_t kMinKeyGap = 30;

// How far a lies ahead of b along the sweep direction; ties within `digit` fall back to the other axis.
TComparePt DirectionComparer(std::uint8_t direct, double digit) {
    return [direct, digit](const TPoint2D& a, const TPoint2D& b) {
        const bool alongX = direct % 2 == 0;
        double primary = 0.0;
        switch (direct) {
            case 0: primary = a.X - b.X; break;
            case 1: primary = b.Y - a.Y; break;
            case 2: primary = b.X - a.X; break;
            default: primary = a.Y - b.Y; break;
        }
        if (std::fabs(primary) >= digit) return primary;
        // The tie value is read both as an order and as a distance, so it carries a sign but
        // almost no length. In direction 0, (5, 8) against (5, 2) gives -1e-9: the higher point
        // comes first.
        return (alongX ? SignOf(b.Y - a.Y) : SignOf(a.X - b.X)) * 1e-9;
    };
}

// The outline's vertex kind: 2 when the next vertex lies behind, plus 1 when the previous one does.
std::uint8_t VertexKind(const TComparePt& comp, const TPoint2D& pt, const TPoint2D& next, const TPoint2D& prev) {
    // In direction 0, a vertex at X 5 with its next at 8 and its previous at 2 gets kind 1: the
    // previous edge ends here and the next one begins. Kind 0 starts two edges, kind 3 ends two.
    return static_cast<std::uint8_t>((comp(pt, next) > 0 ? 2 : 0) + (comp(pt, prev) > 0 ? 1 : 0));
}

}  // namespace

TMaxCutOff::TMaxCutOff(const TVPolyline2D& poly, double maxLength, std::uint8_t direct) {
    if (!poly.IsClosed(1e-6)) throw Exception("此图形不封闭,无法计算");
    // A vertex that is not finite orders nowhere: its edges would never be found in the status again.
    if (direct > 3 || !std::all_of(poly.begin(), poly.end(), TPoint2DUtils::IsFinite)) throw EParamError("[Error] TMaxCutOff.Create: 参数错误");
    FSweepMode = direct;
    FComp = DirectionComparer(direct, FDigit);
    PtComparer = [this](const TPoint2D& a, const TPoint2D& b) { return SignOf(FComp(a, b)); };
    // Edges crossing a vertical cut line have an X component, so turning them toward +X gives each
    // one definite direction.
    if (direct % 2 == 0) AngComparer = [this](int left, int right) { return CompareLineAngleByX(left, right); };
    FIsDirectX = direct % 2 == 0;
    // A repeated vertex would give an edge of no length that two vertex events insert and none removes.
    TList<TPoint2D> points;
    for (const TPoint2D& pt : poly)
        if (points.IsEmpty() || !pt.Equals(points.Last(), FDigit)) points.Add(pt);
    // The closing point becomes an exact copy of the first, so the last edge ends precisely on the
    // vertex where edge 0 starts.
    if (points.Count() > 1 && points.Last().Equals(points.First(), FDigit)) points.Last() = points.First();
    const int count = points.Count();
    for (int i = 0; i + 1 < count; ++i) {
        // A square has five points here, the last repeating the first, so the vertex before vertex
        // 0 is 5 - 2 = 3.
        const int prev = i == 0 ? count - 2 : i - 1;
        FEventLst.push_back(
            std::make_unique<TEndPtInfo>(points[i], i, VertexKind(FComp, points[i], points[i + 1], points[prev])));
        FLineList.Add({points[i], points[i + 1]});
    }
    StableSort(FEventLst.begin(), FEventLst.end(),
               [this](const auto& left, const auto& right) { return PtComparer(left->Pt, right->Pt); });
    // Counted before any event is dropped, because FLineList keeps all edges and HandleEventPoint
    // wraps edge indices by this number.
    FEveCount = static_cast<int>(FEventLst.size());
    // The first vertex always stays: the final cut is measured from it.
    while (FEventLst.size() > 1 && FComp(FEventLst.back()->Pt, FEventLst.front()->Pt) > maxLength + 1e-6) {
        // Events leave from the far end, so FLastPt finishes as the nearest dropped vertex.
        FLastPt = FEventLst.back()->Pt;
        FEventLst.pop_back();
    }
    FHaveRemoved = static_cast<int>(FEventLst.size()) < FEveCount;
    FMaxLength = maxLength;
}

double TMaxCutOff::MaxCutOffLen(bool isSinglePart, TPoint2D& pt1, TPoint2D& pt2) {
    FIsSingle = isSinglePart;
    double len = 0.0;
    // Measuring before and after each vertex catches the spans arriving at it and those leaving it.
    for (const auto& event : FEventLst) {
        FCurEvent = event.get();
        len = ProcessLen(len, pt1, pt2);
        HandleEventPoint();
        len = ProcessLen(len, pt1, pt2);
    }
    if (FHaveRemoved && FCurEvent != nullptr) {
        const TPoint2D current = FCurEvent->Pt;
        // With a limit of 10, the last kept vertex 8 ahead and the nearest dropped one 12 ahead,
        // the ratio is (10 - 8) / (12 - 8) = 0.5, which puts the cut at 10. No vertex event lies
        // between the two, so the status still fits there.
        const double ratio = (FMaxLength - FComp(current, FEventLst.front()->Pt)) / FComp(FLastPt, current);
        FCutEvent = std::make_unique<TEndPtInfo>(current * (1 - ratio) + FLastPt * ratio, -1, 0);
        FCurEvent = FCutEvent.get();
        len = ProcessLen(len, pt1, pt2);
    }
    return len;
}

double TMaxCutOff::ProcessLen(double len, TPoint2D& pt1, TPoint2D& pt2) {
    // CalLength must come first: it also sets FSinglePartIdx, which picks the edges below. Passing
    // the next test means a positive length, so the status is not empty when it is read.
    FCurLength = CalLength();
    if (FCurLength <= len + kLengthStep) return len;
    TSBTreeIntKey* first = nullptr;
    TSBTreeIntKey* second = nullptr;
    if (FIsSingle) {
        first = TSBTreeIntKey::GetIthTree(FStatusStruct, FSinglePartIdx);
        second = TSBTreeIntKey::GetIthTree(FStatusStruct, FSinglePartIdx + 1);
    } else {
        // The total is reported with its outermost ends: spans of 3 and 4 with a gap of 2 between
        // them return 7, though pt1 and pt2 lie 9 apart.
        first = TSBTreeIntKey::FirstTree(FStatusStruct);
        second = TSBTreeIntKey::GetIthTree(FStatusStruct, FStatusStruct->Size() - 1);
    }
    pt1 = PointAtCut(GetLine(first));
    pt2 = PointAtCut(GetLine(second));
    return FCurLength;
}

TPoint2D TMaxCutOff::PointAtCut(int line) const {
    double param = 0.0;
    const TVLine2D& segment = FLineList[line];
    return FIsDirectX ? segment.PointOfLineAtX(FCurEvent->Pt, param, 6) : segment.PointOfLineAtY(FCurEvent->Pt, param, 6);
}

double TMaxCutOff::CalLength() {
    if (FStatusStruct == nullptr) return 0.0;
    const TPoint2D pt = FCurEvent->Pt;
    // The segment's place on the cut line; False when it lies along the cut line.
    const auto position = [this, &pt](int line, double& at) {
        const TVLine2D& segment = FLineList[line];
        double t = 0.0;
        if (FIsDirectX) {
            if (segment.CalculateY(pt.X, at, t)) return true;
            at = std::max(segment.StartPoint.Y, segment.EndPoint.Y);
        } else {
            if (segment.CalculateX(pt.Y, at, t)) return true;
            at = std::min(segment.StartPoint.X, segment.EndPoint.X);
        }
        return false;
    };
    double best = 0.0;
    double total = 0.0;
    int walkPosition = 0;
    FSinglePartIdx = 0;
    TSBTreeIntKey* node = TSBTreeIntKey::FirstTree(FStatusStruct);
    // Edges are taken two by two in walk order, the inside lying between the first and second,
    // then the third and fourth.
    while (node != nullptr && node->NextTree() != nullptr) {
        TSBTreeIntKey* const partner = node->NextTree();
        double at1 = 0.0;
        double at2 = 0.0;
        position(GetLine(node), at1);
        const bool across = position(GetLine(partner), at2);
        // A partner lying along the cut line has no single crossing, so its own length counts as
        // the span.
        const double span = across ? std::fabs(at2 - at1) : FLineList[GetLine(partner)].Length();
        total += span;
        // The strict comparison keeps the earlier of two equal spans.
        if (span > best) {
            best = span;
            FSinglePartIdx = walkPosition;
        }
        node = partner->NextTree();
        walkPosition += 2;
    }
    return FIsSingle ? best : total;
}

void TMaxCutOff::RemoveEdgeThrough(const TPoint2D& pt) {
    // The edge is found by the point, not by its index. For kind 3 the two calls together take out
    // both edges, in whichever order the search meets them.
    TSBTreeIntKey* const node = SearchLine(FStatusStruct, pt);
    VORNALGO_ASSERT(node != nullptr);
    DeleteStatus(node);
}

void TMaxCutOff::HandleEventPoint() {
    const TPoint2D pt = FCurEvent->Pt;
    const int kind = FCurEvent->Mode;
    const int edge = FCurEvent->Idx;
    if (kind >= 2) RemoveEdgeThrough(pt);
    if (kind == 1 || kind == 3) RemoveEdgeThrough(pt);
    // The neighbours are sought after the removals, so that the key range spans the gap the ended
    // edges leave.
    FindNeibours();
    // With 5 edges, edge 0 gives (0 - 1 + 5) % 5 = 4, the edge that closes the outline.
    const int prev = (edge - 1 + FEveCount) % FEveCount;
    std::int64_t upper = 0;
    std::int64_t lower = 0;
    const std::int64_t range = GetKeyRange(upper, lower);
    switch (kind) {
        case 0: {
            const std::int64_t step = range / 3;
            // Both edges turned so that the sweep runs toward -Y, then ordered by their directions.
            const double turn = (static_cast<int>(FSweepMode) - 1) * kPi / 2;
            const auto turned = [turn](TPoint2D v) {
                v = v.RotateBy(turn);
                // Rotation leaves tiny residues; without this an edge along the cut line could get
                // its angle from a residue's sign.
                if (std::fabs(v.X) < 1e-10) v.X = 0.0;
                if (std::fabs(v.Y) < 1e-10) v.Y = 0.0;
                return v;
            };
            const double angleEdge = (-turned(FLineList[edge].Vector())).Angle();
            const double anglePrev = turned(FLineList[prev].Vector()).Angle();
            const bool flip = std::fabs(static_cast<int>(FSweepMode) - 1.5) > 1;
            // Sweeping toward -Y from (0, 0), with the next vertex at (-1, -1) and the previous at
            // (1, -1), the angles are 45 and 135 degrees, so prev gets the higher key. Directions
            // 0 and 3 reverse the choice.
            const bool edgeFirst = (anglePrev < angleEdge) != flip;
            // Thirds leave room on both sides of the new edges: an upper key of 1000 and a range
            // of 300 give 900 and 800.
            InsertStatus(edge, upper - (edgeFirst ? 1 : 2) * step);
            InsertStatus(prev, upper - (edgeFirst ? 2 : 1) * step);
            break;
        }
        case 1: InsertStatus(edge, upper - range / 2); break;
        case 2: InsertStatus(prev, upper - range / 2); break;
        default: break;
    }
    // Re-keying follows the insertion, for which a gap of 20 still has room at 10. Kind 3 inserts
    // nothing and uses up no gap.
    if (kind <= 2 && range < kMinKeyGap) ReConstruct(pt);
}

void TMaxCutOff::FindNeibours() {
    // Cleared first, so an empty status leaves no neighbour from the previous event.
    FTreeLeft = nullptr;
    const TPoint2D pt = FCurEvent->Pt;
    for (TSBTreeIntKey* node = FStatusStruct; node != nullptr;) {
        if (GetPtOnLine(GetLine(node), pt) != 0) {
            if (node->LargerChild() == nullptr) FTreeLeft = node->PreviousTree();
            node = node->LargerChild();
        } else {
            if (node->SmallerChild() == nullptr) FTreeLeft = node;
            node = node->SmallerChild();
        }
    }
    TSweepLine::FindNeibours();
}

int TMaxCutOff::CompareLineAngleByX(int left, int right) const {
    const auto towardX = [this](int line) {
        const TPoint2D v = FLineList[line].Vector();
        // Both directions of an edge give one vector: (-3, -3) becomes (3, 3), and a vertical (0,
        // 2) becomes (0, -2).
        return v.X < 0 || (v.X == 0 && v.Y > 0) ? -v : v;
    };
    return SignOf(towardX(right).Angle() - towardX(left).Angle());
}

}  // namespace vornalgo
