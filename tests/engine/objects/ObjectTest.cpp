#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"

using namespace tw;

namespace {

struct Recorder : Component {
    // Set at construction: a live object wakes its components as they are added.
    Recorder(std::vector<std::string>& l, std::string t) : log(&l), tag(std::move(t)) {}
    std::vector<std::string>* log;
    std::string tag;
    void Awake() override { log->push_back(tag + ":awake"); }
    void OnEnable() override { log->push_back(tag + ":enable"); }
    void OnDisable() override { log->push_back(tag + ":disable"); }
    void OnDestroy() override { log->push_back(tag + ":destroy"); }
};

Recorder* Record(GameObject* o, std::vector<std::string>& log, const std::string& tag) {
    return o->AddComponent<Recorder>(log, tag);
}

}  // namespace

TEST(GameObject, EnableFollowsTheHierarchyAndDestroyIsDeferred) {
    std::vector<std::string> log;
    GameObject root("Root");
    root.AwakeTree();
    auto* a = root.CreateChild("A");
    auto* b = a->CreateChild("B");
    Record(a, log, "a");
    Record(b, log, "b");
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));

    log.clear();
    a->SetActive(false);  // the child goes dark with its parent
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "b:disable"}));
    b->SetActive(false);
    log.clear();
    a->SetActive(true);  // b stays off: its own flag is off
    EXPECT_EQ(log, (std::vector<std::string>{"a:enable"}));

    InstanceId id = a->GetInstanceId();
    log.clear();
    GameObject::Destroy(a);
    EXPECT_EQ(GameObject::FromId(id), nullptr);  // dead at once for lookups
    EXPECT_EQ(root.ChildCount(), 1u);            // but still in the tree until the flush
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable"}));
    GameObject::FlushDestroyed();
    EXPECT_EQ(root.ChildCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "b:destroy", "a:destroy"}));
}

TEST(GameObject, AQueuedObjectFreedWithItsParentLeavesNoDanglingEntry) {
    auto holder = std::make_unique<GameObject>("Holder");  // owned outside any tree, like a pool
    holder->AwakeTree();
    auto* child = holder->CreateChild("Effect");
    GameObject::Destroy(child);
    holder.reset();                // frees the child before the frame's flush
    GameObject::FlushDestroyed();  // must not touch the freed child (the sanitizer run sees it)
    // The queue goes on working for the next frame.
    GameObject root("Root");
    root.AwakeTree();
    GameObject::Destroy(root.CreateChild("Next"));
    GameObject::FlushDestroyed();
    EXPECT_EQ(root.ChildCount(), 0u);
}

TEST(GameObject, FindReparentAndRects) {
    GameObject root("Root");
    root.AwakeTree();
    auto* panel = root.CreateChild("Panel");
    auto* button = panel->CreateChild("Button_Buy");
    EXPECT_EQ(root.Find("Panel/Button_Buy"), button);
    EXPECT_EQ(root.Find("Panel/Nope"), nullptr);
    EXPECT_EQ(root.FindDeep("Button_Buy"), button);
    EXPECT_EQ(button->Path(), "Root/Panel/Button_Buy");

    panel->transform().SetLocalPosition({2, 3, 0});
    panel->transform().localRotation = 90;
    button->transform().SetLocalPosition({1, 0, 0});
    Vec3 world = button->transform().Position();
    EXPECT_NEAR(world.x, 2, 1e-4);
    EXPECT_NEAR(world.y, 4, 1e-4);
    auto* other = root.CreateChild("Other");
    button->SetParent(other, true);  // keeps where it is on screen
    EXPECT_EQ(button->parent(), other);
    EXPECT_NEAR(button->transform().Position().x, 2, 1e-4);
    EXPECT_NEAR(button->transform().Position().y, 4, 1e-4);
    button->SetParent(button);  // refused: an object cannot own itself
    EXPECT_EQ(button->parent(), other);

    // UI rects: a stretched child fills its parent; an anchored one sits at its anchor.
    GameObject canvas("Canvas");
    canvas.rect().sizeDelta = {1080, 1920};
    auto* fill = canvas.CreateChild("Fill");
    fill->rect().anchorMin = {0, 0};
    fill->rect().anchorMax = {1, 1};
    fill->rect().sizeDelta = {-40, -40};
    EXPECT_EQ(fill->RectSize(), Vec2(1040, 1880));
    auto* corner = canvas.CreateChild("Corner");
    corner->rect().anchorMin = corner->rect().anchorMax = {0, 1};
    corner->rect().pivot = {0, 1};
    corner->rect().sizeDelta = {100, 50};
    Rect r = corner->WorldRect();
    EXPECT_NEAR(r.x, -540, 1e-3);  // the canvas pivot is its centre
    EXPECT_NEAR(r.y + r.h, 960, 1e-3);
}

namespace {
// Holds a child it made and lets it go when it is disabled, as effect owners do.
struct ChildOwner : Component {
    GameObject* effect = nullptr;
    bool effectAliveAtDisable = false;
    void OnEnable() override { effect = gameObject()->CreateChild("Effect"); }
    void OnDisable() override {
        effectAliveAtDisable = effect && GameObject::FromId(effect->GetInstanceId()) == effect;
        if (effect) GameObject::Destroy(effect);
        effect = nullptr;
    }
};
}  // namespace

