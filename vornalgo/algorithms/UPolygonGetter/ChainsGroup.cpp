#include "vornalgo/algorithms/UPolygonGetter/ChainsGroup.h"

#include <algorithm>
#include <cmath>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/ShapeApp/ConvexHullCalculator.h"
#include "vornalgo/algorithms/UPolygonGetter/OutlineBoxes.h"
#include "vornalgo/algorithms/UPolygonGetter/TopoLinks.h"
#include "vornalgo/algorithms/clipping/ClipperOffset.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

namespace {

// How far twice the pieces' length may differ from the hull's perimeter for a line-like group.
constexpr double kLineLikeTol = 0.1;
// The offsetter's settings for bands and for widened hulls.
constexpr double kBandMiterLimit = 0.2;
constexpr double kHullMiterLimit = 2.0;
constexpr double kArcTolerance = 0.25;
// Widened outlines are made at a scale of 10^6.
constexpr int kMergeDecimals = 6;
constexpr double kBoxTol = 1e-6;
// Widened outlines overlap when their chains come within 1e-6 of each other; their runs are looked up with a
// far wider margin.
constexpr double kOutlineReach = 0.001;

// The box of every point, whichever way the piece runs.
TVRect2D PointsBox(const TVPoint2DList& points) {
    TVRect2D box = TVRect2D::InvalidRect;
    for (const TPoint2D& point : points) box.ExpandInPlace(point);
    return box;
}

// The offsetter gives nothing for a distance under one unit of its scale, so bands and widened outlines are
// at least that wide (1e-6 at six decimals): a factor of zero widens by that much, as the box tests' tolerance.
double OffsetDelta(double distance, double scale) { return std::max(distance * scale, 1.0); }

TPath OpenPath(const TVPolyline2D& polyline, double scale) {
    TPath path = TPathUtils::CreatePath(polyline, scale);
    if (polyline.IsClockwise()) TPathUtils::Reverse(path);
    return path;
}

std::unique_ptr<TVPolyline2D> ClosedPolyline(const TPath& path, double scale) {
    std::unique_ptr<TVPolyline2D> polyline = TPathUtils::CreatePolyline(path, scale);
    polyline->ConnectHeadTail();
    return polyline;
}

// The widened outline as monotone chains, each turned upward.
std::unique_ptr<TMChainList> UpwardChains(const TChainsGroup& group) {
    auto chains = std::make_unique<TMChainList>(group.FStatus == 1 ? group.FConvexPolyAmp : group.FOffsetPolyAmp);
    for (TMChain* chain : *chains) {
        chain->FPositive = chain->First().Y < chain->Last().Y;
        if (!chain->FPositive) {
            chain->Reverse();
            chain->ResetBound();
        }
    }
    return chains;
}

bool WidenedOutlinesOverlap(const TMChainList& first, const TMChainList& second) {
    for (const TMChain* a : first)
        for (const TMChain* b : second)
            if (a->IsOverlap(*b)) return true;
    return false;
}

}  // namespace

TVRect2D TChainsGroup::GetBoundBox() {
    if (IsEmpty()) return TVRect2D{0, 0, 0, 0};
    TVRect2D box = TVRect2D::InvalidRect;
    for (const TMChainExtend* piece : *this) box.ExpandInPlace(PointsBox(*piece));
    FBoundBox = box;
    return box;
}

void TChainsGroup::GetConvexPoly() {
    std::unique_ptr<TVPolyline2D> hull = GetOpenConvexHull();
    FConvexPoly.Clear();
    FConvexPoly.AddRange(*hull);
}

double TChainsGroup::GetLen() const {
    double length = 0.0;
    for (const TMChainExtend* piece : *this) length += piece->Length();
    return length;
}

bool TChainsGroup::IsLineLike() const {
    return std::fabs(2.0 * LenSum() - FConvexPoly.TotalLength()) <= kLineLikeTol;
}

