/*
 * Runs the cloud's life as a timer. Showing reads duration and size from the upgrade row and fits
 * the grow tween and the particles to them; each update then adds to the time until the duration
 * is reached and asks the entity manager to hide the cloud. The tool event is fired from the hide,
 * so a cloud hidden early announces its end too.
 */
#include "sea/Radiation.h"

#include "core/Events/GameEvents.h"
#include "core/PersistentDataComponent.h"
#include "engine/Particles.h"
#include "engine/Tween.h"
#include "framework/EventPool.h"
#include "sea/SeaCommon.h"
#include "core/GameEntry.h"

namespace tw::game {

int Radiation::ToolId() const { return static_cast<int>(GetInstanceId()); }

void Radiation::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    // These defaults stay when the upgrade row can't be read, because ToolEffectOf writes on
    // success alone. With duration 0 the first update already hides the cloud.
    time = 0;
    duration = 0;
    Size = 1;
    int level = GameEntry::PersistentData ? GameEntry::PersistentData->GetPolluteWeakLevel() : 0;
    sea::ToolEffectOf(DRUpgrade::UpCategory::PolluteWeak, level, duration, Size);
    GameObject* obj = CachedObject();
    if (TweenComponent* grow = TweenComponent::FindInChildren(obj, "Radiator_Scale")) {
        // Overshoot to 1.05 times the size, settle at the size.
        EaseCurve& curve = grow->Curve();
        // Size 2 gives the scales 1, 2.1, 2 and 2.
        const EaseKey keys[4] = {{0, 0.5f * Size}, {0.5f, 1.05f * Size}, {0.75f, Size}, {1, Size}};
        for (std::size_t i = 0; i < 4; ++i) {
            if (i < curve.KeyCount()) curve.MoveKey(i, keys[i]);
            else curve.AddKey(keys[i]);
        }
        grow->Restart();
    }
    if (auto* ps = obj->GetComponentInChildren<ParticleSystem>(true)) {
        // Level 3 allows 12 particles.
        ps->maxParticles = 2 * level + 6;
        ps->shapeScale = {2 * Size, 1.5f * Size, 1};
    }
}

void Radiation::OnUpdate(float dt, float realDt) {
    Entity::OnUpdate(dt, realDt);
    if (time >= duration) {
        if (Available() && GameEntry::Entity && GameEntry::Entity->HasEntity(Id())) GameEntry::Entity->HideEntity(Id());
        return;
    }
    time += dt;
}

void Radiation::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    TweenComponent::RewindAll(CachedObject());
    if (fw::EventPool* pool = GameEntry::Event; pool && !isShutdown) {
        auto e = pool->Acquire<ToolEvent>();
        e->EventType = ToolEvent::ToolType::WeakTool;
        e->ToolId = ToolId();
        pool->Fire(nullptr, std::move(e));
    }
}

}  // namespace tw::game
