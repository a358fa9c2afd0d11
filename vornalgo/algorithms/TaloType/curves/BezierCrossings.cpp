// The crossings of cubic Beziers with segments, arcs and Beziers by halving, and the test whether one Bezier
// lies on another.
//
// The halving runs depth first on an explicit stack, left pieces before right ones, so that the near places
// come in the order of a recursive descent. Each run has a budget of piece visits; a run that exhausts it is
// repeated with a coarser tolerance (see GeometryUtils.h).

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/TaloType/curves/GeometryUtils.h"
#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/Matrix2D.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

// Piece visits of one run of the halving.
constexpr int kMaxPieceVisits = 1 << 20;
// A piece halved this often is a leaf whatever its box: its size is then far below the rounding of its
// coordinates.
constexpr int kMaxSplitDepth = 64;
// The first run and the coarser ones after it.
constexpr int kMaxRuns = 3;
// A Bezier this close to its chord is handled as the chord.
constexpr double kStraightTol = kDefaultTolerance;

void Require(bool sound, const char* operation) {
    if (!sound) throw EParamError(std::string("[Error] TGeometryUtils.") + operation + ": 参数错误");
}

bool IsSoundTolerance(double tol) { return tol > 0.0 && std::isfinite(tol); }
bool IsFinite(const TPoint2D& p) { return TPoint2DUtils::IsFinite(p); }
bool IsFinite(const TBezierSegment2D& curve) {
    return IsFinite(curve.P0) && IsFinite(curve.P1) && IsFinite(curve.P2) && IsFinite(curve.P3);
}

double ControlPolygonLength(const TBezierSegment2D& curve) {
    return curve.P0.DistanceTo(curve.P1) + curve.P1.DistanceTo(curve.P2) + curve.P2.DistanceTo(curve.P3);
}

TVRect2D ControlBox(const TBezierSegment2D& curve) {
    TVRect2D box(curve.P0, curve.P3);
    box.ExpandInPlace(curve.P1);
    box.ExpandInPlace(curve.P2);
    return box;
}

// A box at least tol wide or high asks for halving.
bool IsBig(const TVRect2D& box, double tol) { return box.Width() >= tol || box.Height() >= tol; }

// Runs halve(tol), which answers False when its run ran out of its budget, and after such a run again with a
// coarser tolerance, in all at most kMaxRuns times. `extent` bounds the length along which the curves can
// run together: at the coarser tolerance such a stretch fits the budget.
template <typename Halve>
void HalveWithinBudget(double tol, double extent, Halve halve) {
    for (int run = 1; !halve(tol) && run < kMaxRuns; ++run) tol = std::max(16 * tol, 16 * extent / kMaxPieceVisits);
}

// The part of a Bezier between the parameters T0 and T1.
struct TBezierPiece {
    TBezierSegment2D Curve;
    double T0 = 0.0;
    double T1 = 1.0;
    int Depth = 0;

    [[nodiscard]] TVRect2D Box() const { return ControlBox(Curve); }
    [[nodiscard]] const TPoint2D& Start() const { return Curve.P0; }
    [[nodiscard]] const TPoint2D& End() const { return Curve.P3; }
    [[nodiscard]] bool Splittable() const { return Depth < kMaxSplitDepth; }
    [[nodiscard]] double ParamAt(double fraction) const { return T0 + (T1 - T0) * fraction; }
    void Halve(TBezierPiece& left, TBezierPiece& right) const {
        const double middle = (T0 + T1) / 2;
        TBezierSegment2D first;
        TBezierSegment2D second;
        Curve.SplitMiddle(first, second);
        left = {first, T0, middle, Depth + 1};
        right = {second, middle, T1, Depth + 1};
    }
};

// The part of a counter-clockwise arc between the angles A0 and A1 within one quadrant, so that the box of
// its end points E0 and E1 holds it.
struct TArcPiece {
    const TVCircle2D* Circle = nullptr;
    double A0 = 0.0;
    double A1 = 0.0;
    TPoint2D E0;
    TPoint2D E1;
    int Depth = 0;

    [[nodiscard]] TVRect2D Box() const { return {E0, E1}; }
    [[nodiscard]] const TPoint2D& Start() const { return E0; }
    [[nodiscard]] const TPoint2D& End() const { return E1; }
    [[nodiscard]] bool Splittable() const { return Depth < kMaxSplitDepth; }
    void Halve(TArcPiece& left, TArcPiece& right) const {
        const double middle = (A0 + A1) / 2;
        const TPoint2D middlePoint = Circle->CalcPointByRadian(middle);
        left = {Circle, A0, middle, E0, middlePoint, Depth + 1};
        right = {Circle, middle, A1, middlePoint, E1, Depth + 1};
    }
};

