// Line-arc chains and the chain polygons' construction: the runs of an outline, the arc cutting, the bounds,
// the refused rotations, the copies, and the contact walk between two chains.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "tests/LABChain/LABChainFixtures.h"
#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/LABChain/MLABPolygon.h"
#include "vornalgo/platform/Arc2D.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::Circle;
using testing::Outline;
using testing::SquareOutline;

// Both ends may differ by 1e-9, the bulge by 1e-12. A bulge of exactly 0.0, the default, also
// demands a line; any other value demands an arc, so one number decides the expected type.
void ExpectSegment(const TLABSegline& seg, TPoint2D p1, TPoint2D p4, double bulge = 0.0) {
    EXPECT_TRUE(seg.P1.Equals(p1, 1e-9)) << seg.P1.X << "," << seg.P1.Y;
    EXPECT_TRUE(seg.P4.Equals(p4, 1e-9)) << seg.P4.X << "," << seg.P4.Y;
    EXPECT_EQ(seg.SegType, bulge == 0.0 ? stLine : stArc);
    EXPECT_NEAR(seg.Bulge, bulge, 1e-12);
}

// Segments are added in the order listed and nothing here joins or sorts them, so the caller must
// list them end to end, as a chain runs.
std::unique_ptr<TMLABChain> ChainOf(std::initializer_list<TLABSegline> segments) {
    auto chain = std::make_unique<TMLABChain>();
    for (const TLABSegline& seg : segments) chain->Add(seg);
    return chain;
}

// The bottom and top edges have no rise and stay with the right side, which makes a run of three
// segments. The left edge is left as a run of its own.
TEST(MLABPolygon, SquareGivesTwoLinkedChains) {
    const TMLABPolygon polygon(*SquareOutline(0, 0, 10), 0.01);
    ASSERT_TRUE(polygon.IsClosed());
    ASSERT_EQ(polygon.Count(), 2);
    // The left edge (FLeft 0, FRight 0) and the rest (FLeft 0) tie; either may come first.
    const TMLABChain& main = polygon[0].Count() == 3 ? polygon[0] : polygon[1];
    const TMLABChain& left = polygon[0].Count() == 3 ? polygon[1] : polygon[0];
    // If neither chain had three segments, main would be polygon[1] by default, and this check
    // stops the test before the segments are indexed.
    ASSERT_EQ(main.Count(), 3);
    ExpectSegment(main[0], {0, 0}, {10, 0});
    ExpectSegment(main[1], {10, 0}, {10, 10});
    ExpectSegment(main[2], {10, 10}, {0, 10});
    EXPECT_EQ(main.Left(), 0.0);
    EXPECT_EQ(main.Right(), 10.0);
    ASSERT_EQ(left.Count(), 1);
    // The left edge is expected from the bottom up, like the other chain, so both start at (0,0)
    // and finish at (0,10).
    ExpectSegment(left[0], {0, 0}, {0, 10});
    EXPECT_EQ(left.Left(), 0.0);
    EXPECT_EQ(left.Right(), 0.0);
    EXPECT_TRUE(main.Positive());
    EXPECT_TRUE(left.Positive());
    // FNext is compared by address: the two chains of a closed outline must point at each other
    // inside the same polygon.
    EXPECT_EQ(main.FNext, &left);
    EXPECT_EQ(left.FNext, &main);
}

// The circle starts at (5,0), in the middle of its rising side. Cutting at the top and bottom
// gives a quarter up to (0,5), the left half, and a quarter from (0,-5) back to the start; the two
// quarters join into one chain.
TEST(MLABPolygon, FullCircleGivesTheRisingRightChainAndTheStoredLeftHalf) {
    const TMLABPolygon polygon(*Outline({Circle({0, 0}, {5, 0})}), 0.01);
    ASSERT_EQ(polygon.Count(), 2);
    const TMLABChain& left = polygon[0];
    ASSERT_EQ(left.Count(), 1);
    // Counter-clockwise, the left half falls from (0,5) to (0,-5) with bulge tan(180/4 degrees) =
    // 1. Stored from the bottom up it turns the other way, so its bulge is -1.
    ExpectSegment(left[0], {0, -5}, {0, 5}, -1.0);
    EXPECT_NEAR(left.Left(), -5.0, 1e-12);
    EXPECT_NEAR(left.Right(), 0.0, 1e-12);
    const TMLABChain& right = polygon[1];
    ASSERT_EQ(right.Count(), 2);
    // A quarter circle has bulge tan(90/4 degrees), about 0.414. The piece before the outline's
    // start, ending at (5,0), must come first in the merged chain.
    ExpectSegment(right[0], {0, -5}, {5, 0}, std::tan(std::numbers::pi / 8));
    ExpectSegment(right[1], {5, 0}, {0, 5}, std::tan(std::numbers::pi / 8));
    EXPECT_NEAR(right.Left(), 0.0, 1e-12);
    EXPECT_NEAR(right.Right(), 5.0, 1e-12);
    EXPECT_EQ(left.FNext, &right);
    EXPECT_EQ(right.FNext, &left);
}

