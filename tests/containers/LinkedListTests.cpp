/*
 * Exercises a doubly linked list whose callers hold references and pointers to its nodes. The
 * fixed cases cover building from an index range, insertion, removal at the ends, and the handover
 * of a removed node to the caller. Nodes that do not belong to the list must be refused without
 * changing it. A long random run compares the list with std::list, and most cases finish in Walk,
 * which checks the links in both directions.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <random>
#include <vector>

#include "vornalgo/containers/LinkedList.h"

namespace vornalgo {
namespace {

using TIntList = TLinkedList<int>;

// The payloads head to tail, checked against the walk tail to head and against Count.
std::vector<int> Walk(const TIntList& list) {
    // The checks here are EXPECT and not ASSERT because a fatal assertion returns without a value,
    // which a function returning a vector cannot do.
    std::vector<int> forward;
    for (auto* node = list.Head(); node != nullptr; node = node->Next()) forward.push_back(node->Data());
    std::vector<int> backward;
    for (auto* node = list.Tail(); node != nullptr; node = node->Prev()) backward.insert(backward.begin(), node->Data());
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(static_cast<int>(forward.size()), list.Count());
    EXPECT_EQ(list.Empty(), forward.empty());
    return forward;
}

// The range is half open: 2 to 5 takes indexes 2, 3 and 4. A start beyond the end gives an empty
// list, but an index outside the six items throws.
TEST(LinkedList, BuildsFromARangeOfAList) {
    const TList<int> items{10, 11, 12, 13, 14, 15};
    EXPECT_EQ(Walk(TIntList(items, 2, 5)), (std::vector<int>{12, 13, 14}));
    EXPECT_EQ(Walk(TIntList(items, 5, 2)), std::vector<int>{});
    EXPECT_EQ(Walk(TIntList(items)), (std::vector<int>{10, 11, 12, 13, 14, 15}));
    EXPECT_THROW(TIntList(items, 4, 8), ERangeError);
    EXPECT_THROW(TIntList(items, -1, 2), ERangeError);
}

TEST(LinkedList, AddsAtBothEndsAndAfterANode) {
    TIntList list;
    auto& middle = list.AddToTail(2);
    list.AddToHead(1);
    // Inserting after the current tail must move the tail to the new node; the later insertion of
    // 25 after the same node must leave it alone.
    auto& last = list.InsertAfter(middle, 3);
    EXPECT_EQ(list.Tail(), &last);
    list.InsertAfter(middle, 25);
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 25, 3}));
    EXPECT_EQ(list.GetHeadData(), 1);
    EXPECT_EQ(list.GetTailData(), 3);
}

struct TVertex {
    double X = 0.0;
    double Bulge = 0.0;
};

TEST(LinkedList, RemovesHeadAndTail) {
    TIntList one;
    one.AddToTail(7);
    // Removing the only node has to clear both ends. After that, removal and the data getters
    // return a zero payload instead of failing.
    EXPECT_EQ(one.RemoveHead(), 7);
    EXPECT_EQ(one.Head(), nullptr);
    EXPECT_EQ(one.Tail(), nullptr);
    EXPECT_EQ(one.RemoveTail(), 0);
    EXPECT_EQ(one.GetHeadData(), 0);

    TLinkedList<TVertex> empty;
    const TVertex zero = empty.RemoveHead();
    EXPECT_EQ(zero.X, 0.0);
    EXPECT_EQ(zero.Bulge, 0.0);
    EXPECT_EQ(empty.Count(), 0);
}

TEST(LinkedList, RemoveFreesTheNodeOrHandsItOver) {
    TIntList list(TList<int>{1, 2, 3, 4});
    // With false the caller receives ownership of the node, already unlinked; with true the node
    // is freed and the result is null.
    std::unique_ptr<TIntList::TNode> tail = list.Remove(list.Tail(), false);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->Data(), 4);
    EXPECT_EQ(tail->Prev(), nullptr);
    EXPECT_EQ(list.GetTailData(), 3);
    // The list is 1, 2, 3 by now, so this takes out the middle node and its neighbours must be
    // joined to each other.
    EXPECT_EQ(list.Remove(list.Head()->Next(), true), nullptr);
    EXPECT_EQ(list.Remove(nullptr, true), nullptr);
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 3}));
}

TEST(LinkedList, RefusesNodesOfOtherListsAndRemovedNodes) {
    TIntList list(TList<int>{1, 2, 3});
    TIntList other(TList<int>{7, 8, 9});
    TIntList::TNode* foreign = other.Head()->Next();
    // Caught by hand because the message text is compared as well as the type.
    try {
        (void)list.Remove(foreign, true);
        ADD_FAILURE() << "a node of another list was removed";
    } catch (const ELinkedList& failure) {
        EXPECT_STREQ(failure.what(), "[Error] TLinkedList<T>.Remove: 节点数据不匹配");
    }
    EXPECT_THROW(list.InsertAfter(*foreign, 5), ELinkedList);

    // The removed node stays alive in this pointer, so the list is handed a valid address that it
    // no longer owns. Remove must refuse before freeing anything, or the node would be deleted
    // twice.
    std::unique_ptr<TIntList::TNode> removed = list.Remove(list.Head()->Next(), false);
    EXPECT_THROW((void)list.Remove(removed.get(), true), ELinkedList);
    EXPECT_THROW(list.InsertAfter(*removed, 5), ELinkedList);
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(Walk(other), (std::vector<int>{7, 8, 9}));
}

// Random additions and removals against std::list.
TEST(LinkedList, AgreesWithStdListOnRandomOperations) {
    std::mt19937 random(3);
    TIntList list;
    std::list<int> model;
    // These pointers are kept through thousands of changes, so a node's address must stay valid
    // until that node itself is removed.
    std::vector<TIntList::TNode*> nodes;  // in list order, as the model
    for (int step = 0; step < 3000; ++step) {
        const int value = static_cast<int>(random() % 1000);
        // 0 adds at the head, 1 at the tail, 2 inserts after a random node, and 3 and 4 remove
        // one. Additions outnumber removals three to two, so the list tends to grow.
        const unsigned choice = random() % 5;
        if (choice == 0) {
            nodes.insert(nodes.begin(), &list.AddToHead(value));
            model.push_front(value);
        } else if (choice == 1) {
            nodes.push_back(&list.AddToTail(value));
            model.push_back(value);
        } else if (nodes.empty()) {
            continue;
        } else {
            const std::size_t at = random() % nodes.size();
            auto modelAt = std::next(model.begin(), static_cast<std::ptrdiff_t>(at));
            if (choice == 2) {
                nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(at) + 1, &list.InsertAfter(*nodes[at], value));
                // std::list inserts before the given position, hence the step to the next one to
                // match InsertAfter.
                model.insert(std::next(modelAt), value);
            } else {
                (void)list.Remove(nodes[at], true);
                // The pointer dangles once its node is freed, so it must leave the vector before a
                // later step can pick it.
                nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(at));
                model.erase(modelAt);
            }
        }
    }
    EXPECT_EQ(Walk(list), std::vector<int>(model.begin(), model.end()));
}

}  // namespace
}  // namespace vornalgo