TEST(GameObject, OnDisableStillSeesTheChildrenWhenTheObjectIsFreed) {
    bool alive = false;
    {
        GameObject root("Root");
        root.AwakeTree();
        auto* owner = root.CreateChild("Cannon")->AddComponent<ChildOwner>();
        ASSERT_NE(owner->effect, nullptr);
        struct Watch : Component {
            ChildOwner* o;
            bool* out;
            Watch(ChildOwner* ow, bool* r) : o(ow), out(r) {}
            void OnDestroy() override { *out = o->effectAliveAtDisable; }
        };
        owner->gameObject()->AddComponent<Watch>(owner, &alive);
    }  // freed at once, as a pool or shutdown frees it
    GameObject::FlushDestroyed();
    EXPECT_TRUE(alive);
}

namespace {
class SubCanvas : public Canvas {};
class PlainGraphic : public Graphic {
public:
    void Render(RenderContext&) override {}
};
}  // namespace

TEST(GameObject, CanvasAndCanvasGroupLookupsFollowComponentsAsTheyComeAndGo) {
    // These two are kept at hand instead of searched: the answer must still be the first one
    // on the object, subclasses included, whatever was added or removed since.
    GameObject o("Panel");
    EXPECT_EQ(o.GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(o.GetComponent<CanvasGroup>(), nullptr);
    auto* image = o.AddComponent<PlainGraphic>();
    auto* first = o.AddComponent<SubCanvas>();
    auto* second = o.AddComponent<Canvas>();
    auto* group = o.AddComponent<CanvasGroup>();
    const GameObject& view = o;
    EXPECT_EQ(view.GetComponent<Canvas>(), first);
    EXPECT_EQ(view.GetComponent<const CanvasGroup>(), group);
    EXPECT_EQ(o.GetComponent<Graphic>(), image);
    EXPECT_TRUE(image->IsGraphic());
    EXPECT_FALSE(first->IsGraphic());

    ASSERT_TRUE(o.RemoveComponent(first));
    EXPECT_EQ(o.GetComponent<Canvas>(), second);
    ASSERT_TRUE(o.RemoveComponent(image));  // removing another kind keeps both
    EXPECT_EQ(o.GetComponent<Canvas>(), second);
    EXPECT_EQ(o.GetComponent<CanvasGroup>(), group);
    ASSERT_TRUE(o.RemoveComponent(group));
    EXPECT_EQ(o.GetComponent<CanvasGroup>(), nullptr);
    auto* again = o.AddComponent<CanvasGroup>();
    EXPECT_EQ(o.GetComponent<CanvasGroup>(), again);
    ASSERT_TRUE(o.RemoveComponent(second));
    EXPECT_EQ(o.GetComponent<Canvas>(), nullptr);
}

namespace {
// Logs its object's name on every update and runs what the test gives it.
class Ticker : public Component {
public:
    Ticker(std::vector<std::string>* log, std::function<void()> action = {}) : m_Log(log), m_Action(std::move(action)) {}
    bool WantsUpdate() const override { return true; }
    void Update(float) override {
        m_Log->push_back(gameObject()->name());
        if (m_Action) m_Action();
    }

private:
    std::vector<std::string>* m_Log;
    std::function<void()> m_Action;
};
}  // namespace

TEST(GameObject, FrameWalkTakesEachObjectsChildrenAsTheyAreWhenItGetsThere) {
    std::vector<std::string> log;
    GameObject root("Root");
    root.AwakeTree();
    // A wide and deep subtree first: its levels grow the walk's lists far past their start.
    GameObject* a = root.CreateChild("A");
    a->AddComponent<Ticker>(&log);
    std::vector<GameObject*> level{a};
    int deep = 0;
    for (int depth = 0; depth < 3; ++depth) {
        std::vector<GameObject*> next;
        for (GameObject* p : level)
            for (int i = 0; i < 8; ++i) {
                GameObject* c = p->CreateChild("d" + std::to_string(depth));
                c->AddComponent<Ticker>(&log);
                next.push_back(c);
                ++deep;
            }
        level = std::move(next);
    }
    GameObject* b = root.CreateChild("B");
    GameObject* c = root.CreateChild("C");
    c->AddComponent<Ticker>(&log);
    for (const char* n : {"Moved", "Gone", "Stay"}) c->CreateChild(n)->AddComponent<Ticker>(&log);
    bool once = true;
    b->AddComponent<Ticker>(&log, [&] {
        if (!once) return;
        once = false;
        a->CreateChild("Late")->AddComponent<Ticker>(&log);  // A was walked already
        c->Find("Moved")->SetParent(a);                      // leaves C before C is walked
        GameObject::Destroy(c->Find("Gone"));
    });

    root.UpdateTree(1.0f / 30);
    auto count = [&](const std::string& n) { return std::count(log.begin(), log.end(), n); };
    EXPECT_EQ(log.size(), static_cast<std::size_t>(1 + deep + 3));
    EXPECT_EQ(log.front(), "A");
    EXPECT_EQ(count("d2"), 512);
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()), (std::vector<std::string>{"B", "C", "Stay"}));
    EXPECT_EQ(count("Late") + count("Moved") + count("Gone"), 0);

    log.clear();
    GameObject::FlushDestroyed();
    root.UpdateTree(1.0f / 30);
    EXPECT_EQ(count("Late"), 1);
    EXPECT_EQ(count("Moved"), 1);
    EXPECT_EQ(count("Gone"), 0);
    EXPECT_EQ(log.size(), static_cast<std::size_t>(1 + deep + 2 + 3));
}
