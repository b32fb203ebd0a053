#pragma once
// The auto-merge offer (form id 7): a video or diamonds ("Auto_Combine_Diamond") buy
// "Auto_Combine_Duration" seconds of automatic merging. The merging itself is the main screen's:
// it hears AutoCombineEvent.
//
// Template fields: DurationText, AdButton, DiamondButton, DiamondBlock (shown while the diamonds
// do not reach the price), DiamondText, CloseButton.
#include "core/IAdSource.h"
#include "mainscreen/AnimateCloseFormBase.h"

namespace tw {
class Button;
class GameObject;
class Text;
}  // namespace tw

namespace tw::game {

class AutoCombineForm final : public AnimateCloseFormBase, public IAdSource {
public:
    static constexpr const char* kDurationParam = "Auto_Combine_Duration";
    static constexpr const char* kPriceParam = "Auto_Combine_Diamond";

    tw::Text* DurationText = nullptr;
    tw::Button* AdButton = nullptr;
    tw::Button* DiamondButton = nullptr;
    tw::GameObject* DiamondBlock = nullptr;
    tw::Text* DiamondText = nullptr;
    tw::Button* CloseButton = nullptr;
    int Price = 0;

    void OnAdButtonClick();
    void OnDiamondButtonClick();
    void OnCloseButtonClick();
    void AdEvent(bool played, AdType adType) override;

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "AutoCombineForm"; }

private:
    void Complete();
    // Open and not yet answered: a second answer (a late video, a double press) buys nothing.
    bool m_Ready = false;
};

}  // namespace tw::game
