/*
 * Drives the entity manager one frame at a time on small template files and checks what each step
 * leaves behind. A show request is queued, turned into an entity by the next update and announced
 * by an event one frame later, while a hide acts at once and puts the instance into its group's
 * pool. A probe logic writes its callbacks to a log shared with the fixture, so order can be
 * compared as text. The tests cover pooling, priorities, attachment, sequences, failed loads and
 * shutdown.
 */
#include <gtest/gtest.h>

#include "ObjectsTestUtil.h"
#include "framework/EntityManager.h"

namespace tw::fwotest {
namespace {

using fw::EntityLogic;
using fw::EntityManager;
using fw::UserData;

// Data that holds no int reads as -1, so an absent payload can be told from 0.
int IntOf(const UserData& d) { return d.As<int>() ? *d.As<int>() : -1; }

// Counts once at the start, before its first wait, and once per resume after that. It has no end
// of its own and writes through the pointer, so it must be stopped before the counter goes away.
Task CountCo(int* counter) {
    while (true) {
        ++*counter;
        co_await NextFrame();
    }
}

// Hides its own entity from inside the sequence, then tries to go on.
Task HideSelfCo(EntityManager* entities, int id, int* progress) {
    // Waiting first moves the hide into a later resume by the scheduler, so the sequence is truly
    // running when its own logic is hidden.
    co_await NextFrame();
    entities->HideEntity(id);
    ++*progress;  // still runs: the frame goes at the next suspension
    co_await NextFrame();
    ++*progress;  // never reached
}

// Records each callback as its name and the current entity's id, such as "show:2", and keeps
// counters that tell the life of the instance from a single showing.
class Probe : public EntityLogic {
public:
    // Stays null for logics registered without the fixture's factory, and Note then writes
    // nothing.
    std::vector<std::string>* log = nullptr;
    int inits = 0, shows = 0, updates = 0;
    int hits = 0;  // per-showing state, reset on show
    int lastData = -1;
    int ticks = 0;  // advanced by a sequence
    int sequencesAtHide = -1;
    void Note(const std::string& what) {
        if (log) log->push_back(what + ":" + std::to_string(Entity().Id()));
    }
    void OnInit(const UserData& d) override {
        ++inits;
        lastData = IntOf(d);
        Note("init");
    }
    void OnShow(const UserData& d) override {
        ++shows;
        hits = 0;
        lastData = IntOf(d);
        Note("show");
    }
    void OnHide(bool, const UserData&) override {
        // Sampled before the next line starts a sequence, which would otherwise be counted too.
        sequencesAtHide = static_cast<int>(RunningSequences());
        StartSequence(CountCo(&ticks));  // started too late: stopped with the rest
        Note("hide");
    }
    void OnUpdate(float, float) override { ++updates; }
    // The parent receives attached and detached, the child attachTo and detachFrom. Each logs its
    // own id, so the log shows which side was told first.
    void OnAttached(EntityLogic*, GameObject*, const UserData&) override { Note("attached"); }
    void OnAttachTo(EntityLogic*, GameObject*, const UserData&) override { Note("attachTo"); }
    void OnDetached(EntityLogic*, const UserData&) override { Note("detached"); }
    void OnDetachFrom(EntityLogic*, const UserData&) override { Note("detachFrom"); }
};

// Adds nothing but a type of its own, which is enough for the pool to tell it from Probe.
class Other : public Probe {};

class EntityManagerTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Write("Game/Entities/Fish.json",
              R"({"name": "Fish", "children": [{"name": "Body", "children": [{"name": "Mouth"}]}]})");
        Write("Game/Entities/Ball.json", R"({"name": "Ball"})");
        entities.Init(world.get(), &templates, &events);
        // A capacity of 16 and times of 60 seconds keep these pools from releasing anything during
        // the short tests. The pool test adds a group with small values instead.
        entities.AddEntityGroup("Fish", 60, 16, 60, 0);
        entities.AddEntityGroup("Battery", 60, 16, 60, 0);
        // The factory hands each probe the fixture's log. The plain registration of Other below
        // leaves the log unset.
        entities.RegisterLogic("Probe", [this] {
            auto p = std::make_unique<Probe>();
            p->log = &log;
            return p;
        });
        entities.RegisterLogic<Other>("Other");
        events.Subscribe<fw::ShowEntitySuccessEventArgs>(
            [this](const fw::EventSender&, const fw::ShowEntitySuccessEventArgs& e) {
                shown.push_back({e.Entity->Id(), IntOf(e.UserData)});
            });
        events.Subscribe<fw::ShowEntityFailureEventArgs>(
            [this](const fw::EventSender&, const fw::ShowEntityFailureEventArgs& e) {
                failures.push_back(e.ErrorMessage);
            });
        // Unlike the success event, this one is read by entity id, as the entity is already hidden
        // when the event arrives.
        events.Subscribe<fw::HideEntityCompleteEventArgs>(
            [this](const fw::EventSender&, const fw::HideEntityCompleteEventArgs& e) {
                hidden.push_back({e.EntityId, IntOf(e.UserData)});
            });
    }
    void ShutdownManagers() override { entities.Shutdown(); }

