/*
 * Pulls the particles of a burst toward a target point and reports when they get there. A target
 * is set in world space, Play resets the counters, and Update then moves the particles by
 * rewriting their positions in the particle system. When the last one reaches the target height,
 * Arrive clears them and plays a sound or fires an event, depending on the fly type.
 */
#include "sea/ParMove.h"

#include <algorithm>

#include "core/Events/GameEvents.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Render.h"
#include "engine/Template.h"
#include "framework/EventPool.h"
#include "core/Constant.h"
#include "core/GameEntry.h"
#include "core/SoundExtension.h"

namespace tw::game {

void ParMove::Awake() {
    par = gameObject()->GetComponent<ParticleSystem>();
    if (!par) par = gameObject()->GetComponentInChildren<ParticleSystem>(true);
    std::size_t n = par ? static_cast<std::size_t>(std::max(0, par->maxParticles)) : 0;
    arrPar.reserve(n);
    speed.assign(n, 0.0f);
}

void ParMove::SetTargetWorld(Vec3 worldPoint) {
    target = worldPoint;
    // Particles already out must stay where they are on screen while the effect object moves on.
    if (par) par->SetSimulationSpace(ParticleSystem::Space::World);
}

void ParMove::SetTarget(GameObject* uiElement) {
    Engine* engine = Engine::Current();
    if (!uiElement || !engine) {
        SetTargetWorld(FallbackTarget);
        return;
    }
    // A UI element's position is in canvas reference pixels; go through the screen to the world.
    Vec3 canvasPos = uiElement->transform().Position();
    Vec2 screen = engine->renderer().CanvasToScreen(canvasPos.xy());
    Vec2 world = engine->events().ScreenToWorld(screen);
    SetTargetWorld({world.x, world.y, 0});
}

void ParMove::Play() {
    cnt = 0;
    movingCnt = 0;
    flag = 0;
    std::fill(speed.begin(), speed.end(), 0.0f);
    if (par && !par->IsPlaying()) par->Play();
}

void ParMove::Update(float dt) {
    if (!par || !par->IsPlaying()) return;
    ++cnt;
    // The burst spreads freely first; then one more particle joins the flight every second frame.
    if (cnt < FreeFrames + 1) return;
    ++flag;
    // Odd values of flag add a particle: flight updates 1 and 2 move one, 3 and 4 move two, so ten
    // particles are all moving from update 19.
    if (flag % 2 == 1) ++movingCnt;
    arrCount = par->GetParticles(arrPar);
    movingCnt = std::min(movingCnt, arrCount);
    if (speed.size() < arrPar.size()) speed.resize(arrPar.size(), 0.0f);
    Vec2 to = target.xy();
    for (int i = 0; i < movingCnt; ++i) {
        float& s = speed[static_cast<std::size_t>(i)];
        // The lerp factor itself grows by dt, so each particle speeds up: at dt = 0.02 it covers
        // 2% of the remaining way, then 4%, and would land exactly on the target at factor 1.
        s = std::min(1.0f, s + dt);
        Particle& p = arrPar[static_cast<std::size_t>(i)];
        p.position = Vec2::Lerp(p.position, to, s);
    }
    par->SetParticles(arrPar, arrCount);
    // The last particle in the array is the last to join, so it stands for the whole burst. Only
    // height is compared: it counts as arrived when less than 0.01 below the target, or above it.
    if (arrCount > 0 && target.y - arrPar[static_cast<std::size_t>(arrCount - 1)].position.y < 0.01f) Arrive();
}

void ParMove::Arrive() {
    par->Clear();
    ++m_Arrivals;
    if (m_FlyType == MoveType::FishDiamond) {
        SoundExtension::PlaySound(Constant::Sound::GotDiamond);
    } else if (fw::EventPool* ev = GameEntry::Event) {
        auto e = ev->Acquire<GameFormEvent>();
        e->EventType = GameFormEvent::GameFormEventType::GotCoin;
        ev->Fire(this, std::move(e));
    }
}

void RegisterParMoveComponent() {
    ComponentRegistry::Instance().Register(
        "ParMove", [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
            auto* c = owner.AddComponent<ParMove>();
            std::string type = ctx.String(p, "flyType", "FishCoin");
            if (type == "FishDiamond") c->SetFlyType(ParMove::MoveType::FishDiamond);
            else if (type != "FishCoin") ctx.Error("expected FishCoin or FishDiamond for 'flyType'", "flyType");
            return c;
        });
}

}  // namespace tw::game
