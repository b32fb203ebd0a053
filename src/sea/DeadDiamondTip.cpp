#include "sea/DeadDiamondTip.h"

#include <any>

#include "engine/Text.h"
#include "engine/Tween.h"
#include "sea/TipCommon.h"

namespace tw::game {

void DeadDiamondTip::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    int diamonds = 0;
    if (auto data = DataAs<CommonEntityData>())
        if (auto* n = std::any_cast<int>(&data->CommonData)) diamonds = *n;
    GameObject* obj = CachedObject();
    DiamondText = TipCommon::FirstText(obj);
    if (DiamondText) DiamondText->SetText("+" + std::to_string(diamonds));
    // It has no hide of its own: it leaves when its animation ends (the fade after the show, when
    // the template has one).
    if (!TipCommon::HideOnComplete(*this, "Text_Fade")) TipCommon::HideOnComplete(*this, "Text_Show");
    TweenComponent::PlayById(obj, "Text_Show");
}

void DeadDiamondTip::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    TipCommon::RewindAll(CachedObject());
}

}  // namespace tw::game
