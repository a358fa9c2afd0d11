// Placing the part polygons into parts: polygons whose boxes overlap (transitively, found through an R-tree)
// form a group; within a group they are taken from the largest box to the smallest, and each one joins the
// first part that accepts it (as a hole, a touching outline or an open feature) or starts a part of its own.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "vornalgo/algorithms/UPolygonGetter/ChainsGroup.h"
#include "vornalgo/algorithms/UPolygonGetter/CompareTool.h"
#include "vornalgo/algorithms/UPolygonGetter/PartGetter.h"
#include "vornalgo/platform/MergeSort.h"
#include "vornalgo/platform/Rounding.h"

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

// The sides of a long outline on a grid of cells, so that a point on it is found without walking the ring:
// points on the outline are most of what placement asks about a large outline (the ends of the open features
// drawn onto it). Each side is listed in every cell its box, widened by the margin, meets; a side that would
// take many cells is listed apart and tried for every point.
class TSideIndex {
public:
    /// Nullptr where a grid would not help: a vertex that is not finite, or many long sides.
    static std::unique_ptr<TSideIndex> Build(const TVPolyline2D& outline, double tol);

    /// Appends the sides (1 .. n-1, side i from P[i-1], P[n-1] for i = 1, to P[i]) that may hold `pt`.
    void SidesNear(const TPoint2D& pt, std::vector<int>& sides) const {
        sides.insert(sides.end(), FLong.begin(), FLong.end());
        const double x = (pt.X - FLeft) / FCellWidth;
        const double y = (pt.Y - FBottom) / FCellHeight;
        if (!(x >= 0 && y >= 0 && x < static_cast<double>(FColumns) && y < static_cast<double>(FRows))) return;
        const std::int64_t cell = FloorToInt64(y) * FColumns + FloorToInt64(x);
        const auto from = FStart[static_cast<std::size_t>(cell)];
        const auto to = FStart[static_cast<std::size_t>(cell) + 1];
        sides.insert(sides.end(), FSides.begin() + from, FSides.begin() + to);
    }

private:
    static constexpr std::int64_t kLongSide = 16;
    static constexpr std::size_t kMostLongSides = 64;
    double FLeft = 0;
    double FBottom = 0;
    double FCellWidth = 1;
    double FCellHeight = 1;
    std::int64_t FColumns = 1;
    std::int64_t FRows = 1;
    std::vector<std::int64_t> FStart;
    std::vector<int> FSides;
    std::vector<int> FLong;
};

