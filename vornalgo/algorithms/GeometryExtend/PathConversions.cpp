// TPathUtils: conversions between integer paths and real geometry, grouping, housekeeping and comparison.

#include <cmath>
#include <cstdlib>
#include <string>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/GeometryExtend/PolylineTree.h"
#include "vornalgo/algorithms/clipping/CheckedExecute.h"
#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/algorithms/clipping/PathCleanup.h"
#include "vornalgo/algorithms/clipping/Paths.h"
#include "vornalgo/containers/Collection.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

/// Dividing by the rate must mean something: 0 and NaN are refused before anything changes.
void CheckRate(double rate, const char* operation) {
    // Only 0 and NaN are refused; negative rates pass. `operation` names the calling method in the
    // message. CreatePoint2D does not call this check itself, so the methods that convert whole
    // paths back to real coordinates do so before their loop.
    if (rate == 0.0 || std::isnan(rate)) throw EParamError(std::string("[Error] TPathUtils.") + operation + ": 参数错误");
}

// Multiplies by the rate and rounds to the integer grid, while CreatePoint2D divides by it, so a
// round trip keeps a coordinate only to the grid step. With rate 1000, 1.2346 becomes 1235 and
// comes back as 1.235.
TIntPoint Scaled(const TPoint2D& p, double rate) { return {RoundToInt64(p.X * rate), RoundToInt64(p.Y * rate)}; }

template <typename Points>
TPath ScaledPath(const Points& points, double rate) {
    TPath path;
    path.reserve(points.size());
    for (const TPoint2D& p : points) path.push_back(Scaled(p, rate));
    return path;
}

/// The crossings of a path with the line where coordinate `axis` (0 X, 1 Y) equals `at`, reported in the
/// other coordinate.
TList<std::int64_t> CrossingsAt(const TPath& path, int axis, std::int64_t at, std::int64_t range, bool isClosed) {
    TList<std::int64_t> result;
    const auto n = static_cast<int>(path.size());
    // Fewer than three points, or three whose last repeats the first, enclose nothing. The result
    // is then empty even for an open path that does cross the line.
    if (n < 3 || (n == 3 && path[2] == path[0])) return result;
    auto along = [axis](const TIntPoint& p) { return axis == 0 ? p.X : p.Y; };
    auto across = [axis](const TIntPoint& p) { return axis == 0 ? p.Y : p.X; };
    // Offsets from the line as Doubles: the path's coordinates may lie anywhere in the 64-bit range.
    auto offset = [&](const TIntPoint& p) { return static_cast<long double>(at) - static_cast<long double>(along(p)); };
    long double previous = offset(path[0]);
    // Handles the edge from a to b, relying on `previous` being the offset of a. The edges must
    // therefore be visited in path order, each starting where the last one ended.
    auto visit = [&](const TIntPoint& a, const TIntPoint& b) {
        const long double d = offset(b);
        // An end point within `range` of the line counts as lying on it and reports its own
        // coordinate, with no interpolation. With range 0, a vertex exactly on the line is
        // reported by the edge that ends there; its offset 0 has no sign, so the edge that leaves
        // it does not report it again.
        if (std::fabs(d) <= static_cast<long double>(range)) {
            result.Add(across(b));
        } else if ((d > 0 && previous < 0) || (d < 0 && previous > 0)) {
            // The signs differ, so the two ends differ along the axis and the divisor is not zero.
            // For the edge (0,0) to (10,20) and X = 4, the offsets are 4 and -6, the slope is 2,
            // and the reported Y is 0 + 2 * 4 = 8.
            const long double slope = (static_cast<long double>(across(b)) - across(a)) / (static_cast<long double>(along(b)) - along(a));
            result.Add(RoundToInt64(static_cast<double>(across(a) + slope * previous)));
        }
        previous = d;
    };
    for (int i = 0; i + 1 < n; ++i) visit(path[static_cast<std::size_t>(i)], path[static_cast<std::size_t>(i + 1)]);
    // After the loop `previous` belongs to the last point, which is just what the closing edge
    // needs.
    if (isClosed) visit(path.back(), path.front());
    // A vertex is tested as the end of an edge, and in an open path no edge ends at the first
    // point, so it is tested here. Its value comes last in the result, not first.
    if (!isClosed && std::fabs(offset(path[0])) <= static_cast<long double>(range)) result.Add(across(path[0]));
    return result;
}

