#pragma once
// Offers a cannon dropped on the retrieve area for sale. User data: Pair<GameObject*, GameObject*>
// (the slot it came from, the cannon). Template fields: ConfirmButton, CancelButton, CoinText.
#include "core/BigInteger.h"
#include "engine/Object.h"
#include "mainscreen/AnimateCloseFormBase.h"

namespace tw {
class Button;
class Text;
}  // namespace tw

namespace tw::game {

class SaleConfirmForm final : public AnimateCloseFormBase {
public:
    static constexpr const char* kSaleRatioParam = "Sale_Cannon_Ratio";

    // trunc(r x 100) x cost / 100 with r = ratio + ratio x higherPriceEffect.
    static BigInteger SalePrice(const BigInteger& cost, float ratio, float higherPriceEffect);

    tw::Button* ConfirmButton = nullptr;
    tw::Button* CancelButton = nullptr;
    tw::Text* CoinText = nullptr;
    BigInteger Price;

    void OnConfirm();
    void OnCancel();

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    const char* TypeName() const override { return "SaleConfirmForm"; }

private:
    void Answer(bool confirm);
    InstanceId m_Slot = 0;
    InstanceId m_Cannon = 0;
    bool m_Answered = false;
};

}  // namespace tw::game
