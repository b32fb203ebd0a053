#pragma once
// Type 2 fish: hit points from the fish row and an HP bar; dies once when they run out.
#include "sea/DirectFish.h"

namespace tw::game {

class MidFish : public DirectFish {
public:
    void OnShow(const fw::UserData& userData) override;
    void PlayDeadAnim() override;
    void OnHitted(Entity* entity) override;
    BigInteger GetScore() override;
    const char* TypeName() const override { return "MidFish"; }

protected:
    void AssignBloodAndSlider() override;
};

}  // namespace tw::game
