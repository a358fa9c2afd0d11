// The area tests of TPolygonBasicAlgo that hand outlines to the clipping engine as integer paths.

#include <cmath>
#include <string>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/ShapeApp/LargestItem.h"
#include "vornalgo/algorithms/ShapeApp/PolylineMerge.h"
#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
#include "vornalgo/algorithms/clipping/CheckedExecute.h"
#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/algorithms/clipping/PathCleanup.h"
#include "vornalgo/algorithms/clipping/Paths.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

constexpr double kTestRate = 1000000.0;        // simplicity and containment
constexpr double kTestAreaRate = kTestRate * kTestRate;
constexpr double kIntersectionRate = 100000.0;  // the common region
constexpr double kClosedTol = 1e-6;
constexpr double kSegmentWidth = 0.001;  // a segment's loop in the containment test

// Refuses an outline that cannot enclose area: fewer than `least` points, or `least` points of which the last
// repeats the first.
void CheckInput(const TVPolyline2D& poly, int least, const char* operation) {
    if (poly.Count() < least || (poly.Count() == least && poly.IsClosed(kClosedTol)))
        throw Exception(std::string("Error In FUNC[") + operation + "]");
}

// The path counter-clockwise, so that the union and intersection under positive and non-zero rules see its
// region whatever the caller's orientation; `area` receives its (now non-negative) engine area.
void MakeCounterClockwise(TPath& path, double& area) {
    area = Area(path);
    if (area < 0) {
        path = ReversePath(path);
        area = -area;
    }
}

double SumOfAreas(const TPaths& paths) {
    double sum = 0.0;
    for (const TPath& path : paths) sum += Area(path);
    return sum;
}

// The path of an outline for the containment test. A segment (two points, or three closed ones) has no area,
// so it becomes the thin loop of its two points and its one-sided parallel to the right. The caller's outline
// is only read.
TPath ContainmentPath(const TVPolyline2D& poly) {
    TVPolyline2D outline(poly.ToTPoint2DList());
    if (outline.Count() == 3 && outline.IsClosed(kClosedTol)) outline.Delete(2);
    if (outline.Count() != 2) return TPathUtils::CreatePath(outline, kTestRate);
    return TPathUtils::CreatePath(*ThickenOpenPoly(outline, kSegmentWidth, true), kTestRate);
}

// The common region of two counter-clockwise paths (non-zero rule).
TPaths Intersect(const TPath& subject, const TPath& clip, const char* caller) {
    TClipper clipper;
    clipper.AddPath(subject, ptSubject, true);
    clipper.AddPath(clip, ptClip, true);
    TPaths solution;
    ExecuteClipper(clipper, ctIntersection, solution, pftNonZero, caller);
    return solution;
}

// The common area matches the outline's own area within the absolute or the relative tolerance.
bool IsWholeOf(double commonArea, double ownArea, double absTol, double relTol) {
    const double difference = std::fabs(commonArea - ownArea);
    return difference < absTol || (ownArea > 0 && difference / ownArea < relTol);
}

}  // namespace

bool TPolygonBasicAlgo::IsSimple(const TVPolyline2D& poly) {
    CheckInput(poly, 3, "IsSimple");
    TPath path = TPathUtils::CreatePath(poly, kTestRate);
    double area = 0.0;
    MakeCounterClockwise(path, area);
    area /= kTestAreaRate;
    if (area < 1e-12) return false;
    const TPaths solution = UnitePath(path, pftPositive, "TPolygonBasicAlgo.IsSimple");
    if (solution.size() != 1) return false;
    const double difference = std::fabs(std::fabs(vornalgo::Area(solution[0])) / kTestAreaRate - area);
    return difference < 1e-9 || (area > 1e-6 && difference < 0.1 && difference / area < 1e-12);
}

std::unique_ptr<TVPolyline2DList> TPolygonBasicAlgo::PolygonSimplify(const TVPolyline2D& poly, double coeff) {
    CheckInput(poly, 3, "PolygonSimplify");
    const TPaths pieces = SimplifyPolygon(TPathUtils::CreatePath(poly, coeff), pftNonZero);
    auto result = TPathUtils::CreatePolylines(pieces, coeff);
    // The point lists are exchanged: the polyline objects stay where they are.
    const int largest = IndexOfLargest(result->Count(), [&](int i) { return std::fabs((*result)[i].Area()); });
    if (largest > 0) std::swap((*result)[0].Items(), (*result)[largest].Items());
    return result;
}

std::unique_ptr<TVPolyline2DList> TPolygonBasicAlgo::PolygonIntersection(const TVPolyline2D& polyA,
                                                                         const TVPolyline2D& polyB) {
    CheckInput(polyA, 2, "PolygonIntersection");
    CheckInput(polyB, 2, "PolygonIntersection");
    TPath subject = TPathUtils::CreatePath(polyA, kIntersectionRate);
    TPath clip = TPathUtils::CreatePath(polyB, kIntersectionRate);
    double area = 0.0;
    MakeCounterClockwise(subject, area);
    MakeCounterClockwise(clip, area);
    return TPathUtils::CreatePolylines(Intersect(subject, clip, "TPolygonBasicAlgo.PolygonIntersection"),
                                       kIntersectionRate);
}

int TPolygonBasicAlgo::PolyContains(const TVPolyline2D& polyA, const TVPolyline2D& polyB, double absTol,
                                    double relTol) {
    CheckInput(polyA, 2, "PolyContains");
    CheckInput(polyB, 2, "PolyContains");
    TPath pathA = ContainmentPath(polyA);
    TPath pathB = ContainmentPath(polyB);
    double areaA = 0.0;
    double areaB = 0.0;
    MakeCounterClockwise(pathA, areaA);
    MakeCounterClockwise(pathB, areaB);
    const TPaths common = Intersect(pathA, pathB, "TPolygonBasicAlgo.PolyContains");
    if (common.empty()) return 2;
    const double commonArea = std::fabs(SumOfAreas(common)) / kTestAreaRate;
    if (IsWholeOf(commonArea, areaA / kTestAreaRate, absTol, relTol)) return -1;
    if (IsWholeOf(commonArea, areaB / kTestAreaRate, absTol, relTol)) return 1;
    return 0;
}

}  // namespace vornalgo
