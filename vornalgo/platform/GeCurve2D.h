#pragma once
// The curve objects of the curve package (module Cadgeometry): a line, a circular arc, a polyline, a chain of
// cubic Beziers and a composite of other curves. Unlike the value types of Cadtypes they are objects with
// identity, made with std::make_unique and owned by whoever made or received them; a composite owns its pieces.
//
// Every curve runs from StartPoint to EndPoint. Coordinates are drawing units, Y up; angles are radians,
// counter-clockwise positive. Clone copies an object deeply and keeps its class.
//
// Parameters, one convention for every kind. A curve is a chain of N pieces, N = EndParam(): 1 for a line and
// an arc, the segment count of a polyline (its point count less one), the Bezier count of a poly-Bezier and the
// piece count of a composite. The parameter t grows along travel from 0 at StartPoint to N at EndPoint; piece i
// covers [i, i + 1], and the fraction f = t - i is the piece's own: along a line and a polyline segment the
// fraction of the way from its start, along an arc the fraction of its sweep, along a Bezier its polynomial
// parameter, and along a piece of a composite that is itself a chain of M pieces the parameter f * M of that
// piece. A join belongs to both pieces (t = i is the end of piece i - 1 and the start of piece i). PointAt
// beyond [0, N] continues the first or the last piece: a line straight on, an arc around its circle, a Bezier
// by its polynomial.
//
// Tolerances: a TGeTolerance's EqualPoint is a distance in drawing units; DefTol is 1e-6. Sampling takes a
// chord tolerance, the most any chord may stray from the curve.
//
// Degenerate input: a line of length 0, an arc of radius 0 or of sweep 0 and a polyline of one point are
// curves like any other, a single point; a composite accepts them as pieces, and nothing checks that its
// pieces join. A polyline, poly-Bezier or composite without pieces has no points: StartPoint, EndPoint, PointAt
// and ParamOf throw ERangeError, Length is 0, GetBoundBox gives TRect2D::FNull and sampling gives no point.

#include <memory>
#include <vector>

#include "vornalgo/platform/Arc2D.h"
#include "vornalgo/platform/BezierSegment2D.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"
#include "vornalgo/platform/Rect2D.h"

namespace vornalgo {

class TGeObject {
public:
    virtual ~TGeObject() = default;

    /// A new, independent copy of the same class.
    [[nodiscard]] virtual std::unique_ptr<TGeObject> Clone() const = 0;

protected:
    TGeObject() = default;
    TGeObject(const TGeObject&) = default;
    TGeObject& operator=(const TGeObject&) = default;
};

class TGeCompositeCurve2D;

/// A plane curve with a direction of travel and the parameter described above.
class TGeCurve2D : public TGeObject {
public:
    /// The most chords into which sampling cuts one arc or one Bezier.
    static constexpr int kMaxSamplePieces = 1 << 20;

    [[nodiscard]] virtual TPoint2D StartPoint() const = 0;
    [[nodiscard]] virtual TPoint2D EndPoint() const = 0;
    /// N, the parameter of EndPoint (see the top of this header).
    [[nodiscard]] virtual int EndParam() const = 0;
    [[nodiscard]] virtual double Length() const = 0;
    /// The smallest box holding the curve: the ends, an arc's extreme points on its circle that the arc passes,
    /// a Bezier's turning points in X and Y.
    [[nodiscard]] virtual TRect2D GetBoundBox() const = 0;
    /// The point at parameter t; exactly StartPoint at 0 and EndPoint at N. A NaN parameter gives a NaN point
    /// on a line or an arc and throws EConvertError on a polyline, poly-Bezier or composite of pieces.
    [[nodiscard]] virtual TPoint2D PointAt(double t) const = 0;

    /// The parameter of the curve's point nearest to p, in [0, N]; of equally near points the first along the
    /// curve. A nearest point within tol.EqualPoint of StartPoint gives 0 and one within it of EndPoint gives N
    /// (0 for a closed curve). A TGeLine2D instead gives the parameter of p's foot on its supporting line, not
    /// clamped, so that PointAt(ParamOf(p)) is that foot.
    [[nodiscard]] virtual double ParamOf(const TPoint2D& p, const TGeTolerance& tol = DefTol) const;
    /// p lies within tol.EqualPoint of the curve; `param` then receives the parameter of the nearest point, in
    /// [0, N] (as ParamOf, clamped for a line), and is left alone otherwise. False for a curve without points.
    bool IsOn(const TPoint2D& p, double& param, const TGeTolerance& tol = DefTol) const;

