#pragma once
// A world with screen canvases on a 1080 x 1920 screen, built in code, plus injected input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Object.h"

namespace tw::test {

// A raycast target that draws nothing.
class TestGraphic : public Graphic {
public:
    void Render(RenderContext&) override {}
};

// Records what reaches it; names the object under the pointer at each callback.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string> log;
    static std::string Under(const PointerEventData& e) {
        return e.pointerCurrentRaycast ? e.pointerCurrentRaycast->name() : "-";
    }
    void OnPointerDown(PointerEventData& e) override { log.push_back("down " + Under(e)); }
    void OnPointerUp(PointerEventData& e) override { log.push_back("up " + Under(e)); }
    void OnPointerClick(PointerEventData& e) override { log.push_back("click " + Under(e)); }
    void OnBeginDrag(PointerEventData& e) override { log.push_back("begin " + Under(e)); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData& e) override { log.push_back("end " + Under(e)); }
};

class UiFixture : public ::testing::Test {
protected:
    static constexpr float kW = 1080, kH = 1920;

    void SetUp() override {
        world = std::make_unique<GameObject>("World");
        world->AwakeTree();
        input.SetScreenSize(static_cast<int>(kW), static_cast<int>(kH));
        events.SetRoot(world.get());
        canvas = MakeCanvas("Canvas", 0);
    }
    void TearDown() override {
        world.reset();
        GameObject::FlushDestroyed();
    }

    // A screen canvas covering the screen; canvas space has its origin at the bottom-left.
    GameObject* MakeCanvas(const std::string& name, int order, GameObject* parent = nullptr) {
        GameObject* c = (parent ? parent : world.get())->CreateChild(name);
        auto& r = c->rect();
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = {0, 0};
        r.sizeDelta = parent ? parent->RectSize() : Vec2{kW, kH};
        r.anchoredPosition = {0, 0};
        auto* cv = c->AddComponent<Canvas>();
        cv->sortingOrder = order;
        cv->overrideSorting = parent != nullptr;
        return c;
    }
    // A UI element whose rect is (x, y, w, h) relative to the parent's bottom-left corner.
    GameObject* MakeRect(GameObject* parent, const std::string& name, Rect r, bool graphic = true) {
        GameObject* o = parent->CreateChild(name);
        auto& rt = o->rect();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.sizeDelta = {r.w, r.h};
        rt.anchoredPosition = {r.x, r.y};
        if (graphic) o->AddComponent<TestGraphic>();
        return o;
    }
    // Canvas point (y up) to screen pixels (y down) on the test screen.
    static Vec2 Screen(Vec2 canvasPoint) { return {canvasPoint.x, kH - canvasPoint.y}; }

    void Frame() {
        input.PollEvents();
        events.Process(input, *world);
        world->UpdateTree(1.0f / 30.0f);
    }
    void Down(Vec2 canvasPoint) { Inject(PointerPhase::Down, canvasPoint); }
    void Move(Vec2 canvasPoint) { Inject(PointerPhase::Move, canvasPoint); }
    void Up(Vec2 canvasPoint) { Inject(PointerPhase::Up, canvasPoint); }
    void Inject(PointerPhase phase, Vec2 canvasPoint) {
        input.InjectPointer(phase, Screen(canvasPoint));
        Frame();
    }
    void Tap(Vec2 canvasPoint) {
        Down(canvasPoint);
        Up(canvasPoint);
    }
    // Press at a, move to b in `steps` frames, release at b.
    void DragPath(Vec2 a, Vec2 b, int steps = 5) {
        Down(a);
        for (int k = 1; k <= steps; ++k) Move(Vec2::Lerp(a, b, static_cast<float>(k) / static_cast<float>(steps)));
        Up(b);
    }
    std::string HitName(Vec2 canvasPoint) {
        GameObject* o = events.RaycastUI(Screen(canvasPoint));
        return o ? o->name() : "-";
    }

    std::unique_ptr<GameObject> world;
    Input input;
    EventSystem events;
    GameObject* canvas = nullptr;
};

}  // namespace tw::test
