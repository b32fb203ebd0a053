/*
 * Counts finished preload items and fires an event with the finished fraction: 3 of 4 gives 0.75.
 */
#include "core/Global.h"

#include "core/Events/GameEvents.h"
#include "framework/EventPool.h"
#include "core/GameEntry.h"

namespace tw::game {

int Global::TotalPreloadCount = 0;
int Global::PreloadCount = 0;
float Global::SFScaleLow = 0.0f;
float Global::SFScaleHigh = 0.0f;

void Global::PreloadAssetLoaded(int count) {
    // With both counters at 0 this returns, so the division below does not run on a zero total.
    if (PreloadCount >= TotalPreloadCount) return;
    PreloadCount += count;
    FireProgressUpdateEvent(static_cast<float>(PreloadCount) / static_cast<float>(TotalPreloadCount));
}

void Global::FireProgressUpdateEvent(float value) {
    fw::EventPool* events = GameEntry::Event;
    if (!events) return;
    auto e = events->Acquire<ProgressUpdateEvent>();
    e->Value = value;
    events->Fire(nullptr, std::move(e));
}

}  // namespace tw::game
