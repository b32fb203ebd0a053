#pragma once
// Screens with the coin, diamond and level texts; the texts always show the stored totals.
//
// Template fields: "CoinText", "DiamondText", "LevelText" (Text). A missing one is skipped.
#include "mainscreen/IPxLayout.h"

namespace tw {
class Text;
}

namespace tw::game {

class DRChapter;

class ResourceBarBase : public IPxLayout {
public:
    tw::Text* CoinText = nullptr;
    tw::Text* DiamondText = nullptr;
    tw::Text* LevelText = nullptr;

    const char* TypeName() const override { return "ResourceBarBase"; }

    void UpdateCoinText();
    void UpdateDiamondText();
    // nullptr: the stored current level and sublevel.
    void UpdateLevelText(const DRChapter* chapter);
    // A ResourceChangedEvent: ResFlag 1 coins, 2 diamonds, anything else nothing.
    virtual void OnResourceChanged(const fw::EventSender& sender, const fw::GameEventArgs& e);

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;

private:
    bool m_Subscribed = false;
};

}  // namespace tw::game
