/*
 * Drives the backdrop's alpha through one show and hide. Init records the authored alphas, showing
 * starts from transparent and runs the fade-in sequence, and FadeOut swaps that for the fade-out,
 * whose last step hides the entity. The shown and hidden events go out from OnShow and OnHide.
 * SetAlphaAt computes from the recorded alphas, not the current ones, so repeated fades do not
 * drift.
 */
#include "sea/Sea.h"

#include <algorithm>

#include "core/Events/GameEvents.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "framework/EventPool.h"
#include "core/GameEntry.h"

namespace tw::game {

namespace {
void FireSeaEvent(Sea* sea, BgCommonEventType type) {
    fw::EventPool* ev = GameEntry::Event;
    if (!ev) return;
    auto e = ev->Acquire<BackgroundCommonEvent>();
    e->EventType = type;
    ev->Fire(sea, std::move(e));
}
}  // namespace

void Sea::OnInit(const fw::UserData& userData) {
    Entity::OnInit(userData);
    // The authored alphas, taken once: a pooled sea that faded out must come back at full strength.
    SrList = CachedObject()->GetComponentsInChildren<SpriteRenderer>(true);
    AlphaList.clear();
    for (SpriteRenderer* sr : SrList) AlphaList[sr] = sr->color.a;
}

void Sea::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    m_FadingOut = false;
    // Set before the sequence starts, so the sea is not seen at full strength ahead of the first
    // fade step.
    SetAlphaAt(0, true);
    CoverView();
    StartSequence(FadeInCo());
    FireSeaEvent(this, BgCommonEventType::SeaShown);
}

void Sea::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    m_FadingOut = false;
    // Puts the authored alphas back, also at shutdown; the sprite release and the event below are
    // skipped then.
    SetAlphaAt(1, true);
    if (isShutdown) return;
    // A hidden sea waits in the pool for its chapter to come back; its backdrop, a whole screen of
    // pixels, is decoded again then.
    if (GameObject* backdrop = CachedObject() ? CachedObject()->Find("Sea") : nullptr)
        if (auto* sr = backdrop->GetComponent<SpriteRenderer>(); sr && sr->sprite)
            SpriteCache::Instance().Release(sr->sprite->name);
    FireSeaEvent(this, BgCommonEventType::SeaHidden);
}

void Sea::OnUpdate(float dt, float realDt) {
    Entity::OnUpdate(dt, realDt);
    CoverView();  // the window may have been resized
}

void Sea::CoverView() {
    Engine* engine = Engine::Current();
    GameObject* backdrop = CachedObject() ? CachedObject()->Find("Sea") : nullptr;
    if (!engine || !backdrop) return;
    constexpr float ArtWidth = kReferenceWidth / kPixelsPerUnit, ArtHeight = kReferenceHeight / kPixelsPerUnit;
    Rect view = engine->renderer().camera().ViewRect();
    // The factor never drops below 1, so a small view does not shrink the art. A view 24 units
    // high stretches the 19.2 unit art by 1.25; width and height are scaled independently.
    backdrop->transform().localScale = {std::max(1.0f, view.w / ArtWidth), std::max(1.0f, view.h / ArtHeight)};
}

void Sea::FadeOut() {
    if (m_FadingOut || !Available()) return;
    m_FadingOut = true;
    // A fade-in still running would write the same alphas each frame and fight the fade-out, so it
    // is stopped first.
    StopAllSequences();
    StartSequence(FadeOutCo());
}

void Sea::SetAlphaAt(float t, bool fadingIn) {
    t = Clamp01(t);
    for (SpriteRenderer* sr : SrList) {
        float a = AlphaList[sr];
        // For an authored alpha of 0.8 and t = 0.25, fading in gives 0.2 and fading out 0.6.
        sr->color.a = fadingIn ? Lerp(0, a, t) : Lerp(a, 0, t);
    }
}

Task Sea::FadeInCo() {
    float time = 0;
    while (time < FadeDuration) {
        co_await NextFrame();
        // The last step may pass FadeDuration; SetAlphaAt clamps the ratio, so the fade still ends
        // exactly on the authored alpha.
        time += Engine::Get().clock().DeltaTime();
        SetAlphaAt(time / FadeDuration, true);
    }
}

Task Sea::FadeOutCo() {
    float time = 0;
    while (time < FadeDuration) {
        co_await NextFrame();
        time += Engine::Get().clock().DeltaTime();
        SetAlphaAt(time / FadeDuration, false);
    }
    // Checked again because the sea's state may have changed during the waits.
    if (GameEntry::Entity && Available()) GameEntry::Entity->HideEntity(Id());
}

}  // namespace tw::game
