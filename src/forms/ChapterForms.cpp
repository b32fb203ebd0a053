/*
 * Registers the progress forms and gives them common helpers for events, pictures, rewarded videos
 * and frame time. Both event helpers acquire an event from the pool, fill in its type and payload,
 * and hand it back for delivery. The helpers tolerate a missing event pool, platform bridge or
 * engine.
 */
#include "forms/ChapterForms.h"

#include "bridge/VellSDKManager.h"
#include "core/GameEntry.h"
#include "core/Global.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "forms/BossForm.h"
#include "forms/ChapterPassForm.h"
#include "forms/NewChapterForm.h"
#include "framework/EventPool.h"

namespace tw::game {

void RegisterChapterForms(fw::UIManager& ui) {
    ui.RegisterLogic<ChapterPassForm>("ChapterPassForm");
    ui.RegisterLogic<NewChapterForm>("NewChapterForm");
    ui.RegisterLogic<BossForm>("BossForm");
}

namespace ChapterFormsShared {

void FireBackground(fw::EventSender sender, BgCommonEventType type, std::any extra) {
    fw::EventPool* ev = GameEntry::Event;
    // Without a pool the event is dropped without a log entry, and the caller carries on.
    if (!ev) return;
    auto e = ev->Acquire<BackgroundCommonEvent>();
    e->EventType = type;
    e->ExtraData = std::move(extra);
    ev->Fire(sender, std::move(e));
}

void FireGameForm(fw::EventSender sender, GameFormEvent::GameFormEventType type, std::any extra) {
    fw::EventPool* ev = GameEntry::Event;
    if (!ev) return;
    auto e = ev->Acquire<GameFormEvent>();
    e->EventType = type;
    e->ExtraData = std::move(extra);
    ev->Fire(sender, std::move(e));
}

SpritePtr LoadSprite(const std::string& assetName) {
    // The cache warns once about a picture that does not load; the template's picture stays.
    SpritePtr s = SpriteCache::Instance().Get(assetName);
    // A sprite flagged as placeholder is reported as null, so callers need a single check.
    return s && !s->placeholder ? s : nullptr;
}

void ShowRewardVideo(IAdSource* source, AdType type) {
    GameObject* obj = Global::SDKManager();
    // A missing object and a missing component end in the same warning, and no request is made for
    // the source.
    if (auto* sdk = obj ? obj->GetComponent<VellSDKManager>() : nullptr) sdk->ShowRewardVideo(source, type);
    else Log::Warning("No platform bridge: the rewarded video was not asked for.");
}

void ForgetAdSource(IAdSource* source) { VellSDKManager::ForgetAdSource(source); }

float FrameTime() {
    Engine* e = Engine::Current();
    return e ? e->clock().DeltaTime() : 0.0f;
}

}  // namespace ChapterFormsShared

}  // namespace tw::game
