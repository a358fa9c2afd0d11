/*
 * Checks pattern search, range sorting, range copying and small value helpers against hand-worked
 * results, a brute-force search and properties such as stability. The tests share no state: lists
 * are built locally, appended to or reordered in place by static calls, then inspected. Index
 * conventions differ between those calls, since the sorts take an inclusive last index while the
 * range copy takes an exclusive end. Random inputs come from fixed seeds, so a failing case can be
 * repeated on the same standard library.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/KMP.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/ListUtils.h"
#include "vornalgo/platform/Nullable.h"
#include "vornalgo/platform/Point2D.h"
#include "vornalgo/platform/Tuple2.h"
#include "vornalgo/platform/VarUtils.h"

namespace vornalgo {
namespace {

// The list receives each tuple as a unique_ptr, so this covers pointer-holding containers; a
// braced {1, 2} becomes Tuple2(1, 2).
TObjectList<Tuple2> Tuples(std::initializer_list<std::pair<double, double>> values) {
    TObjectList<Tuple2> list;
    for (const auto& [a, b] : values) list.Add(std::make_unique<Tuple2>(a, b));
    return list;
}

TEST(KMP, FindsOverlappingOccurrencesAndAppends) {
    const auto pattern = Tuples({{1, 2}, {1, 2}});
    const auto text = Tuples({{1, 2}, {1, 2}, {1, 2}});
    // The 7 is a marker that survives only if the search appends rather than overwrites.
    TList<int> place({7});
    // The pattern fits at 0 and at 1, sharing the middle tuple, so a search that skipped past a
    // whole match would lose index 1.
    EXPECT_TRUE(TKMP<Tuple2>::KMP(pattern, text, place, 1e-6));
    EXPECT_EQ(place, TList<int>({7, 0, 1}));  // never cleared
    EXPECT_TRUE(TKMP<Tuple2>::KMP(pattern, text, place, 1e-6));
    EXPECT_EQ(place, TList<int>({7, 0, 1, 0, 1}));

    TList<int> none;
    EXPECT_FALSE(TKMP<Tuple2>::KMP(Tuples({{1, 3}}), text, none, 1e-6));
    EXPECT_FALSE(TKMP<Tuple2>::KMP(Tuples({{1, 2}, {1, 2}, {1, 2}, {1, 2}}), text, none, 1e-6));
    EXPECT_FALSE(TKMP<Tuple2>::KMP(pattern, Tuples({}), none, 1e-6));
    EXPECT_FALSE(TKMP<Tuple2>::KMP(Tuples({}), text, none, 1e-6));  // an empty pattern matches nothing
    EXPECT_TRUE(none.IsEmpty());

    // Values agreeing within the tolerance match, a difference of exactly the tolerance included.
    TList<int> tolerant;
    // 1.5 lies exactly 0.5 from both 1 and 2, and 2 lies 0.5 from 2.5. These numbers are exact in
    // binary, so rounding cannot blur the limit. The last tuple is 1.5 away and fails.
    EXPECT_TRUE(TKMP<Tuple2>::KMP(Tuples({{1.5, 2}}), Tuples({{1, 2}, {2, 2.5}, {3, 2}}), tolerant, 0.5));
    EXPECT_EQ(tolerant, TList<int>({0, 1}));
    // Plain containers of values and of pointers.
    const std::vector<Tuple2> values = {{0, 0}, {1, 1}, {0, 0}, {1, 1}};
    std::vector<const Tuple2*> pointers = {&values[0], &values[1]};
    TList<int> fromValues;
    EXPECT_TRUE(TKMP<Tuple2>::KMP(pointers, values, fromValues, 0.0));
    EXPECT_EQ(fromValues, TList<int>({0, 2}));
}

TEST(KMP, AgreesWithNaiveSearch) {
    std::mt19937 random(4);
    std::uniform_int_distribution<int> symbol(0, 2);
    for (int i = 0; i < 500; ++i) {
        // Because 5 divides 40, the pattern is never longer than the text: i = 44 gives 5 and 5.
        // With only six distinct tuples, partial matches and repeats come up often.
        std::vector<Tuple2> text(1 + i % 40), pattern(1 + i % 5);
        for (Tuple2& t : text) t = {static_cast<double>(symbol(random)), static_cast<double>(symbol(random) % 2)};
        for (Tuple2& t : pattern) t = {static_cast<double>(symbol(random)), static_cast<double>(symbol(random) % 2)};
        TList<int> expected;
        for (int start = 0; start + static_cast<int>(pattern.size()) <= static_cast<int>(text.size()); ++start) {
            bool all = true;
            for (int k = 0; k < static_cast<int>(pattern.size()); ++k) all = all && pattern[k].Equals(text[start + k], 0.0);
            if (all) expected.Add(start);
        }
        TList<int> place;
        EXPECT_EQ(TKMP<Tuple2>::KMP(pattern, text, place, 0.0), !expected.IsEmpty());
        EXPECT_EQ(place, expected) << "case " << i;
    }
}

TEST(ListUtils, SortsByKeyOrValueKeepingPairsTogether) {
    const auto ascending = [](double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); };
    TList<TPair<double, double>> pairs({{3, 30}, {1, 10}, {2, 20}});
    TListUtils::QuickSortByKey(pairs, ascending, 0, pairs.Count() - 1);
    // The outer parentheses stop the macro from splitting its arguments at the comma inside
    // TPair<double, double>.
    EXPECT_EQ(pairs, (TList<TPair<double, double>>({{1, 10}, {2, 20}, {3, 30}})));

    TList<TPair<double, double>> one({{5, 1}});
    TListUtils::QuickSortByKey(one, ascending, 0, 0);
    EXPECT_EQ(one[0].Value, 1.0);
    TList<TPair<double, double>> empty;
    // Count() - 1 is -1 for an empty list, so the range 0..-1 must be accepted as nothing to sort.
    TListUtils::QuickSortByKey(empty, ascending, 0, -1);

    TList<TPair<double, double>> partly({{9, 0}, {3, 1}, {2, 2}, {1, 3}});
    TListUtils::QuickSortByKey(partly, ascending, 1, 3);  // only indices 1..3
    EXPECT_EQ(partly, (TList<TPair<double, double>>({{9, 0}, {1, 3}, {2, 2}, {3, 1}})));
    // The last index is inclusive, so with four entries 3 is the highest valid one and 4 is
    // already out of range.
    EXPECT_THROW(TListUtils::QuickSortByKey(partly, ascending, 1, 4), ERangeError);
    EXPECT_THROW(TListUtils::QuickSortByKey(partly, ascending, -1, 2), ERangeError);

    const int objects[3] = {0, 1, 2};
    // std::pair is accepted as well as TPair. The order must follow 0.1, 0.2, 0.3, giving objects
    // 1, 2, 0, whatever the addresses are.
    TList<std::pair<const int*, double>> byValue({{&objects[0], 0.3}, {&objects[1], 0.1}, {&objects[2], 0.2}});
    TListUtils::QuickSortByValue(byValue, ascending, 0, 2);
    EXPECT_EQ(byValue[0].first, &objects[1]);
    EXPECT_EQ(byValue[2].first, &objects[0]);
}

TEST(ListUtils, SortByValueKeepsEqualValuesInTheirOrder) {
    // Enough items for the merge passes, few distinct values: every run of equal values must keep its keys
    // ascending, under a "less" predicate and under a three-way comparer alike.
    TList<TPair<int, double>> byLess;
    // 7 leaves remainder 1 modulo 3, so the values cycle 0, 1, 2 and value 0 belongs to keys 0, 3,
    // 6 up to 198.
    for (int i = 0; i < 200; ++i) byLess.Add({i, static_cast<double>((i * 7) % 3)});
    TList<TPair<int, double>> byThreeWay = byLess;
    TListUtils::QuickSortByValue(byLess, [](double a, double b) { return a < b; }, 0, byLess.Count() - 1);
    TListUtils::QuickSortByValue(byThreeWay, [](double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }, 0,
                                 byThreeWay.Count() - 1);
    for (const auto* sorted : {&byLess, &byThreeWay}) {
        for (int i = 1; i < sorted->Count(); ++i) {
            const auto& before = (*sorted)[i - 1];
            const auto& after = (*sorted)[i];
            ASSERT_LE(before.Value, after.Value);
            // Keys rise only within a run of equal values; where value 0 ends and value 1 begins,
            // the key drops from 198 to 1.
            if (before.Value == after.Value) {
                ASSERT_LT(before.Key, after.Key) << "at " << i;
            }
        }
    }
}

TEST(ListUtils, ToleranceComparerThatIsNoOrderStaysInsideTheRange) {
    std::mt19937 random(6);
    std::uniform_real_distribution<double> key(0, 1);
    TList<TPair<double, int>> pairs;
    for (int i = 0; i < 3000; ++i) pairs.Add({key(random), i});
    // This equality is not transitive: 0 equals 0.04 and 0.04 equals 0.08, yet 0 is less than
    // 0.08. std::sort has undefined behaviour with such a comparer, so the sort under test must
    // not depend on a consistent order.
    const auto tolerant = [](double a, double b) { return std::fabs(a - b) <= 0.05 ? 0 : (a < b ? -1 : 1); };
    TListUtils::QuickSortByKey(pairs, tolerant, 0, pairs.Count() - 1);
    // No sorted order is asserted, as none is well defined here. Finding all 3000 ids shows that
    // no pair was lost or overwritten by another.
    std::vector<bool> seen(3000, false);
    for (const auto& pair : pairs) seen[pair.Value] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 3000);
}

TEST(ListUtils, CopyRangeAppendsTheHalfOpenRange) {
    const TList<TPoint2D> source({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    TList<TPoint2D> target({{9, 9}});
    TListUtils::CopyRange(source, target, 2, 2);
    EXPECT_EQ(target.Count(), 1);
    TListUtils::CopyRange(source, target, 1, 3);
    EXPECT_EQ(target, TList<TPoint2D>({{9, 9}, {1, 1}, {2, 2}}));
    // Start 2 is valid and only the end exceeds the four entries, so the bounds must be checked
    // before the first item is appended.
    EXPECT_THROW(TListUtils::CopyRange(source, target, 2, 5), ERangeError);
    EXPECT_THROW(TListUtils::CopyRange(source, target, -1, 1), ERangeError);
    EXPECT_EQ(target.Count(), 3);  // nothing appended by the failed calls
}

TEST(VarUtilsAndNullable, ChoiceSwapAndOptionalValues) {
    EXPECT_EQ(TVarUtils::IfThen(true, 1, 2), 1);
    EXPECT_EQ(TVarUtils::IfThen(false, TPoint2D(1, 1), TPoint2D(2, 2)), TPoint2D(2, 2));
    double a = 1, b = 2;
    TVarUtils::Swap(a, b);
    EXPECT_EQ(a, 2.0);
    EXPECT_EQ(b, 1.0);

    const TNullable<double> none(false);
    EXPECT_TRUE(none.GetIsNull());
    EXPECT_EQ(none.GetValueOrDefault(7.5), 7.5);
    EXPECT_EQ(none.GetValueOrDefault(), 0.0);
    TNullable<TPoint2D> point(true, {3, 4});
    EXPECT_FALSE(point.GetIsNull());
    EXPECT_EQ(point.GetValueOrDefault({0, 1}), TPoint2D(3, 4));
    point.Clear();
    EXPECT_TRUE(point.GetIsNull());
    // Clearing also resets the stored value, so the old (3, 4) cannot be read through the public
    // field.
    EXPECT_EQ(point.Value, TPoint2D::FZero);
    EXPECT_TRUE(TNullable<int>(true).FHasValue);
    // A value flagged as present but not supplied is 0, and the fallback 5 is ignored because the
    // flag, not the content, decides.
    EXPECT_EQ(TNullable<int>(true).GetValueOrDefault(5), 0);
}

}  // namespace
}  // namespace vornalgo
