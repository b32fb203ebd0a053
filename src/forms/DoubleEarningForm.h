#pragma once
// The double-earning offer (form id 11): every fish pays twice while the boost runs.
#include "forms/BoostOfferForm.h"

namespace tw::game {

class DoubleEarningForm final : public BoostOfferForm {
public:
    DoubleEarningForm()
        : BoostOfferForm(AdType::DoubleEarning, "DoubleIncome_Duration",
                         GameFormEvent::GameFormEventType::DoubleEarning) {}
    const char* TypeName() const override { return "DoubleEarningForm"; }
};

}  // namespace tw::game