// The hits of one Bezier against the segment from (0, 0) to (length, 0): a run of hits within 2 * tol along
// the axis keeps the one nearest the axis.
class TAxisHits {
public:
    TAxisHits(double length, double tol) : FLength(length), FTol(tol) {}

    void Add(const TPoint2D& pt, double param) {
        if (pt.X < -FTol || pt.X > FLength + FTol) return;
        if (FLast && std::fabs(pt.X - FLast->X) <= 2 * FTol) {
            if (std::fabs(FPoints.back().Y) > std::fabs(pt.Y)) {
                FPoints.back() = pt;
                FParams.back() = param;
            }
        } else {
            FPoints.push_back(pt);
            FParams.push_back(param);
        }
        FLast = pt;
    }
    [[nodiscard]] const std::vector<TPoint2D>& Points() const { return FPoints; }
    [[nodiscard]] const std::vector<double>& Params() const { return FParams; }

private:
    double FLength;
    double FTol;
    std::optional<TPoint2D> FLast;
    std::vector<TPoint2D> FPoints;
    std::vector<double> FParams;
};

// A leaf gives one hit from its ends: the end nearer the axis, or where its chord crosses it.
void AddAxisLeafHit(const TBezierPiece& piece, TAxisHits& hits) {
    const TPoint2D& p0 = piece.Curve.P0;
    const TPoint2D& p3 = piece.Curve.P3;
    const bool above = p0.Y >= 0;
    if (above ? p3.Y >= p0.Y : p3.Y < p0.Y) return hits.Add(p0, piece.T0);
    if (above ? p3.Y >= 0 : p3.Y <= 0) return hits.Add(p3, piece.T1);
    const double fraction = TMathUtils::FloatEquals(p0.Y, p3.Y, 1e-15) ? 0.5 : p0.Y / (p0.Y - p3.Y);
    hits.Add(p0 + (p3 - p0) * fraction, piece.ParamAt(fraction));
}

// False when the budget ran out.
bool HalveAgainstAxis(const TBezierSegment2D& curve, double length, double tol, TAxisHits& hits) {
    std::vector<TBezierPiece> stack{TBezierPiece{curve}};
    for (int visits = 0; !stack.empty(); ++visits) {
        if (visits == kMaxPieceVisits) return false;
        const TBezierPiece piece = stack.back();
        stack.pop_back();
        const TVRect2D box = piece.Box();
        if (box.Bottom > tol || box.Top < -tol || box.Left > length + tol || box.Right < -tol) continue;
        if ((box.Width() > tol || box.Height() > tol) && piece.Splittable()) {
            TBezierPiece left;
            TBezierPiece right;
            piece.Halve(left, right);
            stack.push_back(right);
            stack.push_back(left);
        } else {
            AddAxisLeafHit(piece, hits);
        }
    }
    return true;
}

// A candidate crossing: a point on the chord of a piece of the first curve, its parameter on that curve, and
// 0 when the chords cross properly, else how far the other piece's nearer end lies from the chord.
struct TCrossRec {
    TPoint2D Pt;
    double Param = 0.0;
    double Dist = 0.0;
};

void AddLeafRecord(const TBezierPiece& piece, const TPoint2D& a, const TPoint2D& b, std::vector<TCrossRec>& recs) {
    const TPoint2D& p0 = piece.Curve.P0;
    const TPoint2D& p3 = piece.Curve.P3;
    const double s1 = TPoint2DUtils::IsLeft(p0, p3, a);
    const double s2 = TPoint2DUtils::IsLeft(p0, p3, b);
    const double s3 = TPoint2DUtils::IsLeft(a, b, p0);
    const double s4 = TPoint2DUtils::IsLeft(a, b, p3);
    if (s1 * s2 < 0 && s3 * s4 < 0) {
        const double fraction = std::fabs(s3) / (std::fabs(s3) + std::fabs(s4));
        recs.push_back({p0 * (1 - fraction) + p3 * fraction, piece.ParamAt(fraction), 0.0});
        return;
    }
    const TVLine2D chord(p0, p3);
    double atA = 0.0;
    double atB = 0.0;
    const double distanceA = chord.SegmentDistanceTo(a, atA);
    const double distanceB = chord.SegmentDistanceTo(b, atB);
    const bool nearA = distanceA <= distanceB;
    const double at = nearA ? atA : atB;
    recs.push_back({p0 * (1 - at) + p3 * at, piece.ParamAt(at), nearA ? distanceA : distanceB});
}

