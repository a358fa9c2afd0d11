// The engine-based offsets of TPolyOffsetter, and the segment walk DoOffset.

#include "vornalgo/algorithms/ShapeApp/PolyOffsetter.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/ShapeApp/LargestItem.h"
#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/algorithms/clipping/CheckedExecute.h"
#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/algorithms/clipping/ClipperOffset.h"
#include "vornalgo/algorithms/clipping/Paths.h"
#include "vornalgo/platform/Arc2D.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {
namespace {

// Passed unscaled to each TClipperOffset built below, so it is tied to kRate: 100 / 100000 =
// 0.001. A change of kRate alone would change the roundness of arcs in drawing units.
constexpr double kArcTolerance = 100.0;        // integer units: 0.001 drawing units at kRate
constexpr double kUnlimitedMiter = 1000000.0;  // every corner mitred
// Serves two measures: the gap between first and last point in IsClosed, and the area in squared
// drawing units that still counts as zero.
constexpr double kClosedTol = 1e-6;
constexpr double kTwoDegrees = 2.0 * std::numbers::pi / 180.0;

// Adds the loops of one offset to the union's subjects as a group: the first loop takes the group's
// orientation, and a loop lying inside the loop before it the other one (a hole the offset opened).
void CollectGroup(const TVPolyline2DList& loops, bool isClockwise, TVPolyline2DList& collected) {
    // Points at the loop added last. The move into `collected` hands over the pointer, not the
    // polyline, so the address still holds in the next round.
    const TVPolyline2D* previous = nullptr;
    for (const TVPolyline2D* loop : loops) {
        auto oriented = std::make_unique<TVPolyline2D>(loop->ToTPoint2DList());
        // A result of 1 means the new loop lies inside the previous one. Equal outlines give -1,
        // so a duplicate keeps the group's orientation.
        const bool inside = previous != nullptr && TPolygonBasicAlgo::PolyContains(*previous, *oriented, 1e-8, 1e-13) == 1;
        oriented->SetIsClockwise(inside ? !isClockwise : isClockwise);
        previous = oriented.get();
        collected.Add(std::move(oriented));
    }
}

}  // namespace

// Codes 2 and 3 share jtMiter and differ only in the limit from MiterLimitFor. Callers run this
// before they build an engine, so a bad code throws with their results untouched.
TJoinType TPolyOffsetter::GetJoinType(int joinType) {
    switch (joinType) {
    case 0: return jtSquare;
    case 1: return jtRound;
    case 2:
    case 3: return jtMiter;
    default: throw Exception("[Error] TPolyOffsetter.GetJoinType: 角处理参数错误");
    }
}

// The ratio of miter length to offset distance at a corner of this interior angle: 60 degrees
// gives 1 / sin(30°) = 2, and 2 degrees gives about 57.3. Sharper corners exceed the limit.
double TPolyOffsetter::CalcMiterLimit(double miterRadian) { return 1.0 / std::sin(miterRadian / 2.0); }

double TPolyOffsetter::MiterLimitFor(int joinType, double miterRadian) {
    return joinType == 3 ? CalcMiterLimit(miterRadian) : kUnlimitedMiter;
}

void TPolyOffsetter::OffsetSimplePolyline2(const TVPolyline2D& polyline, double distance, TVPolyline2DList& results,
                                           int joinType, bool checkSelfCross, double miterRadian) {
    const TJoinType join = GetJoinType(joinType);
    TClipperOffset offsetter(MiterLimitFor(joinType, miterRadian), kArcTolerance);
    const TPath path = TPathUtils::CreatePath(polyline, kRate);
    // The order of the tests matters: area is asked only of closed polylines, and the zero-area
    // case must come before the polygon cases, because a segment traced forth and back has no
    // interior to grow. From (0,0) to (10,0) and back with distance 1, it becomes a band 2 wide.
    if (!polyline.IsClosed(kClosedTol)) {
        offsetter.AddPath(path, join, etOpenSquare);
    } else if (TMathUtils::FloatEquals(polyline.Area(), 0.0, kClosedTol)) {
        offsetter.AddPath(path, join, etClosedLine);
    } else if (checkSelfCross) {
        offsetter.AddPaths(UnitePath(path, pftNonZero, "TPolyOffsetter.OffsetSimplePolyline2"), join,
                           etClosedPolygon);
    } else {
        offsetter.AddPath(path, join, etClosedPolygon);
    }
    TPaths loops;
    // The scaled distance is not rounded here, unlike in OffsetPolyline: 0.000004 reaches the
    // engine as 0.4 units, where OffsetPolyline would pass 0.
    offsetter.Execute(loops, distance * kRate);
    // Leaves `results` as it was, so a caller that reuses its list must clear it first or it will
    // read the previous loops again.
    if (loops.empty()) return;
    TPathUtils::ConnectHeadTail(loops);
    // Areas are signed by orientation, hence fabs. The swap exchanges just two loops: areas 2, 3,
    // 9 become 9, 3, 2. OffsetOutline relies on the largest being at index 0.
    const int largest = IndexOfLargest(static_cast<int>(loops.size()), [&](int i) { return std::fabs(Area(loops[i])); });
    std::swap(loops[0], loops[largest]);
    TPathUtils::AssignToPolylines(loops, results, kRate);
}