// The outline starts halfway up the right side, so the run e-a that closes it and the run a-b that
// opens it are one rise cut in two by the choice of start.
TEST(MLABPolygon, StartInsideARisingRunMergesTheFirstAndLastRuns) {
    const TPoint2D a(10, 5), b(10, 10), c(0, 10), d(0, 0), e(10, 0);
    const TMLABPolygon polygon(*Outline({{a, b}, {b, c}, {c, d}, {d, e}, {e, a}}), 0.01);
    ASSERT_EQ(polygon.Count(), 2);
    // The index of the merged chain is not assumed: it is recognised by its three segments and its
    // start at e. If neither chain fits, the checks below fail.
    const TMLABChain& merged = polygon[0].Count() == 3 && polygon[0][0].P1 == e ? polygon[0] : polygon[1];
    ASSERT_EQ(merged.Count(), 3);
    ExpectSegment(merged[0], e, a);
    ExpectSegment(merged[1], a, b);
    ExpectSegment(merged[2], b, c);
    // With two chains in the ring, two steps along FNext must come back to the start.
    EXPECT_EQ(merged.FNext->FNext, &merged);
}

TEST(MLABPolygon, EmptyAndOpenOutlines) {
    const TLABPolyline empty;
    const TMLABPolygon none(empty, 0.01);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_FALSE(none.IsClosed());
    // An open outline keeps its runs, the last one without a next chain.
    const TMLABPolygon open(*Outline({{{0, 0}, {5, 5}}, {{5, 5}, {10, 0}}}), 0.01);
    EXPECT_FALSE(open.IsClosed());
    ASSERT_EQ(open.Count(), 2);
    // The chain without a successor is counted rather than looked up by index, so the test does
    // not depend on the order in which the polygon keeps its chains.
    int unlinked = 0;
    for (const TMLABChain* chain : open) unlinked += chain->FNext == nullptr ? 1 : 0;
    EXPECT_EQ(unlinked, 1);
}

TEST(MLABPolygon, StraightBezierBecomesOneLine) {
    TMLABPolygon polygon;
    // The control point (1, 1.00001) is about 7e-6 off the diagonal, far below the tolerance of
    // 0.01, so a single line is close enough. PreProcessing is called directly to see the pieces
    // before any chains are built.
    const auto pieces = polygon.PreProcessing(*Outline({{{0, 0}, {1, 1.00001}, {2, 2}, {3, 3}}}), 0.01);
    ASSERT_EQ(pieces->Count(), 1);
    ExpectSegment((*pieces)[0], {0, 0}, {3, 3});
}

