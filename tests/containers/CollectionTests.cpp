/*
 * Checks a hash set that iterates in insertion order, so the expectations compare whole element
 * sequences and not just membership. Small fixed cases pin the return values, equality, empty
 * operands and a set combined with itself. A randomized case then replays each algebra operation
 * on plain vectors, both in the form that returns a new set and in the form that changes its
 * receiver. The last case shows what counts as a duplicate for records and for shared pointers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "vornalgo/containers/Collection.h"

namespace vornalgo {
namespace {

using TIntSet = TCollection<int>;

// Copies in iteration order, so a comparison with a vector fails on a wrong order as well as on a
// wrong element.
std::vector<int> Elements(const TIntSet& set) { return std::vector<int>(set.begin(), set.end()); }

TEST(Collection, AddReportsWhetherTheValueWasNew) {
    TIntSet set;
    EXPECT_TRUE(set.Add(4));
    EXPECT_FALSE(set.Add(4));
    EXPECT_EQ(set.Count(), 1);
    set.Remove(9);  // absent: no error
    set.Remove(4);
    EXPECT_TRUE(set.IsEmpty());
}

// Equals takes a pointer and accepts null as simply unequal. {1, 2} differs from a in count, while
// {1, 2, 4} has the same count, so a comparison of sizes alone would not pass.
TEST(Collection, EqualsIgnoresOrderAndRejectsOtherSets) {
    const TIntSet a{1, 2, 3};
    const TIntSet b{3, 1, 2};
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_FALSE(a.Equals(std::make_unique<TIntSet>(TIntSet{1, 2}).get()));
    EXPECT_FALSE(a == (TIntSet{1, 2, 4}));
}

TEST(Collection, AlgebraWithEmptySetsAndWithItself) {
    TIntSet set{1, 2, 3};
    const TIntSet empty;
    set.Difference(empty);
    EXPECT_EQ(Elements(set), (std::vector<int>{1, 2, 3}));
    // With the set as its own argument, the operation reads the container it is changing, so it
    // must neither lose elements nor run on iterators its own insertions invalidated.
    set.Union(set);
    set.Intersection(set);
    // The flag asks for the old elements to be dropped first; done naively on itself, that would
    // empty the source before it is copied.
    set.CopyFrom(set, true);
    EXPECT_EQ(Elements(set), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(set.ExclusiveOrTo(set)->Count(), 0);

    TIntSet copy(set);
    copy.Intersection(empty);
    EXPECT_TRUE(copy.IsEmpty());
    copy = set;
    copy.Difference(copy);
    EXPECT_TRUE(copy.IsEmpty());
    copy = set;
    copy.ExclusiveOr(copy);
    EXPECT_TRUE(copy.IsEmpty());
}

// The two exclusive-or forms agree on the elements but not on their order. For {1, 2} and {2, 3}
// the new set lists what only the argument holds first, giving {3, 1}, whereas the in-place form
// keeps the receiver's survivors in front, giving {1, 3}.
TEST(Collection, ExclusiveOrAndCopyFrom) {
    const TIntSet a{1, 2};
    const TIntSet b{2, 3};
    EXPECT_EQ(Elements(*a.ExclusiveOrTo(b)), (std::vector<int>{3, 1}));
    EXPECT_EQ(Elements(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(Elements(b), (std::vector<int>{2, 3}));
    TIntSet inPlace = a;
    inPlace.ExclusiveOr(b);
    EXPECT_EQ(Elements(inPlace), (std::vector<int>{1, 3}));

    TIntSet target{7, 1};
    // Without clearing, the target keeps its order and gains only what it lacks: 1 is already
    // there, so just 2 is appended to {7, 1}.
    target.CopyFrom(a, false);
    EXPECT_EQ(Elements(target), (std::vector<int>{7, 1, 2}));
    target.CopyFrom(b, true);
    EXPECT_EQ(Elements(target), (std::vector<int>{2, 3}));
    auto clone = target.Clone();
    clone->Add(9);
    EXPECT_EQ(target.Count(), 2);
}

// Every operation, in place and as a new set, against a plain-vector model of an insertion-ordered set.
TEST(Collection, SetAlgebraAgreesWithAModelOnRandomSets) {
    // The fixed seed makes each run draw the same sets, so a failing round can be repeated.
    std::mt19937 random(99);
    // Draws up to 39 values from 0 to 49 and skips repeats, so the vector is a valid set in
    // insertion order, may be empty, and often overlaps a second draw.
    auto randomElements = [&random] {
        std::vector<int> values;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            const int value = static_cast<int>(random() % 50);
            if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
        }
        return values;
    };
    auto contains = [](const std::vector<int>& values, int value) {
        return std::find(values.begin(), values.end(), value) != values.end();
    };
    // Keeps the values whose presence in other equals the flag, in their original order: true
    // models intersection, false models difference.
    auto filtered = [&](const std::vector<int>& values, const std::vector<int>& other, bool present) {
        std::vector<int> kept;
        for (int value : values)
            if (contains(other, value) == present) kept.push_back(value);
        return kept;
    };
    for (int round = 0; round < 300; ++round) {
        const std::vector<int> left = randomElements();
        const std::vector<int> right = randomElements();
        const TIntSet a(left);
        const TIntSet b(right);

        std::vector<int> united = left;
        for (int value : right)
            if (!contains(left, value)) united.push_back(value);
        // Right-only values come first here, as in the result of ExclusiveOrTo; the in-place model
        // below starts with the left-only ones.
        std::vector<int> symmetric = filtered(right, left, false);
        for (int value : filtered(left, right, false)) symmetric.push_back(value);
        std::vector<int> symmetricInPlace = filtered(left, right, false);
        for (int value : filtered(right, left, false)) symmetricInPlace.push_back(value);

        EXPECT_EQ(Elements(*a.UnionTo(b)), united);
        EXPECT_EQ(Elements(*a.IntersectionTo(b)), filtered(left, right, true));
        EXPECT_EQ(Elements(*a.DifferenceTo(b)), filtered(left, right, false));
        EXPECT_EQ(Elements(*a.ExclusiveOrTo(b)), symmetric);

        // work is reset from a before each operation, so a and b must still equal their source
        // vectors at the end of the round.
        TIntSet work = a;
        work.Union(b);
        EXPECT_EQ(Elements(work), united);
        work = a;
        work.Intersection(b);
        EXPECT_EQ(Elements(work), filtered(left, right, true));
        work = a;
        work.Difference(b);
        EXPECT_EQ(Elements(work), filtered(left, right, false));
        work = a;
        work.ExclusiveOr(b);
        EXPECT_EQ(Elements(work), symmetricInPlace);
        EXPECT_EQ(Elements(a), left);
        EXPECT_EQ(Elements(b), right);
    }
}

struct TGridPoint {
    std::int64_t X;
    std::int64_t Y;
    friend bool operator==(const TGridPoint&, const TGridPoint&) = default;
};
struct TGridPointHash {
    std::size_t operator()(const TGridPoint& point) const {
        // The casts to unsigned are defined for negative coordinates too. Points that compare
        // equal have equal fields and so hash alike, which the set needs to find duplicates.
        return static_cast<std::size_t>(CombineHash(static_cast<std::uint64_t>(point.X), static_cast<std::uint64_t>(point.Y)));
    }
};

TEST(Collection, RecordsAreEqualByAllFieldsAndSharedPointersByIdentity) {
    TCollection<TGridPoint, TGridPointHash> points;
    EXPECT_TRUE(points.Add({1, 2}));
    EXPECT_TRUE(points.Add({2, 1}));
    EXPECT_FALSE(points.Add({1, 2}));
    EXPECT_TRUE(points.Contains({2, 1}));
    EXPECT_FALSE(points.Contains({1, 1}));

    // Two objects with the same value 5: both are accepted, since shared pointers compare by
    // address and not by what they point to.
    auto first = std::make_shared<int>(5);
    auto twin = std::make_shared<int>(5);
    TCollection<std::shared_ptr<int>> params;
    EXPECT_TRUE(params.Add(first));
    EXPECT_TRUE(params.Add(twin));
    std::shared_ptr<int> sameObject = first;
    EXPECT_FALSE(params.Add(sameObject));
    EXPECT_EQ(params.Count(), 2);
}

}  // namespace
}  // namespace vornalgo
