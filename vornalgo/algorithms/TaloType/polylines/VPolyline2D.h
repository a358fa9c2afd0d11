#pragma once
// TVPolyline2D: the library's polyline, an ordered list of plane points P[0] .. P[n-1] joined by straight
// segments; segment i runs from P[i] to P[i+1]. It is the outline type of almost every algorithm.
//
// Closed: there is no flag. A polyline is closed when its last point repeats its first (IsClosed(tol)); the
// library's closed outlines always carry the repeated point, and operations that must know ask IsClosed(1e-6).
// Orientation: a counter-clockwise outline has a positive Area; IsClockwise is Area < 0.
//
// Positions: a position on a polyline is a Double i + t, i the index of a segment's start vertex and t in
// [0, 1] the fraction along that segment, the point P[i] + (P[i+1] - P[i]) * t; an integral position k is
// vertex k. The valid range is 0 to n - 1.
//
// Tolerances are distances in drawing units. "Within tol" for two points is TPoint2D::Equals (coordinate by
// coordinate); for two numbers it is the runtime's CompareValue where an operation says so.
//
// Implemented by subject: VPolyline2D.cpp (construction, conversions, measures, positions), VPolyline2DShape.cpp
// (shape tests, centroid, hull), VPolyline2DCrossings.cpp (point relations, crossings, outline relation),
// VPolyline2DSegmentTree.cpp (the segment pairings found through an R-tree), VPolyline2DEdits.cpp (corners,
// curvature, joining, in-place edits, text dump).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/algorithms/TaloType/values/VPoint2DList.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/ListUtils.h"
#include "vornalgo/platform/Nullable.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

/// Ranges of positions along a line, (from, to) each.
using TDoublePairList = TList<TPair<double, double>>;

class TVPolyline2D : public TVPoint2DList {
public:
    TVPolyline2D() = default;
    TVPolyline2D(std::initializer_list<TPoint2D> points) : TVPoint2DList(points) {}
    /// The one point pt.
    explicit TVPolyline2D(const TPoint2D& pt);
    /// line.StartPoint, line.EndPoint.
    explicit TVPolyline2D(const TVLine2D& line);
    /// Top-right, top-left, bottom-left, bottom-right and top-right again: closed and counter-clockwise for a
    /// valid rectangle.
    explicit TVPolyline2D(const TVRect2D& rect);
    /// Each integer point of the clipping engine's path divided by rate: (X / rate, Y / rate). A rate of 0
    /// throws EFloatingPoint "Floating point division by zero", a NaN rate EFloatingPoint "Invalid floating
    /// point operation", also for an empty path.
    TVPolyline2D(const TPath& path, double rate);
    /// Copies of the points, in order.
    explicit TVPolyline2D(const TDynPoints2D& points);
    explicit TVPolyline2D(const TList<TPoint2D>& points);

    /// A new, empty TVPolyline2D, so that Clone keeps the class.
    [[nodiscard]] std::unique_ptr<TVPoint2DList> New() const override;

    // Conversions and accessors.

    /// Clears the polyline and appends the points.
    void Assign(const TDynPoints2D& points);
    /// An integer path of n points: x * rate and y * rate each rounded to the nearest integer, a tie to the
    /// even one (rate 1e5 makes a drawing unit 100000 integer units). A coordinate that is NaN or rounds
    /// beyond the signed 64-bit range throws EConvertError.
    [[nodiscard]] TPath ToPath(double rate) const;
    [[nodiscard]] TDynPoints2D ToTDynPoints2D() const { return Items(); }
    /// A plain list of copies of the points.
    [[nodiscard]] TList<TPoint2D> ToTPoint2DList() const { return TList<TPoint2D>(Items()); }
    /// Every point as "(x, y), " with 16 decimals, the trailing ", " kept; empty for an empty polyline.
    [[nodiscard]] std::string ToString() const;
    /// Segment i, (P[i], P[i+1]). Unless 0 <= i <= n - 2 throws Exception "[Error] TVPolyline2D.Line: 下标越界".
    [[nodiscard]] TVLine2D Line(int i) const;
    /// A new polyline from position paramFrom to position paramTo: the point at paramFrom, the vertices
    /// passed, and the point at paramTo unless it equals the last one within 1e-6. A closed polyline is
    /// followed across its start when paramTo < paramFrom; equal positions (within 1e-6) give one point.
    /// An open polyline with paramTo + 1e-6 < paramFrom throws EParamError
    /// "[Error] TVPolyline2D.SubCurve: ParamTo < ParamFrom"; a position outside 0 to n - 1 (or NaN) throws
    /// EParamError "[Error] TVPolyline2D.SubCurve: 参数错误".
    [[nodiscard]] std::unique_ptr<TVPolyline2D> SubCurve(double paramFrom, double paramTo) const;
    /// Equal counts and P[i] equal to polyline[i] within tol for every i; two empty polylines are equal.
    [[nodiscard]] bool IsEqualTo(const TVPolyline2D& polyline, double tol) const;
    /// Equal counts and P[i] equal to polyline[n - 1 - i] within tol for every i.
    [[nodiscard]] bool IsEqualToReverse(const TVPolyline2D& polyline, double tol) const;

