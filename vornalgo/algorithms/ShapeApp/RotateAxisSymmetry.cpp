#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "vornalgo/algorithms/ShapeApp/OutlineTuples.h"
#include "vornalgo/algorithms/ShapeApp/Symmetry.h"
#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/KMP.h"
#include "vornalgo/platform/Tuple2.h"

namespace vornalgo {

double SymmetryAngleTolerance = 1e-3;

namespace {

using namespace outline_tuples;

// Tolerances as fractions of sqrt(|area|): the tuple lengths of the merged and the per-vertex tests, and the
// length below which an edge is merged into its neighbours (ten times the merged tuple tolerance).
constexpr double kMergedLengthDivisor = 500.0;
constexpr double kDigitLengthDivisor = 2000.0;
constexpr double kShortEdgeDivisor = 50.0;

// A tuple whose corner angle is compared within the angle setting, the length within the matcher's tolerance.
class TCornerTuple : public Tuple2 {
public:
    TCornerTuple(const Tuple2& tuple, double angleTolerance) : Tuple2(tuple), FAngleTolerance(angleTolerance) {}

    [[nodiscard]] bool Equals(const Tuple2& other, double err) const override {
        return fEqual(Value1, other.Value1, err) && fEqual(Value2, other.Value2, FAngleTolerance);
    }

private:
    double FAngleTolerance;
};

std::vector<TCornerTuple> CornerTuples(const std::vector<Tuple2>& tuples) {
    std::vector<TCornerTuple> result;
    result.reserve(tuples.size());
    for (const Tuple2& tuple : tuples) result.emplace_back(tuple, SymmetryAngleTolerance);
    return result;
}

// The outline's elements: every edge for the per-vertex tests, merged runs for the others (empty when every
// edge is short). `lengthTolerance` receives the tuple tolerance.
std::optional<TElements> ElementsOf(const TVPolyline2D& working, bool merge, double& lengthTolerance) {
    const double rootArea = std::sqrt(std::fabs(working.Area()));
    lengthTolerance = rootArea / (merge ? kMergedLengthDivisor : kDigitLengthDivisor);
    if (!merge) return EveryEdge(working);
    return MergedElements(working, rootArea / kShortEdgeDivisor);
}

bool RotateSymmetry(const TVPolyline2D& poly, bool merge, int& rotateFold, TPoint2D& centroid) {
    rotateFold = 0;
    centroid = TPoint2D();
    const TVPolyline2D working = WorkingOutline(poly);
    if (working.IsEmpty()) return false;
    double lengthTolerance = 0.0;
    const std::optional<TElements> elements = ElementsOf(working, merge, lengthTolerance);
    if (!elements) return true;

    // The doubled sequence without its first and last tuple holds every nontrivial cyclic shift.
    const std::vector<TCornerTuple> tuples = CornerTuples(Tuples(working, *elements, caForward));
    std::vector<TCornerTuple> text(tuples.begin() + 1, tuples.end());
    text.insert(text.end(), tuples.begin(), tuples.end() - 1);
    TList<int> places;
    if (!TKMP<TCornerTuple>::KMP(tuples, text, places, lengthTolerance)) return false;

    rotateFold = static_cast<int>(tuples.size()) / (places[0] + 1);
    TPoint2D sum;
    for (const TPoint2D& point : working) sum += point;
    centroid = sum / working.Count();
    return true;
}

}  // namespace

bool TSymmetry::AxisTest(const TVPolyline2D& polyline, bool merge, int& axisCount, std::unique_ptr<TList<TVLine2D>>& axes) {
    axisCount = 0;
    if (axes == nullptr) axes = std::make_unique<TList<TVLine2D>>();
    const TVPolyline2D working = WorkingOutline(polyline);
    if (working.IsEmpty()) return false;
    double lengthTolerance = 0.0;
    const std::optional<TElements> elements = ElementsOf(working, merge, lengthTolerance);
    if (!elements) return true;

    // A mirror maps the sequence read backwards onto a cyclic shift of the forward one.
    const std::vector<TCornerTuple> pattern = CornerTuples(Tuples(working, Reversed(*elements), caBackward));
    const std::vector<TCornerTuple> text = CornerTuples(Doubled(Tuples(working, *elements, caForward)));
    TList<int> places;
    if (!TKMP<TCornerTuple>::KMP(pattern, text, places, lengthTolerance)) return false;

    axisCount = places.Count();
    TList<int> ids;
    if (merge) ids.AddRange(elements->Starts);
    AddAxis(working, ids, places, *axes);
    return true;
}

bool TSymmetry::IsRotateSymmetry(const TVPolyline2D& poly, int& rotateFold, TPoint2D& centroid) {
    return RotateSymmetry(poly, true, rotateFold, centroid);
}

bool TSymmetry::IsRotateSymDigit(const TVPolyline2D& poly, int& rotateFold, TPoint2D& centroid) {
    return RotateSymmetry(poly, false, rotateFold, centroid);
}

bool TSymmetry::IsAxisSymmetry(const TVPolyline2D& polyline, int& axisCount, std::unique_ptr<TList<TVLine2D>>& axes) {
    return AxisTest(polyline, true, axisCount, axes);
}

bool TSymmetry::IsAxisSymDigit(const TVPolyline2D& polyline, int& axisCount, std::unique_ptr<TList<TVLine2D>>& axes) {
    return AxisTest(polyline, false, axisCount, axes);
}

// A match at m mirrors tuple j onto tuple m - j; the axis runs through what the mirror fixes: a vertex where
// m - j = j (mod n) holds at a vertex, an edge midpoint where it holds halfway along an edge.
void TSymmetry::AddAxis(const TVPolyline2D& polyline, TList<int>& ids, const TList<int>& matches, TList<TVLine2D>& axes) {
    if (ids.IsEmpty())
        for (int i = 0; i < polyline.Count(); ++i) ids.Add(i);
    const int count = ids.Count();
    const auto vertex = [&](int j) { return polyline[ids[j]]; };
    const auto middle = [&](int j) { return (vertex(j) + vertex(j + 1 == count ? 0 : j + 1)) / 2; };
    for (const int m : matches) {
        const bool oddCount = count % 2 == 1;
        const bool oddMatch = m % 2 == 1;
        if (oddCount)
            axes.Add(oddMatch ? TVLine2D(middle(m / 2), vertex((count + m) / 2)) : TVLine2D(vertex(m / 2), middle((m + count) / 2)));
        else
            axes.Add(oddMatch ? TVLine2D(middle(m / 2), middle(m / 2 + count / 2)) : TVLine2D(vertex(m / 2), vertex((m + count) / 2)));
    }
}

}  // namespace vornalgo
