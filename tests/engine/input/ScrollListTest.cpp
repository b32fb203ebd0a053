#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "UiFixture.h"
#include "engine/ScrollList.h"
#include "engine/Widgets.h"

namespace tw::test {
namespace {

// Rows remember the index they show; every bind is counted.
class Rows : public IScrollDataSource {
public:
    int count = 100;
    int binds = 0;
    std::map<InstanceId, int> shown;
    int Count() override { return count; }
    void Bind(GameObject* item, int index) override {
        ++binds;
        shown[item->GetInstanceId()] = index;
    }
};

class ScrollListTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A 500 px viewport at y 1000..1500 with 100 px rows: 5 fit, 6 are made.
        GameObject* view = MakeRect(canvas, "CannonList", {100, 1000, 800, 500});
        list = view->AddComponent<RecyclingScrollList>();
        list->itemTemplate = "Game/UI/UIItems/CannonListItem";
        list->itemHeight = 100;
        list->itemFactory = [this](const std::string& name) {
            EXPECT_EQ(name, "Game/UI/UIItems/CannonListItem");
            ++made;
            auto row = std::make_unique<GameObject>("Row");
            auto& r = row->rect();
            r.anchorMin = r.anchorMax = {0.5f, 1};
            r.sizeDelta = {800, 100};
            row->AddComponent<TestGraphic>();
            return row;
        };
        list->SetDataSource(&rows);
    }
    // Indexes shown by the active rows, sorted.
    std::vector<int> Shown() {
        std::vector<int> out;
        for (GameObject* o : list->Items())
            if (o->activeSelf()) out.push_back(list->IndexOf(o));
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<int> Range(int from, int n) {
        std::vector<int> v;
        for (int i = 0; i < n; ++i) v.push_back(from + i);
        return v;
    }

    Rows rows;
    RecyclingScrollList* list = nullptr;
    int made = 0;
};

TEST_F(ScrollListTest, MakesOnlyTheVisibleRowsPlusOne) {
    EXPECT_EQ(made, 6);
    EXPECT_EQ(Shown(), Range(0, 6));
    EXPECT_EQ(rows.binds, 6);
    EXPECT_FLOAT_EQ(list->MaxScroll(), 100 * 100 - 500);
    // Row i's top edge sits i rows below the viewport's top.
    GameObject* row3 = nullptr;
    for (GameObject* o : list->Items())
        if (list->IndexOf(o) == 3) row3 = o;
    ASSERT_NE(row3, nullptr);
    EXPECT_NEAR(row3->WorldRect().y + row3->WorldRect().h, 1500 - 300, 0.01f);
    // The bound data matches what the list says each row shows.
    for (GameObject* o : list->Items()) EXPECT_EQ(rows.shown[o->GetInstanceId()], list->IndexOf(o));
}

TEST_F(ScrollListTest, DraggingRebindsRecycledRowsWithoutMakingMore) {
    rows.binds = 0;
    list->inertia = false;
    DragPath({500, 1100}, {500, 1450}, 7);  // 350 px up: rows 3..8 now in view
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 350);
    EXPECT_EQ(Shown(), Range(3, 6));
    EXPECT_EQ(made, 6);
    EXPECT_EQ(rows.binds, 3);  // only the rows that changed index were bound again
    for (GameObject* o : list->Items()) EXPECT_EQ(rows.shown[o->GetInstanceId()], list->IndexOf(o));
    // Row 3 now spans 1450..1550: the part above the viewport is clipped from raycasts.
    EXPECT_EQ(HitName({500, 1480}), "Row");
    EXPECT_EQ(HitName({500, 1520}), "-");
}

TEST_F(ScrollListTest, ScrollToIndexClampsAndRefreshFollowsTheCount) {
    list->ScrollToIndex(50);
    EXPECT_EQ(Shown(), Range(50, 6));
    list->ScrollToIndex(99);  // cannot put the last row at the top
    EXPECT_FLOAT_EQ(list->ScrollPosition(), list->MaxScroll());
    EXPECT_EQ(Shown(), Range(94, 6));

    rows.count = 3;
    rows.binds = 0;
    list->Refresh();
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
    EXPECT_EQ(Shown(), Range(0, 3));
    EXPECT_EQ(rows.binds, 3);
    EXPECT_EQ(made, 6);  // spare rows are hidden, kept for later

    rows.count = 0;
    list->Refresh();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ScrollListTest, AFlingKeepsScrollingAndComesToRest) {
    DragPath({500, 1100}, {500, 1400}, 3);  // fast: 100 px a frame
    float released = list->ScrollPosition();
    EXPECT_GT(list->Velocity(), 0);
    for (int i = 0; i < 10; ++i) Frame();
    float later = list->ScrollPosition();
    EXPECT_GT(later, released);
    for (int i = 0; i < 300 && list->Velocity() != 0; ++i) Frame();
    EXPECT_EQ(list->Velocity(), 0);
    float rest = list->ScrollPosition();
    Frame();
    EXPECT_EQ(list->ScrollPosition(), rest);
    // A press stops a fling at once.
    DragPath({500, 1100}, {500, 1400}, 3);
    Down({500, 1200});
    EXPECT_EQ(list->Velocity(), 0);
    Up({500, 1200});
}

TEST_F(ScrollListTest, ABindThatRefreshesDoesNotLoop) {
    struct Greedy : Rows {
        RecyclingScrollList* l = nullptr;
        void Bind(GameObject* item, int index) override {
            Rows::Bind(item, index);
            l->Refresh();
        }
    } greedy;
    greedy.l = list;
    list->SetDataSource(&greedy);
    EXPECT_EQ(Shown(), Range(0, 6));
    list->SetDataSource(nullptr);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace tw::test
