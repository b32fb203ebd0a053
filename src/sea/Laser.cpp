/*
 * Aims a beam at the target point, stretches it, holds it and then takes it down. OnShow sets
 * rotation, width and starting scale, then starts BeamCo, which drives the rest frame by frame.
 * BeamCo announces the end with LaserEvent before it asks the entity manager to hide the beam, and
 * OnHide sends the tool event.
 */
#include "sea/Laser.h"

#include "core/Events/GameEvents.h"
#include "core/PersistentDataComponent.h"
#include "engine/Log.h"
#include "framework/EventPool.h"
#include "sea/CameraBase.h"
#include "sea/SeaCommon.h"
#include "core/GameEntry.h"

namespace tw::game {

int Laser::ToolId() const { return static_cast<int>(GetInstanceId()); }

void Laser::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    Data = DataAs<LaserData>();
    if (!Data) {
        if (m_EntityData) Log::Error("Entity data is invalid.");
        return;
    }
    Transform& t = CachedObject()->transform();
    Vec3 pos = t.Position();
    // The beam's local up axis points at the target.
    t.localRotation =
        sea::AngleFromUp(Data->TargetPoint.x - pos.x, Data->TargetPoint.y - pos.y, Data->TargetPoint.x >= pos.x);
    Duration = 0;
    Width = 1;
    int level = GameEntry::PersistentData ? GameEntry::PersistentData->GetLaserLevel() : 0;
    sea::ToolEffectOf(DRUpgrade::UpCategory::Laser, level, Duration, Width);
    // Must be set before BeamCo starts, because the coroutine takes its starting scale from the
    // transform.
    t.localScale = {Width, 0.1f};
    StartSequence(BeamCo());
}

Task Laser::BeamCo() {
    const Vec2 from = CachedObject()->transform().localScale;
    const Vec2 to{Width, FullLength};
    float elapsed = 0;
    while (elapsed < GrowTime) {
        co_await NextFrame();
        elapsed += sea::FrameTime();
        // Halfway, at 0.25 s, the length is 0.1 + 49.9 * 0.5 = 25.05. The clamp makes a late last
        // frame end at exactly FullLength.
        CachedObject()->transform().localScale = Vec2::Lerp(from, to, Clamp01(elapsed / GrowTime));
    }
    float held = 0;
    while (held < Duration) {
        co_await NextFrame();
        held += sea::FrameTime();
    }
    if (fw::EventPool* pool = GameEntry::Event) {
        auto e = pool->Acquire<LaserEvent>();
        e->CannonId = Data ? Data->CannonId : 0;
        pool->Fire(this, std::move(e));
    }
    // The beam may already be gone once the event has been fired, so hide it only if the manager
    // still has it.
    if (Available() && GameEntry::Entity && GameEntry::Entity->HasEntity(Id())) GameEntry::Entity->HideEntity(Id());
}

void Laser::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    StopAllSequences();
    if (fw::EventPool* pool = GameEntry::Event; pool && !isShutdown) {
        auto e = pool->Acquire<ToolEvent>();
        e->EventType = ToolEvent::ToolType::LaserTool;
        e->ToolId = ToolId();
        pool->Fire(nullptr, std::move(e));
    }
    if (!isShutdown)
        if (CameraBase* cam = CameraBase::Main()) cam->StopShake();
}

}  // namespace tw::game
