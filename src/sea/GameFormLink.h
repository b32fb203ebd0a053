#pragma once
// The sea's calls on the main form. The form's operations arrive with the main screen; until a
// build has them each call here does nothing, so the sea runs (and is tested) without them.
#include <concepts>

#include "core/BigInteger.h"
#include "engine/Math.h"
#include "mainscreen/GameForm.h"

namespace tw {
class GameObject;
}

namespace tw::game::GameFormLink {

template <class F = GameForm> void UpdateLevelPanel(F* form) {
    if constexpr (requires(F* f) { f->UpdateLevelPanel(); })
        if (form) form->UpdateLevelPanel();
}

template <class F = GameForm> void LevelPass(F* form, const BigInteger& reward) {
    if constexpr (requires(F* f, const BigInteger& r) { f->LevelPass(r); })
        if (form) form->LevelPass(reward);
}

template <class F = GameForm> void ManualFire(F* form, Vec3 worldPoint) {
    if constexpr (requires(F* f, Vec3 p) { f->ManualFire(p); })
        if (form) form->ManualFire(worldPoint);
}

template <class F = GameForm> void ResetManulFire(F* form) {
    if constexpr (requires(F* f) { f->ResetManulFire(); })
        if (form) form->ResetManulFire();
}

template <class F = GameForm> void LaserFire(F* form, Vec3 worldPoint) {
    if constexpr (requires(F* f, Vec3 p) { f->LaserFire(p); })
        if (form) form->LaserFire(worldPoint);
}

// The coin counter the coins and diamonds fly to, or nullptr (fly to the fixed top-left point).
template <class F = GameForm> GameObject* GetCoinTextTransform(F* form) {
    if constexpr (requires(F* f) {
                      { f->GetCoinTextTransform() } -> std::convertible_to<GameObject*>;
                  })
        return form ? static_cast<GameObject*>(form->GetCoinTextTransform()) : nullptr;
    else
        return nullptr;
}

}  // namespace tw::game::GameFormLink
