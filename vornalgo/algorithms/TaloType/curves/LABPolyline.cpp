/*
 * Keeps an ordered run of line, arc and Bezier segments and answers measures from point samples
 * taken of it. Edits change the segment list and then call Notify, which drops both cached
 * samples, so the next measure samples anew. One sample belongs to callers who choose the steps,
 * the other to the measures at their fixed steps; const queries may fill either. Tangent queries
 * walk over the segments themselves, starting at a position and passing over segments that are
 * points. The cleaning passes build a second list and put it in place at the end, and the
 * transforms go through one shared mapping helper.
 */
#include "vornalgo/algorithms/TaloType/curves/LABPolyline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/TaloType/values/TextDump.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

// The tolerance of joints, closure and positions.
constexpr double kTol = kDefaultTolerance;

// Being noreturn, it can close a branch of the tangent walks without a return value after it.
[[noreturn]] void FailTangent(const char* method, const char* reason) {
    throw Exception(std::string("[Error] TLABPolyline.") + method + ": " + reason);
}

// Where a walk for a tangent starts: the segment of position p and the parameter on it, and how many
// segments it has visited.
struct TTangentWalk {
    int Index = 0;
    double T = 0.0;
    int Visited = 0;
};

// The walk from position p, which must lie within [0, count] (1e-6).
TTangentWalk StartTangentWalk(double p, int count, const char* method) {
    if (!(CompareValue(p, 0.0, kTol) >= 0 && CompareValue(p, count, kTol) <= 0)) FailTangent(method, "参数不在作用域内");
    TTangentWalk walk;
    // Position 2.25 gives segment 2 at 0.25. Position count gives Index == count with T = 0, one
    // past the last segment, so a walk must move off that index before it reads a segment. A p
    // slightly below 0, let in by the tolerance, is clamped to the start of segment 0.
    walk.Index = static_cast<int>(std::clamp<std::int64_t>(FloorToInt64(p), 0, count));
    walk.T = std::clamp(p - walk.Index, 0.0, 1.0);
    return walk;
}

// Two lines that MergeCollinearLines joins: longer than 0.1 each, meeting exactly, running the same way within
// 1e-4 (a line that folds back on the one before is not merged into it).
bool AreMergeableLines(const TLABSegline& a, const TLABSegline& b) {
    // The joint is compared without a tolerance because the merged line keeps just a.P1 and b.P4;
    // the joint itself disappears.
    if (!(a.P4 == b.P1 && a.IsLine(kTol) && b.IsLine(kTol))) return false;
    const TPoint2D va = a.P4 - a.P1;
    const TPoint2D vb = b.P4 - b.P1;
    // Parallel also holds for opposite directions, so the sign of the dot product is what keeps a
    // line that folds back apart.
    return va.Mag() > 0.1 && vb.Mag() > 0.1 && va.IsParallelTo(vb, 1e-4) && va.DotMul(vb) > 0.0;
}

}  // namespace

TLABPolyline::TLABPolyline(const TVPolyline2D* polyline) {
    if (polyline == nullptr) return;
    for (int i = 1; i < polyline->Count(); ++i) FSegments.Add(TLABSegline((*polyline)[i - 1], (*polyline)[i]));
}

// Clone builds its copy through this virtual call, so a derived class has to override it for its
// clones to be of its own class.
std::unique_ptr<TLABPolyline> TLABPolyline::New() const { return std::make_unique<TLABPolyline>(); }

int TLABPolyline::Add(const TLABSegline& seg) {
    // The copy is taken before the list grows, which keeps the values intact when `seg` refers to
    // an element of this same list, as in an AddRange of the polyline to itself.
    TLABSegline added = seg;
    if (!IsEmpty() && !seg.P1.Equals(Last().P4, kTol)) added.P1 = Last().P4;
    const int index = FSegments.Add(added);
    Notify();
    return index;
}

void TLABPolyline::AddRange(const TLABPolyline& polyline) {
    // The count is fixed before the loop; when a polyline is appended to itself, Count() grows
    // with each Add and the loop would not end.
    const int count = polyline.Count();
    for (int i = 0; i < count; ++i) Add(polyline[i]);
}

// Unlike Add, this closes no gap: the neighbours' ends are left as they are, and joining them is
// up to the caller. The same holds for SetItem and the deletions.
void TLABPolyline::Insert(int index, const TLABSegline& seg) {
    FSegments.Insert(index, seg);
    Notify();
}