    // Measures and shape tests.

    /// Area < 0 (False for fewer than three points).
    [[nodiscard]] bool IsClockwise() const { return Area() < 0.0; }
    /// False for an empty polyline, else the first point equals the last within tol (one point: True).
    [[nodiscard]] bool IsClosed(double tol) const;
    /// Four points, or five when closed (1e-6), whose three turns are all the same quarter turn (within 1e-6
    /// radians); side lengths are not compared. With aabbOnly the first side must also run along an axis.
    [[nodiscard]] bool IsRect(bool aabbOnly) const;
    /// The outline (taken as closed) turns only one way, straight turns (cross product below 1e-14) allowed,
    /// and changes its X-then-Y direction at most twice. False for fewer than three points and for a closed
    /// polyline of three; all turns straight counts as convex.
    [[nodiscard]] bool IsConvexPolygon() const;
    /// Two segments that are not neighbours meet within absTol, or any two overlap; the meeting of the first
    /// and the last segment at the closing vertex of a closed polyline does not count. Segments of length 0
    /// (ends equal within absTol) take no part, so that the segments on either side of a repeated vertex are
    /// neighbours. False for n <= 2.
    /// Candidate pairs come from an R-tree of the segment boxes; a coordinate that is not finite throws
    /// EParamError there.
    [[nodiscard]] bool IsSelfIntersect(double absTol) const;
    /// The sum of the segment lengths; 0 for fewer than two points.
    [[nodiscard]] double TotalLength() const;
    /// The length walked from vertex startId to vertex endId: 0 when they are equal, or when startId > endId
    /// on a polyline that is not closed (1e-6); a closed polyline is walked across its start. An index
    /// outside 0 to n - 1 throws EParamError "[Error] TVPolyline2D.RangeLength: 下标越界".
    [[nodiscard]] double RangeLength(int startId, int endId) const;
    /// The convex hull of the polyline read as a simple polygon (a repeated closing point left out), by
    /// Melkman's deque walk: the ids of the hull vertices are appended to `ids` once each in ascending order
    /// (the polygon's own order and orientation), then the first again. Nothing for fewer than three points.
    /// When the first three points are collinear, P[1] is read nudged by (-0.00001, +0.000011) so that the
    /// walk can start; the polyline itself is not changed. A non-empty `ids` throws EParamError
    /// "[Error] TVPolyline2D.ConvexHull: 参数错误". Input that is not a simple polygon gives some subset of
    /// its vertices.
    void ConvexHull(TList<int>& ids) const;
    /// The hull vertices themselves appended to `hull` (not cleared), the first repeated at the end; a hull
    /// vertex at index 1 carries the nudge described above.
    void ConvexHull(TVPolyline2D& hull) const;
    /// The area centroid of the outline taken as closed; the centre of BoundBox when the doubled area is 0
    /// within 1e-6 (collinear points). An empty polyline throws ERangeError.
    [[nodiscard]] TPoint2D Gravity() const;

    // Positions.

    /// The point at position param; (0, 0) when param lies outside 0 to n - 1 or is NaN.
    [[nodiscard]] TPoint2D CalcPointByParam(double param) const;
    /// The chord from the vertex behind the position to the position (at a vertex the whole incoming side;
    /// at the start of a closed polyline the closing side); (0, 0) when there is none, for n <= 1 or a
    /// position out of range.
    [[nodiscard]] TPoint2D CalcLeftDerivative(double param) const;
    /// The chord from the position to the vertex ahead; the twin of CalcLeftDerivative.
    [[nodiscard]] TPoint2D CalcRightDerivative(double param) const;
    /// Both chords in one call.
    void CalcDerivative(double param, TPoint2D& leftDerivative, TPoint2D& rightDerivative) const;
    /// The position of the point of the polyline nearest to `point` and closer than `radius` (strictly); of
    /// equally near positions the lower segment wins; 0 when no segment comes that close. A radius of
    /// 1.7e308 means no limit. Segments are pruned by their boxes grown by the best distance so far.
    [[nodiscard]] double CalcParamByPoint(const TPoint2D& point, double radius) const;
    /// The position on the first segment (in order) that comes closer than tol to `point`; -1.0 when none.
    [[nodiscard]] double CalcFirstParamByPoint(const TPoint2D& point, double tol) const;
    /// The distance to the polyline and its nearest point (the first of equally near ones). An empty polyline
    /// gives 1.7e308 and leaves nearestPt as it was.
    double DistTo(const TPoint2D& pt, TPoint2D& nearestPt) const;
    /// Walks `distance` along the polyline from vertex startId; on a closed polyline (1e-6) around it as often
    /// as needed. True with the position reached and its point; False (outputs untouched) for n < 2, a
    /// distance below -1e-6 or not finite, no side longer than 1e-6, or the end of an open polyline passed by
    /// more than 1e-6; a walk that ends within 1e-6 of that end stops on the last vertex (param n - 1).
    /// A startId outside 0 to n - 1 throws EParamError "[Error] TVPolyline2D.CalcTravelPos: 下标越界".
    bool CalcTravelPos(int startId, double distance, double& param, TPoint2D& pos) const;

