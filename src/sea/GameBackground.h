#pragma once
// The sea director: the entity under which the sea, the fish and the shots live.
#include "framework/EntityManager.h"

namespace tw::game {

class GameBackground : public fw::EntityLogic {
public:
    const char* TypeName() const override { return "GameBackground"; }
};

}  // namespace tw::game
