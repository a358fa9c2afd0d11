#include <cmath>
#include <cstddef>
#include <deque>
#include <vector>

#include "vornalgo/algorithms/ShapeApp/OutlineTuples.h"
#include "vornalgo/algorithms/ShapeApp/Symmetry.h"
#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/KMP.h"
#include "vornalgo/platform/MergeSort.h"
#include "vornalgo/platform/Rounding.h"
#include "vornalgo/platform/Tuple2.h"

namespace vornalgo {

namespace {

using namespace outline_tuples;

// Polar angles closer than this (radians) count as one direction when point sets are sorted and their gaps
// taken; a direction this close below a whole turn counts as 0.
constexpr double kPolarTolerance = 0.001;
// A hole rotation within this of 0 or 360 degrees is no rotation; one within this fraction of a degree of a
// whole multiple of the hole's own symmetry step is allowed by that symmetry.
constexpr double kSameRotationDegrees = 0.001;
constexpr double kSymmetryStepDegrees = 0.1;
// Rotation folds above this count as round holes, which fit at any rotation.
constexpr int kRoundFold = 90;

double ToDegrees(double radians) {
    const double degrees = radians * 180.0 / kPi;
    return degrees >= 360.0 ? degrees - 360.0 : degrees;
}

// The first match position of `pattern` in the doubled `tuples`, or -1.
int FirstMatch(const std::vector<Tuple2>& pattern, const std::vector<Tuple2>& tuples, double digit) {
    TList<int> places;
    return TKMP<Tuple2>::KMP(pattern, Doubled(tuples), places, digit) ? places[0] : -1;
}

std::vector<Tuple2> OutlineTuples(const TVPolyline2D& working) { return Tuples(working, EveryEdge(working), caBackward); }

// A vector from the centroid with its sort key: the polar angle, a direction just below a whole turn as 0.
struct TPolarVector {
    TPoint2D Vector;
    double Angle = 0.0;
    double Key = 0.0;
};

std::vector<TPolarVector> PolarVectors(const TVPolyline2D& points) {
    std::vector<TPolarVector> vectors;
    if (points.IsEmpty()) return vectors;
    TPoint2D sum;
    for (const TPoint2D& point : points) sum += point;
    const TPoint2D centroid = sum / points.Count();
    for (const TPoint2D& point : points) {
        if (DefTol.PointEquals(point, centroid)) continue;
        const TPoint2D vector = point - centroid;
        const double angle = vector.Angle();
        vectors.push_back({vector, angle, angle > kTwoPi - kPolarTolerance ? 0.0 : angle});
    }
    // Directions that differ by less than the tolerance are one direction, nearer points first: the order is
    // tolerant, so only the merge sort may sort by it.
    StableSort(vectors, [](const TPolarVector& a, const TPolarVector& b) {
        if (std::fabs(a.Key - b.Key) >= kPolarTolerance) return a.Key < b.Key ? -1 : 1;
        const double magnitudeA = a.Vector.Mag();
        const double magnitudeB = b.Vector.Mag();
        return magnitudeA < magnitudeB ? -1 : (magnitudeA > magnitudeB ? 1 : 0);
    });
    return vectors;
}

// (distance from the centroid, angular gap from the previous vector), cyclically.
std::vector<Tuple2> PolarTuples(const std::vector<TPolarVector>& vectors) {
    std::vector<Tuple2> tuples;
    tuples.reserve(vectors.size());
    double previous = vectors.back().Angle;
    for (const TPolarVector& vector : vectors) {
        double gap = vector.Angle - previous;
        if (gap < -kPolarTolerance)
            gap += kTwoPi;
        else if (gap > kTwoPi - kPolarTolerance)
            gap -= kTwoPi;
        tuples.emplace_back(vector.Vector.Mag(), gap);
        previous = vector.Angle;
    }
    return tuples;
}

// A hole of a polygon turned back by the outline rotation, keyed by the bottom-left corner of its box.
struct TKeyedHole {
    const TVPolyline2D* Loop = nullptr;
    TPoint2D Key;
};

std::vector<TKeyedHole> KeyedHoles(const TVHPolygon& polygon, std::deque<TVPolyline2D>& turned, double radians) {
    std::vector<TKeyedHole> holes;
    for (int i = 1; i < polygon.Count(); ++i) {
        const TVPolyline2D* loop = &polygon[i];
        if (radians != 0.0) {
            turned.emplace_back(polygon[i].Items());
            turned.back().Rotate(radians);
            loop = &turned.back();
        }
        holes.push_back({loop, loop->BoundBox().GetBottomLeft()});
    }
    StableSort(holes, [](const TKeyedHole& a, const TKeyedHole& b) {
        if (a.Key.X != b.Key.X) return a.Key.X < b.Key.X;
        return a.Key.Y < b.Key.Y;
    });
    return holes;
}

// Group boundaries of holes sorted by key X: a hole joins a group while its key X agrees within `tolerance`
// with the group's first. Group g holds the holes from bounds[g] to bounds[g + 1] - 1.
std::vector<std::size_t> GroupBounds(const std::vector<TKeyedHole>& holes, double tolerance) {
    std::vector<std::size_t> bounds;
    for (std::size_t i = 0; i < holes.size(); ++i)
        if (bounds.empty() || !fEqual(holes[i].Key.X, holes[bounds.back()].Key.X, tolerance)) bounds.push_back(i);
    bounds.push_back(holes.size());
    return bounds;
}

// Whether a hole that PolyEqual finds turned by `degrees` against its partner fits there: no turn, or a turn
// the hole's own rotation symmetry allows.
bool TurnAllowed(double degrees, const TVPolyline2D& hole) {
    if (fEqual(degrees, 0.0, kSameRotationDegrees) || fEqual(degrees, 360.0, kSameRotationDegrees)) return true;
    if (degrees <= 0.0) return false;
    int fold = 0;
    TPoint2D centroid;
    if (!TSymmetry::IsRotateSymmetry(hole, fold, centroid)) return false;
    if (fold > kRoundFold || fold == 0) return true;
    const double step = 360.0 / fold;
    return std::fabs(degrees / step - RoundHalfEven(degrees / step)) * step < kSymmetryStepDegrees;
}

}  // namespace

double TSymmetry::PolyEqual(const TVPolyline2D& poly1, const TVPolyline2D& poly2, double digit) {
    const TVPolyline2D first = WorkingOutline(poly1);
    const TVPolyline2D second = WorkingOutline(poly2);
    if (first.IsEmpty() || second.IsEmpty()) return -1.0;
    const int m = first.Count();
    const int n = second.Count();
    const std::vector<Tuple2> secondTuples = OutlineTuples(second);

    // W1[0] corresponds to W2[p]: the edge leaving one turns into the edge leaving the other.
    if (const int p = FirstMatch(OutlineTuples(first), secondTuples, digit); p >= 0)
        return ToDegrees((second[p] - second[(p + 1) % n]).AngleFrom(first[0] - first[1 % m]));

    // The same outline listed the other way: W1[m - 1] corresponds to W2[p].
    TVPolyline2D backwards(first.Items());
    backwards.Reverse();
    if (const int p = FirstMatch(OutlineTuples(backwards), secondTuples, digit); p >= 0)
        return ToDegrees((second[(p + n - 1) % n] - second[p]).AngleFrom(first[0] - first[m - 1]));
    return -1.0;
}

double TSymmetry::PosEqual(const TVPolyline2D& pts1, const TVPolyline2D& pts2, double digit) {
    const std::vector<TPolarVector> first = PolarVectors(pts1);
    const std::vector<TPolarVector> second = PolarVectors(pts2);
    if (first.size() != second.size() || first.empty()) return -1.0;
    const int p = FirstMatch(PolarTuples(first), PolarTuples(second), digit);
    if (p < 0) return -1.0;
    const double degrees = (second[p].Angle - first[0].Angle) * 180.0 / kPi;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

double TSymmetry::VHEqual(const TVHPolygon& poly1, const TVHPolygon& poly2, double digit) {
    if (poly1.Count() != poly2.Count() || poly1.IsEmpty()) return -1.0;
    const double rotation = PolyEqual(poly1[0], poly2[0], digit);
    if (rotation < 0.0 || poly1.Count() == 1) return rotation;
    return IsSameInner(poly1, poly2, rotation, digit) ? rotation : -2.0;
}

bool TSymmetry::IsSameInner(const TVHPolygon& first, const TVHPolygon& second, double angle, double tolerance) {
    const double radians = -angle * kPi / 180.0;
    TVPolyline2D outline(second[0].Items());
    outline.Rotate(radians);
    const TPoint2D shift = first.BoundBox().GetBottomLeft() - outline.BoundBox().GetBottomLeft();

    std::deque<TVPolyline2D> turned;
    const std::vector<TKeyedHole> holes1 = KeyedHoles(first, turned, 0.0);
    const std::vector<TKeyedHole> holes2 = KeyedHoles(second, turned, radians);
    const std::vector<std::size_t> groups1 = GroupBounds(holes1, tolerance);
    const std::vector<std::size_t> groups2 = GroupBounds(holes2, tolerance);
    if (groups1 != groups2) return false;

    // Each hole of the second polygon partners one hole of the first at most.
    std::vector<bool> taken(holes2.size(), false);
    for (std::size_t g = 0; g + 1 < groups1.size(); ++g) {
        for (std::size_t i = groups1[g]; i < groups1[g + 1]; ++i) {
            bool partnered = false;
            for (std::size_t j = groups2[g]; j < groups2[g + 1] && !partnered; ++j) {
                if (taken[j]) continue;
                const TPoint2D offset = holes1[i].Key - holes2[j].Key;
                if (std::fabs(offset.X - shift.X) > tolerance || std::fabs(offset.Y - shift.Y) > tolerance) continue;
                partnered = TurnAllowed(PolyEqual(*holes1[i].Loop, *holes2[j].Loop, tolerance), *holes1[i].Loop);
                taken[j] = partnered;
            }
            if (!partnered) return false;
        }
    }
    return true;
}

}  // namespace vornalgo