/// The groups [contour, children's contours] of the nodes directly below `parent`, empty contours skipped.
void AddTopLevelGroups(const TPolyNode& parent, TPathsList& groups) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const TPolyNode& node = *parent.GetChild(i);
        TPaths group;
        if (!node.Contour().empty()) group.push_back(node.Contour());
        for (int k = 0; k < node.ChildCount(); ++k)
            if (!node.GetChild(k)->Contour().empty()) group.push_back(node.GetChild(k)->Contour());
        // The group is added even if it came out empty, so the list gains one group per direct
        // child, in child order.
        groups.Add(std::move(group));
    }
}

}  // namespace

// Only a list that owns its groups releases their point storage; otherwise the paths are left
// untouched.
TPathsList::~TPathsList() {
    if (!_owns) return;
    for (int i = Count() - 1; i >= 0; --i) TPathUtils::Free((*this)[i]);
}

int TPathsList::PathCount() const {
    int count = 0;
    for (const TPaths& paths : *this) count += static_cast<int>(paths.size());
    return count;
}

TIntPoint TPathUtils::CreateIntPoint(const TPoint2D& point, double scale) { return Scaled(point, scale); }

TPoint2D TPathUtils::CreatePoint2D(const TIntPoint& point, double scale) {
    return {static_cast<double>(point.X) / scale, static_cast<double>(point.Y) / scale};
}

TPath TPathUtils::CreatePath(const TVPolyline2D* polyline, double rate) {
    return polyline == nullptr ? TPath() : polyline->ToPath(rate);
}

TPath TPathUtils::CreatePath(const TDynPoints2D& points, double rate) { return ScaledPath(points, rate); }

TPath TPathUtils::CreatePath(const TList<TPoint2D>& points, double rate) { return ScaledPath(points.Items(), rate); }

// The corners run counter-clockwise with Y upwards, starting at the top left. The first corner is
// not repeated at the end, so IsClosed is false for a rectangle of nonzero size.
TPath TPathUtils::CreatePath(const TVRect2D& rect, double rate) {
    return {Scaled(rect.GetTopLeft(), rate), Scaled(rect.GetBottomLeft(), rate), Scaled(rect.GetBottomRight(), rate),
            Scaled(rect.GetTopRight(), rate)};
}

TPaths TPathUtils::CreatePaths(const TVPolyline2DList* polylines, double rate) {
    return polylines == nullptr ? TPaths() : polylines->ToPaths(rate);
}

// Flattens the loops of all polygons into one list. Which loop belonged to which polygon is no
// longer recorded, only the order.
TPaths TPathUtils::CreatePaths(const TVHPolygonList& polygons, double rate) {
    TPaths paths;
    for (const TVHPolygon* polygon : polygons)
        for (const TVPolyline2D* loop : *polygon) paths.push_back(loop->ToPath(rate));
    return paths;
}

TList<TPoint2D> TPathUtils::CreatePoint2DList(const TPath& path, double rate) {
    CheckRate(rate, "CreatePoint2DList");
    TList<TPoint2D> points;
    points.SetCapacity(static_cast<int>(path.size()));
    for (const TIntPoint& p : path) points.Add(CreatePoint2D(p, rate));
    return points;
}

std::unique_ptr<TVPolyline2D> TPathUtils::CreatePolyline(const TPath& path, double rate) {
    auto polyline = std::make_unique<TVPolyline2D>();
    AssignToPolyline(path, *polyline, rate);
    return polyline;
}

