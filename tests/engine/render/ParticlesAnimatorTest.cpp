// Particle emission and motion, frame animation, camera and canvas conversions.
#include "RenderTestUtil.h"

#include "engine/Animator.h"
#include "engine/Particles.h"
#include "engine/Template.h"

namespace tw::test {
namespace {

// Simulation step of a thirtieth of a second. The tests think in whole steps: 0.5 s is 15 of them.
constexpr float kDt = 1.0f / 30.0f;

// Scene fixture for emitters. Automatic emission is switched off in Add(), so a test sees the
// particles it asked for through bursts, a rate or Emit().
class ParticleTest : public RenderScene {
protected:
    // Without a parent the emitter goes under the world root. The baseline is a particle that
    // lives 1 s, stands still and appears exactly at the emitter. Several tests count or locate
    // particles on that basis without setting it again, so changing a value here shifts their
    // expected numbers.
    ParticleSystem* Add(GameObject* parent = nullptr) {
        GameObject* o = (parent ? parent : world.get())->CreateChild("Effect");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->emissionRate = 0;
        ps->startLifetime = {1, 1};
        ps->startSpeed = {0, 0};
        ps->startSize = {0.2f, 0.2f};
        ps->shapeRadius = 0;
        return ps;
    }
    void Step(ParticleSystem* ps, float seconds) {
        // The margin absorbs rounding in the running sum. For 0.5 s, t runs from 0 to 14/30 and
        // the loop ends near 15/30, even when the sum lands just under 0.5; without it a sixteenth
        // step could slip in.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) ps->Simulate(kDt);
    }
};

TEST_F(ParticleTest, OneShotBurstLivesItsLifetimeThenStopsPlaying) {
    ParticleSystem* ps = Add();
    ps->looping = false;
    ps->duration = 1;
    ps->bursts = {{0, 10}};
    ps->startLifetime = {0.45f, 0.45f};
    ps->Play();
    // One step is enough to fire the burst set for time 0. It also counts towards the clock: after
    // the 15 steps below, 16/30 = 0.53 s have passed, beyond the 0.45 s lifetime but inside the 1
    // s cycle.
    ps->Simulate(kDt);
    EXPECT_EQ(ps->ParticleCount(), 10);
    EXPECT_TRUE(ps->IsPlaying());
    Step(ps, 0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());  // the cycle is not over yet
    // Another 18 steps bring the total to 34/30 = 1.13 s, past the duration. With looping off,
    // playback ends by itself, without a call to Stop().
    Step(ps, 0.6f);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleTest, RateAndMaximumBoundEmission) {
    ParticleSystem* ps = Add();
    ps->emissionRate = 30;
    ps->Play();
    Step(ps, 0.5f);
    // 30 per second over 0.5 s gives 15. The tolerance of one allows for the fraction carried
    // between steps, and the 1 s lifetime means none has died yet.
    EXPECT_NEAR(ps->ParticleCount(), 15, 1);

    ParticleSystem* capped = Add();
    capped->emissionRate = 30;
    capped->maxParticles = 2 * 3 + 6;
    // The burst alone asks for far more than the cap of 12, and the rate keeps asking afterwards.
    // Nothing dies within the half second, so the count must sit exactly at the cap.
    capped->bursts = {{0, 100}};
    capped->Play();
    Step(capped, 0.5f);
    EXPECT_EQ(capped->ParticleCount(), 12);
}

TEST_F(ParticleTest, LoopingRepeatsItsBurstsEveryCycle) {
    ParticleSystem* ps = Add();
    ps->duration = 0.5f;
    ps->bursts = {{0.1f, 3}};
    // Longer than the whole test, so the count is the total emitted so far and no death can hide a
    // missing or extra burst.
    ps->startLifetime = {10, 10};
    ps->Play();
    Step(ps, 1.4f);
    EXPECT_EQ(ps->ParticleCount(), 9);  // bursts at 0.1, 0.6 and 1.1
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    // A system still emitting would fire again at 1.6 and 2.1 s within this second and reach 15,
    // so an unchanged 9 shows that Stop() ended emission.
    Step(ps, 1.0f);
    EXPECT_EQ(ps->ParticleCount(), 9);  // stopping lets live particles finish
    // The argument true also removes the live particles at once, instead of letting them age out.
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, SpeedGravityAndColourOverLife) {
    ParticleSystem* ps = Add();
    ps->shape = ParticleSystem::Shape::Cone;
    // A zero angle and zero radius take the spread out of the cone, which makes the direction and
    // the start point exact enough to compare.
    ps->shapeAngle = 0;
    ps->shapeRadius = 0;
    ps->startSpeed = {2, 2};
    ps->startColor = {1, 1, 1, 1};
    ps->colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}};
    // Emit() works without Play(): the particle appears immediately, and Simulate() still moves
    // and ages it.
    ps->Emit(1);
    Step(ps, 0.5f);
    std::vector<Particle> p;
    ASSERT_EQ(ps->GetParticles(p), 1);
    EXPECT_NEAR(p[0].position.y, 1.0f, 0.01f);  // straight up along the cone
    EXPECT_NEAR(p[0].position.x, 0.0f, 1e-4f);
    // Half of the 1 s life has passed, so the colour is midway between the two keys: alpha and
    // green both fall from 1 to 0 and stand near 0.5. Red is 1 in both keys and would show
    // nothing.
    EXPECT_NEAR(p[0].color.a, 0.5f, 0.05f);
    EXPECT_NEAR(p[0].color.g, 0.5f, 0.05f);

