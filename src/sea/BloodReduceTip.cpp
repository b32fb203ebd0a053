/*
 * Fills a damage label from the entity's data, choosing between the plain and the critical look,
 * then starts its tween. Child references are looked up again at each show, and hiding rewinds the
 * tweens for the next one.
 */
#include "sea/BloodReduceTip.h"

#include "core/BigNumberText.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "sea/TipCommon.h"

namespace tw::game {

void BloodReduceTip::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    auto data = DataAs<BloodReduceTipData>();
    // Data of another type falls back to zeros, which takes the plain branch.
    Data = data ? *data : BloodReduceTipData(0, 0);
    GameObject* obj = CachedObject();
    obj->transform().localScale = {0.01f, 0.01f};
    GameObject* damage = obj->FindDeep("Text_Damage");
    CriticalPanel = obj->FindDeep("Frame_Critical");
    GameObject* critical = CriticalPanel ? CriticalPanel->Find("Text_Critical") : nullptr;
    ReduceText = damage ? damage->GetComponent<Text>() : nullptr;
    CriticalText = critical ? critical->GetComponent<Text>() : nullptr;
    // Any nonzero critical amount replaces the plain number; Blood is then not shown.
    bool isCritical = Data.Critical != BigInteger::Zero;
    if (damage) damage->SetActive(!isCritical);
    if (CriticalPanel) CriticalPanel->SetActive(isCritical);
    if (!isCritical) BigNumberText::Show(ReduceText, Data.Blood, "-");
    if (isCritical) BigNumberText::Show(CriticalText, Data.Critical, "-");
    // The hide hook goes in before the restart, so it is in place once the tweens run.
    TipCommon::HideOnComplete(*this, "Text_Fade");
    TipCommon::Restart(obj, "Text_Show");
}

void BloodReduceTip::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    TipCommon::RewindAll(CachedObject());
}

}  // namespace tw::game