void TPolyOffsetter::IsometricPolyline(const TVPolyline2D& polyline, double distance, TVPolyline2DList& results,
                                       int joinType, bool checkSelfCross, double miterRadian) {
    if (polyline.IsClosed(kClosedTol)) {
        OffsetSimplePolyline2(polyline, distance, results, joinType, checkSelfCross, miterRadian);
        return;
    }
    // Only the low byte goes on, so 257 acts as code 1 here, while the closed branch above throws
    // for it. This branch appends to `results`; the closed one replaces its content.
    results.Add(IsometricNotClosedPolyline(polyline, distance, static_cast<std::uint8_t>(joinType & 0xFF), miterRadian));
}

std::unique_ptr<TVPolyline2DList> TPolyOffsetter::OffsetPolyline(const TVPolyline2D& polyline, double distance,
                                                                 std::uint8_t joinType, double miterRadian) {
    const TPaths loops = OffsetPathsToPaths({TPathUtils::CreatePath(polyline, kRate)}, RoundToInt64(distance * kRate),
                                            joinType, miterRadian);
    return TPathUtils::CreatePolylines(loops, kRate);
}

std::unique_ptr<TVPolyline2D> TPolyOffsetter::OffsetOutline(const TVPolyline2D& aPoly, double aDistance, int joinType) {
    TVPolyline2D outline(aPoly.ToTPoint2DList());
    // Without the closing point an open outline would take the open branch of
    // OffsetSimplePolyline2 and come back as a band around its line, not as a grown region.
    outline.ConnectHeadTail();
    TVPolyline2DList loops;
    OffsetSimplePolyline2(outline, std::fabs(aDistance), loops, joinType, false, kTwoDegrees);
    if (loops.IsEmpty()) return nullptr;
    return loops.Extract(0);
}

std::unique_ptr<TVHPolygonList> TPolyOffsetter::OffsetHPolygonTrue(const TVHPolygon& hPolygon, double distance,
                                                                   std::uint8_t joinType, double miterRadian) {
    (void)GetJoinType(joinType);  // refused before anything is built, also for an empty polygon
    auto result = std::make_unique<TVHPolygonList>();
    if (hPolygon.IsEmpty()) return result;
    const bool isClockwise = hPolygon.IsClockwise();
    TVPolyline2DList collected;
    TVPolyline2DList loops;
    OffsetSimplePolyline2(hPolygon[0], distance, loops, joinType, false, miterRadian);
    // When the outline vanishes there is nothing for holes to cut, so they are not offset at all.
    if (loops.IsEmpty()) return result;
    CollectGroup(loops, isClockwise, collected);
    for (int i = 1; i < hPolygon.Count(); ++i) {
        // Needed because OffsetSimplePolyline2 does not touch the list when a hole closes up; the
        // loops of the previous hole would be collected twice.
        loops.Clear();
        // A growing polygon has shrinking holes: with distance 1 a 10 x 10 hole becomes 8 x 8.
        // Each loop is offset alone, so the sign, not the hole's orientation, decides this.
        OffsetSimplePolyline2(hPolygon[i], -distance, loops, joinType, false, miterRadian);
        CollectGroup(loops, !isClockwise, collected);
    }
    // The orientations chosen above decide which loops add area and which cut it away.
    TClipper clipper;
    clipper.AddPaths(collected.ToPaths(kRate), ptSubject, true);
    TPaths united;
    // For a counter-clockwise polygon the outline winds +1 and a hole -1, so a hole sums to 0 and
    // two overlapping holes to -1. The positive rule leaves both empty, whereas a non-zero rule
    // would fill the overlap. A clockwise polygon mirrors the signs and takes the negative rule.
    ExecuteClipper(clipper, ctUnion, united, isClockwise ? pftNegative : pftPositive, "TPolyOffsetter.OffsetHPolygonTrue");
    std::unique_ptr<TPathsList> groups;
    TPathUtils::NormalizeTPaths(united, groups);
    for (const TPaths& group : *groups) {
        auto polygon = TPathUtils::CreateHPolygon(group, kRate);
        polygon->SetIsClockwise(isClockwise);
        result->Add(std::move(polygon));
    }
    const int largest = IndexOfLargest(result->Count(), [&](int i) { return std::fabs((*result)[i].Area()); });
    if (largest != 0) result->Exchange(0, largest);
    return result;
}

std::unique_ptr<TVHPolygonList> TPolyOffsetter::OffsetHPolygon(const TVHPolygon& hPolygon, double distance,
                                                               std::uint8_t joinType, double miterRadian) {
    // Outline and holes share one run and one signed distance, so the opposite orientation of the
    // holes is what makes them shrink as the outline grows.
    const auto tree = OffsetPathsToPolyTree(TPathUtils::CreatePaths(hPolygon, kRate), RoundToInt64(distance * kRate),
                                            joinType, miterRadian);
    return TPolyTreeUtils::CreateHPolygons(*tree, kRate);
}