    ParticleSystem* heavy = Add();
    heavy->gravityModifier = 1;
    heavy->Emit(1);
    Step(heavy, 0.5f);
    heavy->GetParticles(p);
    // Starting from rest, a drop below -4.5 after 0.5 s needs a downward acceleration of more than
    // 9 units per second squared at a modifier of 1. The vector is reused, so p[0] is now the
    // heavy particle.
    EXPECT_LT(p[0].velocity.y, -4.5f);
}

TEST_F(ParticleTest, CircleShapeScaleStretchesTheEmissionArea) {
    ParticleSystem* ps = Add();
    ps->shape = ParticleSystem::Shape::Circle;
    ps->shapeRadius = 1;
    ps->shapeScale = {3, 0.5f, 1};
    // Speed is zero and no step is run, so the positions read back are the spawn points. A large
    // sample makes it very likely that some land close to the rim, which the lower bound on maxX
    // relies on.
    ps->Emit(400);
    std::vector<Particle> p;
    ps->GetParticles(p);
    float maxX = 0, maxY = 0;
    for (auto& q : p) {
        maxX = std::max(maxX, std::fabs(q.position.x));
        maxY = std::max(maxY, std::fabs(q.position.y));
    }
    EXPECT_GT(maxX, 2.5f);
    // Radius 1 times the scale gives half-extents of 3 and 0.5. The upper bounds are hard limits
    // with a little room for rounding, while 2.5 merely proves that the stretch took place.
    EXPECT_LE(maxX, 3.0f + 1e-4f);
    EXPECT_LE(maxY, 0.5f + 1e-4f);
}

TEST_F(ParticleTest, LocalParticlesFollowTheEmitterAndWorldOnesStay) {
    ParticleSystem* local = Add();
    ParticleSystem* worldPs = Add();
    // Set directly while the system is still empty. Once particles exist, SetSimulationSpace() is
    // the way to change it, since that call also converts their positions.
    worldPs->simulationSpace = ParticleSystem::Space::World;
    local->Emit(1);
    worldPs->Emit(1);
    local->gameObject()->transform().SetLocalPosition({2, 0, 0});
    worldPs->gameObject()->transform().SetLocalPosition({2, 0, 0});
    std::vector<Particle> p;
    worldPs->GetParticles(p);
    // The emitter moved to x = 2 after the emission, yet the particle is still at 0: in world
    // space its position no longer depends on the emitter.
    EXPECT_NEAR(p[0].position.x, 0, 1e-5);

    // Switching space keeps the particle where it is.
    local->SetSimulationSpace(ParticleSystem::Space::World);
    local->GetParticles(p);
    // Stored as 0 relative to the emitter, the particle reads 2 once expressed in world
    // coordinates, so it does not jump on screen.
    EXPECT_NEAR(p[0].position.x, 2, 1e-5);
    // Written back particles are what the system then holds (a flight to a counter moves them).
    p[0].position = {-3, 4};
    local->SetParticles(p, 1);
    local->GetParticles(p);
    EXPECT_EQ(p[0].position, (Vec2{-3, 4}));
}

