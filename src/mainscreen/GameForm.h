#pragma once
// The main screen form (form id 1): cannon board, level panel, boosts and tools.
#include "framework/UIManager.h"

namespace tw::game {

class GameForm : public fw::UIFormLogic {
public:
    const char* TypeName() const override { return "GameForm"; }
};

}  // namespace tw::game