template <typename TOther>
struct TPiecePair {
    TBezierPiece First;
    TOther Second;
    // Which of two big pieces is halved next: the first when set.
    bool Flag;
};

// Halves both curves while their boxes meet within tol; every pair of small pieces gives one record.
// False when `budget` (visits, shared by the calls of one run) ran out.
template <typename TOther>
bool HalveTogether(const TBezierPiece& first, const TOther& second, double tol, int& budget, std::vector<TCrossRec>& recs) {
    std::vector<TPiecePair<TOther>> stack{{first, second, true}};
    while (!stack.empty()) {
        if (budget-- <= 0) return false;
        const TPiecePair<TOther> pair = stack.back();
        stack.pop_back();
        const TVRect2D firstBox = pair.First.Box();
        const TVRect2D secondBox = pair.Second.Box();
        if (secondBox.Right + tol < firstBox.Left || secondBox.Left - tol > firstBox.Right ||
            secondBox.Top + tol < firstBox.Bottom || secondBox.Bottom - tol > firstBox.Top)
            continue;
        const bool firstBig = IsBig(firstBox, tol) && pair.First.Splittable();
        const bool secondBig = IsBig(secondBox, tol) && pair.Second.Splittable();
        if (firstBig && (!secondBig || pair.Flag)) {
            const bool childFlag = !secondBig && !pair.Flag;
            TBezierPiece left;
            TBezierPiece right;
            pair.First.Halve(left, right);
            stack.push_back({right, pair.Second, childFlag});
            stack.push_back({left, pair.Second, childFlag});
        } else if (secondBig) {
            TOther left;
            TOther right;
            pair.Second.Halve(left, right);
            stack.push_back({pair.First, right, firstBig});
            stack.push_back({pair.First, left, firstBig});
        } else {
            AddLeafRecord(pair.First, pair.Second.Start(), pair.Second.End(), recs);
        }
    }
    return true;
}

// Sorts the records along the first curve and appends one point a cluster: a cluster runs on while each
// record lies within 2 * tol of the one before it on both axes; its record of least Dist (the earliest of
// equals) stands for it.
void RemoveCloseCrossPts(std::vector<TCrossRec>& recs, TList<TPoint2D>& crossPts, TList<double>* params, double tol) {
    StableSort(recs, [](const TCrossRec& a, const TCrossRec& b) {
        const double difference = a.Param - b.Param;
        return (difference > 0) - (difference < 0);
    });
    const double reach = 2 * tol;
    const std::size_t count = recs.size();
    for (std::size_t start = 0; start < count;) {
        std::size_t best = start;
        std::size_t next = start + 1;
        for (; next < count; ++next) {
            if (std::fabs(recs[next].Pt.X - recs[next - 1].Pt.X) > reach || std::fabs(recs[next].Pt.Y - recs[next - 1].Pt.Y) > reach)
                break;
            if (recs[next].Dist < recs[best].Dist) best = next;
        }
        crossPts.Add(recs[best].Pt);
        if (params != nullptr) params->Add(recs[best].Param);
        start = next;
    }
}

// Halves the Bezier against the counter-clockwise arc of `circle` from the angle `from` to `to` (from < to,
// both within [0, 2*pi]), cut at the quadrant angles; pieces whose length is within tol of 0 are skipped.
bool HalveAgainstArc(const TBezierSegment2D& curve, const TVCircle2D& circle, double from, double to, double tol, int& budget,
                     std::vector<TCrossRec>& recs) {
    constexpr double kQuarter = kPi / 2;
    const auto halvePiece = [&](double low, double high) {
        if (TMathUtils::FloatEquals(circle.Radius * low, circle.Radius * high, tol)) return true;
        const TArcPiece piece{&circle, low, high, circle.CalcPointByRadian(low), circle.CalcPointByRadian(high), 0};
        return HalveTogether(TBezierPiece{curve}, piece, tol, budget, recs);
    };
    const double lastQuarter = to / kQuarter;
    double quarter = from / kQuarter;
    for (double next = std::ceil(quarter); next <= lastQuarter; ++next) {
        if (!halvePiece(quarter * kQuarter, next * kQuarter)) return false;
        quarter = next;
    }
    return halvePiece(quarter * kQuarter, lastQuarter * kQuarter);
}