    /// Replaces `points` by points along the curve from StartPoint to EndPoint, both included and exact, such
    /// that no chord between consecutive points strays farther than `chordTol` from the curve; returns their
    /// count. A line gives its two ends and a polyline all its points. An arc is cut into equal angles, at
    /// least one piece per started quarter turn, and a Bezier into equal parameter steps, each into at most
    /// 2^20 pieces (kMaxSamplePieces): a tolerance finer than that count allows still gets 2^20 pieces,
    /// whose chords may then stray farther, so that one arc or Bezier never gives more than 2^20 + 1 points. A
    /// poly-Bezier or composite joins its pieces' samples, leaving out a piece's first point when it lies
    /// within chordTol of the point before (a zero-length piece still gives its end). A chord tolerance that is
    /// not above 0 (NaN included) throws EParamError "[Error] TGeCurve2D.GetSamplePoints: 弦高容差必须大于0"
    /// and leaves `points` as it was; an infinite one gives the coarsest sampling.
    int GetSamplePoints(double chordTol, TDynPoints2D& points) const;
    /// The same, with the parameter of every point in `params` (ascending).
    int GetSamplePoints(double chordTol, TDynPoints2D& points, std::vector<double>& params) const;

    /// A new curve of the same class running from parameter `from` to `to` of this one, both clamped into
    /// [0, N]; equal parameters give a curve of one point. A composite gives a composite of the cut pieces.
    /// Throws EParamError "[Error] TGeCurve2D.GetSubCurve: 参数错误" when from > to or either is NaN.
    [[nodiscard]] virtual std::unique_ptr<TGeCurve2D> GetSubCurve(double from, double to) const = 0;

    /// The curve, closed by the chord from EndPoint back to StartPoint, runs clockwise: the area it encloses
    /// is negative. False for a line (no area) and for a curve without points.
    [[nodiscard]] bool IsClockwise() const;
    /// Runs the curve the other way, in place: the point at t moves to N - t.
    virtual void Reverse() = 0;
    /// StartPoint equals EndPoint within tol.EqualPoint (coordinate by coordinate); False without points.
    [[nodiscard]] bool GetIsClosed(const TGeTolerance& tol = DefTol) const;

    /// Clone, typed as a curve.
    [[nodiscard]] std::unique_ptr<TGeCurve2D> CloneCurve() const;

protected:
    friend class TGeCompositeCurve2D;

    /// The distance from p to the nearest point of the curve, whose parameter in [0, N] goes to `param` (the
    /// first of equally near ones). Only called on curves with points.
    virtual double Nearest(const TPoint2D& p, double& param) const = 0;
    /// Half the integral of x dy - y dx along the curve: the signed area the curve sweeps about the origin.
    [[nodiscard]] virtual double AreaTerm() const = 0;
    /// Appends the samples (see GetSamplePoints) and, when `params` is not nullptr, their parameters.
    virtual void AppendSamples(double chordTol, TDynPoints2D& points, std::vector<double>* params) const = 0;
    /// True when the curve has at least one point.
    [[nodiscard]] virtual bool HasPoints() const { return true; }
};

/// One point of a curve: the curve (not owned) and a parameter on it.
struct TPointOnCurve2D {
    const TGeCurve2D* Curve = nullptr;
    double Param = 0.0;

    /// Curve->PointAt(Param); an unset curve is an assertion failure.
    [[nodiscard]] TPoint2D Point() const;
};

/// A common point of two curves: where it lies on the curve whose IntersectCurve was called and on the other.
struct TIntersect2D {
    TPointOnCurve2D First;
    TPointOnCurve2D Second;

    /// First.Point().
    [[nodiscard]] TPoint2D Point() const { return First.Point(); }
};

/// The segment from a start point to an end point; its parameter runs from 0 at the start to 1 at the end.
class TGeLine2D : public TGeCurve2D {
public:
    TGeLine2D(const TPoint2D& start, const TPoint2D& end) : FStart(start), FEnd(end) {}