    /// Deletes every value within 1e-6 of the value kept before it (the first of each run stays).
    static void RemoveDuplicate(TList<double>& values);
    /// Some pair (from, to) of lineParams holds param in its closed range, exactly.
    [[nodiscard]] static bool IsPointParamInLineParams(double param, const TDoublePairList& lineParams);

    // Point relations and crossings.

    /// Where pt lies against the polyline read as a closed ring whose last point repeats the first (P[0]
    /// itself is not read for n >= 3): 0 on the boundary within tol, 1 inside, 2 outside, by the even-odd
    /// rule; number comparisons are CompareValue within tol. n = 1: 0 when pt equals the point within tol;
    /// n = 2: 0 on the segment; an empty polyline gives 2. Callers pass 1e-6 for ordinary containment and
    /// 5e-05 for placing holes; a tol below 1e-6 is honoured (nearly level sides are then crossed by plain
    /// interpolation). A negative or NaN tol, and a point or vertex that is not finite, throw EParamError
    /// "[Error] TVPolyline2D.RelationWithPoint: 参数错误".
    [[nodiscard]] int RelationWithPoint(const TPoint2D& pt, double tol) const;
    /// Whether RelationWithPoint(pt, tol) of this ring (at least 3 points, finite, tol >= 0) answers 0 at side
    /// i, from P[i-1] (P[n-1] for i = 1) to P[i], 1 <= i < n. It answers 0 exactly when some side does, and only
    /// sides whose box lies within 2 * max(tol, 1e-6) of pt can: an index of the sides' boxes finds the points
    /// on a long ring without walking it.
    [[nodiscard]] bool SideHoldsPoint(int i, const TPoint2D& pt, double tol) const;
    /// The plain even-odd rule with exact level tests: 0 when a side holds pt within isOnTol (TLine2D::IsOn)
    /// or an end equals it within isOnTol.EqualPoint, 1 inside, 2 outside; a closed polyline's zero-length
    /// closing side changes nothing. An empty polyline gives 2. A point or vertex that is not finite throws
    /// the EParamError of the other form.
    [[nodiscard]] int RelationWithPoint(const TPoint2D& pt, const TGeTolerance& isOnTol) const;
    /// The crossings of the segment `line` with the polyline, as positions along line (0 at its start, 1 at
    /// its end), appended to crossPoints, and its overlaps as ranges (from <= to) appended to crossLines,
    /// within tol. Afterwards crossPoints is sorted ascending and freed of values within 1e-6 of the previous
    /// one, crossLines sorted by its first values; with removeDuplicate every crossing inside an overlap is
    /// deleted. Both lists are treated whole, so pass empty lists to learn of this line alone. A line shorter
    /// than 1e-6 that lies on a segment gives the crossing 0. True when either list holds anything.
    bool CrossWith(const TVLine2D& line, TList<double>& crossPoints, TDoublePairList& crossLines, bool removeDuplicate,
                   double tol) const;
    /// The same with tol 1e-6, the crossings appended as points of line and the overlaps as segments of it.
    bool CrossWith(const TVLine2D& line, TList<TPoint2D>& crossPoints, TList<TVLine2D>& crossLines,
                   bool removeDuplicate) const;
    /// The crossing or overlap end farthest along line (tol 1e-6), or no value.
    [[nodiscard]] TNullable<TPoint2D> CrossWithLastPt(const TVLine2D& line) const;
    /// Every crossing of the two polylines (within 1e-6) appended to crossPoints, once for each cell of a
    /// 1e-6 grid, in the order of the segments of the polyline with fewer points (the other one on a tie);
    /// every common stretch appended to crossLines. Zero-length segments take no part. Candidate pairs come
    /// from an R-tree of the segments of the polyline with more points. A crossing farther than about 9e12
    /// from the origin has no grid key: EFloatingPoint; a coordinate that is not finite throws EParamError in
    /// the R-tree.
    void CrossWith(const TVPolyline2D& polyline, TList<TPoint2D>& crossPoints, TList<TVLine2D>& crossLines) const;
    /// Some segment of one polyline meets some segment of the other within 1e-6. False when either has fewer
    /// than two points or the bounding boxes do not meet (exactly). Candidate pairs come from an R-tree of the
    /// segments of the polyline with more points.
    [[nodiscard]] bool IsCrossWith(const TVPolyline2D& polyline) const;
    /// Both polylines taken closed: 0 when they cross or touch, 1 when polyline's first point lies strictly
    /// inside this one (within 1e-6), else -1. An empty `polyline` throws ERangeError (it has no first
    /// point); an empty polyline holds nothing, so it answers -1 for any other.
    [[nodiscard]] int RelationWith(const TVPolyline2D& polyline) const;
    /// The crossing with polyline (a crossing point, or the nearest point of a common stretch) nearest to
    /// fromPoint and farther than 1e-6 from it. False (resultPoint untouched) when there is none.
    bool NearestCrossPoint(const TVPolyline2D& polyline, const TPoint2D& fromPoint, TPoint2D& resultPoint) const;

