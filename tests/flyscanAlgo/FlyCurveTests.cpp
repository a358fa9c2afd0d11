/*
 * Covers the elements of a flying path, the pass that holds them and the set of holes. An element
 * refers to a curve it does not own, so the curves here live on the stack or are handed to the
 * pass by AdoptCurve. TFlyCurves holds its elements and the adopted curves; TFlyHoles owns its
 * hole curves and keeps an R-tree in step with them.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "tests/support/ExpectFailure.h"
#include "tests/support/ExpectNear.h"
#include "vornalgo/algorithms/flyscanAlgo/FlyCurve.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;
using testing::ExpectNear;

// Clone is called through the base pointer, so the casts show that the copy keeps its dynamic
// type; the plain element must turn out to be neither a line nor a circle. Equal GeCurve pointers
// mean that the copy shares the curve, which has to outlive both.
TEST(FlyCurve, CloneKeepsClassCurveAndValues) {
    TGeLine2D line({0, 0}, {4, 0});
    TGeCircularArc2D arc({0, 0}, 1.0, 0.0, 2.0 * std::numbers::pi);
    const TFlyLine flyLine(&line, 0.25, true, 3, 77);
    const TFlyCircle flyCircle(&arc, 0.5, false, -2);
    const TFlyCurve plain(&line, 0.75, true, 1);

    struct Case {
        const TFlyCurve* Source;
        bool IsLine;
        bool IsCircle;
    };
    for (const Case& c : {Case{&flyLine, true, false}, Case{&flyCircle, false, true}, Case{&plain, false, false}}) {
        const std::unique_ptr<TFlyCurve> copy = c.Source->Clone();
        EXPECT_EQ(dynamic_cast<const TFlyLine*>(copy.get()) != nullptr, c.IsLine);
        EXPECT_EQ(dynamic_cast<const TFlyCircle*>(copy.get()) != nullptr, c.IsCircle);
        EXPECT_EQ(copy->GeCurve(), c.Source->GeCurve());
        EXPECT_EQ(copy->PathStartParam(), c.Source->PathStartParam());
        EXPECT_EQ(copy->IsFlyGap(), c.Source->IsFlyGap());
        EXPECT_EQ(copy->ChannelPort(), c.Source->ChannelPort());
    }
    const TFlyCurve empty;
    EXPECT_EQ(empty.GeCurve(), nullptr);
    EXPECT_EQ(empty.ChannelPort(), 0);
    EXPECT_FALSE(empty.IsFlyGap());
}

TEST(FlyCurve, TypedAccessRefusesOtherCurves) {
    TGeLine2D line({1, 2}, {3, 4});
    // The negative sweep is what makes Circle2D report a clockwise circle.
    TGeCircularArc2D arc({1, 1}, 2.0, 0.0, -1.0);
    const TFlyLine onLine(&line, 0, false, 0);
    const TFlyCircle onArc(&arc, 0, false, 0);
    EXPECT_EQ(onLine.Line2D(), TLine2D({1, 2}, {3, 4}));
    const TCircle2D circle = onArc.Circle2D();
    EXPECT_EQ(circle.Center, TPoint2D(1, 1));
    EXPECT_EQ(circle.Radius, 2.0);
    EXPECT_TRUE(circle.IsClockwise);

    // Building an element on the wrong kind of curve, or on none, succeeds; the mismatch is
    // reported when the typed curve is asked for, with the same message in both cases.
    const TFlyLine lineOnArc(&arc, 0, false, 0);
    const TFlyLine lineOnNothing;
    const TFlyCircle circleOnLine(&line, 0, false, 0);
    ExpectFailure<Exception>([&] { (void)lineOnArc.GeLine(); }, "FlyLine Create Error!");
    ExpectFailure<Exception>([&] { (void)lineOnNothing.Line2D(); }, "FlyLine Create Error!");
    ExpectFailure<Exception>([&] { (void)circleOnLine.Circle2D(); }, "FlyCircle Create Error!");
}

TEST(FlyCurves, EndsAndReversal) {
    TFlyCurves pass;
    EXPECT_EQ(pass.StartPoint(), TPoint2D(0, 0));
    EXPECT_EQ(pass.EndPoint(), TPoint2D(0, 0));

    // A closed arc entered at its middle, then a line: reversal keeps each entry point in place.
    TGeCircularArc2D circle({0, 0}, 1.0, 0.0, 2.0 * std::numbers::pi);
    TGeLine2D line({1, 0}, {5, 0});
    pass.Add(std::make_unique<TFlyCircle>(&circle, 0.5, false, 0));
    pass.Add(std::make_unique<TFlyLine>(&line, 0.25, true, 0));
    ExpectNear(pass.First().GetPathStart(), {-1, 0}, 1e-12);
    ExpectNear(pass.Last().GetPathStart(), {2, 0}, 1e-12);

    // Reversal turns round the order of the elements and also the curves themselves, which belong
    // to the caller here. A start parameter t becomes 1 - t: the line now runs from x = 5 to x =
    // 1, and 0.25 becomes 0.75, which gives 5 - 0.75 * 4 = 2 as before.
    pass.ReverseDir();
    EXPECT_EQ(pass.First().GeCurve(), &line);
    EXPECT_EQ(pass.StartPoint(), TPoint2D(5, 0));
    ExpectNear(pass.First().GetPathStart(), {2, 0}, 1e-9);
    EXPECT_NEAR(pass.First().PathStartParam(), 0.75, 1e-12);
    ExpectNear(pass.Last().GetPathStart(), {-1, 0}, 1e-9);
    EXPECT_LT(circle.GetSweepAngle(), 0.0);
}

TEST(FlyCurves, OwnsOnlyAdoptedCurves) {
    TGeLine2D hostLine({0, 0}, {1, 0});
    {
        TFlyCurves pass;
        pass.Add(std::make_unique<TFlyLine>(&hostLine, 0, false, 0));
        TGeCurve2D& adopted = pass.AdoptCurve(std::make_unique<TGeLine2D>(TPoint2D(1, 0), TPoint2D(2, 0)));
        pass.Add(std::make_unique<TFlyLine>(&adopted, 0, false, 0));
        EXPECT_EQ(pass.OwnedCurveCount(), 1);
        pass.Clear();
        EXPECT_EQ(pass.Count(), 0);
        EXPECT_EQ(pass.OwnedCurveCount(), 0);
    }
    // The host's curve outlives the pass (the sanitizer would report a use after free otherwise).
    EXPECT_EQ(hostLine.EndPoint(), TPoint2D(1, 0));
}

TEST(FlyHoles, OwnsAndIndexesOnce) {
    TFlyHoles holes;
    auto circle = std::make_unique<TGeCircularArc2D>(TPoint2D(5, 5), 1.0, 0.0, 2.0 * std::numbers::pi);
    TGeCurve2D* const raw = circle.get();
    holes.AddHole(std::move(circle));
    holes.AddHole(std::unique_ptr<TGeCurve2D>(raw));  // the same curve again: nothing changes, no double free
    holes.AddHole(nullptr);
    EXPECT_EQ(holes.Count(), 1);
    EXPECT_EQ(holes.RTree().Count(), 1);
    // The search box lies inside the circle without touching its rim, so this hit comes from the
    // curve's bounding box, 4 to 6 on both axes.
    EXPECT_EQ(holes.RTree().Search(TVRect2D({4.5, 4.5}, {4.6, 4.6}), 1e-6).Count(), 1);

    TGeLine2D stranger({0, 0}, {1, 1});
    // A curve that is not in the set has to be left alone; this one lives on the stack, so it must
    // not be freed.
    holes.RemoveHole(&stranger);
    EXPECT_EQ(holes.Count(), 1);

    holes.AddHole(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(1, 0)));
    holes.RemoveHole(raw);
    // From the removal on, raw serves as an address to look up and is not dereferenced.
    EXPECT_FALSE(holes.Contains(raw));
    EXPECT_EQ(holes.Count(), 1);
    EXPECT_EQ(holes.RTree().Count(), 1);
    // The remaining hole is freed with the set; LeakSanitizer reports it otherwise.
}

}  // namespace
}  // namespace vornalgo