// Arc cutting by the sense and the sides of the ends; each case lists the pieces' ends.
TEST(MLABPolygon, ArcCuttingTable) {
    // Ends holds one point more than there are pieces, because piece i runs from Ends[i] to Ends[i
    // + 1].
    struct TCase {
        const char* Name;
        TLABSegline Arc;
        std::vector<TPoint2D> Ends;  // the start, then each piece's end
    };
    const double q = std::tan(std::numbers::pi / 8);  // a quarter circle's bulge
    const TPoint2D c(0, 0), right(5, 0), top(0, 5), left(-5, 0), bottom(0, -5);
    // Cuts fall only where the arc passes its circle's top or bottom inside the sweep, since there
    // it changes between rising and falling. The long arc to (4,-3) sweeps 360 - 36.87 = 323.13
    // degrees from the right, passes 90 and 270, and so gives three pieces. A circle that starts
    // at the top is cut only at the bottom.
    const TCase cases[] = {
        {"ccw quarter up the right half stays", {right, top, c, q}, {right, top}},
        {"ccw from the top into the left half stays", {top, left, c, q}, {top, left}},
        {"ccw right to left is cut at the top", {right, left, c, 1.0}, {right, top, left}},
        {"ccw left to right is cut at the bottom", {left, right, c, 1.0}, {left, bottom, right}},
        {"ccw right to right the long way", {right, {4, -3}, c, std::tan((2 * std::numbers::pi - std::atan2(3, 4)) / 4)},
         {right, top, bottom, {4, -3}}},
        {"cw quarter down the right half stays", {top, right, c, -q}, {top, right}},
        {"cw right to left is cut at the bottom", {right, left, c, -1.0}, {right, bottom, left}},
        {"cw left to right is cut at the top", {left, right, c, -1.0}, {left, top, right}},
        {"cw from the bottom into the left half stays", {bottom, left, c, -q}, {bottom, left}},
        {"ccw circle from the right", Circle(c, right), {right, top, bottom, right}},
        {"ccw circle from the top", Circle(c, top), {top, bottom, top}},
        {"cw circle from the left", Circle(c, left, true), {left, top, bottom, left}},
        {"cw circle from the bottom", Circle(c, bottom, true), {bottom, top, bottom}},
    };
    for (const TCase& test : cases) {
        TMLABPolygon polygon;
        TLABPolyline outline;
        outline.Add(test.Arc);
        const auto pieces = polygon.PreProcessing(outline, 1e-6);
        // This must be an ASSERT: with more pieces than expected, the loop below would read past
        // the end of Ends.
        ASSERT_EQ(pieces->Count() + 1, static_cast<int>(test.Ends.size())) << test.Name;
        for (int i = 0; i < pieces->Count(); ++i) {
            EXPECT_TRUE((*pieces)[i].P1.Equals(test.Ends[i], 1e-9)) << test.Name << " piece " << i;
            EXPECT_TRUE((*pieces)[i].P4.Equals(test.Ends[i + 1], 1e-9)) << test.Name << " piece " << i;
            // For an arc, P2 holds the centre, and it is compared exactly: cutting must hand it on
            // unchanged.
            EXPECT_EQ((*pieces)[i].P2, c) << test.Name;
        }
    }
}

// Random arcs: the pieces join, keep the centre and the sweep, and each lies in one half of its circle.
TEST(MLABPolygon, ArcPiecesLieInOneHalfAndKeepTheSweep) {
    std::mt19937_64 random(1806);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * std::numbers::pi);
    // The sweep stays short of a full turn either way, because the bulge tan(turn / 4) grows
    // without bound there; at 1.99 pi it is already about 127.
    std::uniform_real_distribution<double> sweep(-1.99 * std::numbers::pi, 1.99 * std::numbers::pi);
    for (int trial = 0; trial < 2000; ++trial) {
        const TPoint2D centre(3.0, -2.0);
        const double radius = 7.0;
        const double start = angle(random);
        const double turn = sweep(random);
        // With radius 7 this leaves out arcs shorter than 0.007.
        if (std::fabs(turn) < 1e-3) continue;
        const TPoint2D p1 = centre + TPoint2D(std::cos(start), std::sin(start)) * radius;
        const TPoint2D p4 = centre + TPoint2D(std::cos(start + turn), std::sin(start + turn)) * radius;
        TLABPolyline outline;
        outline.Add(TLABSegline(p1, p4, centre, std::tan(turn / 4)));
        TMLABPolygon polygon;
        const auto pieces = polygon.PreProcessing(outline, 1e-6);
        double total = 0.0;
        TPoint2D at = p1;
        for (const TLABSegline& piece : *pieces) {
            // Exact equality is intended: a piece starts at the very point where the one before
            // ended, so rounding at a cut cannot open a gap.
            EXPECT_EQ(piece.P1, at) << trial;
            at = piece.P4;
            // A piece too short for an arc comes back as a line, with no centre or sweep to check.
            // Its lost sweep has to fit in the 1e-6 allowed for the total.
            if (piece.SegType == stLine) continue;
            EXPECT_EQ(piece.P2, centre);
            // This inverts bulge = tan(sweep / 4): a bulge of 1 gives pi, and a clockwise piece
            // counts as negative, so a piece with the wrong sense spoils the total.
            total += 4.0 * std::atan(piece.Bulge);
            const double side1 = piece.P1.X - centre.X;
            const double side4 = piece.P4.X - centre.X;
            // Ends made by a cut lie straight above or below the centre, so an offset within 1e-6
            // counts as neither side.
            EXPECT_FALSE(side1 > 1e-6 && side4 < -1e-6) << trial;
            EXPECT_FALSE(side1 < -1e-6 && side4 > 1e-6) << trial;
            // The half is the one IsRightArc names.
            const TArc2D arc = TArc2D::CreateCenter(piece.P2, piece.P1, piece.P4, piece.Bulge > 0.0);
            // The side is read at the middle of the piece because its ends may both lie on the
            // vertical axis: from 90 to 270 degrees the middle is 180, clearly on the left.
            const double middle = arc.StartAngle + arc.SweepAngle / 2;
            EXPECT_EQ(std::cos(middle) > 0.0, TMLABPolygon::IsRightArc(piece)) << trial;
        }
        EXPECT_TRUE(at.Equals(p4, 1e-9)) << trial;
        EXPECT_NEAR(total, turn, 1e-6) << trial;
    }
}

