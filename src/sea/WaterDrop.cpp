/*
 * Hooks the hide to the fade tween for one showing and unhooks it when the splash is hidden, so a
 * pooled splash carries one callback at most.
 */
#include "sea/WaterDrop.h"

#include "engine/Tween.h"
#include "core/GameEntry.h"

namespace tw::game {

void WaterDrop::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    GameObject* obj = CachedObject();
    m_FadeTween = TweenComponent::FindInChildren(obj, "WaterDrop_Fade");
    if (m_FadeTween) {
        // Hook 0 stands for none; a leftover one is removed before adding another.
        if (m_FadeHook) m_FadeTween->OnComplete.Remove(m_FadeHook);
        m_FadeHook = m_FadeTween->OnComplete.Add([this] {
            if (Available() && GameEntry::Entity && GameEntry::Entity->HasEntity(Id()))
                GameEntry::Entity->HideEntity(Id());
        });
    }
    TweenComponent::RestartById(obj, "WaterDrop_Scale");
}

void WaterDrop::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    // Must come before the pointer and the hook are cleared, since both are needed to remove it.
    if (m_FadeTween && m_FadeHook) m_FadeTween->OnComplete.Remove(m_FadeHook);
    m_FadeTween = nullptr;
    m_FadeHook = 0;
    TweenComponent::RewindAll(CachedObject());
}

}  // namespace tw::game
