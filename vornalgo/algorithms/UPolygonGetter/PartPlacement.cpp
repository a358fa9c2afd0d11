// Placing the part polygons into parts: polygons whose boxes overlap (transitively, found through an R-tree)
// form a group; within a group they are taken from the largest box to the smallest, and each one joins the
// first part that accepts it (as a hole, a touching outline or an open feature) or starts a part of its own.

#include <algorithm>
#include <vector>

#include "vornalgo/algorithms/UPolygonGetter/ChainsGroup.h"
#include "vornalgo/algorithms/UPolygonGetter/CompareTool.h"
#include "vornalgo/algorithms/UPolygonGetter/PartGetter.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

constexpr double kBoxTol = 1e-6;

// Placement codes of CheckTwoPartPolygon.
constexpr int kCrossOrOutsideOpen = 1;
constexpr int kInside = 2;
constexpr int kUnrelated = 3;
constexpr int kTouchesAtVertex = 5;

// RelationWithPoint's answers.
constexpr int kOutside = 2;

bool BoxesApart(const TVRect2D& a, const TVRect2D& b) { return a.RelationWithRectangle(b, kBoxTol) == rgDeviate; }

// Some grid point of one path lies within one grid unit of some grid point of the other, on both axes. Only the
// points of the longer path that come that close to the shorter one's box are looked up, in a sorted copy of
// the shorter path: a hole deep inside an outline costs one pass over the outline.
bool PathsShareAVertex(const TIntPointList& first, const TIntPointList& second) {
    if (first.IsEmpty() || second.IsEmpty()) return false;
    const TIntPointList& small = first.Count() <= second.Count() ? first : second;
    const TIntPointList& large = first.Count() <= second.Count() ? second : first;
    TIntPoint low = small.First();
    TIntPoint high = small.First();
    for (const TIntPoint& point : small) {
        low = TIntPoint{std::min(low.X, point.X), std::min(low.Y, point.Y)};
        high = TIntPoint{std::max(high.X, point.X), std::max(high.Y, point.Y)};
    }
    const auto before = [](const TIntPoint& a, const TIntPoint& b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; };
    std::vector<TIntPoint> sorted;
    for (const TIntPoint& point : large) {
        if (point.X < low.X - 1 || point.X > high.X + 1 || point.Y < low.Y - 1 || point.Y > high.Y + 1) continue;
        if (sorted.empty()) {
            sorted.assign(small.begin(), small.end());
            std::sort(sorted.begin(), sorted.end(), before);
        }
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy)
                if (std::binary_search(sorted.begin(), sorted.end(), TIntPoint{point.X + dx, point.Y + dy}, before))
                    return true;
    }
    return false;
}

struct TVertexSides {
    bool inOrOn = false;
    bool out = false;
    bool any = false;
};

// Where the source vertices of `polygon` lie against `outline`, stopping once both sides are seen.
TVertexSides SourceVertexSides(const TPartPolygon& polygon, const TVPolyline2D& outline) {
    TVertexSides sides;
    for (const auto& [entity, pieces] : polygon.FShapesInf) {
        for (const TVPolyline2D* piece : *pieces) {
            for (const TPoint2D& point : *piece) {
                sides.any = true;
                if (outline.RelationWithPoint(point, MinPolyRelationTol) == kOutside)
                    sides.out = true;
                else
                    sides.inOrOn = true;
                if (sides.inOrOn && sides.out) return sides;
            }
        }
    }
    return sides;
}

int ClosedPairCode(const TPartPolygon& first, const TVPolyline2D& outline, const TPartPolygon& polygon) {
    if (BoxesApart(outline.BoundBox(), polygon.FPolygon.BoundBox())) return kUnrelated;
    if (PathsShareAVertex(polygon.FPath, first.FPath)) return kTouchesAtVertex;
    for (const TPoint2D& point : polygon.FPolygon) {
        const int relation = outline.RelationWithPoint(point, MinPolyRelationTol);
        if (relation == 0) continue;
        return relation == kOutside ? kUnrelated : kInside;
    }
    return kInside;
}

void FoldType(TPartExtend& part, TPartPolygon& polygon) {
    switch (polygon.FStatus) {
        case ptCommon:
            part.FStatus.Exclude(pstPartNormal).Include(pstPartCommon);
            break;
        case ptIntersectSelf:
            part.FStatus.Exclude(pstPartNormal).Include(pstPartIntersectSelf);
            break;
        case ptRepeat:
            part.FStatus.Exclude(pstPartNormal).Include(pstPartRepeat);
            polygon.FStatus = ptCommon;
            break;
        default:
            break;
    }
}

