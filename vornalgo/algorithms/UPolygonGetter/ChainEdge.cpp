#include "vornalgo/algorithms/UPolygonGetter/ChainEdge.h"

#include <cmath>

#include "vornalgo/algorithms/TaloType/values/ShapeRelation.h"
#include "vornalgo/algorithms/UPolygonGetter/MChainExtend.h"
#include "vornalgo/algorithms/UPolygonGetter/SlabPool.h"
#include "vornalgo/platform/IntersectPoint2D.h"
#include "vornalgo/platform/Line2D.h"

namespace vornalgo {

using UPolygonGetter::ntLineCutNode;
using UPolygonGetter::ntLineEndNote;

namespace {

// A cut this close to a segment end, in parameter, is taken at that end when it shares the end's grid point.
constexpr double kEndParamSnap = 1e-4;
// Points this close count as touching: an end near a segment lies on it, a crossing near an end is that end.
constexpr double kTouchGap = 0.001;
// An end may stick out of the other segment by at most this share of its own segment's length.
constexpr double kTouchShare = 0.1;
// Segments shorter than this meet nothing.
constexpr double kShortestSegment = 1e-12;
// Tops of two segments closer than this are one height for the sweep.
constexpr double kSameTop = 1e-8;

// The box of the segment, widened by kTouchGap.
TVRect2D TouchBox(const TVLine2D& line) { return line.BoundBox().Inflate(kTouchGap); }

}  // namespace

TCutNodes& TCutNodes::operator=(const TCutNodes& other) {
    if (this == &other) return *this;
    for (int i = 0; i < kInPlace; ++i) FInPlace[i] = other.FInPlace[i];
    FMore = other.FMore == nullptr ? nullptr : std::make_unique<std::vector<TCutNode>>(*other.FMore);
    FCount = other.FCount;
    return *this;
}

int TCutNodes::Add(const TCutNode& node) {
    if (FCount < kInPlace) {
        FInPlace[FCount] = node;
    } else {
        if (FCount == kInPlace) FMore = std::make_unique<std::vector<TCutNode>>(FInPlace, FInPlace + kInPlace);
        FMore->push_back(node);
    }
    return FCount++;
}

TChainEdge::TChainEdge(int idx1, int idx2, const TMChainExtend& chain) : FLine(chain[idx1], chain[idx2]) {
    AddNode();
}

void TChainEdge::AddNode() {
    FCutNodes.Add(TCutNode::Create(FLine.StartPoint, ntLineEndNote, 0.0));
    FCutNodes.Add(TCutNode::Create(FLine.EndPoint, ntLineEndNote, 1.0));
}

void TChainEdge::AddCutNode(const TPoint2D& point, double t) {
    if (std::fabs(t) <= kEndParamSnap) {
        if (SameGridPoint(point, FLine.StartPoint))
            FCutNodes[0] = TCutNode::Create(point, ntLineCutNode, 0.0);
        else if (t > 0.0)
            FCutNodes.Add(TCutNode::Create(point, ntLineCutNode, t));
        return;
    }
    if (std::fabs(1.0 - t) <= kEndParamSnap) {
        if (SameGridPoint(point, FLine.EndPoint)) {
            // The end is the next segment's start: both become the cut, so the piece is split there once.
            FCutNodes[1] = TCutNode::Create(point, ntLineCutNode, 1.0);
            if (FNext != nullptr) FNext->FCutNodes[0] = TCutNode::Create(point, ntLineCutNode, 0.0);
        } else if (t < 1.0) {
            FCutNodes.Add(TCutNode::Create(point, ntLineCutNode, t));
        }
        return;
    }
    if (t > 0.0 && t < 1.0) FCutNodes.Add(TCutNode::Create(point, ntLineCutNode, t));
}

bool TChainEdge::IsHorizontal() const { return std::fabs(FLine.StartPoint.Y - FLine.EndPoint.Y) <= kSameTop; }

bool TChainEdge::IntersectWith(TChainEdge& chainEdge) {
    if (FLine.Length() < kShortestSegment || chainEdge.FLine.Length() < kShortestSegment) return false;
    const TLine2D own(FLine.StartPoint, FLine.EndPoint);
    const TLine2D other(chainEdge.FLine.StartPoint, chainEdge.FLine.EndPoint);
    TIntersectPoint2D first;
    TIntersectPoint2D second;
    if (own.Intersect(other, first, second) == 1) {
        TPoint2D point = own.PointAt(first.Param1);
        // The end is tried first: on a segment shorter than twice the gap both ends may be near.
        if (point.Equals(FLine.EndPoint, kTouchGap))
            point = FLine.EndPoint;
        else if (point.Equals(FLine.StartPoint, kTouchGap))
            point = FLine.StartPoint;
        AddCutNode(point, FLine.CalcParamByPointProjection(point));
        chainEdge.AddCutNode(point, chainEdge.FLine.CalcParamByPointProjection(point));
        return true;
    }
    // No single crossing (none, or an overlap): each end near the other segment touches it. All four run.
    bool touched = TouchEndOn(FLine.StartPoint, 0.0, chainEdge);
    touched = TouchEndOn(FLine.EndPoint, 1.0, chainEdge) || touched;
    touched = chainEdge.TouchEndOn(chainEdge.FLine.StartPoint, 0.0, *this) || touched;
    touched = chainEdge.TouchEndOn(chainEdge.FLine.EndPoint, 1.0, *this) || touched;
    return touched;
}

bool TChainEdge::TouchEndOn(const TPoint2D& point, double ownParam, TChainEdge& other) {
    const double t = other.FLine.CalcParamByPointProjection(point);
    if (t < -kEndParamSnap || t > 1.0 + kEndParamSnap) return false;
    const double gap = other.FLine.EvalPoint(t).DistanceTo(point);
    if (gap > kTouchGap || gap / FLine.Length() > kTouchShare) return false;
    // The cut lies at the end itself, not at its foot on the other segment.
    AddCutNode(point, ownParam);
    other.AddCutNode(point, t);
    return true;
}

TChainEdge& TChainEdges::operator[](int index) {
    if (index < 0 || index >= Count()) FailListIndex(index, Count());
    return FItems[static_cast<std::size_t>(index)];
}

const TChainEdge& TChainEdges::operator[](int index) const {
    if (index < 0 || index >= Count()) FailListIndex(index, Count());
    return FItems[static_cast<std::size_t>(index)];
}

namespace {

constinit TSlabPool gSegmentListPool(sizeof(TChainEdges));

}  // namespace

void* TChainEdges::operator new(std::size_t size) { return AllocateFrom(gSegmentListPool, size); }

void TChainEdges::operator delete(void* edges, std::size_t size) noexcept { ReleaseTo(gSegmentListPool, edges, size); }

void TChainEdges::Build(const TMChainExtend& chain) {
    FItems.clear();
    if (chain.Count() < 2) return;
    FItems.reserve(static_cast<std::size_t>(chain.Count() - 1));
    for (int k = 0; k + 1 < chain.Count(); ++k) FItems.emplace_back(k, k + 1, chain);
    for (std::size_t k = 0; k + 1 < FItems.size(); ++k) FItems[k].FNext = &FItems[k + 1];
}

bool TChainEdges::IntersectWith(int aStart, int aEnd, TChainEdges& objEdges, int bStart, int bEnd, double left,
                                double right) {
    if (IsEmpty() || objEdges.IsEmpty()) return false;
    const auto outsideWindow = [left, right](const TVLine2D& line) {
        return std::min(line.StartPoint.X, line.EndPoint.X) > right || std::max(line.StartPoint.X, line.EndPoint.X) < left;
    };
    bool met = false;
    int i = aStart;
    int j = bStart;
    while (i < aEnd && j < bEnd) {
        TChainEdge& edgeA = (*this)[i];
        if (outsideWindow(edgeA.FLine)) {
            ++i;
            continue;
        }
        TChainEdge& edgeB = objEdges[j];
        if (outsideWindow(edgeB.FLine)) {
            ++j;
            continue;
        }
        const TVLine2D& lineA = edgeA.FLine;
        const TVLine2D& lineB = edgeB.FLine;
        if (lineB.EndPoint.Y + kTouchGap < lineA.StartPoint.Y) {
            ++j;
            continue;
        }
        if (lineB.StartPoint.Y - kTouchGap > lineA.EndPoint.Y) {
            ++i;
            continue;
        }
        if (TouchBox(lineA).RelationWithRectangle(TouchBox(lineB), 1e-6) != rgDeviate)
            met = edgeA.IntersectWith(edgeB) || met;
        // Advance the lower segment; at one top a level segment keeps its place, as the next segment of the
        // other list may still reach it.
        if (std::fabs(lineA.EndPoint.Y - lineB.EndPoint.Y) < kSameTop) {
            const bool levelA = edgeA.IsHorizontal();
            const bool levelB = edgeB.IsHorizontal();
            if (levelA != levelB) {
                if (levelA)
                    ++j;
                else
                    ++i;
            } else if (j + 1 < bEnd && i + 1 >= aEnd) {
                ++j;
            } else if (j + 1 >= bEnd && i + 1 < aEnd) {
                ++i;
            } else {
                ++i;
                ++j;
            }
        } else if (lineA.EndPoint.Y <= lineB.EndPoint.Y) {
            ++i;
        } else {
            ++j;
        }
    }
    return met;
}

}  // namespace vornalgo