TEST_F(ParticleTest, DrawsInTheWorldAndInCanvasPixels) {
    ParticleSystem* ps = Add();
    ps->startSize = {1, 1};
    ps->shapeRadius = 0;
    ps->startColor = {0, 1, 0, 1};
    ps->gameObject()->transform().SetLocalPosition({-2, 0, 0});
    ps->Emit(1);
    // Inside a canvas, a unit is 100 reference pixels: a 1-unit particle is 50 screen pixels here.
    GameObject* canvas = AddCanvas("Canvas");
    ParticleSystem* ui = Add(canvas);
    // Both anchors at the canvas's bottom-left corner make the anchored position a plain offset
    // from there: (800, 960) reference pixels become (400, 480) on a screen at half scale.
    ui->gameObject()->rect().anchorMin = ui->gameObject()->rect().anchorMax = {0, 0};
    ui->gameObject()->rect().anchoredPosition = {800, 960};
    ui->startSize = {1, 1};
    ui->shapeRadius = 0;
    ui->startSpeed = {1, 1};
    ui->shapeAngle = 0;
    ui->startColor = {1, 0, 0, 1};
    ui->Emit(1);
    Draw();
    // At 50 screen pixels per world unit, x = -2 lies 100 pixels left of the centre column 270,
    // which gives 170.
    EXPECT_TRUE(Near(Px(170, 480), 0, 255, 0));
    // The square reaches 25 pixels to each side, so 27 is just outside it and shows the
    // background. The canvas particle is probed at 20, still inside.
    EXPECT_TRUE(Near(Px(170 + 27, 480), 0, 0, 0));
    EXPECT_TRUE(Near(Px(400, 480), 255, 0, 0));
    EXPECT_TRUE(Near(Px(400 + 20, 480), 255, 0, 0));
    ui->Simulate(0.5f);  // 1 unit/s up = 50 reference px in half a second
    std::vector<Particle> p;
    ui->GetParticles(p);
    // Particles under a canvas report their positions in reference pixels, not units: 1 unit/s for
    // 0.5 s at 100 pixels per unit.
    EXPECT_NEAR(p[0].position.y, 50, 0.01);
}

TEST_F(ParticleTest, PlayOnAwakeStartsWhenTheObjectShows) {
    // Built by hand because Add() clears playOnAwake. The object is hidden before the component is
    // added, so the start has to wait for SetActive(true).
    GameObject* o = world->CreateChild("Fx");
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    EXPECT_FALSE(ps->IsPlaying());
    o->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST(ParticleTemplate, ReadsItsProperties) {
    RegisterRenderComponents();
    Templates t;
    std::string err;
    // The JSON mixes the accepted forms: a range as a pair or a single number, and colours with or
    // without alpha digits. The colour keys are listed with t = 1 first on purpose for the order
    // check below.
    auto tree = t.Build(Json::parse(R"({"name": "P_Bubble", "components": [{"type": "ParticleSystem",
        "maxParticles": 12, "duration": 2, "looping": false, "startLifetime": [1, 2], "startSpeed": 3, "startSize": 0.5,
        "startColor": "#FF000080", "gravityModifier": 0.5, "emissionRate": 0, "bursts": [{"time": 0, "count": 5}],
        "shape": "Circle", "radius": 0.3, "shapeScale": [2, 1, 1], "simulationSpace": "World", "sortingLayer": "Effect",
        "sortingOrder": 4, "colorOverLifetime": [{"t": 1, "color": "#00000000"}, {"t": 0, "color": "#FFFFFF"}]}]})"),
                        "p.json", &err);
    ASSERT_TRUE(tree) << err;
    auto* ps = tree->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->maxParticles, 12);
    EXPECT_FALSE(ps->looping);
    EXPECT_EQ(ps->startLifetime.max, 2);
    EXPECT_EQ(ps->shape, ParticleSystem::Shape::Circle);
    EXPECT_EQ(ps->simulationSpace, ParticleSystem::Space::World);
    EXPECT_EQ(ps->sortingLayer, SortingLayers::IndexOf("Effect"));
    ASSERT_EQ(ps->bursts.size(), 1u);
    ASSERT_EQ(ps->colorOverLifetime.size(), 2u);
    // Keys come out sorted by time whatever their order in the JSON.
    EXPECT_EQ(ps->colorOverLifetime.front().t, 0);
    // The last two hex digits are alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(ps->startColor.a, 128 / 255.0f, 1e-3);
}

