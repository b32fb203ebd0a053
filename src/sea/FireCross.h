#pragma once
// The aim cross under the player's finger. On show it fires BackgroundCommonEvent FireCrossShown
// with the cross as sender; the sea director then moves and hides it.
#include "sea/Entity.h"

namespace tw::game {

class FireCross : public Entity {
public:
    void OnShow(const fw::UserData& userData) override;
    const char* TypeName() const override { return "FireCross"; }
};

}  // namespace tw::game