    [[nodiscard]] std::unique_ptr<TGeObject> Clone() const override { return std::make_unique<TGeLine2D>(*this); }
    [[nodiscard]] TPoint2D StartPoint() const override { return FStart; }
    [[nodiscard]] TPoint2D EndPoint() const override { return FEnd; }
    [[nodiscard]] int EndParam() const override { return 1; }
    [[nodiscard]] double Length() const override;
    [[nodiscard]] TRect2D GetBoundBox() const override { return {FStart, FEnd}; }
    [[nodiscard]] TPoint2D PointAt(double t) const override;
    [[nodiscard]] double ParamOf(const TPoint2D& p, const TGeTolerance& tol = DefTol) const override;
    [[nodiscard]] std::unique_ptr<TGeCurve2D> GetSubCurve(double from, double to) const override;
    void Reverse() override;

    /// Moves the start; the end stays.
    void SetLineStart(const TPoint2D& start) { FStart = start; }
    /// Moves the end; the start stays.
    void SetLineEnd(const TPoint2D& end) { FEnd = end; }
    [[nodiscard]] TPoint2D GetLineStart() const { return FStart; }
    [[nodiscard]] TPoint2D GetLineEnd() const { return FEnd; }
    /// EndPoint - StartPoint.
    [[nodiscard]] TPoint2D GetDirection() const { return FEnd - FStart; }
    /// The value segment of the same ends.
    [[nodiscard]] TLine2D ToLine2D() const { return {FStart, FEnd}; }

    /// Appends to `result` the common points of this segment with `other` when that is a TGeLine2D or a
    /// TGeCircularArc2D (TLine2D::Intersect and TArc2D::Intersect within tol): one for each crossing or touch,
    /// the two ends of a shared stretch; First lies on this line. A curve of another class appends nothing.
    void IntersectCurve(const TGeCurve2D& other, TList<TIntersect2D>& result, const TGeTolerance& tol = DefTol) const;

protected:
    double Nearest(const TPoint2D& p, double& param) const override;
    [[nodiscard]] double AreaTerm() const override;
    void AppendSamples(double chordTol, TDynPoints2D& points, std::vector<double>* params) const override;

private:
    TPoint2D FStart;
    TPoint2D FEnd;
};

/// A circular arc: centre, radius, start angle in [0, 2*pi) and signed sweep (counter-clockwise when
/// positive, at most a whole turn either way; +-2*pi is a whole circle, which GetIsClosed finds closed). The end
/// point is the point of the angle StartAngle + SweepAngle; the parameter is the fraction of the sweep.
class TGeCircularArc2D : public TGeCurve2D {
public:
    /// The arc about `center` from `startAngle` (brought into [0, 2*pi)) through `sweepAngle` (clamped into
    /// [-2*pi, 2*pi]). A radius that is negative or not finite, or an angle that is not finite, throws
    /// EParamError "[Error] TGeCircularArc2D.Create: 参数错误".
    TGeCircularArc2D(const TPoint2D& center, double radius, double startAngle, double sweepAngle);
    /// The arc about `center` from `startPoint` to the direction of `endPoint`, clockwise or not; the radius is
    /// the start point's distance from the centre. Equal start and end directions give the whole circle in
    /// that sense. A start point on the centre gives the arc of radius 0 and sweep 0 there.
    TGeCircularArc2D(const TPoint2D& center, const TPoint2D& startPoint, const TPoint2D& endPoint, bool isClockwise);
    /// The arc from `startPoint` to `endPoint` with bulge = tan(sweep / 4): counter-clockwise for a positive
    /// bulge, clockwise for a negative one, a half circle for +-1. Equal ends give the arc of radius 0 and
    /// sweep 0 there. A bulge of 0 (a straight piece, which is no arc) or one that is not finite throws
    /// EParamError "[Error] TGeCircularArc2D.Create: 参数错误".
    TGeCircularArc2D(const TPoint2D& startPoint, double bulge, const TPoint2D& endPoint);

    [[nodiscard]] std::unique_ptr<TGeObject> Clone() const override {
        return std::make_unique<TGeCircularArc2D>(*this);
    }
    [[nodiscard]] TPoint2D StartPoint() const override { return FArc.StartPoint(); }
    /// A whole circle ends exactly where it starts.
    [[nodiscard]] TPoint2D EndPoint() const override;
    [[nodiscard]] int EndParam() const override { return 1; }
    [[nodiscard]] double Length() const override { return FArc.CurveLength(); }
    [[nodiscard]] TRect2D GetBoundBox() const override { return FArc.GetBoundBox(); }
    [[nodiscard]] TPoint2D PointAt(double t) const override;
    [[nodiscard]] std::unique_ptr<TGeCurve2D> GetSubCurve(double from, double to) const override;
    void Reverse() override;