void TLABPolyline::SetItem(int index, const TLABSegline& seg) {
    FSegments[index] = seg;
    Notify();
}

void TLABPolyline::Delete(int index) {
    FSegments.Delete(index);
    Notify();
}

void TLABPolyline::DeleteRange(int index, int count) {
    FSegments.DeleteRange(index, count);
    Notify();
}

void TLABPolyline::Clear() {
    FSegments.Clear();
    Notify();
}

// An override must still call this version or clear the samples itself, otherwise the measures go
// on reading points of the old segments.
void TLABPolyline::Notify() { ClearSamplePolyline(); }

// The sample cache.

namespace {

std::unique_ptr<TVPolyline2D> BuildSample(const TList<TLABSegline>& segments, double arcParamStep, double bezierParamStep) {
    auto sample = std::make_unique<TVPolyline2D>();
    for (const TLABSegline& seg : segments) sample->AddRange(*seg.Sample(seg.SegType == stArc ? arcParamStep : bezierParamStep));
    // Neighbouring segments both contribute their common joint, so the doubles are removed once
    // all points are in one list. The false leaves out the head-tail check, so a closed curve
    // keeps its repeated end point.
    sample->DeleteNeighbourClosed(false, kTol);
    return sample;
}

}  // namespace

const TVPolyline2D& TLABPolyline::SampleWithoutClone(double arcParamStep, double bezierParamStep) const {
    // Steps are matched exactly, without a tolerance. The value -1 in the step fields goes with an
    // empty cache.
    if (FSamplePolyline != nullptr && FArcParamStep == arcParamStep && FBezierParamStep == bezierParamStep)
        return *FSamplePolyline;
    // The old sample and its steps are cleared before building, so a throw from sampling leaves an
    // empty cache instead of points labelled with the wrong steps.
    FSamplePolyline.reset();
    FArcParamStep = -1.0;
    FBezierParamStep = -1.0;
    // A measure may already have built this very sample. It is moved over rather than built twice,
    // and MeasureSample then finds it through its first test. The polyline object stays at its
    // address, so references to it hold.
    if (arcParamStep == kMeasureStep && bezierParamStep == kMeasureStep && FMeasureSample != nullptr)
        FSamplePolyline = std::move(FMeasureSample);
    else
        FSamplePolyline = BuildSample(FSegments, arcParamStep, bezierParamStep);
    FArcParamStep = arcParamStep;
    FBezierParamStep = bezierParamStep;
    return *FSamplePolyline;
}

std::unique_ptr<TVPolyline2D> TLABPolyline::Sample(double arcParamStep, double bezierParamStep) const {
    return CloneOf(SampleWithoutClone(arcParamStep, bezierParamStep));
}

void TLABPolyline::ClearSamplePolyline() {
    FSamplePolyline.reset();
    FMeasureSample.reset();
    FArcParamStep = -1.0;
    FBezierParamStep = -1.0;
}

// Reads the caller's sample if its steps fit, but otherwise never replaces it: calling
// SampleWithoutClone here would free a polyline whose reference a caller may still hold.
const TVPolyline2D& TLABPolyline::MeasureSample() const {
    if (FSamplePolyline != nullptr && FArcParamStep == kMeasureStep && FBezierParamStep == kMeasureStep) return *FSamplePolyline;
    if (FMeasureSample == nullptr) FMeasureSample = BuildSample(FSegments, kMeasureStep, kMeasureStep);
    return *FMeasureSample;
}

// Measures and queries.

std::unique_ptr<IVGeometry2D> TLABPolyline::Clone() const {
    std::unique_ptr<TLABPolyline> copy = New();
    copy->AddRange(*this);
    // A gap that Add closed leaves the copy other segments than the samples were made of.
    if (copy->FSegments == FSegments) {
        // The samples can be copied only after AddRange, since each Add notifies the copy and
        // clears its caches.
        if (FSamplePolyline != nullptr) {
            copy->FSamplePolyline = CloneOf(*FSamplePolyline);
            copy->FArcParamStep = FArcParamStep;
            copy->FBezierParamStep = FBezierParamStep;
        }
        if (FMeasureSample != nullptr) copy->FMeasureSample = CloneOf(*FMeasureSample);
    }
    return copy;
}