std::unique_ptr<TSideIndex> TSideIndex::Build(const TVPolyline2D& outline, double tol) {
    const int count = outline.Count();
    double reach = 0;
    for (const TPoint2D& p : outline) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return nullptr;
        reach = std::max({reach, std::fabs(p.X), std::fabs(p.Y)});
    }
    // How far from a side a point can be and still lie on it within the tolerance, with room for rounding.
    const double margin = 4 * std::max(tol, 1e-6) + reach * 1e-12;
    const TVRect2D box = outline.BoundBox().Inflate(margin);
    auto index = std::make_unique<TSideIndex>();
    const double width = box.Right - box.Left;
    const double height = box.Top - box.Bottom;
    // About two cells a side, shaped like the outline's box.
    const double cells = 2.0 * count;
    index->FColumns = std::max<std::int64_t>(FloorToInt64(std::min(std::sqrt(cells * width / height), cells)), 1);
    index->FRows = std::max<std::int64_t>(FloorToInt64(cells / static_cast<double>(index->FColumns)), 1);
    index->FLeft = box.Left;
    index->FBottom = box.Bottom;
    index->FCellWidth = width / static_cast<double>(index->FColumns);
    index->FCellHeight = height / static_cast<double>(index->FRows);
    const auto column = [&index](double x) {
        return std::clamp<std::int64_t>(FloorToInt64((x - index->FLeft) / index->FCellWidth), 0, index->FColumns - 1);
    };
    const auto row = [&index](double y) {
        return std::clamp<std::int64_t>(FloorToInt64((y - index->FBottom) / index->FCellHeight), 0, index->FRows - 1);
    };
    struct TSpan {
        std::int64_t left, right, bottom, top;
    };
    std::vector<TSpan> spans(static_cast<std::size_t>(count));
    index->FStart.assign(static_cast<std::size_t>(index->FColumns * index->FRows + 1), 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i < count; ++i) {
            TSpan& span = spans[static_cast<std::size_t>(i)];
            if (pass == 0) {
                const TVRect2D side = TVRect2D(outline[i == 1 ? count - 1 : i - 1], outline[i]).Inflate(margin);
                span = TSpan{column(side.Left), column(side.Right), row(side.Bottom), row(side.Top)};
                if ((span.right - span.left + 1) * (span.top - span.bottom + 1) > kLongSide) {
                    index->FLong.push_back(i);
                    if (index->FLong.size() > kMostLongSides) return nullptr;
                    span.right = span.left - 1;
                }
            }
            for (std::int64_t r = span.bottom; r <= span.top; ++r)
                for (std::int64_t c = span.left; c <= span.right; ++c) {
                    const auto cell = static_cast<std::size_t>(r * index->FColumns + c);
                    if (pass == 0)
                        ++index->FStart[cell + 1];
                    else
                        index->FSides[static_cast<std::size_t>(index->FStart[cell]++)] = i;
                }
        }
        if (pass == 0) {
            for (std::size_t c = 1; c < index->FStart.size(); ++c) index->FStart[c] += index->FStart[c - 1];
            index->FSides.resize(static_cast<std::size_t>(index->FStart.back()));
        }
    }
    // The fill moved each cell's start to the next one's: shift back.
    for (std::size_t c = index->FStart.size() - 1; c > 0; --c) index->FStart[c] = index->FStart[c - 1];
    index->FStart[0] = 0;
    return index;
}

// Rings shorter than this, or asked about fewer times, are walked.
constexpr int kIndexedRing = 256;
constexpr int kIndexedAfter = 16;

struct TVertexSides {
    bool inOrOn = false;
    bool out = false;
    bool any = false;
};

}  // namespace

/// Answers RelationWithPoint(pt, MinPolyRelationTol) of part outlines, through an index of the sides of long
/// outlines asked about often; indexed by part id, dropped when the outline grows.
class TOutlineRelations {
public:
    void Clear(int id) {
        if (static_cast<std::size_t>(id) < FIndexes.size()) {
            FIndexes[static_cast<std::size_t>(id)].reset();
            FAsked[static_cast<std::size_t>(id)] = 0;
        }
    }
    int Relation(int id, const TVPolyline2D& outline, const TPoint2D& pt) {
        const double tol = MinPolyRelationTol;
        if (outline.Count() >= kIndexedRing && tol > 0 && std::isfinite(pt.X) && std::isfinite(pt.Y)) {
            const auto at = static_cast<std::size_t>(id);
            if (at >= FIndexes.size()) {
                FIndexes.resize(at + 1);
                FAsked.resize(at + 1, 0);
            }
            if (FIndexes[at] == nullptr && ++FAsked[at] == kIndexedAfter) FIndexes[at] = TSideIndex::Build(outline, tol);
            if (FIndexes[at] != nullptr) {
                FHits.clear();
                FIndexes[at]->SidesNear(pt, FHits);
                for (const int side : FHits)
                    if (outline.SideHoldsPoint(side, pt, tol)) return 0;
            }
        }
        return outline.RelationWithPoint(pt, tol);
    }

private:
    std::vector<std::unique_ptr<TSideIndex>> FIndexes;
    std::vector<int> FAsked;
    std::vector<int> FHits;
};