void TPathUtils::AssignToPolyline(const TPath& path, TVPolyline2D& polyline, double rate) {
    // The check comes before Clear, so a refused rate leaves the caller's polyline as it was.
    CheckRate(rate, "AssignToPolyline");
    polyline.Clear();
    polyline.SetCapacity(static_cast<int>(path.size()));
    for (const TIntPoint& p : path) polyline.Add(CreatePoint2D(p, rate));
}

std::unique_ptr<TVPolyline2DList> TPathUtils::CreatePolylines(const TPaths& paths, double rate) {
    auto polylines = std::make_unique<TVPolyline2DList>(true);
    AssignToPolylines(paths, *polylines, rate);
    return polylines;
}

void TPathUtils::AssignToPolylines(const TPaths& paths, TVPolyline2DList& polylines, double rate) {
    // Checked here as well as in CreatePolyline: the old content must survive a refused rate, and
    // an empty `paths` would otherwise never reach a check.
    CheckRate(rate, "AssignToPolylines");
    polylines.Clear();
    for (const TPath& path : paths) polylines.Add(CreatePolyline(path, rate));
}

// The first path is the outline and keeps its own direction; every later path is a hole and is
// turned the opposite way. A clockwise outline thus gets counter-clockwise holes, whatever
// direction they had in `paths`. No paths give a polygon without loops.
std::unique_ptr<TVHPolygon> TPathUtils::CreateHPolygon(const TPaths& paths, double rate) {
    CheckRate(rate, "CreateHPolygon");
    auto polygon = std::make_unique<TVHPolygon>(false);
    const bool outlineClockwise = !paths.empty() && GetIsClockwise(paths.front());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Each loop is closed and oriented before the polygon takes it, so it orients nothing again.
        std::unique_ptr<TVPolyline2D> loop = CreatePolyline(paths[i], rate);
        loop->ConnectHeadTail();
        loop->SetIsClockwise(i == 0 ? outlineClockwise : !outlineClockwise);
        polygon->Add(std::move(loop));
    }
    return polygon;
}

std::unique_ptr<TVHPolygon> TPathUtils::CreateHPolygon(const TPolyNode* polyNode, double rate) {
    if (polyNode == nullptr) return std::make_unique<TVHPolygon>(false);
    // The contour must go in first, because CreateHPolygon treats the first path as the outline.
    // Only direct children are taken as holes. A null node has already returned an empty polygon,
    // without its rate being checked.
    TPaths paths{polyNode->Contour()};
    for (int i = 0; i < polyNode->ChildCount(); ++i) paths.push_back(polyNode->GetChild(i)->Contour());
    return CreateHPolygon(paths, rate);
}

std::unique_ptr<TVHPolygonList> TPathUtils::CreateHPolygons(const TPaths& paths, double rate) {
    return CreatePolylineTreeList(paths, rate)->CreateHPolygons();
}

// Splits the node's contour into simple pieces, each the outline of its own polygon, then hands
// the pieces of each hole to one of those outlines. The rate is checked only when a group is
// converted, so a null node or a contour without pieces returns an empty list for any rate.
std::unique_ptr<TVHPolygonList> TPathUtils::CreateStrictSimpleHPolygon(const TPolyNode* polyNode, double rate) {
    auto polygons = std::make_unique<TVHPolygonList>(true);
    if (polyNode == nullptr) return polygons;
    TPathsList groups;
    for (TPath& piece : SimplifyPolygon(polyNode->Contour(), pftEvenOdd)) groups.Add(TPaths{std::move(piece)});
    for (int i = 0; i < polyNode->ChildCount(); ++i) {
        const TPath& hole = polyNode->GetChild(i)->Contour();
        if (hole.empty()) continue;
        for (TPath& piece : SimplifyPolygon(hole, pftEvenOdd)) {
            if (piece.empty()) continue;
            for (TPaths& group : groups) {
                // Every group was created with one path, so front() is its outline and always
                // exists. The first group that accepts the piece's first point takes it; a piece
                // that no group accepts is dropped.
                if (RelationWithPoint(group.front(), piece.front()) <= 1) {
                    group.push_back(std::move(piece));
                    // Leaving the loop is essential: the piece has been moved from, and the next
                    // group's test would read its first point.
                    break;
                }
            }
        }
    }
    for (const TPaths& group : groups) polygons->Add(CreateHPolygon(group, rate));
    return polygons;
}