std::unique_ptr<TPartExtend> NewPart(std::unique_ptr<TPartPolygon> polygon) {
    auto part = std::make_unique<TPartExtend>();
    TPartPolygon& first = *polygon;
    part->Add(std::move(polygon));
    part->FOutPartPolygons.Add(first);
    part->FOutPolygon = first.FPolygon;
    if (first.FStatus == ptNormal) return part;
    part->FStatus.Exclude(pstPartNormal);
    switch (first.FStatus) {
        case ptDangling:
            part->FStatus.Include(pstPartOutSideOpen);
            break;
        case ptCommon:
            part->FStatus.Include(pstPartCommon);
            break;
        case ptIntersectSelf:
            part->FStatus.Include(pstPartIntersectSelf);
            break;
        case ptUnNormal:
            part->FStatus.Include(pstPartUnNormal);
            break;
        case ptRepeat:
            part->FStatus.Include(pstPartRepeat);
            first.FStatus = ptCommon;
            break;
        default:
            break;
    }
    return part;
}

}  // namespace

// The parts of one group in list order: normal parts in creation order, then the others in creation order. A
// part's id is its creation number; its position follows from its rank within its kind.
struct TPartGetter::TPlacedParts {
    /// Ids of the parts whose first polygon is closed, by outline box. An outline grows into the hull of itself
    /// and an open feature, so a grown one is entered once more: its old box lies within the new one and the
    /// stale entry finds nothing the new one misses (a search lists such a part twice).
    TRTree<int> FClosedBoxes{8};
    std::vector<int> FOpenFirst;
    std::vector<bool> FAbnormal;
    std::vector<int> FRank;
    std::vector<int> FNormalIds;
    std::vector<int> FAbnormalIds;
    TList<int> FHits;
    std::vector<int> FCandidates;
    /// The parts do not change while one polygon tries them, and it tries them in list order, so the parts
    /// holding its source vertices are scanned for once per polygon, each scan resuming where the last one
    /// stopped: linear in the parts, not quadratic. FHolder (placement code FHolderCode) is the last holder
    /// found, -1 when none is; the parts before FScanned are scanned.
    int FHolder = -1;
    int FHolderCode = 0;
    int FScanned = 0;
    TVRect2D FPolygonBox;

    void StartPolygon(const TPartPolygon& polygon) {
        FHolder = -1;
        FScanned = 0;
        FPolygonBox = polygon.FPolygon.BoundBox();
    }
    /// The first part after `j` that holds a source vertex of `polygon`, -1 when none; `code` its placement.
    /// Calls for one polygon come with `j` not decreasing.
    int HolderAfter(const TPartExtends& parts, const TPartPolygon& polygon, int j, int& code);

    [[nodiscard]] int Position(int id) const {
        const auto i = static_cast<std::size_t>(id);
        return FAbnormal[i] ? static_cast<int>(FNormalIds.size()) + FRank[i] : FRank[i];
    }
    void Add(const TPartExtend& part, bool abnormal) {
        const int id = static_cast<int>(FRank.size());
        std::vector<int>& kind = abnormal ? FAbnormalIds : FNormalIds;
        FAbnormal.push_back(abnormal);
        FRank.push_back(static_cast<int>(kind.size()));
        kind.push_back(id);
        if (part[0].FOutStatus == optClose)
            FClosedBoxes.Insert(id, part.FOutPolygon.BoundBox());
        else
            FOpenFirst.push_back(id);
    }
    /// The outline of the part at `position` has grown.
    void Grew(const TPartExtend& part, int position) {
        if (part[0].FOutStatus != optClose) return;
        const auto normals = static_cast<int>(FNormalIds.size());
        const int id = position < normals ? FNormalIds[static_cast<std::size_t>(position)]
                                          : FAbnormalIds[static_cast<std::size_t>(position - normals)];
        FClosedBoxes.Insert(id, part.FOutPolygon.BoundBox());
    }
};