std::unique_ptr<TVHPolygonList> TPolyOffsetter::OffsetHPolygons(const TVHPolygonList& hPolygons, double distance,
                                                                std::uint8_t joinType, double miterRadian) {
    const TJoinType join = GetJoinType(joinType);
    TClipperOffset offsetter(MiterLimitFor(joinType, miterRadian), kArcTolerance);
    offsetter.AddPaths(TPathUtils::CreatePaths(hPolygons, kRate), join, etClosedPolygon);
    TPolyTree tree;
    // The distance goes in unrounded, so a value off the 1e-5 grid can give a slightly different
    // result from OffsetHPolygon, which rounds it first.
    offsetter.Execute(tree, distance * kRate);
    return TPolyTreeUtils::CreateHPolygons(tree, kRate);
}

std::unique_ptr<TPolyTree> TPolyOffsetter::OffsetPathsToPolyTree(const TPaths& paths, std::int64_t distance,
                                                                 std::uint8_t joinType, double miterRadian) {
    const TJoinType join = GetJoinType(joinType);
    TClipperOffset offsetter(MiterLimitFor(joinType, miterRadian), kArcTolerance);
    offsetter.AddPaths(paths, join, etClosedPolygon);
    auto tree = std::make_unique<TPolyTree>();
    offsetter.Execute(*tree, static_cast<double>(distance));
    return tree;
}

TPaths TPolyOffsetter::OffsetPathToPath(const TPath& path, std::int64_t distance, int joinType, double miterRadian) {
    (void)GetJoinType(joinType);  // a code whose low byte is valid is refused all the same
    // The cast would turn 258 into the valid code 2, which is why the full integer is checked
    // first.
    return OffsetPathsToPaths({path}, distance, static_cast<std::uint8_t>(joinType & 0xFF), miterRadian);
}

TPaths TPolyOffsetter::OffsetPathsToPaths(const TPaths& paths, std::int64_t distance, std::uint8_t joinType,
                                          double miterRadian) {
    const TJoinType join = GetJoinType(joinType);
    TClipperOffset offsetter(MiterLimitFor(joinType, miterRadian), kArcTolerance);
    offsetter.AddPaths(paths, join, etClosedPolygon);
    TPaths loops;
    offsetter.Execute(loops, static_cast<double>(distance));
    TPathUtils::ConnectHeadTail(loops);
    return loops;
}

void TPolyOffsetter::DoOffset(const TVPolyline2D& source, TVPolyline2D& target) {
    const int count = source.Count();
    if (count < 2) return;
    if (source.IsClosed(kClosedTol)) {
        // The last point repeats the first, so the vertex before index 0 is count - 2. For a
        // square of five points FPre starts at 3, and FPro ends at 4, the copy of point 0.
        FPre = count - 2;
        for (FCur = 0; FCur <= count - 2; ++FCur) {
            FPro = FCur + 1;
            OffsetOneSeg(source, target);
        }
        return;
    }
    // An open source has no vertex before its start, so the far end stands in for it in the turn
    // test. With two points previous and next coincide, the turn is not left, and the vertex
    // itself is added.
    FPre = count - 1;
    for (FCur = 0; FCur <= count - 2; ++FCur) {
        FPro = FCur + 1;
        OffsetOneSeg(source, target);
    }
    // The forward pass leaves FPre at count - 2, so it is reset to the other end. Walking
    // backwards turns the right-hand normal to the opposite side of the line, which completes the
    // outline.
    FPre = 0;
    for (FCur = count - 1; FCur >= 1; --FCur) {
        FPro = FCur - 1;
        OffsetOneSeg(source, target);
    }
}

// FPre, FCur and FPro must be valid indices on entry. The walk sets FPre once per pass, and this
// step advances it.
void TPolyOffsetter::OffsetOneSeg(const TVPolyline2D& source, TVPolyline2D& target) {
    const TPoint2D& previous = source[FPre];
    const TPoint2D& current = source[FCur];
    const TPoint2D& next = source[FPro];
    // Points to the right of travel for a positive FDistance: from (0,0) to (10,0) with distance 1
    // it is (0,-1).
    const TPoint2D normal = (next - current).RotateCw90().Normal() * FDistance;
    if (TPoint2DUtils::IsLeft(previous, current, next) > 0) {
        // At a left turn with a positive distance the moved segments part. For (0,0), (10,0),
        // (10,10) and distance 1 the gap runs from (10,-1) to (11,0), and the arc about (10,0)
        // spans it.
        const TPoint2D previousNormal = (current - previous).RotateCw90().Normal() * FDistance;
        const TArc2D corner =
            TArc2D::CreateRadius(current + previousNormal, current + normal, std::fabs(FDistance), true);
        const TLine2D envelope = corner.EnvelopeLine();
        target.Add(envelope.StartPoint);
        target.Add(envelope.EndPoint);
    } else {
        target.Add(current);
    }
    target.Add(current + normal);
    target.Add(next + normal);
    FPre = FCur;
}

}  // namespace vornalgo
