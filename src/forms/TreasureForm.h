#pragma once
// The treasure prize (form id 17), opened by a tap on the chest that crosses the sea. The prize is
// the current level's coins with chance "Bonus_Ratio", else its diamonds; the plain button takes
// it, a watched video takes four times as much.
//
// Template fields: CoinText, DiamondText, NormalButton, AdButton; tweens "Light_Show" (among the
// children; when it completes the prize pulses), "Coin_Scale" on CoinText, "Diamond_Scale" on
// DiamondText.
#include "forms/OfferForms.h"

namespace tw {
class Button;
class Text;
}  // namespace tw

namespace tw::game {

class DRChapter;

class TreasureForm final : public OfferFormBase {
public:
    static constexpr const char* kRatioParam = "Bonus_Ratio";
    static constexpr int kVideoFactor = 4;

    TreasureForm() : OfferFormBase(AdType::TreasureBonus) {}

    tw::Text* CoinText = nullptr;
    tw::Text* DiamondText = nullptr;
    tw::Button* NormalButton = nullptr;
    tw::Button* AdButton = nullptr;

    const DRChapter* Chapter = nullptr;  // the row of the current level
    bool IsCoin = false;

    // Coins when ratio > u (u a uniform draw in [0, 1]).
    static bool CoinPrize(float ratio, float u) { return ratio > u; }

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    const char* TypeName() const override { return "TreasureForm"; }

    void OnNormalButtonClick();

protected:
    void OnVideoWatched() override;

private:
    void Grant(int factor);
    void SendTreasureBox();
};

}  // namespace tw::game
