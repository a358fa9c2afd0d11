/*
 * Builds smooth turning paths between two directed points. CalcAllTransitionLines stores the poses
 * and radius in the object's fields, and both const InternalCalc overloads read them from there,
 * so those must be set first and calls on one object must not overlap. One overload joins a
 * turning circle of each pose by a common tangent, the other rounds the crossing of the pose
 * lines. Both return nullptr for a path that does not exist or turns too far, and the survivors
 * are sorted by length. CalcTransitionLine repeats this whole process at shrinking radii and takes
 * the first list's head. Sweeps are signed throughout, positive for counterclockwise.
 */
#include "vornalgo/algorithms/flyscanAlgo/TransitionLine.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "vornalgo/platform/Line2D.h"

namespace vornalgo {

namespace {

// Half length of the pose lines whose crossing is the fillet's corner.
constexpr double kPoseLineHalfLength = 100000.0 / 2;

double Normal(double angle) { return NormalAngle(angle, true, 1e-6); }

TPoint2D Unit(double angle) { return DcsX.RotateBy(angle); }

// A turning circle of a pose: its centre and its sense.
struct TTurnCircle {
    TPoint2D Center;
    bool IsClockwise = false;
};

}  // namespace

TObjectList<TGeCompositeCurve2D> TTransitionLineFunc::CalcAllTransitionLines(const TPoint2D& startPt,
                                                                           const TPoint2D& startVec,
                                                                           const TPoint2D& endPt,
                                                                           const TPoint2D& endVec, double radius) {
    FStartPt = startPt;
    FStartVec = startVec;
    FEndPt = endPt;
    FEndVec = endVec;
    FRadius = radius;
    TObjectList<TGeCompositeCurve2D> result;
    if (FRadius < 0.0) return result;

    // Folds the difference of the directions into the smaller angle between them: 350 and 10
    // degrees give 340, then 20.
    double turn = Normal(FStartVec.Angle() - FEndVec.Angle());
    if (turn > kPi) turn = 2.0 * kPi - turn;
    // The comparison is strict, so with FSamePtAng at 0 even identical poses go on to the
    // candidates.
    if (FTol.PointEquals(FStartPt, FEndPt) && turn < FSamePtAng) return result;

    // The offset is one radius to the left of travel, so both circles touch the pose point; the
    // left one is driven counterclockwise, the right one clockwise.
    const TPoint2D startSide = FStartVec.Normal().RotateCcw90() * FRadius;
    const TPoint2D endSide = FEndVec.Normal().RotateCcw90() * FRadius;
    const std::array<TTurnCircle, 2> startCircles{{{FStartPt + startSide, false}, {FStartPt - startSide, true}}};
    const std::array<TTurnCircle, 2> endCircles{{{FEndPt + endSide, false}, {FEndPt - endSide, true}}};
    // The pairs (start i, end j) as 2i + j, nearest centres first; a tie keeps that numbering.
    std::array<int, 4> pairs{0, 1, 2, 3};
    auto centreDistance = [&](int pair) {
        return startCircles[pair / 2].Center.DistanceTo(endCircles[pair % 2].Center);
    };
    // Lengths decide the final order, so this order can matter only between candidates of equal
    // length.
    StableSort(pairs, [&](int left, int right) { return centreDistance(left) < centreDistance(right); });

    auto keep = [&result](std::unique_ptr<TGeCompositeCurve2D> candidate) {
        if (candidate != nullptr) result.Add(std::move(candidate));
    };
    for (const int pair : pairs) {
        const TTurnCircle& start = startCircles[pair / 2];
        const TTurnCircle& end = endCircles[pair % 2];
        keep(InternalCalc(start.Center, start.IsClockwise, end.Center, end.IsClockwise));
    }
    keep(InternalCalc());
    result.Sort(CompareByCurveLength);
    return result;
}

std::unique_ptr<TGeCompositeCurve2D> TTransitionLineFunc::CalcTransitionLine(const TPoint2D& startPt,
                                                                            const TPoint2D& startVec,
                                                                            const TPoint2D& endPt,
                                                                            const TPoint2D& endVec, double& radius) {
    // A radius not above the minimum is still worth one try: it is the caller's own choice.
    if (FMinRadius <= 0.0 || !(radius > FMinRadius))
        return InternalCalcTransitionLine(startPt, startVec, endPt, endVec, radius);
    // FMinRadius is above 0 here, which lets the shrinking end. With radius 10 and minimum 6 the
    // tries are 10, 8 and 6.4; then 5.12 ends the loop and stays in `radius`.
    while (radius > FMinRadius) {
        std::unique_ptr<TGeCompositeCurve2D> found = InternalCalcTransitionLine(startPt, startVec, endPt, endVec, radius);
        if (found != nullptr) return found;
        radius *= 0.8;
    }
    return nullptr;
}

std::unique_ptr<TGeCompositeCurve2D> TTransitionLineFunc::InternalCalcTransitionLine(const TPoint2D& startPt,
                                                                                    const TPoint2D& startVec,
                                                                                    const TPoint2D& endPt,
                                                                                    const TPoint2D& endVec,
                                                                                    double radius) {
    TObjectList<TGeCompositeCurve2D> candidates = CalcAllTransitionLines(startPt, startVec, endPt, endVec, radius);
    if (candidates.IsEmpty()) return nullptr;
    // The list arrives sorted, so index 0 is the shortest; ownership passes to the caller and the
    // other candidates go with the list.
    return candidates.Extract(0);
}

std::unique_ptr<TGeCompositeCurve2D> TTransitionLineFunc::InternalCalc(const TPoint2D& startCenter,
                                                                      bool startClockwise, const TPoint2D& endCenter,
                                                                      bool endClockwise) const {
    const double distance = startCenter.DistanceTo(endCenter);
    const double startAngle = (FStartPt - startCenter).Angle();
    const double endAngle = (FEndPt - endCenter).Angle();
    auto composite = std::make_unique<TGeCompositeCurve2D>();
    double sweep1 = 0.0;
    double sweep2 = 0.0;

    // Coinciding centres give no direction for a centre line, so this case must be split off
    // before the tangent construction.
    if (startClockwise == endClockwise && distance < FTol.EqualVector) {
        // One circle: a single arc between the two pose points.
        sweep1 = startClockwise ? -Normal(startAngle - endAngle) : Normal(endAngle - startAngle);
        AddToPolyline(*composite, FStartPt, FEndPt, sweep1);
    } else {
        double halfGap = kPi / 2.0;  // between the centre line and the tangent points, seen from the centres
        if (startClockwise != endClockwise) {
            // Circles of opposite sense need a tangent that crosses between them, which
            // overlapping circles do not have. Circles that just touch pass, with a gap angle of
            // 0.
            if (2.0 * FRadius > distance) return nullptr;
            // The crossing tangent meets the centre line halfway, so the cosine is the radius over
            // half the distance: radius 5 and distance 20 give acos(0.5), 60 degrees.
            halfGap = std::acos(std::clamp(2.0 * FRadius / distance, -1.0, 1.0));
        }
        const double towardsEnd = (endCenter - startCenter).Angle();
        const double towardsStart = (startCenter - endCenter).Angle();
        // The side of the centre line follows from the sense: with the end centre due east and
        // both circles counterclockwise, the path leaves at the bottom (270 degrees), where the
        // motion points east.
        const double leave = Normal(startClockwise ? towardsEnd + halfGap : towardsEnd - halfGap);
        // The subtraction is ordered by sense, so the normalised value is the angle really
        // travelled. From 350 to 20 degrees it is 30 counterclockwise, but 330 clockwise, stored
        // as -330.
        sweep1 = startClockwise ? -Normal(startAngle - leave) : Normal(leave - startAngle);
        const double arrive = Normal(endClockwise ? towardsStart - halfGap : towardsStart + halfGap);
        sweep2 = endClockwise ? -Normal(arrive - endAngle) : Normal(endAngle - arrive);
        const TPoint2D tangent1 = startCenter + Unit(leave) * FRadius;
        const TPoint2D tangent2 = endCenter + Unit(arrive) * FRadius;
        AddToPolyline(*composite, FStartPt, tangent1, sweep1);
        composite->AddCurve(std::make_unique<TGeLine2D>(tangent1, tangent2));
        AddToPolyline(*composite, tangent2, FEndPt, sweep2);
    }
    // Magnitudes are added so that a left and a right turn do not cancel: 200 and -100 degrees
    // count as 300.
    if (std::fabs(sweep1) + std::fabs(sweep2) > FMaxAng) return nullptr;
    return composite;
}

std::unique_ptr<TGeCompositeCurve2D> TTransitionLineFunc::InternalCalc() const {
    const TPoint2D startDir = FStartVec.Normal();
    const TPoint2D endDir = FEndVec.Normal();
    // Parallel or opposite directions have no single crossing to round.
    if (startDir.Equals(endDir, FTol.EqualVector) || startDir.Equals(-endDir, FTol.EqualVector)) return nullptr;
    const TLine2D startLine(FStartPt + startDir * kPoseLineHalfLength, FStartPt - startDir * kPoseLineHalfLength);
    const TLine2D endLine(FEndPt + endDir * kPoseLineHalfLength, FEndPt - endDir * kPoseLineHalfLength);
    TPoint2D corner;
    if (startLine.Intersect(endLine, corner, FTol) != 1) return nullptr;

    // Despite its name this becomes half the angle enclosed at the corner, 90 degrees less half
    // the turn. For directions 0 and 60 degrees the difference vector points to -60, normalised
    // 300, folded to 60 with `flip` set.
    double halfTurn = Normal((startDir - endDir).Angle() - FStartVec.Angle());
    bool flip = false;
    if (halfTurn > kPi) {
        halfTurn = 2.0 * kPi - halfTurn;
        flip = true;
    }
    // Distance from the corner to each tangent point; radius 10 and an angle of 60 degrees give
    // about 5.77.
    const double setBack = FRadius / std::tan(halfTurn);
    // The path may not run backwards: each tangent point must lie ahead of the start or behind the
    // end. One that coincides with its pose point is accepted first, as a zero vector has no
    // direction to compare.
    auto leadsFit = [&](const TPoint2D& tangent1, const TPoint2D& tangent2) {
        const bool startFits =
            FTol.PointEquals(tangent1, FStartPt) || (tangent1 - FStartPt).Normal().Equals(startDir, FTol.EqualPoint);
        const bool endFits =
            FTol.PointEquals(tangent2, FEndPt) || (FEndPt - tangent2).Normal().Equals(endDir, FTol.EqualPoint);
        return startFits && endFits;
    };
    TPoint2D tangent1 = corner - startDir * setBack;
    TPoint2D tangent2 = corner + endDir * setBack;
    double sweep = 0.0;
    if (leadsFit(tangent1, tangent2)) {
        // Folding sets `flip` for a left turn, whose sweep must be positive, hence the inversion.
        // In the 60 degree example the sweep is 180 - 120 = +60.
        flip = !flip;
        sweep = kPi - 2.0 * halfTurn;
    } else {
        tangent1 = corner + startDir * setBack;
        tangent2 = corner - endDir * setBack;
        if (!leadsFit(tangent1, tangent2)) return nullptr;
        sweep = kPi + 2.0 * halfTurn;
    }
    if (flip) sweep = -sweep;
    // The fillet is held to a quarter turn even when FMaxAng allows more.
    if (std::fabs(sweep) > kPi / 2.0 || std::fabs(sweep) > FMaxAng) return nullptr;

    auto composite = std::make_unique<TGeCompositeCurve2D>();
    composite->AddCurve(std::make_unique<TGeLine2D>(FStartPt, tangent1));
    AddToPolyline(*composite, tangent1, tangent2, sweep);
    composite->AddCurve(std::make_unique<TGeLine2D>(tangent2, FEndPt));
    return composite;
}

void TTransitionLineFunc::AddToPolyline(TGeCompositeCurve2D& composite, const TPoint2D& p, const TPoint2D& q,
                                        double sweep) {
    // A bulge is the tangent of a quarter of the sweep, its sign giving the sense: 90 degrees
    // gives about 0.414, a half circle 1.
    const double bulge = std::tan(sweep / 4.0);
    if (fEqual(bulge, 0.0, 1e-6))
        composite.AddCurve(std::make_unique<TGeLine2D>(p, q));
    else
        composite.AddCurve(std::make_unique<TGeCircularArc2D>(p, bulge, q));
}

// Compares instead of returning the difference, which as an int would turn 0.4 into 0 and report
// unequal lengths as equal.
int TTransitionLineFunc::CompareByCurveLength(const TGeCompositeCurve2D& left, const TGeCompositeCurve2D& right) {
    const double leftLength = left.Length();
    const double rightLength = right.Length();
    return leftLength < rightLength ? -1 : (leftLength > rightLength ? 1 : 0);
}

}  // namespace vornalgo
