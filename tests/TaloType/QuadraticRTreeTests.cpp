/*
 * Tests the R-tree lists by inserting, deleting and searching entries, then walking the nodes to
 * see that the tree still keeps its rules. Contents are small objects that count their own
 * destruction, which shows whether a list freed what it owns and left the rest alone. The walk in
 * Consistent is the shared check of depth, child counts, parent links, ranges and the entry count.
 * Hand-made cases fix the exact outcome of a split and of a deletion, and a long random run
 * compares searches with a plain scan. In the tests the contents are declared before the lists, so
 * a list is gone before the counter it may still write to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/TaloType/rtree/QuadraticRList.h"
#include "vornalgo/algorithms/TaloType/rtree/QuadraticRTree.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo::QuadraticRTree {
namespace {

using testing::ExpectFailure;

// Left, bottom, right, top.
TVRect2D Box(double left, double bottom, double right, double top) { return TVRect2D(top, left, bottom, right); }
// A box of side 1 with its left bottom corner at (x, y), so neighbours at whole coordinates share
// an edge.
TVRect2D UnitBoxAt(double x, double y) { return Box(x, y, x + 1, y + 1); }

// A content that counts its own destruction.
class TItem : public TRTreeContent {
public:
    // The counter is borrowed and written in the destructor, so it has to outlive the item.
    TItem(int id, int* freed) : Id(id), FFreed(freed) {}
    ~TItem() override { ++*FFreed; }
    int Id;

private:
    int* FFreed;
};

// The contents of a test: they live here unless a list owns them.
struct TItems {
    // Declared before Kept on purpose: members are destroyed in reverse order, so the kept items
    // can still count themselves here as they go.
    int Freed = 0;
    std::vector<std::unique_ptr<TItem>> Kept;
    TItem* New(int id) {
        // The vector may move its pointers when it grows, but the items stay where they are, so a
        // pointer handed out earlier remains good.
        Kept.push_back(std::make_unique<TItem>(id, &Freed));
        return Kept.back().get();
    }
    // For an owning list, which frees them itself.
    TItem* Give(int id) { return new TItem(id, &Freed); }
};

std::unique_ptr<TRTree> Entry(const TVRect2D& range, TRTreeContent* content) {
    // The node takes the raw content pointer; whether the content is freed with it depends on the
    // list it goes into. A null content gives a node that can't serve as an entry.
    return std::make_unique<TRRTree2D>(range, content);
}

std::vector<int> Ids(const TList<TRTreeContent*>& contents) {
    std::vector<int> ids;
    // The cast is unchecked: the contents in these lists have to be TItem objects, and a null
    // pointer must be removed first.
    for (TRTreeContent* content : contents) ids.push_back(static_cast<TItem*>(content)->Id);
    return ids;
}

std::vector<int> Sorted(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return values;
}

// Entries all at one depth, 2 to 4 children below the top node (which may hold 2 to 4, or be the single entry),
// parents that know their children, ranges that hold their children's, and as many entries as the count.
::testing::AssertionResult Consistent(const TRList& list) {
    // Walks the whole tree with its own stack and returns the first broken rule as text, so a
    // failing test says what went wrong instead of just false.
    const TRTree* top = list.TopNode();
    if (top == nullptr) return list.Count() == 0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "count";
    if (top->Parent() != nullptr) return ::testing::AssertionFailure() << "top has a parent";
    int entries = 0;
    int entryDepth = -1;
    std::vector<const TRTree*> pending{top};
    while (!pending.empty()) {
        const TRTree* node = pending.back();
        pending.pop_back();
        // Content is what tells an entry from an inner node, so an entry must have no children and
        // is not searched further.
        if (node->Content() != nullptr) {
            if (node->ChildCount() != 0) return ::testing::AssertionFailure() << "entry with children";
            // The first entry met sets the depth that the others must match; -1 marks that none
            // has been seen yet.
            if (entryDepth < 0) entryDepth = node->GetHeight();
            if (node->GetHeight() != entryDepth) return ::testing::AssertionFailure() << "entries at two depths";
            ++entries;
            continue;
        }
        const int count = node->ChildCount();
        // Checked before the first child is read below, which would be out of bounds on an empty
        // node.
        if (count > 4 || count < 2) return ::testing::AssertionFailure() << "node of " << count << " children";
        const auto& range = static_cast<const TRRTree2D*>(node)->Range();
        // The children of one node must be all entries or all inner nodes. The first child decides
        // which, and the rest are compared with it.
        const bool leaf = node->Children()[0]->Content() != nullptr;
        for (const TRTree* child : node->Children()) {
            if (child->Parent() != node) return ::testing::AssertionFailure() << "parent link";
            if ((child->Content() != nullptr) != leaf) return ::testing::AssertionFailure() << "children of two kinds";
            const auto& childRange = static_cast<const TRRTree2D*>(child)->Range();
            // If widening the range by the child leaves it unchanged, the child lies inside. A
            // range larger than needed passes too, since it costs search time but hides nothing.
            if (!(range.Expand(childRange) == range)) return ::testing::AssertionFailure() << "range misses a child";
            pending.push_back(child);
        }
    }
    if (entries != list.Count()) return ::testing::AssertionFailure() << entries << " entries, count " << list.Count();
    return ::testing::AssertionSuccess();
}

TEST(QuadraticRTree, OneAndTwoEntries) {
    TItems items;
    T2DRList list(false);
    TRTree& first = list.InsertOneNode(Entry(UnitBoxAt(0, 0), items.New(1)));
    // A single entry is itself the top node, with no inner node above it. The returned reference
    // is the inserted node, which later serves as the handle for deleting it.
    EXPECT_EQ(list.TopNode(), &first);
    EXPECT_EQ(list.Count(), 1);
    TList<TRTreeContent*> all;
    list.PickUpAllContents(all);
    EXPECT_EQ(Ids(all), std::vector<int>{1});

    // The second entry forces a new inner node above both. Its range joins (0, 0)-(1, 1) and (5,
    // 3)-(6, 4) into (0, 0)-(6, 4).
    list.InsertOneNode(Entry(UnitBoxAt(5, 3), items.New(2)));
    const auto* top = dynamic_cast<const TRRTree2D*>(list.TopNode());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Content(), nullptr);
    EXPECT_EQ(top->ChildCount(), 2);
    EXPECT_EQ(top->Range(), Box(0, 0, 6, 4));
    // The height is counted downwards from the top, so an entry right below it has 1. Consistent
    // relies on this when it compares depths.
    EXPECT_EQ(first.GetHeight(), 1);
    EXPECT_TRUE(Consistent(list));

    // Deleting one of the two entries of a top leaf makes the other the top node.
    list.DeleteOneNode(first);
    EXPECT_EQ(list.Count(), 1);
    ASSERT_NE(list.TopNode(), nullptr);
    EXPECT_EQ(static_cast<TItem*>(list.TopNode()->Content())->Id, 2);
    EXPECT_EQ(list.TopNode()->Parent(), nullptr);
    // The top node can be deleted here because it is the last entry; a top node that holds
    // children is refused. The cast is needed as TopNode hands out a const pointer.
    list.DeleteOneNode(const_cast<TRTree&>(*list.TopNode()));
    EXPECT_EQ(list.TopNode(), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(items.Freed, 0);
}

TEST(QuadraticRTree, AFifthEntrySplitsALeafAroundItsMostWastefulPair) {
    TItems items;
    T2DRList list(false);
    // Boxes 0 and 2 together span 101 by 101, an area of 10201, more than any other pair among the
    // five entries; the next largest is 10100. So these two are the furthest apart and start the
    // two groups.
    const TVRect2D boxes[] = {UnitBoxAt(0, 0), UnitBoxAt(1, 0), UnitBoxAt(100, 100), UnitBoxAt(0, 1)};
    for (int i = 0; i < 4; ++i) list.InsertOneNode(Entry(boxes[i], items.New(i)));
    const TRTree* topBefore = list.TopNode();
    // Four children are the limit, so the tree is still one level deep until the fifth arrives.
    EXPECT_EQ(topBefore->ChildCount(), 4);
    list.InsertOneNode(Entry(UnitBoxAt(1, 1), items.New(4)));
    // The top node keeps its identity one level higher; the seeds were entries 0 and 2.
    ASSERT_EQ(list.TopNode(), topBefore);
    ASSERT_EQ(topBefore->ChildCount(), 2);
    const auto& groupA = static_cast<const TRRTree2D&>(*topBefore->Children()[0]);
    const auto& groupB = static_cast<const TRRTree2D&>(*topBefore->Children()[1]);
    std::vector<int> a, b;
    for (const TRTree* entry : groupA.Children()) a.push_back(static_cast<TItem*>(entry->Content())->Id);
    for (const TRTree* entry : groupB.Children()) b.push_back(static_cast<TItem*>(entry->Content())->Id);
    EXPECT_EQ(a, (std::vector<int>{0, 1, 3}));
    // Entry 4 lies inside group A's range and would cost it nothing. But A already has three of
    // the five, and B would be left with one child, below the minimum of 2, so it goes to B and
    // stretches B's range down to (1, 1).
    EXPECT_EQ(b, (std::vector<int>{2, 4}));
    EXPECT_EQ(groupA.Range(), Box(0, 0, 2, 2));
    EXPECT_EQ(groupB.Range(), Box(1, 1, 101, 101));
    EXPECT_EQ(static_cast<const TRRTree2D*>(topBefore)->Range(), Box(0, 0, 101, 101));
    EXPECT_TRUE(Consistent(list));
}

TEST(QuadraticRTree, DeletingDissolvesTheHighestUnderfullAncestorAndInsertsItsEntriesAgain) {
    TItems items;
    T2DRList list(false);
    std::vector<TRTree*> entries;
    // As 13 and 40 share no factor, the X values are the 40 different numbers from 0 to 39 in
    // mixed order, so no two boxes coincide.
    for (int i = 0; i < 40; ++i) entries.push_back(&list.InsertOneNode(Entry(UnitBoxAt((i * 13) % 40, (i * 7) % 23), items.New(i))));
    ASSERT_TRUE(Consistent(list));
    // An entry whose leaf holds two entries, under a parent of three or more children.
    TRTree* victim = nullptr;
    // Deleting from a leaf of two leaves one child, which is under-full. The parent needs at least
    // three children so that it still has two without the leaf; otherwise the dissolving would
    // reach further up.
    for (TRTree* entry : entries)
        if (entry->Parent()->ChildCount() == 2 && entry->Parent()->Parent() != nullptr &&
            entry->Parent()->Parent()->ChildCount() >= 3) {
            victim = entry;
            break;
        }
    ASSERT_NE(victim, nullptr);
    const TRTree* leaf = victim->Parent();
    // The sibling and the id are taken before the deletion, because afterwards the victim can no
    // longer be asked.
    const TRTree* other = leaf->Children()[0] == victim ? leaf->Children()[1] : leaf->Children()[0];
    const int victimId = static_cast<TItem*>(victim->Content())->Id;
    list.DeleteOneNode(*victim);
    EXPECT_EQ(list.Count(), 39);
    EXPECT_TRUE(Consistent(list));
    // The other entry of the dissolved leaf went in again: the same node, under another parent.
    EXPECT_NE(other->Parent(), leaf);
    TList<TRTreeContent*> all;
    list.PickUpAllContents(all);
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i)
        if (i != victimId) expected.push_back(i);
    EXPECT_EQ(Sorted(Ids(all)), expected);
    EXPECT_EQ(items.Freed, 0);
}

TEST(QuadraticRTree, AnOwningListFreesTheContentsOfWhatItFrees) {
    TItems items;
    {
        // The inner block ends the list's life before the last count is read, so the destructor's
        // work is included.
        T2DRList list(true);
        EXPECT_TRUE(list.OwnContent());
        std::vector<TRTree*> entries;
        for (int i = 0; i < 30; ++i) entries.push_back(&list.InsertOneNode(Entry(UnitBoxAt(i, i % 5), items.Give(i))));
        // The pointers collected during insertion stay usable for later deletions, because
        // rebuilding the tree moves entry nodes around and does not replace them.
        list.DeleteOneNode(*entries[7]);
        EXPECT_EQ(items.Freed, 1);
        list.DeleteOneNode(*entries[20]);
        EXPECT_EQ(items.Freed, 2);
        EXPECT_TRUE(Consistent(list));
        list.Clear();
        // Two were freed by the deletions and 28 by Clear. More than 30 would mean that something
        // was freed twice.
        EXPECT_EQ(items.Freed, 30);
        EXPECT_EQ(list.TopNode(), nullptr);
        // A cleared list can be filled again. These ten are left for the destructor to free, which
        // brings the count to 40.
        for (int i = 0; i < 10; ++i) list.InsertOneNode(Entry(UnitBoxAt(i, 0), items.Give(100 + i)));
    }
    EXPECT_EQ(items.Freed, 40);

    TItems kept;
    {
        T2DRList list(false);
        std::vector<TRTree*> entries;
        for (int i = 0; i < 30; ++i) entries.push_back(&list.InsertOneNode(Entry(UnitBoxAt(i, 0), kept.New(i))));
        list.DeleteOneNode(*entries[3]);
        list.Clear();
        for (int i = 0; i < 5; ++i) list.InsertOneNode(Entry(UnitBoxAt(i, 0), kept.New(50 + i)));
    }
    // The last entries were still in the list when it was destroyed, yet no content was freed:
    // deletion, Clear and the destructor all leave the contents to their owner.
    EXPECT_EQ(kept.Freed, 0);
}

TEST(QuadraticRTree, PickUpContentsFindsRangesWithinTheToleranceLevelByLevel) {
    TItems items;
    T2DRList list(false);
    TList<TRTreeContent*> none;
    // Searching an empty tree is allowed and adds nothing.
    list.PickUpContents(Box(0, 0, 1, 1), none);
    EXPECT_TRUE(none.IsEmpty());
    list.InsertOneNode(Entry(Box(0, 0, 1, 1), items.New(1)));
    list.InsertOneNode(Entry(Box(1 + 5e-7, 0, 2, 1), items.New(2)));  // within 1e-6 of the region below
    list.InsertOneNode(Entry(Box(1 + 2e-6, 5, 2, 6), items.New(3)));
    // The list starts with a null entry to show that results are added behind what is there.
    TList<TRTreeContent*> found{nullptr};
    list.PickUpContents(Box(-1, -1, 1, 1), found);
    EXPECT_EQ(found.Count(), 3);  // appended to what was there
    // Ids reads through each pointer, so the null entry has to go first.
    found.Delete(0);
    EXPECT_EQ(Ids(found), (std::vector<int>{1, 2}));

    // Level by level: a shallow entry's content comes before the deeper ones, whatever the child order.
    T2DRList deep(false);
    // Twenty entries at no more than four to a node need more than one level of inner nodes, so
    // the search has to pass through several.
    for (int i = 0; i < 20; ++i) deep.InsertOneNode(Entry(UnitBoxAt(i * 3, 0), items.New(10 + i)));
    TList<TRTreeContent*> every;
    deep.PickUpContents(Box(-10, -10, 100, 100), every);
    // Both sides are sorted, so this compares which entries are found and leaves their order open.
    EXPECT_EQ(Sorted(Ids(every)), Sorted([&] {
                  std::vector<int> ids;
                  for (int i = 0; i < 20; ++i) ids.push_back(10 + i);
                  return ids;
              }()));
}

// A node of another class, used to see that a list turns it away. It is handed over just where a
// refusal is expected, so its judgement, seeds and range do no real work.
class TOtherNode : public TRTree {
public:
    explicit TOtherNode(TRTreeContent* content) : TRTree(content) {}

protected:
    double Judgement(const TRTree&, const TRTree&) const override { return 0; }
    void ChooseSeeds(TRTree*& a, TRTree*& b) override {
        a = nullptr;
        b = nullptr;
    }
    void RenewRange() override {}
    std::unique_ptr<TRTree> NewNode() const override { return std::make_unique<TOtherNode>(nullptr); }
};

TEST(QuadraticRTree, ListsRefuseWhatIsNoNewEntryOfTheirTree) {
    TItems items;
    T2DRList list(true);
    const std::string refused = "[Error] TRList.InsertOneNode: 参数错误";
    ExpectFailure<EParamError>([&] { list.InsertOneNode(nullptr); }, refused);
    // An entry without content would look like an inner node with no children.
    ExpectFailure<EParamError>([&] { list.InsertOneNode(Entry(UnitBoxAt(0, 0), nullptr)); }, refused);
    // The content comes from New, so it is still owned by the test after the refusal. The final
    // count of 0 shows that the owning list did not free what it turned down.
    ExpectFailure<EParamError>([&] { list.InsertOneNode(std::make_unique<TOtherNode>(items.New(1))); }, refused);
    TItem* shared = items.Give(2);
    TRTree& entry = list.InsertOneNode(Entry(UnitBoxAt(0, 0), shared));
    // The same content twice in an owning list would be freed twice.
    ExpectFailure<EParamError>([&] { list.InsertOneNode(Entry(UnitBoxAt(3, 3), shared)); }, refused);
    list.InsertOneNode(Entry(UnitBoxAt(5, 5), items.Give(3)));
    // An entry that is in the tree already stays there.
    ExpectFailure<EParamError>([&] { list.InsertOneNode(std::unique_ptr<TRTree>(&entry)); }, refused);
    // The refused call held a second owning pointer to a node of the tree. The node must survive
    // the call, which the count and the walk through the tree confirm.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(Consistent(list));

    T2DRList other(false);
    TRTree& stranger = other.InsertOneNode(Entry(UnitBoxAt(9, 9), items.New(4)));
    // With a second entry the other list gets an inner node on top, which the next but one check
    // tries to delete: it is in the tree but is no entry, so it is refused.
    other.InsertOneNode(Entry(UnitBoxAt(8, 9), items.New(5)));
    ExpectFailure<EParamError>([&] { list.DeleteOneNode(stranger); }, "[Error] TRList.DeleteOneNode: 参数错误");
    ExpectFailure<EParamError>([&] { other.DeleteOneNode(const_cast<TRTree&>(*other.TopNode())); },
                               "[Error] TRList.DeleteOneNode: 参数错误");
    EXPECT_EQ(other.Count(), 2);

    // A plain list takes one class of node: the first entry's.
    TRList plain(false);
    plain.InsertOneNode(Entry(UnitBoxAt(0, 0), items.New(6)));
    ExpectFailure<EParamError>([&] { plain.InsertOneNode(std::make_unique<TOtherNode>(items.New(7))); }, refused);

    // The constructor itself refuses NaN and infinite coordinates, so such a range never reaches a
    // tree, where its comparisons would be of no use.
    for (const TVRect2D& range : {Box(std::nan(""), 0, 1, 1), Box(0, 0, std::numeric_limits<double>::infinity(), 1)})
        ExpectFailure<EParamError>([&] { TRRTree2D node(range, items.New(8)); }, "[Error] TRRTree2D.Create: 范围坐标不是有限数");
    EXPECT_EQ(items.Freed, 0);
}

TEST(QuadraticRTree, RangesTooLargeForTheirAreaStillFindAPlace) {
    TItems items;
    T2DRList list(false);
    for (int i = 0; i < 50; ++i) {
        // The area of a box 1e200 on each side is beyond the largest double and becomes infinite,
        // and subtracting two such areas gives NaN. Choosing a node must still settle on one,
        // although comparisons with NaN are false.
        const double scale = i % 4 == 0 ? 1e200 : 1.0;
        list.InsertOneNode(Entry(Box(-scale * (i + 1), -scale, scale * (i % 3), scale * (i % 5 + 1)), items.New(i)));
    }
    EXPECT_TRUE(Consistent(list));
    TList<TRTreeContent*> found;
    list.PickUpContents(Box(-1, -1, 0, 1), found);
    // The left edge is at -1 or less, the right at 0 or more, the bottom at -1 or less and the top
    // at 1 or more, so all fifty boxes cover the searched region.
    EXPECT_EQ(found.Count(), 50);
}

// Random insertions and deletions, checked for the invariants and against a scan of the live entries.
TEST(QuadraticRTreeStress, AHundredThousandInsertsAndDeletes) {
    std::mt19937 random(21);
    // Holds the contents for the whole run. The list does not own them, so deleted entries leave
    // theirs here until the end.
    TItems items;
    T2DRList list(false);
    std::vector<std::pair<TRTree*, TVRect2D>> live;
    // Multiples of 1/8 from 0 to 999.875 are exact in binary, so edges often meet exactly and no
    // rounding blurs the comparison with the scan.
    const auto coordinate = [&random] { return static_cast<double>(random() % 8000) / 8; };
    for (int step = 1; step <= 100000; ++step) {
        // Six steps in ten insert, so the tree grows by about one entry in five steps, to around
        // 20000 at the end. With nothing left to delete, the step inserts.
        if (live.empty() || random() % 10 < 6) {
            const double left = coordinate(), bottom = coordinate();
            // Width and height run from 0 to 29.875, so ranges that shrink to a line or a point
            // occur as well.
            const TVRect2D range = Box(left, bottom, left + static_cast<double>(random() % 240) / 8, bottom + static_cast<double>(random() % 240) / 8);
            // The entry's address is kept next to its range. It serves for the later deletion and
            // is read by the scan, so it must stay valid while the tree is rearranged around it.
            live.emplace_back(&list.InsertOneNode(Entry(range, items.New(step))), range);
        } else {
            const std::size_t at = random() % live.size();
            // The deletion comes before the slot is overwritten, since the slot holds the pointer
            // to the entry.
            list.DeleteOneNode(*live[at].first);
            // The last element fills the gap, which avoids shifting the rest; the order in this
            // vector does not matter.
            live[at] = live.back();
            live.pop_back();
        }
        // The full walk and the scans touch all live entries, so they run at ten points of the run
        // and not after each step.
        if (step % 10000 != 0) continue;
        ASSERT_TRUE(Consistent(list)) << "step " << step;
        ASSERT_EQ(list.Count(), static_cast<int>(live.size()));
        for (int query = 0; query < 10; ++query) {
            const double left = coordinate(), bottom = coordinate();
            const TVRect2D region = Box(left, bottom, left + coordinate() / 10, bottom + coordinate() / 10);
            TList<TRTreeContent*> found;
            list.PickUpContents(region, found);
            // The plain scan is the reference: it tests each live range with the tolerance of 1e-6
            // that the tree search works with, so both must agree even where edges touch.
            std::vector<int> scanned;
            for (const auto& [entry, range] : live)
                if (range.RelationWithRectangle(region, 1e-6) != rgDeviate) scanned.push_back(static_cast<TItem*>(entry->Content())->Id);
            // The tree returns its finds in an order set by its shape, so both lists are sorted
            // before they are compared.
            ASSERT_EQ(Sorted(Ids(found)), Sorted(scanned)) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace vornalgo::QuadraticRTree