namespace {

// Where the source vertices of `polygon` lie against `outline` (the outline of part `id`), stopping once both
// sides are seen.
TVertexSides SourceVertexSides(const TPartPolygon& polygon, const TVPolyline2D& outline, TOutlineRelations& relations,
                               int id) {
    TVertexSides sides;
    for (const auto& [entity, pieces] : polygon.FShapesInf) {
        for (const TVPolyline2D* piece : *pieces) {
            for (const TPoint2D& point : *piece) {
                sides.any = true;
                if (relations.Relation(id, outline, point) == kOutside)
                    sides.out = true;
                else
                    sides.inOrOn = true;
                if (sides.inOrOn && sides.out) return sides;
            }
        }
    }
    return sides;
}

// `outlineBox` is the box of `outline`, `box` that of `polygon`.
int ClosedPairCode(const TPartPolygon& first, const TVPolyline2D& outline, const TVRect2D& outlineBox,
                   const TPartPolygon& polygon, const TVRect2D& box, TOutlineRelations& relations, int id) {
    if (BoxesApart(outlineBox, box)) return kUnrelated;
    if (PathsShareAVertex(polygon.FPath, first.FPath)) return kTouchesAtVertex;
    for (const TPoint2D& point : polygon.FPolygon) {
        const int relation = relations.Relation(id, outline, point);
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
    /// Ids of every part by outline box, entered again as it grows, as above.
    TRTree<int> FAllBoxes{8};
    /// Each part's outline box by id, kept with the outline: a box costs a pass over the outline.
    std::vector<TVRect2D> FBoxes;
    std::vector<int> FOpenFirst;
    std::vector<bool> FAbnormal;
    std::vector<int> FRank;
    std::vector<int> FNormalIds;
    std::vector<int> FAbnormalIds;
    TList<int> FHits;
    std::vector<int> FCandidates;
    /// The parts do not change while one polygon tries them, and it tries them in list order, so the parts
    /// holding its source vertices are sought once per polygon, among the parts whose boxes meet its box
    /// (FNear, positions in list order, listed on the first search), each search resuming where the last one
    /// stopped. FHolder (placement code FHolderCode) is the last holder found, -1 when none is; the parts
    /// before FScanned are searched.
    int FHolder = -1;
    int FHolderCode = 0;
    int FScanned = 0;
    bool FNearListed = false;
    std::vector<int> FNear;
    TVRect2D FPolygonBox;
    TOutlineRelations FRelations;

    void StartPolygon(const TPartPolygon& polygon) {
        FHolder = -1;
        FScanned = 0;
        FNearListed = false;
        FPolygonBox = polygon.FPolygon.BoundBox();
    }
    /// The first part after `j` that holds a source vertex of `polygon`, -1 when none; `code` its placement.
    /// Calls for one polygon come with `j` not decreasing.
    int HolderAfter(const TPartExtends& parts, const TPartPolygon& polygon, int j, int& code);

    /// Positions, in list order and each once, of the parts whose outline box meets `box` within `tol`:
    /// the index lists a superset, which the kept boxes narrow down.
    void PartsMeeting(const TVRect2D& box, double searchTol, double tol, std::vector<int>& positions) {
        positions.clear();
        if (!box.IsValid()) {
            // No box (a polygon without points or sources): each part decides by its own box, as it is tried.
            for (int position = 0; position < static_cast<int>(FBoxes.size()); ++position)
                if (BoxAt(position).RelationWithRectangle(box, tol) != rgDeviate) positions.push_back(position);
            return;
        }
        FHits.Clear();
        FAllBoxes.Search(box, FHits, searchTol);
        for (const int id : FHits)
            if (FBoxes[static_cast<std::size_t>(id)].RelationWithRectangle(box, tol) != rgDeviate)
                positions.push_back(Position(id));
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    }

    [[nodiscard]] int Position(int id) const {
        const auto i = static_cast<std::size_t>(id);
        return FAbnormal[i] ? static_cast<int>(FNormalIds.size()) + FRank[i] : FRank[i];
    }
    [[nodiscard]] int IdAt(int position) const {
        const auto normals = static_cast<int>(FNormalIds.size());
        return position < normals ? FNormalIds[static_cast<std::size_t>(position)]
                                  : FAbnormalIds[static_cast<std::size_t>(position - normals)];
    }
    [[nodiscard]] const TVRect2D& BoxAt(int position) const { return FBoxes[static_cast<std::size_t>(IdAt(position))]; }
    void Add(const TPartExtend& part, bool abnormal) {
        const int id = static_cast<int>(FRank.size());
        std::vector<int>& kind = abnormal ? FAbnormalIds : FNormalIds;
        FAbnormal.push_back(abnormal);
        FRank.push_back(static_cast<int>(kind.size()));
        kind.push_back(id);
        FBoxes.push_back(part.FOutPolygon.BoundBox());
        FAllBoxes.Insert(id, FBoxes.back());
        if (part[0].FOutStatus == optClose)
            FClosedBoxes.Insert(id, FBoxes.back());
        else
            FOpenFirst.push_back(id);
    }
    /// The outline of the part at `position` has grown.
    void Grew(const TPartExtend& part, int position) {
        const int id = IdAt(position);
        TVRect2D& box = FBoxes[static_cast<std::size_t>(id)];
        box = part.FOutPolygon.BoundBox();
        FRelations.Clear(id);
        FAllBoxes.Insert(id, box);
        if (part[0].FOutStatus == optClose) FClosedBoxes.Insert(id, box);
    }
};

int TPartGetter::TPlacedParts::HolderAfter(const TPartExtends& parts, const TPartPolygon& polygon, int j,
                                          int& code) {
    if (FHolder > j) {
        code = FHolderCode;
        return FHolder;
    }
    FHolder = -1;
    if (!FNearListed) {
        // A part whose box is apart from the polygon's holds none of its source vertices for the search.
        PartsMeeting(FPolygonBox, 2 * kBoxTol, kBoxTol, FNear);
        FNearListed = true;
    }
    const int from = std::max(FScanned, j + 1);
    for (auto at = std::lower_bound(FNear.begin(), FNear.end(), from); at != FNear.end(); ++at) {
        const int k = *at;
        const TVertexSides sides = SourceVertexSides(polygon, parts[k].FOutPolygon, FRelations, IdAt(k));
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
        // An open polygon joins the first part after the first one that holds a source vertex, found on trying
        // the first part; failing that, the first part that its box meets, directly or widened by `factor`.
        if (parts.IsEmpty()) return false;
        if (TryPart(parts, index, factor, 0, polygon)) return true;
        const TVRect2D box = polygon->ActualBox();
        if (!box.IsValid()) {
            for (int j = 1; j < parts.Count(); ++j)
                if (TryPart(parts, index, factor, j, polygon)) return true;
            return false;
        }
        std::vector<int>& order = index.FCandidates;
        index.PartsMeeting(box.Inflate(std::max(factor, 0.0)), 2 * kBoxTol, 2 * kBoxTol, order);
        for (const int j : order)
            if (j > 0 && TryPart(parts, index, factor, j, polygon)) return true;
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
        return ClosedPairCode(first, outline, placed.BoxAt(index), polygon, placed.FPolygonBox, placed.FRelations,
                              placed.IdAt(index));

    // An open polygon goes to the next part after this one that holds its source vertices.
    int code = 0;
    const int holder = placed.HolderAfter(parts, polygon, index, code);
    if (holder >= 0) {
        index = holder;
        return code;
    }
    const TVRect2D box = polygon.FOutStatus == optClose ? placed.FPolygonBox : polygon.ActualBox();
    const TVRect2D& partBox = placed.BoxAt(index);
    if (BoxesApart(partBox, box)) {
        const TRangeRelation widened = partBox.RelationWithRectangle(box.Inflate(factor), kBoxTol);
        if (widened == rgCross) return kCrossOrOutsideOpen;
        if (widened == rgDeviate) return kUnrelated;
    }
    const TVertexSides sides = SourceVertexSides(polygon, outline, placed.FRelations, placed.IdAt(index));
    if (sides.inOrOn) return sides.out ? kCrossOrOutsideOpen : kInside;
    if (!sides.any) return kInside;
    return polygon.FOutStatus != optClose ? kCrossOrOutsideOpen : kUnrelated;
}

}  // namespace vornalgo
