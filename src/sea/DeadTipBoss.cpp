/*
 * Counts a reward up from zero in CountCo, then plays the fade, whose completion hides the tip.
 * OnHide fires the event that others wait for, so the chain runs show, count, fade, hide, event.
 */
#include "sea/DeadTipBoss.h"

#include <algorithm>
#include <any>

#include "core/BigNumberText.h"
#include "core/Events/GameEvents.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "framework/EventPool.h"
#include "sea/TipCommon.h"
#include "core/GameEntry.h"

namespace tw::game {

BigInteger DeadTipBoss::CountedAmount(const BigInteger& reward, float t) {
    float share = std::min(1.0f, t / CountSeconds);
    // For a reward of 1000 at 1.25 s the share is 0.5, so 1000 x 50 / 100 shows 500. From 2.5 s
    // on, the share stays 1 and the full reward shows.
    return reward * BigInteger(static_cast<std::int64_t>(static_cast<int>(share * 100))) / BigInteger(100);
}

void DeadTipBoss::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    GameObject* obj = CachedObject();
    RewardText = TipCommon::FirstText(obj);
    CoinReward = BigInteger::Zero;
    if (auto data = DataAs<CommonEntityData>())
        if (auto* b = std::any_cast<BigInteger>(&data->CommonData)) CoinReward = *b;
    BigNumberText::Show(RewardText, BigInteger::Zero, "+");
    TweenComponent::PlayById(obj, "Text_Show");
    m_Count = StartSequence(CountCo());
}

Task DeadTipBoss::CountCo() {
    float t = 0;
    while (true) {
        co_await NextFrame();
        t += Engine::Get().clock().DeltaTime();
        BigNumberText::Show(RewardText, CountedAmount(CoinReward, t), "+");
        // Tested after the text is set, so the full amount is shown before the fade.
        if (t >= CountSeconds) break;
    }
    m_Count = 0;
    TipCommon::HideOnComplete(*this, "Text_Fade");
    TweenComponent::PlayById(CachedObject(), "Text_Fade");
}

void DeadTipBoss::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    if (m_Count) StopSequence(m_Count);
    m_Count = 0;
    TipCommon::RewindAll(CachedObject());
    // A shutdown sends no event.
    if (fw::EventPool* ev = GameEntry::Event; ev && !isShutdown) ev->Fire(this, ev->Acquire<BossTipEvent>());
}

}  // namespace tw::game