// Two straight pieces: one common point (with its parameter on `paramChord`) or one common stretch.
void AddSegmentContact(const TVLine2D& first, const TVLine2D& second, const TVLine2D& paramChord, double tol,
                       TList<TPoint2D>& crossPts, TList<TVLine2D>& overlapLines, TList<double>* params) {
    TPoint2D p1;
    TPoint2D p2;
    const int relation = first.RelationWithSegLine(second, p1, p2, tol);
    if (relation == 1) {
        crossPts.Add(p1);
        if (params != nullptr) params->Add(paramChord.CalcParamByPointProjection(p1));
    } else if (relation == 2) {
        overlapLines.Add(TVLine2D(p1, p2));
    }
}

// The part of `curve` between the parameters t1 <= t2. Both at the very end leave the end point alone.
TBezierSegment2D PieceBetween(const TBezierSegment2D& curve, double t1, double t2) {
    TBezierSegment2D before;
    TBezierSegment2D after;
    curve.Split(t1, before, after);
    if (t1 >= 1.0) return after;
    TBezierSegment2D piece;
    TBezierSegment2D rest;
    after.Split((t2 - t1) / (1 - t1), piece, rest);
    return piece;
}

bool SameControlPoints(const TBezierSegment2D& a, const TBezierSegment2D& b, double tol) {
    const bool forward = a.P0.Equals(b.P0, tol) && a.P1.Equals(b.P1, tol) && a.P2.Equals(b.P2, tol) && a.P3.Equals(b.P3, tol);
    return forward || (a.P0.Equals(b.P3, tol) && a.P1.Equals(b.P2, tol) && a.P2.Equals(b.P1, tol) && a.P3.Equals(b.P0, tol));
}

// Empty when the ends of `curve` do not both lie within tol of `host`; else whether curve is the piece of host
// between their nearest places (and then appended to overlapBeziers).
std::optional<bool> LiesOn(const TBezierSegment2D& curve, const TBezierSegment2D& host, double tol,
                           TList<TBezierSegment2D>& overlapBeziers) {
    const TGeTolerance tolerance(tol, tol);
    double t1 = 0.0;
    double t2 = 0.0;
    TPoint2D foot;
    if (!(host.DistanceTo(curve.P0, tolerance, t1, foot) <= tol)) return std::nullopt;
    if (!(host.DistanceTo(curve.P3, tolerance, t2, foot) <= tol)) return std::nullopt;
    if (t1 > t2) std::swap(t1, t2);
    if (!SameControlPoints(PieceBetween(host, t1, t2), curve, tol)) return false;
    overlapBeziers.Add(curve);
    return true;
}

bool BezierOverlap(const TBezierSegment2D& bezier1, const TBezierSegment2D& bezier2, double tol,
                   TList<TBezierSegment2D>& overlapBeziers) {
    if (const std::optional<bool> first = LiesOn(bezier1, bezier2, tol, overlapBeziers)) return *first;
    return LiesOn(bezier2, bezier1, tol, overlapBeziers).value_or(false);
}

}  // namespace

bool TGeometryUtils::BezierCrossWithSegline(const TBezierSegment2D& bezier, const TVLine2D& line, double tol,
                                            TList<TPoint2D>& crossPts, TList<TVLine2D>& overlapLines, TList<double>* params) {
    Require(IsSoundTolerance(tol) && IsFinite(bezier) && IsFinite(line.StartPoint) && IsFinite(line.EndPoint),
            "BezierCrossWithSegline");
    const int pointCount = crossPts.Count();
    const int lineCount = overlapLines.Count();
    TLine2D chord;
    if (bezier.IsLinear(chord, kStraightTol)) {
        AddSegmentContact(line, TVLine2D(chord), TVLine2D(chord), tol, crossPts, overlapLines, params);
    } else {
        // In the frame in which the segment runs from (0, 0) to (length, 0).
        const double angle = line.Vector().Angle();
        const TPoint2D origin = line.StartPoint.RotateBy(-angle);
        TMatrix2D toFrame;
        toFrame.Rotate(-angle);
        toFrame.Translate(-origin.X, -origin.Y);
        TBezierSegment2D carried = bezier;
        carried.TransformBy(toFrame);
        const double length = line.Length();
        TAxisHits hits(length, tol);
        HalveWithinBudget(tol, length + ControlPolygonLength(carried), [&](double runTol) {
            hits = TAxisHits(length, runTol);
            return HalveAgainstAxis(carried, length, runTol, hits);
        });
        for (std::size_t i = 0; i < hits.Points().size(); ++i) {
            crossPts.Add((hits.Points()[i] + origin).RotateBy(angle));
            if (params != nullptr) params->Add(hits.Params()[i]);
        }
    }
    return crossPts.Count() > pointCount || overlapLines.Count() > lineCount;
}