    // One frame in engine order: event delivery, framework update, sequences, safe point.
    void Frame() {
        // Events go out before the manager updates, so what an update raises reaches its handlers
        // in the next Frame: an entity exists after one call, its event after two. Destroyed
        // objects are flushed last.
        events.Update();
        entities.Update(kDt, kDt);
        scheduler.ResumeFrame(kDt, kDt);
        scheduler.ResumeEndOfFrame();
        GameObject::FlushDestroyed();
    }
    // Null when the entity is absent or still loading, or when its logic is no Probe.
    Probe* LogicOf(int id) {
        fw::Entity* e = entities.GetEntity(id);
        return e ? dynamic_cast<Probe*>(e->Logic()) : nullptr;
    }

    EntityManager entities;
    std::vector<std::string> log;
    std::vector<std::pair<int, int>> shown, hidden;
    std::vector<std::string> failures;
};

TEST_F(EntityManagerTest, ShowIsAsynchronousInitOncePerInstanceAndPooledReuseResetsOnShow) {
    ASSERT_TRUE(entities.ShowEntity(1, "Probe", "Game/Entities/Fish.json", "Fish", 0, 7));
    // The request is merely queued here: no callback has run, and the id counts as loading, not as
    // present.
    EXPECT_FALSE(entities.HasEntity(1));
    EXPECT_TRUE(entities.IsLoadingEntity(1));
    EXPECT_TRUE(log.empty());

    Frame();
    ASSERT_TRUE(entities.HasEntity(1));
    EXPECT_FALSE(entities.IsLoadingEntity(1));
    Probe* p = LogicOf(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"init:1", "show:1"}));
    EXPECT_EQ(p->lastData, 7);
    EXPECT_TRUE(p->Available());
    EXPECT_TRUE(p->Visible());
    GameObject* obj = p->CachedObject();
    EXPECT_TRUE(obj->activeInHierarchy());
    EXPECT_EQ(obj->parent(), entities.GetEntityGroup("Fish")->Root());
    EXPECT_EQ(obj->Path(), "World/Entities/Fish/Fish");
    EXPECT_EQ(p->Entity().EntityAssetName(), "Game/Entities/Fish.json");
    EXPECT_EQ(p->Entity().Group()->Name(), "Fish");
    const InstanceId firstInstance = obj->GetInstanceId();
    // Dirties the per-showing state, so the zero expected after reuse proves that OnShow reset it.
    p->hits = 5;

    Frame();  // the success event reaches its handlers at the next delivery
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 7}}));
    EXPECT_GT(p->updates, 0);

    ASSERT_TRUE(entities.HideEntity(1, 99));
    // Hiding takes effect within the call. Only its event, with the payload 99, waits for the next
    // Frame.
    EXPECT_FALSE(entities.HasEntity(1));
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_FALSE(p->Available());
    EXPECT_EQ(entities.GetEntityGroup("Fish")->PooledCount(), 1);
    const int updatesWhenHidden = p->updates;
    Frame();
    EXPECT_EQ(hidden, (std::vector<std::pair<int, int>>{{1, 99}}));
    EXPECT_EQ(p->updates, updatesWhenHidden);

    ASSERT_TRUE(entities.ShowEntity(2, "Probe", "Game/Entities/Fish.json", "Fish", 0, 8));
    Frame();
    Probe* again = LogicOf(2);
    // The logic object is reused along with its game object. It was initialised once and shown
    // twice, so the new payload 8 can only have come through OnShow.
    ASSERT_EQ(again, p);
    EXPECT_EQ(again->CachedObject()->GetInstanceId(), firstInstance);
    EXPECT_EQ(again->inits, 1);
    EXPECT_EQ(again->shows, 2);
    EXPECT_EQ(again->hits, 0);
    EXPECT_EQ(again->lastData, 8);
    EXPECT_EQ(again->Entity().Id(), 2);
    EXPECT_TRUE(again->CachedObject()->activeInHierarchy());
    EXPECT_EQ(entities.GetEntityGroup("Fish")->PooledCount(), 0);
}