TEST(MLABPolygon, ArcPieceWithCoincidentEndsBecomesALine) {
    TMLABPolygon polygon;
    // The piece from the top to an end 1e-7 beyond it is cut off and has no length worth an arc.
    const TPoint2D end(-1e-7 * 5, std::sqrt(25 - 1e-14 * 25));
    // The arc starts at angle 0, so the polar angle of its end is its sweep. The rest beyond the
    // top is 5e-7 long, above the 1e-9 passed in, and is still expected as a line.
    const auto pieces = polygon.PreProcessing(*Outline({{{5, 0}, end, {0, 0}, std::tan(std::atan2(end.Y, end.X) / 4)}}), 1e-9);
    ASSERT_EQ(pieces->Count(), 2);
    EXPECT_EQ((*pieces)[0].SegType, stArc);
    EXPECT_EQ((*pieces)[1].SegType, stLine);
}

TEST(MLABChain, BoundsFollowChangesAndTranslation) {
    auto chain = ChainOf({{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}});
    EXPECT_EQ(chain->Left(), 0.0);
    EXPECT_EQ(chain->Right(), 10.0);
    // The bounds were read just before the move, so values kept from that reading and not updated
    // would show up here.
    chain->Translate({5, 1});
    EXPECT_EQ(chain->Left(), 5.0);
    EXPECT_EQ(chain->Right(), 15.0);
    // A rising counter-clockwise arc through its circle's rightmost point widens the right bound.
    chain->Add(TLABSegline({15, 11}, {15, 21}, {15, 16}, 1.0));
    // The arc's ends are both at X 15; the bound comes from the centre 15 plus the radius 5.
    EXPECT_NEAR(chain->Right(), 20.0, 1e-12);
    const TVRect2D box = chain->BoundBox();
    EXPECT_EQ(box.Bottom, 1.0);
    EXPECT_EQ(box.Top, 21.0);
    const TMLABChain empty;
    EXPECT_THROW((void)empty.BoundBox(), ERangeError);
}

TEST(MLABChain, RotationsAreRefusedAndLeaveTheChain) {
    auto chain = ChainOf({{{0, 0}, {3, 4}}});
    testing::ExpectFailure<Exception>([&] { chain->Rotate(1.0); }, "[Error] TMLABChain.Rotate: 禁止旋转");
    testing::ExpectFailure<Exception>([&] { chain->RotateBy90(); }, "[Error] TMLABChain.RotateBy90: 禁止旋转");
    testing::ExpectFailure<Exception>([&] { chain->RotateBy_90(); }, "[Error] TMLABChain.RotateBy_90: 禁止旋转");
    // The refusal must come before any coordinate is changed.
    ExpectSegment((*chain)[0], {0, 0}, {3, 4});
}

TEST(MLABChain, CloneKeepsDirectionAndNext) {
    auto chain = ChainOf({{{0, 0}, {3, 4}}});
    // This chain is a local object, so FNext has to be a plain link that does not own its target.
    TMLABChain next;
    chain->FPositive = false;
    chain->FNext = &next;
    const auto copy = chain->Clone();
    const auto& cloned = dynamic_cast<const TMLABChain&>(*copy);
    EXPECT_FALSE(cloned.Positive());
    // A chain cloned alone keeps the link of its source. Cloning a polygon therefore has to set
    // the links anew, which the next test checks.
    EXPECT_EQ(cloned.FNext, &next);
    EXPECT_EQ(cloned.Right(), 3.0);
}