std::unique_ptr<TVPolyline2D> TChainsGroup::GetOffsetPoly(double distance, int decimals) const {
    const double scale = std::pow(10.0, decimals);
    TClipperOffset offsetter(kBandMiterLimit, kArcTolerance);
    for (const TMChainExtend* piece : *this) offsetter.AddPath(OpenPath(*piece, scale), jtMiter, etOpenSquare);
    TPaths solution;
    offsetter.Execute(solution, OffsetDelta(distance, scale));
    VORNALGO_ASSERT(solution.size() == 1);
    return ClosedPolyline(solution.front(), scale);
}

std::unique_ptr<TRTree<TChainsGroup*>> TChainsGroups::CreateARtree() const {
    auto tree = std::make_unique<TRTree<TChainsGroup*>>(8);
    for (TChainsGroup* group : *this) tree->Insert(group, group->FBoundBox);
    return tree;
}

std::unique_ptr<TChainsGroups> TChainsGroups::Merge(double factor) {
    std::vector<std::unique_ptr<TMChainList>> widened;
    widened.reserve(static_cast<std::size_t>(Count()));
    for (TChainsGroup* group : *this) {
        group->GetConvexPoly();
        if (group->IsLineLike()) {
            std::unique_ptr<TVPolyline2D> band = group->GetOffsetPoly(factor, kMergeDecimals);
            group->FOffsetPolyAmp.Clear();
            group->FOffsetPolyAmp.AddRange(*band);
            group->FBoundBox = PointsBox(group->FOffsetPolyAmp);
            group->FisSimilarLine = true;
            group->FStatus = -1;
        } else {
            std::unique_ptr<TVPolyline2DList> bands = TVPolyline2DTool::DoOffset(group->FConvexPoly, factor, kMergeDecimals);
            group->FConvexPolyAmp.Clear();
            if (!bands->IsEmpty()) group->FConvexPolyAmp.AddRange((*bands)[0]);
            group->FStatus = 1;
            group->FisSimilarLine = false;
            group->FBoundBox = PointsBox(group->FConvexPolyAmp);
        }
        widened.push_back(UpwardChains(*group));
    }
    const std::unique_ptr<TRTree<TChainsGroup*>> tree = CreateARtree();
    // Hollow widened outlines (nested open frames) look for their neighbours by their runs (TOutlineBoxes),
    // which every pair of overlapping outlines meets; the groups found so, inside the box a search of `tree`
    // would have used, are then taken in the order that search lists them.
    TOutlineBoxes outline(kOutlineReach);
    for (TChainsGroup* group : *this)
        outline.Add(*widened[static_cast<std::size_t>(group->FIndex)], group->FBoundBox.Inflate(kOutlineReach));
    std::unique_ptr<TRTree<int>> outlineTree;
    std::vector<int> place;
    if (outline.AnyRuns()) {
        outlineTree = outline.CreateRTree();
        place = TreeOrder(*tree, Count(), [](const TChainsGroup* group) { return group->FIndex; });
    }
    TList<TChainsGroup*> hits;
    auto merged = std::make_unique<TChainsGroups>();
    for (int i = 0; i < Count(); ++i) {
        TChainsGroup& seed = (*this)[i];
        if (seed.FIsUsed) continue;
        seed.FIsUsed = true;
        TList<TChainsGroup*> ids{&seed};
        for (int k = 0; k < ids.Count(); ++k) {
            TChainsGroup& current = *ids[k];
            hits.Clear();
            if (outlineTree == nullptr) {
                tree->Search(current.FBoundBox, hits, kBoxTol);
            } else {
                outline.ForEachMet(*outlineTree, current.FIndex, kBoxTol, [this, &current, &hits](int other) {
                    TChainsGroup& near = (*this)[other];
                    if (!near.FIsUsed && near.FBoundBox.RelationWithRectangle(current.FBoundBox, kBoxTol) != rgDeviate)
                        hits.Add(&near);
                });
                hits.Sort([&place](const TChainsGroup* left, const TChainsGroup* right) {
                    return place[static_cast<std::size_t>(left->FIndex)] < place[static_cast<std::size_t>(right->FIndex)];
                });
            }
            for (TChainsGroup* hit : hits) {
                // Used groups are in ids already or in an earlier merged group.
                if (hit->FIsUsed) continue;
                if (!WidenedOutlinesOverlap(*widened[static_cast<std::size_t>(current.FIndex)],
                                            *widened[static_cast<std::size_t>(hit->FIndex)]))
                    continue;
                hit->FIsUsed = true;
                ids.Add(hit);
            }
        }
        auto group = std::make_unique<TChainsGroup>(false);
        for (TChainsGroup* member : ids)
            for (TMChainExtend* piece : *member) group->Add(*piece);
        if (ids.Count() == 1) {
            group->FisSimilarLine = seed.FisSimilarLine;
            group->FConvexPoly.AddRange(seed.FConvexPoly);
        } else {
            group->FisMerged = true;
        }
        if (group->IsEmpty()) continue;
        group->FIsUsed = false;
        group->FIndex = merged->Count();
        merged->Add(std::move(group));
    }
    return merged;
}