TEST_F(EntityManagerTest, PoolReuseNeedsTheSameTemplateAndLogic) {
    entities.ShowEntity(1, "Probe", "Game/Entities/Fish.json", "Fish", 0);
    Frame();
    const InstanceId first = entities.GetEntity(1)->Handle()->GetInstanceId();
    // Leaves one pooled instance of Fish.json with Probe. The next two requests each differ from
    // it in one respect and must build new objects, and the fourth matches in both and gets it
    // back.
    entities.HideEntity(1);
    entities.ShowEntity(2, "Other", "Game/Entities/Fish.json", "Fish", 0);  // other logic
    entities.ShowEntity(3, "Probe", "Game/Entities/Ball.json", "Fish", 0);  // other template
    Frame();
    EXPECT_NE(entities.GetEntity(2)->Handle()->GetInstanceId(), first);
    EXPECT_NE(entities.GetEntity(3)->Handle()->GetInstanceId(), first);
    EXPECT_NE(dynamic_cast<Other*>(entities.GetEntity(2)->Logic()), nullptr);
    entities.ShowEntity(4, "Probe", "Game/Entities/Fish.json", "Fish", 0);
    Frame();
    EXPECT_EQ(entities.GetEntity(4)->Handle()->GetInstanceId(), first);
    // Entities 2 and 4 share the fish template. With the ball there are three in all.
    EXPECT_EQ(entities.GetEntities("Game/Entities/Fish.json").size(), 2u);
    EXPECT_EQ(entities.GetAllLoadedEntities().size(), 3u);
}

TEST_F(EntityManagerTest, HidingStopsTheLogicsSequences) {
    entities.ShowEntity(1, "Probe", "Game/Entities/Fish.json", "Fish", 0);
    Frame();
    Probe* p = LogicOf(1);
    // The first count happens inside this call, up to the sequence's first wait, and the frames
    // that follow add to it.
    p->StartSequence(CountCo(&p->ticks));
    Frame();
    Frame();
    const int ticks = p->ticks;
    EXPECT_GE(ticks, 2);
    entities.HideEntity(1);
    EXPECT_EQ(p->sequencesAtHide, 0);  // gone before OnHide ran
    EXPECT_EQ(p->RunningSequences(), 0u);
    const int afterHide = p->ticks;  // OnHide's own sequence ran up to its first wait
    EXPECT_EQ(afterHide, ticks + 1);
    Frame();
    Frame();
    EXPECT_EQ(p->ticks, afterHide);
}

