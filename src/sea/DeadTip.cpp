/*
 * Shows the price of a dead fish as a "+" text and leaves the sea when its fade tween completes.
 */
#include "sea/DeadTip.h"

#include "core/BigNumberText.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "sea/TipCommon.h"

namespace tw::game {

void DeadTip::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    auto data = DataAs<DeadTipData>();
    Data = data ? *data : DeadTipData(0, 0);
    GameObject* obj = CachedObject();
    obj->transform().localScale = {0.01f, 0.01f};
    if (Text* text = TipCommon::FirstText(obj)) BigNumberText::Show(text, Data.Price, "+");
    // The hide hangs on the fade, not on Text_Show, and is hooked up before any tween is started
    // here.
    TipCommon::HideOnComplete(*this, "Text_Fade");
    TweenComponent::PlayById(obj, "Text_Show");
}

void DeadTip::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    TipCommon::RewindAll(CachedObject());
}

}  // namespace tw::game
