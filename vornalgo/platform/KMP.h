#pragma once
// TKMP<T>: Knuth-Morris-Pratt search of a pattern in a sequence whose elements compare with a tolerance.
// T is a class whose Equals(other, err) is its tolerant equality (Tuple2 is the one the library matches).

#include <iterator>
#include <type_traits>
#include <vector>

#include "vornalgo/platform/List.h"

namespace vornalgo {

namespace kmp_detail {

template <typename List>
int CountOf(const List& list) {
    if constexpr (requires { list.Count(); })
        return list.Count();
    else
        return static_cast<int>(std::size(list));
}

// Lists of objects hold them, references to them or pointers to them.
template <typename T, typename Item>
const T& Element(const Item& item) {
    if constexpr (std::is_convertible_v<const Item&, const T&>)
        return item;
    else
        return *item;
}

}  // namespace kmp_detail

template <typename T>
class TKMP {
public:
    /// Appends to `place` (without clearing it) the start index in `checkList` of every occurrence of
    /// `targetList`, ascending, overlapping occurrences included; True when there is at least one. Element x
    /// of the pattern matches element y when x.Equals(y, err); the pattern's failure table is built with the
    /// same test. An empty pattern, an empty text or a pattern longer than the text give False and leave
    /// `place` as it was. The lists are TObjectList<T>, TList<T>, TList<T*> or standard containers of T,
    /// T* or smart pointers to T. Linear in the text's length for a transitive equality; a tolerant equality
    /// that is not transitive can miss occurrences, never report a false one.
    template <typename TargetList, typename CheckList>
    static bool KMP(const TargetList& targetList, const CheckList& checkList, TList<int>& place, double err) {
        const int patternLength = kmp_detail::CountOf(targetList);
        const int textLength = kmp_detail::CountOf(checkList);
        if (patternLength == 0 || textLength == 0 || patternLength > textLength) return false;
        const auto pattern = [&](int i) -> const T& { return kmp_detail::Element<T>(targetList[i]); };
        const auto text = [&](int i) -> const T& { return kmp_detail::Element<T>(checkList[i]); };

        // next[i]: the length of the longest proper prefix of pattern[0..i] that is also its suffix.
        std::vector<int> next(patternLength, 0);
        for (int i = 1, matched = 0; i < patternLength; ++i) {
            while (matched > 0 && !pattern(i).Equals(pattern(matched), err)) matched = next[matched - 1];
            if (pattern(i).Equals(pattern(matched), err)) ++matched;
            next[i] = matched;
        }

        bool found = false;
        for (int i = 0, matched = 0; i < textLength; ++i) {
            while (matched > 0 && !pattern(matched).Equals(text(i), err)) matched = next[matched - 1];
            if (pattern(matched).Equals(text(i), err)) ++matched;
            if (matched == patternLength) {
                place.Add(i - patternLength + 1);
                found = true;
                matched = next[patternLength - 1];
            }
        }
        return found;
    }
};

}  // namespace vornalgo