// Sorts loose paths into groups of an outline followed by its holes. Up to 12 paths are compared
// pairwise and copied unchanged; more go through a clipper union, which builds new contours. An
// existing list is emptied before `polys` is read, so `polys` must not be one of its own groups.
void TPathUtils::NormalizeTPaths(const TPaths& polys, std::unique_ptr<TPathsList>& res) {
    if (res == nullptr)
        res = std::make_unique<TPathsList>(true);
    else
        res->Clear();
    const auto n = static_cast<int>(polys.size());
    if (n == 0) return;
    if (n <= 12) {
        // A path is a hole of the nearest earlier path that holds its first point, when that one is an outline.
        constexpr int kOutline = -1;
        TList<int> parent;
        parent.Add(kOutline);
        // Only earlier paths are tried as containers, so an outline must precede its holes in
        // `polys`. The first path is always an outline, and an empty path becomes a group of its
        // own.
        for (int i = 1; i < n; ++i) {
            const TPath& path = polys[static_cast<std::size_t>(i)];
            int container = kOutline;
            if (!path.empty()) {
                for (int j = i - 1; j >= 0; --j) {
                    if (vornalgo::PointInPolygon(path.front(), polys[static_cast<std::size_t>(j)]) != 0) {
                        // The search ends at the nearest container even when that is itself a
                        // hole, and the path then starts a new group. With path 1 inside path 0
                        // and path 2 inside path 1, `parent` is -1, 0, -1 and the groups are [0,
                        // 1] and [2].
                        if (parent[j] == kOutline) container = j;
                        break;
                    }
                }
            }
            parent.Add(container);
        }
        for (int i = 0; i < n; ++i) {
            if (parent[i] != kOutline) continue;
            TPaths group{polys[static_cast<std::size_t>(i)]};
            // A parent index is always smaller than the index of its hole, so the scan can start
            // after i.
            for (int k = i + 1; k < n; ++k)
                if (parent[k] == i) group.push_back(polys[static_cast<std::size_t>(k)]);
            res->Add(std::move(group));
        }
        return;
    }
    TClipper clipper;
    clipper.AddPaths(polys, ptSubject, true);
    TPolyTree tree;
    ExecuteClipper(clipper, ctUnion, tree, pftNonZero, pftNonZero, "TPathUtils.NormalizeTPaths");
    AddTopLevelGroups(tree, *res);
}

std::unique_ptr<TPathsList> TPathUtils::PolyTreeToPathsList(const TPolyTree& polyTree) {
    auto groups = std::make_unique<TPathsList>(true);
    AddTopLevelGroups(polyTree, *groups);
    return groups;
}

// The first path is taken as the outline and never returned, whatever its orientation. Of the
// rest, those whose orientation differs from `flag` are copied in order.
TPaths TPathUtils::ExtractHoles(const TPaths& paths, bool flag) {
    TPaths holes;
    for (std::size_t i = 1; i < paths.size(); ++i)
        if (Orientation(paths[i]) != flag) holes.push_back(paths[i]);
    return holes;
}

void TPathUtils::Free(TPaths& paths) {
    // Swapping with a temporary releases the memory, whereas clear() would keep the capacity. The
    // entries remain in `paths` as empty paths, so its size does not change.
    for (TPath& path : paths) TPath().swap(path);
}

void TPathUtils::PathsAddRange(TPaths& destinationPaths, const TPaths& sourcePaths) {
    // The two arguments must be different objects, since a vector's insert may not take a range
    // from the vector itself.
    destinationPaths.insert(destinationPaths.end(), sourcePaths.begin(), sourcePaths.end());
}

bool TPathUtils::Delete(TPath& path, int index) {
    if (index < 0 || index >= static_cast<int>(path.size())) return false;
    path.erase(path.begin() + index);
    return true;
}

