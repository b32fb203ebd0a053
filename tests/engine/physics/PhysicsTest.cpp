/*
 * Builds small scenes of circles and boxes, advances a PhysicsWorld in fixed steps and compares
 * the enter and exit messages the handlers receive with an exact list. The fixture makes its world
 * current and wakes a root object, so colliders added below it are live at once. Recorder
 * components write into one journal shared by the whole scene, and a test drains it after each
 * phase, because lines left over would count towards the next comparison. Trigger messages come
 * out of Step, while overlap queries and collider counts answer between steps. Later tests change
 * the scene from inside a handler, let a world die before its colliders, and build components from
 * JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Template.h"

namespace tw::test {
namespace {

// Thirty steps make one second, so 45 steps are 1.5 s and a speed of 6 covers 0.2 units a step.
constexpr float kFrame = 1.0f / 30.0f;

// Writes "enter:<other>" / "exit:<other>" into a shared journal, prefixed with its own name.
class Recorder : public Component, public ITriggerHandler {
public:
    // The journal is borrowed, not owned: it has to outlive the recorder.
    Recorder(std::vector<std::string>* journal) : m_Journal(journal) {}
    // Runs after the enter line is written, so the journal still shows the message that set the
    // action off, even when the action hides or destroys an object. Left empty it is skipped,
    // since calling an empty std::function throws.
    std::function<void(Collider2D*)> onEnter;
    void OnTriggerEnter2D(Collider2D* other) override {
        m_Journal->push_back(gameObject()->name() + " enter " + other->gameObject()->name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D* other) override {
        m_Journal->push_back(gameObject()->name() + " exit " + other->gameObject()->name());
    }

private:
    std::vector<std::string>* m_Journal;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        // Comes before any collider is made: a collider going live joins the world that is current
        // at that moment.
        PhysicsWorld::SetCurrent(&world);
        root = std::make_unique<GameObject>("Root");
        // Without this the tree would not be live, and components added later would not wake as
        // they are added.
        root->AwakeTree();
    }
    ~PhysicsTest() override {
        // Objects a test queued with Destroy are freed here, while their parents, the journal and
        // the world all still exist.
        GameObject::FlushDestroyed();
        root.reset();  // objects leave the world before it goes
        PhysicsWorld::SetCurrent(nullptr);
    }

    // The position is local to the parent. Under the unmoved root it equals the world position,
    // but under a parent scaled by 2 a child placed at (1, 0) ends up at (2, 0).
    GameObject* Make(const std::string& name, Vec2 pos, GameObject* parent = nullptr) {
        GameObject* o = (parent ? parent : root.get())->CreateChild(name);
        o->transform().SetLocalPosition({pos.x, pos.y, 0});
        return o;
    }
    // The collider is already live when its radius is set, so tests rely on the world picking up
    // later changes to these fields by the next step or query. Box does the same with its size.
    CircleCollider2D* Circle(const std::string& name, Vec2 pos, float radius, GameObject* parent = nullptr) {
        GameObject* o = Make(name, pos, parent);
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = radius;
        o->AddComponent<Recorder>(&journal);
        return c;
    }
    BoxCollider2D* Box(const std::string& name, Vec2 pos, Vec2 size) {
        GameObject* o = Make(name, pos);
        auto* c = o->AddComponent<BoxCollider2D>();
        c->size = size;
        o->AddComponent<Recorder>(&journal);
        return c;
    }
    // Returns what was heard since the last call and leaves the journal empty. The clear is needed
    // because a moved-from vector is only promised to be valid, not empty.
    std::vector<std::string> Take() {
        auto j = std::move(journal);
        journal.clear();
        return j;
    }
    // Keeps the order of the list, so comparing names also checks the order in which a query
    // returned its results.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& v) {
        std::vector<std::string> n;
        for (auto* c : v) n.push_back(c->gameObject()->name());
        return n;
    }

    // Declared before root, so it would also be destroyed after it; colliders in the tree must
    // never outlast the world unnoticed.
    PhysicsWorld world;
    std::unique_ptr<GameObject> root;
    // Declared last and therefore destroyed first of the members. The destructor body frees root
    // before that, so no recorder is left pointing at a dead journal.
    std::vector<std::string> journal;
};

using Strings = std::vector<std::string>;

// A ball crossing a fish: one enter and one exit, heard on both sides, whatever the shapes and
// however the ball moves.
struct CrossCase {
    // Becomes the last part of the test's name, where googletest accepts only letters, digits and
    // underscores, and no duplicates.
    const char* name;
    bool ballIsBox;
    bool fishIsBox;
    // True lets a Rigidbody2D carry the ball; false has the test place it by hand before each
    // step. Both cover 0.2 units a frame.
    bool byVelocity;
    // googletest finds this through the argument's type and prints the name in failures instead of
    // the raw bytes of the struct.
    friend void PrintTo(const CrossCase& c, std::ostream* os) { *os << c.name; }
};

class CrossTest : public PhysicsTest, public ::testing::WithParamInterface<CrossCase> {};

// The half extents add up to 0.8 in every shape pairing (0.3 + 0.5), so the ball overlaps the fish
// from about x = -0.8 to 0.8. That is some eight frames, long enough for a repeated enter to show
// up in the list.
TEST_P(CrossTest, OneEnterThenOneExitOnBothSides) {
    const CrossCase& p = GetParam();
    Collider2D* ball =
        p.ballIsBox ? static_cast<Collider2D*>(Box("Ball", {-4, 0}, {0.6f, 0.6f})) : Circle("Ball", {-4, 0}, 0.3f);
    if (p.fishIsBox) Box("Fish", {0, 0}, {1, 1});
    else Circle("Fish", {0, 0}, 0.5f);
    Rigidbody2D* rb = nullptr;
    if (p.byVelocity) {
        rb = ball->gameObject()->AddComponent<Rigidbody2D>();
        rb->SetVelocity({6, 0});  // 0.2 units a frame
    }
    // Gathers the messages of all frames, so the final comparison covers their order and number
    // over the whole crossing.
    Strings all;
    for (int f = 0; f < 40; ++f) {
        // Worked out from the frame number rather than added up, so rounding does not pile up. It
        // is set before the step, which then sees the new place.
        if (!p.byVelocity) ball->gameObject()->transform().SetPosition({-4 + 0.2f * (f + 1), 0, 0});
        world.Step(kFrame);
        for (auto& e : Take()) all.push_back(e);
    }
    // 40 frames of 0.2 from -4 end at 4: the fish neither stopped nor deflected the ball on its
    // way through.
    EXPECT_NEAR(ball->gameObject()->transform().Position().x, 4.0f, 1e-3f);
    EXPECT_EQ(all, (Strings{"Ball enter Fish", "Fish enter Ball", "Ball exit Fish", "Fish exit Ball"}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, CrossTest,
                         ::testing::Values(CrossCase{"CircleCircleMoved", false, false, false},
                                           CrossCase{"CircleBoxMoved", false, true, false},
                                           CrossCase{"BoxBoxMoved", true, true, false},
                                           CrossCase{"CircleCircleVelocity", false, false, true},
                                           CrossCase{"BoxCircleVelocity", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A and B overlap from the start (centres 0.5 apart, radii 1 each), so only the layer table
// decides whether they meet.
TEST_F(PhysicsTest, LayersSetApartNeverReportEachOtherAndMeetAgainWhenJoined) {
    constexpr int kFish = 8, kShot = 3;
    world.SetLayerCollision(kFish, kFish, false);
    EXPECT_FALSE(world.LayersCollide(kFish, kFish));
    EXPECT_TRUE(world.LayersCollide(kFish, kShot));
    EXPECT_TRUE(world.LayersCollide(kFish, 40)) << "a layer out of range meets everything";
    auto* a = Circle("A", {0, 0}, 1);
    auto* b = Circle("B", {0.5f, 0}, 1);
    auto* ball = Circle("Ball", {-0.5f, 0}, 0.2f);
    // Set before the first step, so the pair is never reported under the layer the colliders were
    // created with.
    a->layer = b->layer = kFish;
    ball->layer = kShot;
    world.Step(kFrame);
    Strings j = Take();
    // Two pairs begin in the same step and their relative order is not the point here, so the
    // lines are sorted before comparing.
    std::sort(j.begin(), j.end());
    EXPECT_EQ(j, (Strings{"A enter Ball", "B enter Ball", "Ball enter A", "Ball enter B"}));
    EXPECT_FALSE(world.IsTouching(a, b));

    // Joined again, the pair that overlaps all along meets at the next step, and parts when
    // one of them moves to a layer set apart.
    world.SetLayerCollision(kFish, kFish, true);
    world.Step(kFrame);
    EXPECT_EQ(Take(), (Strings{"A enter B", "B enter A"}));
    world.SetLayerCollision(kFish, 9, false);
    // Layers 8 and 9 were just set apart, so changing the layer of one collider ends a contact
    // although nothing moved.
    b->layer = 9;
    world.Step(kFrame);
    EXPECT_EQ(Take(), (Strings{"A exit B", "B exit A"}));
    // The ball's layer 3 still meets layer 9. The change must not restart this contact either: the
    // list above holds no exit or enter for the ball.
    EXPECT_TRUE(world.IsTouching(ball, b));
}

// Box2D puts a body that stays still for about half a second to sleep. The 1.5 s waits go well
// past that, so both the enter and the exit have to be noticed on bodies that had time to doze
// off.
TEST_F(PhysicsTest, BodiesAtRestLongerThanSleepTimeStillReport) {
    CircleCollider2D* ball = Circle("Ball", {5, 0}, 0.3f);
    Circle("Fish", {0, 0}, 0.5f);
    for (int f = 0; f < 45; ++f) world.Step(kFrame);  // 1.5 s untouched
    ball->gameObject()->transform().SetPosition({0.2f, 0, 0});
    world.Step(kFrame);
    EXPECT_EQ(Take(), (Strings{"Ball enter Fish", "Fish enter Ball"}));
    // The first wait checked a sleeping pair apart; this one checks that a touching pair neither
    // repeats its enter nor drops out with an exit.
    for (int f = 0; f < 45; ++f) world.Step(kFrame);  // resting together
    EXPECT_TRUE(Take().empty());
    ball->gameObject()->transform().SetPosition({5, 0, 0});
    world.Step(kFrame);
    EXPECT_EQ(Take(), (Strings{"Ball exit Fish", "Fish exit Ball"}));
}

TEST_F(PhysicsTest, ResizingOrRescalingWhileTouchingReportsNothingNew) {
    CircleCollider2D* ball = Circle("Ball", {0.6f, 0}, 0.3f);
    Circle("Fish", {0, 0}, 0.5f);
    world.Step(kFrame);
    ASSERT_EQ(Take().size(), 2u);
    ball->radius = 0.4f;  // the shape is rebuilt
    world.Step(kFrame);
    ball->gameObject()->transform().localScale = {1.5f, 1.5f};
    world.Step(kFrame);
    EXPECT_TRUE(Take().empty());
    ball->gameObject()->transform().localScale = {0.1f, 0.1f};  // world radius 0.04: apart now
    world.Step(kFrame);
    EXPECT_EQ(Take(), (Strings{"Ball exit Fish", "Fish exit Ball"}));
}

// Ways a touching collider leaves the world; the partner hears an exit at the next step, and
// the leaver's own object hears it only while it is still active.
struct LeaveCase {
    const char* name;
    // Called between steps, never from inside a handler; the tests further down cover leaving in
    // the middle of a delivery.
    std::function<void(Collider2D*)> leave;
    std::function<void(Collider2D*)> comeBack;  // null when it cannot
    // What the first step after leaving must deliver. The step after that must deliver nothing.
    Strings heard;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class LeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

// The ball sits under its own Holder so that one case can switch off a parent without taking the
// fish along.
TEST_P(LeaveTest, PartnerHearsExit) {
    const LeaveCase& p = GetParam();
    CircleCollider2D* ball = Circle("Ball", {0.2f, 0}, 0.3f, Make("Holder", {0, 0}));
    Circle("Fish", {0, 0}, 0.5f);
    world.Step(kFrame);
    ASSERT_EQ(Take(), (Strings{"Ball enter Fish", "Fish enter Ball"}));
    ASSERT_EQ(world.ColliderCount(), 2u);

    p.leave(ball);
    EXPECT_EQ(world.ColliderCount(), 1u);  // the body is gone at once
    EXPECT_TRUE(Take().empty());           // the news waits for the step
    world.Step(kFrame);
    EXPECT_EQ(Take(), p.heard);
    world.Step(kFrame);
    EXPECT_TRUE(Take().empty());

    // Empty for the cases that remove the component or destroy the object; the ball pointer must
    // not be used after those.
    if (p.comeBack) {
        // The ball never moved, so it overlaps the fish again at once. A fresh enter shows that
        // the old contact was really forgotten.
        p.comeBack(ball);
        world.Step(kFrame);
        EXPECT_EQ(Take(), (Strings{"Ball enter Fish", "Fish enter Ball"}));
    }
}

// Disabling just the collider leaves the ball's recorder active, so both sides hear the exit.
// Switching off the object or its parent silences that recorder as well, and only the fish hears
// it.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(
        LeaveCase{"ColliderDisabled", [](Collider2D* c) { c->SetEnabled(false); },
                  [](Collider2D* c) { c->SetEnabled(true); }, Strings{"Ball exit Fish", "Fish exit Ball"}},
        LeaveCase{"ObjectDeactivated", [](Collider2D* c) { c->gameObject()->SetActive(false); },
                  [](Collider2D* c) { c->gameObject()->SetActive(true); }, Strings{"Fish exit Ball"}},
        LeaveCase{"ParentDeactivated", [](Collider2D* c) { c->gameObject()->parent()->SetActive(false); },
                  [](Collider2D* c) { c->gameObject()->parent()->SetActive(true); }, Strings{"Fish exit Ball"}},
        LeaveCase{"ComponentRemoved", [](Collider2D* c) { c->gameObject()->RemoveComponent(c); }, nullptr, Strings{}},
        // Destroyed partners are skipped: nobody is handed a collider that is going away.
        LeaveCase{"ObjectDestroyed", [](Collider2D* c) { GameObject::Destroy(c->gameObject()); }, nullptr, Strings{}}),
    [](const auto& info) { return std::string(info.param.name); });

// The ball touches both fish (0.5 apart, radii adding up to 0.6), while the fish are 1 apart and
// do not touch. Two enters are therefore due in one step, and the first one removes the ball
// before the second is delivered.
TEST_F(PhysicsTest, HandlerThatHidesTheBallMidDeliveryKeepsReportsConsistent) {
    CircleCollider2D* ball = Circle("Ball", {0, 0}, 0.3f);
    CircleCollider2D* a = Circle("FishA", {0.5f, 0}, 0.3f);
    Circle("FishB", {-0.5f, 0}, 0.3f);
    // The first fish hit hides the ball, as a ball's last allowed hit does.
    a->gameObject()->GetComponent<Recorder>()->onEnter = [](Collider2D* other) {
        other->gameObject()->SetActive(false);
    };
    world.Step(kFrame);
    // FishB never hears of the ball; FishA hears its exit in the same step.
    EXPECT_EQ(Take(), (Strings{"Ball enter FishA", "FishA enter Ball", "FishA exit Ball"}));
    EXPECT_FALSE(world.IsTouching(ball, a));
    // The exit already went out within the previous step, so it must not come a second time.
    world.Step(kFrame);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, PartnerDestroyedInTheSameStepIsSkipped) {
    CircleCollider2D* ball = Circle("Ball", {0, 0}, 0.3f);
    Circle("FishA", {0.5f, 0}, 0.3f);
    Circle("FishB", {-0.5f, 0}, 0.3f);
    ball->gameObject()->GetComponent<Recorder>()->onEnter = [this](Collider2D* other) {
        // Destroy only queues the object, but the pair of ball and FishB, still waiting for its
        // turn, has to be dropped from this moment on.
        if (other->gameObject()->name() == "FishA") GameObject::Destroy(root->Find("FishB"));
    };
    world.Step(kFrame);
    EXPECT_EQ(Take(), (Strings{"Ball enter FishA", "FishA enter Ball"}));
    GameObject::FlushDestroyed();
    world.Step(kFrame);
    // No enter was ever reported for FishB, so there must be no exit for it after it is freed.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world.ColliderCount(), 2u);
}

TEST_F(PhysicsTest, ObjectDestroyedByItsOwnFirstHandlerHearsNoMore) {
    Circle("Ball", {0, 0}, 0.3f);
    CircleCollider2D* fish = Circle("Fish", {0.5f, 0}, 0.3f);
    auto* first = fish->gameObject()->GetComponent<Recorder>();
    // The recorder destroys its own object while its handler is running. That works because the
    // object is freed only at the flush, so the recorder and this function outlive the call.
    first->onEnter = [first](Collider2D*) { GameObject::Destroy(first->gameObject()); };
    fish->gameObject()->AddComponent<Recorder>(&journal);  // a second handler on the fish
    world.Step(kFrame);
    // Had the second recorder been called too, "Fish enter Ball" would appear twice.
    EXPECT_EQ(Take(), (Strings{"Ball enter Fish", "Fish enter Ball"}));
    GameObject::FlushDestroyed();
    world.Step(kFrame);
    EXPECT_TRUE(Take().empty());  // the ball is not told about a fish that is gone
}

// Both colliders share one object and one recorder, so a report between them would read "Ball
// enter Ball".
TEST_F(PhysicsTest, CollidersOnOneObjectIgnoreEachOther) {
    CircleCollider2D* c = Circle("Ball", {0, 0}, 0.3f);
    c->gameObject()->AddComponent<BoxCollider2D>();
    world.Step(kFrame);
    EXPECT_TRUE(Take().empty());
}

// No step is run here: the queries themselves have to take in the sizes, scales, rotations and
// layers set just before.
TEST_F(PhysicsTest, OverlapQueriesFollowScaleRotationOffsetAndLayers) {
    GameObject* parent = Make("School", {0, 0});
    parent->transform().localScale = {2, 2};
    Circle("Scaled", {1, 0}, 0.5f, parent);  // world centre (2, 0), radius 1
    BoxCollider2D* wide = Box("Wide", {0, 5}, {1, 1});
    wide->gameObject()->transform().localScale = {3, 1};  // world 3 x 1
    BoxCollider2D* turned = Box("Turned", {-5, 0}, {2, 0.5f});
    turned->gameObject()->transform().localRotation = 90;  // world 0.5 wide, 2 tall
    CircleCollider2D* shifted = Circle("Shifted", {0, -5}, 0.25f);
    // The offset is scaled with the object: 1 x 2 puts the centre at x = 2, although the object
    // stays at 0.
    shifted->offset = {1, 0};
    shifted->gameObject()->transform().localScale = {2, 2};  // centre (2, -5), radius 0.5
    shifted->layer = 3;

    struct Q {
        Vec2 c;
        float r;
        // Bit n admits layer n: 1 << 3 lets through only Shifted, which is on layer 3, and its
        // complement lets through everything else.
        int mask;
        Strings want;
    };
    // Probes mostly come in pairs, one just inside an edge and one just outside, so a missing
    // scale, rotation or offset turns at least one of them around.
    const std::vector<Q> queries = {
        {{3.4f, 0}, 0.5f, kAllLayers, {"Scaled"}},     // 1.4 from the centre: inside 1 + 0.5
        {{3.6f, 0}, 0.5f, kAllLayers, {}},             // 1.6: outside
        {{1.4f, 5}, 0.05f, kAllLayers, {"Wide"}},      // within the scaled half width 1.5
        {{0, 5.6f}, 0.05f, kAllLayers, {}},            // above the half height 0.5
        {{-5, 0.9f}, 0.05f, kAllLayers, {"Turned"}},   // rotated: tall now
        {{-5.4f, 0}, 0.05f, kAllLayers, {}},           // and thin
        {{2.4f, -5}, 0.05f, kAllLayers, {"Shifted"}},  // offset scaled with the object
        {{0.4f, -5}, 0.05f, kAllLayers, {}},           // the unshifted place is empty
        {{2.4f, -5}, 0.05f, 1 << 3, {"Shifted"}},
        {{2.4f, -5}, 0.05f, ~(1 << 3), {}},
        {{0, 0}, 20, kAllLayers, {"Scaled", "Wide", "Turned", "Shifted"}},  // creation order
    };
    // The kept list starts with a stale entry: the query must replace, not append.
    std::vector<Collider2D*> kept{nullptr};
    for (const Q& q : queries) {
        EXPECT_EQ(Names(world.OverlapCircle(q.c, q.r, q.mask)), q.want) << "circle at " << q.c.x << "," << q.c.y;
        world.OverlapCircle(q.c, q.r, kept, q.mask);
        EXPECT_EQ(Names(kept), q.want) << "kept list, circle at " << q.c.x << "," << q.c.y;
        // Such a small circle is as good as a point here, so both queries must agree. Larger ones
        // need not: (3.4, 0) lies outside Scaled, whose radius is 1, and only the circle's own 0.5
        // reaches it.
        if (q.r < 0.1f) {
            EXPECT_EQ(Names(world.OverlapPoint(q.c, q.mask)), q.want) << "point " << q.c.x << "," << q.c.y;
        }
    }
}

TEST_F(PhysicsTest, OverlapSeesThisFramesTransformsAndSkipsDisabledColliders) {
    CircleCollider2D* fish = Circle("Fish", {0, 0}, 0.5f);
    world.Step(kFrame);
    fish->gameObject()->transform().SetPosition({3, 0, 0});  // moved by its update, no step yet
    EXPECT_EQ(Names(world.OverlapCircle({3, 0}, 0.1f)), (Strings{"Fish"}));
    EXPECT_TRUE(world.OverlapCircle({0, 0}, 0.1f).empty());
    fish->SetEnabled(false);
    EXPECT_TRUE(world.OverlapCircle({3, 0}, 0.1f).empty());
}

// The parent's scale of 2 tells the two spaces apart: one second at speed 3 from x = 10 gives 13
// in world space, but would give 16 if the velocity were applied to the local position.
TEST_F(PhysicsTest, RigidbodyVelocityMovesTheTransformInWorldSpace) {
    GameObject* parent = Make("Parent", {10, 0});
    parent->transform().localScale = {2, 2};
    GameObject* o = Make("Ball", {0, 0}, parent);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetVelocity({3, -1.5f});
    rb->SetAngularVelocity(90);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_NEAR(o->transform().Position().x, 13.0f, 1e-3f);
    EXPECT_NEAR(o->transform().Position().y, -1.5f, 1e-3f);
    EXPECT_NEAR(o->transform().Rotation(), 90.0f, 1e-2f);

    // Fast bodies are not held back (Box2D alone caps travel at 2 units a step).
    rb->SetAngularVelocity(0);
    // 300 / 30 is 10 units in a single step, which takes the ball from 13 to 23.
    rb->SetVelocity({300, 0});
    world.Step(kFrame);
    EXPECT_NEAR(o->transform().Position().x, 23.0f, 1e-2f);

    // The velocity of 300 is not reset by the test, so it is the body type alone that has to hold
    // the ball at 23.
    rb->SetBodyType(RigidbodyType2D::Static);
    world.Step(kFrame);
    EXPECT_NEAR(o->transform().Position().x, 23.0f, 1e-2f);

    // Back to a type that moves, so that standing still afterwards can only come from the
    // component being disabled.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetEnabled(false);
    world.Step(kFrame);
    EXPECT_NEAR(o->transform().Position().x, 23.0f, 1e-2f);
}

// The collider lives in the fixture's root and so outlasts the second world. A dying world has to
// clear its colliders' pointers to it, and the current pointer too.
TEST_F(PhysicsTest, WorldGoingFirstLeavesCollidersDetached) {
    auto other = std::make_unique<PhysicsWorld>();
    PhysicsWorld::SetCurrent(other.get());
    CircleCollider2D* c = Circle("Ball", {0, 0}, 0.3f);
    EXPECT_EQ(c->world(), other.get());
    other.reset();
    EXPECT_EQ(c->world(), nullptr);
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    c->SetEnabled(false);  // must not touch the dead world
    // Puts the fixture's own world back as the current one for the teardown.
    PhysicsWorld::SetCurrent(&world);
}

class PhysicsTemplateTest : public PhysicsTest {
protected:
    // Runs once per test, so registering the same component types again in one process has to
    // work. It must come before the first Build, which needs the type names.
    PhysicsTemplateTest() { RegisterPhysicsComponents(); }
    Templates templates;
};

TEST_F(PhysicsTemplateTest, FactoriesReadTheirProperties) {
    const Json j = Json::parse(R"({"name": "Ball", "components": [
        {"type": "CircleCollider2D", "radius": 0.25, "offset": [0.5, 1], "isTrigger": true, "layer": 4},
        {"type": "BoxCollider2D", "size": [2, 3], "enabled": false},
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "velocity": [1, 2], "angularVelocity": 45}]})");
    std::string err;
    // Takes JSON that is already parsed; the file name only serves the error text. The result is
    // owned by the caller and not live yet, so no collider has joined the world.
    auto obj = templates.Build(j, "Ball.json", &err);
    ASSERT_TRUE(obj) << err;
    auto* circle = obj->GetComponent<CircleCollider2D>();
    ASSERT_TRUE(circle);
    EXPECT_FLOAT_EQ(circle->radius, 0.25f);
    EXPECT_EQ(circle->offset, (Vec2{0.5f, 1}));
    EXPECT_TRUE(circle->isTrigger);
    EXPECT_EQ(circle->layer, 4);
    auto* box = obj->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size, (Vec2{2, 3}));
    EXPECT_FALSE(box->enabled());
    auto* rb = obj->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->velocity(), (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(rb->angularVelocity(), 45);

    // Going live registers only the enabled collider.
    root->AddChild(std::move(obj));
    EXPECT_EQ(world.ColliderCount(), 1u);
}

// Each case breaks a single property, and the message must contain the file name and the key of
// that property.
TEST_F(PhysicsTemplateTest, BadValuesNameFileLineAndKey) {
    struct Bad {
        const char* component;
        const char* want;
    };
    // Layer 40 is refused in data, although LayersCollide accepts such a number and treats it as
    // meeting everything.
    const std::vector<Bad> cases = {
        {R"({"type": "CircleCollider2D", "radius": -1})", "radius"},
        {R"({"type": "CircleCollider2D", "radius": "big"})", "radius"},
        {R"({"type": "BoxCollider2D", "size": [1, -2]})", "size"},
        {R"({"type": "BoxCollider2D", "layer": 40})", "layer"},
        {R"({"type": "Rigidbody2D", "bodyType": "Floating"})", "bodyType"},
    };
    for (const Bad& b : cases) {
        const Json j = Json::parse(std::string(R"({"name": "X", "components": [)") + b.component + "]}");
        std::string err;
        EXPECT_FALSE(templates.Build(j, "Bad.json", &err)) << b.component;
        EXPECT_NE(err.find("Bad.json:"), std::string::npos) << err;
        EXPECT_NE(err.find(b.want), std::string::npos) << err;
    }
    // A refused build leaves nothing behind in the world, even though the component's type was
    // valid.
    EXPECT_EQ(world.ColliderCount(), 0u);
}

}  // namespace
}  // namespace tw::test