TEST_F(EntityManagerTest, ASequenceMayHideItsOwnEntity) {
    entities.ShowEntity(1, "Probe", "Game/Entities/Fish.json", "Fish", 0);
    Frame();
    Probe* p = LogicOf(1);
    int progress = 0;
    p->StartSequence(HideSelfCo(&entities, 1, &progress));
    // Bounded to five frames, so a hide that fails to happen ends in a failed check, not in an
    // endless loop.
    for (int i = 0; i < 5 && entities.HasEntity(1); ++i) Frame();
    EXPECT_FALSE(entities.HasEntity(1));
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(p->RunningSequences(), 0u);
    Frame();
    Frame();
    EXPECT_EQ(progress, 1);
    // The stopped sequence must leave the scheduler too, not just the logic's own count.
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(EntityManagerTest, BadTemplatesFailWithTheirErrorAndLoseNothing) {
    // The stray brace stands on the template's third line and the unknown type below on its
    // fourth, which is where the expected :3: and :4: come from.
    Write("Game/Entities/Broken.json", "{\n  \"name\": \"Broken\",\n  \"children\": [ }\n");
    Write("Game/Entities/Unknown.json",
          "{\n  \"name\": \"U\",\n  \"components\": [\n    {\"type\": \"NoSuchThing\"}\n  ]\n}\n");
    struct Case {
        const char* asset;
        std::string expected;  // part of the failure's message
    };
    const Case cases[] = {
        {"Game/Entities/Missing.json", "Missing.json"},
        {"Game/Entities/Broken.json", "Game/Entities/Broken.json:3:"},
        {"Game/Entities/Unknown.json", "Game/Entities/Unknown.json:4: unknown component type 'NoSuchThing'"},
    };
    LogCapture logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        failures.clear();
        // The request is accepted even for a bad asset, as the file is read later. The first Frame
        // fails the load and the second delivers the failure event.
        ASSERT_TRUE(entities.ShowEntity(5, "Probe", c.asset, "Fish", 0));
        Frame();
        EXPECT_FALSE(entities.HasEntity(5));
        EXPECT_FALSE(entities.IsLoadingEntity(5));
        Frame();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find(c.expected), std::string::npos) << failures[0];
    }
    EXPECT_TRUE(shown.empty());
    // Not even init ran, so a failed template never reaches the logic.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Broken.json"));
    // The id is free again.
    ASSERT_TRUE(entities.ShowEntity(5, "Probe", "Game/Entities/Fish.json", "Fish", 0));
    Frame();
    EXPECT_TRUE(entities.HasEntity(5));
}