// The copy's ring lies among its own chains and outlives the source.
TEST(MLABPolygon, CloneRebuildsTheRingAmongItsOwnChains) {
    auto source = std::make_unique<TMLABPolygon>(*Outline({Circle({0, 0}, {5, 0})}), 0.01);
    const auto copy = source->Clone();
    // The source goes before the copy is read, so a link still leading to one of its chains would
    // dangle.
    source.reset();
    const auto& polygon = dynamic_cast<const TMLABPolygon&>(*copy);
    EXPECT_TRUE(polygon.IsClosed());
    for (const TMLABChain* chain : polygon) {
        // Membership is asserted first, because the next line follows the pointer.
        ASSERT_GE(polygon.IndexOf(chain->FNext), 0);
        EXPECT_EQ(chain->FNext->FNext, chain);
    }
    EXPECT_EQ(polygon.RelationWithPoint({0, 0}), srIn);
}

TEST(MLABChain, IsOverlapTable) {
    struct TCase {
        const char* Name;
        std::vector<TLABSegline> A;
        std::vector<TLABSegline> B;
        double Tol;
        bool Overlap;
    };
    // In the crossing case the lines are X = Y/5 and X = 2 - Y/5, which meet at (1,5). The height
    // ranges 0 to 10 and 10.5 to 20 are 0.5 apart: no contact at 1e-6, contact at 1.0. The
    // vertical at X 3 cuts the quarter arc at (3,-4), while the one at X 1 starts at height -4,
    // above the arc's -4.9 there. The level tail passes (-3,10), where B ends.
    const TCase cases[] = {
        {"parallel verticals", {{{0, 0}, {0, 10}}}, {{{1, 0}, {1, 10}}}, 1e-6, false},
        {"crossing lines change sides", {{{0, 0}, {2, 10}}}, {{{2, 0}, {0, 10}}}, 1e-6, true},
        {"B starts on A", {{{0, 0}, {0, 10}}}, {{{0, 5}, {3, 8}}}, 1e-6, true},
        {"common start", {{{0, 0}, {0, 10}}}, {{{0, 0}, {5, 10}}}, 1e-6, true},
        {"height ranges apart", {{{0, 0}, {0, 10}}}, {{{0, 10.5}, {0, 20}}}, 1e-6, false},
        {"height ranges within tol", {{{0, 0}, {0, 10}}}, {{{0, 10.5}, {0, 20}}}, 1.0, true},
        {"level runs meet at one height", {{{0, 0}, {4, 0}}, {{4, 0}, {4, 10}}}, {{{3, 0}, {9, 0}}, {{9, 0}, {9, 10}}}, 1e-6, true},
        {"level runs apart", {{{0, 0}, {2, 0}}, {{2, 0}, {2, 10}}}, {{{3, 0}, {9, 0}}, {{9, 0}, {9, 10}}}, 1e-6, false},
        {"line across an arc", {{{0, -5}, {5, 0}, {0, 0}, std::tan(std::numbers::pi / 8)}}, {{{3, -5}, {3, 5}}}, 1e-6, true},
        {"line inside an arc", {{{0, -5}, {5, 0}, {0, 0}, std::tan(std::numbers::pi / 8)}}, {{{1, -4}, {1, 0}}}, 1e-6, false},
        {"arcs of one circle meeting", {{{0, -5}, {5, 0}, {0, 0}, std::tan(std::numbers::pi / 8)}},
         {{{5, 0}, {0, 5}, {0, 0}, std::tan(std::numbers::pi / 8)}}, 1e-6, true},
        {"concentric arcs", {{{0, -5}, {0, 5}, {0, 0}, 1.0}}, {{{0, -4}, {0, 4}, {0, 0}, 1.0}}, 1e-6, false},
        {"level tail at B's top", {{{0, 0}, {0, 10}}, {{0, 10}, {-5, 10}}}, {{{-3, 0}, {-3, 10}}}, 1e-6, true},
    };
    for (const TCase& test : cases) {
        TMLABChain a;
        TMLABChain b;
        for (const TLABSegline& seg : test.A) a.Add(seg);
        for (const TLABSegline& seg : test.B) b.Add(seg);
        EXPECT_EQ(a.IsOverlap(b, test.Tol), test.Overlap) << test.Name;
        // Contact is mutual, so swapping the chains must not change the answer, even where only
        // one of them has a level part or an arc.
        EXPECT_EQ(b.IsOverlap(a, test.Tol), test.Overlap) << test.Name << " (reversed)";
    }
    const TMLABChain empty;
    TMLABChain line;
    line.Add({{0, 0}, {0, 1}});
    // An empty chain meets nothing, whether it is the caller or the argument.
    EXPECT_FALSE(empty.IsOverlap(line, 1e-6));
    EXPECT_FALSE(line.IsOverlap(empty, 1e-6));
}

}  // namespace
}  // namespace vornalgo