    [[nodiscard]] TPoint2D GetCenter() const { return FArc.Center; }
    [[nodiscard]] double GetRadius() const { return FArc.Radius; }
    [[nodiscard]] double GetStartAngle() const { return FArc.StartAngle; }
    [[nodiscard]] double GetSweepAngle() const { return FArc.SweepAngle; }
    /// tan(sweep / 4).
    [[nodiscard]] double Bulge() const { return FArc.Bulge(); }
    /// The value arc of the same centre, radius and angles.
    [[nodiscard]] const TArc2D& ToArc2D() const { return FArc; }
    /// Turns the arc about its centre to start at `angle` (brought into [0, 2*pi)); the sweep stays. A
    /// non-finite angle throws EParamError "[Error] TGeCircularArc2D.SetStartAngle: 参数错误" (likewise the two
    /// setters below).
    void SetStartAngle(double angle);
    /// The new sweep, clamped into [-2*pi, 2*pi]; the start stays. A non-finite sweep throws EParamError.
    void SetSweepAngle(double sweep);
    /// Moves the end to the direction `angle`; the start stays, and the sweep becomes the turn from the start
    /// angle to `angle` in the arc's sense, in [0, 2*pi) (or (-2*pi, 0] when clockwise). A turn within 1e-12
    /// radians of a whole one counts as 0: the end angle of the arc itself gives sweep 0. A non-finite angle
    /// throws EParamError.
    void SetEndAngle(double angle);

    /// Appends to `result` the common points of this arc with `other` when that is a TGeLine2D or a
    /// TGeCircularArc2D, as TGeLine2D::IntersectCurve does; First lies on this arc. Arcs on one circle give
    /// every end of either that lies on the other, distinct within tol, along this arc: the ends of their
    /// shared stretches (two stretches, four ends, when the sweeps add up to more than a whole turn) or their
    /// touching points. A curve of another class appends nothing.
    void IntersectCurve(const TGeCurve2D& other, TList<TIntersect2D>& result, const TGeTolerance& tol = DefTol) const;

protected:
    double Nearest(const TPoint2D& p, double& param) const override;
    [[nodiscard]] double AreaTerm() const override;
    void AppendSamples(double chordTol, TDynPoints2D& points, std::vector<double>* params) const override;

private:
    explicit TGeCircularArc2D(const TArc2D& arc) : FArc(arc) {}

    TArc2D FArc;  // never the straight form
};

/// A polyline through its points in order; segment i runs from point i to point i + 1.
class TGePolyline2D : public TGeCurve2D {
public:
    /// The polyline through `points`.
    explicit TGePolyline2D(TDynPoints2D points) : FPoints(std::move(points)) {}
    /// A polyline of `count` points at the origin, to be placed with SetPoint; a negative count throws
    /// EParamError "[Error] TGePolyline2D.Create: 参数错误".
    explicit TGePolyline2D(int count);

    [[nodiscard]] std::unique_ptr<TGeObject> Clone() const override { return std::make_unique<TGePolyline2D>(*this); }
    [[nodiscard]] TPoint2D StartPoint() const override { return GetPoint(0); }
    [[nodiscard]] TPoint2D EndPoint() const override { return GetPoint(GetPointCount() - 1); }
    /// The segment count; 0 for one point or none.
    [[nodiscard]] int EndParam() const override { return FPoints.empty() ? 0 : GetPointCount() - 1; }
    [[nodiscard]] double Length() const override;
    [[nodiscard]] TRect2D GetBoundBox() const override;
    [[nodiscard]] TPoint2D PointAt(double t) const override;
    [[nodiscard]] std::unique_ptr<TGeCurve2D> GetSubCurve(double from, double to) const override;
    void Reverse() override;

    [[nodiscard]] int GetPointCount() const { return static_cast<int>(FPoints.size()); }
    /// The point at `index`; outside 0 .. GetPointCount - 1 throws ERangeError.
    [[nodiscard]] TPoint2D GetPoint(int index) const;
    /// Replaces the point at `index`; outside 0 .. GetPointCount - 1 throws ERangeError.
    void SetPoint(int index, const TPoint2D& point);
    [[nodiscard]] const TDynPoints2D& Points() const { return FPoints; }

protected:
    double Nearest(const TPoint2D& p, double& param) const override;
    [[nodiscard]] double AreaTerm() const override;
    void AppendSamples(double chordTol, TDynPoints2D& points, std::vector<double>* params) const override;
    [[nodiscard]] bool HasPoints() const override { return !FPoints.empty(); }

private:
    TDynPoints2D FPoints;
};

/// A chain of cubic Bezier pieces in order, each meant to start where the one before ends.
class TGePolyBezier2D : public TGeCurve2D {
public:
    TGePolyBezier2D() = default;