double TLABPolyline::Area() const { return MeasureSample().Area(); }

TVRect2D TLABPolyline::BoundBox() const {
    TVRect2D box = TVRect2D::InvalidRect;
    for (const TLABSegline& seg : FSegments) box = box.Expand(seg.BoundBox());
    return box;
}

bool TLABPolyline::GetIsClockwise() const { return MeasureSample().IsClockwise(); }

bool TLABPolyline::IsClosed(double tol) const { return !IsEmpty() && First().P1.Equals(Last().P4, tol); }

bool TLABPolyline::IsPoint() const { return Count() == 1 && First().IsPoint(); }

bool TLABPolyline::IsCircle() const { return Count() == 1 && First().IsCircle(); }

int TLABPolyline::RelationWithPoint(const TPoint2D& pt) const { return MeasureSample().RelationWithPoint(pt, kTol); }

TPoint2D TLABPolyline::LeftTangentVector(double p) const {
    constexpr const char* kMethod = "LeftTangentVector";
    const int count = Count();
    TTangentWalk walk = StartTangentWalk(p, count, kMethod);
    // Every pass either leaves T at 1 or counts a visited segment, so at most 2 * Count + 2 passes are made.
    for (;;) {
        // A position at the start of a segment belongs, seen from the left, to the end of the one
        // before. With three segments, p = 2 starts as segment 2 at 0 and becomes segment 1 at 1.
        // This step also brings Index == count back into range before FSegments is read.
        if (IsZero(walk.T, kTol)) {
            if (walk.Index > 0) {
                --walk.Index;
            } else if (IsClosed(kTol)) {
                walk.Index = count - 1;
            } else {
                FailTangent(kMethod, "不封闭混合多段线起点没有左切向量");
            }
            walk.T = 1.0;
            continue;
        }
        // Once count segments have been looked at and all were points, the next visit throws,
        // which ends the walk around a polyline without any direction.
        if (++walk.Visited > count) FailTangent(kMethod, "混合多段线为一个点");
        const TLABSegline& seg = FSegments[walk.Index];
        if (!seg.IsPoint()) return seg.TangentVector(walk.T);
        walk.Index = TMathUtils::CycInc(walk.Index, -1, count);
        walk.T = 1.0;
    }
}

TPoint2D TLABPolyline::RightTangentVector(double p) const {
    constexpr const char* kMethod = "RightTangentVector";
    const int count = Count();
    TTangentWalk walk = StartTangentWalk(p, count, kMethod);
    for (;;) {
        // Inside a segment its own tangent is the answer. If that segment is a point, the walk
        // goes on at the start of the next one, with CycInc wrapping after the last.
        if (!IsZero(walk.T, kTol)) {
            const TLABSegline& seg = FSegments[walk.Index];
            if (!seg.IsPoint()) return seg.TangentVector(walk.T);
            walk.Index = TMathUtils::CycInc(walk.Index, 1, count);
            walk.T = 0.0;
            continue;
        }
        // Reached for p = Count and also when the walk steps past the last segment below. It must
        // come before the element access, as Index == count names no segment. An empty polyline
        // ends here too, since IsClosed is false for it.
        if (walk.Index == count) {
            if (!IsClosed(kTol)) FailTangent(kMethod, "不封闭混合多段线终点没有右切向量");
            walk.Index = 0;
            continue;
        }
        if (++walk.Visited > count) FailTangent(kMethod, "混合多段线为一个点");
        const TLABSegline& seg = FSegments[walk.Index];
        if (!seg.IsPoint()) return seg.TangentVector(walk.T);
        ++walk.Index;
    }
}

TList<TVLine2D> TLABPolyline::GetLines(double tol) const {
    TList<TVLine2D> lines;
    for (const TLABSegline& seg : FSegments)
        if (seg.IsLine(tol)) lines.Add(seg.ToLine());
    return lines;
}

bool TLABPolyline::CrossWithSegLine(const TVLine2D& line, TList<TPoint2D>& points, TList<TVLine2D>& lines) const {
    bool crossed = false;
    // The loop does not stop at the first hit, because the caller's lists are to receive the
    // crossings of every segment.
    for (const TLABSegline& seg : FSegments)
        if (seg.CrossWithSegLine(line, points, lines, kTol)) crossed = true;
    return crossed;
}

