// The one-sided offset of an open polyline: each segment moved sideways by the offset, consecutive moved
// segments joined at the corner. The result is gathered as pieces, one for the start, one for every corner and
// one for the end, so that a moved segment that a sharp inner corner swallows can take its corner piece back.

#include <cmath>
#include <numbers>
#include <vector>

#include "vornalgo/algorithms/ShapeApp/PolyOffsetter.h"
#include "vornalgo/algorithms/TaloType/curves/GeometryUtils.h"
#include "vornalgo/algorithms/TaloType/lines/VArc2D.h"
#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {
namespace {

constexpr double kPointTol = 1e-6;
constexpr double kLineTol = 1e-6;   // distance and angle tolerance of the relation of two moved segments
constexpr double kArcChord = 0.001;  // the most a chord of a round corner strays from its arc

using TPiece = std::vector<TPoint2D>;

// Relation codes of two moved segments' lines.
enum TLineRelation : int { lrParallel = 0, lrCrossing = 1, lrCollinear = 2 };

class TOneSidedOffset {
public:
    TOneSidedOffset(const TVPolyline2D& points, double offset, std::uint8_t joinType, double miterRadian)
        : W(points), FOffset(offset), FJoinType(joinType), FMiterRadian(miterRadian) {}

    std::unique_ptr<TVPolyline2D> Run() {
        const int last = W.Count() - 2;
        for (int i = 0; i <= last; ++i) {
            const TVLine2D cur = Moved(i);
            if (FPieces.empty()) {
                FPieces.push_back({cur.StartPoint});
                if (i == last) FPieces.back().push_back(cur.EndPoint);
                FMoved.push_back(cur);
                continue;
            }
            JoinToPrevious(i, cur);
            if (i == last) FPieces.push_back({cur.EndPoint});
            FMoved.push_back(cur);
        }
        auto result = std::make_unique<TVPolyline2D>();
        for (const TPiece& piece : FPieces) result->AddRange(piece);
        if (result->IsEmpty()) result->Add(W[0]);
        return result;
    }

private:
    // The segment W[i] -> W[i+1] moved by the offset to its right (to its left for a negative offset).
    TVLine2D Moved(int i) const {
        const TPoint2D normal = TPoint2DUtils::Stretch((W[i + 1] - W[i]).RotateCw90(), FOffset);
        return {W[i] + normal, W[i + 1] + normal};
    }

    // Adds the corner piece between the previous moved segment and `cur`. Previous segments that `cur` shows
    // to be swallowed are dropped with their corner pieces first, each removal for good.
    void JoinToPrevious(int i, const TVLine2D& cur) {
        for (;;) {
            const TVLine2D& prev = FMoved.back();
            TPoint2D crossing;
            const int relation = cur.RelationWithLine(prev, crossing, kLineTol, kLineTol);
            if (relation == lrCollinear) return;
            if (relation == lrParallel) {
                FPieces.push_back(TurnBack(i, prev, cur));
                return;
            }
            if (FPieces.size() >= 2 && IsSwallowed(prev, crossing)) {
                FPieces.pop_back();
                FMoved.pop_back();
                continue;
            }
            FPieces.push_back(Corner(i, prev, cur, crossing));
            return;
        }
    }

    // The crossing lies behind the last corner point as seen along prev: prev's moved copy has no length left.
    bool IsSwallowed(const TVLine2D& prev, const TPoint2D& crossing) const {
        const TPoint2D back = crossing - FPieces.back().back();
        return TMathUtils::FloatEquals(std::fabs(back.Angle() - prev.Vector().Angle()), std::numbers::pi, kPointTol);
    }

    // The polyline turns straight back at W[i]: a half circle, or two square corners |offset| beyond.
    TPiece TurnBack(int i, const TVLine2D& prev, const TVLine2D& cur) const {
        if (FJoinType == 1) return Arc(i, prev, cur, prev.EndPoint);
        const double reach = std::fabs(FOffset);
        return {prev.EndPoint + TPoint2DUtils::Stretch(prev.Vector(), reach),
                cur.StartPoint - TPoint2DUtils::Stretch(cur.Vector(), reach)};
    }

    TPiece Corner(int i, const TVLine2D& prev, const TVLine2D& cur, const TPoint2D& crossing) const {
        const double turn = cur.Vector().AngleFrom(prev.Vector());
        const bool outer = FOffset > 0 ? turn <= std::numbers::pi : turn > std::numbers::pi;
        if (!outer) return {crossing};
        switch (FJoinType) {
        case 0: return SquareCut(i, prev, cur, crossing);
        case 1: return Arc(i, prev, cur, crossing);
        case 3: return IsSharp(turn) ? SquareCut(i, prev, cur, crossing) : TPiece{crossing};
        default: return {crossing};
        }
    }

    // The outer corner turns back by more than pi - MiterRadian.
    bool IsSharp(double turn) const {
        constexpr double pi = std::numbers::pi;
        return FOffset >= 0 ? TMathUtils::IsInRange(turn, pi - FMiterRadian, pi, true, true)
                            : TMathUtils::IsInRange(turn, pi, pi + FMiterRadian, true, true);
    }

    // The arc about W[i] from the end of prev to the start of cur, turning the way the offset side goes. Ends
    // within the point tolerance would read as a whole circle: the corner is then the point `near`.
    TPiece Arc(int i, const TVLine2D& prev, const TVLine2D& cur, const TPoint2D& near) const {
        if (prev.EndPoint.Equals(cur.StartPoint, kPointTol)) return {near};
        const TVArc2D arc(W[i], prev.EndPoint, cur.StartPoint, FOffset < 0);
        // A chord height above the diameter names no sampling; any chord of so small a circle is close enough.
        return arc.SampleToPolyline(0, std::fmin(kArcChord, arc.Radius()))->Items();
    }

    // The corner cut by the line perpendicular to the bisector of the input corner at |offset| from W[i].
    TPiece SquareCut(int i, const TVLine2D& prev, const TVLine2D& cur, const TPoint2D& crossing) const {
        const TVLine2D bisector = TGeometryUtils::CalcAngleBisector(W[i - 1], W[i], W[i + 1]);
        const TPoint2D cutPoint = bisector.Stretch(-std::fabs(FOffset), true).EndPoint;
        const TVLine2D cut(cutPoint, cutPoint + bisector.Vector().RotateCcw90());
        TPoint2D onPrev;
        TPoint2D onCur;
        if (prev.RelationWithLine(cut, onPrev, kLineTol, kLineTol) != lrCrossing ||
            cur.RelationWithLine(cut, onCur, kLineTol, kLineTol) != lrCrossing)
            return {crossing};
        return {onPrev, onCur};
    }

    const TVPolyline2D& W;
    double FOffset;
    std::uint8_t FJoinType;
    double FMiterRadian;
    std::vector<TPiece> FPieces;
    std::vector<TVLine2D> FMoved;  // the moved segments that still count; the last is the previous one
};

}  // namespace

std::unique_ptr<TVPolyline2D> TPolyOffsetter::IsometricNotClosedPolyline(const TVPolyline2D& polyline, double offset,
                                                                         std::uint8_t joinType, double miterRadian) {
    // Merging near-equal neighbours leaves no segment of length 0 to move.
    auto points = std::make_unique<TVPolyline2D>(polyline.ToTPoint2DList());
    points->DeleteNeighbourClosed(false, kPointTol);
    if (points->Count() <= 1 || offset == 0.0) return points;
    return TOneSidedOffset(*points, offset, joinType, miterRadian).Run();
}

}  // namespace vornalgo
