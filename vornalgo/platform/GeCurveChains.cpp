// The curves made of pieces: polylines, poly-Beziers and composites.

#include <algorithm>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeCurve2D.h"
#include "vornalgo/platform/GeCurveShared.h"

namespace vornalgo {

using ge_curve_detail::ClampSubRange;
using ge_curve_detail::PieceAt;
using ge_curve_detail::PiecesOfRange;

namespace {

// Appends `point` with its parameter, unless it starts a later piece within the chord tolerance of the point
// already last (leaving it out strays no farther than that).
void AppendJoined(TDynPoints2D& points, std::vector<double>* params, const TPoint2D& point, double param, bool first,
                  double chordTol) {
    // Only a piece's first point can be dropped. Its later points are always kept, so a
    // zero-length piece still contributes its end.
    if (first && !points.empty() && points.back().DistanceTo(point) <= chordTol) return;
    points.push_back(point);
    if (params != nullptr) params->push_back(param);
}

TRect2D PointBox(const TPoint2D& p) { return {p, p}; }

}  // namespace

// ----- TGePolyline2D

TGePolyline2D::TGePolyline2D(int count) {
    if (count < 0) throw EParamError("[Error] TGePolyline2D.Create: 参数错误");
    FPoints.resize(static_cast<std::size_t>(count));
}

TPoint2D TGePolyline2D::GetPoint(int index) const {
    if (index < 0 || index >= GetPointCount()) FailListIndex(index, GetPointCount());
    return FPoints[static_cast<std::size_t>(index)];
}

void TGePolyline2D::SetPoint(int index, const TPoint2D& point) {
    if (index < 0 || index >= GetPointCount()) FailListIndex(index, GetPointCount());
    FPoints[static_cast<std::size_t>(index)] = point;
}

double TGePolyline2D::Length() const {
    double length = 0.0;
    for (std::size_t i = 1; i < FPoints.size(); ++i) length += FPoints[i - 1].DistanceTo(FPoints[i]);
    return length;
}

TRect2D TGePolyline2D::GetBoundBox() const {
    // A polyline without points returns this null box unchanged; otherwise each point's own box is
    // merged into it.
    TRect2D box = TRect2D::FNull;
    for (const TPoint2D& p : FPoints) box = box.Union(PointBox(p));
    return box;
}

TPoint2D TGePolyline2D::PointAt(double t) const {
    const int segments = EndParam();
    // With no segments there is either one point, returned for every t, or none, in which case
    // GetPoint throws ERangeError.
    if (segments == 0) return GetPoint(0);
    double local = 0.0;
    // PieceAt splits t into a segment index and the fraction along it: 2.25 becomes segment 2 and
    // 0.25. Beyond the ends the fraction leaves [0, 1] and the segment is extended straight on.
    const int i = PieceAt(t, segments, local);
    return TLine2D(FPoints[i], FPoints[i + 1]).EvalPoint(local);
}

std::unique_ptr<TGeCurve2D> TGePolyline2D::GetSubCurve(double from, double to) const {
    const int segments = EndParam();
    ClampSubRange(from, to, segments);
    // A polyline of one point or none has nothing to cut, and PointAt would throw on an empty one,
    // so a copy is returned.
    if (segments == 0) return std::make_unique<TGePolyline2D>(*this);
    TDynPoints2D points{PointAt(from)};
    // The strict bounds leave out a vertex lying exactly on a cut, since PointAt already supplies
    // it. From 0.5 to 2 the result is the point at 0.5, vertex 1 and the point at 2.
    for (int k = 0; k <= segments; ++k)
        if (k > from && k < to) points.push_back(FPoints[k]);
    points.push_back(PointAt(to));
    return std::make_unique<TGePolyline2D>(std::move(points));
}

void TGePolyline2D::Reverse() { std::reverse(FPoints.begin(), FPoints.end()); }

double TGePolyline2D::Nearest(const TPoint2D& p, double& param) const {
    param = 0.0;
    // Seeding with the first point covers a polyline of one point. The list must not be empty
    // here, which callers ensure.
    double best = p.DistanceTo(FPoints.front());
    for (std::size_t i = 1; i < FPoints.size(); ++i) {
        double t = 0.0;
        const double distance = ge_curve_detail::SegmentNearest(FPoints[i - 1], FPoints[i], p, t);
        // The strict comparison keeps the earlier of equally near points. For i = 3 and t = 0.5
        // the parameter becomes 2.5.
        if (distance < best) {
            best = distance;
            param = static_cast<double>(i - 1) + t;
        }
    }
    return best;
}

double TGePolyline2D::AreaTerm() const {
    double area = 0.0;
    // Each cross product is twice the signed triangle of a segment with the origin; the closing
    // chord is left to IsClockwise. The points (0,0), (1,0), (1,1), (0,1) sum to 2, an area of 1.
    for (std::size_t i = 1; i < FPoints.size(); ++i) area += FPoints[i - 1].CrossMul(FPoints[i]);
    return 0.5 * area;
}

// The chord tolerance goes unused because the segments are their own chords; each vertex has its
// index as parameter.
void TGePolyline2D::AppendSamples(double, TDynPoints2D& points, std::vector<double>* params) const {
    for (std::size_t i = 0; i < FPoints.size(); ++i) {
        points.push_back(FPoints[i]);
        if (params != nullptr) params->push_back(static_cast<double>(i));
    }
}

// ----- TGePolyBezier2D

double TGePolyBezier2D::Length() const {
    double length = 0.0;
    for (const TBezierSegment2D& bezier : FBeziers) length += ge_curve_detail::BezierLength(bezier);
    return length;
}

TRect2D TGePolyBezier2D::GetBoundBox() const {
    TRect2D box = TRect2D::FNull;
    for (const TBezierSegment2D& bezier : FBeziers) box = box.Union(ge_curve_detail::BezierBox(bezier));
    return box;
}

TPoint2D TGePolyBezier2D::PointAt(double t) const {
    if (FBeziers.IsEmpty()) return StartPoint();  // throws
    double local = 0.0;
    const int i = PieceAt(t, FBeziers.Count(), local);
    return FBeziers[i].EvalPoint(local);
}

std::unique_ptr<TGeCurve2D> TGePolyBezier2D::GetSubCurve(double from, double to) const {
    // The range is checked before the test for an empty chain, so bad parameters throw there as
    // well.
    ClampSubRange(from, to, FBeziers.Count());
    auto part = std::make_unique<TGePolyBezier2D>();
    if (FBeziers.IsEmpty()) return part;
    int first = 0;
    int last = 0;
    PiecesOfRange(from, to, FBeziers.Count(), first, last);
    for (int i = first; i <= last; ++i) {
        // Only the outer pieces are cut; those between are taken whole. With first 0 and last 2,
        // the range 0.5 to 2.25 takes [0.5, 1], [0, 1] and [0, 0.25]. When first equals last, both
        // cuts fall on the same piece.
        const double low = i == first ? from - i : 0.0;
        const double high = i == last ? to - i : 1.0;
        part->AddBezier(ge_curve_detail::BezierPart(FBeziers[i], low, high));
    }
    return part;
}

void TGePolyBezier2D::Reverse() {
    // Reversing the order of the pieces is not enough: each one must also run backwards, or
    // neighbouring ends would no longer meet.
    FBeziers.Reverse();
    for (TBezierSegment2D& bezier : FBeziers) bezier = {bezier.P3, bezier.P2, bezier.P1, bezier.P0};
}

double TGePolyBezier2D::Nearest(const TPoint2D& p, double& param) const {
    // Distances are not negative, so -1 marks that no piece has been measured yet. On an empty
    // chain param would stay unset, hence the rule that callers check for points.
    double best = -1.0;
    for (int i = 0; i < FBeziers.Count(); ++i) {
        double t = 0.0;
        TPoint2D foot;
        const double distance = FBeziers[i].DistanceTo(p, TGeTolerance(0.0, 0.0), t, foot);
        if (best < 0.0 || distance < best) {
            best = distance;
            param = i + t;
        }
    }
    return best;
}

double TGePolyBezier2D::AreaTerm() const {
    double area = 0.0;
    for (const TBezierSegment2D& bezier : FBeziers) area += ge_curve_detail::BezierAreaTerm(bezier);
    return area;
}

void TGePolyBezier2D::AppendSamples(double chordTol, TDynPoints2D& points, std::vector<double>* params) const {
    for (int i = 0; i < FBeziers.Count(); ++i) {
        const TBezierSegment2D& bezier = FBeziers[i];
        const int pieces = ge_curve_detail::BezierPieces(bezier, chordTol);
        for (int k = 0; k <= pieces; ++k) {
            const double t = k == pieces ? 1.0 : static_cast<double>(k) / pieces;
            // Where pieces join, the start of piece i repeats the end of piece i - 1 at the same
            // parameter i, so dropping it loses nothing.
            AppendJoined(points, params, bezier.EvalPoint(t), i + t, k == 0, chordTol);
        }
    }
}

// ----- TGeCompositeCurve2D

namespace {

// The caller passes in the result of HasPoints because that method is protected: the composite
// reaches it as a friend, a free function cannot.
void RequirePiece(const TGeCurve2D* curve, bool hasPoints) {
    if (curve == nullptr || !hasPoints) throw EParamError("[Error] TGeCompositeCurve2D.AddCurve: 参数错误");
}

// A piece's own parameter for the fraction `local` of its unit of the composite's parameter.
double PieceParam(const TGeCurve2D& piece, double local) { return local * piece.EndParam(); }

}  // namespace

TGeCompositeCurve2D::TGeCompositeCurve2D(TObjectList<TGeCurve2D>&& curves) {
    VORNALGO_ASSERT(curves.OwnsObjects());
    // Every piece is checked before any is taken over, so a throw leaves the caller's list
    // complete.
    for (const TGeCurve2D* curve : curves) RequirePiece(curve, curve->HasPoints());
    FCurves.TakeAll(curves);
}

TGeCompositeCurve2D::TGeCompositeCurve2D(const TGeCompositeCurve2D& other) : TGeCurve2D(other) {
    // Each piece is cloned, since both composites own their pieces and must not share them.
    for (const TGeCurve2D* curve : other.FCurves) FCurves.Add(curve->CloneCurve());
}

void TGeCompositeCurve2D::AddCurve(std::unique_ptr<TGeCurve2D> curve) {
    // The null test comes first so that HasPoints is not called through a null pointer. When the
    // check throws, the curve is destroyed with the parameter that owns it.
    RequirePiece(curve.get(), curve != nullptr && curve->HasPoints());
    FCurves.Add(std::move(curve));
}

double TGeCompositeCurve2D::Length() const {
    double length = 0.0;
    for (const TGeCurve2D* curve : FCurves) length += curve->Length();
    return length;
}

TRect2D TGeCompositeCurve2D::GetBoundBox() const {
    TRect2D box = TRect2D::FNull;
    for (const TGeCurve2D* curve : FCurves) box = box.Union(curve->GetBoundBox());
    return box;
}

TPoint2D TGeCompositeCurve2D::PointAt(double t) const {
    if (FCurves.IsEmpty()) return StartPoint();  // throws
    if (t == 0.0) return StartPoint();
    double local = 0.0;
    const TGeCurve2D& piece = FCurves[PieceAt(t, FCurves.Count(), local)];
    // The fraction is scaled to the piece's own range: t = 1.5 on a composite whose piece 1 is a
    // polyline of 4 segments asks that polyline for its parameter 2.
    return piece.PointAt(PieceParam(piece, local));
}

std::unique_ptr<TGeCurve2D> TGeCompositeCurve2D::GetSubCurve(double from, double to) const {
    ClampSubRange(from, to, FCurves.Count());
    auto part = std::make_unique<TGeCompositeCurve2D>();
    if (FCurves.IsEmpty()) return part;
    int first = 0;
    int last = 0;
    PiecesOfRange(from, to, FCurves.Count(), first, last);
    for (int i = first; i <= last; ++i) {
        const TGeCurve2D& piece = FCurves[i];
        // Cuts are made in each piece's own parameter, so a nested composite cuts its own pieces
        // in turn. Ending 0.25 into a polyline of 4 segments cuts it at its parameter 1.
        part->AddCurve(piece.GetSubCurve(PieceParam(piece, i == first ? from - i : 0.0),
                                         PieceParam(piece, i == last ? to - i : 1.0)));
    }
    return part;
}

void TGeCompositeCurve2D::Reverse() {
    FCurves.Reverse();
    // The pieces change direction as well as order, so the old end of the last piece becomes the
    // new start.
    for (TGeCurve2D* curve : FCurves) curve->Reverse();
}

double TGeCompositeCurve2D::Nearest(const TPoint2D& p, double& param) const {
    double best = -1.0;
    for (int i = 0; i < FCurves.Count(); ++i) {
        const TGeCurve2D& piece = FCurves[i];
        double t = 0.0;
        const double distance = piece.Nearest(p, t);
        if (best < 0.0 || distance < best) {
            best = distance;
            // The piece's parameter is scaled back to one unit, so 1 on a 4-segment polyline at
            // index 2 gives 2.25. A polyline of one point has EndParam 0, and the test avoids
            // dividing by it.
            param = i + (piece.EndParam() > 0 ? t / piece.EndParam() : 0.0);
        }
    }
    return best;
}

double TGeCompositeCurve2D::AreaTerm() const {
    double area = 0.0;
    // The terms of the pieces simply add up; a gap between two pieces contributes nothing.
    for (const TGeCurve2D* curve : FCurves) area += curve->AreaTerm();
    return area;
}

void TGeCompositeCurve2D::AppendSamples(double chordTol, TDynPoints2D& points, std::vector<double>* params) const {
    TDynPoints2D piecePoints;
    std::vector<double> pieceParams;
    for (int i = 0; i < FCurves.Count(); ++i) {
        const TGeCurve2D& piece = FCurves[i];
        piecePoints.clear();
        pieceParams.clear();
        // Samples go to scratch lists first because their parameters are in the piece's own range
        // and its first point may have to be dropped. The parameters are requested even when the
        // caller wants none, as the conversion below reads them.
        piece.AppendSamples(chordTol, piecePoints, &pieceParams);
        const int last = static_cast<int>(piecePoints.size()) - 1;
        for (int k = 0; k <= last; ++k) {
            // The piece's own parameter in its unit of ours; its end exactly at i + 1.
            double param = i;
            // A piece with EndParam 0 keeps i for its point, which avoids a division by zero.
            if (piece.EndParam() > 0) param = k == last ? i + 1.0 : i + pieceParams[k] / piece.EndParam();
            AppendJoined(points, params, piecePoints[k], param, k == 0, chordTol);
        }
    }
}

}  // namespace vornalgo
