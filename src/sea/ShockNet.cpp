/*
 * Runs the electric net's life as a sequence. Showing reads duration and size from the upgrade
 * row, fits the particles and the opening tween to the size, and starts LifeCo, which waits out
 * the duration, fires the tool event and asks for the hide. The hide stops the sequences and the
 * camera shake and rewinds the tweens for the next showing.
 */
#include "sea/ShockNet.h"

#include "core/Events/GameEvents.h"
#include "core/PersistentDataComponent.h"
#include "engine/Particles.h"
#include "engine/Tween.h"
#include "framework/EventPool.h"
#include "sea/CameraBase.h"
#include "sea/SeaCommon.h"
#include "core/GameEntry.h"

namespace tw::game {

namespace {
void FireToolEvent(ToolEvent::ToolType type, int toolId) {
    fw::EventPool* pool = GameEntry::Event;
    if (!pool) return;
    auto e = pool->Acquire<ToolEvent>();
    e->EventType = type;
    e->ToolId = toolId;
    pool->Fire(nullptr, std::move(e));
}
}  // namespace

int ShockNet::ToolId() const { return static_cast<int>(GetInstanceId()); }

void ShockNet::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    // Kept when ToolEffectOf fails: the net then has size 1 and LifeCo skips its waiting loop.
    Duration = 0;
    Size = 1;
    int level = GameEntry::PersistentData ? GameEntry::PersistentData->GetElectrifiedLevel() : 0;
    sea::ToolEffectOf(DRUpgrade::UpCategory::Electrified, level, Duration, Size);
    GameObject* obj = CachedObject();
    if (auto* ps = obj->GetComponentInChildren<ParticleSystem>(true)) ps->shapeScale = {Size, Size, 1};
    StartSequence(LifeCo(Duration));
    if (TweenComponent* in = TweenComponent::FindInChildren(obj, "Net_In")) {
        EaseCurve& curve = in->Curve();
        // Key 1 is the end of the opening, so the net grows to Size; a curve with fewer than two
        // keys gets that key added.
        if (curve.KeyCount() > 1) curve.MoveKey(1, {1, Size});
        else curve.AddKey({1, Size});
        in->Restart();
    }
    TweenComponent::RestartById(obj, "Paralysis");
}

Task ShockNet::LifeCo(float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += sea::FrameTime();
    }
    // Fired before the hide, while the net is still shown under its id.
    FireToolEvent(ToolEvent::ToolType::EleNetTool, ToolId());
    if (Available() && GameEntry::Entity && GameEntry::Entity->HasEntity(Id())) GameEntry::Entity->HideEntity(Id());
}

void ShockNet::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    // Also ends a LifeCo that is still waiting, so it can't act on a later showing.
    StopAllSequences();
    // At quit nothing is made any more, not even the camera rig.
    if (!isShutdown)
        if (CameraBase* cam = CameraBase::Main()) cam->StopShake();
    TweenComponent::RewindAll(CachedObject());
}

}  // namespace tw::game
