/*
 * Announces the aim cross once it is placed, so listeners receive it in position.
 */
#include "sea/FireCross.h"

#include "core/Events/GameEvents.h"
#include "framework/EventPool.h"
#include "core/GameEntry.h"

namespace tw::game {

void FireCross::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    fw::EventPool* pool = GameEntry::Event;
    if (!pool) return;
    auto e = pool->Acquire<BackgroundCommonEvent>();
    e->EventType = BgCommonEventType::FireCrossShown;
    // Events come from a pool, so a leftover payload is cleared.
    e->ExtraData.reset();
    pool->Fire(this, std::move(e));
}

}  // namespace tw::game