    [[nodiscard]] std::unique_ptr<TGeObject> Clone() const override { return std::make_unique<TGePolyBezier2D>(*this); }
    [[nodiscard]] TPoint2D StartPoint() const override { return FBeziers.First().P0; }
    [[nodiscard]] TPoint2D EndPoint() const override { return FBeziers.Last().P3; }
    [[nodiscard]] int EndParam() const override { return FBeziers.Count(); }
    [[nodiscard]] double Length() const override;
    [[nodiscard]] TRect2D GetBoundBox() const override;
    [[nodiscard]] TPoint2D PointAt(double t) const override;
    [[nodiscard]] std::unique_ptr<TGeCurve2D> GetSubCurve(double from, double to) const override;
    void Reverse() override;

    /// Appends one cubic piece.
    void AddBezier(const TBezierSegment2D& bezier) { FBeziers.Add(bezier); }
    [[nodiscard]] int GetBezierCount() const { return FBeziers.Count(); }
    /// The piece at `index`; outside 0 .. GetBezierCount - 1 throws ERangeError.
    [[nodiscard]] const TBezierSegment2D& GetBezier(int index) const { return FBeziers[index]; }

protected:
    double Nearest(const TPoint2D& p, double& param) const override;
    [[nodiscard]] double AreaTerm() const override;
    void AppendSamples(double chordTol, TDynPoints2D& points, std::vector<double>* params) const override;
    [[nodiscard]] bool HasPoints() const override { return !FBeziers.IsEmpty(); }

private:
    TList<TBezierSegment2D> FBeziers;
};

/// A curve made of other curves in order, which it owns.
class TGeCompositeCurve2D : public TGeCurve2D {
public:
    TGeCompositeCurve2D() = default;
    /// Takes over every curve of the owning list `curves`, in order; the list ends empty. A piece without
    /// points throws EParamError as AddCurve does, and the list then keeps all its curves.
    explicit TGeCompositeCurve2D(TObjectList<TGeCurve2D>&& curves);
    /// Copies of every piece.
    TGeCompositeCurve2D(const TGeCompositeCurve2D& other);
    TGeCompositeCurve2D& operator=(const TGeCompositeCurve2D&) = delete;

    [[nodiscard]] std::unique_ptr<TGeObject> Clone() const override {
        return std::make_unique<TGeCompositeCurve2D>(*this);
    }
    [[nodiscard]] TPoint2D StartPoint() const override { return FCurves.First().StartPoint(); }
    [[nodiscard]] TPoint2D EndPoint() const override { return FCurves.Last().EndPoint(); }
    [[nodiscard]] int EndParam() const override { return FCurves.Count(); }
    [[nodiscard]] double Length() const override;
    [[nodiscard]] TRect2D GetBoundBox() const override;
    [[nodiscard]] TPoint2D PointAt(double t) const override;
    [[nodiscard]] std::unique_ptr<TGeCurve2D> GetSubCurve(double from, double to) const override;
    /// Reverses the order of the pieces and each piece.
    void Reverse() override;

    /// Appends `curve` and takes it over. Pieces are kept as given: degenerate ones too, and nothing checks
    /// that they join. Nullptr or a curve without points (an empty polyline, poly-Bezier or composite) throws
    /// EParamError "[Error] TGeCompositeCurve2D.AddCurve: 参数错误".
    void AddCurve(std::unique_ptr<TGeCurve2D> curve);
    [[nodiscard]] int GetCurveCount() const { return FCurves.Count(); }
    /// The piece at `index`, still owned by the composite; outside 0 .. GetCurveCount - 1 throws ERangeError.
    [[nodiscard]] TGeCurve2D& GetCurve(int index) const { return FCurves[index]; }

protected:
    double Nearest(const TPoint2D& p, double& param) const override;
    [[nodiscard]] double AreaTerm() const override;
    void AppendSamples(double chordTol, TDynPoints2D& points, std::vector<double>* params) const override;
    [[nodiscard]] bool HasPoints() const override { return !FCurves.IsEmpty(); }

private:
    TObjectList<TGeCurve2D> FCurves;
};

}  // namespace vornalgo