int TPartGetter::TPlacedParts::HolderAfter(const TPartExtends& parts, const TPartPolygon& polygon, int j,
                                          int& code) {
    if (FHolder > j) {
        code = FHolderCode;
        return FHolder;
    }
    FHolder = -1;
    for (int k = std::max(FScanned, j + 1); k < parts.Count(); ++k) {
        const TVPolyline2D& later = parts[k].FOutPolygon;
        if (BoxesApart(later.BoundBox(), FPolygonBox)) continue;
        const TVertexSides sides = SourceVertexSides(polygon, later);
        if (!sides.inOrOn) continue;
        FHolder = k;
        FHolderCode = sides.out ? kCrossOrOutsideOpen : kInside;
        FScanned = k + 1;
        code = FHolderCode;
        return k;
    }
    FScanned = parts.Count();
    return -1;
}

void TPartGetter::PartPolygonTransToPart(TPartPolygons& polygons, double factor, TPartExtends& parts) {
    const std::unique_ptr<TRTree<TPartPolygon*>> tree = polygons.CreateARtree();
    // Each polygon's box is searched with once or more: computed once.
    std::vector<TVRect2D> boxes;
    boxes.reserve(static_cast<std::size_t>(polygons.Count()));
    for (int i = 0; i < polygons.Count(); ++i) {
        polygons[i].FIndex = i;
        boxes.push_back(polygons[i].FPolygon.BoundBox());
    }
    // Taken from the back, each in constant time; slot FIndex holds the polygon until its group takes it.
    std::vector<std::unique_ptr<TPartPolygon>> owned(static_cast<std::size_t>(polygons.Count()));
    for (int i = polygons.Count() - 1; i >= 0; --i) owned[static_cast<std::size_t>(i)] = polygons.Extract(i);
    TList<TPartPolygon*> hits;
    for (std::size_t i = 0; i < owned.size(); ++i) {
        // An empty slot was taken by an earlier group.
        if (owned[i] == nullptr) continue;
        TPartPolygon& seed = *owned[i];
        seed.FIsUsed = true;
        tree->Remove(&seed);
        TList<TPartPolygon*> ids{&seed};
        // A polygon taken into a group leaves the tree, so that no later search lists it again: nested boxes
        // would each find all the boxes around them. Removal keeps the order of the other entries, so every
        // search lists the polygons not yet taken as it did before.
        for (int k = 0; k < ids.Count(); ++k) {
            hits.Clear();
            tree->Search(boxes[static_cast<std::size_t>(ids[k]->FIndex)], hits, kBoxTol);
            for (TPartPolygon* hit : hits) {
                if (hit->FIsUsed) continue;
                hit->FIsUsed = true;
                tree->Remove(hit);
                ids.Add(hit);
            }
        }
        TPartPolygons group(true);
        for (TPartPolygon* member : ids) group.Add(std::move(owned[static_cast<std::size_t>(member->FIndex)]));
        std::unique_ptr<TPartExtends> groupParts = DoOneGroup(group, factor);
        parts.TakeAll(*groupParts);
    }
}

std::unique_ptr<TPartExtends> TPartGetter::DoOneGroup(TPartPolygons& group, double factor) {
    auto result = std::make_unique<TPartExtends>(true);
    // Sorted on boxes computed once (a box costs a pass over the outline), then refilled backwards, so that the
    // first to place comes out of the back, each in constant time.
    struct TPlacingKey {
        TVRect2D box;
        TPolygonType status;
        int index;
    };
    const int count = group.Count();
    std::vector<TPlacingKey> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) keys.push_back(TPlacingKey{group[i].FPolygon.BoundBox(), group[i].FStatus, i});
    StableSort(keys.begin(), keys.end(), [](const TPlacingKey& left, const TPlacingKey& right) {
        return TCompareTool::CompareByPolygonBox(left.box, left.status, right.box, right.status);
    });
    std::vector<std::unique_ptr<TPartPolygon>> sorted(static_cast<std::size_t>(count));
    for (int i = count - 1; i >= 0; --i) sorted[static_cast<std::size_t>(i)] = group.Extract(i);
    for (int k = count - 1; k >= 0; --k) group.Add(std::move(sorted[static_cast<std::size_t>(keys[static_cast<std::size_t>(k)].index)]));
    int abnormal = 0;
    TPlacedParts index;
    while (!group.IsEmpty()) {
        std::unique_ptr<TPartPolygon> polygon = group.Extract(group.Count() - 1);
        if (PlaceIntoPart(*result, index, factor, polygon)) continue;
        std::unique_ptr<TPartExtend> part = NewPart(std::move(polygon));
        const bool normal = part->FStatus.Contains(pstPartNormal);
        index.Add(*part, !normal);
        if (normal) {
            result->Insert(result->Count() - abnormal, std::move(part));
        } else {
            result->Add(std::move(part));
            ++abnormal;
        }
    }
    return result;
}

