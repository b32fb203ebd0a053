/*
 * Steps a TweenManager by hand, one thirtieth of a second at a time, so that each expected value
 * follows from a frame count. Most cases build a live object from a JSON template, find its
 * TweenComponent by id, play it and read back the property it drives. Later cases create tweens in
 * code directly on the manager. The fixture makes its manager current before the world wakes and
 * destroys the world before withdrawing it, because components join whichever manager is current
 * when they play. Eases and ease curves are tested on their own, without a manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "support/LogCapture.h"

namespace tw {
namespace {

// Three frames make 0.1 s and thirty make 1 s, up to float rounding. That rounding is why many
// checks in motion use a tolerance.
constexpr float kDt = 1.0f / 30.0f;

// Supplies the colour that alpha and colour tweens write to, with nothing to draw.
struct TestSprite : Renderable {
    void Render(RenderContext&) override {}
};

// The amount begins at 1, which a fill tween without "from" takes as its start value.
struct TestFill : Component, IFillable {
    float amount = 1;
    void SetFill(float a) override { amount = a; }
    float Fill() const override { return amount; }
};

class Tweens : public ::testing::Test {
protected:
    void SetUp() override {
        // The "Tween" component type must be registered before a template that names it is built.
        RegisterTweenComponents();
        TweenManager::SetCurrent(&mgr);
        world = std::make_unique<GameObject>("World");
        world->AwakeTree();
    }
    // Objects go first, including those waiting for deferred destruction, while their manager is
    // still current and alive.
    void TearDown() override {
        world.reset();
        GameObject::FlushDestroyed();
        TweenManager::SetCurrent(nullptr);
    }
    // The two deltas are passed separately so that a test can freeze scaled time with 0 while real
    // time runs on.
    void Step(int frames = 1, float scaled = kDt, float unscaled = kDt) {
        for (int i = 0; i < frames; ++i) mgr.Update(scaled, unscaled);
    }
    // Builds a template under the world (live); fails the test on a template error.
    GameObject* Build(const Json& j) {
        std::string err;
        auto obj = templates.Build(j, "Test/Tweens.json", &err);
        EXPECT_TRUE(obj) << err;
        if (!obj) return nullptr;
        // The world takes ownership, so the returned pointer is valid only as long as the object
        // stays in the tree.
        return world->AddChild(std::move(obj));
    }
    // Expects the build to fail and hands back the message for the caller to inspect.
    std::string BuildError(const Json& j) {
        std::string err;
        auto obj = templates.Build(j, "Test/Bad.json", &err);
        EXPECT_FALSE(obj);
        return err;
    }
    // Json::array states outright that the components are a list, even though it holds a single
    // tween.
    static Json WithTween(Json tween) { return Json{{"name", "Obj"}, {"components", Json::array({tween})}}; }

    // Members are destroyed in reverse order, so the manager and the templates outlast the world.
    TweenManager mgr;
    Templates templates;
    std::unique_ptr<GameObject> world;
    test::LogCapture log;
};

// ---- eases ----

TEST(Ease, EveryEaseRunsFromZeroToOneAndRoundTripsItsName) {
    // Walks the enum by number, so it covers only eases whose values lie between Linear and
    // InOutBounce. One added outside that range would go untested.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i), parsed;
        SCOPED_TRACE(EaseName(e));
        EXPECT_NEAR(EaseValue(e, 0), 0, 1e-5);
        EXPECT_NEAR(EaseValue(e, 1), 1, 1e-5);
        ASSERT_TRUE(ParseEase(EaseName(e), parsed));
        EXPECT_EQ(parsed, e);
    }
    Ease none;
    EXPECT_FALSE(ParseEase("Bogus", none));
}

TEST(Ease, KnownValues) {
    // Out eases mirror the In ones: OutBack at 0.5 is 1 - (-0.0876975) = 1.0876975. InOutQuad
    // squeezes InQuad into the first half, so 0.25 gives 2 x 0.25 x 0.25 = 0.125.
    struct Case {
        Ease e;
        float t, want;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutSine, 0.5f, 0.70711f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (auto& c : cases) EXPECT_NEAR(EaseValue(c.e, c.t), c.want, 1e-4) << EaseName(c.e) << " at " << c.t;
    // Overshooting eases really overshoot.
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, EaseValue(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(peak, 1.01f);
}

TEST(EaseCurveKeys, HermiteBetweenKeysAndClampedOutside) {
    // The net's swell: overshoot to 1.05 and settle.
    EaseCurve c({{0, 0.5f}, {0.5f, 1.05f}, {0.75f, 1}, {1, 1}});
    // Keys are written as time, then value. Evaluating exactly at a key must return its value
    // unchanged.
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.05f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.775f);  // flat tangents: the midpoint is the average
    // Times outside the keys give the first or last key's value, with no extrapolation.
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 1);
    // Tangents shape the segment: slope 1 at both ends of [0,1] from 0 to 1 is a straight line.
    EaseCurve line({{0, 0, 0, 1}, {1, 1, 1, 0}});
    // The third and fourth numbers of a key are its incoming and outgoing slope. This segment uses
    // the first key's outgoing 1 and the second key's incoming 1.
    EXPECT_NEAR(line.Evaluate(0.3f), 0.3f, 1e-6);
    // A curve without keys returns the time itself, which is a linear ease.
    EXPECT_FLOAT_EQ(EaseCurve().Evaluate(0.4f), 0.4f);
}

TEST(EaseCurveKeys, MoveKeyKeepsTimeOrder) {
    EaseCurve c({{0, 0}, {0.5f, 0.5f}, {1, 1}});
    EaseKey late{1, 2}, early{0.25f, 0.1f};
    // The result is the key's new index. At equal times the moved key goes behind the one already
    // there, leaving (0, 0), (1, 1), (1, 2).
    EXPECT_EQ(c.MoveKey(1, late), 2);  // moved after the old last key
    ASSERT_EQ(c.KeyCount(), 3u);
    EXPECT_FLOAT_EQ(c.Keys()[1].time, 1);
    EXPECT_FLOAT_EQ(c.Keys()[2].value, 2);
    EXPECT_EQ(c.MoveKey(0, early), 0);
    EaseKey any{0, 0}, mid{0.5f, 3};
    // An index past the end is refused with -1 and the keys stay as they are.
    EXPECT_EQ(c.MoveKey(7, any), -1);
    // The times are now 0.25, 1 and 1, so a key at 0.5 is inserted at index 1.
    EXPECT_EQ(c.AddKey(mid), 1);
}

// ---- authored tweens: timing ----

TEST_F(Tweens, ValueFollowsEaseAndDelay) {
    GameObject* o = Build(WithTween({{"type", "Tween"},
                                     {"id", "Fish_Die"},
                                     {"kind", "scale"},
                                     {"from", 1},
                                     {"to", {0, 0}},
                                     {"duration", 0.4},
                                     {"delay", 0.1},
                                     {"ease", "InQuad"}}));
    ASSERT_TRUE(o);
    auto* t = TweenComponent::Find(o, "Fish_Die");
    ASSERT_TRUE(t);
    // A scale that differs from both ends of the tween shows whether the delay already writes
    // anything.
    o->transform().localScale = {2, 2};
    t->Play();
    Step(2);  // inside the delay: untouched
    EXPECT_FLOAT_EQ(o->transform().localScale.x, 2);
    Step(1);  // delay over: starts at "from"
    EXPECT_NEAR(o->transform().localScale.x, 1, 1e-5);
    Step(6);  // half way, InQuad: 1 - 0.25
    EXPECT_NEAR(o->transform().localScale.x, 0.75f, 1e-5);
    EXPECT_TRUE(t->IsPlaying());
    // This reaches frame 15, or 0.5 s: the 0.1 s delay plus the full 0.4 s duration.
    Step(6);
    EXPECT_NEAR(o->transform().localScale.y, 0, 1e-6);
    EXPECT_TRUE(t->IsComplete());
}

TEST_F(Tweens, LoopTypesAndCallbacksPerCycle) {
    // A cycle lasts 6 frames, so frame 7 is 1/6 into the second one. Restart gives 1/6 again, yoyo
    // runs back to 1 - 1/6 = 5/6, and incremental continues from 1 to 7/6.
    struct Case {
        const char* loopType;
        float at[3];  // x after 3, 7 and 12 frames (0.1 s, 0.233 s, the end at 0.4 s)
    } cases[] = {
        {"restart", {0.5f, 1.0f / 6, 1}},
        {"yoyo", {0.5f, 5.0f / 6, 0}},
        {"incremental", {0.5f, 7.0f / 6, 2}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.loopType);
        GameObject* o = Build(WithTween({{"type", "Tween"},
                                         {"id", "L"},
                                         {"kind", "localPosition"},
                                         {"from", {0, 0}},
                                         {"to", {1, 0}},
                                         {"duration", 0.2},
                                         {"loops", 2},
                                         {"loopType", c.loopType},
                                         {"ease", "Linear"}}));
        auto* t = TweenComponent::Find(o, "L");
        // The callbacks refer to these locals, which last only for this iteration. The tween
        // completes before the iteration ends, so nothing calls them later.
        int starts = 0, steps = 0, done = 0;
        t->OnStart.Add([&] { ++starts; });
        t->OnStep.Add([&] { ++steps; });
        t->OnComplete.Add([&] { ++done; });
        t->Play();
        Step(3);
        EXPECT_NEAR(o->transform().LocalPosition().x, c.at[0], 1e-4);
        Step(4);
        EXPECT_NEAR(o->transform().LocalPosition().x, c.at[1], 1e-4);
        EXPECT_EQ(steps, 1);
        Step(5);
        EXPECT_NEAR(o->transform().LocalPosition().x, c.at[2], 1e-4);
        // The tween ended at frame 12. The extra frames would reveal a callback that fires again
        // after the end.
        Step(10);
        EXPECT_EQ(starts, 1);
        // The final cycle counts as a step too, so two loops give two steps besides the one
        // completion.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(Tweens, EndlessLoopNeverCompletes) {
    GameObject* o = Build(WithTween({{"type", "Tween"},
                                     {"id", "Boss_Rotate"},
                                     {"kind", "rotation"},
                                     {"from", 0},
                                     {"to", 360},
                                     {"duration", 1},
                                     {"loops", -1},
                                     {"ease", "Linear"}}));
    auto* t = TweenComponent::Find(o, "Boss_Rotate");
    int done = 0;
    t->OnComplete.Add([&] { ++done; });
    t->Play();
    // 615 frames are 20.5 s, so after twenty full turns the angle stands at half of 360. The
    // tolerance is wider because rounding builds up over so many steps.
    Step(30 * 20 + 15);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(o->transform().localRotation, 180, 1e-2);
}

TEST_F(Tweens, TimeScaleZeroStopsAllButUnscaledTweens) {
    GameObject* o = Build(Json{
        {"name", "O"},
        {"components",
         {{{"type", "Tween"}, {"id", "Game"}, {"kind", "rotation"}, {"to", 90}, {"duration", 1}, {"ease", "Linear"}},
          {{"type", "Tween"},
           {"id", "Ui"},
           {"kind", "scale"},
           {"to", 2},
           {"duration", 1},
           {"ease", "Linear"},
           {"ignoreTimeScale", true}}}}});
    TweenComponent::PlayById(o, "Game");
    TweenComponent::PlayById(o, "Ui");
    // Scaled time is 0 and real time advances 0.5 s. Only the tween that ignores the time scale
    // moves, from its current 1 halfway to 2.
    Step(15, 0, kDt);
    EXPECT_FLOAT_EQ(o->transform().localRotation, 0);
    EXPECT_NEAR(o->transform().localScale.x, 1.5f, 1e-4);
}

// ---- authored tweens: play state ----

TEST_F(Tweens, PauseTogglePauseRewindRestart) {
    GameObject* o = Build(WithTween({{"type", "Tween"},
                                     {"id", "Move"},
                                     {"kind", "localPosition"},
                                     {"from", {0, 0}},
                                     {"to", {3, 0}},
                                     {"duration", 1},
                                     {"ease", "Linear"}}));
    auto* t = TweenComponent::Find(o, "Move");
    auto x = [o] { return o->transform().LocalPosition().x; };
    t->Play();
    // Ten of thirty frames cover a third of the way: x = 3 / 3 = 1.
    Step(10);
    EXPECT_NEAR(x(), 1, 1e-4);
    t->Pause();
    Step(10);
    EXPECT_NEAR(x(), 1, 1e-4);
    EXPECT_FALSE(t->IsPlaying());
    t->TogglePause();  // resumes where it was
    Step(5);
    EXPECT_NEAR(x(), 1.5f, 1e-4);
    t->TogglePause();
    EXPECT_FALSE(t->IsPlaying());
    // Rewinding applies the start value at once, without waiting for an update, and leaves the
    // tween stopped there.
    t->Rewind();
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_TRUE(t->IsRewound());
    Step(10);
    EXPECT_FLOAT_EQ(x(), 0);
    t->Play();
    Step(40);
    EXPECT_TRUE(t->IsComplete());
    t->Play();  // a completed tween stays complete until restarted or rewound
    Step(5);
    EXPECT_FLOAT_EQ(x(), 3);
    // Unlike Play, this also works on a completed tween: five frames from the start give 3 x 5 /
    // 30 = 0.5.
    t->Restart();
    Step(5);
    EXPECT_NEAR(x(), 0.5f, 1e-4);
    // Repeated plays and restarts must leave a single entry in the manager. A duplicate would
    // advance the tween twice per frame.
    EXPECT_EQ(mgr.ActiveCount(), 1u);
    // Jumps to the end value and leaves the active list immediately, with no update in between.
    t->Complete();
    EXPECT_FLOAT_EQ(x(), 3);
    EXPECT_EQ(mgr.ActiveCount(), 0u);
}

TEST_F(Tweens, StartValueIsTakenWhenATweenLeavesRewind) {
    // No "from": a pooled tip moved between Rewind and Play starts where it now is.
    GameObject* o = Build(WithTween({{"type", "Tween"},
                                     {"id", "Text_Move"},
                                     {"kind", "localPosition"},
                                     {"by", {0, 100}},
                                     {"duration", 0.5},
                                     {"ease", "Linear"}}));
    auto* t = TweenComponent::Find(o, "Text_Move");
    o->transform().SetLocalPosition({10, 0, 0});
    // "by" is added to the position held now, so the end is (10, 0) + (0, 100) = (10, 100).
    t->Play();
    Step(30);
    EXPECT_EQ(o->transform().LocalPosition(), (Vec3{10, 100, 0}));
    // If the start were taken again here, the second run would end at y = 200.
    t->Restart();  // back to the start taken before, then again
    Step(30);
    EXPECT_EQ(o->transform().LocalPosition(), (Vec3{10, 100, 0}));
    t->Rewind();
    EXPECT_EQ(o->transform().LocalPosition(), (Vec3{10, 0, 0}));
    // Moving the object while it is rewound makes the next Play take a new start, so y ends at 20
    // + 100 = 120.
    o->transform().SetLocalPosition({-5, 20, 0});
    t->Play();
    Step(30);
    EXPECT_EQ(o->transform().LocalPosition(), (Vec3{-5, 120, 0}));
}

TEST_F(Tweens, OnCompleteFiresOncePerCompletion) {
    GameObject* o = Build(WithTween(
        {{"type", "Tween"}, {"id", "Tips_In"}, {"kind", "alpha"}, {"from", 0}, {"to", 1}, {"duration", 0.1}}));
    auto* t = TweenComponent::Find(o, "Tips_In");
    int a = 0, b = 0, c = 0;
    // Add returns a handle, which is the only way to remove this one callback later.
    int ha = t->OnComplete.Add([&] { ++a; });
    t->OnComplete.Add([&] { ++b; });
    t->Play();
    Step(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    t->Restart();
    Step(10);
    EXPECT_EQ(a, 2);
    EXPECT_TRUE(t->OnComplete.Remove(ha));
    t->Restart();
    t->Complete();  // fires at once
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    t->Complete();  // already complete: nothing
    Step(5);
    EXPECT_EQ(b, 3);
    t->OnComplete.Set([&] { ++c; });  // replaces both
    t->Restart();
    Step(10);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 1);
}

TEST_F(Tweens, CallbacksMayRewindDestroyAndRemoveSafely) {
    GameObject* o =
        Build(Json{{"name", "Fish"},
                   {"components",
                    {{{"type", "Tween"}, {"id", "Fish_Die"}, {"kind", "scale"}, {"to", 0}, {"duration", 0.1}},
                     {{"type", "Tween"}, {"id", "Fish_Fade"}, {"kind", "rotation"}, {"to", 10}, {"duration", 0.1}}}}});
    auto* die = TweenComponent::Find(o, "Fish_Die");
    auto* fade = TweenComponent::Find(o, "Fish_Fade");
    int second = 0, fadeDone = 0;
    int later = 0;
    // The callback captures the handle by reference, since it is only assigned once the second
    // callback has been added. By the time the tween completes it holds the right value.
    die->OnComplete.Add([&] {
        TweenComponent::RewindAll(o);
        die->OnComplete.Remove(later);  // removing a later callback in the same round skips it
        GameObject::Destroy(o);
    });
    later = die->OnComplete.Add([&] { ++second; });
    fade->OnComplete.Add([&] { ++fadeDone; });
    // Played first, so it also completes first in the shared round. The expectations on the other
    // tween depend on this order.
    die->Play();
    fade->Play();
    Step(5);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(fadeDone, 0);  // its object was destroyed earlier in the round: it stays quiet
    EXPECT_EQ(mgr.ActiveCount(), 0u);
    // Frees the object, after which further updates must not reach its tween components.
    GameObject::FlushDestroyed();
    Step(3);
}

TEST_F(Tweens, InactiveObjectsHoldTheirTweens) {
    GameObject* o = Build(WithTween({{"type", "Tween"},
                                     {"id", "R"},
                                     {"kind", "rotation"},
                                     {"from", 0},
                                     {"to", 30},
                                     {"duration", 1},
                                     {"ease", "Linear"}}));
    auto* t = TweenComponent::Find(o, "R");
    t->Play();
    Step(10);
    // An inactive object keeps its progress: 10 degrees after ten frames, still 10 while inactive,
    // then 20 after ten more active frames.
    o->SetActive(false);
    Step(10);
    EXPECT_NEAR(o->transform().localRotation, 10, 1e-3);
    o->SetActive(true);
    Step(10);
    EXPECT_NEAR(o->transform().localRotation, 20, 1e-3);
}

TEST_F(Tweens, PlayOnEnableRestartsOnEveryActivation) {
    GameObject* o = Build(Json{{"name", "Light"},
                               {"active", false},
                               {"components",
                                {{{"type", "Tween"},
                                  {"id", "Light_Move"},
                                  {"kind", "localPosition"},
                                  {"from", {0, 0}},
                                  {"to", {10, 0}},
                                  {"duration", 1},
                                  {"ease", "Linear"},
                                  {"playOnEnable", true}}}}});
    // The object is built inactive, so playOnEnable has not fired yet and these frames move
    // nothing.
    Step(5);
    EXPECT_FLOAT_EQ(o->transform().LocalPosition().x, 0);
    o->SetActive(true);
    Step(15);
    EXPECT_NEAR(o->transform().LocalPosition().x, 5, 1e-3);
    o->SetActive(false);
    // Enabling again restarts the tween and writes "from" during activation, so x falls from 5 to
    // 0 without a step.
    o->SetActive(true);
    EXPECT_FLOAT_EQ(o->transform().LocalPosition().x, 0);
}

// ---- by id, in hierarchies ----

TEST_F(Tweens, ByIdActsOnTheObjectAndItsChildren) {
    Json tween = {{"type", "Tween"}, {"id", "Frame_Out"}, {"kind", "scale"}, {"from", 1}, {"to", 0}, {"duration", 0.1}};
    Json other = {{"type", "Tween"}, {"id", "BG_Out"}, {"kind", "alpha"}, {"to", 0}, {"duration", 0.1}};
    // The root carries only BG_Out. Both children carry Frame_Out, and B is inactive so that the
    // searches can be compared with and without inactive objects.
    GameObject* form = Build(Json{
        {"name", "Form"},
        {"components", {other}},
        {"children",
         {{{"name", "A"}, {"components", {tween}}}, {{"name", "B"}, {"active", false}, {"components", {tween}}}}}});
    EXPECT_EQ(TweenComponent::Find(form, "Frame_Out"), nullptr);  // not on the root itself
    EXPECT_EQ(TweenComponent::FindInChildren(form, "Frame_Out"), TweenComponent::Find(form->Find("A"), "Frame_Out"));
    EXPECT_EQ(TweenComponent::FindAll(form, "Frame_Out").size(), 2u);
    // Passing false leaves out the tween on the inactive child.
    EXPECT_EQ(TweenComponent::FindAll(form, "Frame_Out", false).size(), 1u);
    EXPECT_EQ(TweenComponent::FindAll(form, "").size(), 3u);
    // The count includes the tween on the inactive child, although that one does not advance until
    // its object is active.
    EXPECT_EQ(TweenComponent::PlayById(form, "Frame_Out"), 2);
    Step(5);
    EXPECT_FLOAT_EQ(form->Find("A")->transform().localScale.x, 0);
    EXPECT_FLOAT_EQ(form->Find("B")->transform().localScale.x, 1);  // inactive: waits
    // Covers the root and both children whatever their ids, which makes three.
    EXPECT_EQ(TweenComponent::RewindAll(form), 3);
    EXPECT_FLOAT_EQ(form->Find("A")->transform().localScale.x, 1);
    // A null root is accepted and counts as nothing played.
    EXPECT_EQ(TweenComponent::PlayById(nullptr, "Frame_Out"), 0);
}

TEST_F(Tweens, AuthoredChainsStartWithAndAfterTheirLeader) {
    // A toast: "Tips_Out" follows "Tips_In" after a pause; the form closes when it completes.
    GameObject* form = Build(
        Json{{"name", "Toast"},
             {"components",
              {{{"type", "Tween"},
                {"id", "Tips_Out"},
                {"kind", "alpha"},
                {"to", 0},
                {"duration", 0.1},
                {"delay", 0.5},
                {"playAfter", "Tips_In"}}}},
             {"children",
              {{{"name", "Panel"},
                {"components",
                 {{{"type", "Tween"}, {"id", "Tips_In"}, {"kind", "scale"}, {"from", 0}, {"to", 1}, {"duration", 0.2}},
                  {{"type", "Tween"},
                   {"id", "Tips_Spin"},
                   {"kind", "rotation"},
                   {"to", 90},
                   {"duration", 0.2},
                   {"playWith", "Tips_In"}}}}}}}});
    // The group is added after the build, which works because the alpha tween looks up its target
    // only later.
    form->AddComponent<CanvasGroup>();
    int closed = 0;
    // This tween sits on the root while its leader is on a child, so the leader must be found
    // beyond the tween's own object.
    TweenComponent::FindInChildren(form, "Tips_Out")->OnComplete.Add([&] { ++closed; });
    TweenComponent::FindInChildren(form, "Tips_In")->Play();
    GameObject* panel = form->Find("Panel");
    // Only the leader was played. Six frames finish it together with the rotation that is set to
    // play with it.
    Step(6);  // 0.2 s
    EXPECT_FLOAT_EQ(panel->transform().localScale.x, 1);
    EXPECT_FLOAT_EQ(panel->transform().localRotation, 90);
    Step(15);  // 0.5 s delay of the follower
    EXPECT_NEAR(form->GetComponent<CanvasGroup>()->alpha, 1, 1e-4);
    EXPECT_EQ(closed, 0);
    // The fade lasts 0.1 s, or three frames. The fourth allows for rounding at the start of the
    // delay.
    Step(4);
    EXPECT_FLOAT_EQ(form->GetComponent<CanvasGroup>()->alpha, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.AtLeast(LogLevel::Warning).empty());
}

TEST_F(Tweens, ChainToAMissingTweenWarnsOnce) {
    GameObject* o =
        Build(WithTween({{"type", "Tween"}, {"id", "Lonely"}, {"kind", "alpha"}, {"to", 0}, {"playAfter", "Nope"}}));
    // Enabling the object a second time must not repeat the warning.
    o->SetActive(false);
    o->SetActive(true);
    ASSERT_EQ(log.AtLeast(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.AtLeast(LogLevel::Warning)[0].find("Nope"), std::string::npos);
}

// ---- targets ----

TEST_F(Tweens, AlphaUsesTheCanvasGroupElseTheRenderables) {
    GameObject* a = world->CreateChild("A");
    auto* sa = a->AddComponent<TestSprite>();
    GameObject* child = a->CreateChild("Child");
    auto* sc = child->AddComponent<TestSprite>();
    auto* own = a->AddComponent<TweenComponent>();
    own->Settings().kind = TweenKind::Alpha;
    own->Settings().to.v[0] = 0;
    // Bit 0 of the mask marks the first component of "to" as given. The fromMask set further down
    // works the same way for "from".
    own->Settings().toMask = 1;
    own->Settings().duration = 0.1f;
    own->Play();
    Step(3);
    EXPECT_FLOAT_EQ(sa->color.a, 0);
    EXPECT_FLOAT_EQ(sc->color.a, 1);  // children only when asked
    own->Settings().children = true;
    // Restarting picks up the changed setting, so the child sprite is now faded as well.
    own->Restart();
    Step(3);
    EXPECT_FLOAT_EQ(sc->color.a, 0);
    // Once the object has a CanvasGroup, the tween drives only that.
    auto* group = a->AddComponent<CanvasGroup>();
    own->Settings().from.v[0] = 1;
    own->Settings().fromMask = 1;
    // A value in the middle, so that a write by the tween to the sprite would show.
    sa->color.a = 0.5f;
    own->Restart();
    Step(3);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(sa->color.a, 0.5f);
}

TEST_F(Tweens, ColorAndFill) {
    GameObject* o = Build(
        Json{{"name", "Bar"},
             {"components",
              {{{"type", "Tween"},
                {"id", "C"},
                {"kind", "color"},
                {"from", "#000000"},
                {"to", {1, 0.5, 0, 1}},
                {"duration", 1},
                {"ease", "Linear"}},
               {{"type", "Tween"}, {"id", "F"}, {"kind", "fill"}, {"to", 0}, {"duration", 1}, {"ease", "Linear"}}}}});
    // Sprite and fill are added after the template is built. Each tween finds its target by the
    // time it plays.
    auto* sprite = o->AddComponent<TestSprite>();
    auto* fill = o->AddComponent<TestFill>();
    TweenComponent::PlayById(o, "C");
    TweenComponent::PlayById(o, "F");
    // Half way, red is 0.5 of 1, green is 0.5 of 0.5 = 0.25, and the fill has gone from 1 to 0.5.
    Step(15);
    EXPECT_NEAR(sprite->color.r, 0.5f, 1e-4);
    EXPECT_NEAR(sprite->color.g, 0.25f, 1e-4);
    EXPECT_NEAR(fill->amount, 0.5f, 1e-4);
}

TEST_F(Tweens, AuthoredEaseCurveDrivesTheValueAndCanBeEdited) {
    GameObject* net = Build(WithTween({{"type", "Tween"},
                                       {"id", "WaterDrop_Scale"},
                                       {"kind", "scale"},
                                       {"from", 0},
                                       {"to", 1},
                                       {"duration", 1},
                                       {"ease", {{"keys", {{0, 0}, {0.5, 1.05}, {0.75, 1}, {1, 1}}}}}}));
    auto* t = TweenComponent::Find(net, "WaterDrop_Scale");
    t->Play();
    Step(15);
    EXPECT_NEAR(net->transform().localScale.x, 1.05f, 1e-4);
    // The game resizes the swell to the net's range x = 2.
    float x = 2;
    EaseKey keys[] = {{0, 0.5f * x}, {0.5f, 1.05f * x}, {0.75f, x}, {1, x}};
    // The new keys keep their old times, so no key changes its index while the loop walks them in
    // order.
    for (std::size_t i = 0; i < 4; ++i) t->Curve().MoveKey(i, keys[i]);
    t->Restart();
    EXPECT_FLOAT_EQ(net->transform().localScale.x, 1);  // rewind shows the curve's first frame
    Step(15);
    // Curve values above 1 carry the scale past "to": 1.05 x 2 = 2.1 although "to" is 1.
    EXPECT_NEAR(net->transform().localScale.x, 2.1f, 1e-4);
    // At completion the scale is that of the last key, 2, and is not snapped to "to".
    Step(15);
    EXPECT_NEAR(net->transform().localScale.x, 2, 1e-4);
}

TEST_F(Tweens, PathMovesAtConstantSpeedAndOrients) {
    GameObject* o = Build(WithTween({{"type", "Tween"},
                                     {"id", "Path"},
                                     {"kind", "path"},
                                     {"points", {{0, 0, 1}, {1, 0, 1}, {1, 2, 1}}},
                                     {"duration", 3},
                                     {"ease", "Linear"},
                                     {"orient", true}}));
    auto* t = TweenComponent::Find(o, "Path");
    t->Play();
    Step(15);  // 0.5 s of 3: a sixth of the length 3
    EXPECT_NEAR(o->transform().Position().x, 0.5f, 1e-4);
    EXPECT_NEAR(o->transform().Position().y, 0, 1e-4);
    EXPECT_FLOAT_EQ(o->transform().Position().z, 1);
    EXPECT_NEAR(o->transform().localRotation, -90, 1e-3);  // heading +x; the art faces up
    // Two of three seconds cover 2 of the 3 units of length: the first leg of 1, then 1 upwards.
    Step(45);                                              // 2 s: one unit up the second leg
    EXPECT_NEAR(o->transform().Position().x, 1, 1e-4);
    EXPECT_NEAR(o->transform().Position().y, 1, 1e-4);
    EXPECT_NEAR(o->transform().localRotation, 0, 1e-3);
    t->Rewind();
    EXPECT_NEAR(o->transform().Position().x, 0, 1e-5);

    // Catmull-Rom passes through every point.
    t->Settings().pathType = PathType::CatmullRom;
    // Restarting makes the new path type take effect on the same points.
    t->Restart();
    Step(30);
    Vec3 mid = o->transform().Position();
    EXPECT_GT(mid.x, 0.5f);
    // Together with the earlier 30 frames this is the full 3 s, so the object must stand on the
    // last point.
    Step(60);
    EXPECT_NEAR(o->transform().Position().x, 1, 1e-4);
    EXPECT_NEAR(o->transform().Position().y, 2, 1e-4);
}

// ---- template errors ----

TEST_F(Tweens, BadTweenDataNamesFileAndLine) {
    // The keys must stay wrong, 'durration' included: an unknown property has to be reported and
    // not silently ignored.
    struct Case {
        Json tween;
        const char* message;
    } cases[] = {
        {{{"type", "Tween"}, {"kind", "wobble"}, {"to", 1}}, "unknown tween kind 'wobble'"},
        {{{"type", "Tween"}, {"to", 1}}, "needs a \"kind\""},
        {{{"type", "Tween"}, {"kind", "scale"}}, "needs \"to\" or \"by\""},
        {{{"type", "Tween"}, {"kind", "scale"}, {"to", 1}, {"ease", "Wobbly"}}, "unknown ease 'Wobbly'"},
        {{{"type", "Tween"}, {"kind", "scale"}, {"to", 1}, {"durration", 1}}, "unknown tween property 'durration'"},
        {{{"type", "Tween"}, {"kind", "scale"}, {"to", 1}, {"loops", 0}}, "loops must be"},
        {{{"type", "Tween"}, {"kind", "alpha"}, {"to", {1, 2}}}, "expected a number for 'to'"},
        {{{"type", "Tween"}, {"kind", "path"}, {"points", {{0, 0}}}}, "at least two"},
        {{{"type", "Tween"}, {"kind", "scale"}, {"to", 1}, {"ease", {{"keys", {{0}}}}}}, "ease key"},
    };
    for (auto& c : cases) {
        std::string err = BuildError(WithTween(c.tween));
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // A match at position 0 means that the message starts with the file name.
        EXPECT_EQ(err.rfind("Test/Bad.json:", 0), 0u) << err;
        // A question mark in place of the line number would mean that the error could not be
        // located.
        EXPECT_EQ(err.find("Test/Bad.json:?"), std::string::npos) << err;
    }
}

// ---- code tweens ----

TEST_F(Tweens, CodeTweensMoveFadeAndValue) {
    GameObject* o = world->CreateChild("Coin");
    auto* sprite = o->AddComponent<TestSprite>();
    int done = 0;
    mgr.Move(o, {3, 0, 0}, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++done; });
    // The delay of 0.5 s and the fade of 0.5 s end together with the move, at frame 30.
    mgr.Fade(o, 0, 0.5f)->SetEase(Ease::Linear)->SetDelay(0.5f);
    float value = -1;
    int yoyoSteps = 0;
    // Each leg takes 0.2 s. At 0.3 s the value is halfway back from 10, which gives 5, and after
    // both legs it rests at 0.
    mgr.Value(0, 10, 0.2f, [&](float v) { value = v; })
        ->SetEase(Ease::Linear)
        ->SetLoops(2, LoopType::Yoyo)
        ->OnStep([&] { ++yoyoSteps; });
    Step(9);  // 0.3 s: the value is on its way back
    EXPECT_NEAR(value, 5, 1e-3);
    Step(21);
    EXPECT_NEAR(o->transform().Position().x, 3, 1e-4);
    EXPECT_NEAR(sprite->color.a, 0, 1e-5);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(yoyoSteps, 2);
    EXPECT_EQ(done, 1);
    // The active count is read only after two more updates, by which time the finished tweens are
    // out of the list.
    Step(2);
    EXPECT_EQ(mgr.ActiveCount(), 0u);
}

TEST_F(Tweens, CodeTweenOfADestroyedObjectDiesQuietly) {
    GameObject* o = world->CreateChild("Fish");
    int done = 0;
    Tweener* t = mgr.Scale(o, {0, 0}, 0.5f)->OnComplete([&] { ++done; });
    // The id is kept because the pointer cannot be used once the tween has been cleared away,
    // while an id can still be looked up.
    TweenId id = t->Id();
    Step(3);
    // Destruction is deferred, so the next update runs while the object is marked as destroyed but
    // not yet freed.
    GameObject::Destroy(o);
    Step(1);
    EXPECT_FALSE(t->IsAlive());  // still a valid pointer until the next update
    EXPECT_EQ(mgr.Find(id), nullptr);
    GameObject::FlushDestroyed();
    Step(30);
    EXPECT_EQ(done, 0);
    // Tweens asked for a missing object are dead from the start; chaining on them is safe.
    Tweener* none = mgr.Move(GameObject::FromId(id + 1000000), {1, 1, 1}, 1)->SetEase(Ease::InQuad);
    // The call still returns a tweener and not null, which is what allows SetEase to be chained on
    // it.
    EXPECT_FALSE(none->IsAlive());
    Step(2);
    EXPECT_EQ(mgr.ActiveCount(), 0u);
}

TEST_F(Tweens, KillAndKillAllByObject) {
    GameObject* a = world->CreateChild("A");
    GameObject* b = world->CreateChild("B");
    int doneA = 0, doneB = 0;
    mgr.Rotate(a, 90, 1)->OnComplete([&] { ++doneA; });
    mgr.LocalMove(a, {1, 1, 0}, 1);
    Tweener* tb = mgr.Rotate(b, 90, 1)->OnComplete([&] { ++doneB; });
    Step(3);
    // Returns the number of tweens ended on a, its rotation and its move. The one on b goes on.
    EXPECT_EQ(mgr.KillAll(a), 2);
    tb->Kill(true);  // complete: end value and callback
    EXPECT_FLOAT_EQ(b->transform().localRotation, 90);
    EXPECT_EQ(doneB, 1);
    Step(40);
    EXPECT_EQ(doneA, 0);
    // A plain kill leaves the value where it was, about a tenth of the way, and does not fire the
    // callback.
    EXPECT_LT(a->transform().localRotation, 90);
    // A value tween linked to an object dies with it; a kill from inside a callback is fine.
    TweenId linked = mgr.Value(0, 1, 1, [](float) {})->SetLink(b)->Id();
    // Assigned from Id() before the first update, so the setter kills its own tween when the value
    // passes the limit.
    TweenId self = 0;
    float last = 0;
    self = mgr.Value(0, 1, 1,
                     [&](float v) {
                         last = v;
                         if (v > 0.1f) mgr.Kill(self);
                     })
               ->SetEase(Ease::Linear)
               ->Id();
    GameObject::Destroy(b);
    Step(10);
    EXPECT_EQ(mgr.Find(linked), nullptr);  // ids outlive the pointers
    EXPECT_EQ(mgr.Find(self), nullptr);
    EXPECT_NEAR(last, 3 * kDt, 1e-5);  // the first value past 0.1 was the last
    GameObject::FlushDestroyed();
    Step(1);
    EXPECT_EQ(mgr.ActiveCount(), 0u);
}

TEST_F(Tweens, CodePathTween) {
    GameObject* o = world->CreateChild("Treasure");
    // The path points have no depth, so the object's own z of 2 must survive the movement.
    o->transform().SetPosition({0, 0, 2});
    int done = 0;
    mgr.PathMove(o, {{0, 0}, {0, 4}, {4, 4}}, 2)->SetEase(Ease::Linear)->SetOrient(true)->OnComplete([&] { ++done; });
    // The path is 8 units long and takes 2 s. At 4 units per second, 0.5 s brings the object 2
    // units up the first leg.
    Step(15);
    EXPECT_NEAR(o->transform().Position().y, 2, 1e-4);
    EXPECT_FLOAT_EQ(o->transform().Position().z, 2);
    // Moving straight up is rotation 0 for an oriented path.
    EXPECT_NEAR(o->transform().localRotation, 0, 1e-3);
    Step(45);
    EXPECT_NEAR(o->transform().Position().x, 4, 1e-4);
    EXPECT_EQ(done, 1);
}

TEST_F(Tweens, ManagerTeardownLeavesComponentsSafe) {
    GameObject* o =
        Build(WithTween({{"type", "Tween"}, {"id", "X"}, {"kind", "rotation"}, {"to", 10}, {"duration", 1}}));
    auto* t = TweenComponent::Find(o, "X");
    {
        TweenManager local;
        TweenManager::SetCurrent(&local);
        // The component joins the local manager here and is still playing when that manager is
        // destroyed at the end of the block.
        t->Play();
        local.Update(kDt, kDt);
        local.Value(0, 1, 1, [](float) {});
    }
    // Must come before the component is used again, as the current manager would otherwise be the
    // destroyed local one.
    TweenManager::SetCurrent(&mgr);
    t->Pause();
    t->Play();  // joins the current manager
    // Forty frames exceed the one-second duration, so the tween finishes whether it resumed or
    // began again.
    Step(40);
    EXPECT_TRUE(t->IsComplete());
}

}  // namespace
}  // namespace tw