TEST_F(EntityManagerTest, RefusedShowsQueueNothing) {
    // Makes id 1 present and leaves id 2 loading, so a duplicate id is tried against both states.
    entities.ShowEntity(1, "Probe", "Game/Entities/Fish.json", "Fish", 0);
    Frame();
    entities.ShowEntity(2, "Probe", "Game/Entities/Fish.json", "Fish", 0);  // loading
    struct Case {
        int id;
        const char* logic;
        const char* asset;
        const char* group;
        const char* logged;
    };
    const Case cases[] = {
        {1, "Probe", "Game/Entities/Fish.json", "Fish", "Entity id '1' is already exist."},
        {2, "Probe", "Game/Entities/Fish.json", "Fish", "Entity id '2' is already exist."},
        {3, "Probe", "Game/Entities/Fish.json", "Nope", "Entity group 'Nope' is not exist"},
        {3, "Nobody", "Game/Entities/Fish.json", "Fish", "Entity logic 'Nobody' is not registered"},
        {3, "Probe", "", "Fish", "Entity asset name is invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        LogCapture logs;
        // A refusal shows in the return value and the error log at once. No failure event follows,
        // as the last check confirms.
        EXPECT_FALSE(entities.ShowEntity(c.id, c.logic, c.asset, c.group, 0));
        EXPECT_TRUE(logs.Contains(LogLevel::Error, c.logged));
    }
    EXPECT_EQ(entities.GetAllLoadingEntityIds(), std::vector<int>{2});
    Frame();
    Frame();
    EXPECT_EQ(entities.EntityCount(), 2);
    EXPECT_TRUE(failures.empty());
}

TEST_F(EntityManagerTest, HidingALoadingEntityCancelsIt) {
    entities.ShowEntity(1, "Probe", "Game/Entities/Fish.json", "Fish", 0);
    // Cancelling a queued show counts as a successful hide, yet it produces neither callbacks nor
    // a show event.
    EXPECT_TRUE(entities.HideEntity(1));
    EXPECT_FALSE(entities.IsLoadingEntity(1));
    entities.ShowEntity(2, "Probe", "Game/Entities/Fish.json", "Fish", 0);
    entities.ShowEntity(3, "Probe", "Game/Entities/Fish.json", "Fish", 0);
    entities.HideAllLoadingEntities();
    Frame();
    Frame();
    EXPECT_EQ(entities.EntityCount(), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(shown.empty());
    LogCapture logs;
    // With the request gone the id is unknown, so hiding it again returns false with a warning.
    EXPECT_FALSE(entities.HideEntity(1));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Can not find entity '1'."));
}

TEST_F(EntityManagerTest, HigherPriorityShowsFirstWithinOneUpdate) {
    entities.ShowEntity(1, "Probe", "Game/Entities/Fish.json", "Fish", 10);
    entities.ShowEntity(2, "Probe", "Game/Entities/Fish.json", "Fish", 90);
    entities.ShowEntity(3, "Probe", "Game/Entities/Fish.json", "Fish", 10);
    Frame();
    // Priority 90 comes first, and the two requests of priority 10 keep the order in which they
    // were made. Each entity finishes init and show before the next begins.
    EXPECT_EQ(log, (std::vector<std::string>{"init:2", "show:2", "init:1", "show:1", "init:3", "show:3"}));
}

TEST_F(EntityManagerTest, AttachedChildrenHideFirstAndGoBackToTheirGroup) {
    entities.ShowEntity(1, "Probe", "Game/Entities/Fish.json", "Fish", 0);
    entities.ShowEntity(2, "Probe", "Game/Entities/Ball.json", "Battery", 0);
    Frame();
    log.clear();
    ASSERT_TRUE(entities.AttachEntity(2, 1, "Body/Mouth"));
    GameObject* ball = entities.GetEntity(2)->Handle();
    EXPECT_EQ(ball->parent(), entities.GetEntity(1)->Handle()->Find("Body/Mouth"));
    EXPECT_EQ(log, (std::vector<std::string>{"attached:1", "attachTo:2"}));
    EXPECT_EQ(entities.GetParentEntity(2), entities.GetEntity(1));
    EXPECT_EQ(entities.GetChildEntities(1).size(), 1u);

    LogCapture logs;
    // Accepting this would close a loop in the hierarchy, as entity 2 already hangs inside entity
    // 1.
    EXPECT_FALSE(entities.AttachEntity(1, 2));  // the parent would sit inside its own child
    EXPECT_FALSE(entities.AttachEntity(2, 1, "Body/Tail"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Can not find path 'Body/Tail' in entity '1'."));
    // The failed attach with a bad path must leave the existing attachment as it was.
    EXPECT_EQ(ball->parent(), entities.GetEntity(1)->Handle()->Find("Body/Mouth"));

    log.clear();
    entities.HideEntity(1);
    // The child is detached before it hides, and the parent hides last, so no callback of the
    // child runs after its parent is hidden.
    EXPECT_EQ(log, (std::vector<std::string>{"detached:1", "detachFrom:2", "hide:2", "hide:1"}));
    EXPECT_FALSE(entities.HasEntity(2));
    // The ball returns to the root of its own group, not to that of the parent it was attached to.
    EXPECT_EQ(ball->parent(), entities.GetEntityGroup("Battery")->Root());
    EXPECT_EQ(entities.GetEntityGroup("Battery")->PooledCount(), 1);

    entities.ShowEntity(3, "Probe", "Game/Entities/Fish.json", "Fish", 0);
    entities.ShowEntity(4, "Probe", "Game/Entities/Ball.json", "Battery", 0);
    Frame();
    entities.AttachEntity(4, 3);
    log.clear();
    ASSERT_TRUE(entities.DetachEntity(4));
    EXPECT_EQ(log, (std::vector<std::string>{"detached:3", "detachFrom:4"}));
    // Detaching alone doesn't hide: entity 4 is still present and moves back under its group's
    // root.
    EXPECT_EQ(entities.GetEntity(4)->Handle()->parent(), entities.GetEntityGroup("Battery")->Root());
}

TEST_F(EntityManagerTest, PoolsKeepTheirCapacityAndReleaseExpiredInstances) {
    // Releases every 0.5 s, keeps 2 instances and lets them expire after 1 s, small enough to
    // reach within the test.
    entities.AddEntityGroup("Tip", 0.5f, 2, 1.0f, 0);
    for (int id = 1; id <= 4; ++id) entities.ShowEntity(id, "Probe", "Game/Entities/Ball.json", "Tip", 0);
    Frame();
    std::vector<InstanceId> objects;
    for (int id = 1; id <= 4; ++id) objects.push_back(entities.GetEntity(id)->Handle()->GetInstanceId());
    for (int id = 1; id <= 4; ++id) entities.HideEntity(id);
    fw::EntityGroup* tip = entities.GetEntityGroup("Tip");
    Frame();  // released no earlier than the Update after the hide's one
    EXPECT_EQ(tip->PooledCount(), 4);
    Frame();
    // The two surplus instances go after two frames, well before the first 0.5 s have passed, so
    // going over the capacity doesn't wait for the timed release.
    EXPECT_EQ(tip->PooledCount(), 2);
    // The least recently hidden went first.
    EXPECT_EQ(GameObject::FromId(objects[0]), nullptr);
    EXPECT_EQ(GameObject::FromId(objects[1]), nullptr);
    EXPECT_NE(GameObject::FromId(objects[3]), nullptr);
    for (int i = 0; i < 45; ++i) Frame();  // 1.5 s: past the expiry, at a release tick
    EXPECT_EQ(tip->PooledCount(), 0);
    EXPECT_EQ(GameObject::FromId(objects[3]), nullptr);
    // The released objects are gone from the scene, not merely dropped from the pool's list.
    EXPECT_EQ(tip->Root()->ChildCount(), 0u);
}

TEST_F(EntityManagerTest, AnObjectDestroyedBehindTheManagersBackIsForgotten) {
    entities.ShowEntity(1, "Probe", "Game/Entities/Fish.json", "Fish", 0);
    entities.ShowEntity(2, "Probe", "Game/Entities/Fish.json", "Fish", 0);
    Frame();
    entities.HideEntity(2);
    GameObject::Destroy(entities.GetEntity(1)->Handle());
    // Child 1 of the group's root is the hidden second fish, so the test destroys one shown and
    // one pooled instance, and the manager must drop both.
    GameObject::Destroy(entities.GetEntityGroup("Fish")->Root()->Child(1));
    Frame();
    EXPECT_FALSE(entities.HasEntity(1));
    EXPECT_EQ(entities.GetEntityGroup("Fish")->PooledCount(), 0);
    entities.ShowEntity(3, "Probe", "Game/Entities/Fish.json", "Fish", 0);
    Frame();
    EXPECT_TRUE(entities.HasEntity(3));
}

TEST_F(EntityManagerTest, SerialIdsCountUpAndShutdownHidesEverything) {
    // Serial ids start at 1 and run on their own. Entity 1 shown below uses an id chosen by the
    // caller.
    EXPECT_EQ(entities.GenerateSerialId(), 1);
    EXPECT_EQ(entities.GenerateSerialId(), 2);
    EXPECT_EQ(entities.GenerateSerialId(), 3);
    entities.ShowEntity(1, "Probe", "Game/Entities/Fish.json", "Fish", 0);
    Frame();
    // Delivers the pending show event, so that what is seen after the shutdown comes from the
    // shutdown itself.
    Frame();
    shown.clear();
    log.clear();
    entities.Shutdown();
    EXPECT_EQ(log, std::vector<std::string>{"hide:1"});
    // OnHide has run, but no hide event may arrive after a shutdown.
    events.Update();
    EXPECT_TRUE(hidden.empty());
    EXPECT_EQ(world->Find("Entities"), nullptr);
    EXPECT_FALSE(entities.ShowEntity(2, "Probe", "Game/Entities/Fish.json", "Fish", 0));
}

}  // namespace
}  // namespace tw::fwotest
