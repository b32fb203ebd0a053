/*
 * Keeps the cannon object of one fire slot in step with the saved data. Enabling the slot sets its
 * lock overlay and builds a cannon of the saved level; disabling destroys it, so the next enable
 * starts again from the data. The cannon's drag canvas arrives by two routes: AddCannon takes it
 * from a game form that is already available, and OnGameFormShown supplies it when the form is
 * shown later.
 */
#include "mainscreen/CannonSlot.h"

#include "core/Events/GameEvents.h"
#include "core/PersistentDataComponent.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "framework/UIManager.h"
#include "mainscreen/CannonUIItem.h"
#include "mainscreen/GameForm.h"
#include "core/AssetLoadHelper.h"
#include "core/GameEntry.h"

namespace tw::game {

// The parent owns the new object and the returned pointer is only borrowed. Callers must handle
// null, which comes back without an engine or parent, or when the template cannot be built; just
// the last case is logged.
GameObject* InstantiateUI(const std::string& assetName, GameObject* parent) {
    Engine* engine = Engine::Current();
    if (!engine || !parent) return nullptr;
    std::string error;
    std::unique_ptr<GameObject> obj = engine->templates().Instantiate(assetName, &error);
    if (!obj) {
        Log::Error("Cannot build '" + assetName + "': " + error);
        return nullptr;
    }
    GameObject* raw = parent->AddChild(std::move(obj));
    // Wakes the new tree only under a live parent and only if adding it has not already made it
    // live, so it is not woken twice.
    if (!raw->IsLive() && parent->IsLive()) raw->AwakeTree();
    return raw;
}

void CannonSlot::Awake() {
    // A button assigned beforehand is kept; the search is just the fallback.
    if (!UnlockButton)
        if (GameObject* lock = gameObject()->Find("Image_Lock"))
            UnlockButton = lock->GetComponentInChildren<Button>(true);
}

void CannonSlot::OnEnable() {
    // The flag pairs each subscription with one removal in OnDisable, even if enabling is
    // repeated.
    if (GameEntry::Event && !m_Subscribed) {
        GameEntry::Event->Subscribe(GameFormShownEvent::EventId(), this, &CannonSlot::OnGameFormShown);
        m_Subscribed = true;
    }
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (UnlockButton && data) {
        bool locked = !data->FireCannonIsUnlock(SlotIndex);
        UnlockButton->gameObject()->SetActive(locked);
        if (GameObject* lock = gameObject()->Find("Image_Lock")) lock->SetActive(locked);
    }
    AddCannon();
}

void CannonSlot::OnDisable() {
    RemoveCannon();
    if (SetupEffect) GameObject::Destroy(SetupEffect);
    // Cleared so that PlaySetupAnimation loads a new effect after the slot is enabled again.
    SetupEffect = nullptr;
    if (m_Subscribed && GameEntry::Event)
        GameEntry::Event->Unsubscribe(GameFormShownEvent::EventId(), this, &CannonSlot::OnGameFormShown);
    m_Subscribed = false;
}

void CannonSlot::OnGameFormShown(const fw::EventSender& sender, const fw::GameEventArgs& e) {
    auto* form = sender.Expect<GameForm>(e);
    if (!form) return;
    // An empty slot has no item and needs no canvas; a cannon added later fetches it in AddCannon.
    if (CannonUIItem* item = CannonItem()) item->DragCanvas = form->DragCanvasObject();
}

GameObject* CannonSlot::GetCannonObject() const {
    // A cannon destroyed elsewhere counts as none, so callers go through here instead of reading
    // the field.
    if (!Cannon || Cannon->IsDestroyed()) return nullptr;
    return Cannon;
}

CannonUIItem* CannonSlot::CannonItem() const {
    GameObject* c = GetCannonObject();
    return c ? c->GetComponent<CannonUIItem>() : nullptr;
}

void CannonSlot::AddCannon() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    int level = data->GetCannonLevelBySlotIndex(SlotIndex);
    // A saved level of 0 or less means an empty slot, and nothing is built.
    if (level <= 0) return;
    Cannon = InstantiateUI(CannonTemplate, gameObject());
    if (!Cannon) return;
    Cannon->transform().SetLocalPosition({0, -kOffsetInFire, 0});
    gameObject()->transform().localScale = {1, 1};
    auto* item = Cannon->GetComponent<CannonUIItem>();
    if (!item) return;
    // The form may not be open yet when the slot is enabled; the canvas then comes through
    // OnGameFormShown.
    if (GameEntry::UI)
        if (fw::UIForm* f = GameEntry::UI->GetUIForm(GameForm::kAssetName))
            if (auto* form = dynamic_cast<GameForm*>(f->Logic()); form && form->Available())
                item->DragCanvas = form->DragCanvasObject();
    // The level is set before firing starts, so the cannon does not begin with a default one.
    item->SetLevel(level);
    item->AutoFire();
}

void CannonSlot::RemoveCannon() {
    if (GameObject* c = GetCannonObject()) GameObject::Destroy(c);
    Cannon = nullptr;
}

void CannonSlot::UnlockSlot() {
    if (auto* img = gameObject()->GetComponent<Image>()) img->SetEnabled(true);
    if (GameObject* lock = gameObject()->Find("Image_Lock")) lock->SetActive(false);
}

void CannonSlot::PlaySetupAnimation() {
    // The effect is loaded once and reused. If it has not arrived by the check below, this call
    // skips playing it, but the "Setup" tween still restarts.
    if (!SetupEffect)
        AssetLoadHelper::SharedInstance().LoadEffect("P_Setup", [this](EffectAssetPtr e) {
            if (e) SetupEffect = e->Instantiate(gameObject());
        });
    if (SetupEffect)
        if (auto* ps = SetupEffect->GetComponentInChildren<ParticleSystem>(true)) ps->Play();
    if (GameObject* empty = gameObject()->Find("Image_empty")) TweenComponent::RestartById(empty, "Setup");
}

void RegisterBoardComponents() {
    auto& reg = ComponentRegistry::Instance();
    reg.Register("CannonUIItem", [](GameObject& owner, const Json&, TemplateContext&) -> Component* {
        return owner.AddComponent<CannonUIItem>();
    });
    reg.Register("CannonSlot", [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
        auto* slot = owner.AddComponent<CannonSlot>();
        slot->SlotIndex = ctx.Int(p, "slotIndex", 0);
        // An index outside 0 to 4 is reported as a template error, yet the slot is still returned
        // with that index.
        if (slot->SlotIndex < 0 || slot->SlotIndex > 4) ctx.Error("a fire slot index is 0..4", "slotIndex");
        slot->CannonTemplate = ctx.String(p, "cannonTemplate", CannonSlot::kCannonTemplate);
        return slot;
    });
}

}  // namespace tw::game
