#pragma once
// One of the five fire slots at the sea's edge: rebuilds its shooting cannon from the stored
// level and shows its lock while closed.
#include <string>

#include "engine/Object.h"
#include "framework/EventPool.h"

namespace tw {
class Button;
}

namespace tw::game {

class CannonUIItem;

class CannonSlot : public Component {
public:
    static constexpr const char* kCannonTemplate = "Game/UI/UIItems/CannonUIItem.json";

    int SlotIndex = 0;
    Button* UnlockButton = nullptr;
    std::string CannonTemplate = kCannonTemplate;
    GameObject* Cannon = nullptr;
    GameObject* SetupEffect = nullptr;

    const char* TypeName() const override { return "CannonSlot"; }

    void AddCannon();
    void RemoveCannon();
    void UnlockSlot();
    void PlaySetupAnimation();
    GameObject* GetCannonObject() const;
    void SetCannonObject(GameObject* obj) { Cannon = obj; }
    CannonUIItem* CannonItem() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameFormShown(const fw::EventSender& sender, const fw::GameEventArgs& e);
    bool m_Subscribed = false;
};

// Builds a cannon object from `assetName` under `parent` (live), or nullptr after logging.
GameObject* InstantiateUI(const std::string& assetName, GameObject* parent);

void RegisterBoardComponents();

}  // namespace tw::game
