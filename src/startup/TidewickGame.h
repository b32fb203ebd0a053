#pragma once
// The shipped game, as the runner starts it.
#include <memory>

#include "framework/Game.h"

namespace tw::game {

std::unique_ptr<fw::IGame> CreateTidewick();

}  // namespace tw::game
