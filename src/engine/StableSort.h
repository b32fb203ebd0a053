#pragma once
// A stable sort for the short lists sorted every frame (groups, queued requests): an insertion
// sort needs no buffer, where std::stable_sort asks for one on every call. Long lists, where the
// insertion sort's quadratic moves would cost more than the buffer, go to std::stable_sort; both
// give the same order.
#include <algorithm>
#include <iterator>
#include <utility>

namespace tw {

template <class It, class Less>
void StableSort(It first, It last, Less less) {
    if (first == last) return;
    if (std::distance(first, last) > 64) {
        std::stable_sort(first, last, less);
        return;
    }
    for (It i = std::next(first); i != last; ++i) {
        if (!less(*i, *std::prev(i))) continue;  // already in place: the usual case
        auto value = std::move(*i);
        It j = i;
        do {
            *j = std::move(*std::prev(j));
            --j;
        } while (j != first && less(value, *std::prev(j)));
        *j = std::move(value);
    }
}

}  // namespace tw