std::unique_ptr<TVPolyline2DList> TVPolyline2DTool::DoOffset(const TVPolyline2D& polyline, double factor,
                                                             int decimals) {
    const double scale = std::pow(10.0, decimals);
    TClipperOffset offsetter(kHullMiterLimit, kArcTolerance);
    offsetter.AddPath(OpenPath(polyline, scale), jtMiter, etOpenSquare);
    TPaths solution;
    offsetter.Execute(solution, OffsetDelta(factor, scale));
    auto result = std::make_unique<TVPolyline2DList>(true);
    for (const TPath& path : solution) result->Add(ClosedPolyline(path, scale));
    return result;
}

std::unique_ptr<TVPolyline2D> TVPolyline2DTool::GetTwoPolylinesConvex(const TVPolyline2D& apolygon,
                                                                      const TVPolyline2D& bpolygon) {
    TVPoint2DList points;
    points.AddRange(apolygon);
    points.AddRange(bpolygon);
    return TConvexHullCalculator::CalcConvexHull(points);
}

std::unique_ptr<TChainsGroups> TTopoLinks::GroupUnlawChains(double openAmplifyFactor) {
    const std::unique_ptr<TChainsGroups> groups = CreateAGroupByCommonNode();
    return groups->Merge(openAmplifyFactor);
}

std::unique_ptr<TChainsGroups> TTopoLinks::CreateAGroupByCommonNode() {
    auto groups = std::make_unique<TChainsGroups>();
    for (const TIntPoint& key : SortDicIntPoint(false)) {
        auto group = std::make_unique<TChainsGroup>(false);
        GetGroupByDic(key, *group);
        if (group->IsEmpty()) continue;
        group->FIsUsed = false;
        group->FIndex = groups->Count();
        groups->Add(std::move(group));
    }
    return groups;
}

void TTopoLinks::GetGroupByDic(const TIntPoint& point, TChainsGroup& group) {
    // One frame a node being visited: the node and the next of its half-edges to look at. A half-edge is
    // taken only while it and its reverse are available, and taking it marks both, so a piece already in
    // the group is never taken again.
    struct TFrame {
        TNodeEdges* node;
        int next;
    };
    std::vector<TFrame> stack;
    const auto enter = [this, &stack](const TIntPoint& at) {
        TNodeEdges& node = (*this)[at];
        if (!node.FIsAvailable) return;
        node.FIsAvailable = false;
        stack.push_back(TFrame{&node, 0});
    };
    enter(point);
    while (!stack.empty()) {
        TFrame& frame = stack.back();
        if (frame.next >= frame.node->Count()) {
            stack.pop_back();
            continue;
        }
        TMChainExtend& edge = (*frame.node)[frame.next++];
        if (!edge.FIsAvailable || !edge.FReverseChain->FIsAvailable) continue;
        edge.FIsAvailable = false;
        edge.FReverseChain->FIsAvailable = false;
        group.Add(edge);
        enter(TransToInt(edge.Last()));
    }
}

}  // namespace vornalgo
