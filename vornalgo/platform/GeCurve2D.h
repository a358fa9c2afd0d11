#pragma once
// The curve objects of the curve package (module Cadgeometry): a line, a circular arc, a chain of cubic
// Beziers and a composite of other curves. Unlike the value types of Cadtypes they are objects with identity,
// made with std::make_unique and owned by whoever made or received them; a composite owns its pieces.
//
// Every curve runs from StartPoint to EndPoint. Coordinates are drawing units, Y up; angles are radians,
// counter-clockwise positive. Clone copies an object deeply and keeps its class.

#include <memory>

#include "vornalgo/platform/Arc2D.h"
#include "vornalgo/platform/BezierSegment2D.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"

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

/// A plane curve with a direction of travel.
class TGeCurve2D : public TGeObject {
public:
    [[nodiscard]] virtual TPoint2D StartPoint() const = 0;
    [[nodiscard]] virtual TPoint2D EndPoint() const = 0;

    /// Clone, typed as a curve.
    [[nodiscard]] std::unique_ptr<TGeCurve2D> CloneCurve() const;
};

/// The segment from a start point to an end point.
class TGeLine2D : public TGeCurve2D {
public:
    TGeLine2D(const TPoint2D& start, const TPoint2D& end) : FStart(start), FEnd(end) {}

    [[nodiscard]] std::unique_ptr<TGeObject> Clone() const override { return std::make_unique<TGeLine2D>(*this); }
    [[nodiscard]] TPoint2D StartPoint() const override { return FStart; }
    [[nodiscard]] TPoint2D EndPoint() const override { return FEnd; }

private:
    TPoint2D FStart;
    TPoint2D FEnd;
};

/// A circular arc: centre, radius, start angle in [0, 2*pi) and signed sweep (counter-clockwise when
/// positive; +-2*pi is a whole circle). The end point is the point of the angle StartAngle + SweepAngle.
class TGeCircularArc2D : public TGeCurve2D {
public:
    /// The arc about `center` from `startAngle` (brought into [0, 2*pi)) through `sweepAngle`.
    TGeCircularArc2D(const TPoint2D& center, double radius, double startAngle, double sweepAngle);
    /// The arc about `center` from `startPoint` to the direction of `endPoint`, clockwise or not; the radius is
    /// the start point's distance from the centre. Equal start and end directions give the whole circle in
    /// that sense. A start point on the centre gives the arc of radius 0 and sweep 0 there.
    TGeCircularArc2D(const TPoint2D& center, const TPoint2D& startPoint, const TPoint2D& endPoint, bool isClockwise);

    [[nodiscard]] std::unique_ptr<TGeObject> Clone() const override { return std::make_unique<TGeCircularArc2D>(*this); }
    [[nodiscard]] TPoint2D StartPoint() const override { return FArc.StartPoint(); }
    [[nodiscard]] TPoint2D EndPoint() const override { return FArc.EndPoint(); }

    [[nodiscard]] TPoint2D GetCenter() const { return FArc.Center; }
    [[nodiscard]] double GetRadius() const { return FArc.Radius; }
    [[nodiscard]] double GetStartAngle() const { return FArc.StartAngle; }
    [[nodiscard]] double GetSweepAngle() const { return FArc.SweepAngle; }

private:
    TArc2D FArc;  // never the straight form
};

/// A chain of cubic Bezier pieces in order, each meant to start where the one before ends.
class TGePolyBezier2D : public TGeCurve2D {
public:
    TGePolyBezier2D() = default;

    [[nodiscard]] std::unique_ptr<TGeObject> Clone() const override { return std::make_unique<TGePolyBezier2D>(*this); }
    /// The first piece's start; an empty chain throws ERangeError.
    [[nodiscard]] TPoint2D StartPoint() const override { return FBeziers.First().P0; }
    /// The last piece's end; an empty chain throws ERangeError.
    [[nodiscard]] TPoint2D EndPoint() const override { return FBeziers.Last().P3; }

    /// Appends one cubic piece.
    void AddBezier(const TBezierSegment2D& bezier) { FBeziers.Add(bezier); }
    [[nodiscard]] int GetBezierCount() const { return FBeziers.Count(); }
    /// The piece at `index`; outside 0 .. GetBezierCount - 1 throws ERangeError.
    [[nodiscard]] const TBezierSegment2D& GetBezier(int index) const { return FBeziers[index]; }

private:
    TList<TBezierSegment2D> FBeziers;
};

/// A curve made of other curves in order, which it owns.
class TGeCompositeCurve2D : public TGeCurve2D {
public:
    TGeCompositeCurve2D() = default;
    /// Copies of every piece.
    TGeCompositeCurve2D(const TGeCompositeCurve2D& other);
    TGeCompositeCurve2D& operator=(const TGeCompositeCurve2D&) = delete;

    [[nodiscard]] std::unique_ptr<TGeObject> Clone() const override { return std::make_unique<TGeCompositeCurve2D>(*this); }
    /// The first piece's start; an empty composite throws ERangeError.
    [[nodiscard]] TPoint2D StartPoint() const override { return FCurves.First().StartPoint(); }
    /// The last piece's end; an empty composite throws ERangeError.
    [[nodiscard]] TPoint2D EndPoint() const override { return FCurves.Last().EndPoint(); }

    /// Appends `curve` and takes it over. Pieces are kept as given: nothing checks that they join.
    void AddCurve(std::unique_ptr<TGeCurve2D> curve) { FCurves.Add(std::move(curve)); }
    [[nodiscard]] int GetCurveCount() const { return FCurves.Count(); }
    /// The piece at `index`, still owned by the composite; outside 0 .. GetCurveCount - 1 throws ERangeError.
    [[nodiscard]] TGeCurve2D& GetCurve(int index) const { return FCurves[index]; }

private:
    TObjectList<TGeCurve2D> FCurves;
};

}  // namespace vornalgo
