/*
 * Exercises a polyline made of line, arc and Bezier segments, and the list that holds such
 * polylines, through small shapes whose results can be worked out by hand. Most tests build their
 * shape with the helpers below, call one group of operations and compare the segments, samples or
 * measures that come out. The central shape is the stadium, whose area, joints and tangents are
 * known exactly. Sampling and measuring go through samples kept inside the polyline, so several
 * tests depend on the order of requests and edits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <typeinfo>
#include <vector>

#include "tests/support/ExpectFailure.h"
#include "tests/support/ExpectNear.h"
#include "vornalgo/algorithms/TaloType/curves/LABPolyline.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeCurve2D.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;
using testing::ExpectNear;

using Points = std::vector<TPoint2D>;

// Copies the segments into a plain vector, so that a whole polyline can be compared with a literal
// list in one expectation.
std::vector<TLABSegline> SegmentsOf(const TLABPolyline& polyline) { return {polyline.begin(), polyline.end()}; }

// The mixed polyline of the given segments, added as they are.
std::unique_ptr<TLABPolyline> Polyline(std::initializer_list<TLABSegline> segments) {
    // Insert at Count() appends without the gap closing that Add performs, which lets a test build
    // a polyline whose segments do not meet, such as one ending at x = 1 followed by one starting
    // at x = 1.5.
    auto polyline = std::make_unique<TLABPolyline>();
    for (const TLABSegline& seg : segments) polyline->Insert(polyline->Count(), seg);
    return polyline;
}

// A closed counter-clockwise "stadium": two half circles of radius 1 joined by two lines of length 2.
std::unique_ptr<TLABPolyline> Stadium() {
    // An arc is given as start, end, centre and bulge. The bulge is the tangent of a quarter of
    // the sweep, positive for counter-clockwise, so a half circle has tan(45 degrees) = 1. The
    // enclosed area is the 2 by 2 square plus two half discs, 4 + pi.
    return Polyline({TLABSegline({0, -1}, {2, -1}), TLABSegline({2, -1}, {2, 1}, {2, 0}, 1.0), TLABSegline({2, 1}, {0, 1}),
                     TLABSegline({0, 1}, {0, -1}, {0, 0}, 1.0)});
}

TEST(LABPolyline, CreateFromPointPolylines) {
    const TVPolyline2D open{{0, 0}, {1, 0}, {1, 1}};
    const TLABPolyline fromOpen(&open);
    EXPECT_EQ(SegmentsOf(fromOpen), (std::vector<TLABSegline>{TLABSegline({0, 0}, {1, 0}), TLABSegline({1, 0}, {1, 1})}));
    EXPECT_FALSE(fromOpen.IsClosed(1e-6));
    const TVPolyline2D closed{{0, 0}, {1, 0}, {1, 1}, {0, 0}};
    const TLABPolyline fromClosed(&closed);
    EXPECT_EQ(fromClosed.Count(), 3) << "no segment of its own for the repeated point";
    EXPECT_TRUE(fromClosed.IsClosed(1e-6));
    // A null source and a source of one point are both accepted and give no segments, since a
    // segment needs two points.
    EXPECT_TRUE(TLABPolyline(nullptr).IsEmpty());
    const TVPolyline2D single{{1, 1}};
    EXPECT_TRUE(TLABPolyline(&single).IsEmpty());
    // An empty polyline counts as open however large the tolerance is.
    EXPECT_FALSE(TLABPolyline().IsClosed(1.0));
}

TEST(LABPolyline, AddClosesGapsByMovingTheNewStart) {
    TLABPolyline polyline;
    polyline.Add(TLABSegline({0, 0}, {1, 0}));
    polyline.Add(TLABSegline({1 + 1e-7, 0}, {2, 0}));
    EXPECT_EQ(polyline[1].P1, TPoint2D(1 + 1e-7, 0)) << "within 1e-6 the start stays";
    // The gap here is 0.5, so only the start changes, from (2.5, 0) to (2, 0). End, centre and
    // bulge stay as passed in, which means the arc's data is not recomputed to fit its new start.
    polyline.Add(TLABSegline({2.5, 0}, {3, 1}, {2.5, 1}, 0.5));
    EXPECT_EQ(polyline[2], TLABSegline({2, 0}, {3, 1}, {2.5, 1}, 0.5)) << "farther off the start moves onto the last end";

    // A gap made by Insert disappears from a clone, which adds every segment again; the source's sample, made
    // of the gap, does not go with it.
    const auto gapped = Polyline({TLABSegline({0, 0}, {1, 0}), TLABSegline({1.5, 0}, {2, 0})});
    // Two lines give two points each. The ends at x = 1 and x = 1.5 differ, so neither is dropped
    // as a shared joint and four points remain; the clone, with its gap closed, has three.
    EXPECT_EQ(gapped->SampleWithoutClone(0.1, 0.1).Count(), 4);
    const auto clone = CloneOf(*gapped);
    EXPECT_EQ(clone->SampleWithoutClone(0.1, 0.1).Items(), (Points{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(typeid(*clone), typeid(TLABPolyline));
    EXPECT_EQ(SegmentsOf(*clone), (std::vector<TLABSegline>{TLABSegline({0, 0}, {1, 0}), TLABSegline({1, 0}, {2, 0})}));
    EXPECT_EQ(SegmentsOf(*gapped)[1].P1, TPoint2D(1.5, 0));

    // AddRange of itself appends a copy of every segment.
    TLABPolyline twice;
    twice.Add(TLABSegline({0, 0}, {1, 0}));
    twice.Add(TLABSegline({1, 0}, {0, 0}));
    // The source grows while it is being read, so the range has to be fixed before appending: a
    // loop that kept asking for the current count would not end. The second line returns to (0,
    // 0), so the copied segments follow on without a gap.
    twice.AddRange(twice);
    EXPECT_EQ(twice.Count(), 4);
}

TEST(LABPolyline, SampleCacheIsReusedAndReplaced) {
    const auto stadium = Stadium();
    const TVPolyline2D& first = stadium->SampleWithoutClone(0.1, 0.1);
    // Equal addresses show that a repeated request with the same steps returns the stored sample.
    // The reference belongs to the polyline, and a request with other steps may replace what it
    // refers to, so it is not read after one. Sample, in contrast, hands the caller an object of
    // its own.
    EXPECT_EQ(&stadium->SampleWithoutClone(0.1, 0.1), &first);
    // Two lines of two points and two arcs of 11, the shared joint points removed, the closing point kept.
    EXPECT_EQ(first.Count(), 2 + 10 + 1 + 10);
    EXPECT_EQ(first.First(), first.Last());
    const std::unique_ptr<TVPolyline2D> copy = stadium->Sample(0.1, 0.1);
    EXPECT_NE(copy.get(), &first);
    EXPECT_EQ(copy->Items(), first.Items());

    // The measures read a sample at (0.05, 0.05) and leave the caller's cache alone.
    const double expectedArea = stadium->Sample(0.05, 0.05)->Area();
    const TVPolyline2D& held = stadium->SampleWithoutClone(0.1, 0.1);
    EXPECT_DOUBLE_EQ(stadium->Area(), expectedArea);
    // The tolerance tells the two samples apart. Twenty chords per half circle make the area about
    // 0.013 too small, which passes; ten chords would make it about 0.051 too small and fail.
    EXPECT_NEAR(stadium->Area(), 4 + kPi, 0.02);
    EXPECT_FALSE(stadium->GetIsClockwise());
    // The result is 1 for a point inside, 0 for one on the outline and 2 for one outside.
    EXPECT_EQ(stadium->RelationWithPoint({1, 0}), 1);
    EXPECT_EQ(stadium->RelationWithPoint({1, -1}), 0);
    EXPECT_EQ(stadium->RelationWithPoint({4, 0}), 2);
    EXPECT_EQ(held.Count(), 23) << "the held reference is still the cache";
    EXPECT_EQ(&stadium->SampleWithoutClone(0.1, 0.1), &held);
    // Asking for (0.05, 0.05) hands out the measures' own sample.
    EXPECT_EQ(stadium->SampleWithoutClone(0.05, 0.05).Count(), 2 + 20 + 1 + 20);

    // Every change of the segments drops the samples; the next request sees the change.
    stadium->Translate({10, 0});
    EXPECT_EQ(stadium->SampleWithoutClone(0.1, 0.1).First(), TPoint2D(10, -1));
    EXPECT_NEAR(stadium->Area(), expectedArea, 1e-12);
    stadium->SetItem(0, TLABSegline({0, -1}, {12, -1}));
    EXPECT_EQ(stadium->SampleWithoutClone(0.1, 0.1).First(), TPoint2D(0, -1));
    stadium->Delete(3);
    EXPECT_NE(stadium->SampleWithoutClone(0.1, 0.1).Last(), stadium->SampleWithoutClone(0.1, 0.1).First());
    stadium->Clear();
    // Without segments the sample is an empty polyline and not a failure, and the area is zero.
    EXPECT_TRUE(stadium->SampleWithoutClone(0.1, 0.1).IsEmpty());
    EXPECT_EQ(stadium->Area(), 0.0);

    // A clone carries copies of the samples, not the samples themselves.
    const auto circle = Polyline({TLABSegline({1, 0}, {1, 0}, {0, 0}, 1.7e308)});
    const TVPolyline2D& circleSample = circle->SampleWithoutClone(0.25, 0.25);
    const auto circleClone = CloneOf(*circle);
    const TVPolyline2D& cloneSample = circleClone->SampleWithoutClone(0.25, 0.25);
    EXPECT_NE(&cloneSample, &circleSample);
    EXPECT_EQ(cloneSample.Items(), circleSample.Items());

    // Refused steps throw the sampling's failure and leave no cache behind.
    EXPECT_THROW((void)circle->SampleWithoutClone(0.0, 0.1), EParamError);
    // A full turn at a step of 0.25 gives five points, the last repeating the first. Getting them
    // after the refused request shows that the polyline is still usable.
    EXPECT_EQ(circle->SampleWithoutClone(0.25, 0.25).Count(), 5);
}

TEST(LABPolyline, ClosureAndShape) {
    const auto stadium = Stadium();
    EXPECT_TRUE(stadium->IsClosed(1e-6));
    // The rectangle is given as top, left, bottom, right. The joints only span x from 0 to 2; the
    // extent from -1 to 3 comes from the arcs, so a box built from segment ends alone would be too
    // small.
    EXPECT_EQ(stadium->BoundBox(), TVRect2D(1, -1, -1, 3));
    EXPECT_EQ(TLABPolyline().BoundBox(), TVRect2D::InvalidRect);
    EXPECT_TRUE(Polyline({TLABSegline({1, 1}, {1, 1})})->IsPoint());
    // Only a single segment can make a point: two coincident point segments do not qualify,
    // although they cover the same place.
    EXPECT_FALSE(Polyline({TLABSegline({1, 1}, {1, 1}), TLABSegline({1, 1}, {1, 1})})->IsPoint());
    // The bulge grows without limit as the sweep nears a full turn, so a circle is stored with
    // equal ends and a huge finite bulge. Either sign is accepted.
    EXPECT_TRUE(Polyline({TLABSegline({1, 0}, {1, 0}, {0, 0}, -1.7e308)})->IsCircle());
    EXPECT_FALSE(stadium->IsCircle());
    EXPECT_EQ(stadium->GetLines(1e-6).Count(), 2);

    auto open = Polyline({TLABSegline({0, 0}, {4, 0}), TLABSegline({4, 0}, {4, 3})});
    // The end (4, 3) is 5 away from the start, beyond the tolerance, so a closing line is
    // appended.
    open->ConnectHeadTail(1e-6);
    ASSERT_EQ(open->Count(), 3);
    EXPECT_EQ(open->Last(), TLABSegline({4, 3}, {0, 0}));
    auto nearlyClosed = Polyline({TLABSegline({0, 0}, {4, 0}), TLABSegline({4, 0}, {0.001, 0.001}, {2, 1}, 0.3)});
    // The gap is about 0.0014, within 0.01, so the last end is moved onto the start instead of
    // adding a segment. The arc keeps its centre and bulge.
    nearlyClosed->ConnectHeadTail(0.01);
    ASSERT_EQ(nearlyClosed->Count(), 2);
    EXPECT_EQ(nearlyClosed->Last(), TLABSegline({4, 0}, {0, 0}, {2, 1}, 0.3));
    TLABPolyline empty;
    empty.ConnectHeadTail(1.0);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(LABPolyline, TangentsOnEitherSideOfAPosition) {
    const auto stadium = Stadium();
    // A position is a segment index plus a fraction within that segment, running from 0 to
    // Count(). On a closed polyline both ends are the same place, so the left side of 0 is the
    // last segment and the right side of 4 is the first.
    ExpectNear(stadium->LeftTangentVector(0), stadium->Last().TangentVector(1));
    ExpectNear(stadium->RightTangentVector(4), stadium->First().TangentVector(0));
    ExpectNear(stadium->LeftTangentVector(2), {-1, 0});  // the arc's tangent at its end
    // The vectors are not normalised: a line yields its full extent, here length 2, while the arc
    // above yields length 1. Callers should compare directions, not lengths.
    ExpectNear(stadium->RightTangentVector(2), {-2, 0});
    for (const double p : {1.5, 1.5 + 5e-7}) {
        ExpectNear(stadium->LeftTangentVector(p), (*stadium)[1].TangentVector(p - 1), 1e-6);
        ExpectNear(stadium->RightTangentVector(p), (*stadium)[1].TangentVector(p - 1), 1e-6);
    }

    // Point segments are passed over, cyclically on a closed polyline.
    const auto withPoints = Polyline({TLABSegline({0, 0}, {0, 0}), TLABSegline({0, 0}, {2, 0}), TLABSegline({2, 0}, {2, 0}),
                                      TLABSegline({2, 0}, {0, 0})});
    EXPECT_EQ(withPoints->LeftTangentVector(2), TPoint2D(2, 0));
    EXPECT_EQ(withPoints->RightTangentVector(2), TPoint2D(-2, 0));
    // Left of position 1 lies segment 0, a point, so the search wraps round to segment 3, which
    // runs back from (2, 0) to (0, 0).
    EXPECT_EQ(withPoints->LeftTangentVector(1), TPoint2D(-2, 0));
    EXPECT_EQ(withPoints->RightTangentVector(3), TPoint2D(-2, 0));
    EXPECT_EQ(withPoints->RightTangentVector(3.5), TPoint2D(-2, 0));

    const std::string left = "[Error] TLABPolyline.LeftTangentVector: ";
    const std::string right = "[Error] TLABPolyline.RightTangentVector: ";
    const auto open = Polyline({TLABSegline({0, 0}, {1, 0}), TLABSegline({1, 0}, {1, 1})});
    ExpectFailure<Exception>([&] { (void)open->LeftTangentVector(0); }, left + "不封闭混合多段线起点没有左切向量");
    ExpectFailure<Exception>([&] { (void)open->RightTangentVector(2); }, right + "不封闭混合多段线终点没有右切向量");
    // NaN belongs in this list because it fails every ordered comparison; a check that merely
    // looked for values below 0 or above Count() would let it through.
    for (const double outside : {-0.1, 2.1, std::nan("")}) {
        ExpectFailure<Exception>([&] { (void)open->LeftTangentVector(outside); }, left + "参数不在作用域内");
        ExpectFailure<Exception>([&] { (void)open->RightTangentVector(outside); }, right + "参数不在作用域内");
    }
    // This polyline is closed but has no segment with a direction, so the cyclic search must stop
    // after one round and report it instead of running on.
    const auto points = Polyline({TLABSegline({1, 1}, {1, 1}), TLABSegline({1, 1}, {1, 1})});
    ExpectFailure<Exception>([&] { (void)points->LeftTangentVector(1); }, left + "混合多段线为一个点");
    ExpectFailure<Exception>([&] { (void)points->RightTangentVector(1); }, right + "混合多段线为一个点");
    // An empty polyline is open and its position 0 is also its end, so the end-point message
    // appears and not the range one.
    ExpectFailure<Exception>([] { (void)TLABPolyline().RightTangentVector(0); }, right + "不封闭混合多段线终点没有右切向量");
}

TEST(LABPolyline, MergeCollinearLines) {
    TLABPolyline seven;
    for (int i = 0; i < 7; ++i) seven.Add(TLABSegline({static_cast<double>(i), 0}, {i + 1.0, 0}));
    seven.MergeCollinearLines();
    EXPECT_EQ(SegmentsOf(seven), (std::vector<TLABSegline>{TLABSegline({0, 0}, {6, 0}), TLABSegline({6, 0}, {7, 0})}))
        << "five joins at index 0, then the scan moves on";

    // The third line is 4.8 long, yet it stays separate too, because its neighbour is short: both
    // lines of a pair must exceed the limit.
    const auto shortOnes = Polyline({TLABSegline({0, 0}, {0.1, 0}), TLABSegline({0.1, 0}, {0.2, 0}), TLABSegline({0.2, 0}, {5, 0})});
    shortOnes->MergeCollinearLines();
    EXPECT_EQ(shortOnes->Count(), 3) << "lines of length 0.1 or less are never joined";

    // The last two lines are collinear but opposed. Joining them would give (3, 1) to (2, 1) and
    // lose the stretch that reaches x = 1.
    const auto kept = Polyline({TLABSegline({0, 0}, {1, 0}), TLABSegline({1, 0}, {2, 1}), TLABSegline({2, 1}, {3, 1}, {2.5, 1}, 1.0),
                                TLABSegline({3, 1}, {1, 1}), TLABSegline({1, 1}, {2, 1})});
    kept->MergeCollinearLines();
    EXPECT_EQ(kept->Count(), 5) << "turns, arcs and a line folding back on the one before stay";
}

TEST(LABPolyline, CollinearSmooth) {
    // The square starts in the middle of its bottom side, so that side is split between the first
    // and last segments. The flag decides whether joining may cross the closure, which also moves
    // the start from (5, 0) to (0, 0).
    const auto square = [] {
        return Polyline({TLABSegline({5, 0}, {10, 0}), TLABSegline({10, 0}, {10, 10}), TLABSegline({10, 10}, {0, 10}),
                         TLABSegline({0, 10}, {0, 0}), TLABSegline({0, 0}, {5, 0})});
    };
    auto joined = square();
    joined->CollinearSmooth(true, 1e-6);
    EXPECT_EQ(joined->Count(), 4);
    EXPECT_EQ(joined->First(), TLABSegline({0, 0}, {10, 0})) << "the last run joins the first side";
    auto split = square();
    split->CollinearSmooth(false, 1e-6);
    EXPECT_EQ(split->Count(), 5);

    // A straight Bezier counts as a line; a negligible piece is absorbed by the next one, which keeps its kind;
    // a negligible last piece stretches the one before it.
    auto mixed = Polyline({TLABSegline({0, 0}, {1, 1e-9}, {2, 0}, {3, 0}), TLABSegline({3, 0}, {6, 0}),
                           TLABSegline({6, 0}, {8, 0}, {7, 0}, 1.0), TLABSegline({8, 0}, {8 + 1e-8, 0}),
                           TLABSegline({8 + 1e-8, 0}, {10, 0}, {9, 0}, -1.0), TLABSegline({10, 0}, {10, 1e-8})});
    // Six segments become three: the Bezier and the line join into (0, 0) to (6, 0), the first arc
    // is untouched, and the second arc takes its start from the tiny line before it and its end
    // from the tiny line after it.
    mixed->CollinearSmooth(false, 1e-6);
    EXPECT_EQ(SegmentsOf(*mixed), (std::vector<TLABSegline>{TLABSegline({0, 0}, {6, 0}), TLABSegline({6, 0}, {8, 0}, {7, 0}, 1.0),
                                                           TLABSegline({8, 0}, {10, 1e-8}, {9, 0}, -1.0)}));

    auto tiny = Polyline({TLABSegline({0, 0}, {1e-8, 0}), TLABSegline({1e-8, 0}, {0, 1e-8})});
    tiny->CollinearSmooth(false, 1e-6);
    // The merged line is itself shorter than the tolerance but stays, having no neighbour left to
    // absorb it. The single short segment below is kept for the same reason, so neither polyline
    // ends up empty.
    EXPECT_EQ(SegmentsOf(*tiny), (std::vector<TLABSegline>{TLABSegline({0, 0}, {0, 1e-8})})) << "everything merged into one";
    auto single = Polyline({TLABSegline({0, 0}, {1e-8, 0})});
    single->CollinearSmooth(true, 1e-6);
    EXPECT_EQ(single->Count(), 1);
}

TEST(LABPolyline, CrossingsAndCurveObjects) {
    const auto stadium = Stadium();
    TList<TPoint2D> points;
    TList<TVLine2D> lines;
    EXPECT_TRUE(stadium->CrossWithSegLine(TVLine2D({1, -3}, {1, 3}), points, lines));
    ASSERT_EQ(points.Count(), 2);
    ExpectNear(points[0], {1, -1});
    ExpectNear(points[1], {1, 1});
    // Emptied so that the next count covers the second crossing alone.
    points.Clear();
    // The line x = 2 runs through the joints (2, -1) and (2, 1). Callers who need distinct points
    // must remove the repeats themselves.
    EXPECT_TRUE(stadium->CrossWithSegLine(TVLine2D({2, -3}, {2, 3}), points, lines));
    EXPECT_EQ(points.Count(), 4) << "each joint is reported by both of its segments";
    EXPECT_FALSE(stadium->CrossWithSegLine(TVLine2D({5, -3}, {5, 3}), points, lines));

    // An empty polyline has no curve and yields a null pointer, which callers have to check for.
    EXPECT_EQ(TLABPolyline().ToGeCurve2D(), nullptr);
    const auto single = Polyline({TLABSegline({0, 0}, {1, 0})})->ToGeCurve2D();
    EXPECT_EQ(typeid(*single), typeid(TGeLine2D)) << "one segment is not wrapped";
    const auto curve = stadium->ToGeCurve2D();
    // This pointer only looks into the object owned by the unique_ptr above, so that owner has to
    // outlive it.
    const auto* composite = dynamic_cast<TGeCompositeCurve2D*>(curve.get());
    ASSERT_NE(composite, nullptr);
    ASSERT_EQ(composite->GetCurveCount(), 4);
    EXPECT_EQ(typeid(composite->GetCurve(0)), typeid(TGeLine2D));
    EXPECT_EQ(typeid(composite->GetCurve(1)), typeid(TGeCircularArc2D));
    ExpectNear(composite->GetCurve(1).EndPoint(), {2, 1});
    EXPECT_EQ(composite->StartPoint(), TPoint2D(0, -1));
    const auto copy = composite->CloneCurve();
    ASSERT_EQ(typeid(*copy), typeid(TGeCompositeCurve2D));
    EXPECT_NE(&dynamic_cast<TGeCompositeCurve2D&>(*copy).GetCurve(0), &composite->GetCurve(0)) << "pieces are copied";
}

TEST(LABPolyline, OrientationAndTransforms) {
    const auto stadium = Stadium();
    const double area = stadium->Area();
    // Changing the sense reverses the segment order and each segment's direction, so the former
    // last arc comes first. Asking again for the sense it already has changes nothing.
    stadium->SetIsClockwise(true);
    EXPECT_TRUE(stadium->GetIsClockwise());
    EXPECT_DOUBLE_EQ(stadium->Area(), -area);
    EXPECT_EQ(stadium->First(), TLABSegline({0, 1}, {0, -1}, {0, 0}, 1.0).Reverse());
    stadium->SetIsClockwise(true);
    EXPECT_TRUE(stadium->GetIsClockwise());
    stadium->Reverse();
    EXPECT_EQ(SegmentsOf(*stadium), SegmentsOf(*Stadium()));

    stadium->YMirror();
    EXPECT_TRUE(stadium->GetIsClockwise());
    EXPECT_NEAR(stadium->Area(), -area, 1e-12);
    // A reflection must negate the bulge, or the arc would curve to the wrong side of its mirrored
    // ends.
    EXPECT_EQ((*stadium)[1].Bulge, -1.0);
    TMatrix2D mirror;
    mirror.M22 = -1;
    // A matrix with a negative determinant reflects as well, so Transform has to flip the bulge
    // just as YMirror does.
    stadium->Transform(mirror);
    EXPECT_NEAR(stadium->Area(), area, 1e-12) << "a second reflection restores the sense";
    EXPECT_EQ((*stadium)[1].Bulge, 1.0);
    stadium->RotateBy90();
    stadium->RotateBy_90();
    stadium->Rotate(kPi);
    EXPECT_NEAR(stadium->Area(), area, 1e-12);

    auto fine = Polyline({TLABSegline({1.23456, 2.34567}, {3.45678, 4.56789})});
    fine->RoundTo(3);
    EXPECT_EQ(fine->First(), TLABSegline({1.235, 2.346}, {3.457, 4.568}));
    EXPECT_THROW(fine->RoundTo(40), ERangeError);
    // The NaN sits in the second segment, behind one that rounds without trouble. The first can
    // only stay as it was if no rounded value is stored before all have been worked out.
    auto withNan = Polyline({TLABSegline({1.23456, 2.34567}, {3, 4}), TLABSegline({3, 4}, {std::nan(""), 0})});
    EXPECT_THROW(withNan->RoundTo(2), EConvertError);
    EXPECT_EQ(withNan->First().P1, TPoint2D(1.23456, 2.34567)) << "nothing changes when rounding fails";
}

TEST(LABPolyline, TextDump) {
    const auto polyline = Polyline({TLABSegline({0, 0}, {1, 0}), TLABSegline({1, 0}, {2, 0})});
    std::ostringstream out;
    polyline->WriteToFile(out, false, "#000000", false);
    // Each segment writes its own points, so the joint (1, 0) appears twice, unlike in a sample.
    EXPECT_EQ(out.str(), "((0.00, 0.00), (1.00, 0.00), (1.00, 0.00), (2.00, 0.00))");
    std::ostringstream arc;
    Polyline({TLABSegline({1, 0}, {-1, 0}, {0, 0}, 1.0)})->WriteToFile(arc, true, "red", false);
    const std::string text = arc.str();
    EXPECT_EQ(text.rfind("red((1.00, 0.00), ", 0), 0u);
    // One bracket opens the whole list and each point adds another, so the arc is written as 101
    // points, that is 100 steps.
    EXPECT_EQ(std::count(text.begin(), text.end(), '('), 1 + 101);
}

TEST(LABPolylineList, ListOperations) {
    TLABPolylineList list;
    list.Add(Polyline({TLABSegline({1, 0}, {1, 0}, {0, 0}, 1.7e308)}));
    list.Add(Polyline({TLABSegline({0, 0}, {1, 0}), TLABSegline({1, 0}, {2, 0})}));
    EXPECT_TRUE(list.FirstIsCircle());
    EXPECT_FALSE(TLABPolylineList().FirstIsCircle());
    // Smoothing is passed on to the polylines in the list; the two collinear lines of the second
    // one become a single line.
    list.CollinearSmooth(false, 1e-6);
    EXPECT_EQ(list[1].Count(), 1);

    const auto copy = CloneOf(list);
    EXPECT_EQ(typeid(*copy), typeid(TLABPolylineList));
    ASSERT_EQ(copy->Count(), 2);
    // Different addresses show that the clone holds polylines of its own and does not share those
    // of the source.
    EXPECT_NE(&(*copy)[1], &list[1]);
    EXPECT_EQ(typeid(*list.New(false)), typeid(TLABPolylineList));
    EXPECT_FALSE(list.New(false)->OwnsObjects());

    std::ostringstream out;
    TLABPolylineList lines;
    lines.Add(Polyline({TLABSegline({0, 0}, {1, 0})}));
    lines.Add(Polyline({TLABSegline({2, 0}, {3, 0})}));
    lines.WriteToFile(out, false, "", false);
    // The line break stands between polylines only; none follows the last one.
    EXPECT_EQ(out.str(), "((0.00, 0.00), (1.00, 0.00))\n((2.00, 0.00), (3.00, 0.00))");
}

}  // namespace
}  // namespace vornalgo
