#pragma once
// Turn transitions: from the end of one pass (a point and a direction) to the start of the next without
// stopping, along arcs of a turning radius and straight lines. The candidates are the four arc-line-arc paths
// on the left- and right-turning circles of both poses and one line-arc-line fillet; CalcAllTransitionLines
// lists those that exist, shortest first, and CalcTransitionLine takes the shortest, reducing the radius by
// steps of 0.8 down to MinRadius when there is none. Directions are unit vectors; angles are radians.

#include <memory>

#include "vornalgo/platform/GeCurve2D.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

class TTransitionLineFunc {
public:
    TTransitionLineFunc() = default;

    /// Point tolerance (drawing units) and vector tolerance of the tests below; DefTol at first.
    [[nodiscard]] const TGeTolerance& Tol() const { return FTol; }
    void SetTol(const TGeTolerance& tol) { FTol = tol; }
    /// The smallest radius CalcTransitionLine reduces to; 0 (no reduction) at first.
    [[nodiscard]] double MinRadius() const { return FMinRadius; }
    void SetMinRadius(double radius) { FMinRadius = radius; }
    /// Poses at one point whose directions differ by less than this need no transition; 0 at first.
    [[nodiscard]] double SamePtAng() const { return FSamePtAng; }
    void SetSamePtAng(double angle) { FSamePtAng = angle; }
    /// The largest total turning of a candidate; 3*pi/2 at first.
    [[nodiscard]] double MaxAng() const { return FMaxAng; }
    void SetMaxAng(double angle) { FMaxAng = angle; }

    /// Every candidate from (startPt, startVec) to (endPt, endVec) with arcs of `radius`, ascending by length
    /// (equal lengths in the order arc-line-arc by centre distance, then the fillet). Empty for a negative
    /// radius, and for poses at one point (within Tol) whose directions differ by less than SamePtAng.
    [[nodiscard]] TObjectList<TGeCompositeCurve2D> CalcAllTransitionLines(const TPoint2D& startPt,
                                                                         const TPoint2D& startVec,
                                                                         const TPoint2D& endPt,
                                                                         const TPoint2D& endVec, double radius);
    /// The shortest candidate at `radius`, or nullptr. With MinRadius above 0 a radius above it that gives none
    /// is reduced by a factor 0.8 while it stays above MinRadius; `radius` returns the radius of the result, or
    /// after a failure the first value not above MinRadius (not tried). A start radius not above MinRadius is
    /// tried once as it is.
    [[nodiscard]] std::unique_ptr<TGeCompositeCurve2D> CalcTransitionLine(const TPoint2D& startPt,
                                                                         const TPoint2D& startVec,
                                                                         const TPoint2D& endPt,
                                                                         const TPoint2D& endVec, double& radius);

private:
    // A copy of the shortest candidate at `radius`, or nullptr.
    std::unique_ptr<TGeCompositeCurve2D> InternalCalcTransitionLine(const TPoint2D& startPt, const TPoint2D& startVec,
                                                                    const TPoint2D& endPt, const TPoint2D& endVec,
                                                                    double radius);
    // Arc on the start circle, tangent line, arc on the end circle; nullptr when the circles admit no such
    // tangent or the path turns more than FMaxAng.
    [[nodiscard]] std::unique_ptr<TGeCompositeCurve2D> InternalCalc(const TPoint2D& startCenter, bool startClockwise,
                                                                    const TPoint2D& endCenter,
                                                                    bool endClockwise) const;
    // Line, arc, line: the corner of the two pose lines rounded with FRadius; nullptr when there is none.
    [[nodiscard]] std::unique_ptr<TGeCompositeCurve2D> InternalCalc() const;
    // Appends the piece from p to q turning by `sweep`: a line for a sweep of (nearly) 0, else an arc.
    static void AddToPolyline(TGeCompositeCurve2D& composite, const TPoint2D& p, const TPoint2D& q, double sweep);
    [[nodiscard]] static int CompareByCurveLength(const TGeCompositeCurve2D& left, const TGeCompositeCurve2D& right);

    TPoint2D FStartPt;
    TPoint2D FStartVec;
    TPoint2D FEndPt;
    TPoint2D FEndVec;
    double FRadius = 0.0;
    double FMinRadius = 0.0;
    double FSamePtAng = 0.0;
    double FMaxAng = 4.71238898038469;
    TGeTolerance FTol = DefTol;
};

}  // namespace vornalgo
