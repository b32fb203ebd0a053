#pragma once
// The double-bullet offer (form id 21): cannons fire at half their interval while the boost runs.
#include "forms/BoostOfferForm.h"

namespace tw::game {

class DoubleBulletForm final : public BoostOfferForm {
public:
    DoubleBulletForm()
        : BoostOfferForm(AdType::DoubleBullet, "DoubleBullet_Duration",
                         GameFormEvent::GameFormEventType::DoubleBullet) {}
    const char* TypeName() const override { return "DoubleBulletForm"; }
};

}  // namespace tw::game