// A path of one point counts as closed, an empty one does not.
bool TPathUtils::IsClosed(const TPath& path) { return !path.empty() && path.front() == path.back(); }

void TPathUtils::ConnectHeadTail(TPath& path) {
    // A path that is already closed, including a single point, is left alone, so repeated calls
    // add nothing more.
    if (!path.empty() && path.back() != path.front()) path.push_back(path.front());
}

void TPathUtils::ConnectHeadTail(TPaths& paths) {
    for (TPath& path : paths) ConnectHeadTail(path);
}

int TPathUtils::GetPathsPointCount(const TPaths& paths) {
    std::size_t count = 0;
    for (const TPath& path : paths) count += path.size();
    return static_cast<int>(count);
}

std::int64_t TPathUtils::MemoryUse(const TPaths& paths) {
    // An estimate from counts, not from reserved capacity: two paths with five points in total
    // give 4 * 2 + 16 * 5 = 88.
    return 4 * static_cast<std::int64_t>(paths.size()) + 16 * static_cast<std::int64_t>(GetPathsPointCount(paths));
}

TVRect2D TPathUtils::BoundBox(const TPath& path) {
    // A path without points returns this invalid rectangle unchanged.
    TVRect2D box = TVRect2D::InvalidRect;
    for (const TIntPoint& p : path) box.ExpandInPlace(TPoint2D(static_cast<double>(p.X), static_cast<double>(p.Y)));
    return box;
}

TVRect2D TPathUtils::BoundBox(const TPaths& paths) {
    TVRect2D box = TVRect2D::InvalidRect;
    for (const TPath& path : paths) box = box.Expand(BoundBox(path));
    return box;
}

void TPathUtils::Reverse(TPath& path) { std::reverse(path.begin(), path.end()); }

void TPathUtils::Reverse(TPaths& paths) {
    for (TPath& path : paths) Reverse(path);
}

// Compares two paths as rings, with path2 read from path2StartId. The start must be a valid index,
// but it is checked only after the size tests, so two empty paths are equal for any start.
bool TPathUtils::ComparePath(const TPath& path1, const TPath& path2, int path2StartId) {
    if (path1.size() != path2.size()) return false;
    if (path1.empty()) return true;
    const auto n = static_cast<int>(path2.size());
    VORNALGO_ASSERT(path2StartId >= 0 && path2StartId < n);
    // Wraps an index in both directions. The second addition is needed because % keeps the sign in
    // C++: for n = 4, k = -1 gives -1, then 3.
    auto at = [&](int k) { return path2[static_cast<std::size_t>(((k % n) + n) % n)]; };
    if (path1[0] != at(path2StartId)) return false;
    if (n == 1) return true;
    // The second point picks the reading direction. For A B C D against C B A D from index 2, the
    // next point is D rather than B, so the step is -1 and the indices 1, 0 and -1 (wrapped to 3)
    // give B, C, D.
    const int step = path1[1] != at(path2StartId + 1) ? -1 : 1;
    for (int i = 1; i < n; ++i)
        if (path1[static_cast<std::size_t>(i)] != at(path2StartId + step * i)) return false;
    return true;
}

