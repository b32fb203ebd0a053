#pragma once
// The diamond gift (form id 20): a watched video gives "DiamondExchange_Qty" diamonds and tells
// the main screen, which starts the gift's wait.
//
// Template fields: CloseButton, DiamondText, AdButton.
#include "forms/OfferForms.h"

namespace tw {
class Button;
class Text;
}  // namespace tw

namespace tw::game {

class DiamondExchangeForm final : public OfferFormBase {
public:
    static constexpr const char* kQtyParam = "DiamondExchange_Qty";

    DiamondExchangeForm() : OfferFormBase(AdType::DiamondBonus) {}

    tw::Button* CloseButton = nullptr;
    tw::Text* DiamondText = nullptr;
    tw::Button* AdButton = nullptr;
    int DiamondCnt = 0;

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    const char* TypeName() const override { return "DiamondExchangeForm"; }

protected:
    void OnVideoWatched() override;
};

}  // namespace tw::game
