#pragma once
// TPathUtils: the bridge between the clipping engine's integer paths (TPath, TPaths) and the real-valued
// polylines and polygons with holes, and the geometry of integer paths. A holder of static operations.
//
// Scale. Real coordinates are multiplied by the caller's `rate` on the way in and integer coordinates divided
// by it on the way back (the library uses 1e5 for offsetting and clipping, 1e6 for some containment tests).
// Every conversion to an integer rounds to the nearest integer, a tie to the even neighbour (0.5 -> 0,
// 2.5 -> 2, -2.5 -> -2), through the library's one rounding function; a value that is NaN or beyond the
// 64-bit range throws EConvertError. A few operations below work in real numbers on the points divided by the
// fixed scale 100000.0 and apply their tolerances there; they say so.
//
// A path parameter is a Double: its integer part i names the segment from point i to point i + 1 (the last
// one runs back to the first point), its fraction the position along that segment.
//
// Implemented by subject: PathConversions.cpp (conversions, builders, grouping, housekeeping, comparison),
// PathGeometry.cpp (vectors, measures, orientation, transforms, extreme points), PathRelations.cpp (point
// relations, parameters, nearness, overlap pieces), PolylineTree.cpp (the containment trees).

#include <cstdint>
#include <memory>

#include "vornalgo/algorithms/TaloType/polygons/VHPolygon.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygonList.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"
#include "vornalgo/algorithms/TaloType/values/PointL2D.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/algorithms/clipping/PolyTree.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Nullable.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TVPolyline2DTreeList;

/// A list of path sets; each entry made here is one group, an outline followed by its holes. An owning list
/// releases the points of every path of every entry when it is destroyed; a borrowing one leaves them.
class TPathsList : public TList<TPaths> {
public:
    explicit TPathsList(bool owns = true) : _owns(owns) {}
    TPathsList(const TPathsList&) = delete;
    TPathsList& operator=(const TPathsList&) = delete;
    ~TPathsList();

    /// The number of paths over all entries.
    [[nodiscard]] int PathCount() const;
    [[nodiscard]] bool Owns() const { return _owns; }

private:
    bool _owns;
};

class TPathUtils {
public:
    TPathUtils() = delete;

    /// The row (path index in a TPaths) and column (point index in that path) of a point.
    struct TPointIndex {
        int Row = 0;
        int Col = 0;
    };
    /// A point with a tag, sorted along a chord by TParamComparer.
    struct TTempRec {
        std::int64_t X = 0;
        std::int64_t Y = 0;
        std::int64_t Idx = 0;
    };
    /// Orders points by their projection on the chord from FSt to FEnd (in real units, the points divided by
    /// 100000.0; CompareValue within 1e-6), and at one position by their tags.
    class TParamComparer {
    public:
        TParamComparer(const TTempRec& start, const TTempRec& end) : FSt(start), FEnd(end) {}
        virtual ~TParamComparer() = default;
        [[nodiscard]] virtual int Compare(const TTempRec& left, const TTempRec& right) const;

    private:
        TTempRec FSt;
        TTempRec FEnd;
    };

    // Point conversions.

    [[nodiscard]] static TIntPoint CreateIntPoint(std::int64_t x, std::int64_t y) { return {x, y}; }
    /// (Round(x * scale), Round(y * scale)).
    [[nodiscard]] static TIntPoint CreateIntPoint(const TPoint2D& point, double scale);
    /// (x / scale, y / scale).
    [[nodiscard]] static TPoint2D CreatePoint2D(const TIntPoint& point, double scale);
    [[nodiscard]] static TPointL2D CreatePointL2D(const TIntPoint& point) { return TPointL2D(point.X, point.Y); }

    // Path builders, real to integer: one integer point per point, Round(p * rate). A null input gives an
    // empty result.

    [[nodiscard]] static TPath CreatePath(const TVPolyline2D* polyline, double rate);
    [[nodiscard]] static TPath CreatePath(const TVPolyline2D& polyline, double rate) { return CreatePath(&polyline, rate); }
    [[nodiscard]] static TPath CreatePath(const TDynPoints2D& points, double rate);
    [[nodiscard]] static TPath CreatePath(const TList<TPoint2D>& points, double rate);
    /// Top-left, bottom-left, bottom-right, top-right: counter-clockwise for a valid box, not closed.
    [[nodiscard]] static TPath CreatePath(const TVRect2D& rect, double rate);
    [[nodiscard]] static TPaths CreatePaths(const TVPolyline2DList* polylines, double rate);
    [[nodiscard]] static TPaths CreatePaths(const TVPolyline2DList& polylines, double rate) { return CreatePaths(&polylines, rate); }
    /// Every loop of every polygon (outline, then holes), in list order, in one path set.
    [[nodiscard]] static TPaths CreatePaths(const TVHPolygonList& polygons, double rate);

