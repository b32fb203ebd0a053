#pragma once
// The cannon shop: a recycling list with one CannonListItem row per cannon level.
// Template fields: CannonList (object with a RecyclingScrollList), CloseButton.
#include <vector>

#include "engine/ScrollList.h"
#include "mainscreen/ResourceBarBase.h"

namespace tw {
class Button;
}  // namespace tw

namespace tw::fw {
class UIManager;
}

namespace tw::game {

class DRCannon;

class ShopForm final : public ResourceBarBase, public IScrollDataSource {
public:
    tw::RecyclingScrollList* CannonList = nullptr;
    tw::Button* CloseButton = nullptr;
    std::vector<const DRCannon*> DRCannons;
    int MaxLevel = 1;

    void OnCannonDatasourceEvent(const fw::EventSender& sender, const fw::GameEventArgs& e);

    // IScrollDataSource
    int Count() override { return static_cast<int>(DRCannons.size()); }
    void Bind(GameObject* item, int index) override;

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    void OnDestroy() override;
    const char* TypeName() const override { return "ShopForm"; }

private:
    bool m_Subscribed = false;
    InstanceId m_ListId = 0;
};

// The shop's and the sale dialog's form logics, and the list row's component.
void RegisterShopForms(fw::UIManager& ui);
void RegisterShopComponents();

}  // namespace tw::game