// Each path of the second set pairs with at most one of the first, so equal sets pair off completely.
bool TPathUtils::Equal(const TPaths& paths1, const TPaths& paths2) {
    if (paths1.size() != paths2.size()) return false;
    auto nonEmpty = [](const TPaths& paths) {
        std::size_t count = 0;
        for (const TPath& path : paths) count += !path.empty();
        return count;
    };
    // The matching loop skips empty paths of the first set, so the counts must agree beforehand.
    // Otherwise {A, empty} and {A, B} would pass with B never matched.
    if (nonEmpty(paths1) != nonEmpty(paths2)) return false;
    // Only points that begin a path of the first set can start a match, so the index records just
    // those positions of the second set and ignores the rest.
    TCollection<TIntPoint> keys;
    for (const TPath& path : paths1)
        if (!path.empty()) keys.Add(path.front());
    THashMap<TIntPoint, TList<TPointIndex>> index;
    for (std::size_t row = 0; row < paths2.size(); ++row) {
        const TPath& path = paths2[row];
        for (std::size_t col = 0; col < path.size(); ++col) {
            if (!keys.Contains(path[col])) continue;
            // A point that occurs several times gets an entry for each position, as any of them
            // may be the start at which the rings agree.
            index.TryAdd(path[col], {}).first.Add({static_cast<int>(row), static_cast<int>(col)});
        }
    }
    std::vector<bool> used(paths2.size(), false);
    for (const TPath& a : paths1) {
        if (a.empty()) continue;
        const TList<TPointIndex>* entries = index.Lookup(a.front());
        if (entries == nullptr) return false;
        bool matched = false;
        for (const TPointIndex& entry : *entries) {
            // A path already paired is passed over, so two equal paths in the first set need two
            // in the second.
            if (used[static_cast<std::size_t>(entry.Row)]) continue;
            if (ComparePath(a, paths2[static_cast<std::size_t>(entry.Row)], entry.Col)) {
                used[static_cast<std::size_t>(entry.Row)] = true;
                matched = true;
                break;
            }
        }
        if (!matched) return false;
    }
    return true;
}

// Congruent here means that the intersection has the reference area to within the tolerance. Both
// area comparisons are strict, so a tolerance of 0 is never met.
bool TPathUtils::IsCongruent(const TPaths& left, const TPaths& right, const TNullable<double>& refArea, double areaTolerance) {
    double reference = refArea.Value;
    if (!refArea.FHasValue) {
        const double areaLeft = Area(left, 0);
        const double areaRight = Area(right, 0);
        // Without a given area, the two sets must first agree with each other, and their mean
        // becomes the reference. Areas 100 and 100.4 with tolerance 1 give 100.2, so the
        // intersection must lie between 99.2 and 101.2. A given area skips this step.
        if (std::fabs(areaLeft - areaRight) >= areaTolerance) return false;
        reference = (areaLeft + areaRight) / 2.0;
    }
    TClipper clipper;
    clipper.AddPaths(left, ptSubject, true);
    clipper.AddPaths(right, ptClip, true);
    TPaths solution;
    // Positive filling counts only regions with a winding number above 0, so the direction of the
    // paths matters, not just their shape.
    ExecuteClipper(clipper, ctIntersection, solution, pftPositive, pftPositive, "TPathUtils.IsCongruent");
    // An empty intersection fails even when the reference area is itself close to 0.
    return !solution.empty() && std::fabs(Area(solution, 0) - reference) < areaTolerance;
}

TList<std::int64_t> TPathUtils::CalcYByX(const TPath& path, std::int64_t x, std::int64_t range, bool isClosed) {
    return CrossingsAt(path, 0, x, range, isClosed);
}

TList<std::int64_t> TPathUtils::CalcXByY(const TPath& path, std::int64_t y, std::int64_t range, bool isClosed) {
    return CrossingsAt(path, 1, y, range, isClosed);
}

// Here isClosed comes before range, the reverse of the single-path overload. As bool and integers
// convert silently, swapped arguments would still compile. The values are joined path by path and
// are not sorted.
TList<std::int64_t> TPathUtils::CalcYByX(const TPaths& paths, std::int64_t x, bool isClosed, std::int64_t range) {
    TList<std::int64_t> result;
    for (const TPath& path : paths) result.AddRange(CalcYByX(path, x, range, isClosed).Items());
    return result;
}

TList<std::int64_t> TPathUtils::CalcXByY(const TPaths& paths, std::int64_t y, bool isClosed, std::int64_t range) {
    TList<std::int64_t> result;
    for (const TPath& path : paths) result.AddRange(CalcXByY(path, y, range, isClosed).Items());
    return result;
}

std::unique_ptr<TVHPolygonList> TPolyTreeUtils::CreateHPolygons(const TPolyTree& polyTree, double rate) {
    return std::make_unique<TVHPolygonList>(polyTree, rate);
}

}  // namespace vornalgo
