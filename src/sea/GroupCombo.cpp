/*
 * Runs one combo label through a cycle of idle, showing and fading. The Restart flag holds the
 * state: ShowTip acts only while it is set and clears it, UpdateTip acts only while it is clear,
 * and Fade sets it again. Both calls restart the timer coroutine, whose expiry leads to Fade and
 * the event that carries the final count.
 */
#include "sea/GroupCombo.h"

#include "core/Events/GameEvents.h"
#include <algorithm>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "framework/EventPool.h"
#include "sea/TipCommon.h"
#include "core/GameEntry.h"
#include "core/LocalizedTextExtensions.h"

namespace tw::game {

namespace {
void FireCombo(GroupCombo* sender, BgCommonEventType type, std::any extra) {
    fw::EventPool* ev = GameEntry::Event;
    if (!ev) return;
    auto e = ev->Acquire<BackgroundCommonEvent>();
    e->EventType = type;
    e->ExtraData = std::move(extra);
    ev->Fire(sender, std::move(e));
}
}  // namespace

Vec3 GroupCombo::KeepInView(Vec3 pos) const {
    Engine* engine = Engine::Current();
    if (!engine) return pos;
    // A streak that starts at the edge of the sea would show half a label.
    Rect view = engine->renderer().camera().ViewRect();
    const float halfW = LabelHalfSize.x, halfH = LabelHalfSize.y;
    // std::clamp needs low <= high, so an axis where the view is narrower than the label is left
    // alone. With a view from x = -5 to 5, a kill at x = 4.5 moves the label to 5 - 2.45 = 2.55.
    if (view.w > 2 * halfW) pos.x = std::clamp(pos.x, view.x + halfW, view.x + view.w - halfW);
    if (view.h > 2 * halfH) pos.y = std::clamp(pos.y, view.y + halfH, view.y + view.h - halfH);
    return pos;
}

void GroupCombo::OnInit(const fw::UserData& userData) { Entity::OnInit(userData); }

void GroupCombo::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    auto data = DataAs<GroupComboData>();
    UnitPrice = data ? data->PricePerFish : BigInteger::Zero;
    GameObject* obj = CachedObject();
    TipText = TipCommon::FirstText(obj);
    Restart = true;
    ComboCnt = 0;
    fadeCor = 0;
    FireCombo(this, BgCommonEventType::GroupComboReady, {});
    fadeAnim = TweenComponent::FindInChildren(obj, "Text_Fade");
    showAnim = TweenComponent::FindInChildren(obj, "Text_Show");
    zoomAnim = TweenComponent::FindInChildren(obj, "Text_zoom");
}

void GroupCombo::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    Rewind();
    fadeCor = 0;
    Restart = true;
}

void GroupCombo::Rewind() {
    for (TweenComponent* t : {fadeAnim, showAnim, zoomAnim})
        if (t) t->Rewind();
}

void GroupCombo::SetCount(int cnt) {
    if (TipText) LocalizedTextExtensions::SetParameterValueInt(TipText, cnt);
    ComboCnt = cnt;
}

void GroupCombo::RestartTimer() {
    // The old timer must go first; otherwise it would end the streak one second after an earlier
    // kill instead of the last one.
    if (fadeCor) StopSequence(fadeCor);
    fadeCor = StartSequence(FadeTimerCo());
}

void GroupCombo::ShowTip(Vec3 pos, int cnt) {
    if (!Restart) return;
    Rewind();
    RestartTimer();
    Restart = false;
    CachedObject()->transform().SetPosition(KeepInView(pos));
    SetCount(cnt);
    if (showAnim) showAnim->Restart();
}

void GroupCombo::UpdateTip(Vec3, int cnt) {
    if (Restart) return;
    RestartTimer();
    SetCount(cnt);
    if (zoomAnim) zoomAnim->Restart();
}

Task GroupCombo::FadeTimerCo() {
    float t = 0;
    while (t < BreakSeconds) {
        co_await NextFrame();
        t += Engine::Get().clock().DeltaTime();
    }
    // Cleared before Fade so that Fade does not try to stop the very sequence it is running in.
    fadeCor = 0;
    Fade();
}

void GroupCombo::Fade() {
    if (fadeCor) StopSequence(fadeCor);
    fadeCor = 0;
    // The count travels as an int inside std::any, so a receiver must cast it to exactly that
    // type.
    FireCombo(this, BgCommonEventType::GroupComboBreaked, ComboCnt);
    Restart = true;
    if (fadeAnim) fadeAnim->Restart();
}

}  // namespace tw::game