std::unique_ptr<TGeCurve2D> TLABPolyline::ToGeCurve2D() const {
    if (IsEmpty()) return nullptr;
    if (Count() == 1) return First().ToGeCurve2D();
    auto composite = std::make_unique<TGeCompositeCurve2D>();
    for (const TLABSegline& seg : FSegments) composite->AddCurve(seg.ToGeCurve2D());
    return composite;
}

void TLABPolyline::WriteToFile(std::ostream& f, bool, std::string_view color, bool highPrecision) const {
    TVPolyline2D points;
    for (const TLABSegline& seg : FSegments) {
        // A straight segment is fully given by its two ends, so just the curved ones are sampled,
        // at a finer step than the measures use.
        if (seg.IsLine(kTol)) {
            points.Add(seg.P1);
            points.Add(seg.P4);
        } else {
            points.AddRange(*seg.Sample(0.01));
        }
    }
    points.WriteToFile(f, color, highPrecision);
}

// Edits.

void TLABPolyline::SetIsClockwise(bool isClockwise) {
    // Asking first makes a repeated call with the same value leave the segments and their samples
    // alone.
    if (GetIsClockwise() != isClockwise) Reverse();
}

void TLABPolyline::ConnectHeadTail(double tol) {
    if (IsEmpty()) return;
    if (IsClosed(tol)) {
        // The ends may still differ by up to tol here; copying the point makes them coincide
        // exactly. The change goes through SetItem so that the samples are dropped.
        TLABSegline last = Last();
        last.P4 = First().P1;
        SetItem(Count() - 1, last);
    } else {
        Add(TLABSegline(Last().P4, First().P1));
    }
}

void TLABPolyline::MergeCollinearLines() {
    if (Count() < 2) return;
    // A segment that has absorbed five others is final; the scan goes on with the segment after it.
    constexpr int kMaxMergesAtIndex = 5;
    TList<TLABSegline> kept;
    kept.SetCapacity(Count());
    TLABSegline current = FSegments[0];
    int merges = 0;
    bool merged = false;
    for (int j = 1; j < Count(); ++j) {
        const TLABSegline& next = FSegments[j];
        // `current` is the line grown so far, and it is compared as a whole with the next segment.
        // Seven unit lines in a row give one line of length 6, after five merges, and one of
        // length 1.
        if (merges < kMaxMergesAtIndex && AreMergeableLines(current, next)) {
            current = TLABSegline(current.P1, next.P4);
            ++merges;
            merged = true;
            continue;
        }
        kept.Add(current);
        current = next;
        merges = 0;
    }
    // Without a merge the list is left untouched and no Notify is sent, so cached samples survive.
    // `current` is still pending at this point and must be added before the lists are exchanged.
    if (!merged) return;
    kept.Add(current);
    FSegments = std::move(kept);
    Notify();
}

void TLABPolyline::CollinearSmooth(bool includeStartEnd, double tol) {
    if (Count() < 2) return;
    const auto isNegligible = [tol](const TLABSegline& seg) {
        switch (seg.SegType) {
            case stLine:
                return seg.P1.DistanceTo(seg.P4) <= tol;
            case stArc:
                // The distance between the ends alone does not make an arc small: with a bulge of
                // 1 or more it covers at least a half turn, and a nearly full circle also has its
                // ends close together.
                return std::fabs(seg.Bulge) < 1.0 && seg.P1.DistanceTo(seg.P4) <= tol;
            default:
                // A Bezier can loop back to its start, so its inner control points have to be near
                // as well.
                return seg.P2.DistanceTo(seg.P1) <= tol && seg.P3.DistanceTo(seg.P1) <= tol && seg.P4.DistanceTo(seg.P1) <= tol;
        }
    };
    const auto canMerge = [tol, &isNegligible](const TLABSegline& current, const TLABSegline& next) {
        // The test measures the corner that would vanish against the joined segment, not against
        // an endless line. With tol 0.01, (0, 0) to (5, 0.005) to (10, 0) is joined, as the corner
        // is 0.005 away. The fold (0, 0) to (5, 0) to (2, 0) stays, as its corner is 3 away from
        // the joined segment.
        if (current.SegType == stLine && next.SegType == stLine && TVLine2D(current.P1, next.P4).SegmentDistanceTo(current.P4) <= tol)
            return true;
        return isNegligible(current);
    };
    // `next` takes over `current`'s start: for two lines the joined line, for a negligible current segment the
    // next one stretched back over it.
    const auto absorb = [](const TLABSegline& current, TLABSegline next) {
        next.P1 = current.P1;
        return next;
    };
    const auto straightened = [tol](TLABSegline seg) {
        // Straightening comes before any merge test because canMerge looks at SegType, and a
        // nearly straight arc or Bezier would otherwise not count as a line.
        seg.TryToLine(tol);
        return seg;
    };

    TList<TLABSegline> kept;
    TLABSegline current = straightened(FSegments[0]);
    for (int j = 1; j < Count(); ++j) {
        const TLABSegline next = straightened(FSegments[j]);
        if (canMerge(current, next)) {
            current = absorb(current, next);
        } else {
            kept.Add(current);
            current = next;
        }
    }
    // Everything has collapsed into one segment. This case comes first since the later ones read
    // kept.First() or kept.Last(), which need an element.
    if (kept.IsEmpty()) {
        kept.Add(current);
    } else if (includeStartEnd && kept.First().P1.Equals(current.P4, tol) && canMerge(current, kept.First())) {
        kept.First() = absorb(current, kept.First());
    } else if (isNegligible(current)) {
        kept.Last().P4 = current.P4;
    } else {
        kept.Add(current);
    }
    FSegments = std::move(kept);
    Notify();
}

