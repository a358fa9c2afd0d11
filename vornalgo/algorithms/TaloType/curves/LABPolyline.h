#pragma once
// TLABPolyline: a polyline of mixed segments (TLABSegline: lines, arcs and cubic Beziers) kept in order, each
// meant to start where the one before ends. It is a transformable geometry object; its measures and its
// point relation are those of a sampled point polyline that it keeps.
//
// The segments are held by value and read by index; every change goes through the operations below, so that
// none passes the cache by. Positions along the polyline are Doubles i + t: segment i at its parameter t.
//
// The sample cache. SampleWithoutClone(arcStep, bezierStep) samples every segment (arcs at arcStep, everything
// else at bezierStep) into one point polyline and keeps it until the segments change or a sample with other
// steps is asked for. The measures (Area, IsClockwise, RelationWithPoint) read a sample at the steps
// (0.05, 0.05): they use the caller's cache when it has those steps and keep a sample of their own otherwise,
// so a measure never frees a cache that a caller holds. Every change of the segments drops both samples.
//
// Tolerances are distances in drawing units; "within tol" for two points is TPoint2D::Equals.

#include <memory>
#include <ostream>
#include <string_view>

#include "vornalgo/algorithms/TaloType/values/Geometry2D.h"
#include "vornalgo/algorithms/TaloType/curves/LABSegline.h"
#include "vornalgo/algorithms/TaloType/values/VGeometry2DList.h"
#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/GeCurve2D.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Matrix2D.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TLABPolyline : public IVGeometry2D {
public:
    using const_iterator = TList<TLABSegline>::const_iterator;

    /// The steps of the sample that the measures read.
    static constexpr double kMeasureStep = 0.05;

    TLABPolyline() = default;
    /// One line segment from each point of `polyline` to the next, Count - 1 of them (none for nil or fewer
    /// than two points). A closed point polyline gives a closed mixed polyline, without a segment of its own
    /// for the repeated point.
    explicit TLABPolyline(const TVPolyline2D* polyline);
    TLABPolyline(const TLABPolyline&) = delete;
    TLABPolyline& operator=(const TLABPolyline&) = delete;
    ~TLABPolyline() override = default;

    /// A new, empty polyline of this object's class.
    [[nodiscard]] virtual std::unique_ptr<TLABPolyline> New() const;

    // The segments.

    [[nodiscard]] int Count() const { return FSegments.Count(); }
    [[nodiscard]] bool IsEmpty() const { return FSegments.IsEmpty(); }
    /// Segment `index`; outside 0 .. Count - 1 throws ERangeError.
    [[nodiscard]] const TLABSegline& operator[](int index) const { return FSegments[index]; }
    [[nodiscard]] const TLABSegline& First() const { return FSegments.First(); }
    [[nodiscard]] const TLABSegline& Last() const { return FSegments.Last(); }
    [[nodiscard]] const_iterator begin() const { return FSegments.begin(); }
    [[nodiscard]] const_iterator end() const { return FSegments.end(); }

    /// Appends `seg`. When the polyline is not empty and seg.P1 is not within 1e-6 of the last segment's P4,
    /// the appended copy starts at that P4 instead (kind, P2, P3, P4 and Bulge kept): a gap is closed by
    /// moving the new segment's start. Returns the new segment's index.
    int Add(const TLABSegline& seg);
    /// Add of each of `polyline`'s segments in order (`polyline` may be this one).
    void AddRange(const TLABPolyline& polyline);
    /// Inserts `seg` as it is before `index` (Count appends); outside 0 .. Count throws ERangeError.
    void Insert(int index, const TLABSegline& seg);
    /// Replaces segment `index`.
    void SetItem(int index, const TLABSegline& seg);
    void Delete(int index);
    /// Removes `count` segments from `index` on.
    void DeleteRange(int index, int count);
    void Clear();

    // The sample cache.

    /// The cached sample: every segment's TLABSegline::Sample, arcs at arcParamStep, all other kinds at
    /// bezierParamStep, appended in order, then points within 1e-6 of the point before them removed
    /// (DeleteNeighbourClosed without the head-tail check), which drops the shared point of every joint. Built
    /// when there is none with exactly these steps. The polyline owns it: the reference stays valid until the
    /// segments change or a sample with other steps is asked for here. Steps that sampling refuses throw its
    /// EParamError, and the cache is then empty.
    [[nodiscard]] const TVPolyline2D& SampleWithoutClone(double arcParamStep, double bezierParamStep) const;
    /// A copy of SampleWithoutClone's polyline, owned by the caller.
    [[nodiscard]] std::unique_ptr<TVPolyline2D> Sample(double arcParamStep, double bezierParamStep) const;
    /// Frees both samples.
    void ClearSamplePolyline();

    // Measures and queries.

    /// IVGeometry2D: New, then AddRange of this polyline (so gaps close); the copy receives copies of the
    /// samples.
    [[nodiscard]] std::unique_ptr<IVGeometry2D> Clone() const override;
    /// The signed area of the sample at (0.05, 0.05), counter-clockwise positive.
    [[nodiscard]] double Area() const override;
    /// InvalidRect expanded by every segment's BoundBox; InvalidRect when empty.
    [[nodiscard]] TVRect2D BoundBox() const override;
    /// The sample at (0.05, 0.05) runs clockwise (TVPolyline2D::IsClockwise).
    [[nodiscard]] bool GetIsClockwise() const;
    /// False when empty; else the first segment's P1 equals the last segment's P4 within tol.
    [[nodiscard]] bool IsClosed(double tol) const;
    /// Exactly one segment, and it IsPoint.
    [[nodiscard]] bool IsPoint() const;
    /// Exactly one segment, and it IsCircle.
    [[nodiscard]] bool IsCircle() const;
    /// TVPolyline2D::RelationWithPoint(pt, 1e-6) of the sample at (0.05, 0.05): 0 on, 1 inside, 2 outside.
    [[nodiscard]] int RelationWithPoint(const TPoint2D& pt) const;
    /// The tangent (TLABSegline::TangentVector) of the piece that ends at position p: inside a segment the
    /// tangent there; at the start of segment i that of segment i - 1 at its end, passing over segments that are
    /// points; at position 0 of a closed (1e-6) polyline that of the last segment. Throws Exception
    /// "[Error] TLABPolyline.LeftTangentVector: 参数不在作用域内" unless 0 <= p <= Count within 1e-6,
    /// "…: 不封闭混合多段线起点没有左切向量" at the start of an open polyline (or of an empty one), and
    /// "…: 混合多段线为一个点" when every segment it passes is a point.
    [[nodiscard]] TPoint2D LeftTangentVector(double p) const;
    /// The tangent of the piece that starts at position p, the twin of LeftTangentVector: at position Count
    /// of a closed polyline that of the first segment at its start; "…: 不封闭混合多段线终点没有右切向量" at the
    /// end of an open polyline (messages begin "[Error] TLABPolyline.RightTangentVector: ").
    [[nodiscard]] TPoint2D RightTangentVector(double p) const;
    /// ToLine of every segment that IsLine(tol), in order.
    [[nodiscard]] TList<TVLine2D> GetLines(double tol) const;
    /// Every segment's crossings with `line` (TLABSegline::CrossWithSegLine within 1e-6) appended to points
    /// and lines, in segment order; a crossing at a joint is reported once for each of the two segments. True
    /// when any segment crossed.
    bool CrossWithSegLine(const TVLine2D& line, TList<TPoint2D>& points, TList<TVLine2D>& lines) const;
    /// Nullptr when empty; the segment's own curve object for one segment; otherwise a TGeCompositeCurve2D of
    /// every segment's curve object in order.
    [[nodiscard]] std::unique_ptr<TGeCurve2D> ToGeCurve2D() const;
    /// Writes a point polyline of P1 and P4 of every segment that IsLine(1e-6) and of every point of the
    /// others' Sample(0.01), joints included twice, as TVPolyline2D::WriteToFile does. `unused` is not read.
    void WriteToFile(std::ostream& f, bool unused, std::string_view color, bool highPrecision) const;

    // Edits.

    /// Reverse when GetIsClockwise differs from `isClockwise`.
    void SetIsClockwise(bool isClockwise);
    /// Nothing when empty. When IsClosed(tol), the last segment's P4 becomes exactly the first segment's P1;
    /// otherwise a line from the last P4 to the first P1 is added.
    void ConnectHeadTail(double tol);
    /// Joins runs of consecutive straight segments (IsLine(1e-6)) that meet exactly, are longer than 0.1 and
    /// run the same way within 1e-4 into one line; a line that folds back on the one before stays. One line
    /// absorbs at most five others, then the scan goes on with the segment after it.
    void MergeCollinearLines();
    /// Joins collinear lines and drops negligible segments, treating each segment straight within tol as a
    /// line. A line, an arc of less than a half turn or a Bezier is negligible when its end (a Bezier's every
    /// control point) lies within tol of its start. A line followed by a line joins it when its end lies within
    /// tol of the segment from its start to the next end; a negligible segment is absorbed by the next one,
    /// which then starts where the negligible one started. A negligible last segment is absorbed by the one
    /// before it (which then ends where it ended); with includeStartEnd the last run may instead join the first
    /// segment when it ends at its start. Nothing for fewer than two segments.
    void CollinearSmooth(bool includeStartEnd, double tol);
    /// The segments in reverse order, each reversed (TLABSegline::Reverse).
    virtual void Reverse();

    // IVGeometry2D transforms, each segment replaced by its TLABSegline transform.

    /// Every point rounded to `accuracy` decimals, as IVGeometry2D says; nothing changes when it throws.
    void RoundTo(int accuracy) override;
    void Translate(const TPoint2D& vector) override;
    void Rotate(double radian) override;
    void RotateBy90() override;
    void RotateBy_90() override;
    /// Mirrored in the Y axis: every arc's bulge negated.
    void YMirror() override;
    /// Every point mapped; a reflecting matrix negates every arc's bulge.
    void Transform(const TMatrix2D& matrix) override;

