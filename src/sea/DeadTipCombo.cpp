/*
 * Shows a bonus text and waits for its Text_Move tween to start. That start sends the coins flying
 * and begins the countdown in HideAfterCo, which hides the tip.
 */
#include "sea/DeadTipCombo.h"

#include "core/BigNumberText.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "framework/UIManager.h"
#include "core/IGameForm.h"
#include "sea/ParMove.h"
#include "sea/TipCommon.h"
#include "core/AssetUtility.h"
#include "core/GameEntry.h"

namespace tw::game {

void DeadTipCombo::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    auto data = DataAs<DeadTipData>();
    Data = data ? *data : DeadTipData(0, 0);
    GameObject* obj = CachedObject();
    if (Text* text = TipCommon::FirstText(obj)) BigNumberText::Show(text, Data.Price, "+");
    if (TweenComponent* move = TweenComponent::FindInChildren(obj, "Text_Move")) {
        int entityId = Id();
        DeadTipCombo* self = this;
        // The tween may start after this tip was hidden or shown again under another id; the check
        // makes such a late call do nothing.
        move->OnStart.Set([self, entityId] {
            if (self->Available() && self->Id() == entityId) self->OnMoveStarted();
        });
    }
    TweenComponent::PlayById(obj, "Text_Show");
}

void DeadTipCombo::OnMoveStarted() {
    if (auto* mover = CachedObject()->GetComponentInChildren<ParMove>(true)) {
        mover->SetFlyType(ParMove::MoveType::FishCoin);
        IGameForm* form = IGameForm::Open();
        mover->Play(form ? form->GetCoinTextTransform() : nullptr);
    }
    // A repeated start restarts the countdown, so only one timer runs at a time.
    if (m_Timer) StopSequence(m_Timer);
    m_Timer = StartSequence(HideAfterCo(LifeAfterMove));
}

Task DeadTipCombo::HideAfterCo(float seconds) {
    float t = 0;
    while (t < seconds) {
        co_await NextFrame();
        t += Engine::Get().clock().DeltaTime();
    }
    // Cleared before hiding, so OnHide does not try to stop the sequence that is still running.
    m_Timer = 0;
    TipCommon::HideIfLive(*this, Id());
}

void DeadTipCombo::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    TipCommon::RewindAll(CachedObject());
    if (m_Timer) StopSequence(m_Timer);
    m_Timer = 0;
}

}  // namespace tw::game