    // Builders, integer to real; the caller owns what they return. A rate of 0 or NaN throws EParamError.

    [[nodiscard]] static TList<TPoint2D> CreatePoint2DList(const TPath& path, double rate);
    [[nodiscard]] static std::unique_ptr<TVPolyline2D> CreatePolyline(const TPath& path, double rate);
    /// Clears `polyline`, then appends every point divided by rate.
    static void AssignToPolyline(const TPath& path, TVPolyline2D& polyline, double rate);
    [[nodiscard]] static std::unique_ptr<TVPolyline2DList> CreatePolylines(const TPaths& paths, double rate);
    /// Clears `polylines`, then appends a new polyline for every path.
    static void AssignToPolylines(const TPaths& paths, TVPolyline2DList& polylines, double rate);
    /// A polygon of the paths in order, each closed by repeating its first point: the outline keeps the
    /// orientation it came with (read before closing) and every hole gets the opposite one. Closed loops are
    /// oriented again by TVHPolygon as they are added, so the outline's own orientation only survives for a
    /// path that stays open (one of fewer than two points).
    [[nodiscard]] static std::unique_ptr<TVHPolygon> CreateHPolygon(const TPaths& paths, double rate);
    /// CreateHPolygon of the node's contour and the contours of its children; an empty polygon for null.
    [[nodiscard]] static std::unique_ptr<TVHPolygon> CreateHPolygon(const TPolyNode* polyNode, double rate);
    /// The polygons with holes of the containment trees of the paths (CreatePolylineTreeList): every node of
    /// even depth with its children as holes.
    [[nodiscard]] static std::unique_ptr<TVHPolygonList> CreateHPolygons(const TPaths& paths, double rate);
    /// The node's contour and its holes split into simple pieces (SimplifyPolygon, even-odd): one polygon for
    /// each piece of the contour, holding the hole pieces whose first point lies on or in it (the first such
    /// piece of the contour takes a hole piece; one in none is dropped). Empty for null.
    [[nodiscard]] static std::unique_ptr<TVHPolygonList> CreateStrictSimpleHPolygon(const TPolyNode* polyNode, double rate);
    /// Containment trees of the paths taken in their given order (see PolylineTree.h): a path goes under the
    /// first tree whose root holds its first point, else starts a tree. Containers are expected first.
    [[nodiscard]] static std::unique_ptr<TVPolyline2DTreeList> CreatePolylineTreeList(const TPaths& paths, double rate);

    // Grouping and housekeeping.

    /// Groups the paths into entries of an outline with its holes. Up to 12 paths are nested by point tests
    /// alone (each path under the nearest earlier path that holds its first point, when that is an outline),
    /// so the input is expected to list every outline before its holes, as the clipping engine does; from 13
    /// paths on they are united (non-zero) and each top-level outline is an entry with its holes, so islands
    /// inside holes are left out. A null `res` receives a new owning list; else it is cleared first.
    static void NormalizeTPaths(const TPaths& polys, std::unique_ptr<TPathsList>& res);
    /// One entry per top-level node of the tree: its contour and its children's, empty contours skipped.
    [[nodiscard]] static std::unique_ptr<TPathsList> PolyTreeToPathsList(const TPolyTree& polyTree);
    /// Copies of the paths after the first whose orientation (Orientation: a non-negative area) differs
    /// from `flag`; empty for fewer than two paths.
    [[nodiscard]] static TPaths ExtractHoles(const TPaths& paths, bool flag);
    [[nodiscard]] static TPath Clone(const TPath& path) { return path; }
    [[nodiscard]] static TPaths Clone(const TPaths& paths) { return paths; }
    /// Empties every path; the number of paths stays.
    static void Free(TPaths& paths);
    static void PathsAdd(TPaths& destinationPaths, const TPath& sourcePath) { destinationPaths.push_back(sourcePath); }
    static void PathsAddRange(TPaths& destinationPaths, const TPaths& sourcePaths);
    /// Removes the point at `index`; False (and no change) outside 0 .. size - 1.
    static bool Delete(TPath& path, int index);
    /// The first and last points are equal; False for an empty path.
    [[nodiscard]] static bool IsClosed(const TPath& path);
    /// Appends the first point when the path is not empty and its last point differs.
    static void ConnectHeadTail(TPath& path);
    static void ConnectHeadTail(TPaths& paths);
    /// The number of points over all paths (both names).
    [[nodiscard]] static int TotalLength(const TPaths& paths) { return GetPathsPointCount(paths); }
    [[nodiscard]] static int GetPathsPointCount(const TPaths& paths);
    /// 4 bytes a path plus 16 a point.
    [[nodiscard]] static std::int64_t MemoryUse(const TPaths& paths);

