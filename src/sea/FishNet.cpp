/*
 * Runs one net from show to hide, driven by two tweens and a clock. Showing it resets the clock,
 * loads the sprite, scales the swell tween to the upgraded range and hooks the closing tween,
 * which later hides the entity. Each update then switches the collider on or off by the time since
 * the show. Hiding removes the hook and rewinds the tweens, so that the same object can be shown
 * again.
 */
#include "sea/FishNet.h"

#include "core/DataTables/DRUpgrade.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "core/AssetLoadHelper.h"
#include "sea/SeaCommon.h"
#include "core/GameEntry.h"

namespace tw::game {

// Returns a reference, so the zero is static and outlives the call when the net has no data.
const BigInteger& FishNet::GetDamage() const {
    static const BigInteger zero;
    return Data ? Data->Damage : zero;
}

void FishNet::OnInit(const fw::UserData& userData) {
    Entity::OnInit(userData);
    m_Collider = CachedObject()->GetComponent<Collider2D>();
}

void FishNet::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    Data = DataAs<FishNetData>();
    time = 0;
    if (m_Collider) m_Collider->SetEnabled(false);
    if (!Data) {
        if (m_EntityData) Log::Error("Entity data is invalid.");
        return;
    }
    GameObject* obj = CachedObject();
    AssetLoadHelper::SharedInstance().LoadNet([obj](SpritePtr sprite) {
        if (!sprite) return;
        if (auto* sr = obj->GetComponentInChildren<SpriteRenderer>(true)) sr->SetSprite(sprite);
    });
    // Level 0 is looked up as level 1.
    int level = Data->Level == 0 ? 1 : Data->Level;
    float x = 1;
    sea::EffectValue(DRUpgrade::UpCategory::NetRange, level, x);
    TweenComponent* swell = TweenComponent::FindInChildren(obj, "WaterDrop_Scale");
    if (swell) {
        // Overshoot to 1.05 times the range, settle at the range.
        EaseCurve& curve = swell->Curve();
        // For a range of 2 the keys are 1, 2.1, 2 and 2. Existing keys are overwritten, so
        // repeated shows do not pile up more of them.
        const EaseKey keys[4] = {{0, 0.5f * x}, {0.5f, 1.05f * x}, {0.75f, x}, {1, x}};
        for (std::size_t i = 0; i < 4; ++i) {
            if (i < curve.KeyCount()) curve.MoveKey(i, keys[i]);
            else curve.AddKey(keys[i]);
        }
    }
    m_ClearTween = TweenComponent::FindInChildren(obj, "Net_Clear");
    if (m_ClearTween) {
        if (m_ClearHook) m_ClearTween->OnComplete.Remove(m_ClearHook);
        m_ClearHook = m_ClearTween->OnComplete.Add([this] {
            if (Available() && GameEntry::Entity && GameEntry::Entity->HasEntity(Id()))
                GameEntry::Entity->HideEntity(Id());
        });
    }
    // Started last, once the curve has its new keys and the closing hook is in place.
    if (swell) swell->Restart();
}

void FishNet::OnUpdate(float dt, float realDt) {
    Entity::OnUpdate(dt, realDt);
    time += dt;
    // Only this short window catches: a net hurts each fish once, not every frame it overlaps.
    if (m_Collider) m_Collider->SetEnabled(time > CatchStart && time < CatchEnd);
}

void FishNet::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    // Unhooked before the rewind, so the listener is gone when the tweens are reset.
    if (m_ClearTween && m_ClearHook) m_ClearTween->OnComplete.Remove(m_ClearHook);
    m_ClearTween = nullptr;
    m_ClearHook = 0;
    if (m_Collider) m_Collider->SetEnabled(false);
    TweenComponent::RewindAll(CachedObject());
}

}  // namespace tw::game
