#pragma once
// Type 1 fish: no hit points, dies from any cannon hit. GroupFish: a darker, slimmer, slower
// small fish that swims in a formation.
#include "sea/DirectFish.h"

namespace tw::game {

class SmallFish : public DirectFish {
public:
    void OnShow(const fw::UserData& userData) override;
    void HitByCannonBall(CannonBall* ball) override;
    void PlayDeadAnim() override;
    BigInteger GetScore() override;
    const char* TypeName() const override { return "SmallFish"; }
};

class GroupFish : public SmallFish {
public:
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    bool IsGroupFish() const override { return true; }
    void PlayDeadAnim() override;
    const char* TypeName() const override { return "GroupFish"; }

    float orgXScale = 1;

private:
    void RestoreLook();
};

}  // namespace tw::game