    // Shared queries.

    /// The box of the raw integer coordinates; InvalidRect for an empty path (set).
    [[nodiscard]] static TVRect2D BoundBox(const TPath& path);
    [[nodiscard]] static TVRect2D BoundBox(const TPaths& paths);
    static void Reverse(TPath& path);
    static void Reverse(TPaths& paths);
    [[nodiscard]] static bool Equal(const TIntPoint& left, const TIntPoint& right) { return left == right; }
    /// Path1 is Path2 read cyclically from index path2StartId, forwards or backwards. Different lengths give
    /// False, two empty paths True; a start outside Path2 fails an assertion.
    [[nodiscard]] static bool ComparePath(const TPath& path1, const TPath& path2, int path2StartId);
    /// The same number of paths, and the non-empty paths of the two sets pair off one to one, each pair the
    /// same points from some start in either direction.
    [[nodiscard]] static bool Equal(const TPaths& paths1, const TPaths& paths2);
    /// The common region (intersection, positive fill) of the two sets has the reference area within
    /// areaTolerance: refArea when given, else the mean of the two signed areas, which must then agree
    /// within areaTolerance. False when the common region is empty.
    [[nodiscard]] static bool IsCongruent(const TPaths& left, const TPaths& right, const TNullable<double>& refArea,
                                          double areaTolerance);
    /// The Y values where the path meets the line x = X, in visiting order: a vertex within `range` of the
    /// line counts as lying on it (reported once as a vertex, and possibly again as the crossing of the next
    /// segment); a segment whose ends lie strictly on opposite sides adds its interpolated crossing. Paths of
    /// fewer than three points (or three, closing) give nothing.
    [[nodiscard]] static TList<std::int64_t> CalcYByX(const TPath& path, std::int64_t x, std::int64_t range, bool isClosed);
    /// The twin of CalcYByX at y = Y.
    [[nodiscard]] static TList<std::int64_t> CalcXByY(const TPath& path, std::int64_t y, std::int64_t range, bool isClosed);
    /// The single-path results concatenated in path order (mind the order of the parameters).
    [[nodiscard]] static TList<std::int64_t> CalcYByX(const TPaths& paths, std::int64_t x, bool isClosed, std::int64_t range);
    [[nodiscard]] static TList<std::int64_t> CalcXByY(const TPaths& paths, std::int64_t y, bool isClosed, std::int64_t range);

    // Vectors (PathGeometry.cpp). Products wrap in two's complement where no rounding is involved.

    /// b - a, the vector from a to b.
    [[nodiscard]] static TIntPoint Sub(const TIntPoint& a, const TIntPoint& b);
    [[nodiscard]] static TIntPoint PointMul(const TIntPoint& v, double k);
    [[nodiscard]] static TIntPoint Divide(const TIntPoint& v, double k);
    [[nodiscard]] static TIntPoint Negative(const TIntPoint& v);
    /// Turned counter-clockwise about the origin by `angle` radians.
    [[nodiscard]] static TIntPoint Rotate(const TIntPoint& v, double angle);
    /// v scaled to `length`; the zero vector itself for (0, 0).
    [[nodiscard]] static TIntPoint Strech(const TIntPoint& v, double length);
    /// The dot product is positive; a zero dot product fails the assertion "Zero Vector or Zero Dot!".
    [[nodiscard]] static bool SameVector(const TIntPoint& vecA, const TIntPoint& vecB);
    /// The counter-clockwise angle from vec1 to vec2 in [0, 2 pi) (TPoint2D::AngleFrom on the vectors at
    /// scale 100000.0).
    [[nodiscard]] static double Angle(const TIntPoint& vec1, const TIntPoint& vec2);

    // Whole paths.

