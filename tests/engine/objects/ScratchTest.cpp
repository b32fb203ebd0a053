#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Scratch.h"
#include "engine/StableSort.h"

namespace tw {
namespace {

TEST(Scratch, NestedBorrowsGetTheirOwnListsAndReturnedOnesComeBackEmpty) {
    {
        Scratch<int> outer;
        outer->assign(100, 7);
        {
            Scratch<int> inner;  // borrowed while outer is held, as a callback would
            EXPECT_TRUE(inner->empty());
            inner->push_back(1);
            EXPECT_NE(inner->data(), outer->data());
        }
        EXPECT_EQ(*outer, std::vector<int>(100, 7));
    }
    // Both lists went back; the next borrows take them again: empty, with their capacity kept.
    Scratch<int> again, second;
    EXPECT_TRUE(again->empty());
    EXPECT_TRUE(second->empty());
    EXPECT_GE(std::max(again->capacity(), second->capacity()), 100u);
}

TEST(StableSort, OrdersLikeStdStableSortOnEveryLength) {
    // Keys with many ties; the second member records the original order. Lengths cover the
    // insertion sort (up to 64) and the hand-over to std::stable_sort beyond it.
    for (int n : {0, 1, 2, 3, 17, 64, 65, 200}) {
        std::vector<std::pair<int, int>> mine, want;
        for (int i = 0; i < n; ++i) mine.emplace_back((i * 7919 + 13) % 5, i);
        want = mine;
        auto byKey = [](const auto& a, const auto& b) { return a.first > b.first; };
        StableSort(mine.begin(), mine.end(), byKey);
        std::stable_sort(want.begin(), want.end(), byKey);
        EXPECT_EQ(mine, want) << "length " << n;
    }
}

}  // namespace
}  // namespace tw