bool TPartGetter::PlaceIntoPart(TPartExtends& parts, TPlacedParts& index, double factor,
                                std::unique_ptr<TPartPolygon>& polygon) {
    index.StartPolygon(*polygon);
    if (polygon->FOutStatus != optClose) {
        // An open polygon may join a part whose box it does not meet (through the widened box): every part.
        for (int j = 0; j < parts.Count(); ++j)
            if (TryPart(parts, index, factor, j, polygon)) return true;
        return false;
    }
    // A closed polygon is unrelated to every part of a closed first polygon whose outline box it does not meet,
    // so only the parts the index finds and those of an open first polygon are tried, in list order.
    std::vector<int>& order = index.FCandidates;
    order.clear();
    index.FHits.Clear();
    index.FClosedBoxes.Search(polygon->FPolygon.BoundBox(), index.FHits, 2 * kBoxTol);
    for (const int id : index.FHits) order.push_back(index.Position(id));
    for (const int id : index.FOpenFirst) order.push_back(index.Position(id));
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (const int j : order)
        if (TryPart(parts, index, factor, j, polygon)) return true;
    return false;
}

bool TPartGetter::TryPart(TPartExtends& parts, TPlacedParts& index, double factor, int j,
                          std::unique_ptr<TPartPolygon>& polygon) {
    const int code = CheckTwoPartPolygon(parts, index, factor, j, parts[j][0], parts[j].FOutPolygon, *polygon);
    TPartExtend& part = parts[j];
    TPartPolygon& placed = *polygon;
    if (!part.FStatus.Contains(pstPartOutSideOpen) && placed.FOutStatus == optClose) {
        if (code != kCrossOrOutsideOpen && code != kInside && code != kTouchesAtVertex) return false;
        if (code == kTouchesAtVertex && placed.FStatus != ptCommon && placed.FStatus != ptRepeat &&
            placed.FStatus != ptBridge) {
            placed.FStatus = ptTouchOut;
            part.FStatus.Exclude(pstPartNormal).Include(pstPartExInIntersect);
        }
        part.Add(std::move(polygon));
        FoldType(part, placed);
        return true;
    }
    if (code != kCrossOrOutsideOpen && code != kInside && code != kTouchesAtVertex) return false;
    part.Add(std::move(polygon));
    FoldType(part, placed);
    if (code == kCrossOrOutsideOpen) {
        part.FOutPartPolygons.Add(placed);
        if (placed.FOutStatus != optClose || placed.FStatus == ptBridge) {
            part.FOutPolygon = *TVPolyline2DTool::GetTwoPolylinesConvex(part.FOutPolygon, placed.FPolygon);
            index.Grew(part, j);
        }
        if (placed.FStatus != ptCommon) part.FStatus.Exclude(pstPartNormal).Include(pstPartOutSideOpen);
    } else if (placed.FOutStatus != optClose) {
        part.FStatus.Exclude(pstPartNormal).Include(pstPartInSideOpen);
    }
    return true;
}

int TPartGetter::CheckTwoPartPolygon(const TPartExtends& parts, TPlacedParts& placed, double factor, int& index,
                                     const TPartPolygon& first, const TVPolyline2D& outline,
                                     const TPartPolygon& polygon) {
    if (first.FOutStatus == optClose && polygon.FOutStatus == optClose)
        return ClosedPairCode(first, outline, polygon);

    // An open polygon goes to the next part after this one that holds its source vertices.
    int code = 0;
    const int holder = placed.HolderAfter(parts, polygon, index, code);
    if (holder >= 0) {
        index = holder;
        return code;
    }
    const TVRect2D box = polygon.FOutStatus == optClose ? placed.FPolygonBox : polygon.ActualBox();
    const TVRect2D partBox = outline.BoundBox();
    if (BoxesApart(partBox, box)) {
        const TRangeRelation widened = partBox.RelationWithRectangle(box.Inflate(factor), kBoxTol);
        if (widened == rgCross) return kCrossOrOutsideOpen;
        if (widened == rgDeviate) return kUnrelated;
    }
    const TVertexSides sides = SourceVertexSides(polygon, outline);
    if (sides.inOrOn) return sides.out ? kCrossOrOutsideOpen : kInside;
    if (!sides.any) return kInside;
    return polygon.FOutStatus != optClose ? kCrossOrOutsideOpen : kUnrelated;
}

}  // namespace vornalgo
