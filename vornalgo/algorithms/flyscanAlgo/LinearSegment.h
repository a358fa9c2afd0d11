#pragma once
// Scan lines: the host collects the straight part edges as linear segments, sorts them by channel port,
// direction angle and intercept so that the edges of one scan line come together, and gathers each scan line
// in a TLinearSegmentList, scan lines of one port and angle in a TSegmentGroups. BuildResult turns a scan
// line into a pass: its segments in order along the line as cuts, joined by a smooth connector cubic or a
// straight gap move. Grouping into scan lines is the host's. Every sort is the library's stable merge sort.

#include <cstddef>
#include <functional>

#include "vornalgo/algorithms/flyscanAlgo/FlyCurve.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/Line2D.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

/// One straight edge with the angle and intercept of its supporting line.
struct TLinearSegment {
    /// The edge, its direction brought into the half turn of LineAngle (reversed when it pointed the other way).
    TLine2D Line;
    /// Radians, in (-0.001, pi): directions within 0.001 below pi are reversed to slightly below 0.
    double LineAngle = 0.0;
    /// The X of the supporting line when it is vertical (within flyscanAlgo::AngleTolerance), else the Y at
    /// which it crosses X = 0.
    double Intercept = 0.0;
    /// The element the edge belongs to (not owned); its ChannelPort groups the edge.
    TFlyCurve* RefCurve = nullptr;

    TLinearSegment(TFlyCurve& refCurve, const TLine2D& line);
};

/// All edges to be grouped, owned.
class TLinearSegments : public TObjectList<TLinearSegment> {
public:
    TLinearSegments() : TObjectList<TLinearSegment>(true) {}

    /// Appends the segment of `line` on `refCurve` and returns it.
    TLinearSegment& AddLine(TFlyCurve& refCurve, const TLine2D& line);
    /// By channel port, then angle (equal within half of flyscanAlgo::AngleTolerance), then intercept (equal
    /// within 1e-6): negative, 0 or positive.
    [[nodiscard]] static int CompareAngleIntercept(const TLinearSegment& left, const TLinearSegment& right);
    void SortByAngleIntercept();
};

/// One scan line: segments of one supporting line, borrowed from the TLinearSegments that made them.
class TLinearSegmentList : public TObjectList<TLinearSegment> {
public:
    TLinearSegmentList() : TObjectList<TLinearSegment>(false) {}

    /// The scan line's direction angle (radians) and intercept, set by the host.
    double Angle = 0.0;
    double Intercept = 0.0;
    /// The unit vector of Angle; set by BuildResult.
    TPoint2D AngVec;

    /// Replaces the content of `result` (its elements and the curves it owns are freed) by the pass along
    /// this scan line: the segments sorted along AngVec as cuts, and between two cuts the smooth connector
    /// cubic when one fits, else a straight gap move when the next cut starts more than
    /// flyscanAlgo::CamSampleLen farther along. Every element has the first segment's port; the pass owns all
    /// the new curves. A segment of no length counts as running along AngVec. An empty scan line gives an
    /// empty pass.
    void BuildResult(TFlyCurves& result);
    /// Turns every segment to run along AngVec (reversing its Line in place) and sorts by start along AngVec.
    void SortByDM();
    /// The sign of (left's start - right's start) along AngVec, exactly.
    [[nodiscard]] int CompareSegmentDM(const TLinearSegment& left, const TLinearSegment& right) const;
    /// The stretch of `line` along AngVec meets (within 1e-6) that of some member.
    [[nodiscard]] bool CheckOverlap(const TLine2D& line) const;
};

/// Scan lines of one port and angle, owned.
class TSegmentGroups : public TObjectList<TLinearSegmentList> {
public:
    TSegmentGroups() : TObjectList<TLinearSegmentList>(true) {}

    /// By Intercept, equal within 1e-6.
    [[nodiscard]] static int CompareIntercept(const TLinearSegmentList& left, const TLinearSegmentList& right);
    void SortByIntercept();
};

/// The key by which a host groups scan lines into a TSegmentGroups.
struct TGroupKey {
    int Port = 0;
    double Angle = 0.0;

    friend bool operator==(const TGroupKey&, const TGroupKey&) = default;
};

/// Progress reports and rejected edges, for hosts; the library calls neither.
using TProgressEvent = std::function<void(int position, int total)>;
using TCollectInvalidEvent = std::function<void(const TLinearSegment& segment)>;

}  // namespace vornalgo

template <>
struct std::hash<vornalgo::TGroupKey> {
    std::size_t operator()(const vornalgo::TGroupKey& key) const noexcept {
        return vornalgo::CombineHash(std::hash<int>()(key.Port), std::hash<double>()(key.Angle + 0.0));
    }
};
