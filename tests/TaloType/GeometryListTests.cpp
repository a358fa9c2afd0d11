/*
 * Tests a list of geometry items that either owns its items or borrows them, a choice fixed at
 * construction. Measures combine the items, transforms are passed on to each item, and a clone
 * deep-copies owned items but shares borrowed ones. Two small subclasses make hidden behaviour
 * visible: one item type ignores translation, and one list type logs its notifications. The order
 * of operations in the tests matters, since later expectations build on the state left by earlier
 * calls.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "vornalgo/algorithms/TaloType/values/VGeometry2DList.h"
#include "vornalgo/algorithms/TaloType/values/VPoint2DList.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

TVRect2D Box(double left, double bottom, double right, double top) { return TVRect2D(top, left, bottom, right); }

using TPointsList = TVGeometry2DList<TVPoint2DList>;

// The corners run counter-clockwise, which gives a positive area; reversing them gives the same
// square a negative one.
std::unique_ptr<TVPoint2DList> Square(double left, double bottom, double size, bool clockwise = false) {
    auto square = std::make_unique<TVPoint2DList>(
        std::initializer_list<TPoint2D>{{left, bottom}, {left + size, bottom}, {left + size, bottom + size}, {left, bottom + size}});
    if (clockwise) square->Reverse();
    return square;
}

// An item class that keeps its own translation: the list must reach it through the item's interface.
class TAnchoredPoints : public TVPoint2DList {
public:
    using TVPoint2DList::TVPoint2DList;
    // Cloning creates the copy through New, so without this override a cloned item would lose its
    // class and translate again.
    [[nodiscard]] std::unique_ptr<TVPoint2DList> New() const override { return std::make_unique<TAnchoredPoints>(); }
    void Translate(const TPoint2D&) override {}
};

// A descendant that replaces New and records every notification with the count it saw.
class TRecordingList : public TPointsList {
public:
    using TPointsList::TPointsList;
    [[nodiscard]] std::unique_ptr<TPointsList> New(bool ownsObjects) const override {
        return std::make_unique<TRecordingList>(ownsObjects);
    }
    std::vector<std::string> Log;

protected:
    // The action is used as an index, so the names must stay in the order of the enumeration's
    // values. Each entry holds the item's point count and the list's count at the time of the
    // call.
    void Notify(TVPoint2DList& item, TCollectionNotification action) override {
        static const char* const kNames[] = {"added", "extracted", "removed"};
        // The item is still alive here, also a removed one of an owning list.
        Log.push_back(std::string(kNames[action]) + " " + std::to_string(item.Count()) + " of " + std::to_string(Count()));
    }
};

TEST(VGeometry2DList, EmptyList) {
    TRecordingList list(false);
    EXPECT_EQ(list.Area(), 0.0);
    EXPECT_EQ(list.BoundBox(), TVRect2D::InvalidRect);
    list.Translate({1, 1});
    list.RotateBy90();
    list.RoundTo(3);
    const std::unique_ptr<IVGeometry2D> copy = list.Clone();
    ASSERT_EQ(typeid(*copy), typeid(TRecordingList));
    EXPECT_FALSE(static_cast<TRecordingList&>(*copy).OwnsObjects());
    EXPECT_EQ(static_cast<TRecordingList&>(*copy).Count(), 0);
}

TEST(VGeometry2DList, MeasuresSumAndUniteTheItems) {
    TPointsList list;
    list.Add(Square(0, 0, 2));
    list.Add(Square(5, 5, 1, true));
    list.Add(std::make_unique<TVPoint2DList>());  // an empty item: no area, an invalid box
    EXPECT_EQ(list.Area(), 4.0 - 1.0);
    EXPECT_EQ(list.BoundBox(), Box(0, 0, 6, 6));
    // The invalid box of an empty item must not seed the union: with the empty item first, the
    // result is still exactly the square's box.
    TPointsList emptyFirst;
    emptyFirst.Add(std::make_unique<TVPoint2DList>());
    emptyFirst.Add(Square(1, 1, 1));
    EXPECT_EQ(emptyFirst.BoundBox(), Box(1, 1, 2, 2));
}

TEST(VGeometry2DList, TransformsReachEveryItemThroughItsOwnInterface) {
    TPointsList list;
    list.Add(Square(0, 0, 1));
    list.Add(std::make_unique<TAnchoredPoints>(std::initializer_list<TPoint2D>{{3, 3}}));
    list.Translate({10, 0});
    EXPECT_EQ(list[0][0], TPoint2D(10, 0));
    EXPECT_EQ(list[1][0], TPoint2D(3, 3));  // its own Translate did nothing
    list.RotateBy90();
    EXPECT_EQ(list[0][0], TPoint2D(0, 10));
    EXPECT_EQ(list[1][0], TPoint2D(-3, 3));
    // This undoes the quarter turn, back to (10, 0) and (3, 3), and the mirror then negates X. The
    // matrix below moves both items up by 1, because the anchored class replaces only Translate.
    list.RotateBy_90();
    list.YMirror();
    EXPECT_EQ(list[1][0], TPoint2D(-3, 3));
    TMatrix2D matrix;
    matrix.Translate(0, 1);
    list.Transform(matrix);
    EXPECT_EQ(list[0][0], TPoint2D(-10, 1));
    list.Rotate(kPi);
    EXPECT_EQ(list[1][0], TPoint2D(-3, 4).RotateBy(kPi));
    list[0][0] = {1.26, 0};
    list.RoundTo(1);
    EXPECT_EQ(list[0][0], TPoint2D(1.3, 0));
    EXPECT_THROW(list.RoundTo(99), ERangeError);
}

TEST(VGeometry2DList, RoundToChangesNothingWhenAnyItemHasANaNCoordinate) {
    TPointsList list;
    list.Add(std::make_unique<TVPoint2DList>(std::initializer_list<TPoint2D>{{1.26, 0}}));
    list.Add(std::make_unique<TVPoint2DList>(std::initializer_list<TPoint2D>{{2.34, std::numeric_limits<double>::quiet_NaN()}}));
    list.Add(std::make_unique<TVPoint2DList>(std::initializer_list<TPoint2D>{{3.37, 1}}));
    // The bad item sits in the middle on purpose. The first item must keep 1.26 rather than become
    // 1.3, so all coordinates have to be checked before any is written.
    EXPECT_THROW(list.RoundTo(1), EConvertError);
    EXPECT_EQ(list[0][0], TPoint2D(1.26, 0));
    EXPECT_EQ(list[2][0], TPoint2D(3.37, 1));
    list[1][0].Y = 5;
    list.RoundTo(1);
    EXPECT_EQ(list[0][0], TPoint2D(1.3, 0));
    EXPECT_EQ(list[2][0], TPoint2D(3.4, 1));
}

TEST(VGeometry2DList, CloneCopiesOwnedItemsAndSharesBorrowedOnes) {
    auto owning = std::make_unique<TRecordingList>();
    owning->Add(Square(0, 0, 1));
    owning->Add(std::make_unique<TAnchoredPoints>(std::initializer_list<TPoint2D>{{3, 3}}));
    std::unique_ptr<TPointsList> copy = CloneOf<TPointsList>(*owning);
    ASSERT_EQ(typeid(*copy), typeid(TRecordingList));
    ASSERT_EQ(copy->Count(), 2);
    EXPECT_TRUE(copy->OwnsObjects());
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(copy->Item(i), owning->Item(i));
        EXPECT_EQ((*copy)[i].Items(), (*owning)[i].Items());
        EXPECT_EQ(typeid((*copy)[i]), typeid((*owning)[i]));
    }
    // Destroying the source first shows that the copy holds items of its own and not pointers into
    // the source.
    owning.reset();
    EXPECT_EQ(copy->Area(), 1.0);  // intact after the source is gone

    TPointsList borrowing(false);
    // Added in reverse order, so that the clone has to keep the order of this list and the very
    // same item pointers.
    borrowing.Add((*copy)[1]);
    borrowing.Add((*copy)[0]);
    const std::unique_ptr<IVGeometry2D> shared = borrowing.Clone();
    auto& sharedList = dynamic_cast<TPointsList&>(*shared);
    EXPECT_EQ(typeid(sharedList), typeid(TPointsList));  // no New of its own: the plain list
    EXPECT_FALSE(sharedList.OwnsObjects());
    EXPECT_EQ(sharedList.Item(0), copy->Item(1));
    EXPECT_EQ(sharedList.Item(1), copy->Item(0));
    EXPECT_EQ(QueryInterface(sharedList, kIVGeometry2DIID), shared.get());
}

TEST(VGeometry2DList, EveryChangeOfMembershipIsNotified) {
    TRecordingList list;
    list.Add(Square(0, 0, 1));                                   // 4 points
    list.Insert(0, std::make_unique<TVPoint2DList>());           // 0 points
    list.SetItem(1, std::make_unique<TVPoint2DList>(std::initializer_list<TPoint2D>{{1, 1}}));
    std::unique_ptr<TVPoint2DList> taken = list.Extract(0);
    list.Add(Square(2, 2, 1));
    // Sorting and exchanging only move items and log nothing. The sort puts the 4-point square
    // first and the exchange puts it back at index 1, so the following Delete removes the square.
    list.Sort([](const TVPoint2DList& a, const TVPoint2DList& b) { return a.Count() > b.Count(); });
    list.Exchange(0, 1);
    list.Delete(1);
    list.Add(Square(5, 5, 1));
    list.Clear();
    // The counts show when the notification comes: after the change for adding, extracting and
    // deleting. Replacing an item logs a removal and an addition with the count unchanged at 2,
    // and Clear reports its items in order with the count already 0.
    const std::vector<std::string> expected = {
        "added 4 of 1",   "added 0 of 2",   "removed 4 of 2", "added 1 of 2",     "extracted 0 of 1", "added 4 of 2",
        "removed 4 of 1", "added 4 of 2",   "removed 1 of 0", "removed 4 of 0",
    };
    EXPECT_EQ(list.Log, expected);
    EXPECT_EQ(taken->Count(), 0);

    TRecordingList borrowing(false);
    TVPoint2DList a({{0, 0}}), b({{1, 1}, {2, 2}});
    borrowing.Add(a);
    borrowing.SetItem(0, b);
    borrowing.Insert(0, a);
    borrowing.Delete(1);
    EXPECT_EQ(borrowing.Log, (std::vector<std::string>{"added 1 of 1", "removed 1 of 1", "added 2 of 1", "added 1 of 2",
                                                       "removed 2 of 1"}));
    EXPECT_EQ(b.Count(), 2);  // a borrowed item is never freed
}

TEST(VGeometry2DList, OwnershipIsVisibleInTheSignature) {
    TPointsList owning;
    TPointsList borrowing(false);
    TVPoint2DList item;
    EXPECT_THROW(owning.Add(item), EAssertionFailed);
    EXPECT_THROW(borrowing.Add(Square(0, 0, 1)), EAssertionFailed);
    // The list is empty, so index 0 is out of range too, yet the expected error is the one about
    // ownership.
    EXPECT_THROW((void)borrowing.Extract(0), EAssertionFailed);
    owning.Add(Square(0, 0, 1));
    EXPECT_THROW(owning.SetItem(3, Square(0, 0, 2)), ERangeError);
    EXPECT_THROW(owning.Delete(-1), ERangeError);
    // The refused calls must leave the list as it was: one item with area 1, not the square of
    // area 4 offered for index 3.
    EXPECT_EQ(owning.Count(), 1);
    EXPECT_EQ(owning.Area(), 1.0);
}

}  // namespace
}  // namespace vornalgo