bool TGeometryUtils::BezierCrossWithArc(const TBezierSegment2D& bezier, const TVArc2D& arc, double tol, TList<TPoint2D>& crossPts,
                                        TList<double>* crossPtParams) {
    Require(IsSoundTolerance(tol) && IsFinite(bezier) && IsFinite(arc.Center) && IsFinite(arc.StartPoint) && IsFinite(arc.EndPoint),
            "BezierCrossWithArc");
    const int pointCount = crossPts.Count();
    TLine2D chordLine;
    if (bezier.IsLinear(chordLine, kStraightTol)) {
        const TVLine2D chord(chordLine);
        TPoint2D crossings[2];
        const int count = arc.CrossWithSegline(chord, crossings[0], crossings[1], tol);
        for (int i = 0; i < count; ++i) {
            crossPts.Add(crossings[i]);
            if (crossPtParams != nullptr) crossPtParams->Add(chord.CalcParamByPointProjection(crossings[i]));
        }
        return count > 0;
    }
    const TVArc2D counterClockwise = arc.IsClockwise ? arc.Reverse() : arc;
    const TVCircle2D circle = counterClockwise.Circle();
    // The span runs from the start's own direction through the sweep: folded end angles agree for a sliver
    // just below the angle 0 and would be taken for the whole circle.
    const double startAngle = (counterClockwise.StartPoint - counterClockwise.Center).Angle();
    const double endAngle = startAngle + counterClockwise.AngleRange();
    std::vector<TCrossRec> recs;
    double mergeTol = tol;
    HalveWithinBudget(tol, ControlPolygonLength(bezier) + counterClockwise.Length(), [&](double runTol) {
        recs.clear();
        mergeTol = runTol;
        int budget = kMaxPieceVisits;
        if (endAngle <= kTwoPi) return HalveAgainstArc(bezier, circle, startAngle, endAngle, runTol, budget, recs);
        // The arc passes the angle 0 (or is a full circle).
        return HalveAgainstArc(bezier, circle, startAngle, kTwoPi, runTol, budget, recs) &&
               HalveAgainstArc(bezier, circle, 0.0, endAngle - kTwoPi, runTol, budget, recs);
    });
    RemoveCloseCrossPts(recs, crossPts, crossPtParams, mergeTol);
    return crossPts.Count() > pointCount;
}

bool TGeometryUtils::BezierCrossWithBezier(const TBezierSegment2D& bezier1, const TBezierSegment2D& bezier2, double tol,
                                           TList<TPoint2D>& crossPts, TList<TVLine2D>& overlapLines,
                                           TList<TBezierSegment2D>& overlapBeziers, TList<double>* params) {
    Require(IsSoundTolerance(tol) && IsFinite(bezier1) && IsFinite(bezier2), "BezierCrossWithBezier");
    const int pointCount = crossPts.Count();
    const int lineCount = overlapLines.Count();
    TLine2D chord1;
    TLine2D chord2;
    const bool straight1 = bezier1.IsLinear(chord1, kStraightTol);
    const bool straight2 = bezier2.IsLinear(chord2, kStraightTol);
    if (straight1 && straight2) {
        AddSegmentContact(TVLine2D(chord1), TVLine2D(chord2), TVLine2D(chord1), tol, crossPts, overlapLines, params);
    } else {
        if (BezierOverlap(bezier1, bezier2, tol, overlapBeziers)) return true;
        std::vector<TCrossRec> recs;
        double mergeTol = tol;
        HalveWithinBudget(tol, ControlPolygonLength(bezier1) + ControlPolygonLength(bezier2), [&](double runTol) {
            recs.clear();
            mergeTol = runTol;
            int budget = kMaxPieceVisits;
            return HalveTogether(TBezierPiece{bezier1}, TBezierPiece{bezier2}, runTol, budget, recs);
        });
        RemoveCloseCrossPts(recs, crossPts, params, mergeTol);
    }
    return crossPts.Count() > pointCount || overlapLines.Count() > lineCount;
}

bool TGeometryUtils::IsBezierOverlap(const TBezierSegment2D& bezier1, const TBezierSegment2D& bezier2, double tol,
                                     TList<TBezierSegment2D>& overlapBeziers) {
    Require(IsSoundTolerance(tol) && IsFinite(bezier1) && IsFinite(bezier2), "IsBezierOverlap");
    return BezierOverlap(bezier1, bezier2, tol, overlapBeziers);
}

}  // namespace vornalgo