    /// Left = least X, Top = least Y, Right = greatest X, Bottom = greatest Y (the engine's Y-down
    /// convention); all zero for an empty path.
    [[nodiscard]] static TIntRect IntBoundbox(const TPath& path);
    /// The shoelace area, positive counter-clockwise (Y up), its magnitude when isPositive; 0 for fewer than
    /// three points; a repeated closing point changes nothing.
    [[nodiscard]] static double Area(const TPath& path, bool isPositive);
    /// areaType 0: the sum of the signed areas; 1: its magnitude; other: the sum of the magnitudes.
    [[nodiscard]] static double Area(const TPaths& paths, int areaType);
    /// The side lengths, the closing side included; 0 for an empty path.
    [[nodiscard]] static double Perimeter(const TPath& path);
    [[nodiscard]] static bool GetIsClockwise(const TPath& path);
    static void SetIsClockwise(TPath& path, bool isClockwise);
    /// Nothing for an empty set. isAllSame: every path is set; else the first decides and, when it differs,
    /// every path is reversed (their orientations relative to each other stay).
    static void SetIsClockwise(TPaths& paths, bool isClockwise, bool isAllSame);
    static void Negative(TPath& path);
    static void Negative(TPaths& paths);
    static void Rotate(TPath& path, double radian);
    static void Rotate(TPaths& paths, double radian);
    static void Translate(TPath& path, const TPointL2D& transVec);
    static void Translate(TPaths& paths, const TPointL2D& transVec);
    static void Zoom(TPath& path, double rate);
    static void Zoom(TPaths& paths, double rate);
    /// Drops the points on straight runs (TVPolyline2D::CollinearSmooth(1e-6) at scale 100000.0).
    static void CollinearSmooth(TPath& path);
    static void CollinearSmooth(TPaths& paths);
    /// The angle at vertex id from the vector to its previous neighbour to the vector to its next (cyclic; a
    /// closed path's closing vertex is vertex 0 and n - 1 alike); pi for fewer than two points.
    [[nodiscard]] static double CornerRadian(const TPath& path, int id);
    /// Four points (or five, closing) whose three turns e1.e2, e2.e3, e3.e4 are right angles, exactly.
    [[nodiscard]] static bool IsRectangle(const TPath& path);

    // Extreme points with a tolerance band (integer units): the point with the best primary coordinate,
    // where a point within tol of the best on the band axis replaces it only by a better secondary
    // coordinate. An empty path gives the sentinel and leaves id as it was. The one-argument forms use the
    // tolerance in brackets.

    /// Least X, then greater Y (1000).
    [[nodiscard]] static TIntPoint LeftTopPoint(const TPath& path, int& id, std::int64_t tol);
    [[nodiscard]] static TIntPoint LeftTopPoint(const TPath& path);
    /// Greatest X, then lesser Y (1000).
    [[nodiscard]] static TIntPoint RightBottomPoint(const TPath& path, int& id, std::int64_t tol);
    [[nodiscard]] static TIntPoint RightBottomPoint(const TPath& path);
    /// Greatest X, then greater Y (1000).
    [[nodiscard]] static TIntPoint RightTopPoint(const TPath& path, int& id, std::int64_t tol);
    [[nodiscard]] static TIntPoint RightTopPoint(const TPath& path);
    /// Least Y, then lesser X (100).
    [[nodiscard]] static TIntPoint BottomLeftPoint(const TPath& path, int& id, std::int64_t tol);
    [[nodiscard]] static TIntPoint BottomLeftPoint(const TPath& path);
    /// Least Y, then greater X (100).
    [[nodiscard]] static TIntPoint BottomRightPoint(const TPath& path, int& id, std::int64_t tol);
    [[nodiscard]] static TIntPoint BottomRightPoint(const TPath& path);
    /// Greatest Y, then lesser X (100).
    [[nodiscard]] static TIntPoint TopLeftPoint(const TPath& path, int& id, std::int64_t tol);
    [[nodiscard]] static TIntPoint TopLeftPoint(const TPath& path);
    /// Greatest Y, then greater X (1000).
    [[nodiscard]] static TIntPoint TopRightPoint(const TPath& path, int& id, std::int64_t tol);
    [[nodiscard]] static TIntPoint TopRightPoint(const TPath& path);
    /// The leftmost point (tol 300), moved to a point less than 10000 aside in X that lies more than 100000
    /// higher with less than a tenth of that height gain aside.
    [[nodiscard]] static TIntPoint LeftTopPoint(const TPath& path, int& id);
    /// Least X; within tol of it (inclusive), lesser Y. An empty path throws ERangeError.
    [[nodiscard]] static TIntPoint LeftBottomPoint(const TPath& path, std::int64_t tol);

