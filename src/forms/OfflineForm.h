#pragma once
// The offline earnings (form id 4), opened once a run when the player comes back with something
// earned. User data: the coins (a BigInteger). The plain button pays them, a watched video four
// times as much.
//
// Template fields: NormalButton, MulButton (the video button), CoinText. There is no close
// button: the earnings are always taken one way or the other.
#include "core/BigInteger.h"
#include "forms/OfferForms.h"

namespace tw {
class Button;
class Text;
}  // namespace tw

namespace tw::game {

class OfflineForm final : public OfferFormBase {
public:
    static constexpr int kVideoFactor = 4;

    OfflineForm() : OfferFormBase(AdType::Offline) {}

    tw::Button* NormalButton = nullptr;
    tw::Button* MulButton = nullptr;
    tw::Text* CoinText = nullptr;
    BigInteger Coins;

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    const char* TypeName() const override { return "OfflineForm"; }

    void OnNormalButtonClick();

protected:
    void OnVideoWatched() override;
};

}  // namespace tw::game
