#pragma once
// The more-fish offer (form id 12): more fish swim across the sea while the boost runs.
#include "forms/BoostOfferForm.h"

namespace tw::game {

class MoreFishForm final : public BoostOfferForm {
public:
    MoreFishForm()
        : BoostOfferForm(AdType::MoreFish, "DoubleFish_Duration", GameFormEvent::GameFormEventType::MoreFish) {}
    const char* TypeName() const override { return "MoreFishForm"; }
};

}  // namespace tw::game