    // Corners, curvature, joining.

    /// At vertex id: 0 no corner (n < 3, or an end of a polyline that is not closed), 1 convex, 2 straight
    /// (cross product within 1e-12 of 0), 3 concave, judged by the orientation of the whole outline. The
    /// neighbours of the closing vertex (id 0 or n - 1 of a closed polyline) are P[n-2] and P[1]. An id
    /// outside 0 to n - 1 throws ERangeError.
    [[nodiscard]] std::uint8_t CornerType(int id) const;
    /// The radius of the circle through the points at param - 1, param and param + 1 (cyclic over the period
    /// n - 1 on a closed polyline, clamped to the ends on an open one); 0 at the ends of an open polyline, for
    /// collinear or coinciding points, and for fewer than three points.
    [[nodiscard]] double CurvatureRadius(double param) const;
    /// When an end of this polyline (A) meets an end of `polyline` (B) within tol, appends the joined points
    /// to `resultPolyline` (not cleared) and answers True. The ends are tried in the order first-first,
    /// first-last, last-first, last-last; the meeting point is written once (B's copy for last-first, else
    /// A's). False when either is empty or no ends meet. resultPolyline may be either of the two.
    bool TryConnect(const TVPolyline2D& polyline, TVPolyline2D& resultPolyline, double tol) const;

    // Edits in place.

    /// Reverses the points when the polyline is not empty and IsClockwise differs from the argument. A
    /// polyline of zero area counts as counter-clockwise.
    virtual void SetIsClockwise(bool isClockwise);
    /// Every point P becomes -P (reflection through the origin); the order stays.
    virtual void Negative();
    /// Appends a copy of P[0] when the polyline is not empty and not closed (1e-6).
    virtual void ConnectHeadTail();
    /// Cuts `length` off the head and/or the tail. A polyline not longer than the cuts becomes the single
    /// point halfway along it. Nothing for an empty polyline, no flag set, a length not above 0, or a
    /// polyline that no walk can measure (one point, or no side longer than 1e-6).
    virtual void Trim(double length, bool onHead, bool onTail);
    /// Resamples the vertices startId to endId to pointCount of them, evenly by index (ties to even); for
    /// pointCount 1 the middle one, for pointCount <= 0 none. Nothing when the range holds fewer than
    /// pointCount points. An index outside the polyline throws ERangeError and changes nothing.
    virtual void Simplify(int pointCount, int startId, int endId);
    /// Deletes every point within tol of the point kept before it; with doesCheckHeadTail the last point is
    /// also compared with the first and on a match the first is deleted (a closed polyline then starts at its
    /// former second point). A single remaining point is never compared with itself.
    virtual void DeleteNeighbourClosed(bool doesCheckHeadTail, double tol);
    /// Reads the polyline as a closed ring (a last point that repeats the first exactly is deleted for good)
    /// and deletes every vertex where it goes straight on or turns back: the cross product of the unit
    /// directions in and out below crossMulTol. P[0] is never deleted; the last point is judged against P[0]
    /// as its next neighbour. Nothing for fewer than three points.
    virtual void CollinearSmooth(double crossMulTol);

    /// Writes the colour ("#000000" as the empty text), "(", the points as "(x, y)" (16 decimals when
    /// highPrecision, else 2) separated by ", ", and ")", flushing after each piece; no line break. A failing
    /// stream throws EInOutError.
    void WriteToFile(std::ostream& f, std::string_view color, bool highPrecision) const;
};

}  // namespace vornalgo