    // Point relations (PathRelations.cpp): the engine's codes 1 inside, 0 outside, -1 on the boundary.

    /// 1 strictly inside, -1 on its border, 0 outside; Top is read as the greater Y and Bottom as the lesser,
    /// so a rectangle from IntBoundbox reads as empty unless flat.
    [[nodiscard]] static int PointInRect(const TIntPoint& pt, const TIntRect& rect);
    /// The engine's PointInPolygon, after a quick rejection (0) of a point outside `rect` when PointInRect
    /// reads the rectangle as a non-empty box.
    [[nodiscard]] static int PointInPolygon(const TIntPoint& pt, const TPath& poly, const TIntRect& rect);
    /// An outline (path 0) with holes: -1 on the outline, -2 on a hole's boundary, 0 outside or strictly in a
    /// hole, 1 inside the region; 0 for an empty set (`outline` untouched). `outline` receives the outline's
    /// own code.
    [[nodiscard]] static int PointInPolygons(const TIntPoint& pt, const TPaths& poly, int& outline);
    [[nodiscard]] static int PointInPolygons(const TIntPoint& pt, const TPaths& poly);
    /// The same with each path tested through PointInPolygon(pt, path i, rects[i]).
    [[nodiscard]] static int PointInPolygons(const TIntPoint& pt, const TPaths& poly, const TList<TIntRect>& rects, int& outline);
    /// 0 on the boundary, 1 inside, 2 outside, by crossings to the right of pt; crossing X compared in real
    /// units (scale 100000.0) within 1e-6. An empty path gives 2.
    [[nodiscard]] static int RelationWithPoint(const TPath& path, const TIntPoint& pt);
    /// The same over all rings with one even-odd count; 0 as soon as any ring holds pt on its boundary.
    [[nodiscard]] static int RelationWithPoint(const TPaths& paths, const TIntPoint& pt);

    // Parameters (real units, scale 100000.0; tol in real units).

    /// The parameter on the first open segment, in path order, that carries pt within tol with a projection
    /// in [0, 1] (within 1e-6). False (param untouched) when none does.
    static bool ParamByPoint(const TPath& path, const TIntPoint& pt, double& param, double tol);
    /// The same on the segment nearest to pt among those that carry it.
    static bool AccurateParamByPoint(const TPath& path, const TIntPoint& pt, double& param, double tol);
    /// The point at `param`, the closing segment included (param n is the first point). A param outside
    /// [0, n] beyond 1e-6 throws Exception "[Error] TPathUtils.PointByParam: 参数超出取值范围"; an empty path
    /// throws ERangeError.
    [[nodiscard]] static TIntPoint PointByParam(const TPath& path, double param);

    // Nearness (no scaling).

    /// Some vertex or edge of the paths lies closer than `range` to `point`: then True with the nearest point
    /// (rounded) and its distance (rounded to a whole number); outputs untouched when False.
    static bool IsNearByPoint(const TPaths& paths, const TPointL2D& point, std::int64_t range, double& nearestDistance,
                              TPointL2D& nearestPoint);
    /// The distance to the nearest point of the paths, which goes to nearestPoint; 1.7e308 with nearestPoint
    /// untouched when the paths hold no point.
    [[nodiscard]] static double DistanceTo(const TPaths& paths, const TPointL2D& point, TPointL2D& nearestPoint);

    // Overlap pieces (real units, scale 100000.0; tol in real units).

    /// For every edge of `path` (the last one back to the first point) that runs along the chord of `cutter`
    /// (first to last point), the piece of the cutter that overlaps it; pieces in edge order, empty ones left
    /// out.
    [[nodiscard]] static TPaths CutByPath(const TPath& path, const TPath& cutter, double tol);
    /// The pieces of every path, concatenated in path order.
    [[nodiscard]] static TPaths CutByPaths(const TPaths& paths, const TPath& cutter, double tol);
};

class TPolyTreeUtils {
public:
    TPolyTreeUtils() = delete;
    /// One polygon with holes per outline node of the tree at any depth (TVHPolygonList(polyTree, rate)).
    [[nodiscard]] static std::unique_ptr<TVHPolygonList> CreateHPolygons(const TPolyTree& polyTree, double rate);
};

}  // namespace vornalgo