void TLABPolyline::Reverse() {
    FSegments.Reverse();
    // Turning the order alone would break the joints: A to B, B to C becomes B to C, A to B, and
    // reversing each segment then gives C to B, B to A.
    for (TLABSegline& seg : FSegments) seg = seg.Reverse();
    Notify();
}

// Serves all the transforms. Results are collected in a separate vector, so if map throws for one
// segment, the polyline and its samples stay as they were; Notify runs once for the whole change.
template <typename Map>
void TLABPolyline::MapSegments(Map map) {
    std::vector<TLABSegline> mapped;
    mapped.reserve(FSegments.Count());
    for (const TLABSegline& seg : FSegments) mapped.push_back(map(seg));
    FSegments.Items() = std::move(mapped);
    Notify();
}

void TLABPolyline::RoundTo(int accuracy) {
    MapSegments([accuracy](const TLABSegline& seg) { return seg.RoundTo(accuracy); });
}

void TLABPolyline::Translate(const TPoint2D& vector) {
    // The captured reference may even point into this polyline, such as its own first point, since
    // no segment is overwritten until all have been mapped.
    MapSegments([&vector](const TLABSegline& seg) { return seg.Translate(vector); });
}

void TLABPolyline::Rotate(double radian) {
    MapSegments([radian](const TLABSegline& seg) { return seg.Rotate(radian); });
}

void TLABPolyline::RotateBy90() {
    MapSegments([](const TLABSegline& seg) { return seg.RotateBy90(); });
}

void TLABPolyline::RotateBy_90() {
    MapSegments([](const TLABSegline& seg) { return seg.RotateBy_90(); });
}

void TLABPolyline::YMirror() {
    MapSegments([](const TLABSegline& seg) { return seg.YMirror(); });
}

void TLABPolyline::Transform(const TMatrix2D& matrix) {
    MapSegments([&matrix](const TLABSegline& seg) { return seg.Transform(matrix); });
}

// TLABPolylineList.

std::unique_ptr<TVGeometry2DList<TLABPolyline>> TLABPolylineList::New(bool ownsObjects) const {
    // The ownership flag is passed on, as it decides whether the new list frees its polylines.
    return std::make_unique<TLABPolylineList>(ownsObjects);
}

void TLABPolylineList::CollinearSmooth(bool includeStartEnd, double tol) {
    for (TLABPolyline* polyline : *this) polyline->CollinearSmooth(includeStartEnd, tol);
}

bool TLABPolylineList::FirstIsCircle() const { return !IsEmpty() && First().IsCircle(); }

void TLABPolylineList::WriteToFile(std::ostream& f, bool unused, std::string_view color, bool highPrecision) const {
    for (int i = 0; i < Count(); ++i) {
        // The break is written before each polyline but the first, which leaves none at the end.
        if (i > 0) WriteDumpText(f, "\n");
        (*this)[i].WriteToFile(f, unused, color, highPrecision);
    }
}

}  // namespace vornalgo