protected:
    /// Called after each change of the segments; drops the samples.
    virtual void Notify();

private:
    // The sample at (0.05, 0.05) that the measures read.
    const TVPolyline2D& MeasureSample() const;
    // Every segment replaced by map(segment); all are mapped before any is written.
    template <typename Map>
    void MapSegments(Map map);

    TList<TLABSegline> FSegments;
    mutable std::unique_ptr<TVPolyline2D> FSamplePolyline;
    mutable double FArcParamStep = -1.0;
    mutable double FBezierParamStep = -1.0;
    mutable std::unique_ptr<TVPolyline2D> FMeasureSample;  // at kMeasureStep, kept apart from the caller's
};

/// An owning (by default) or borrowing list of mixed polylines that is itself a geometry object.
class TLABPolylineList : public TVGeometry2DList<TLABPolyline> {
public:
    explicit TLABPolylineList(bool ownsObjects = true) : TVGeometry2DList<TLABPolyline>(ownsObjects) {}

    /// A new, empty TLABPolylineList with the given ownership, so that Clone keeps the class.
    [[nodiscard]] std::unique_ptr<TVGeometry2DList<TLABPolyline>> New(bool ownsObjects) const override;
    /// CollinearSmooth of every polyline, in order.
    void CollinearSmooth(bool includeStartEnd, double tol);
    /// The list is not empty and its first polyline IsCircle.
    [[nodiscard]] bool FirstIsCircle() const;
    /// Every polyline's WriteToFile with a line break between two and none after the last.
    void WriteToFile(std::ostream& f, bool unused, std::string_view color, bool highPrecision) const;
};

}  // namespace vornalgo