// ---- Animator ----

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        // The sprite cache is shared by the whole process and looked up by path. Clearing it
        // before and after keeps sprites from another test's scratch folder from answering for the
        // same path.
        SpriteCache::Instance().Clear();
        assets.Write("Game/Textures/Fish/s0.svg", SvgRect("#ff0000"));
        assets.Write("Game/Textures/Fish/s1.svg", SvgRect("#00ff00"));
        assets.Write("Game/Textures/Fish/s2.svg", SvgRect("#0000ff"));
        assets.Write("Game/Animations/Shark.json", R"({"name": "Shark", "default": "Swim", "states": [
            {"name": "Swim", "frames": ["Game/Textures/Fish/s0.svg", "Game/Textures/Fish/s1.svg", "Game/Textures/Fish/s2.svg"], "fps": 10},
            {"name": "Die", "frames": ["Game/Textures/Fish/s2.svg", "Game/Textures/Fish/s0.svg"], "fps": 5, "loop": false}]})");
        world = std::make_unique<GameObject>("World");
        world->AwakeTree();
    }
    void TearDown() override { SpriteCache::Instance().Clear(); }
    ScratchAssets assets;
    std::unique_ptr<GameObject> world;
};

TEST_F(AnimatorTest, LoopingStateCyclesFramesOnTheSpriteRenderer) {
    GameObject* fish = world->CreateChild("Shark");
    auto* sr = fish->AddComponent<SpriteRenderer>();
    auto* anim = fish->AddComponent<Animator>();
    std::string err;
    auto c = AnimatorController::Load("Game/Animations/Shark.json", &err);
    ASSERT_TRUE(c) << err;
    anim->SetController(c);
    EXPECT_EQ(anim->CurrentState(), "Swim");
    ASSERT_TRUE(sr->sprite);
    EXPECT_EQ(sr->sprite->name, "Game/Textures/Fish/s0.svg");
    struct Step {
        float seconds;
        int frame;
    };
    // At 10 fps a frame lasts 0.1 s, and the steps add up: 0.1, 0.2, 0.3 and 0.55 s give frame
    // numbers 1, 2, 3 and 5, which wrap modulo 3 to 1, 2, 0 and 2. The last step skips over frames
    // in a single update.
    for (Step s : {Step{0.1f, 1}, Step{0.1f, 2}, Step{0.1f, 0}, Step{0.25f, 2}}) {
        // The small surplus pushes the clock past the frame boundary, so rounding cannot leave it
        // on the previous frame.
        anim->Update(s.seconds + 1e-4f);
        EXPECT_EQ(anim->CurrentFrame(), s.frame);
        EXPECT_EQ(sr->sprite->name, "Game/Textures/Fish/s" + std::to_string(s.frame) + ".svg");
    }
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(AnimatorTest, OneShotStateHoldsItsLastFrameAndUnknownStatesChangeNothing) {
    GameObject* fish = world->CreateChild("Shark");
    fish->rect();
    // The same controller drives a canvas Image here, where the test above used a SpriteRenderer.
    auto* img = fish->AddComponent<Image>();
    auto* anim = fish->AddComponent<Animator>();
    anim->SetController(AnimatorController::Load("Game/Animations/Shark.json"));
    ASSERT_TRUE(anim->Play("Die"));
    EXPECT_EQ(img->sprite->name, "Game/Textures/Fish/s2.svg");
    // Two frames at 5 fps last 0.4 s, so one second runs well past the end. The state stops on s0,
    // its last frame, rather than wrapping to s2.
    anim->Update(1.0f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(img->sprite->name, "Game/Textures/Fish/s0.svg");
    LogCapture log;
    EXPECT_FALSE(anim->Play("Fly"));
    EXPECT_EQ(anim->CurrentState(), "Die");
    EXPECT_EQ(log.Count(LogLevel::Warning, "no state 'Fly'"), 1);
}

TEST_F(AnimatorTest, BadControllersNameFileAndLine) {
    struct Case {
        const char* text;
        int line;
        const char* what;
    };
    // Each text is laid out so that the faulty element sits on a known line. A bad default is
    // reported at its own key, a repeated name at the second state that uses it.
    const Case cases[] = {
        {"{\"states\": [\n {\"name\": \"A\", \"frames\": [\"x.png\"],\n \"fps\": -1}]}", 3, "fps"},
        {"{\"states\": []}", 1, "states"},
        {"{\"states\": [\n{\"name\": \"A\", \"frames\": [\"x.png\"]},\n{\"name\": \"A\", \"frames\": [\"x.png\"]}]}", 3,
         "twice"},
        {"{\"default\": \"B\",\n \"states\": [{\"name\": \"A\", \"frames\": [\"x.png\"]}]}", 1, "default"},
        {"{\"states\": [\n\n oops]}", 3, "syntax error"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(AnimatorController::Parse(c.text, "Game/Animations/Bad.json", &err)) << c.text;
        EXPECT_NE(err.find("Game/Animations/Bad.json:" + std::to_string(c.line) + ":"), std::string::npos) << err;
        EXPECT_NE(err.find(c.what), std::string::npos) << err;
    }
}

TEST_F(AnimatorTest, TemplateAnimatorLoadsItsControllerAndState) {
    Templates t;
    std::string err;
    auto tree = t.Build(Json::parse(R"({"name": "Shark", "components": [{"type": "SpriteRenderer"},
        {"type": "Animator", "controller": "Game/Animations/Shark.json", "state": "Die"}]})"),
                        "shark.json", &err);
    ASSERT_TRUE(tree) << err;
    EXPECT_EQ(tree->GetComponent<Animator>()->CurrentState(), "Die");
    // The explicit state wins over the controller's default, Swim, and its first frame is on the
    // renderer as soon as Build() returns, with no Update() needed.
    EXPECT_EQ(tree->GetComponent<SpriteRenderer>()->sprite->name, "Game/Textures/Fish/s2.svg");

    // A controller that cannot be loaded fails the whole build, and the message names the
    // controller file rather than just the template.
    EXPECT_FALSE(
        t.Build(Json::parse(R"({"components": [{"type": "Animator", "controller": "Game/Animations/None.json"}]})"),
                "x.json", &err));
    EXPECT_NE(err.find("None.json"), std::string::npos) << err;
}

// ---- Camera and canvas conversions ----

TEST(CameraConversion, RoundTripsAndKnownPoints) {
    struct Case {
        int w, h;
        Vec3 cam;
        float size;
    };
    // The sizes cover the reference window, half of it, a taller one and one wider than 9:16. Only
    // the last has side margins: k = min(1440/1080, 1920/1920) = 1, so left = (1440 - 1080) / 2 =
    // 180.
    for (Case c : {Case{1080, 1920, {0, 0, 0}, 9.6f}, Case{540, 960, {1.5f, -2, 0}, 9.6f},
                   Case{1080, 2340, {0, 0, 0}, 11.7f}, Case{1440, 1920, {-3, 4, 0}, 9.6f}}) {
        Renderer r;
        ASSERT_TRUE(r.Init(RenderBackend::None, c.w, c.h, "", nullptr));
        r.camera().position = c.cam;
        r.camera().orthographicSize = c.size;
        for (Vec2 p : {Vec2{0, 0}, Vec2{3.25f, -7.5f}, Vec2{-5.4f, 9.6f}}) {
            Vec2 back = r.camera().ScreenToWorld(r.camera().WorldToScreen({p, 0}));
            EXPECT_NEAR(back.x, p.x, 1e-4);
            EXPECT_NEAR(back.y, p.y, 1e-4);
        }
        for (Vec2 s : {Vec2{0, 0}, Vec2{17, 333}, Vec2{static_cast<float>(c.w), static_cast<float>(c.h)}}) {
            Vec2 back = r.CanvasToScreen(r.ScreenToCanvas(s));
            EXPECT_NEAR(back.x, s.x, 1e-3);
            EXPECT_NEAR(back.y, s.y, 1e-3);
        }
        // The camera centre is the screen centre; the canvas is a column 1080 wide, centred, with its
        // origin bottom-left, fitted to the width or (on a window wider than 9:16) to the height.
        Vec2 centre = r.camera().WorldToScreen(c.cam);
        EXPECT_NEAR(centre.x, c.w / 2.0f, 1e-3);
        EXPECT_NEAR(centre.y, c.h / 2.0f, 1e-3);
        const float k = std::min(c.w / 1080.0f, c.h / 1920.0f);
        const float left = (c.w - 1080 * k) / 2;
        // Screen y grows downwards and canvas y upwards, so the canvas origin is at the bottom of
        // the screen, y = h.
        EXPECT_NEAR(r.ScreenToCanvas({left, static_cast<float>(c.h)}).x, 0, 1e-3);
        EXPECT_NEAR(r.ScreenToCanvas({left, static_cast<float>(c.h)}).y, 0, 1e-3);
        EXPECT_NEAR(r.ScreenToCanvas({c.w - left, 0}).x, 1080, 1e-3);
        // The canvas height follows the window: 1080 x 2340 has k = 1 and a canvas 2340 high, not
        // 1920.
        EXPECT_NEAR(r.CanvasSize().y, c.h / k, 1e-3);
    }
    // A landscape window: the column is 405 pixels wide in the middle, the canvas 1080 x 1920.
    {
        Renderer wide;
        ASSERT_TRUE(wide.Init(RenderBackend::None, 1280, 720, "", nullptr));
        // min(1280/1080, 720/1920) = 0.375. The column is then 1080 * 0.375 = 405 wide and starts
        // at (1280 - 405) / 2 = 437.5.
        EXPECT_FLOAT_EQ(wide.CanvasScale(), 0.375f);
        EXPECT_NEAR(wide.ColumnRect().x, 437.5f, 1e-3);
        EXPECT_NEAR(wide.ColumnRect().w, 405, 1e-3);
        EXPECT_NEAR(wide.CanvasSize().y, 1920, 1e-3);
        const Vec2 mid = wide.CanvasToScreen({540, 960});
        EXPECT_NEAR(mid.x, 640, 1e-3);
        EXPECT_NEAR(mid.y, 360, 1e-3);
        // The sea's visible rectangle is the column's, not the whole window's.
        EXPECT_NEAR(wide.camera().ViewRect().w, 10.8f, 1e-3);
    }
    Renderer r;
    ASSERT_TRUE(r.Init(RenderBackend::None, 1080, 1920, "", nullptr));
    // The orthographic size is half the visible height: 1920 / (2 * 9.6) = 100. The corner below
    // is therefore 540 pixels right of and 960 above the centre.
    EXPECT_FLOAT_EQ(r.camera().PixelsPerUnit(), 100);
    Vec2 corner = r.camera().WorldToScreen({5.4f, 9.6f, 0});
    EXPECT_NEAR(corner.x, 1080, 1e-3);
    EXPECT_NEAR(corner.y, 0, 1e-3);
}

TEST(CameraConversion, FollowsARigObjectWhileItLives) {
    Renderer r;
    ASSERT_TRUE(r.Init(RenderBackend::None, 1080, 1920, "", nullptr));
    auto world = std::make_unique<GameObject>("World");
    GameObject* rig = world->CreateChild("Main Camera");
    rig->transform().SetLocalPosition({0.3f, -0.1f, -10});
    r.camera().Follow(rig);
    // The rig's position reaches the camera during Render(), so a frame has to be drawn before it
    // can be checked.
    r.Render(*world);
    EXPECT_NEAR(r.camera().position.x, 0.3f, 1e-6);
    GameObject::Destroy(rig);
    // Destroy() takes effect at this flush. The camera is then reset by hand, because it would
    // otherwise still hold 0.3 from the earlier frame and the last check could not tell a stale
    // value from a followed one.
    GameObject::FlushDestroyed();
    r.camera().position = {};
    r.Render(*world);
    EXPECT_EQ(r.camera().position.x, 0);
}

TEST(RendererInit, RefusesSillySizes) {
    Renderer r;
    std::string err;
    // One zero dimension is enough for a refusal, which is reported through the return value and
    // the message.
    EXPECT_FALSE(r.Init(RenderBackend::Offscreen, 0, 100, "", &err));
    EXPECT_NE(err.find("positive"), std::string::npos);
}

}  // namespace
}  // namespace tw::test
