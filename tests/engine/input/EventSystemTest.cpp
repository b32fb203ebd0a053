/*
 * Simulates pointer input over small trees of rectangles and checks which object receives presses,
 * clicks, drags and raycasts. Tests build a tree with MakeRect and MakeCanvas, then drive it with
 * Down, Move, Up, Tap and DragPath, or ask HitName and the raycast calls what lies at a point.
 * These helpers take reference pixels on a 1080 x 1920 canvas with y pointing up; the event system
 * itself takes screen positions, so direct calls go through Screen. Recorder writes lines such as
 * "end Image_Slot", the handler followed by the object then under the pointer, so one log shows
 * both order and target.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Widgets.h"

namespace tw::test {
namespace {

using Log = std::vector<std::string>;

class EventSystemTest : public UiFixture {};

// ---- clicks ----

struct ClickCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool interactable;
    // Set on the CanvasGroup of the parent panel, to show that a group can disable a button that
    // is itself enabled.
    bool groupInteractable;
    Vec2 releaseAt;
    // Number of clicks expected.
    int clicks;
};

class ButtonClickTest : public UiFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, FiresOnlyForAPressReleasedOverAnUsableButton) {
    const ClickCase& c = GetParam();
    GameObject* panel = MakeRect(canvas, "Panel", {0, 0, 1080, 960}, false);
    panel->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
    GameObject* obj = MakeRect(panel, "Button_Buy", {100, 100, 200, 100});
    // A second object to release on, so that case differs from releasing over empty space.
    MakeRect(canvas, "Elsewhere", {100, 1500, 200, 100});
    auto* button = obj->AddComponent<Button>();
    button->interactable = c.interactable;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Down({150, 150});
    Up(c.releaseAt);
    EXPECT_EQ(clicks, c.clicks);
}

// The button spans x 100 to 300 and y 100 to 200. (160, 140) is a different point but still on it,
// (150, 1550) lies on Elsewhere, and (900, 1000) is outside both. The two disabled cases press and
// release on the button, so only the flags can stop the click.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonClickTest,
                         ::testing::Values(ClickCase{"ReleasedOnIt", true, true, {160, 140}, 1},
                                           ClickCase{"ReleasedElsewhere", true, true, {150, 1550}, 0},
                                           ClickCase{"ReleasedOverNothing", true, true, {900, 1000}, 0},
                                           ClickCase{"NotInteractable", false, true, {150, 150}, 0},
                                           ClickCase{"GroupNotInteractable", true, false, {150, 150}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, ClickBubblesToTheNearestAncestorHandler) {
    GameObject* obj = MakeRect(canvas, "Button_Buy", {100, 100, 200, 100});
    MakeRect(obj, "Icon", {10, 10, 50, 50});  // drawn above the button, catches the ray
    auto* button = obj->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Establishes that the ray really stops at the icon, which spans 110 to 160 and has no click
    // handler; the button can get the click only through bubbling.
    EXPECT_EQ(HitName({120, 120}), "Icon");
    Tap({120, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressAndReleaseInOneFrameStillClick) {
    GameObject* obj = MakeRect(canvas, "Button", {0, 0, 100, 100});
    int clicks = 0;
    obj->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Both events are queued before the one Frame call, so the system has to work through them in
    // order and not just look at the final pointer state.
    input.InjectPointer(PointerPhase::Down, Screen({50, 50}));
    input.InjectPointer(PointerPhase::Up, Screen({50, 50}));
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressedObjectDestroyedBeforeReleaseGetsNothing) {
    GameObject* obj = MakeRect(canvas, "Button", {0, 0, 100, 100});
    int clicks = 0;
    obj->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Down({50, 50});
    GameObject::Destroy(obj);
    // Carries out the destruction now, so the object is gone before the release arrives.
    GameObject::FlushDestroyed();
    Up({50, 50});
    EXPECT_EQ(clicks, 0);
    // The event data must not keep pointing at the destroyed object.
    EXPECT_EQ(events.Pointer().pointerPress, nullptr);
}

TEST_F(EventSystemTest, ListenersCanBeRemovedWhileInvoking) {
    Listeners<> l;
    int a = 0, b = 0;
    // Declared ahead of the first listener, which captures it by reference; it receives the real
    // id below, before Invoke runs.
    int idB = 0;
    l.AddListener([&] {
        ++a;
        l.RemoveListener(idB);             // removed before its turn: not called
        l.AddListener([&] { b += 100; });  // added now: waits for the next invoke
    });
    idB = l.AddListener([&] { ++b; });
    l.Invoke();
    EXPECT_EQ(a, 1);
    // Tells both mistakes apart: 1 would mean the removed listener ran, 100 that the newly added
    // one did.
    EXPECT_EQ(b, 0);
    l.RemoveAllListeners();
    l.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(l.Count(), 0u);
}

// ---- drags ----

// Follows the pointer while dragged and hides from raycasts, so the drop sees what lies under it.
class DraggedItem : public Recorder, public IHitTestFilter {
public:
    // Doubles as the answer to the raycast filter and as the state the test checks after the drop.
    bool raycastable = true;
    bool IsRaycastLocationValid(Vec2) const override { return raycastable; }
    void OnBeginDrag(PointerEventData& e) override {
        // Cleared at the start of the drag; otherwise the item, which stays under the pointer,
        // would be reported as its own drop target.
        raycastable = false;
        Recorder::OnBeginDrag(e);
    }
    void OnDrag(PointerEventData& e) override {
        gameObject()->transform().SetPosition({e.canvasPosition, 0});
        Recorder::OnDrag(e);
    }
    void OnEndDrag(PointerEventData& e) override {
        Recorder::OnEndDrag(e);
        // Set back only after the end has been logged, the reverse of OnBeginDrag.
        raycastable = true;
    }
};

TEST_F(EventSystemTest, DragReportsTheObjectUnderThePointerAtTheEnd) {
    GameObject* board = MakeRect(canvas, "Image_CombineBoard1", {100, 100, 200, 200});
    MakeRect(canvas, "Image_Slot", {600, 1200, 200, 200});
    GameObject* cannon = MakeRect(board, "Cannon", {50, 50, 100, 100});
    // Fills the cannon and is what the ray hits, while the drag handler sits on its parent. Both
    // span 150 to 250, so the press at (200, 200) is at their centre.
    GameObject* body = MakeRect(cannon, "CannonEntity", {0, 0, 100, 100});
    auto* item = cannon->AddComponent<DraggedItem>();  // filters its own graphic and its child's

    EXPECT_EQ(HitName({200, 200}), "CannonEntity");
    DragPath({200, 200}, {700, 1300});

    // Guards the indexing below.
    ASSERT_GE(item->log.size(), 4u);
    EXPECT_EQ(item->log.front(), "down CannonEntity");
    // A result of 0 means the line starts with "begin"; the object named after it is left open.
    EXPECT_EQ(item->log[1].rfind("begin", 0), 0u);
    EXPECT_EQ(item->log.back(), "end Image_Slot");
    // The release is still delivered to the dragged item, but names the slot it was let go over.
    EXPECT_EQ(std::count(item->log.begin(), item->log.end(), "up Image_Slot"), 1);
    for (const auto& line : item->log) EXPECT_EQ(line.rfind("click", 0), std::string::npos) << line;
    // The item followed the pointer to the drop point and is hit-testable again.
    Vec2 p = body->transform().Position().xy();
    EXPECT_NEAR(p.x, 700, 0.01f);
    EXPECT_NEAR(p.y, 1300, 0.01f);
    EXPECT_TRUE(item->raycastable);
}

TEST_F(EventSystemTest, SmallMovesStayAClickAndNeverBeginADrag) {
    GameObject* obj = MakeRect(canvas, "Item", {100, 100, 200, 200});
    auto* rec = obj->AddComponent<Recorder>();
    // One short of the threshold, so the movement must count as a click.
    DragPath({150, 150}, {150 + events.dragThreshold - 1, 150});
    EXPECT_EQ(rec->log, (Log{"down Item", "up Item", "click Item"}));
}

TEST_F(EventSystemTest, DragInsideAListReleasesTheButtonUnderTheFinger) {
    GameObject* list = MakeRect(canvas, "List", {0, 0, 1080, 800});
    // The list has the drag handlers and the row has only a Button, so the press goes to the row
    // and the drag to the list.
    auto* listRec = list->AddComponent<Recorder>();
    GameObject* row = MakeRect(list, "Button_Row", {0, 100, 1080, 100});
    auto* button = row->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Down({500, 150});
    EXPECT_TRUE(button->IsPressed());
    Move({500, 400});
    EXPECT_FALSE(button->IsPressed());  // the drag took the press over
    Up({500, 150});                     // back over the button: still no click
    EXPECT_EQ(clicks, 0);
    // The first entry is the drag, because the button took the press and the list never saw it.
    EXPECT_EQ(listRec->log.front(), "begin List");
    // The list receives this event; Button_Row is merely what lies under the pointer, which has
    // moved back to y 150.
    EXPECT_EQ(listRec->log.back(), "end Button_Row");
}

TEST_F(EventSystemTest, CurrentRaycastFollowsObjectsMovingUnderAStillPointer) {
    MakeRect(canvas, "Sea", {0, 0, 1080, 1920});
    GameObject* fish = MakeRect(canvas, "Fish", {0, 0, 100, 100});
    Down({500, 500});
    EXPECT_EQ(events.Pointer().pointerCurrentRaycast->name(), "Sea");
    // The fish now spans 450 to 550 and covers (500, 500). No pointer event follows, so Frame
    // alone has to renew the raycast.
    fish->rect().anchoredPosition = {450, 450};
    Frame();
    EXPECT_EQ(events.Pointer().pointerCurrentRaycast->name(), "Fish");
}

// ---- raycast order and filters ----

TEST_F(EventSystemTest, HigherCanvasOrderWinsOverHierarchyOrder) {
    GameObject* top = MakeCanvas("Top", 10);
    GameObject* low = MakeCanvas("Low", 5);  // later in the hierarchy, but sorted below
    MakeRect(top, "TopPanel", {0, 0, 500, 500});
    MakeRect(low, "LowPanel", {0, 0, 1000, 1000});
    MakeRect(canvas, "BasePanel", {0, 0, 1080, 1920});
    // (100, 100) lies in all three panels, (700, 700) is outside TopPanel, and (1050, 1500) is in
    // BasePanel only, so each point shows the next canvas down.
    EXPECT_EQ(HitName({100, 100}), "TopPanel");
    EXPECT_EQ(HitName({700, 700}), "LowPanel");
    EXPECT_EQ(HitName({1050, 1500}), "BasePanel");
    // Within a canvas, the last drawn (later sibling, or child over parent) is hit first.
    MakeRect(top, "TopLater", {0, 0, 100, 100});
    EXPECT_EQ(HitName({50, 50}), "TopLater");
}

TEST_F(EventSystemTest, NestedCanvasWithOverrideSortingSortsByItsOwnOrder) {
    GameObject* group = MakeCanvas("UIGroup", 10000, canvas);
    // Nested in a group of order 10000, yet its own 30000 is what gets compared with OtherGroup's
    // 20000.
    GameObject* form = MakeCanvas("Form", 30000, group);
    GameObject* other = MakeCanvas("OtherGroup", 20000, canvas);
    MakeRect(form, "FormPanel", {0, 0, 300, 300});
    MakeRect(other, "OtherPanel", {0, 0, 600, 600});
    MakeRect(group, "GroupPanel", {0, 0, 900, 900});
    EXPECT_EQ(HitName({100, 100}), "FormPanel");
    EXPECT_EQ(HitName({400, 400}), "OtherPanel");
    EXPECT_EQ(HitName({800, 800}), "GroupPanel");
    // Now above its parent's 10000 but below 20000, so OtherPanel takes the point they share.
    form->GetComponent<Canvas>()->sortingOrder = 15000;
    EXPECT_EQ(HitName({100, 100}), "OtherPanel");
}

TEST_F(EventSystemTest, CanvasGroupsAndFiltersDecideWhatCatchesTheRay) {
    MakeRect(canvas, "Below", {0, 0, 1080, 1920});
    GameObject* panel = MakeRect(canvas, "Panel", {0, 0, 500, 500});
    auto* group = panel->AddComponent<CanvasGroup>();
    EXPECT_EQ(HitName({100, 100}), "Panel");

    group->blocksRaycasts = false;
    // The panel is still there, but the ray passes through its whole group.
    EXPECT_EQ(HitName({100, 100}), "Below");
    group->blocksRaycasts = true;
    group->interactable = false;  // still blocks: a disabled dialog must not leak taps to the sea
    EXPECT_EQ(HitName({100, 100}), "Panel");
    group->interactable = true;

    // The graphic's own filter: an alpha-style hole in the left half.
    struct LeftHole : Component, IHitTestFilter {
        // The panel starts at x 0 and is 500 wide, so 250 is its middle: x 100 falls into the hole
        // and x 300 does not.
        bool IsRaycastLocationValid(Vec2 p) const override { return p.x >= 250; }
    };
    auto* hole = panel->AddComponent<LeftHole>();
    panel->GetComponent<Graphic>()->hitTestFilter = hole;
    EXPECT_EQ(HitName({100, 100}), "Below");
    EXPECT_EQ(HitName({300, 100}), "Panel");

    // Takes the graphic out of raycasts even at x 300, where the filter accepts the point.
    panel->GetComponent<Graphic>()->raycastTarget = false;
    EXPECT_EQ(HitName({300, 100}), "Below");
    panel->SetActive(false);
    EXPECT_EQ(events.RaycastAll(Screen({300, 100})).size(), 1u);
}

TEST_F(EventSystemTest, RectMaskHidesChildrenOutsideItsRect) {
    GameObject* viewport = MakeRect(canvas, "Viewport", {100, 100, 400, 400}, false);
    viewport->AddComponent<RectMask>();
    MakeRect(viewport, "Row", {0, 300, 400, 300});  // half of it sticks out above
    // The row covers y 400 to 700 on the canvas, but the viewport ends at 500: 450 is visible,
    // while 650 is on the row and masked, so HitName gives "-" for no hit.
    EXPECT_EQ(HitName({200, 450}), "Row");
    EXPECT_EQ(HitName({200, 650}), "-");
    Rect clip;
    ASSERT_TRUE(ClipRectFor(viewport->Find("Row"), clip));
    // The top edge of the clip is the viewport's, 100 + 400, not the row's 700.
    EXPECT_FLOAT_EQ(clip.y + clip.h, 500);
}

TEST_F(EventSystemTest, RaycastAllListsEveryHitTopFirstThenTheWorld) {
    MakeRect(canvas, "Back", {0, 0, 1080, 1920});
    MakeRect(canvas, "Front", {0, 0, 500, 500});
    // Stands outside the canvas and can be found only through worldPicker.
    GameObject fish("Fish");
    Vec2 asked;
    events.worldPicker = [&](Vec2 w) -> GameObject* {
        asked = w;
        return &fish;
    };
    // 100 px above the centre of the screen, where Back is the only panel; Front ends at 500.
    auto hits = events.RaycastAll(Screen({540, 960 + 100}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->name(), "Back");
    // The world object comes after the UI hits.
    EXPECT_EQ(hits[1], &fish);
    // Default conversion: 100 px per unit, camera at the centre of the screen.
    EXPECT_NEAR(asked.x, 0, 1e-4);
    // 100 px above the centre at 100 px per unit makes 1 unit.
    EXPECT_NEAR(asked.y, 1.0f, 1e-4);
    EXPECT_EQ(events.RaycastUI(Screen({100, 100}))->name(), "Front");
}

TEST_F(EventSystemTest, WorldObjectsTakeThePointerWhenNoUiIsHit) {
    MakeRect(canvas, "Panel", {0, 0, 1080, 500});
    GameObject* treasure = world->CreateChild("Treasure");
    auto* rec = treasure->AddComponent<Recorder>();
    // World y is 0 at the screen's centre, so the treasure answers in the upper half only; a tap
    // at 1500 is (1500 - 960) / 100 = 5.4 units up.
    events.worldPicker = [&](Vec2 w) -> GameObject* { return w.y > 0 ? treasure : nullptr; };
    Tap({540, 1500});
    EXPECT_EQ(rec->log, (Log{"down Treasure", "up Treasure", "click Treasure"}));
    rec->log.clear();
    Tap({540, 200});  // a panel covers it
    EXPECT_TRUE(rec->log.empty());
    EXPECT_TRUE(events.IsPointerOverUI());
}

namespace {
// Hides an object when pressed, as a close button hides its form.
class HideOnPress : public Component, public IPointerDownHandler {
public:
    // Must be set before the object is pressed.
    GameObject* target = nullptr;
    void OnPointerDown(PointerEventData&) override { target->SetActive(false); }
};
}  // namespace

TEST_F(EventSystemTest, OverUiAnswerDescribesTheTreeAfterTheHandlersAndIsFreshElsewhere) {
    GameObject* form = MakeRect(canvas, "Form", {0, 0, 1080, 600});
    GameObject* close = MakeRect(form, "Close", {0, 0, 200, 200});
    // Close is a child of the form, so its press handler hides the object being pressed as well.
    close->AddComponent<HideOnPress>()->target = form;
    MakeRect(canvas, "Bar", {0, 1700, 1080, 220});
    const Vec2 pointer = Screen({100, 100});

    Down({100, 100});  // the press hides the form under the pointer
    EXPECT_FALSE(events.IsPointerOverUI(pointer)) << "the answer must come after the press handler";
    EXPECT_FALSE(events.IsPointerOverUI());
    // The bar starts at y 1700, so 1800 is on it; 1000 in the next check lies between form and
    // bar.
    EXPECT_TRUE(events.IsPointerOverUI(Screen({540, 1800}))) << "another point is tested afresh";
    EXPECT_FALSE(events.IsPointerOverUI(Screen({540, 1000})));

    // Next frame, the form is back under the still pointer: no stale answer survives the frame.
    events.EndFrame();
    form->SetActive(true);
    // The pointer has not moved, so only a new raycast can give this answer.
    EXPECT_TRUE(events.IsPointerOverUI(pointer));
    Up({100, 100});
    EXPECT_TRUE(events.IsPointerOverUI(pointer));
}

TEST_F(EventSystemTest, WorldCanvasesTakeRaycastsOnlyWithARaycaster) {
    // A world-space canvas in world units: 1 unit = 100 reference px at the default camera.
    GameObject* wc = world->CreateChild("HpBar");
    auto* cv = wc->AddComponent<Canvas>();
    cv->worldSpace = true;
    auto& r = wc->rect();
    // At 100 px per unit this covers 200 x 200 px around the screen's centre, the point tested
    // below.
    r.sizeDelta = {2, 2};  // 2 x 2 units around the origin
    wc->AddComponent<TestGraphic>();
    Vec2 centre = Screen({540, 960});
    // The graphic covers the point, but without a CanvasRaycaster the canvas is passed over.
    EXPECT_EQ(events.RaycastUI(centre), nullptr);
    wc->AddComponent<CanvasRaycaster>();
    ASSERT_NE(events.RaycastUI(centre), nullptr);
    EXPECT_EQ(events.RaycastUI(centre)->name(), "HpBar");
    // Screen canvases draw over the world.
    MakeRect(canvas, "Hud", {0, 0, 1080, 1920});
    EXPECT_EQ(events.RaycastUI(centre)->name(), "Hud");
}

// ---- widgets ----

TEST_F(EventSystemTest, ButtonTintsItsGraphicAndRestoresTheGameColour) {
    GameObject* obj = MakeRect(canvas, "Button", {0, 0, 100, 100});
    auto* g = obj->GetComponent<Graphic>();
    g->color = {1, 0, 0, 1};
    auto* b = obj->AddComponent<Button>();
    b->pressScale = 0.9f;

    Down({50, 50});
    // The tint multiplies the game's colour: red 1 becomes 0.78, and alpha stays 1.
    EXPECT_EQ(g->color, (Color{0.78f, 0, 0, 1}));
    EXPECT_FLOAT_EQ(obj->transform().localScale.x, 0.9f);
    Move({50, 400});  // slid off: no longer shown pressed
    EXPECT_EQ(g->color, (Color{1, 0, 0, 1}));
    Up({50, 400});
    EXPECT_FLOAT_EQ(obj->transform().localScale.x, 1.0f);

    b->interactable = false;
    // Writing the field directly does not show until the next frame; SetInteractable below takes
    // effect without one.
    Frame();
    EXPECT_EQ(g->color, (Color{0.78f, 0, 0, 0.5f}));
    g->color = {0, 1, 0, 1};  // the game recolours a disabled button
    // Gives the button a frame to notice the new colour, so enabling it restores green and not the
    // earlier red.
    Frame();
    b->SetInteractable(true);
    EXPECT_EQ(g->color, (Color{0, 1, 0, 1}));
}

TEST_F(EventSystemTest, TogglesFlipShowTheirGraphicAndKeepOneOnInAGroup) {
    GameObject* tabs = MakeRect(canvas, "Tabs", {0, 0, 1080, 200}, false);
    auto* group = tabs->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<Graphic*> checks;
    for (int i = 0; i < 3; ++i) {
        // The tabs start at x 0, 300 and 600, so taps at 450 and 750 land on the second and third.
        GameObject* o = MakeRect(tabs, "Tab" + std::to_string(i), {i * 300.0f, 0, 300, 200});
        GameObject* check = MakeRect(o, "Check", {0, 0, 50, 50});
        t.push_back(o->AddComponent<Toggle>());
        checks.push_back(check->GetComponent<Graphic>());
        t[i]->SetGraphic(checks[i]);
        t[i]->SetGroup(group);
    }
    // Listeners are added only after graphics and groups are set, so the log starts with the
    // test's own changes. Each takes i by value because the loop variable is gone when it fires.
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i)
        t[i]->onValueChanged.AddListener([&, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });

    t[0]->SetIsOn(true);
    Tap({450, 100});
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(checks[1]->enabled());
    EXPECT_FALSE(checks[0]->enabled());
    Tap({450, 100});  // the one that is on stays on
    EXPECT_TRUE(t[1]->isOn());
    // SetIsOn gives "0+"; the first tap switches the old tab off before the new one is heard, "0-"
    // then "1+"; the second tap changes nothing and is not reported.
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "1+"}));

    group->allowSwitchOff = true;
    // The same tap as before now switches the tab off, leaving the group with none on.
    Tap({450, 100});
    EXPECT_FALSE(group->AnyOn());
    // With nothing on in the group, only this flag can keep the tap from turning the toggle on.
    t[2]->interactable = false;
    Tap({750, 100});
    EXPECT_FALSE(t[2]->isOn());
}

}  // namespace
}  // namespace tw::test
