#pragma once
// The chains that curve offsetting passes around: TGeCurve2Ds, one chain of curve objects in path order (each
// piece meant to start where the one before ends), TGeCurve2DsContainer, a list of chains, and the records
// that pair an offset piece with the tangents of the piece it came from.

#include <memory>
#include <string>
#include <vector>

#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/platform/GeCurve2D.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"
#include "vornalgo/platform/Rect2D.h"

namespace vornalgo {

class TIntPointInfoDic;
struct TPathSample;

/// One chain of curves in path order, owning its curves or only borrowing them (chosen at creation).
class TGeCurve2Ds : public TObjectList<TGeCurve2D> {
public:
    explicit TGeCurve2Ds(bool ownsObjects = true) : TObjectList<TGeCurve2D>(ownsObjects) {}

    /// The number of entries that are TGeCircularArc2D.
    [[nodiscard]] int ArcCount() const;
    /// The signed area (positive counter-clockwise) of the polygon through the samples of every line, arc,
    /// polyline and composite at chord tolerance `tol`, in order (shared ends appear twice, which changes
    /// nothing); entries of other classes are skipped. A tolerance not above 0 throws EParamError.
    [[nodiscard]] double CalcArea(double tol) const;
    /// The union of the entries' boxes; TRect2D::FNull for an empty chain.
    [[nodiscard]] TRect2D GetBoundBox() const;
    /// Replaces `points` by the samples of every entry at chord tolerance `epsChord`, leaving out the first
    /// sample of every entry after the first; returns their count.
    int GetSamplePoints(double epsChord, TDynPoints2D& points) const;
    /// Runs the chain the other way: the order of the entries and each curve reversed in place.
    void ReverseDirection();
    /// Samples the chain at chord tolerance `tolerance` into the integer path `polyPath` at scale 1e5 (each
    /// sample rounded, ties to even), leaving out a sample equal to the point before and the last point when it
    /// repeats the first. Every sample, the left-out ones too, records its curve, that curve's index in the
    /// chain and its parameter in `intPointInfoDic` under its integer point: a joint of two curves holds the
    /// end of one and the start of the next. The records name this chain's curves, which must outlive them.
    void CalcPath(double tolerance, TIntPointInfoDic& intPointInfoDic, TPath& polyPath) const;
    /// The same path, with every sample's vertex and record appended to `samples` in sampling order instead
    /// (TIntPointInfoDic::AddSamples turns them into the dictionary above).
    void CalcPath(double tolerance, std::vector<TPathSample>& samples, TPath& polyPath) const;
    /// Composes a diagnostic text per curve, labelled `str`, for OutputDebugStr when ShowInfo is set. Only
    /// lines and arcs can be shown: another class is an assertion failure.
    void TestShowCurves(const std::string& str) const;
};

/// A list of chains; owning when made by the offsetter.
class TGeCurve2DsContainer : public TObjectList<TGeCurve2Ds> {
public:
    explicit TGeCurve2DsContainer(bool ownsObjects = true) : TObjectList<TGeCurve2Ds>(ownsObjects) {}

    /// TestShowCurves of every chain.
    void TestShowCurves(const std::string& str) const;
};

/// The tangent directions of a source piece at its start and end, along travel. A line's are its unit
/// direction; an arc's have the length of its radius.
struct TAngleValue {
    TPoint2D StartVec;
    TPoint2D EndVec;
};

/// An offset piece and the tangents of the source piece it came from.
struct TOffCurveInfo {
    TGeCurve2D* OffCurve2D = nullptr;
    TAngleValue AngleInfo;
};

/// Offset pieces index-aligned with their source pieces.
using TCurveInfos = TList<TOffCurveInfo>;

}  // namespace vornalgo
