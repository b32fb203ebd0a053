/*
 * Lets tips hide themselves when a tween completes, and lets them handle a missing root without
 * checks of their own.
 */
#include "sea/TipCommon.h"

#include "engine/Text.h"
#include "engine/Tween.h"
#include "framework/EntityManager.h"
#include "sea/Entity.h"
#include "core/GameEntry.h"

namespace tw::game::TipCommon {

Text* FirstText(GameObject* root) { return root ? root->GetComponentInChildren<Text>(true) : nullptr; }

void HideIfLive(Entity& tip, int entityId) {
    fw::EntityManager* entities = GameEntry::Entity;
    // A pooled tip may be showing again under another id by the time a callback runs; comparing
    // ids keeps the old callback from hiding the new showing.
    if (!entities || !tip.Available() || tip.Id() != entityId) return;
    if (entities->HasEntity(entityId)) entities->HideEntity(entityId);
}

TweenComponent* HideOnComplete(Entity& tip, const std::string& id) {
    TweenComponent* tween = TweenComponent::FindInChildren(tip.CachedObject(), id);
    if (!tween) return nullptr;
    Entity* self = &tip;
    // Taken now and captured by value, so the callback remembers this showing.
    int entityId = tip.Id();
    // The tween lives on the tip's own object, so it never outlives the logic it calls.
    tween->OnComplete.Set([self, entityId] { HideIfLive(*self, entityId); });
    return tween;
}

void RewindAll(GameObject* root) {
    if (root) TweenComponent::RewindAll(root);
}

void Restart(GameObject* root, const std::string& id) {
    if (root) TweenComponent::RestartById(root, id);
}

}  // namespace tw::game::TipCommon
